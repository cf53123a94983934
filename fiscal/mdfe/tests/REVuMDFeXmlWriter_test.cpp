// The MDF-e writer's frame: the access key and the fields written back, the roots and the wrapper,
// the Signature settings, the security code's hash (and the code kept out of every text), the city
// table, and whole manifests of the four modals signed with the test company's certificate, checked
// by xmlsec1 and by xmllint against the published schemas, bare and processed.
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"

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

namespace mdfe_xml_writer_teste {

using namespace mdfe;
using namespace mdfe_teste;
using quelvar::testing::DigitoModulo11;
using quelvar::testing::Quote;

namespace {

const std::string kSchemas = std::string(QUELVAR_SHARED_DIR) + "/schemas/mdfe_v3_0/";

void Gravar(const std::string& caminho, const std::string& texto) { quelvar::testing::GravarArquivo(caminho, texto); }

std::string Gerar(TMDFeXmlWriter& w)
{
    EXPECT_NO_THROW(w.GerarXml());
    return w.Document().Xml();
}

std::string Xmllint(const std::string& schema, const std::string& arquivo, int& status)
{
    return quelvar::testing::Xmllint(kSchemas + schema, arquivo, status);
}

}  // namespace

// --- Key and the fields written back --------------------------------------------------------------------

TEST(MDFeXmlWriterChave, ZeroOrMinusOneCodeIsDrawnOnceAndIsTheSameInElementKeyAndId)
{
    for (int codigo : {0, -1}) {
        SCOPED_TRACE(codigo);
        TMDFe m;
        PreencherMDFeRodo(m);
        m.Ide.cMDF = codigo;
        TMDFeXmlWriter w(m);
        Gerar(w);
        const std::string chave = w.ChaveMDFe();
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_EQ(chave.substr(0, 2), "35");
        EXPECT_EQ(chave.substr(2, 4), "2506") << "YYMM of dhEmi";
        EXPECT_EQ(chave.substr(6, 14), kCNPJEmitente);
        EXPECT_EQ(chave.substr(20, 2), "58");
        EXPECT_EQ(chave.substr(22, 3), "001");
        EXPECT_EQ(chave.substr(25, 9), "000000123");
        EXPECT_EQ(chave.substr(34, 1), "1");
        EXPECT_EQ(chave.back() - '0', DigitoModulo11(chave.substr(0, 43)));

        EXPECT_GT(m.Ide.cMDF, 0) << "the drawn code is written back";
        EXPECT_EQ(StrToIntDef(chave.substr(35, 8), -1), m.Ide.cMDF);
        EXPECT_EQ(Texto(w, "infMDFe/ide/cMDF"), chave.substr(35, 8));
        EXPECT_EQ(Texto(w, "infMDFe/ide/cDV"), chave.substr(43, 1));
        EXPECT_EQ(m.Ide.cDV, chave.back() - '0');
        EXPECT_EQ(m.infMDFe.Id, "MDFe" + chave);
        EXPECT_EQ(Texto(w, "infMDFe@Id"), "MDFe" + chave);

        Gerar(w);
        EXPECT_EQ(w.ChaveMDFe(), chave) << "a second run reproduces the key";
        EXPECT_EQ(w.ObterNomeArquivo(), chave + "-MDFe.xml");
    }
}

TEST(MDFeXmlWriterChave, EveryFieldMovesItsDigitsAndBadModelRaisesBeforeWriting)
{
    struct TCaso {
        const char* nome;
        std::function<void(TMDFe&)> mudar;
        int posicao;
        const char* esperado;
    };
    const TCaso casos[] = {
        {"state", [](TMDFe& m) { m.Ide.cUF = 33; }, 0, "33"},
        {"month", [](TMDFe& m) { m.Ide.dhEmi = EncodeDateTime(2026, 1, 31, 23, 0, 0, 0); }, 2, "2601"},
        {"CPF issuer", [](TMDFe& m) { m.emit.CNPJCPF = "123.456.789-09"; }, 6, "00012345678909"},
        {"series", [](TMDFe& m) { m.Ide.serie = 12; }, 22, "012"},
        {"number", [](TMDFe& m) { m.Ide.nMDF = 987654321; }, 25, "987654321"},
        {"contingency", [](TMDFe& m) { m.Ide.tpEmis = TREVuTipoEmissao::teContingencia; }, 34, "2"},
        {"code", [](TMDFe& m) { m.Ide.cMDF = 7; }, 35, "00000007"},
        {"code below -1", [](TMDFe& m) { m.Ide.cMDF = -5; }, 35, "00000000"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMDFe m;
        PreencherMDFeRodo(m);
        caso.mudar(m);
        TMDFeXmlWriter w(m);
        Gerar(w);
        const std::string& chave = w.ChaveMDFe();
        EXPECT_EQ(chave.substr(caso.posicao, std::string(caso.esperado).size()), caso.esperado);
        EXPECT_EQ(chave.back() - '0', DigitoModulo11(chave.substr(0, 43)));
    }
    for (const char* modelo : {"", "5B"}) {
        TMDFe m;
        PreencherMDFeRodo(m);
        m.Ide.modelo = modelo;
        TMDFeXmlWriter w(m);
        EXPECT_THROW(w.GerarXml(), EConvertError) << "[" << modelo << "]";
        EXPECT_FALSE(w.Document().Root()) << "nothing is written";
        EXPECT_EQ(m.infMDFe.Id, "") << "nor written back";
    }
}

// --- Roots, wrapper, supplement, signature ----------------------------------------------------------------------

TEST(MDFeXmlWriterRaiz, WrapperOnlyWithProtocolAndTheGroupOrderOfInfMDFe)
{
    TMDFe m;
    PreencherMDFeRodo(m);
    TMDFeXmlWriter w(m);
    w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
    Gerar(w);
    xml::TXmlNode raiz = w.Document().Root();
    EXPECT_EQ(raiz.Name(), "MDFe");
    EXPECT_EQ(raiz.NamespaceURI(), std::string(kMDFeNamespace));
    std::vector<std::string> nomes;
    for (xml::TXmlNode n : raiz.FindChild("infMDFe").Children()) nomes.push_back(n.Name());
    EXPECT_EQ(nomes, (std::vector<std::string>{"ide", "emit", "infModal", "infDoc", "seg", "prodPred", "tot", "lacres",
                                               "autXML", "autXML", "infAdic", "infRespTec"}));
    EXPECT_EQ(Texto(w, "infMDFe@versao"), "3.00");
    EXPECT_EQ(Texto(w, "infMDFe/infModal@versaoModal"), "3.00");

    PreencherProtocolo(m, w.ChaveMDFe());
    m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + w.ChaveMDFe() + "&tpAmb=2";
    const std::string xml = Gerar(w);
    raiz = w.Document().Root();
    EXPECT_EQ(raiz.Name(), "mdfeProc");
    EXPECT_EQ(raiz.Attribute("versao"), "3.00");
    std::vector<xml::TXmlNode> filhos = raiz.Children();
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0].Name(), "MDFe");
    EXPECT_EQ(filhos[1].Name(), "protMDFe");
    EXPECT_EQ(filhos[1].Attribute("versao"), "3.00");
    EXPECT_EQ(filhos[1].FindPath("infProt/dhRecbto").Text(), "2025-06-10T08:31:15-03:00");
    EXPECT_EQ(filhos[1].FindPath("infProt/chMDFe").Text(), w.ChaveMDFe());
    EXPECT_EQ(filhos[1].FindPath("infProt/cStat").Text(), "100");
    EXPECT_NE(xml.find("<qrCodMDFe><![CDATA[" + m.infMDFeSupl.qrCodMDFe + "]]></qrCodMDFe>"), std::string::npos) << xml;
}

TEST(MDFeXmlWriterAssinatura, EachSettingWritesTheSignatureOnlyWhenItsConditionHolds)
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
        TMDFe m;
        PreencherMDFeRodo(m);
        if (caso.assinada) {
            m.signature.DigestValue = "ZGlnZXN0";
            m.signature.SignatureValue = "c2lnbmF0dXJl";
            m.signature.X509Certificate = "Y2VydA==";
        }
        TMDFeXmlWriter w(m);
        w.Opcoes().GerarTagAssinatura = caso.opcao;
        Gerar(w);
        xml::TXmlNode sig = w.Document().Root().FindChild("Signature");
        EXPECT_EQ(static_cast<bool>(sig), caso.escreve);
        if (!sig) continue;
        EXPECT_EQ(sig.FindPath("SignedInfo/Reference").Attribute("URI"), "#MDFe" + w.ChaveMDFe());
        EXPECT_EQ(m.signature.URI, "#MDFe" + w.ChaveMDFe());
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

TEST(MDFeXmlWriterCSRT, HashEqualsOpensslOfCodeAndKeyAndTheCodeItselfIsNeverWritten)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeXmlWriter") + "/";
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
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMDFe m;
        PreencherMDFeRodo(m);
        m.infRespTec.idCSRT = 99;  // what the model holds is not the writer's
        m.infRespTec.hashCSRT = "bW9kZWxv";
        m.infRespTec.email = "a@b";  // an alert of this group, which must not quote the code
        TMDFeXmlWriter w(m);
        w.IdCSRT = caso.id;
        w.CSRT = caso.csrt;
        const std::string xml = Gerar(w);
        if (caso.hash) {
            EXPECT_EQ(Texto(w, "infMDFe/infRespTec/hashCSRT"), HashPorOpenssl(std::string(caso.csrt) + w.ChaveMDFe(), pasta));
            EXPECT_EQ(Texto(w, "infMDFe/infRespTec/idCSRT"), "001");
        } else {
            EXPECT_EQ(Texto(w, "infMDFe/infRespTec/idCSRT"), "<none>");
            EXPECT_EQ(Texto(w, "infMDFe/infRespTec/hashCSRT"), "<none>");
            EXPECT_EQ(w.Document().Root().FindPath("infMDFe/infRespTec").Children().back().Name(), "fone");
        }
        EXPECT_EQ(xml.find("bW9kZWxv"), std::string::npos);
        EXPECT_EQ(xml.find(kCSRT), std::string::npos) << "the security code is a secret";
        EXPECT_EQ(Alertas(w).find(kCSRT), std::string::npos) << Alertas(w);
        EXPECT_NE(Alertas(w).find("#313/email"), std::string::npos) << Alertas(w);
    }
}

// --- The city table --------------------------------------------------------------------------------------------

TEST(MDFeXmlWriterMunicipio, CityTableFillsCodeOrNameAndAnUnknownCodeRaises)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeXmlWriter") + "/";
    Gravar(pasta + "REVuIBGE.txt", "35|SP|Sao Paulo|SE|Sudeste|0|0\n3534401|Osasco|35|SP|0|0\n"
                                   "3550308|Sao Paulo|35|SP|0|0\n");
    TMDFe m;
    PreencherMDFeRodo(m);
    m.emit.enderEmit.cMun = 0;
    m.emit.enderEmit.xMun = "OSASCO";
    TMDFeXmlWriter w(m);
    w.Opcoes().NormatizarMunicipios = true;
    w.Opcoes().PathArquivoMunicipios = pasta;
    Gerar(w);
    EXPECT_EQ(Texto(w, "infMDFe/emit/enderEmit/cMun"), "3534401");

    m.emit.enderEmit.cMun = 3550308;
    m.emit.enderEmit.xMun = "";
    m.emit.enderEmit.UF = "";
    Gerar(w);
    EXPECT_EQ(Texto(w, "infMDFe/emit/enderEmit/xMun"), "Sao Paulo");
    EXPECT_EQ(Texto(w, "infMDFe/emit/enderEmit/UF"), "SP");
    EXPECT_EQ(m.emit.enderEmit.xMun, "") << "the model keeps what it had";

    m.emit.enderEmit.cMun = 3304557;  // not in the table
    EXPECT_THROW(w.GerarXml(), EREVuDFeException);

    w.Opcoes().NormatizarMunicipios = false;
    Gerar(w);
    EXPECT_EQ(Texto(w, "infMDFe/emit/enderEmit/xMun"), "");
    EXPECT_NE(Alertas(w).find("ID:#39/xMun(Nome do município) - Nenhum valor informado."), std::string::npos) << Alertas(w);
}

// --- Whole documents, signed and checked against the schemas ---------------------------------------------------

TEST(MDFeXmlWriterDocumento, FourModalsSignedPassXmlsecTheSchemasAndTheirModalSchemaBareAndProcessed)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("MDFeXmlWriter") + "/";
    Gravar(pasta + "ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    const crypto::TCertificate cert = crypto::TCertificate::LoadPem(quelvar::testing::TTestPki::Shared().Company().CertPem,
                                                                    quelvar::testing::TTestPki::Shared().Company().KeyPem);
    struct TCaso {
        const char* nome;
        void (*preencher)(TMDFe&);
        const char* grupo;
        const char* schema;
    };
    const TCaso casos[] = {
        {"rodo", PreencherMDFeRodo, "rodo", "mdfeModalRodoviario_v3.00.xsd"},
        {"aereo", PreencherMDFeAereo, "aereo", "mdfeModalAereo_v3.00.xsd"},
        {"aquav", PreencherMDFeAquav, "aquav", "mdfeModalAquaviario_v3.00.xsd"},
        {"ferrov", PreencherMDFeFerrov, "ferrov", "mdfeModalFerroviario_v3.00.xsd"},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMDFe m;
        caso.preencher(m);
        TMDFeXmlWriter w(m);
        w.IdCSRT = 1;
        w.CSRT = kCSRT;
        Gerar(w);
        m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + w.ChaveMDFe() + "&tpAmb=2";
        Gerar(w);
        EXPECT_EQ(Alertas(w), "") << "a valid manifest writes no alert";

        // Signed as the document list does it: sign the text, copy the values back, write again.
        TREVuAssinaturaXml assinatura;
        assinatura.docElement = "MDFe";
        assinatura.infElement = "infMDFe";
        AssinarDocumentoXML(cert, w.Document(), assinatura);
        LerSignature(w.Document().Root().FindChild("Signature"), m.signature);
        Gerar(w);
        const std::string arquivo = pasta + caso.nome + "-" + w.ObterNomeArquivo();
        w.Document().SaveToFile(arquivo);

        int status = -1;
        std::string saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") +
                                                      " --id-attr:Id infMDFe " + Quote(arquivo) + " 2>&1",
                                                  &status);
        EXPECT_EQ(status, 0) << saida;
        saida = Xmllint("mdfe_v3.00.xsd", arquivo, status);
        EXPECT_EQ(status, 0) << saida;

        // infModal carries its modal as any element: the group is checked against its own schema.
        std::string modal = w.Document().Root().FindPath(std::string("infMDFe/infModal/") + caso.grupo).OuterXml();
        if (modal.find("xmlns=") == std::string::npos)
            modal.insert(1 + std::string(caso.grupo).size(), " xmlns=\"" + std::string(kMDFeNamespace) + "\"");
        Gravar(pasta + caso.nome + "-modal.xml", modal);
        saida = Xmllint(caso.schema, pasta + caso.nome + "-modal.xml", status);
        EXPECT_EQ(status, 0) << saida << modal;

        PreencherProtocolo(m, w.ChaveMDFe());
        Gerar(w);
        const std::string processado = pasta + caso.nome + "-proc-" + w.ObterNomeArquivo();
        w.Document().SaveToFile(processado);
        saida = Xmllint("procMDFe_v3.00.xsd", processado, status);
        EXPECT_EQ(status, 0) << saida;
        saida = quelvar::testing::Run("xmlsec1 --verify --trusted-pem " + Quote(pasta + "ca.pem") +
                                          " --id-attr:Id infMDFe " + Quote(processado) + " 2>&1",
                                      &status);
        EXPECT_EQ(status, 0) << "the signature rebuilt from the model still holds inside the wrapper: " << saida;
    }
}

}  // namespace mdfe_xml_writer_teste
