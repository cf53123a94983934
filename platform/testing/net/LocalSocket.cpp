#include "platform/testing/net/LocalSocket.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quelvar::testing::detail {

int ListenLocal(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0) {
        close(fd);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

int AcceptWithin(int listenFd, int ms, const std::atomic<bool>& stop) {
    for (int waited = 0; waited < ms && !stop; waited += 50) {
        pollfd p{listenFd, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) return accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    return -1;
}

SSL_CTX* ServerTlsContext(const std::string& certPem, const std::string& keyPem) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    BIO* cb = BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size()));
    BIO* kb = BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size()));
    X509* cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(cb);
    BIO_free(kb);
    return ctx;
}

TLineConnection::~TLineConnection() {
    if (m_ssl) {
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
    }
    close(m_fd);
}

int TLineConnection::Recv(char* buf, int n, const std::atomic<bool>& stop) {
    for (int waited = 0; waited < 5000 && !stop; waited += 50) {
        if (m_ssl && SSL_pending(m_ssl) > 0) return SSL_read(m_ssl, buf, n);
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) return m_ssl ? SSL_read(m_ssl, buf, n) : static_cast<int>(read(m_fd, buf, n));
    }
    return -1;
}

bool TLineConnection::ReadLine(std::string& line, const std::atomic<bool>& stop) {
    for (;;) {
        auto nl = m_pending.find("\r\n");
        if (nl != std::string::npos) {
            line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 2);
            return true;
        }
        char buf[4096];
        int n = Recv(buf, sizeof buf, stop);
        if (n <= 0) return false;
        m_pending.append(buf, static_cast<std::size_t>(n));
    }
}

std::string TLineConnection::ReadAll(const std::atomic<bool>& stop) {
    std::string out = std::move(m_pending);
    m_pending.clear();
    char buf[8192];
    for (int n; (n = Recv(buf, sizeof buf, stop)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    return out;
}

void TLineConnection::Write(const std::string& text) {
    if (m_ssl)
        SSL_write(m_ssl, text.data(), static_cast<int>(text.size()));
    else
        (void)!write(m_fd, text.data(), text.size());
}

bool TLineConnection::StartTls(SSL_CTX* ctx) {
    m_ssl = SSL_new(ctx);
    SSL_set_fd(m_ssl, m_fd);
    if (SSL_accept(m_ssl) != 1) {
        ERR_clear_error();
        SSL_free(m_ssl);
        m_ssl = nullptr;
        return false;
    }
    m_pending.clear();
    return true;
}

std::string DecodeBase64(const std::string& text) {
    if (text.empty() || text.size() % 4) return {};
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    std::size_t pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : text.back() == '=' ? 1 : 0;
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

} // namespace quelvar::testing::detail
