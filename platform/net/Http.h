#pragma once

#include "platform/crypto/Certificate.h"
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The program's network clients (HTTP(S), SOAP, SMTP, FTP) over libcurl.
namespace net {

// A network operation failed; the message names the address and the cause.
class ENetError : public Exception {
public:
    using Exception::Exception;
};
// No answer within the time allowed (connecting or waiting for the reply).
class ETimeout : public ENetError {
public:
    using ENetError::ENetError;
};
// The host answered that nothing listens on the port.
class EConnectionRefused : public ENetError {
public:
    using ENetError::ENetError;
};
// The host name could not be resolved.
class EHostNotFound : public ENetError {
public:
    using ENetError::ENetError;
};
// The TLS handshake failed: a server certificate that is not trusted or not for this host, a client
// certificate refused or missing, no common protocol.
class ETlsError : public ENetError {
public:
    using ENetError::ENetError;
};
// The server answered with a status outside 200..299 (when the request asks for the check).
class EHttpStatus : public ENetError {
public:
    EHttpStatus(std::string message, int status, std::string body)
        : ENetError(std::move(message)), m_status(status), m_body(std::move(body)) {}
    int StatusCode() const noexcept { return m_status; }
    // The body of the reply (a SOAP fault, an error page).
    const std::string& Body() const noexcept { return m_body; }

private:
    int m_status;
    std::string m_body;
};

using THeaders = std::vector<std::pair<std::string, std::string>>;

// How a client connects. The server certificate and host name are checked unless VerifyPeer is
// turned off explicitly.
struct THttpOptions {
    // The certificate (with its key) shown to servers that ask for one; empty for none.
    crypto::TCertificate ClientCertificate;
    // PEM roots trusted in place of the system's (for a private authority); empty = the system's.
    std::string CaPem;
    bool VerifyPeer = true;
    // "host:port" of an HTTP proxy, with its user and password when it asks for them.
    std::string Proxy;
    std::string ProxyUser;
    std::string ProxyPass;
    // Milliseconds for the whole exchange and for the connection alone (0 = no limit).
    long TimeoutMs = 30000;
    long ConnectTimeoutMs = 10000;
    // Replies longer than this are cut with ENetError.
    std::size_t MaxResponseBytes = 64u * 1024u * 1024u;
};

struct THttpRequest {
    std::string Method = "GET";   // GET, POST, PUT, DELETE, PATCH
    std::string Url;
    THeaders Headers;
    std::string Body;
    // Throw EHttpStatus for a status outside 200..299.
    bool ValidateReturnCode = true;
};

struct THttpResponse {
    int StatusCode = 0;
    // The reason phrase of the status line ("Not Found"); "" when the server sent none.
    std::string Reason;
    THeaders Headers;
    std::string Body;
    // The first value of header `name` (any case), "" when absent.
    std::string Header(const std::string& name) const;
};

// An HTTP(S) client. The connection of a call is kept open for the next call to the same server
// (HTTP keep-alive, no new TCP and TLS handshake), as long as the server keeps it and the settings
// that shape a connection (trusted roots, peer check, client certificate, proxy) stay as they were;
// when they change, the kept connections are closed first. Requests go out without the Nagle
// delay. An object may be reused, not shared between threads during a call; a copy has the
// settings and none of the connections.
class THttpClient {
public:
    explicit THttpClient(THttpOptions options = {});
    ~THttpClient();
    THttpClient(const THttpClient& other);
    THttpClient& operator=(const THttpClient& other);
    THttpClient(THttpClient&&) noexcept;
    THttpClient& operator=(THttpClient&&) noexcept;

    // Sends `request` and returns the reply. Throws ETimeout, EConnectionRefused, EHostNotFound,
    // ETlsError, EHttpStatus (when the request validates the status) or ENetError for other failures.
    THttpResponse Send(const THttpRequest& request);
    THttpResponse Get(const std::string& url, const THeaders& headers = {});
    THttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                       const THeaders& headers = {});
    THttpResponse Put(const std::string& url, const std::string& body, const std::string& contentType,
                      const THeaders& headers = {});
    THttpResponse Delete(const std::string& url, const THeaders& headers = {});

    THttpOptions& Options() noexcept { return m_options; }

private:
    struct TConexao;
    THttpOptions m_options;
    std::unique_ptr<TConexao> m_conexao;  // the handle with its kept connections, made at the first call
};

} // namespace net
