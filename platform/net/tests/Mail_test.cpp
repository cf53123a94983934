#include "platform/net/Mail.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Encoding.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

using namespace net;
using quelvar::testing::TTestPki;
using quelvar::testing::TTestSmtpSink;

namespace {

// Bytes a PDF file may hold: binary, CR LF pairs, a line that is a lone dot, high bytes.
std::string PdfBytes() {
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\r\n.\r\n..\r\n";
    for (int i = 0; i < 3000; ++i) pdf += static_cast<char>(i * 7 % 256);
    return pdf + "\n%%EOF\n";
}

TMailMessage Boleto() {
    TMailMessage m;
    m.From = "financeiro@empresa.com.br";
    m.FromName = "EMPRESA TESTE";
    m.To = {"cliente@exemplo.com.br"};
    m.Cc = {"copia@exemplo.com.br"};
    m.Bcc = {"oculto@exemplo.com.br"};
    m.Subject = "Cobrança";
    m.TextBody = "Segue abaixo os dados do Boleto de Cobrança.\r\nValor: R$ 10,00\r\n.\r\n";
    m.Attachments.push_back({"Arquivos/BoletoID_12.pdf", PdfBytes(), "application/pdf"});
    return m;
}

// The decoded body of the MIME part whose headers contain `marker`.
std::string Part(const std::string& data, const std::string& marker) {
    auto at = data.find(marker);
    if (at == std::string::npos) return "<no part " + marker + ">";
    auto start = data.find("\r\n\r\n", at) + 4;
    auto end = data.find("\r\n--", start);
    return crypto::Base64Decode(data.substr(start, end - start));
}

TSmtpSettings To(const TTestSmtpSink& sink, TSmtpSecurity security) {
    TSmtpSettings s;
    s.Host = "127.0.0.1";
    s.Port = sink.Port();
    s.Security = security;
    s.CaPem = TTestPki::Shared().Ca().CertPem;
    s.TimeoutMs = 10000;
    return s;
}

TEST(Mail, PdfAttachmentReachesTheSinkIntactOverEachKindOfConnection) {
    const struct {
        const char* name;
        TTestSmtpSink::TOptions sink;
        TSmtpSecurity security;
        bool tls;
    } cases[] = {
        {"STARTTLS with login", {true, true, false, "financeiro@empresa.com.br", "s3nha"}, TSmtpSecurity::StartTls, true},
        {"implicit TLS with login", {false, false, true, "financeiro@empresa.com.br", "s3nha"}, TSmtpSecurity::ImplicitTls, true},
        {"plain, no login", {false, false, false, "", ""}, TSmtpSecurity::None, false},
    };
    for (const auto& c : cases) {
        TTestSmtpSink sink(c.sink);
        TSmtpSettings s = To(sink, c.security);
        s.User = c.sink.User;
        s.Password = c.sink.Password;
        SendMail(s, Boleto());
        auto got = sink.Messages();
        ASSERT_EQ(got.size(), 1u) << c.name;
        const auto& mail = got[0];
        EXPECT_EQ(mail.Tls, c.tls) << c.name;
        EXPECT_EQ(mail.AuthUser, c.sink.User) << c.name;
        EXPECT_EQ(mail.From, "financeiro@empresa.com.br");
        EXPECT_EQ(mail.Recipients,
                  (std::vector<std::string>{"cliente@exemplo.com.br", "copia@exemplo.com.br", "oculto@exemplo.com.br"}));
        EXPECT_EQ(mail.Data.find("oculto@"), std::string::npos) << "blind copy left out of the headers";
        EXPECT_EQ(Part(mail.Data, "filename=\"BoletoID_12.pdf\""), PdfBytes()) << c.name;
        EXPECT_NE(mail.Data.find("Content-Type: application/pdf; name=\"BoletoID_12.pdf\""), std::string::npos);
        EXPECT_EQ(Part(mail.Data, "Content-Type: text/plain; charset=utf-8"), Boleto().TextBody);
        EXPECT_NE(mail.Data.find("Subject: =?utf-8?B?" + crypto::Base64Encode("Cobrança") + "?="), std::string::npos);
    }
}

TEST(Mail, RefusalsRaiseTheirExceptions) {
    TTestSmtpSink::TOptions withLogin{true, true, false, "u", "p"};
    TTestSmtpSink::TOptions noTls{false, false, false, "", ""};
    TTestSmtpSink loginSink(withLogin), plainSink(noTls);
    TTestSmtpSink::TOptions tlsOnly{true, false, false, "", ""};
    TTestSmtpSink tlsSink(tlsOnly);

    TSmtpSettings wrongPassword = To(loginSink, TSmtpSecurity::StartTls);
    wrongPassword.User = "u";
    wrongPassword.Password = "x";
    EXPECT_THROW(SendMail(wrongPassword, Boleto()), ENetError);
    // TLS asked for, but the server offers none: nothing goes in the clear.
    EXPECT_THROW(SendMail(To(plainSink, TSmtpSecurity::StartTls), Boleto()), ETlsError);
    TSmtpSettings untrusted = To(tlsSink, TSmtpSecurity::StartTls);
    untrusted.CaPem = TTestPki::Shared().OtherCa().CertPem;
    EXPECT_THROW(SendMail(untrusted, Boleto()), ETlsError);
    TSmtpSettings refused = To(plainSink, TSmtpSecurity::None);
    refused.Port = quelvar::testing::UnusedLocalPort();
    EXPECT_THROW(SendMail(refused, Boleto()), EConnectionRefused);
    TMailMessage nobody = Boleto();
    nobody.To.clear();
    nobody.Cc.clear();
    nobody.Bcc.clear();
    EXPECT_THROW(SendMail(To(plainSink, TSmtpSecurity::None), nobody), ENetError);
    EXPECT_TRUE(loginSink.Messages().empty());
    EXPECT_TRUE(plainSink.Messages().empty());
    EXPECT_TRUE(tlsSink.Messages().empty());
}

TEST(Mail, MimeTextOfHeadersAndParts) {
    TMailMessage m;
    m.From = "a@b.com";
    m.To = {"c@d.com", " <e@f.com> "};
    m.ReplyTo = {"r@b.com"};
    m.Subject = "Aviso\r\nBcc: intruso@x.com";
    m.TextBody = "texto";
    m.HtmlBody = "<p>ação</p>";
    m.Charset = "iso-8859-1";
    m.Attachments.push_back({"../../etc/\"nome\".xml", "<a/>", "text/xml"});
    std::string mime = BuildMimeMessage(m, "LIMITE");
    EXPECT_NE(mime.find("\r\nTo: <c@d.com>, <e@f.com>\r\n"), std::string::npos) << mime;
    EXPECT_NE(mime.find("\r\nReply-To: <r@b.com>\r\n"), std::string::npos);
    EXPECT_NE(mime.find("\r\nSubject: AvisoBcc: intruso@x.com\r\n"), std::string::npos) << "line break removed";
    EXPECT_EQ(mime.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(mime.find("Content-Type: multipart/mixed; boundary=\"LIMITE\""), std::string::npos);
    EXPECT_NE(mime.find("Content-Type: multipart/alternative; boundary=\"LIMITE_alt\""), std::string::npos);
    EXPECT_EQ(Part(mime, "Content-Type: text/html; charset=iso-8859-1"), Utf8ToWin1252("<p>ação</p>"));
    EXPECT_EQ(Part(mime, "Content-Type: text/plain; charset=iso-8859-1"), "texto");
    EXPECT_EQ(Part(mime, "filename=\"nome.xml\""), "<a/>") << "a plain name, no folders or quotes";
    EXPECT_NE(mime.find("--LIMITE--\r\n"), std::string::npos);
}

} // namespace
