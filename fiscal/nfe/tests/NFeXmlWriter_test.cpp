// The NF-e writer's frame: the access key written back into the model, the root and closing
// elements, the document-level groups by layout and model, the schema check of whole documents and
// the alert lines of bad values (never an exception).
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace nfe_xml_writer_teste {

using namespace nfe_teste;

namespace {

std::string Alertas(const TNFeXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

std::string Junta(const std::vector<std::string>& linhas)
{
    std::string s;
    for (const auto& l : linhas) s += l + "\n";
    return s;
}

// Text of the element at `caminho` under infNFe, or "<none>" when it is missing.
std::string Texto(const TNFeXmlWriter& w, const std::string& caminho)
{
    xml::TXmlNode root = w.Document().Root();
    xml::TXmlNode nfe = root.Name() == "nfeProc" ? root.FindChild("NFe") : root;
    xml::TXmlNode n = nfe.FindPath(caminho);
    return n ? n.Text() : "<none>";
}

std::string Gerar(TNFeXmlWriter& w)
{
    EXPECT_NO_THROW(w.GerarXml());
    return w.Document().Xml();
}

}  // namespace

// --- Whole documents --------------------------------------------------------------------------------

struct TDocumentoCaso {
    const char* nome;
    int modelo;
    std::function<void(TNFe&)> preencher;
};

void PrintTo(const TDocumentoCaso& c, std::ostream* os)
{
    *os << c.nome;
}

class NFeXmlWriterDocumento : public ::testing::TestWithParam<TDocumentoCaso> {};

TEST_P(NFeXmlWriterDocumento, WritesTheRightKeyAndPassesTheSchema)
{
    const TDocumentoCaso& c = GetParam();
    TNFe nfe;
    c.preencher(nfe);
    TNFeXmlWriter w(nfe);
    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    const std::string xml = Gerar(w);

    const std::string chave = OnlyNumber(nfe.infNFe.ID);
    ASSERT_EQ(chave.size(), 44u) << nfe.infNFe.ID;
    EXPECT_TRUE(ValidarChave(chave)) << chave;
    EXPECT_EQ(chave.substr(0, 2), "35");
    EXPECT_EQ(chave.substr(2, 4), "2505");
    EXPECT_EQ(chave.substr(6, 14), kCNPJEmitente);
    EXPECT_EQ(chave.substr(20, 2), std::to_string(c.modelo));
    EXPECT_EQ(chave.substr(22, 3), "001");
    EXPECT_EQ(chave.substr(25, 9), c.modelo == 55 ? "000001001" : "000002001");
    EXPECT_EQ(chave.substr(34, 1), "1");
    EXPECT_EQ(chave.substr(35, 8), "12345678");
    EXPECT_EQ(nfe.Ide.cDV, chave.back() - '0');
    EXPECT_EQ(Texto(w, "infNFe/ide/cDV"), std::string(1, chave.back()));
    EXPECT_EQ(w.Document().Root().FindChild("infNFe").Attribute("Id"), "NFe" + chave);
    EXPECT_EQ(w.ObterNomeArquivo(), chave + "-nfe.xml");

    const std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/NFeXmlWriter/";
    ForceDirectories(saida);
    w.Document().SaveToFile(saida + c.nome + ".xml");

    EXPECT_EQ(Junta(ErrosDeSchema(xml)), "") << xml;
    EXPECT_EQ(Alertas(w), "");
}

INSTANTIATE_TEST_SUITE_P(Modelos, NFeXmlWriterDocumento,
                         ::testing::Values(TDocumentoCaso{"nfe55", 55, [](TNFe& n) { PreencherNFe55(n); }},
                                           TDocumentoCaso{"nfce65", 65, [](TNFe& n) { PreencherNFCe65(n, 3); }}),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- Key and frame ----------------------------------------------------------------------------------

TEST(NFeXmlWriterChave, DrawnCodeAndTaxOfficeIssuerStayInTheModel)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    nfe.Ide.cNF = 0;
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    const std::string chave = OnlyNumber(nfe.infNFe.ID);
    EXPECT_TRUE(ValidarChave(chave)) << chave;
    EXPECT_NE(nfe.Ide.cNF, 0);
    EXPECT_EQ(chave.substr(35, 8), FormatFloat("00000000", nfe.Ide.cNF));
    EXPECT_EQ(Texto(w, "infNFe/ide/cNF"), chave.substr(35, 8));
    EXPECT_EQ(nfe.Ide.cDV, chave.back() - '0');

    // A second run on the same writer keeps the drawn code, and the key with it.
    w.GerarXml();
    EXPECT_EQ(OnlyNumber(nfe.infNFe.ID), chave);

    nfe.Avulsa.CNPJ = kCNPJDestinatario;
    w.GerarXml();
    EXPECT_EQ(OnlyNumber(nfe.infNFe.ID).substr(6, 14), kCNPJDestinatario);
    EXPECT_NE(Texto(w, "infNFe/avulsa/CNPJ"), "<none>");
}

TEST(NFeXmlWriterFrame, ProcessedDocumentGetsNfeProcAndProtocol)
{
    TNFe nfe;
    PreencherNFCe65(nfe);
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().Name(), "NFe");
    EXPECT_FALSE(w.Document().Root().FindChild("protNFe"));

    nfe_teste::ComProtocolo(nfe, "35250511222333000181650010000020011123456780", "SP_NFCE_1.0");
    w.GerarXml();
    xml::TXmlNode root = w.Document().Root();
    EXPECT_EQ(root.Name(), "nfeProc");
    EXPECT_EQ(root.Attribute("versao"), "4.00");
    std::vector<xml::TXmlNode> filhos = root.Children();
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0].Name(), "NFe");
    EXPECT_EQ(filhos[1].Name(), "protNFe");
    EXPECT_EQ(filhos[1].FindPath("infProt/dhRecbto").Text(), "2025-05-31T14:06:00-03:00");
    EXPECT_EQ(filhos[1].FindPath("infProt/cStat").Text(), "100");
    EXPECT_EQ(filhos[1].FindPath("infProt/tpAmb").Text(), "2");
}

TEST(NFeXmlWriterFrame, QrCodeIsPlainTextWithTheParameterElseCData)
{
    struct Caso {
        const char* qr;
        bool cdata;
    };
    const Caso casos[] = {
        {"https://nfce.example/qrcode?p=35250511222333000181650010000020011123456780|2|2|1|abc&x", false},
        {"https://nfce.example/qrcode?chNFe=35250511222333000181650010000020011123456780&nVersao=100", true},
    };
    for (const Caso& c : casos) {
        TNFe nfe;
        PreencherNFCe65(nfe);
        nfe.infNFeSupl.qrCode = c.qr;
        TNFeXmlWriter w(nfe);
        w.GerarXml();
        const std::string xml = w.Document().Xml();
        EXPECT_EQ(xml.find("<![CDATA[" + std::string(c.qr) + "]]>") != std::string::npos, c.cdata) << c.qr << "\n" << xml;
        EXPECT_EQ(Texto(w, "infNFeSupl/qrCode"), c.qr);
        EXPECT_EQ(Texto(w, "infNFeSupl/urlChave"), nfe.infNFeSupl.urlChave);
    }
}

TEST(NFeXmlWriterFrame, SignatureIsWrittenByTheOption)
{
    struct Caso {
        TREVuTagAssinatura opcao;
        bool somenteDigest;  // only DigestValue filled; otherwise all three values
        bool escreve;
    };
    const Caso casos[] = {
        {TREVuTagAssinatura::taSempre, true, true},
        {TREVuTagAssinatura::taNunca, false, false},
        {TREVuTagAssinatura::taSomenteSeAssinada, false, true},
        {TREVuTagAssinatura::taSomenteSeAssinada, true, false},
        {TREVuTagAssinatura::taSomenteParaNaoAssinada, true, false},
    };
    for (const Caso& c : casos) {
        TNFe nfe;
        PreencherNFCe65(nfe);
        if (c.somenteDigest) {
            nfe.signature.SignatureValue.clear();
            nfe.signature.X509Certificate.clear();
        }
        TNFeXmlWriter w(nfe);
        w.NFeOpcoes().GerarTagAssinatura = c.opcao;
        w.GerarXml();
        xml::TXmlNode sig = w.Document().Root().FindChild("Signature");
        EXPECT_EQ(static_cast<bool>(sig), c.escreve) << static_cast<int>(c.opcao) << " " << c.somenteDigest;
        if (sig) {
            EXPECT_EQ(nfe.signature.URI, "#NFe" + OnlyNumber(nfe.infNFe.ID));
            EXPECT_EQ(sig.Parent().Children().back().Name(), "Signature");
        }
    }
    TNFe vazia;
    PreencherNFCe65(vazia);
    vazia.signature.Clear();
    TNFeXmlWriter w(vazia);
    w.NFeOpcoes().GerarTagAssinatura = TREVuTagAssinatura::taSomenteParaNaoAssinada;
    w.GerarXml();
    EXPECT_TRUE(w.Document().Root().FindChild("Signature"));
}

// --- Layout and model -------------------------------------------------------------------------------

TEST(NFeXmlWriterGrupos, RecipientOfAnNFCe)
{
    TNFe nfe;
    PreencherNFCe65(nfe);
    nfe.Dest.CNPJCPF.clear();
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/dest"), "<none>");

    nfe.Dest.CNPJCPF = kCPFConsumidor;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/dest/CPF"), kCPFConsumidor);
    EXPECT_EQ(Texto(w, "infNFe/dest/enderDest"), "<none>");
    EXPECT_EQ(Texto(w, "infNFe/dest/indIEDest"), "9");
    // Homologation replaces the name, in the XML and in the model.
    EXPECT_EQ(Texto(w, "infNFe/dest/xNome"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(nfe.Dest.xNome, "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

TEST(NFeXmlWriterGrupos, AddressesIssuerAndRecipientRules)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    nfe.Emit.EnderEmit.cPais = 1600;
    nfe.Emit.IE = "110.042.490.114";
    nfe.Emit.EnderEmit.nro = "7";
    nfe.Dest.EnderDest.cPais = 1600;  // foreign country: EXTERIOR whatever the model holds
    nfe.Dest.EnderDest.xPais = "CHINA";
    nfe.Dest.CNPJCPF.clear();
    nfe.Dest.indIEDest = TindIEDest::inIsento;
    nfe.Dest.IE = "123456";
    nfe.Retirada.xLgr.clear();
    TNFeXmlWriter w(nfe);
    w.NFeOpcoes().AjustarTagNro = true;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/emit/enderEmit/cPais"), "1058");
    EXPECT_EQ(Texto(w, "infNFe/emit/enderEmit/nro"), "007");
    EXPECT_EQ(Texto(w, "infNFe/emit/IE"), "110042490114");
    EXPECT_EQ(Texto(w, "infNFe/dest/enderDest/cMun"), "9999999");
    EXPECT_EQ(Texto(w, "infNFe/dest/enderDest/xMun"), "EXTERIOR");
    EXPECT_EQ(Texto(w, "infNFe/dest/enderDest/UF"), "EX");
    EXPECT_EQ(Texto(w, "infNFe/dest/idEstrangeiro"), "");
    EXPECT_EQ(Texto(w, "infNFe/dest/IE"), "<none>");
    EXPECT_EQ(Texto(w, "infNFe/retirada"), "<none>");
    EXPECT_EQ(Texto(w, "infNFe/entrega/CPF"), kCPFConsumidor);

    nfe.Emit.IE = "ISENTO";
    nfe.Emit.EnderEmit.nro = "S/N";
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/emit/IE"), "ISENTO");
    EXPECT_EQ(Texto(w, "infNFe/emit/enderEmit/nro"), "S/N");
}

TEST(NFeXmlWriterGrupos, PaymentPlacesByLayoutAndModel)
{
    struct Caso {
        double versao;
        int modelo;
        int pagamentos;
        size_t pags;       // pag elements under infNFe
        size_t detPags;    // detPag inside the first pag
    };
    const Caso casos[] = {
        {3.10, 65, 2, 2, 0},
        {3.10, 55, 2, 0, 0},
        {4.00, 55, 0, 1, 0},
        {4.00, 65, 2, 1, 2},
    };
    for (const Caso& c : casos) {
        TNFe nfe;
        PreencherNFCe65(nfe);
        nfe.Ide.modelo = c.modelo;
        nfe.infNFe.Versao = c.versao;
        nfe.pag.Clear();
        for (int i = 0; i < c.pagamentos; ++i) nfe.pag.New().vPag = Currency(10);
        TNFeXmlWriter w(nfe);
        w.GerarXml();
        xml::TXmlNode inf = w.Document().Root().FindChild("infNFe");
        const auto pags = inf.Children("pag");
        EXPECT_EQ(pags.size(), c.pags) << c.versao << " " << c.modelo;
        if (!pags.empty()) {
            EXPECT_EQ(pags[0].Children("detPag").size(), c.detPags) << c.versao << " " << c.modelo;
            EXPECT_EQ(pags[0].Parent().Children()[0].Name(), "ide");
            if (c.versao < 4) {
                EXPECT_EQ(pags[0].FindChild("vPag").Text(), "10.00");
            }
        }
    }
}

TEST(NFeXmlWriterGrupos, TotalsWriteMandatoryZerosAndSkipEmptyGroups)
{
    TNFe nfe;
    PreencherNFCe65(nfe, 0);
    nfe.Total.ISSQNtot.vDeducao = Currency(3);
    nfe.Total.retTrib.vIRRF = Currency(-1);
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    xml::TXmlNode total = w.Document().Root().FindPath("infNFe/total");
    ASSERT_TRUE(total);
    std::vector<std::string> nomes;
    for (auto n : total.Children()) nomes.push_back(n.Name());
    EXPECT_EQ(nomes, std::vector<std::string>{"ICMSTot"});
    std::string icms;
    for (auto n : total.FindChild("ICMSTot").Children()) icms += n.Name() + "=" + n.Text() + " ";
    EXPECT_EQ(icms, "vBC=0.00 vICMS=0.00 vICMSDeson=0.00 vFCP=0.00 vBCST=0.00 vST=0.00 vFCPST=0.00 "
                    "vFCPSTRet=0.00 vProd=0.00 vFrete=0.00 vSeg=0.00 vDesc=0.00 vII=0.00 vIPI=0.00 "
                    "vIPIDevol=0.00 vPIS=0.00 vCOFINS=0.00 vOutro=0.00 vNF=0.00 ");

    nfe.infNFe.Versao = 3.10;
    nfe.Total.ICMSTot.vICMSUFDest = Currency(2);
    nfe.Total.ISSQNtot.vServ = Currency(100);
    nfe.Total.vNFTot = 12.5;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/total/ICMSTot/vFCP"), "<none>");
    EXPECT_EQ(Texto(w, "infNFe/total/ICMSTot/vICMSUFDest"), "2.00");
    EXPECT_EQ(Texto(w, "infNFe/total/ISSQNtot/vServ"), "100.00");
    EXPECT_EQ(Texto(w, "infNFe/total/ISSQNtot/vDeducao"), "3.00");
    EXPECT_EQ(Texto(w, "infNFe/total/vNFTot"), "12.50");
}

TEST(NFeXmlWriterGrupos, TransportAndBillingConditions)
{
    TNFe nfe;
    PreencherNFCe65(nfe);
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().FindPath("infNFe/transp").Children().size(), 1u);
    EXPECT_EQ(Texto(w, "infNFe/cobr"), "<none>");

    nfe.Transp.Transporta.UF = "SP";
    nfe.Cobr.Fat.nFat = "77";
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().FindPath("infNFe/transp/transporta").Children().size(), 1u);
    EXPECT_EQ(Texto(w, "infNFe/cobr/fat/vOrig"), "0.00");

    w.NFeOpcoes().CamposFatObrigatorios = false;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/cobr/fat/vOrig"), "<none>");
}

TEST(NFeXmlWriterGrupos, ResponsibleProviderHashOnlyWithCode)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/infRespTec/idCSRT"), "<none>");
    EXPECT_EQ(Texto(w, "infNFe/infRespTec/fone"), "1133334444");

    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/infRespTec/idCSRT"), "01");
    EXPECT_EQ(Texto(w, "infNFe/infRespTec/hashCSRT"), CalcularHashCSRT(w.CSRT, w.ChaveNFe()));
    EXPECT_EQ(Texto(w, "infNFe/infRespTec/hashCSRT").size(), 28u);
    EXPECT_EQ(w.Document().Xml().find(w.CSRT), std::string::npos);

    nfe.infNFe.Versao = 3.10;
    w.GerarXml();
    EXPECT_EQ(Texto(w, "infNFe/infRespTec"), "<none>");
}

// --- Bad values -------------------------------------------------------------------------------------

struct TAlertaCaso {
    const char* nome;
    std::function<void(TNFe&, TNFeXmlWriter&)> estragar;
    std::string alerta;  // the part of the alert line after "ID:"
};

void PrintTo(const TAlertaCaso& c, std::ostream* os)
{
    *os << c.nome;
}

class NFeXmlWriterAlerta : public ::testing::TestWithParam<TAlertaCaso> {};

TEST_P(NFeXmlWriterAlerta, RecordsTheAlertAndGoesOn)
{
    const TAlertaCaso& c = GetParam();
    TNFe nfe;
    PreencherNFe55(nfe);
    TNFeXmlWriter w(nfe);
    c.estragar(nfe, w);
    ASSERT_NO_THROW(w.GerarXml());
    const std::string esperado = "TAG:%TAGNIVEL% ID:" + c.alerta + ".";
    bool achou = false;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) achou = achou || w.ListaDeAlertas[i] == esperado;
    EXPECT_TRUE(achou) << "expected: " << esperado << "\nfound:\n" << Alertas(w);
    EXPECT_TRUE(w.Document().Root().FindPath("infNFe/total/ICMSTot")) << "the writing stopped early";
    // A second run starts with a clean list: the alerts do not pile up.
    const int antes = w.ListaDeAlertas.Count();
    w.GerarXml();
    EXPECT_EQ(w.ListaDeAlertas.Count(), antes);
}

const std::string kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";

INSTANTIATE_TEST_SUITE_P(
    Valores, NFeXmlWriterAlerta,
    ::testing::Values(
        TAlertaCaso{"cUF", [](TNFe& n, TNFeXmlWriter&) { n.Ide.cUF = 99; },
                    "B02/cUF(Código IBGE da UF) - Conteúdo inválido"},
        TAlertaCaso{"cMunFG", [](TNFe& n, TNFeXmlWriter&) { n.Ide.cMunFG = 3550309; },
                    "B12/cMunFG(Código do Município FG) - Conteúdo inválido"},
        TAlertaCaso{"natOp", [](TNFe& n, TNFeXmlWriter&) { n.Ide.natOp = ""; },
                    "B04/natOp(Descrição da Natureza da Operação) - Nenhum valor informado"},
        TAlertaCaso{"refNFe", [](TNFe& n, TNFeXmlWriter&) { n.Ide.NFref[0].refNFe.back() ^= 1; },
                    "B13/refNFe(Chave de acesso das NF-e referenciadas) - Conteúdo inválido"},
        TAlertaCaso{"refNFAAMM",
                    [](TNFe& n, TNFeXmlWriter&) {
                        TRefNF& r = n.Ide.NFref.New().RefNF;
                        r.cUF = 35;
                        r.AAMM = "2513";
                        r.CNPJ = kCNPJDestinatario;
                        r.modelo = 1;
                        r.nNF = 5;
                    },
                    "B16/AAMM(Ano e Mês) - Periodo inválido"},
        TAlertaCaso{"refNFmod",
                    [](TNFe& n, TNFeXmlWriter&) {
                        TRefNF& r = n.Ide.NFref.New().RefNF;
                        r.cUF = 35;
                        r.AAMM = "2501";
                        r.CNPJ = kCNPJDestinatario;
                        r.modelo = 4;
                        r.nNF = 5;
                    },
                    "B18/mod(Modelo do Documento Fiscal) - Modelo de documento inválido"},
        TAlertaCaso{"NFref1000",
                    [](TNFe& n, TNFeXmlWriter&) {
                        for (int i = 0; i < 999; ++i) n.Ide.NFref.New().refCTe = n.Ide.NFref[0].refNFe;
                    },
                    "B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o máximo permitido - "
                    "Máximo 999"},
        TAlertaCaso{"xNomeEmit", [](TNFe& n, TNFeXmlWriter&) { n.Emit.xNome = ""; },
                    "C03/xNome(Razão social ou Nome) - Nenhum valor informado"},
        TAlertaCaso{"xBairroEmit", [](TNFe& n, TNFeXmlWriter&) { n.Emit.EnderEmit.xBairro = std::string(61, 'b'); },
                    "C09/xBairro(Bairro) - Tamanho maior que o máximo permitido [" + std::string(61, 'b') + "]"},
        TAlertaCaso{"UFEmit", [](TNFe& n, TNFeXmlWriter&) { n.Emit.EnderEmit.UF = "XX"; },
                    "C12/UF(Sigla da UF) - Conteúdo inválido"},
        TAlertaCaso{"xBairroDest", [](TNFe& n, TNFeXmlWriter&) { n.Dest.EnderDest.xBairro = std::string(61, 'b'); },
                    "E09/xBairro(Bairro) - Tamanho maior que o máximo permitido [" + std::string(61, 'b') + "]"},
        TAlertaCaso{"UFDest", [](TNFe& n, TNFeXmlWriter&) { n.Dest.EnderDest.UF = "XX"; },
                    "E12/UF(Sigla da UF) - Conteúdo inválido"},
        TAlertaCaso{"IEEmit",
                    [](TNFe& n, TNFeXmlWriter& w) {
                        n.Emit.IE = "110042490115";
                        w.NFeOpcoes().ValidarInscricoes = true;
                    },
                    "C17/IE(Inscrição Estadual) - Conteúdo inválido"},
        TAlertaCaso{"cPaisDest", [](TNFe& n, TNFeXmlWriter&) { n.Dest.EnderDest.cPais = 1059; },
                    "E14/cPais(Código do País) - Conteúdo inválido"},
        TAlertaCaso{"autXML11",
                    [](TNFe& n, TNFeXmlWriter&) {
                        for (int i = 0; i < 10; ++i) n.autXML.New().CNPJCPF = kCPFConsumidor;
                    },
                    "G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
        TAlertaCaso{"reboque6",
                    [](TNFe& n, TNFeXmlWriter&) {
                        for (int i = 0; i < 5; ++i) n.Transp.Reboque.New().placa = "AAA1111";
                    },
                    "X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5"},
        TAlertaCaso{"retTranspCFOP", [](TNFe& n, TNFeXmlWriter&) { n.Transp.retTransp.CFOP = "5353"; },
                    "X17/cMunFG(Código do Município FG) - Conteúdo inválido"},
        TAlertaCaso{"nDup", [](TNFe& n, TNFeXmlWriter&) { n.Cobr.Dup[0].nDup = ""; },
                    "Y08/nDup(Número da duplicata) - Nenhum valor informado"},
        TAlertaCaso{"UFPag", [](TNFe& n, TNFeXmlWriter&) { n.pag[0].CNPJPag = kCNPJDestinatario; },
                    "YA03d/UFPag(UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/"
                    "recebido) - Nenhum valor informado"},
        TAlertaCaso{"xCampo", [](TNFe& n, TNFeXmlWriter&) { n.InfAdic.obsCont[0].xCampo = std::string(25, 'c'); },
                    "ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido"},
        TAlertaCaso{"UFSaidaPais",
                    [](TNFe& n, TNFeXmlWriter&) {
                        n.exporta.UFSaidaPais = "ZZ";
                        n.exporta.xLocExporta = "Porto";
                    },
                    "ZA02/UFSaidaPais(Sigla da UF onde ocorrerá o embarque dos produtos) - Conteúdo inválido"},
        TAlertaCaso{"forDia32",
                    [](TNFe& n, TNFeXmlWriter&) {
                        for (int i = 0; i < 32; ++i) n.cana.fordia.New().dia = i % 31 + 1;
                    },
                    "ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências maior que o máximo "
                    "permitido - Máximo 31"},
        TAlertaCaso{"respTecEmail", [](TNFe& n, TNFeXmlWriter&) { n.infRespTec.email = "a@b"; },
                    "#084/email(Endereço de E-mail) - Tamanho menor que o mínimo permitido [a@b]"},
        TAlertaCaso{"pagAntecipado100",
                    [](TNFe& n, TNFeXmlWriter&) {
                        for (int i = 0; i < 100; ++i) n.Ide.gPagAntecipado.New().refNFe = n.Ide.NFref[0].refNFe;
                    },
                    "BB02/refNFe(Chave de acesso das NF-e referenciadas) - Número de ocorrências maior que o máximo "
                    "permitido - Máximo 99"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NFeXmlWriterAlertas, ManyReferencesAreAllWritten)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    const std::string chave = nfe.Ide.NFref[0].refNFe;
    for (int i = 1; i < 1000; ++i) nfe.Ide.NFref.New().refNFe = chave;
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(w.Document().Root().FindPath("infNFe/ide").Children("NFref").size(), 1000u);
    EXPECT_EQ(w.ListaDeAlertas.Count(), 1) << Alertas(w);
}

TEST(NFeXmlWriterAlertas, SomenteValidarCollectsAlertsWithoutFields)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    nfe.Ide.cUF = 99;
    TNFeXmlWriter w(nfe);
    w.Opcoes().SomenteValidar = true;
    ASSERT_NO_THROW(w.GerarXml());
    EXPECT_EQ(Texto(w, "infNFe/ide/cUF"), "<none>");
    EXPECT_GE(w.ListaDeAlertas.Count(), 1);
}

// --- One element per condition ----------------------------------------------------------------------

struct TCampoCaso {
    const char* nome;
    bool nfce;  // start from the NFC-e fixture, else the NF-e
    std::function<void(TNFe&, TNFeXmlWriter&)> preparar;
    const char* caminho;  // under NFe
    const char* esperado;  // its text, or "<none>"
};

void PrintTo(const TCampoCaso& c, std::ostream* os)
{
    *os << c.nome;
}

class NFeXmlWriterCampo : public ::testing::TestWithParam<TCampoCaso> {};

TEST_P(NFeXmlWriterCampo, WritesWhatTheConditionSays)
{
    const TCampoCaso& c = GetParam();
    TNFe nfe;
    if (c.nfce)
        PreencherNFCe65(nfe);
    else
        PreencherNFe55(nfe);
    TNFeXmlWriter w(nfe);
    c.preparar(nfe, w);
    ASSERT_NO_THROW(w.GerarXml());
    EXPECT_EQ(Texto(w, c.caminho), c.esperado) << w.Document().Xml();
}

INSTANTIATE_TEST_SUITE_P(
    Condicoes, NFeXmlWriterCampo,
    ::testing::Values(
        TCampoCaso{"infCplOfBlanks", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.InfAdic.obsCont.Clear();
                       n.InfAdic.procRef.Clear();
                       n.InfAdic.infCpl = "   ";
                   },
                   "infNFe/infAdic", "<none>"},
        TCampoCaso{"xCampoKeptWhole", false,
                   [](TNFe& n, TNFeXmlWriter&) { n.InfAdic.obsCont[0].xCampo = std::string(25, 'c'); },
                   "infNFe/infAdic/obsCont/xTexto", "Maria"},
        TCampoCaso{"exportaOldPairBefore310", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.infNFe.Versao = 3.00;
                       n.exporta.UFSaidaPais = "SP";
                       n.exporta.xLocExporta = "Santos";
                   },
                   "infNFe/exporta", "<none>"},
        TCampoCaso{"exportaFrom310", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.exporta.UFSaidaPais = "SP";
                       n.exporta.xLocExporta = "Santos";
                   },
                   "infNFe/exporta/xLocExporta", "Santos"},
        TCampoCaso{"canaOnlyDeductions", false,
                   [](TNFe& n, TNFeXmlWriter&) { n.cana.deduc.New().xDed = "Taxa"; }, "infNFe/cana/qTotMes",
                   "0.0000000000"},
        TCampoCaso{"canaNoSafra", false, [](TNFe& n, TNFeXmlWriter&) { n.cana.deduc.New().xDed = "Taxa"; },
                   "infNFe/cana/safra", "<none>"},
        TCampoCaso{"agroDefensivoWins", false,
                   [](TNFe& n, TNFeXmlWriter&) { n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA; },
                   "infNFe/agropecuario/guiaTransito", "<none>"},
        TCampoCaso{"agroGuia", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.agropecuario.defensivo.Clear();
                       n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
                       n.agropecuario.guiaTransito.UFGuia = "MT";
                       n.agropecuario.guiaTransito.nGuia = "00123";
                   },
                   "infNFe/agropecuario/guiaTransito/nGuia", "123"},
        TCampoCaso{"indIEDestBefore310", false, [](TNFe& n, TNFeXmlWriter&) { n.infNFe.Versao = 3.00; },
                   "infNFe/dest/indIEDest", "<none>"},
        TCampoCaso{"indPagBefore400", false, [](TNFe& n, TNFeXmlWriter&) { n.infNFe.Versao = 3.10; },
                   "infNFe/ide/indPag", "0"},
        TCampoCaso{"dEmiBefore300", false, [](TNFe& n, TNFeXmlWriter&) { n.infNFe.Versao = 2.00; },
                   "infNFe/ide/dEmi", "2025-05-31"},
        TCampoCaso{"hSaiEntBefore300", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.infNFe.Versao = 2.00;
                       n.Ide.hSaiEnt = EncodeDateTime(1899, 12, 30, 8, 30, 0, 0);
                   },
                   "infNFe/ide/hSaiEnt", "08:30:00"},
        TCampoCaso{"dupNoNumberBefore400", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.infNFe.Versao = 3.10;
                       n.Cobr.Dup[0].nDup = "";
                   },
                   "infNFe/cobr/dup/nDup", "<none>"},
        TCampoCaso{"cardOnlyIntegration", true,
                   [](TNFe& n, TNFeXmlWriter&) { n.pag[0].tpIntegra = TtpIntegra::tiPagNaoIntegrado; },
                   "infNFe/pag/detPag/card", "2"},
        TCampoCaso{"noChange", true, [](TNFe& n, TNFeXmlWriter&) { n.pag.vTroco = Currency(); }, "infNFe/pag/vTroco",
                   "<none>"},
        TCampoCaso{"retTranspOnlyCFOP", false, [](TNFe& n, TNFeXmlWriter&) { n.Transp.retTransp.CFOP = "5353"; },
                   "infNFe/transp/retTransp/vServ", "0.00"},
        TCampoCaso{"retTranspCMunZero", false, [](TNFe& n, TNFeXmlWriter&) { n.Transp.retTransp.CFOP = "5353"; },
                   "infNFe/transp/retTransp/cMunFG", "0"},
        TCampoCaso{"contingency", true,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Ide.dhCont = EncodeDateTime(2025, 5, 31, 10, 0, 0, 0);
                       n.Ide.xJust = "Falha de comunicacao com a SEFAZ";
                   },
                   "infNFe/ide/dhCont", "2025-05-31T10:00:00-03:00"},
        TCampoCaso{"stateOffset", true,
                   [](TNFe& n, TNFeXmlWriter& w) {
                       n.Ide.cUF = 13;
                       w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN;
                   },
                   "infNFe/ide/dhEmi", "2025-05-31T14:05:09-04:00"},
        TCampoCaso{"systemZoneIgnoresTheState", true,
                   [](TNFe& n, TNFeXmlWriter&) { n.Ide.cUF = 13; },  // the tests run on Brasília time
                   "infNFe/ide/dhEmi", "2025-05-31T14:05:09-03:00"},
        TCampoCaso{"manualOffset", true,
                   [](TNFe&, TNFeXmlWriter& w) {
                       w.Opcoes().FusoHorario.Modo = TTimeZoneModoDeteccao::tzManual;
                       w.Opcoes().FusoHorario.Str = "-02:00";
                   },
                   "infNFe/ide/dhEmi", "2025-05-31T14:05:09-02:00"},
        TCampoCaso{"noExitDateOnNFCe", true, [](TNFe& n, TNFeXmlWriter&) { n.Ide.dSaiEnt = n.Ide.dEmi; },
                   "infNFe/ide/dhSaiEnt", "<none>"},
        TCampoCaso{"debitNote", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Ide.finNFe = TdfeFinalidadeNFe::fnDebito;
                       n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
                   },
                   "infNFe/ide/tpNFDebito", "07"},
        TCampoCaso{"governmentPurchase", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
                       n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
                       n.Ide.gCompraGov.pRedutor = 10;
                   },
                   "infNFe/ide/gCompraGov/pRedutor", "10.0000"},
        TCampoCaso{"ibsCityOnlyAbove0", false, [](TNFe& n, TNFeXmlWriter&) { n.Ide.cMunFGIBS = 3534401; },
                   "infNFe/ide/cMunFGIBS", "3534401"},
        TCampoCaso{"recipientIsentoWritten", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Dest.indIEDest = TindIEDest::inContribuinte;
                       n.Dest.IE = "ISENTO";
                   },
                   "infNFe/dest/IE", "ISENTO"},
        TCampoCaso{"recipientIEDigits", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Dest.indIEDest = TindIEDest::inContribuinte;
                       n.Dest.IE = "492.169.110.113";
                   },
                   "infNFe/dest/IE", "492169110113"},
        TCampoCaso{"foreignIdWhenGiven", false,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.Dest.CNPJCPF.clear();
                       n.Dest.idEstrangeiro = "P123456";
                   },
                   "infNFe/dest/idEstrangeiro", "P123456"},
        TCampoCaso{"intermediary", true,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.infIntermed.CNPJ = kCNPJDestinatario;
                       n.infIntermed.idCadIntTran = "loja-x";
                   },
                   "infNFe/infIntermed/idCadIntTran", "loja-x"},
        TCampoCaso{"noIntermediaryBefore400", true,
                   [](TNFe& n, TNFeXmlWriter&) {
                       n.infNFe.Versao = 3.10;
                       n.infIntermed.CNPJ = kCNPJDestinatario;
                   },
                   "infNFe/infIntermed", "<none>"},
        TCampoCaso{"urlOnlyFrom400", true, [](TNFe& n, TNFeXmlWriter&) { n.infNFe.Versao = 3.10; },
                   "infNFeSupl/urlChave", "<none>"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(NFeXmlWriterGrupos, LayoutBefore310MakesTheRecipientAContributor)
{
    TNFe nfe;
    PreencherNFe55(nfe);
    nfe.infNFe.Versao = 3.00;
    nfe.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    EXPECT_EQ(nfe.Dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_EQ(w.Document().Root().FindChild("infNFe").Attribute("versao"), "3.00");
}

TEST(NFeXmlWriterMunicipios, CityTableFillsCodeOrNameAndAnUnknownCodeRaises)
{
    const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/NFeXmlWriterMunicipios/";
    ForceDirectories(pasta);
    {
        std::ofstream cache(pasta + "REVuIBGE.txt", std::ios::binary | std::ios::trunc);
        cache << "35|SP|Sao Paulo|SE|Sudeste|0|0\n3534401|Osasco|35|SP|0|0\n3550308|Sao Paulo|35|SP|0|0\n";
    }
    TNFe nfe;
    PreencherNFe55(nfe);
    nfe.Dest.EnderDest.cMun = 0;             // looked up by name
    nfe.Retirada.xMun.clear();               // looked up by code
    nfe.Entrega.cMun = 1234567;              // unknown code with a name: kept, only an alert
    TNFeXmlWriter w(nfe);
    w.NFeOpcoes().NormatizarMunicipios = true;
    w.NFeOpcoes().PathArquivoMunicipios = pasta;
    ASSERT_NO_THROW(w.GerarXml()) << "";
    EXPECT_EQ(Texto(w, "infNFe/dest/enderDest/cMun"), "3534401");
    EXPECT_EQ(Texto(w, "infNFe/retirada/xMun"), "Sao Paulo");
    EXPECT_EQ(Texto(w, "infNFe/retirada/UF"), "SP");
    EXPECT_EQ(Texto(w, "infNFe/entrega/cMun"), "1234567");

    nfe.Entrega.xMun.clear();
    EXPECT_THROW(w.GerarXml(), Exception);
}

}  // namespace nfe_xml_writer_teste
