#include "platform/crypto/XmlSignature.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace crypto;
using quelvar::testing::TTestPki;

namespace {

const char kId[] = "NFe35240312345678000195550010000000011000000011";

// The small invoice of the XML tests without its placeholder signature.
std::string UnsignedInvoice() {
    std::string xml = ReadFileBytes(QUELVAR_SOURCE_DIR "/platform/xml/tests/data/nfe_minima.xml");
    auto at = xml.find("<Signature");
    return xml.substr(0, at) + "</NFe>";
}

TCertificate Company() { return TCertificate::LoadPfx(TTestPki::Shared().CompanyPfx(), TTestPki::kPfxPassword); }

std::string OutputDir() {
    std::string dir = QUELVAR_TEST_OUTPUT "/crypto.XmlSignature/";
    ForceDirectories(dir);
    return dir;
}

// xmlsec1's own verdict on `xml`, trusting the test CA; the exit code 0 means valid. Each test
// process makes its own CA, so the CA file carries the document's name: tests running side by side
// must not trust each other's CA.
int Xmlsec1Verify(const std::string& xml, const std::string& name) {
    std::string dir = OutputDir();
    WriteFileBytes(dir + name + ".xml", xml);
    WriteFileBytes(dir + name + "_ca.pem", TTestPki::Shared().Ca().CertPem);
    std::string cmd = "xmlsec1 --verify --id-attr:Id infNFe --trusted-pem '" + dir + name + "_ca.pem' '" + dir +
                      name + ".xml' > '" + dir + name + ".log' 2>&1";
    return std::system(cmd.c_str());
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto at = s.find(from);
    if (at == std::string::npos) throw std::runtime_error("no " + from);
    return s.replace(at, from.size(), to);
}

TEST(XmlSignature, SignedInvoiceVerifiesHereAndWithXmlsec1AndAnyChangeBreaksBoth) {
    TXmlSignOptions options;
    options.ReferenceId = kId;
    std::string signedXml = SignXml(UnsignedInvoice(), Company(), options);

    TXmlSignatureCheck check = VerifyXmlSignature(signedXml, TTestPki::Shared().Ca().CertPem);
    EXPECT_TRUE(check.Valid) << check.Problem;
    EXPECT_EQ(check.ReferenceURI, std::string("#") + kId);
    EXPECT_EQ(check.Certificate.CNPJ(), TTestPki::kCompanyCnpj);
    EXPECT_EQ(Xmlsec1Verify(signedXml, "nfe_assinada"), 0);

    // The signed invoice is what the authority's schema expects, on one line.
    xml::TXmlSchema schema(QUELVAR_SHARED_DIR "/schemas/nfe_v4_0/nfe_v4.00.xsd");
    auto problems = schema.Validate(signedXml);
    for (const auto& p : problems) ADD_FAILURE() << p.Path << ": " << p.Message;
    EXPECT_EQ(signedXml.find('\n'), std::string::npos);
    EXPECT_NE(signedXml.find("<X509Certificate>" + Company().DerBase64() + "</X509Certificate>"), std::string::npos);

    const struct {
        const char* name;
        const char* from;
        const char* to;
    } changes[] = {
        {"content", "<xNome>EMPRESA TESTE LTDA</xNome>", "<xNome>EMPRESA TESTE LTDB</xNome>"},
        {"attribute", "versao=\"4.00\"", "versao=\"4.01\""},
        {"digest", "<DigestValue>", "<DigestValue>A"},
        {"signed info", "xmldsig#sha1\"", "xmldsig#sha256\""},
        {"added element", "<transp>", "<transp><x/>"},
    };
    for (const auto& c : changes) {
        std::string changed = Replace(signedXml, c.from, c.to);
        EXPECT_FALSE(VerifyXmlSignature(changed).Valid) << c.name;
        EXPECT_NE(Xmlsec1Verify(changed, std::string("alterada_") + c.name), 0) << c.name;
    }
    // One changed byte of the signature value.
    auto at = signedXml.find("<SignatureValue>") + 20;
    std::string changed = signedXml;
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(VerifyXmlSignature(changed).Valid);
    EXPECT_NE(Xmlsec1Verify(changed, "alterada_valor"), 0);
}

// One certificate object signs for several threads at once: the key set-up it keeps for the next
// signature is never shared by two of them (PKCS#1 v1.5 signs the same text to the same bytes).
TEST(XmlSignature, OneCertificateSignsFromSeveralThreadsAtOnce) {
    const TCertificate cert = Company();
    TXmlSignOptions options;
    options.ReferenceId = kId;
    const std::string invoice = UnsignedInvoice();
    const std::string expected = SignXml(invoice, cert, options);
    ASSERT_TRUE(VerifyXmlSignature(expected, TTestPki::Shared().Ca().CertPem).Valid);
    constexpr int kThreads = 8, kEach = 25;
    std::vector<int> differing(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (SignXml(invoice, cert, options) != expected) ++differing[t];
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(differing, std::vector<int>(kThreads, 0));
}

TEST(XmlSignature, AlgorithmsFollowTheOptions) {
    const struct {
        TSSLDgst digest;
        bool exclusive;
        const char* signatureMethod;
        const char* digestMethod;
        const char* c14n;
    } cases[] = {
        {TSSLDgst::dgstSHA1, false, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1",
         "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {TSSLDgst::dgstSHA256, false, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         "http://www.w3.org/2001/04/xmlenc#sha256", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {TSSLDgst::dgstSHA256, true, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         "http://www.w3.org/2001/04/xmlenc#sha256", "http://www.w3.org/2001/10/xml-exc-c14n#"},
        {TSSLDgst::dgstSHA512, false, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
         "http://www.w3.org/2001/04/xmlenc#sha512", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    };
    for (const auto& c : cases) {
        TXmlSignOptions o;
        o.ReferenceId = kId;
        o.Digest = c.digest;
        o.Exclusive = c.exclusive;
        o.IdSignature = "Sig1";
        std::string signedXml = SignXml(UnsignedInvoice(), Company(), o);
        xml::TXmlDocument doc = xml::TXmlDocument::Parse(signedXml);
        xml::TXmlNode sig = doc.Root().FindChild("Signature", "http://www.w3.org/2000/09/xmldsig#");
        ASSERT_TRUE(sig) << c.signatureMethod;
        EXPECT_EQ(sig.Attribute("Id"), "Sig1");
        EXPECT_EQ(sig.NextSibling(), xml::TXmlNode()) << "the signature is the last child";
        EXPECT_EQ(sig.FindPath("SignedInfo/SignatureMethod").Attribute("Algorithm"), c.signatureMethod);
        EXPECT_EQ(sig.FindPath("SignedInfo/Reference/DigestMethod").Attribute("Algorithm"), c.digestMethod);
        EXPECT_EQ(sig.FindPath("SignedInfo/CanonicalizationMethod").Attribute("Algorithm"), c.c14n);
        auto transforms = sig.FindPath("SignedInfo/Reference/Transforms").Children("Transform");
        ASSERT_EQ(transforms.size(), 2u);
        EXPECT_EQ(transforms[0].Attribute("Algorithm"), "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
        EXPECT_EQ(transforms[1].Attribute("Algorithm"), c.c14n);
        TXmlSignatureCheck check = VerifyXmlSignature(signedXml);
        EXPECT_TRUE(check.Valid) << c.signatureMethod << " " << check.Problem;
        EXPECT_EQ(Xmlsec1Verify(signedXml, "algoritmo"), 0) << c.signatureMethod;
    }
}

TEST(XmlSignature, SignsAGivenTemplateAndTheWholeDocument) {
    // An empty template placed by the caller is filled, not duplicated.
    std::string withTemplate = Replace(
        UnsignedInvoice(), "</NFe>",
        std::string("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                    "<Reference URI=\"#") + kId + "\"><Transforms>"
                    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
                    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                    "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                    "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature></NFe>");
    TXmlSignOptions o;
    o.ReferenceId = kId;
    std::string signedXml = SignXml(withTemplate, Company(), o);
    EXPECT_EQ(xml::TXmlDocument::Parse(signedXml).Root().Children("Signature").size(), 1u);
    EXPECT_TRUE(VerifyXmlSignature(signedXml).Valid);
    EXPECT_EQ(Xmlsec1Verify(signedXml, "modelo"), 0);

    // Reference "" signs the whole document; the check follows.
    std::string whole = SignXml("<evento xmlns=\"urn:x\"><a>1</a></evento>", Company(), TXmlSignOptions{});
    TXmlSignatureCheck check = VerifyXmlSignature(whole);
    EXPECT_TRUE(check.Valid) << check.Problem;
    EXPECT_EQ(check.ReferenceURI, "");
    EXPECT_FALSE(VerifyXmlSignature(Replace(whole, "<a>1</a>", "<a>2</a>")).Valid);
}

// Signature wrapping: the signed infNFe is kept somewhere a checker still finds it, and an altered
// one stands where the NF-e's readers look (the first infNFe of NFe). Each arrangement is refused,
// and a check that names the element the readers use refuses what the plain check cannot know.
TEST(XmlSignature, WrappedSignatureDocumentsAreRefused) {
    TXmlSignOptions o;
    o.ReferenceId = kId;
    const std::string signedXml = SignXml(UnsignedInvoice(), Company(), o);
    const std::size_t infAt = signedXml.find("<infNFe"), infEnd = signedXml.find("</infNFe>") + 9;
    const std::size_t sigAt = signedXml.find("<Signature"), sigEnd = signedXml.find("</Signature>") + 12;
    const std::string head = signedXml.substr(0, infAt);
    const std::string original = signedXml.substr(infAt, infEnd - infAt);
    const std::string signature = signedXml.substr(sigAt, sigEnd - sigAt);
    const std::string altered = Replace(Replace(original, "<vNF>10.00", "<vNF>1.00"), "<xNome>EMPRESA TESTE LTDA", "<xNome>OUTRA");
    const std::string otherId = Replace(altered, std::string("Id=\"") + kId, "Id=\"NFe9");

    TXmlSignatureCheck good = VerifyXmlSignature(signedXml, TTestPki::Shared().Ca().CertPem, "NFe/infNFe");
    EXPECT_TRUE(good.Valid) << good.Problem;
    EXPECT_EQ(VerifyXmlSignature(head + "<NFe>" + original + signature + "</NFe></NFe>", {}, "NFe/NFe/infNFe").Valid, true)
        << "a path through a wrapper is followed as given";

    const struct {
        const char* name;
        std::string xml;
        const char* plain;     // the plain check's problem, nullptr when it cannot tell
        const char* withPath;  // the problem when the readers' element is named
    } cases[] = {
        {"the original moved aside ahead of an altered one of the same Id",
         head + "<extra>" + original + "</extra>" + altered + signature + "</NFe>", "aparece em mais de um elemento",
         "aparece em mais de um elemento"},
        {"an altered copy of the same Id put first", head + altered + original + signature + "</NFe>",
         "aparece em mais de um elemento", "aparece em mais de um elemento"},
        {"the original kept inside the signature", head + otherId + Replace(signature, "</Signature>", "<Object>" + original + "</Object></Signature>") + "</NFe>",
         "não está junto do elemento", "não está junto do elemento"},
        {"the original and its signature moved into a wrapper", head + otherId + "<extra>" + original + signature + "</extra></NFe>",
         nullptr, "Assinatura não encontrada"},
        {"the signature left beside the altered one, the original wrapped",
         head + otherId + "<extra>" + original + "</extra>" + signature + "</NFe>", "não está junto do elemento",
         "não está junto do elemento"},
        {"the signature pointing at another element", head + Replace(original, std::string("Id=\"") + kId, "Id=\"NFe1") + signature + "</NFe>",
         "não aponta para um elemento", "não aponta para um elemento"},
    };
    for (const auto& c : cases) {
        const TXmlSignatureCheck plain = VerifyXmlSignature(c.xml, TTestPki::Shared().Ca().CertPem);
        if (c.plain) {
            EXPECT_FALSE(plain.Valid) << c.name;
            EXPECT_NE(plain.Problem.find(c.plain), std::string::npos) << c.name << ": " << plain.Problem;
        } else {
            EXPECT_TRUE(plain.Valid) << c.name << ": the signed element itself is intact";
        }
        const TXmlSignatureCheck named = VerifyXmlSignature(c.xml, TTestPki::Shared().Ca().CertPem, "NFe/infNFe");
        EXPECT_FALSE(named.Valid) << c.name;
        EXPECT_NE(named.Problem.find(c.withPath), std::string::npos) << c.name << ": " << named.Problem;
    }
    const TXmlSignatureCheck elsewhere = VerifyXmlSignature(signedXml, {}, "NFe/infNFeSupl");
    EXPECT_FALSE(elsewhere.Valid);
    EXPECT_NE(elsewhere.Problem.find("não encontrado"), std::string::npos) << elsewhere.Problem;
}

TEST(XmlSignature, ChecksTrustAndReportsProblems) {
    TXmlSignOptions o;
    o.ReferenceId = kId;
    std::string signedXml = SignXml(UnsignedInvoice(), Company(), o);
    EXPECT_TRUE(VerifyXmlSignature(signedXml, TTestPki::Shared().Ca().CertPem).Valid);
    TXmlSignatureCheck untrusted = VerifyXmlSignature(signedXml, TTestPki::Shared().OtherCa().CertPem);
    EXPECT_FALSE(untrusted.Valid);
    EXPECT_NE(untrusted.Problem.find("não confiável"), std::string::npos) << untrusted.Problem;

    const struct {
        const char* name;
        std::string xml;
        const char* problem;
    } cases[] = {
        {"unsigned", UnsignedInvoice(), "não encontrada"},
        {"no certificate", signedXml.substr(0, signedXml.find("<KeyInfo>")) + signedXml.substr(signedXml.find("</KeyInfo>") + 10),
         "Certificado não encontrado"},
        {"damaged certificate", Replace(signedXml, "<X509Certificate>", "<X509Certificate>!"), "ilegível"},
    };
    for (const auto& c : cases) {
        TXmlSignatureCheck r = VerifyXmlSignature(c.xml);
        EXPECT_FALSE(r.Valid) << c.name;
        EXPECT_NE(r.Problem.find(c.problem), std::string::npos) << c.name << ": " << r.Problem;
    }

    TXmlSignOptions missing;
    missing.ReferenceId = "NFe0";
    EXPECT_THROW(SignXml(UnsignedInvoice(), Company(), missing), ECryptoError);
    EXPECT_THROW(SignXml(UnsignedInvoice(), TCertificate::LoadPem(TTestPki::Shared().Company().CertPem), o),
                 ECryptoError);
    EXPECT_THROW(VerifyXmlSignature("<!DOCTYPE a><a/>"), xml::EXmlRefused);
}

} // namespace
