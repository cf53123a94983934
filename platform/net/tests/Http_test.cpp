#include "platform/net/Http.h"

#include "platform/net/Soap.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <functional>

using namespace net;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;

namespace {

const TTestPki& Pki() { return TTestPki::Shared(); }

crypto::TCertificate CompanyPfx() { return crypto::TCertificate::LoadPfx(Pki().CompanyPfx(), TTestPki::kPfxPassword); }

THttpOptions Trusting(const std::string& caPem) {
    THttpOptions o;
    o.CaPem = caPem;
    o.TimeoutMs = 5000;
    return o;
}

TTestHttpsServer::TOptions NeedsClientCert() {
    TTestHttpsServer::TOptions o;
    o.RequireClientCert = true;
    return o;
}

TEST(Http, PostWithTheClientPfxReachesAServerThatAsksForIt) {
    TTestHttpsServer server(NeedsClientCert());
    server.Script({200, "<retorno>ok</retorno>", "text/xml", {{"X-Lote", "7"}}, 0});
    THttpOptions o = Trusting(Pki().Ca().CertPem);
    o.ClientCertificate = CompanyPfx();
    THttpClient client(o);
    THttpResponse r = client.Post(server.Url("/ws/NfeAutorizacao4.asmx"), "<enviNFe/>", "text/xml; charset=utf-8",
                                  {{"X-Pedido", "1"}});
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Body, "<retorno>ok</retorno>");
    EXPECT_EQ(r.Header("x-lote"), "7");
    auto got = server.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Method, "POST");
    EXPECT_EQ(got[0].Path, "/ws/NfeAutorizacao4.asmx");
    EXPECT_EQ(got[0].Body, "<enviNFe/>");
    EXPECT_EQ(got[0].Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(got[0].Header("X-Pedido"), "1");
    EXPECT_NE(got[0].ClientCertSubject.find("12345678000195"), std::string::npos) << got[0].ClientCertSubject;
}

TEST(Http, TlsFailuresRaiseTheTlsException) {
    TTestHttpsServer needsCert(NeedsClientCert());
    TTestHttpsServer::TOptions untrustedOpts;
    untrustedOpts.Identity = Pki().OtherServer();
    TTestHttpsServer untrusted(untrustedOpts);
    TTestHttpsServer::TOptions wrongHostOpts;
    wrongHostOpts.Identity = Pki().Company();   // trusted issuer, but not a certificate for 127.0.0.1
    TTestHttpsServer wrongHost(wrongHostOpts);

    const struct {
        const char* name;
        std::string url;
        THttpOptions options;
    } cases[] = {
        {"no client certificate", needsCert.Url(), Trusting(Pki().Ca().CertPem)},
        {"untrusted server", untrusted.Url(), Trusting(Pki().Ca().CertPem)},
        {"system roots only", untrusted.Url(), THttpOptions{}},
        {"our server, system roots only", needsCert.Url(), THttpOptions{}},
        {"certificate of another host", wrongHost.Url(), Trusting(Pki().Ca().CertPem)},
    };
    for (const auto& c : cases) {
        THttpClient client(c.options);
        EXPECT_THROW(client.Post(c.url, "x", "text/plain"), ETlsError) << c.name;
    }
    // Trusting the other root explicitly, or turning the check off, reaches it.
    EXPECT_EQ(THttpClient(Trusting(Pki().OtherCa().CertPem)).Get(untrusted.Url()).StatusCode, 200);
    THttpOptions unchecked;
    unchecked.VerifyPeer = false;
    EXPECT_EQ(THttpClient(unchecked).Get(untrusted.Url()).StatusCode, 200);
    EXPECT_EQ(needsCert.Received().size(), 0u);
}

TEST(Http, TimeOutAndRefusedConnectionHaveTheirOwnExceptions) {
    TTestHttpsServer server;
    server.Script({200, "late", "text/plain", {}, 1500});
    THttpOptions o = Trusting(Pki().Ca().CertPem);
    o.TimeoutMs = 300;
    THttpClient client(o);
    EXPECT_THROW(client.Get(server.Url()), ETimeout);
    const std::string refused = "https://127.0.0.1:" + std::to_string(quelvar::testing::UnusedLocalPort()) + "/";
    EXPECT_THROW(client.Get(refused), EConnectionRefused);
    EXPECT_THROW(client.Get("https://nao-existe.invalid/"), EHostNotFound);
    // Every kind is also an ENetError and an Exception, for callers that only report.
    EXPECT_THROW(client.Get(refused), ENetError);
    EXPECT_THROW(client.Get(refused), Exception);
}

TEST(Http, StatusOutsideSuccessIsAnErrorCarryingTheBody) {
    TTestHttpsServer server;
    THttpClient client(Trusting(Pki().Ca().CertPem));
    const struct {
        int status;
        const char* reason;
    } cases[] = {{400, "Bad Request"}, {404, "Not Found"}, {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    for (const auto& [status, reason] : cases) {
        server.Script({status, "<fault>" + std::to_string(status) + "</fault>", "text/xml", {}, 0});
        try {
            client.Get(server.Url());
            ADD_FAILURE() << status << " accepted";
        } catch (const EHttpStatus& e) {
            EXPECT_EQ(e.StatusCode(), status);
            EXPECT_EQ(e.Body(), "<fault>" + std::to_string(status) + "</fault>");
        }
        server.Script({status, "b", "text/plain", {}, 0});
        THttpRequest r;
        r.Url = server.Url();
        r.ValidateReturnCode = false;
        const THttpResponse reply = client.Send(r);
        EXPECT_EQ(reply.StatusCode, status);
        EXPECT_EQ(reply.Reason, reason) << status;
    }
}

TEST(Http, MethodsBodiesAndHeadersGoAsGiven) {
    TTestHttpsServer::TOptions plain;
    plain.Tls = false;
    TTestHttpsServer server(plain);
    THttpClient client;
    const struct {
        const char* method;
        const char* body;
    } cases[] = {{"GET", ""}, {"POST", "{\"a\":1}"}, {"PUT", "x=1"}, {"DELETE", ""}, {"PATCH", "p"}, {"DELETE", "d"}};
    for (const auto& c : cases) {
        THttpRequest r;
        r.Method = c.method;
        r.Url = server.Url("/api/v1/x?id=1");
        r.Body = c.body;
        r.Headers = {{"Authorization", "Bearer t\r\nX-Injected: 1"}};
        client.Send(r);
        auto got = server.Received().back();
        EXPECT_EQ(got.Method, c.method);
        EXPECT_EQ(got.Body, c.body) << c.method;
        EXPECT_EQ(got.Header("Authorization"), "Bearer tX-Injected: 1") << "line breaks stripped";
        EXPECT_EQ(got.Header("X-Injected"), "");
    }
    EXPECT_THROW(client.Send({"TRACE", server.Url(), {}, {}, true}), ENetError);

    server.SetDefaultReply({200, std::string(5000, 'x'), "text/plain", {}, 0});
    client.Options().MaxResponseBytes = 4096;
    EXPECT_THROW(client.Get(server.Url()), ENetError);
}

// A client sends its calls to one server on one kept connection, whatever the body or the
// status; a change of the settings that shape a connection, or a copy of the client, opens a new
// one, and the server certificate is checked for it as for the first.
TEST(Http, CallsGoOnOneKeptConnectionUntilTheConnectionSettingsChange) {
    TTestHttpsServer server(NeedsClientCert());
    server.SetDefaultReply({200, std::string(70000, 'r'), "text/xml", {}, 0});
    THttpOptions o = Trusting(Pki().Ca().CertPem);
    o.ClientCertificate = CompanyPfx();
    THttpClient client(o);
    auto porta = [&] { return server.Received().back().ClientPort; };
    client.Post(server.Url("/a"), std::string(70000, 'e'), "text/xml");
    const int primeira = porta();
    EXPECT_GT(primeira, 0);
    client.Get(server.Url("/b"));
    EXPECT_EQ(porta(), primeira) << "a second call";
    server.Script({500, "<fault/>", "text/xml", {}, 0});
    EXPECT_THROW(client.Post(server.Url("/c"), "x", "text/xml"), EHttpStatus);
    client.Options().TimeoutMs = 4000;
    client.Get(server.Url("/d"));
    EXPECT_EQ(porta(), primeira) << "after an error status and a new time-out";

    THttpClient copia(client);
    copia.Get(server.Url("/e"));
    EXPECT_NE(porta(), primeira) << "a copy";
    client.Options().ClientCertificate = crypto::TCertificate::LoadPfx(Pki().CompanyPfx(), TTestPki::kPfxPassword);
    client.Get(server.Url("/f"));
    EXPECT_EQ(porta(), primeira) << "the same certificate loaded again";
    client.Options().ClientCertificate = crypto::TCertificate();
    EXPECT_THROW(client.Get(server.Url("/g")), ETlsError) << "the server asks for a certificate again";
    client.Options().ClientCertificate = CompanyPfx();
    client.Options().CaPem = Pki().OtherCa().CertPem;
    EXPECT_THROW(client.Get(server.Url("/h")), ETlsError) << "the server is checked again";
    client.Options().CaPem = Pki().Ca().CertPem;
    client.Get(server.Url("/i"));
    EXPECT_NE(porta(), primeira);
    EXPECT_EQ(server.Received().size(), 7u);
}

// A server that closes the connection: the next call opens another, resuming the TLS session,
// and goes with the client's certificate as the first.
TEST(Http, ACallAfterTheServerClosedTheConnectionGoesOnANewOne) {
    TTestHttpsServer server(NeedsClientCert());
    THttpOptions o = Trusting(Pki().Ca().CertPem);
    o.ClientCertificate = CompanyPfx();
    THttpClient client(o);
    server.Script({200, "<a/>", "text/xml", {{"Connection", "close"}}, 0});
    client.Get(server.Url("/a"));
    client.Get(server.Url("/b"));
    client.Get(server.Url("/c"));
    const auto got = server.Received();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NE(got[1].ClientPort, got[0].ClientPort);
    EXPECT_EQ(got[2].ClientPort, got[1].ClientPort);
    for (const auto& x : got)
        EXPECT_NE(x.ClientCertSubject.find("12345678000195"), std::string::npos) << x.Path;
}

TEST(Soap, PostsWithTheHeadersOfEachVersion) {
    TTestHttpsServer server;
    THttpClient client(Trusting(Pki().Ca().CertPem));
    const struct {
        TSoapVersion version;
        const char* action;
        const char* contentType;
        const char* soapActionHeader;
    } cases[] = {
        {TSoapVersion::Soap12, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF",
         "application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\"",
         ""},
        {TSoapVersion::Soap12, "", "application/soap+xml; charset=utf-8", ""},
        {TSoapVersion::Soap11, "urn:acao", "text/xml; charset=utf-8", "\"urn:acao\""},
    };
    for (const auto& c : cases) {
        server.Script({200, "<soap:Envelope/>", "application/soap+xml", {}, 0});
        EXPECT_EQ(SoapPost(client, server.Url("/ws"), "<soap12:Envelope/>", c.action, c.version), "<soap:Envelope/>");
        auto got = server.Received().back();
        EXPECT_EQ(got.Header("Content-Type"), c.contentType) << c.action;
        EXPECT_EQ(got.Header("SOAPAction"), c.soapActionHeader) << c.action;
        EXPECT_EQ(got.Body, "<soap12:Envelope/>");
    }
    server.Script({500, "<Fault>x</Fault>", "application/soap+xml", {}, 0});
    try {
        SoapPost(client, server.Url("/ws"), "<e/>", "a");
        ADD_FAILURE() << "fault accepted";
    } catch (const EHttpStatus& e) {
        EXPECT_EQ(e.Body(), "<Fault>x</Fault>");
    }
}

} // namespace
