#include "platform/crypto/CertificateMaker.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using namespace crypto;
using quelvar::testing::Quote;
using quelvar::testing::Run;

namespace {

// A clean folder of the running test under the test output.
std::string Pasta()
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/CertificateMaker/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// `dias` days from now.
std::chrono::system_clock::time_point Dias(int dias) { return std::chrono::system_clock::now() + std::chrono::hours(24 * dias); }

// What `openssl verify` says of `cert` against `ca` for `purpose` ("OK" at the end when it passes).
std::string Verifica(const std::string& pasta, const TIssuedCertificate& ca, const TIssuedCertificate& cert,
                     const std::string& purpose)
{
    WriteFileBytes(pasta + "/ca.pem", ca.CertPem);
    WriteFileBytes(pasta + "/cert.pem", cert.CertPem);
    return Run("openssl verify -purpose " + purpose + " -CAfile " + Quote(pasta + "/ca.pem") + " " +
               Quote(pasta + "/cert.pem") + " 2>&1");
}

std::string Extensoes(const std::string& pasta, const TIssuedCertificate& cert)
{
    WriteFileBytes(pasta + "/ext.pem", cert.CertPem);
    return Run("openssl x509 -noout -ext basicConstraints,keyUsage,extendedKeyUsage,subjectAltName -in " +
               Quote(pasta + "/ext.pem") + " 2>&1");
}

// The company certificate signs an invoice and opens TLS as a client; the server certificate serves
// 127.0.0.1; both chain to the root, which may issue and nothing else.
TEST(CertificateMaker, TheCompanyA1CarriesItsCnpjAndServesSignaturesAndTls)
{
    const std::string pasta = Pasta();
    const TIssuedCertificate ca = MakeRootCa("AC HOMOLOGACAO LOCAL");
    TCompanyA1 empresa;
    empresa.RazaoSocial = "EMPRESA DEMONSTRACAO LTDA";
    empresa.CNPJ = "11222333000181";
    const TIssuedCertificate a1 = MakeCompanyA1(ca, empresa);
    const TIssuedCertificate servidor = MakeLocalServerCertificate(ca);

    const TCertificate cert = TCertificate::LoadPfx(MakePfx(a1, "s3nha", ca.CertPem), "s3nha");
    EXPECT_EQ(cert.CNPJ(), "11222333000181");
    EXPECT_EQ(cert.CommonName(), "EMPRESA DEMONSTRACAO LTDA:11222333000181");
    EXPECT_EQ(cert.IssuerName(), "CN=AC HOMOLOGACAO LOCAL,O=ICP-Brasil,C=BR");
    EXPECT_TRUE(cert.HasPrivateKey());
    EXPECT_NE(cert.ChainPem().find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_NEAR(cert.NotAfter() - cert.NotBefore(), 366.0, 0.01);
    EXPECT_FALSE(cert.ExpiredAt(Dias(364)));
    EXPECT_TRUE(cert.ExpiredAt(Dias(366)));
    EXPECT_THROW(TCertificate::LoadPfx(MakePfx(a1, "s3nha"), "outra"), ECertificateError);

    const std::string ext = Extensoes(pasta, a1);
    for (const char* esperado : {"CA:FALSE", "Digital Signature, Non Repudiation, Key Encipherment",
                                 "TLS Web Client Authentication", "2.16.76.1.3.3"})
        EXPECT_NE(ext.find(esperado), std::string::npos) << esperado << "\n" << ext;
    EXPECT_NE(Extensoes(pasta, ca).find("Certificate Sign, CRL Sign"), std::string::npos);
    EXPECT_NE(Extensoes(pasta, servidor).find("IP Address:127.0.0.1"), std::string::npos);

    EXPECT_NE(Verifica(pasta, ca, a1, "sslclient").find(": OK"), std::string::npos);
    EXPECT_NE(Verifica(pasta, ca, servidor, "sslserver").find(": OK"), std::string::npos);
    EXPECT_EQ(Verifica(pasta, ca, a1, "sslserver").find(": OK"), std::string::npos);
    EXPECT_EQ(Verifica(pasta, MakeRootCa("OUTRA"), a1, "sslclient").find(": OK"), std::string::npos);

    TXmlSignOptions o;
    o.ReferenceId = "NFe1";
    const std::string assinado = SignXml("<NFe><infNFe Id=\"NFe1\"><x>1</x></infNFe></NFe>", cert, o);
    EXPECT_TRUE(VerifyXmlSignature(assinado, ca.CertPem, "NFe/infNFe").Valid);
    EXPECT_FALSE(VerifyXmlSignature(assinado, MakeRootCa("OUTRA").CertPem, "NFe/infNFe").Valid);
}

TEST(CertificateMaker, ValidityFollowsTheRequestedDays)
{
    const TIssuedCertificate ca = MakeRootCa("AC");
    TCompanyA1 vencida;
    vencida.RazaoSocial = "VENCIDA";
    vencida.CNPJ = "11222333000181";
    vencida.FromDays = -60;
    vencida.ToDays = -1;
    const TCertificate cert = TCertificate::LoadPem(MakeCompanyA1(ca, vencida).CertPem);
    EXPECT_TRUE(cert.ExpiredAt(std::chrono::system_clock::now()));
    EXPECT_NEAR(cert.NotAfter() - cert.NotBefore(), 59.0, 0.01);
    EXPECT_FALSE(TCertificate::LoadPem(ca.CertPem).ExpiredAt(Dias(3649)));
    EXPECT_TRUE(TCertificate::LoadPem(ca.CertPem).ExpiredAt(Dias(3651)));
}

// Starters racing on a new folder all get the one root made there, and a later start reads it back;
// its key is the owner's alone.
TEST(CertificateMaker, TheFolderRootIsMadeOnceAndKept)
{
    const std::string pasta = Pasta() + "/HomologacaoLocal";
    std::vector<TIssuedCertificate> obtidos(4);
    std::vector<std::thread> threads;
    for (auto& o : obtidos) threads.emplace_back([&o, &pasta] { o = LoadOrMakeCa(pasta, "AC HOMOLOGACAO LOCAL"); });
    for (auto& t : threads) t.join();
    for (const auto& o : obtidos) {
        EXPECT_EQ(o.CertPem, obtidos[0].CertPem);
        EXPECT_EQ(o.KeyPem, obtidos[0].KeyPem);
    }
    const TIssuedCertificate depois = LoadOrMakeCa(pasta, "OUTRO NOME");
    EXPECT_EQ(depois.CertPem, obtidos[0].CertPem);
    EXPECT_EQ(TCertificate::LoadPem(depois.CertPem, depois.KeyPem).CommonName(), "AC HOMOLOGACAO LOCAL");
    struct stat st {};
    ASSERT_EQ(::stat((pasta + "/ca.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const auto& f : std::filesystem::directory_iterator(pasta))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();

    // The server certificate is kept too, and made again once another root stands in the folder.
    const TIssuedCertificate servidor = LoadOrMakeLocalServerCertificate(pasta, depois);
    EXPECT_EQ(LoadOrMakeLocalServerCertificate(pasta, depois).CertPem, servidor.CertPem);
    EXPECT_NE(Verifica(pasta, depois, servidor, "sslserver").find(": OK"), std::string::npos);
    const TIssuedCertificate outra = MakeRootCa("AC HOMOLOGACAO LOCAL");
    const TIssuedCertificate novo = LoadOrMakeLocalServerCertificate(pasta, outra);
    EXPECT_NE(novo.CertPem, servidor.CertPem);
    EXPECT_NE(Verifica(pasta, outra, novo, "sslserver").find(": OK"), std::string::npos);
    ASSERT_EQ(::stat((pasta + "/server.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
