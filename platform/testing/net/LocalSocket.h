#pragma once

// Small blocking sockets on 127.0.0.1 for the fake servers of this folder (with optional TLS).
#include <atomic>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace quelvar::testing::detail {

// A listening socket on 127.0.0.1 with a port of its own; returns the descriptor and sets `port`.
int ListenLocal(int& port);
// Accepts one connection within `ms` milliseconds, or earlier when `stop` turns true; -1 when none.
int AcceptWithin(int listenFd, int ms, const std::atomic<bool>& stop);
// A server-side TLS context with the PEM certificate and key.
SSL_CTX* ServerTlsContext(const std::string& certPem, const std::string& keyPem);

// One connection, read line by line (CR LF), optionally switched to TLS.
class TLineConnection {
public:
    explicit TLineConnection(int fd) : m_fd(fd) {}
    ~TLineConnection();
    TLineConnection(const TLineConnection&) = delete;
    TLineConnection& operator=(const TLineConnection&) = delete;

    // Reads one line without its CR LF; false when the peer closed or nothing came within 5 s.
    bool ReadLine(std::string& line, const std::atomic<bool>& stop);
    // Reads everything until the peer closes.
    std::string ReadAll(const std::atomic<bool>& stop);
    void Write(const std::string& text);
    // Runs the server side of a TLS handshake; false when it fails.
    bool StartTls(SSL_CTX* ctx);
    bool Tls() const noexcept { return m_ssl != nullptr; }

private:
    int Recv(char* buf, int n, const std::atomic<bool>& stop);
    int m_fd;
    SSL* m_ssl = nullptr;
    std::string m_pending;
};

// Decodes Base64 (for AUTH lines); "" for bad text.
std::string DecodeBase64(const std::string& text);

} // namespace quelvar::testing::detail
