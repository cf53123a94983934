// The CT-e writer's frame: the access key and the model fields it writes back, the roots and the
// wrapper of each model, the Signature settings, addresses abroad and through the city table, the IE
// element, the file name, the protocol, the security code's hash (and the code kept out of every
// text), and whole road documents signed with the test company's certificate, checked by xmlsec1 and
// by xmllint against the published schemas.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/crypto/Certificate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace cte_xml_writer_teste {

using namespace cte;
using namespace cte_teste;
using quelvar::testing::DigitoModulo11;
using quelvar::testing::Quote;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/cte_v4_0/";

void Gravar(const std::string& caminho, const std::string& texto) { quelvar::testing::GravarArquivo(caminho, texto); }

std::string Gerar(TCTeXmlWriter& w)
{
    EXPECT_NO_THROW(w.GerarXml());
    return w.Document().Xml();
}

}  // namespace

// --- Key and the fields written back --------------------------------------------------------------------

TEST(CTeXmlWriterChave, ZeroCodeIsDrawnOnceAndTheKeyStaysOnTheNextRun)
{
    TCTe c;
    PreencherCTeRodo(c);
    c.ide.cCT = 0;
    TCTeXmlWriter w(c);
    Gerar(w);
    const std::string chave = w.ChaveCTe();
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave.substr(0, 2), "35");
    EXPECT_EQ(chave.substr(2, 4), "2506") << "YYMM of dhEmi";
    EXPECT_EQ(chave.substr(6, 14), kCNPJEmitente);
    EXPECT_EQ(chave.substr(20, 2), "57");
    EXPECT_EQ(chave.substr(22, 3), "001");
    EXPECT_EQ(chave.substr(25, 9), "000000123");
    EXPECT_EQ(chave.substr(34, 1), "1");
    EXPECT_EQ(chave.back() - '0', DigitoModulo11(chave.substr(0, 43)));

    EXPECT_NE(c.ide.cCT, 0) << "the drawn code is written back";
    EXPECT_EQ(StrToIntDef(chave.substr(35, 8), -1), c.ide.cCT);
    EXPECT_EQ(c.ide.cDV, chave.back() - '0');
    EXPECT_EQ(c.infCTe.Id, "CTe" + chave);
    EXPECT_EQ(w.Document().Root().FindChild("infCte").Attribute("Id"), "CTe" + chave);
    EXPECT_EQ(Texto(w, "infCte/ide/cCT"), chave.substr(35, 8));
    EXPECT_EQ(Texto(w, "infCte/ide/cDV"), chave.substr(43, 1));

    Gerar(w);
    EXPECT_EQ(w.ChaveCTe(), chave) << "a second run reproduces the key";
    EXPECT_EQ(w.ObterNomeArquivo(), chave + "-cte.xml");
}

TEST(CTeXmlWriterChave, EveryFieldOfTheKeyMovesItsDigitAndTheCheckDigitFollows)
{
    struct TCaso {
        const char* nome;
        std::function<void(TCTe&)> mudar;
        int posicao;           // first changed position (0-based)
        const char* esperado;  // its digits
    };
    const TCaso casos[] = {
        {"state", [](TCTe& c) { c.ide.cUF = 33; }, 0, "33"},
        {"month", [](TCTe& c) { c.ide.dhEmi = EncodeDateTime(2026, 1, 31, 23, 0, 0, 0); }, 2, "2601"},
        {"model OS", [](TCTe& c) { c.ide.modelo = 67; }, 20, "67"},
        {"series", [](TCTe& c) { c.ide.serie = 12; }, 22, "012"},
        {"number", [](TCTe& c) { c.ide.nCT = 987654321; }, 25, "987654321"},
        {"contingency", [](TCTe& c) { c.ide.tpEmis = TREVuTipoEmissao::teFSDA; }, 34, "5"},
        {"code", [](TCTe& c) { c.ide.cCT = 7; }, 35, "00000007"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        PreencherCTeRodo(c);
        caso.mudar(c);
        TCTeXmlWriter w(c);
        Gerar(w);
        const std::string& chave = w.ChaveCTe();
        EXPECT_EQ(chave.substr(caso.posicao, std::string(caso.esperado).size()), caso.esperado);
        EXPECT_EQ(chave.back() - '0', DigitoModulo11(chave.substr(0, 43)));
        EXPECT_EQ(c.ide.cDV, chave.back() - '0');
    }
}

// --- Roots and wrapper --------------------------------------------------------------------------------------

struct TRaizCaso {
    const char* nome;
    int modelo;
    TdcteTipoCTe tpCTe;
    bool protocolo;
    const char* wrapper;  // "" for none
    const char* raiz;
    bool versaoNaRaiz;
};

TEST(CTeXmlWriterRaiz, EachModelGetsItsRootWithVersaoOnlyOnCTeOSAndGTVeAndTheWrapperOnlyWithProtocol)
{
    const TRaizCaso casos[] = {
        {"CT-e", 57, TdcteTipoCTe::tcNormal, false, "", "CTe", false},
        {"CT-e authorised", 57, TdcteTipoCTe::tcNormal, true, "cteProc", "CTe", false},
        {"CT-e OS", 67, TdcteTipoCTe::tcNormal, false, "", "CTeOS", true},
        {"CT-e OS authorised", 67, TdcteTipoCTe::tcNormal, true, "cteOSProc", "CTeOS", true},
        {"GTV-e", 64, TdcteTipoCTe::tcGTVe, false, "", "GTVe", true},
        {"GTV-e authorised", 64, TdcteTipoCTe::tcGTVe, true, "GTVeProc", "GTVe", true},
        {"simplified", 57, TdcteTipoCTe::tcCTeSimp, false, "", "CTeSimp", false},
        {"simplified substitute authorised", 57, TdcteTipoCTe::tcSubstCTeSimpl, true, "cteSimpProc", "CTeSimp", false},
    };
    for (const TRaizCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        PreencherCTeRodo(c);
        c.ide.modelo = caso.modelo;
        c.ide.tpCTe = caso.tpCTe;
        if (caso.protocolo) {
            c.procCTe.nProt = "135250000001234";
            c.procCTe.tpAmb = TREVuTipoAmbiente::taHomologacao;
            c.procCTe.verAplic = "SP-CTe-1.0";
            c.procCTe.chCTe = "35250611222333000181570010000001231123456780";
            c.procCTe.dhRecbto = EncodeDateTime(2025, 6, 10, 10, 21, 0, 0);
            c.procCTe.digVal = "AQEBAQEBAQEBAQEBAQEBAQEBAQE=";
            c.procCTe.cStat = 100;
            c.procCTe.xMotivo = "Autorizado o uso do CT-e";
        }
        TCTeXmlWriter w(c);
        Gerar(w);
        xml::TXmlNode raiz = w.Document().Root();
        ASSERT_TRUE(raiz);
        EXPECT_EQ(raiz.NamespaceURI(), std::string(kCTeNamespace));
        if (*caso.wrapper) {
            EXPECT_EQ(raiz.Name(), caso.wrapper);
            EXPECT_EQ(raiz.Attribute("versao"), "4.00");
            std::vector<xml::TXmlNode> filhos = raiz.Children();
            ASSERT_EQ(filhos.size(), 2u);
            EXPECT_EQ(filhos[0].Name(), caso.raiz);
            EXPECT_EQ(filhos[1].Name(), "protCTe") << "the protocol follows the document inside the wrapper";
            EXPECT_EQ(filhos[1].Attribute("versao"), "4.00");
            EXPECT_EQ(filhos[1].FindPath("infProt/dhRecbto").Text(), "2025-06-10T10:21:00-03:00");
            EXPECT_EQ(filhos[1].FindPath("infProt/tpAmb").Text(), "2");
            EXPECT_EQ(filhos[1].FindPath("infProt/cStat").Text(), "100");
            EXPECT_EQ(filhos[1].FindPath("infProt/nProt").Text(), "135250000001234");
            raiz = filhos[0];
        } else {
            EXPECT_EQ(raiz.Name(), caso.raiz);
            EXPECT_FALSE(raiz.FindChild("protCTe"));
        }
        EXPECT_EQ(raiz.HasAttribute("versao"), caso.versaoNaRaiz);
        if (caso.versaoNaRaiz) {
            EXPECT_EQ(raiz.Attribute("versao"), "4.00");
        }
        xml::TXmlNode inf = raiz.FindChild("infCte");
        ASSERT_TRUE(inf);
        EXPECT_EQ(inf.Attribute("versao"), "4.00");
        EXPECT_EQ(inf.Attribute("Id"), c.infCTe.Id);
    }
}

TEST(CTeXmlWriterRaiz, GroupOrderOfTheRoadCTeAndTheQrCodeInItsCData)
{
    TCTe c;
    PreencherCTeRodo(c);
    TCTeXmlWriter w(c);
    Gerar(w);
    c.infCTeSupl.qrCodCTe = "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + w.ChaveCTe() + "&tpAmb=2";
    const std::string xml = Gerar(w);
    std::vector<std::string> nomes;
    for (xml::TXmlNode n : w.Document().Root().FindChild("infCte").Children()) nomes.push_back(n.Name());
    EXPECT_EQ(nomes, (std::vector<std::string>{"ide", "compl", "emit", "rem", "dest", "vPrest", "imp", "infCTeNorm",
                                               "autXML", "autXML", "infRespTec"}));
    EXPECT_NE(xml.find("<qrCodCTe><![CDATA[" + c.infCTeSupl.qrCodCTe + "]]></qrCodCTe>"), std::string::npos) << xml;
    EXPECT_EQ(Texto(w, "infCTeSupl/qrCodCTe"), c.infCTeSupl.qrCodCTe);
}

// --- Signature -------------------------------------------------------------------------------------------------

TEST(CTeXmlWriterAssinatura, EachSettingWritesTheSignatureOnlyWhenItsConditionHolds)
{
    struct TCaso {
        TREVuTagAssinatura opcao;
        bool assinada;
        bool escreve;
    };
    using enum TREVuTagAssinatura;
    const TCaso casos[] = {
        {taSempre, false, true},           {taSempre, true, true},
        {taNunca, false, false},           {taNunca, true, false},
        {taSomenteSeAssinada, false, false}, {taSomenteSeAssinada, true, true},
        {taSomenteParaNaoAssinada, false, true}, {taSomenteParaNaoAssinada, true, false},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(::testing::Message() << "option " << static_cast<int>(caso.opcao) << " signed " << caso.assinada);
        TCTe c;
        PreencherCTeRodo(c);
        if (caso.assinada) {
            c.signature.DigestValue = "ZGlnZXN0";
            c.signature.SignatureValue = "c2lnbmF0dXJl";
            c.signature.X509Certificate = "Y2VydA==";
        }
        TCTeXmlWriter w(c);
        w.Opcoes().GerarTagAssinatura = caso.opcao;
        Gerar(w);
        xml::TXmlNode sig = w.Document().Root().FindChild("Signature");
        EXPECT_EQ(static_cast<bool>(sig), caso.escreve);
        if (!sig) continue;
        EXPECT_EQ(sig.FindPath("SignedInfo/Reference").Attribute("URI"), "#CTe" + w.ChaveCTe());
        EXPECT_EQ(c.signature.URI, "#CTe" + w.ChaveCTe());
        if (caso.assinada) {
            EXPECT_EQ(sig.FindPath("SignedInfo/Reference/DigestValue").Text(), "ZGlnZXN0");
        }
    }
    // Half a signature is neither signed nor unsigned.
    TCTe c;
    PreencherCTeRodo(c);
    c.signature.DigestValue = "ZGlnZXN0";
    for (TREVuTagAssinatura opcao : {taSomenteSeAssinada, taSomenteParaNaoAssinada}) {
        TCTeXmlWriter w(c);
        w.Opcoes().GerarTagAssinatura = opcao;
        Gerar(w);
        EXPECT_FALSE(w.Document().Root().FindChild("Signature"));
    }
}

// --- Addresses, IE ---------------------------------------------------------------------------------------------

TEST(CTeXmlWriterEndereco, AbroadWritesExteriorAndZerosAndTheCountryComesBackAs1058WhenMissing)
{
    TCTe c;
    PreencherCTeRodo(c);
    c.dest.enderDest.cPais = 1600;  // China
    c.dest.enderDest.xPais = "CHINA";
    c.dest.enderDest.cMun = 0;
    c.dest.enderDest.xMun = "SHANGHAI";
    c.dest.enderDest.UF = "";
    c.rem.enderReme.cPais = 0;
    TCTeXmlWriter w(c);
    w.Opcoes().NormatizarMunicipios = true;  // abroad is never looked up
    w.Opcoes().PathArquivoMunicipios = "/nonexistent";
    Gerar(w);
    EXPECT_EQ(Texto(w, "infCte/dest/CNPJ"), "00000000000000");
    EXPECT_EQ(Texto(w, "infCte/dest/CPF"), "<none>");
    EXPECT_EQ(Texto(w, "infCte/dest/enderDest/cMun"), "9999999");
    EXPECT_EQ(Texto(w, "infCte/dest/enderDest/xMun"), "EXTERIOR");
    EXPECT_EQ(Texto(w, "infCte/dest/enderDest/UF"), "EX");
    EXPECT_EQ(Texto(w, "infCte/dest/enderDest/cPais"), "1600");
    EXPECT_EQ(Alertas(w).find("cMun"), std::string::npos) << Alertas(w);
    EXPECT_EQ(c.rem.enderReme.cPais, 1058) << "a missing country is Brazil, also in the model";
    EXPECT_EQ(Texto(w, "infCte/rem/enderReme/cPais"), "1058");
}

TEST(CTeXmlWriterEndereco, CityTableFillsCodeOrNameAndAnUnknownCodeRaises)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeXmlWriter") + "/";
    Gravar(pasta + "REVuIBGE.txt", "35|SP|Sao Paulo|SE|Sudeste|0|0\n3534401|Osasco|35|SP|0|0\n"
                                   "3550308|Sao Paulo|35|SP|0|0\n");
    TCTe c;
    PreencherCTeRodo(c);
    c.rem.enderReme.cMun = 0;  // looked up by name
    c.rem.enderReme.xMun = "OSASCO";
    c.emit.enderEmit.xMun.clear();  // looked up by code
    TCTeXmlWriter w(c);
    w.Opcoes().NormatizarMunicipios = true;
    w.Opcoes().PathArquivoMunicipios = pasta;
    Gerar(w);
    EXPECT_EQ(Texto(w, "infCte/rem/enderReme/cMun"), "3534401");
    EXPECT_EQ(Texto(w, "infCte/emit/enderEmit/xMun"), "Sao Paulo");
    EXPECT_EQ(Texto(w, "infCte/emit/enderEmit/UF"), "SP");

    c.rem.enderReme.cMun = 0;
    c.rem.enderReme.xMun = "CIDADE QUE NAO HA";
    Gerar(w);
    EXPECT_EQ(Texto(w, "infCte/rem/enderReme/cMun"), "0000000") << "a name not found leaves the code 0";
    EXPECT_NE(Alertas(w).find("C09/cMun"), std::string::npos) << Alertas(w);

    c.dest.enderDest.xMun.clear();  // RJ is not in the table
    EXPECT_THROW(w.GerarXml(), EREVuDFeException);
}

TEST(CTeXmlWriterIE, IsentoStaysAndIsMandatoryOthersAreDigitsAndOptional)
{
    struct TCaso {
        const char* ie;
        const char* escrito;  // "<none>" when left out
        bool validar;
        bool alerta;
    };
    const TCaso casos[] = {
        {"ISENTO", "ISENTO", false, false},
        {" ISENTO ", "ISENTO", false, false},
        {"110.042.490-114", "110042490114", false, false},
        {"110042490114", "110042490114", true, false},
        {"110042490115", "110042490115", true, true},
        {"110.042.490-115", "110042490115", false, false},
        {"", "<none>", false, false},
        {"", "<none>", true, false},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(::testing::Message() << "[" << caso.ie << "] validar " << caso.validar);
        TCTe c;
        PreencherCTeRodo(c);
        c.rem.IE = caso.ie;
        TCTeXmlWriter w(c);
        w.Opcoes().ValidarInscricoes = caso.validar;
        Gerar(w);
        EXPECT_EQ(Texto(w, "infCte/rem/IE"), caso.escrito);
        EXPECT_EQ(Alertas(w).find("ID:#041/IE(Inscrição Estadual) - Conteúdo inválido.") != std::string::npos, caso.alerta)
            << Alertas(w);
    }
}

// --- The security code ---------------------------------------------------------------------------------------

// The hash the authority computes, by a tool no one here wrote.
std::string HashPorOpenssl(const std::string& texto, const std::string& pasta)
{
    Gravar(pasta + "csrt-chave.txt", texto);
    int status = -1;
    std::string saida =
        quelvar::testing::Run("openssl dgst -sha1 -binary " + Quote(pasta + "csrt-chave.txt") + " | base64", &status);
    EXPECT_EQ(status, 0);
    while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r')) saida.pop_back();
    return saida;
}

TEST(CTeXmlWriterCSRT, HashEqualsOpensslOfCodeAndKeyAndTheCodeItselfIsNeverWritten)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeXmlWriter") + "/";
    struct TCaso {
        const char* nome;
        int id;
        const char* csrt;
        bool hash;
    };
    const TCaso casos[] = {
        {"both set", 1, kCSRT, true},
        {"no identifier", 0, kCSRT, false},
        {"no code", 1, "", false},
        {"identifier too long", 1234, kCSRT, true},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        PreencherCTeRodo(c);
        c.infRespTec.idCSRT = 99;  // what the model holds is not the writer's
        c.infRespTec.hashCSRT = "bW9kZWxv";
        c.infRespTec.email = "a@b";  // an alert of this group, which must not quote the code
        TCTeXmlWriter w(c);
        w.IdCSRT = caso.id;
        w.CSRT = caso.csrt;
        const std::string xml = Gerar(w);
        if (caso.hash) {
            EXPECT_EQ(Texto(w, "infCte/infRespTec/hashCSRT"), HashPorOpenssl(std::string(caso.csrt) + w.ChaveCTe(), pasta));
            EXPECT_EQ(Texto(w, "infCte/infRespTec/hashCSRT").size(), 28u);
            EXPECT_EQ(Texto(w, "infCte/infRespTec/idCSRT"), caso.id == 1 ? "001" : "1234");
        } else {
            EXPECT_EQ(Texto(w, "infCte/infRespTec/idCSRT"), "<none>");
            EXPECT_EQ(Texto(w, "infCte/infRespTec/hashCSRT"), "<none>");
            EXPECT_EQ(w.Document().Root().FindChild("infCte").FindChild("infRespTec").Children().back().Name(), "fone");
        }
        EXPECT_EQ(xml.find("bW9kZWxv"), std::string::npos);
        EXPECT_EQ(xml.find(kCSRT), std::string::npos) << "the security code is a secret";
        EXPECT_EQ(Alertas(w).find(kCSRT), std::string::npos) << Alertas(w);
        EXPECT_NE(Alertas(w).find("#084/email"), std::string::npos) << Alertas(w);
    }
}

// --- Whole documents, signed and checked against the schemas ---------------------------------------------------

struct TDocumentoCaso {
    const char* nome;
    TTipoDocumento tipo;
    TDocumentosCarga documentos;
    const char* raiz;    // the document element, signed
    const char* schema;  // of the document
    const char* modal;   // path of the mode group below the root ("" for none)
    const char* schemaModal;
    const char* schemaProc;  // of the document wrapped with its protocol
};

void PrintTo(const TDocumentoCaso& c, std::ostream* os)
{
    *os << c.nome;
}

constexpr const char* kModalNorm = "infCte/infCTeNorm/infModal/";
const TDocumentoCaso kDocumentos[] = {
    {"rodo-nfe", TTipoDocumento::Rodo, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "rodo", "cteModalRodoviario_v4.00.xsd",
     "procCTe_v4.00.xsd"},
    {"rodo-nf", TTipoDocumento::Rodo, TDocumentosCarga::NF, "CTe", "cte_v4.00.xsd", "rodo", "cteModalRodoviario_v4.00.xsd",
     "procCTe_v4.00.xsd"},
    {"aereo", TTipoDocumento::Aereo, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "aereo", "cteModalAereo_v4.00.xsd",
     "procCTe_v4.00.xsd"},
    {"aquav", TTipoDocumento::Aquav, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "aquav",
     "cteModalAquaviario_v4.00.xsd", "procCTe_v4.00.xsd"},
    {"ferrov", TTipoDocumento::Ferrov, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "ferrov",
     "cteModalFerroviario_v4.00.xsd", "procCTe_v4.00.xsd"},
    {"duto", TTipoDocumento::Duto, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "duto", "cteModalDutoviario_v4.00.xsd",
     "procCTe_v4.00.xsd"},
    {"multimodal", TTipoDocumento::Multimodal, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "multimodal",
     "cteMultiModal_v4.00.xsd", "procCTe_v4.00.xsd"},
    {"complemento", TTipoDocumento::Complemento, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "", "",
     "procCTe_v4.00.xsd"},
    {"substituto", TTipoDocumento::Substituto, TDocumentosCarga::NFe, "CTe", "cte_v4.00.xsd", "rodo",
     "cteModalRodoviario_v4.00.xsd", "procCTe_v4.00.xsd"},
    {"os-passageiros", TTipoDocumento::OSPassageiros, TDocumentosCarga::NFe, "CTeOS", "cteOS_v4.00.xsd", "rodoOS",
     "cteModalRodoviarioOS_v4.00.xsd", "procCTeOS_v4.00.xsd"},
    {"os-valores", TTipoDocumento::OSValores, TDocumentosCarga::NFe, "CTeOS", "cteOS_v4.00.xsd", "", "",
     "procCTeOS_v4.00.xsd"},
    {"gtve", TTipoDocumento::GTVe, TDocumentosCarga::NFe, "GTVe", "GTVe_v4.00.xsd", "", "", "procGTVe_v4.00.xsd"},
    {"simp-rodo", TTipoDocumento::SimpRodo, TDocumentosCarga::NFe, "CTeSimp", "cteSimp_v4.00.xsd", "rodo",
     "cteModalRodoviario_v4.00.xsd", "procCTeSimp_v4.00.xsd"},
    {"simp-aquav", TTipoDocumento::SimpAquav, TDocumentosCarga::NFe, "CTeSimp", "cteSimp_v4.00.xsd", "aquav",
     "cteModalAquaviario_v4.00.xsd", "procCTeSimp_v4.00.xsd"},
};

class CTeXmlWriterDocumento : public ::testing::TestWithParam<TDocumentoCaso> {};

// Whole documents of every kind and mode, signed with the test company's certificate: xmlsec1
// accepts the signature, xmllint the document's schema, its mode group's own schema (infModal carries
// the mode as any element) and, wrapped with a protocol, the distribution document's schema.
TEST_P(CTeXmlWriterDocumento, SignedPassesXmlsecItsSchemaItsModeSchemaAndItsProcSchema)
{
    const TDocumentoCaso& caso = GetParam();
    const std::string pasta = quelvar::testing::PastaDoTeste("CTeXmlWriter") + "/";
    Gravar(pasta + "ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    const crypto::TCertificate cert = crypto::TCertificate::LoadPem(quelvar::testing::TTestPki::Shared().Company().CertPem,
                                                                    quelvar::testing::TTestPki::Shared().Company().KeyPem);
    TCTe c;
    if (caso.tipo == TTipoDocumento::Rodo)
        PreencherCTeRodo(c, caso.documentos);
    else
        PreencherDocumento(c, caso.tipo);
    TCTeXmlWriter w(c);
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    Gerar(w);
    c.infCTeSupl.qrCodCTe =
        "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + w.ChaveCTe() + "&tpAmb=2";
    Gerar(w);
    EXPECT_EQ(Alertas(w), "") << "a valid document writes no alert";
    ASSERT_EQ(w.Document().Root().Name(), caso.raiz);

    TREVuAssinaturaXml assinatura;
    assinatura.docElement = caso.raiz;
    assinatura.infElement = "infCte";
    AssinarDocumentoXML(cert, w.Document(), assinatura);
    const std::string arquivo = pasta + caso.nome + "-" + w.ObterNomeArquivo();
    w.Document().SaveToFile(arquivo);
    ASSERT_TRUE(std::filesystem::exists(arquivo));

    int status = -1;
    std::string saida = quelvar::testing::Run(
        "xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") + " --id-attr:Id infCte " + Quote(arquivo) + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << saida;
    saida = quelvar::testing::Run(
        "xmllint --nonet --noout --schema " + Quote(kSchemas + caso.schema) + " " + Quote(arquivo) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << saida;

    if (*caso.modal) {
        const std::string caminho =
            (std::string(caso.raiz) == "CTeSimp" ? std::string("infCte/infModal/") : std::string(kModalNorm)) + caso.modal;
        xml::TXmlNode modal = w.Document().Root().FindPath(caminho);
        ASSERT_TRUE(modal) << caminho;
        std::string texto = modal.OuterXml();
        if (texto.find("xmlns=") == std::string::npos)
            texto.insert(1 + std::string(caso.modal).size(), " xmlns=\"" + std::string(kCTeNamespace) + "\"");
        const std::string arquivoModal = pasta + caso.nome + "-" + caso.modal + ".xml";
        Gravar(arquivoModal, texto);
        saida = quelvar::testing::Run("xmllint --nonet --noout --schema " + Quote(kSchemas + caso.schemaModal) + " " +
                                          Quote(arquivoModal) + " 2>&1",
                                      &status);
        EXPECT_EQ(status, 0) << saida << texto;
    }

    TProcCTe proc;
    proc.PathCTe = arquivo;
    proc.Versao = "4.00";
    proc.tpAmb = TREVuTipoAmbiente::taHomologacao;
    proc.verAplic = "SP-CTe-1.0";
    proc.nProt = "135250000001234";
    proc.dhRecbto = EncodeDateTime(2025, 6, 10, 10, 21, 0, 0);
    proc.digVal = c.signature.DigestValue.empty() ? "AQEBAQEBAQEBAQEBAQEBAQEBAQE=" : c.signature.DigestValue;
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso do CT-e";
    EXPECT_TRUE(proc.GerarXML());
    const std::string arquivoProc = pasta + caso.nome + "-proc-" + w.ObterNomeArquivo();
    Gravar(arquivoProc, proc.Gerador().ArquivoFormatoXML);
    saida = quelvar::testing::Run(
        "xmllint --nonet --noout --schema " + Quote(kSchemas + caso.schemaProc) + " " + Quote(arquivoProc) + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << saida;
}

INSTANTIATE_TEST_SUITE_P(Tipos, CTeXmlWriterDocumento, ::testing::ValuesIn(kDocumentos));

}  // namespace cte_xml_writer_teste
