#include "platform/crypto/Certificate.h"

#include "platform/crypto/Digest.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

using namespace crypto;
using quelvar::testing::TTestIdentity;
using quelvar::testing::TTestPki;

namespace {

const TTestPki& Pki() { return TTestPki::Shared(); }

TEST(Certificate, ReadsTheDataOfAnIcpBrasilPfx) {
    TCertificate cert = TCertificate::LoadPfx(Pki().CompanyPfx(), TTestPki::kPfxPassword);
    EXPECT_TRUE(cert.HasPrivateKey());
    EXPECT_EQ(cert.CommonName(), "EMPRESA TESTE LTDA:12345678000195");
    EXPECT_EQ(cert.SubjectName(),
              "CN=EMPRESA TESTE LTDA:12345678000195,OU=RFB e-CNPJ A1,OU=AC QUELVAR TESTE,O=ICP-Brasil,C=BR");
    EXPECT_EQ(cert.IssuerName(), "CN=AC QUELVAR TESTE,O=ICP-Brasil,C=BR");
    EXPECT_EQ(cert.CNPJ(), TTestPki::kCompanyCnpj);
    EXPECT_EQ(cert.CNPJCPF(), TTestPki::kCompanyCnpj);
    EXPECT_EQ(cert.SerialNumber().find_first_not_of("0123456789ABCDEF"), std::string::npos) << cert.SerialNumber();
    EXPECT_GE(cert.SerialNumber().size(), 20u);
    EXPECT_LT(cert.NotBefore(), cert.NotAfter());
    EXPECT_NEAR(cert.NotAfter() - cert.NotBefore(), 366.0, 0.01);
    EXPECT_NE(cert.ChainPem().find("BEGIN CERTIFICATE"), std::string::npos);
    // The Base64 of KeyInfo is the DER of the PEM body.
    std::string pem = cert.CertificatePem();
    std::string body;
    for (char c : pem.substr(pem.find('\n') + 1, pem.find("-----END") - pem.find('\n') - 1))
        if (c != '\n') body += c;
    EXPECT_EQ(cert.DerBase64(), body);
    // The key comes out usable: a PEM pair loads back and matches.
    TCertificate again = TCertificate::LoadPem(cert.CertificatePem(), cert.PrivateKeyPem());
    EXPECT_EQ(again.SerialNumber(), cert.SerialNumber());
}

TEST(Certificate, TaxIdsOfEachKindOfSubject) {
    const struct {
        const char* name;
        TTestIdentity id;
        const char* cnpj;
        const char* cpf;
    } cases[] = {
        {"company", Pki().Company(), "12345678000195", ""},
        {"person", Pki().Person(), "", "12345678909"},
        {"server", Pki().Server(), "", ""},
        {"ca", Pki().Ca(), "", ""},
    };
    for (const auto& c : cases) {
        TCertificate cert = TCertificate::LoadPem(c.id.CertPem, c.id.KeyPem);
        EXPECT_EQ(cert.CNPJ(), c.cnpj) << c.name;
        EXPECT_EQ(cert.CPF(), c.cpf) << c.name;
    }
    EXPECT_EQ(TCertificate::LoadPem(Pki().Person().CertPem).CommonName(), "JOSÉ DA SILVA");
}

TEST(Certificate, RefusesWhatCannotBeLoaded) {
    const std::string pfx = Pki().CompanyPfx();
    const struct {
        const char* name;
        std::function<void()> load;
        const char* message;
    } cases[] = {
        {"wrong password", [&] { TCertificate::LoadPfx(pfx, "errada"); }, "Senha do certificado inválida"},
        {"empty password", [&] { TCertificate::LoadPfx(pfx, ""); }, "Senha do certificado inválida"},
        {"not a pfx", [&] { TCertificate::LoadPfx("garbage", "x"); }, "PFX inválido"},
        {"cut pfx", [&] { TCertificate::LoadPfx(pfx.substr(0, pfx.size() / 2), "x"); }, "PFX inválido"},
        {"not pem", [&] { TCertificate::LoadPem("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"); },
         "Certificado PEM inválido"},
        {"key of another", [&] { TCertificate::LoadPem(Pki().Company().CertPem, Pki().Person().KeyPem); },
         "não pertence"},
        {"bad key", [&] { TCertificate::LoadPem(Pki().Company().CertPem, "nope"); }, "Chave privada"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << c.name << " loaded";
        } catch (const ECertificateError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
        }
    }
    EXPECT_THROW(TCertificate::LoadPem(Pki().Company().CertPem).PrivateKeyPem(), ECertificateError);
    EXPECT_THROW(TCertificate::LoadPfxFile("/nonexistent/a.pfx", "x"), EFOpenError);
}

TEST(Certificate, Expiry) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    TCertificate valid = TCertificate::LoadPem(Pki().Company().CertPem);
    TCertificate expired = TCertificate::LoadPem(Pki().Expired().CertPem);
    EXPECT_FALSE(valid.ExpiredAt(now));
    EXPECT_TRUE(valid.ExpiredAt(now + hours(24 * 400)));
    EXPECT_TRUE(expired.ExpiredAt(now));
    EXPECT_FALSE(expired.ExpiredAt(now - hours(24 * 30)));
    EXPECT_THROW(TCertificate().NotAfter(), ECertificateError);
}

} // namespace
