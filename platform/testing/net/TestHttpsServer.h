#pragma once

#include "platform/testing/net/TestPki.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quelvar::testing {

// What the server received in one request.
struct THttpExchange {
    std::string Method;
    std::string Path;    // decoded, without the query
    std::string Query;   // the query as sent (still percent-encoded), without the "?"
    std::string Body;
    std::multimap<std::string, std::string> Headers;   // names as sent
    std::string ClientCertSubject;                     // "" when no client certificate was shown
    // The client's port: requests that came on one kept connection share it.
    int ClientPort = 0;
    // The first value of header `name` (compared without case), "" when absent.
    std::string Header(const std::string& name) const;
};

// One reply the server gives, in the order scripted.
struct TScriptedReply {
    int Status = 200;
    std::string Body = "<ok/>";
    std::string ContentType = "text/xml; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> Headers;
    int DelayMs = 0;   // wait before answering (for time-out tests)
};

// An HTTPS (or plain HTTP) server on 127.0.0.1 with a port of its own, answering every method and
// path with the scripted replies (then the responder's, or the default one), and keeping what it
// received. Its connections stay open for further requests (KeepAliveSeconds) and send without
// the Nagle delay, as a server in front of a web service does. Started by the constructor, stopped
// by the destructor.
class TTestHttpsServer {
public:
    struct TOptions {
        bool Tls = true;
        // Ask for a client certificate issued by ClientCa (TLS handshake fails without one).
        bool RequireClientCert = false;
        // The server's identity; empty = TTestPki::Shared().Server().
        TTestIdentity Identity;
        // The roots client certificates must chain to; empty = TTestPki::Shared().Ca().
        std::string ClientCaPem;
        // The port of 127.0.0.1 to listen on; 0 = one the system gives.
        int Port = 0;
        // Whether Received() keeps the requests (a long-running server may keep none).
        bool KeepReceived = true;
        // How long a connection with no request in it is kept open for the next one.
        int KeepAliveSeconds = 5;
    };

    TTestHttpsServer();
    explicit TTestHttpsServer(TOptions options);
    ~TTestHttpsServer();
    TTestHttpsServer(const TTestHttpsServer&) = delete;
    TTestHttpsServer& operator=(const TTestHttpsServer&) = delete;

    int Port() const noexcept;
    // "https://127.0.0.1:<port>" + path (or "http://" for a plain server).
    std::string Url(const std::string& path = "/") const;
    // Queues a reply for the next request not yet answered.
    void Script(TScriptedReply reply);
    // The reply once the script is used up (200 "<ok/>" unless changed).
    void SetDefaultReply(TScriptedReply reply);
    // Answers each request once the script is used up, in place of the default reply (a fake service
    // that routes by method and path). Called on the server's thread, one request at a time; it must
    // not call back into the server.
    using TResponder = std::function<TScriptedReply(const THttpExchange&)>;
    void SetResponder(TResponder responder);
    // Every request received so far.
    std::vector<THttpExchange> Received() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

// A port of 127.0.0.1 where nothing listens (bound and closed again), for refused-connection tests.
int UnusedLocalPort();

} // namespace quelvar::testing
