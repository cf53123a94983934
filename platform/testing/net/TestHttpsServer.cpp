#include "platform/testing/net/TestHttpsServer.h"

// Debian builds cpp-httplib as a shared library with OpenSSL support; its pkg-config flags say so.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be used with CPPHTTPLIB_OPENSSL_SUPPORT (pkg-config cpp-httplib)"
#endif
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>

namespace quelvar::testing {

std::string THttpExchange::Header(const std::string& name) const {
    for (const auto& [k, v] : Headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

struct TTestHttpsServer::TImpl {
    TOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::deque<TScriptedReply> script;
    TScriptedReply fallback;
    TResponder responder;
    std::vector<THttpExchange> received;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        THttpExchange x;
        x.Method = req.method;
        x.Path = req.path;
        if (auto q = req.target.find('?'); q != std::string::npos) x.Query = req.target.substr(q + 1);
        x.Body = req.body;
        for (const auto& [k, v] : req.headers) x.Headers.emplace(k, v);
        x.ClientPort = req.remote_port;
        if (req.ssl) {
            if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                char buf[512];
                X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                x.ClientCertSubject = buf;
                X509_free(peer);
            }
        }
        TScriptedReply reply;
        {
            std::lock_guard lock(mutex);
            if (options.KeepReceived) received.push_back(x);
            if (!script.empty()) {
                reply = script.front();
                script.pop_front();
            } else if (responder) {
                reply = responder(x);
            } else {
                reply = fallback;
            }
        }
        if (reply.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
        res.status = reply.Status;
        for (const auto& [k, v] : reply.Headers) res.set_header(k, v);
        res.set_content(reply.Body, reply.ContentType.c_str());
    }
};

namespace {

X509* ReadCert(const std::string& pem) {
    BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* c = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    return c;
}

EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* b = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    return k;
}

} // namespace

TTestHttpsServer::TTestHttpsServer() : TTestHttpsServer(TOptions{}) {}

TTestHttpsServer::TTestHttpsServer(TOptions options) : m_impl(std::make_unique<TImpl>()) {
    m_impl->options = std::move(options);
    TOptions& o = m_impl->options;
    if (o.Tls) {
        if (o.Identity.CertPem.empty()) o.Identity = TTestPki::Shared().Server();
        if (o.ClientCaPem.empty()) o.ClientCaPem = TTestPki::Shared().Ca().CertPem;
        X509* cert = ReadCert(o.Identity.CertPem);
        EVP_PKEY* key = ReadKey(o.Identity.KeyPem);
        X509_STORE* store = nullptr;
        if (o.RequireClientCert) {
            store = X509_STORE_new();
            X509* ca = ReadCert(o.ClientCaPem);
            X509_STORE_add_cert(store, ca);
            X509_free(ca);
        }
        // The server takes ownership of the store; the certificate and key are copied into its context.
        auto* tls = new httplib::SSLServer(cert, key, store);
        m_impl->server.reset(tls);
        // A client that comes back on a new connection resumes its TLS session; with client
        // certificates asked for, OpenSSL refuses that with an internal error unless the sessions
        // are tied to a context of this server.
        static const unsigned char kContexto[] = "quelvar-test-https";
        SSL_CTX_set_session_id_context(tls->ssl_context(), kContexto, sizeof kContexto - 1);
        X509_free(cert);
        EVP_PKEY_free(key);
    } else {
        m_impl->server = std::make_unique<httplib::Server>();
    }
    auto handler = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); };
    m_impl->server->Get(".*", handler);
    m_impl->server->Post(".*", handler);
    m_impl->server->Put(".*", handler);
    m_impl->server->Delete(".*", handler);
    m_impl->server->Patch(".*", handler);
    // A reply goes out in pieces (head, body; TLS records): with Nagle's algorithm the last piece
    // waits for the client's delayed acknowledgement, some 40 ms on every exchange. The accepted
    // sockets take the setting of the listening one.
    m_impl->server->set_tcp_nodelay(true);
    // A client sends one request after another on its connection (each sale's document, its
    // consults), however many.
    m_impl->server->set_keep_alive_max_count(100000);
    m_impl->server->set_keep_alive_timeout(o.KeepAliveSeconds);
    if (o.Port > 0) {
        if (!m_impl->server->bind_to_port("127.0.0.1", o.Port))
            throw std::runtime_error("test HTTPS server: port " + std::to_string(o.Port) + " of 127.0.0.1 is taken");
        m_impl->port = o.Port;
    } else {
        m_impl->port = m_impl->server->bind_to_any_port("127.0.0.1");
    }
    if (m_impl->port <= 0) throw std::runtime_error("test HTTPS server: no port on 127.0.0.1");
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server->listen_after_bind(); });
    for (int i = 0; i < 500 && !m_impl->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TTestHttpsServer::~TTestHttpsServer() {
    m_impl->server->stop();
    if (m_impl->thread.joinable()) m_impl->thread.join();
}

int TTestHttpsServer::Port() const noexcept { return m_impl->port; }

std::string TTestHttpsServer::Url(const std::string& path) const {
    return std::string(m_impl->options.Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

void TTestHttpsServer::Script(TScriptedReply reply) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->script.push_back(std::move(reply));
}

void TTestHttpsServer::SetDefaultReply(TScriptedReply reply) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->fallback = std::move(reply);
}

void TTestHttpsServer::SetResponder(TResponder responder) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->responder = std::move(responder);
}

std::vector<THttpExchange> TTestHttpsServer::Received() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->received;
}

int UnusedLocalPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

} // namespace quelvar::testing
