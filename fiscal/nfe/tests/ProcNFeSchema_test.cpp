// The processed NF-e checked against the published procNFe schema: a hand-built, schema-valid NF-e
// is signed here with the test company certificate, wrapped with its protocol by both builders and
// by each source of the protocol, and the result must be schema-valid with its signature intact.
#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "platform/crypto/XmlSignature.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace proc_nfe_schema_teste {

using quelvar::testing::TTestPki;

namespace {

const std::string kChave = "35261212345678000195550010000001231000012346";
const std::string kNsNFe = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_v4_0/";

std::string Problemas(const std::vector<xml::TXmlSchemaError>& erros)
{
    std::string s;
    for (const auto& e : erros)
        s += e.Path + ": " + e.Message + "\n";
    return s;
}

// The fixture signed once for the whole test process.
const std::string& NFeAssinada()
{
    static const std::string assinada = [] {
        const std::string texto =
            ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/fiscal/nfe/tests/data/nfe_para_assinar.xml");
        const TTestPki& pki = TTestPki::Shared();
        const crypto::TCertificate cert =
            crypto::TCertificate::LoadPem(pki.Company().CertPem, pki.Company().KeyPem);
        crypto::TXmlSignOptions opcoes;
        opcoes.ReferenceId = "NFe" + kChave;
        return crypto::SignXml(texto, cert, opcoes);
    }();
    return assinada;
}

std::string Pasta()
{
    const std::string p = std::string(QUELVAR_TEST_OUTPUT) + "/ProcNFeSchema/" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    ForceDirectories(p);
    return p;
}

std::string Gravar(const std::string& nome, const std::string& texto)
{
    const std::string caminho = Pasta() + nome;
    WriteFileBytes(caminho, texto);
    return caminho;
}

const std::string kProtocolo =
    "<protNFe versao=\"4.00\"><infProt Id=\"ID135260000004321\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4"
    "</verAplic><chNFe>" + kChave + "</chNFe><dhRecbto>2026-12-15T10:00:05-03:00</dhRecbto>"
    "<nProt>135260000004321</nProt><digVal>q1w2e3r4t5y6u7i8o9p0a1s2d3c=</digVal><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";

// A batch-receipt reply holding a protocol of another document before the one of the fixture.
std::string RetConsReci()
{
    std::string outro = kProtocolo;
    outro.replace(outro.find(kChave), kChave.size(), "35261212345678000195550010000001241000012340");
    outro.replace(outro.find("<nProt>135260000004321"), 22, "<nProt>135260000009999");
    return "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><nRec>351000098765432</nRec><cStat>104</cStat>"
           "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2026-12-15T10:00:05-03:00</dhRecbto>" +
           outro + kProtocolo + "</retConsReciNFe>";
}

void ValoresDoProtocolo(TREVuTipoAmbiente& tpAmb, std::string& verAplic, TDateTime& dh, std::string& nProt,
                        std::string& digVal, int& cStat, std::string& xMotivo)
{
    tpAmb = TREVuTipoAmbiente::taHomologacao;
    verAplic = "SP_NFE_PL009_V4";
    dh = EncodeDateTime(2026, 12, 15, 10, 0, 5, 0);
    nProt = "135260000004321";
    digVal = "q1w2e3r4t5y6u7i8o9p0a1s2d3c=";
    cStat = 100;
    xMotivo = "Autorizado o uso da NF-e";
}

struct TCaso {
    const char* nome;
    std::function<std::string()> montar;  // builds the processed document
};

std::string PorNFe(const std::function<void(TProcNFe&)>& preparar)
{
    TProcNFe proc;
    proc.Versao = "4.00";
    preparar(proc);
    EXPECT_TRUE(proc.GerarXML()) << proc.Gerador().ListaDeAlertas.Text();
    return proc.Gerador().ArquivoFormatoXML;
}

std::string PorDFe(const std::function<void(TProcDFe&)>& preparar)
{
    TProcDFe proc("4.00", kNsNFe, "nfeProc", "NFe");
    preparar(proc);
    return proc.GerarXML();
}

const TCaso kCasos[] = {
    {"nfe_texts_given", [] { return PorNFe([](TProcNFe& p) { p.XML_NFe = NFeAssinada(); p.XML_prot = kProtocolo; }); }},
    {"nfe_receipt_reply_file",
     [] {
         return PorNFe([](TProcNFe& p) {
             p.PathNFe = Gravar("nfe.xml", NFeAssinada());
             p.PathRetConsReciNFe = Gravar("ret.xml", RetConsReci());
         });
     }},
    {"nfe_protocol_from_values",
     [] {
         return PorNFe([](TProcNFe& p) {
             p.PathNFe = Gravar("nfe.xml", NFeAssinada());
             ValoresDoProtocolo(p.tpAmb, p.verAplic, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
             p.xMsg = "Sem mensagem";
         });
     }},
    // No message and no digest value: the optional elements are left out rather than written empty.
    {"nfe_protocol_from_values_without_message",
     [] {
         return PorNFe([](TProcNFe& p) {
             p.PathNFe = Gravar("nfe.xml", NFeAssinada());
             ValoresDoProtocolo(p.tpAmb, p.verAplic, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
             p.digVal = "";
         });
     }},
    {"dfe_texts_given", [] { return PorDFe([](TProcDFe& p) { p.XML_DFe = NFeAssinada(); p.XML_prot = kProtocolo; }); }},
    {"dfe_receipt_reply_file",
     [] {
         return PorDFe([](TProcDFe& p) {
             p.PathDFe = Gravar("nfe.xml", NFeAssinada());
             p.PathRetConsReciDFe = Gravar("ret.xml", RetConsReci());
         });
     }},
    {"dfe_protocol_from_values",
     [] {
         return PorDFe([](TProcDFe& p) {
             p.PathDFe = Gravar("nfe.xml", NFeAssinada());
             ValoresDoProtocolo(p.tpAmb, p.verAplic, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
             p.xMsg = "Sem mensagem";
         });
     }},
    {"dfe_protocol_from_values_without_message",
     [] {
         return PorDFe([](TProcDFe& p) {
             p.PathDFe = Gravar("nfe.xml", NFeAssinada());
             ValoresDoProtocolo(p.tpAmb, p.verAplic, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
         });
     }},
};

} // namespace

class TProcNFeSchemaTest : public ::testing::TestWithParam<TCaso> {};

TEST_P(TProcNFeSchemaTest, ProcessedDocumentIsSchemaValidAndStillSigned)
{
    static const xml::TXmlSchema xsd(kSchemas + "procNFe_v4.00.xsd");
    const std::string proc = GetParam().montar();
    ASSERT_FALSE(proc.empty()) << GetParam().nome;
    Gravar("nfeProc.xml", proc);
    EXPECT_EQ(Problemas(xsd.Validate(proc)), "") << proc;
    EXPECT_NE(proc.find("<nProt>135260000004321</nProt>"), std::string::npos) << proc;
    EXPECT_EQ(proc.find("135260000009999"), std::string::npos) << "the other document's protocol was taken";

    const crypto::TXmlSignatureCheck assinatura = crypto::VerifyXmlSignature(proc, TTestPki::Shared().Ca().CertPem);
    EXPECT_TRUE(assinatura.Valid) << assinatura.Problem;
    EXPECT_EQ(assinatura.ReferenceURI, "#NFe" + kChave);
}

INSTANTIATE_TEST_SUITE_P(Rows, TProcNFeSchemaTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(TProcNFeSchemaFixtureTest, SignedFixtureIsAValidNFeAndATamperedOneIsNot)
{
    const xml::TXmlSchema xsd(kSchemas + "nfe_v4.00.xsd");
    EXPECT_EQ(Problemas(xsd.Validate(NFeAssinada())), "");
    EXPECT_TRUE(crypto::VerifyXmlSignature(NFeAssinada()).Valid);

    std::string alterada = NFeAssinada();
    alterada.replace(alterada.find("<vNF>25.00</vNF>"), 16, "<vNF>52.00</vNF>");
    EXPECT_EQ(Problemas(xsd.Validate(alterada)), "");  // still valid by the schema...
    EXPECT_FALSE(crypto::VerifyXmlSignature(alterada).Valid);  // ...but no longer by its signature
}

}  // namespace proc_nfe_schema_teste
