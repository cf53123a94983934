#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/dfeLeitor.h"
#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using enum TREVuTipoCampo;

struct CampoCase {
    const char* Nome;
    TREVuTipoCampo Tipo;
    int Min, Max, Ocorrencias;
    Variant Valor;
    std::string Xml;
    std::string Mensagem;  // the message part of the one alert, "" for none
};

std::ostream& operator<<(std::ostream& os, const CampoCase& c) { return os << c.Nome; }

class WCampoTest : public testing::TestWithParam<CampoCase> {};

TEST_P(WCampoTest, OutputAndAlert)
{
    const CampoCase& c = GetParam();
    TGerador g;
    g.wCampo(c.Tipo, "B03", "cUF", c.Min, c.Max, c.Ocorrencias, c.Valor, "Código da UF");
    EXPECT_EQ(g.ArquivoFormatoXML, c.Xml);
    if (c.Mensagem.empty()) {
        EXPECT_EQ(g.ListaDeAlertas.Count(), 0) << g.ListaDeAlertas.Text();
    } else {
        ASSERT_EQ(g.ListaDeAlertas.Count(), 1) << g.ListaDeAlertas.Text();
        EXPECT_EQ(g.ListaDeAlertas[0], "TAG: ID:B03/cUF(Código da UF) - " + c.Mensagem + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, WCampoTest, testing::Values(
    CampoCase{"RequiredEmpty", tcStr, 2, 60, 1, "", "<cUF/>", "Nenhum valor informado"},
    CampoCase{"OptionalEmpty", tcStr, 2, 60, 0, "", "", ""},
    CampoCase{"Skipped", tcStr, 2, 60, -1, "abc", "", ""},
    CampoCase{"ShortOneChar", tcStr, 2, 60, 1, "a", "<cUF>a</cUF>", "Tamanho menor que o mínimo permitido [a]"},
    CampoCase{"TooLong", tcStr, 1, 60, 1, std::string(61, 'x'), "<cUF>" + std::string(61, 'x') + "</cUF>",
              "Tamanho maior que o máximo permitido [" + std::string(61, 'x') + "]"},
    CampoCase{"Decimal", tcDe2, 1, 15, 1, 1234.5, "<cUF>1234.50</cUF>", ""},
    CampoCase{"TooManyPlaces", tcDe2, 1, 15, 1, Currency::Parse("1.2345"), "<cUF>1.23</cUF>",
              "Numero máximo de casas decimais permitidas 2"},
    CampoCase{"IntPadded", tcInt, 3, 3, 1, 7, "<cUF>007</cUF>", ""},
    CampoCase{"IntNotNumber", tcInt, 3, 3, 1, "x", "<cUF>000</cUF>", ""},
    CampoCase{"IntOptionalZero", tcInt, 1, 3, 0, 0, "", ""},
    CampoCase{"Escaped", tcStr, 1, 60, 1, "  Ação & <b>  ", "<cUF>Acao &amp; &lt;b&gt;</cUF>", ""},
    CampoCase{"LineBreakRemoved", tcStr, 1, 60, 1, "a\r\nb", "<cUF>ab</cUF>", ""},
    CampoCase{"DateTime", tcDatHor, 0, 19, 1, EncodeDateTime(2024, 3, 5, 14, 7, 9, 0), "<cUF>2024-03-05T14:07:09</cUF>", ""},
    CampoCase{"DateCFe", tcDatCFe, 0, 8, 1, EncodeDate(2024, 3, 5), "<cUF>20240305</cUF>", ""},
    CampoCase{"EspLetters", tcEsp, 1, 10, 1, "12a", "<cUF>12a</cUF>", "Conteúdo inválido"}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(Gerador, DecimalOptions)
{
    TGerador g;
    g.Opcoes.DecimalChar = ',';
    g.wCampo(tcDe2, "", "v", 1, 15, 1, 1234.5);
    g.Opcoes.DecimalChar = '.';
    g.Opcoes.SuprimirDecimais = true;
    g.wCampo(tcDe2, "", "v", 1, 15, 1, 10);
    g.wCampo(tcDe2, "", "v", 1, 15, 1, 10.5);
    EXPECT_EQ(g.ArquivoFormatoXML, "<v>1234,50</v><v>10</v><v>10.50</v>");
    EXPECT_EQ(g.ListaDeAlertas.Count(), 0);
}

TEST(Gerador, GroupPathInAlertsAndIndentation)
{
    TGerador g;
    g.wGrupo("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    g.wGrupo("infNFe Id=\"NFe1\" versao=\"4.00\"");
    g.wCampo(tcEsp, "B03", "cUF", 2, 2, 1, "3a", "Código da UF");
    g.wGrupo("/infNFe");
    g.wCampo(tcStr, "Z01", "x", 1, 2, 1, "");
    g.wGrupo("/NFe");
    g.wCampo(tcStr, "Z02", "y", 1, 2, 1, "");
    ASSERT_EQ(g.ListaDeAlertas.Count(), 3);
    EXPECT_EQ(g.ListaDeAlertas[0], "TAG:<NFe><infNFe> ID:B03/cUF(Código da UF) - Conteúdo inválido.");
    EXPECT_EQ(g.ListaDeAlertas[1], "TAG:<NFe> ID:Z01/x() - Nenhum valor informado.");
    EXPECT_EQ(g.ListaDeAlertas[2], "TAG: ID:Z02/y() - Nenhum valor informado.");

    TGerador i;
    i.Opcoes.IdentarXML = true;
    i.Opcoes.TagVaziaNoFormatoResumido = false;
    i.wGrupo("a");
    i.wGrupo("det nItem=\"1\"");
    i.wCampo(tcStr, "", "x", 0, 5, 1, "1");
    i.wCampo(tcStr, "", "e", 0, 5, 1, "", "", true, "k=\"v\"");
    i.wGrupo("/det");
    i.wGrupo("/a");
    EXPECT_EQ(i.ArquivoFormatoXML,
              "<a>\r\n   <det nItem=\"1\">\r\n      <x>1</x>\r\n      <e></e>\r\n   </det>\r\n</a>\r\n");
    EXPECT_EQ(i.FTagNivel, "");
    EXPECT_EQ(i.Opcoes.FNivelIdentacao, 0);
}

TEST(Gerador, IgnoredTagsAndPrefix)
{
    TGerador g;
    g.Prefixo = "ns:";
    g.FIgnorarTagNivel = "|Sig|";
    g.wGrupo("NFe");
    g.wGrupo("Signature");
    g.wCampo(tcStr, "", "x", 0, 5, 1, "1");
    g.wGrupo("/Signature");
    g.wGrupo("Ref URI=\"\" /");
    g.wGrupo("/NFe");
    EXPECT_EQ(g.ArquivoFormatoXML, "<ns:NFe><ns:Signature><ns:x>1</ns:x></ns:Signature><ns:Ref URI=\"\" /></ns:NFe>");
    EXPECT_EQ(g.FTagNivel, "");

    TGerador v;
    v.Opcoes.SomenteValidar = true;
    v.wCampo(tcStr, "A", "x", 2, 5, 1, "");
    v.wCampo(tcStr, "B", "y", 2, 5, 1, "abc");
    EXPECT_EQ(v.ArquivoFormatoXML, "");
    EXPECT_EQ(v.ListaDeAlertas.Count(), 1);
}

TEST(Gerador, CnpjCpfFields)
{
    struct Case {
        const char* Doc;
        bool Obrigatorio;
        const char* Xml;
        int Alertas;
    } cases[] = {
        {"111.444.777-35", true, "<CPF>11144477735</CPF>", 0},
        {"1122233300018199", true, "<CNPJ>11222333000181</CNPJ>", 0},
        {"", true, "<CNPJ>00000000000000</CNPJ>", 1},
        {"", false, "", 0},
        {"11222333000182", true, "<CNPJ>11222333000182</CNPJ>", 1},
    };
    for (const auto& c : cases) {
        TGerador g;
        g.wCampoCNPJCPF("C02", "C02a", c.Doc, c.Obrigatorio);
        EXPECT_EQ(g.ArquivoFormatoXML, c.Xml) << c.Doc;
        EXPECT_EQ(g.ListaDeAlertas.Count(), c.Alertas) << c.Doc << "\n" << g.ListaDeAlertas.Text();
    }
    TGerador e;
    e.wCampoCNPJ("C02", "11.222.333/0001-81");
    e.wCampoCNPJ("C02", "123", 2496);
    e.wCampoCPF("C02a", "111.444.777-35");
    e.wCampoCPF("C02a", "x", 2496);
    EXPECT_EQ(e.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CNPJ/><CPF>11144477735</CPF><CPF/>");
    EXPECT_EQ(e.ListaDeAlertas.Count(), 0) << e.ListaDeAlertas.Text();
}

TEST(Gerador, TxtLayoutFillsPlaceholders)
{
    TGerador g;
    g.LayoutArquivoTXT.Add("<IDE>IDE|CUF¨|NNF¨|XOBS¨");
    g.wGrupo("ide", "ide");
    g.wCampo(tcInt, "", "cUF", 2, 2, 1, 35);
    g.wCampo(tcInt, "", "nNF", 1, 9, 1, 10);
    g.gtAjustarRegistros("NFe1");
    EXPECT_EQ(g.ArquivoFormatoTXT, "IDe|35|10|\r");
}

// A group written by the generator reads back field by field.
TEST(GeradorLeitor, GroupRoundTrip)
{
    TGerador g;
    g.Opcoes.RetirarAcentos = false;
    g.wGrupo("retConsReciNFe versao=\"4.00\"");
    g.wCampo(tcStr, "", "xMotivo", 1, 255, 1, "Lote & processado <ok> ção");
    g.wCampo(tcInt, "", "cStat", 3, 3, 1, 104);
    g.wCampo(tcDe2, "", "vNF", 1, 15, 1, Currency::Parse("1234.5"));
    g.wCampo(tcDatHor, "", "dhRecbto", 19, 19, 1, EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    g.wCampo(tcDat, "", "dEmi", 10, 10, 1, EncodeDate(2024, 3, 5));
    g.wCampo(tcHor, "", "hEmi", 8, 8, 1, EncodeTime(8, 1, 2, 0));
    g.wCampoCNPJCPF("", "", "111.444.777-35");
    for (int i = 1; i <= 3; ++i) {
        g.wGrupo("det nItem=\"" + std::to_string(i) + "\"");
        g.wCampo(tcStr, "", "cProd", 1, 60, 1, "P" + std::to_string(i));
        g.wGrupo("/det");
    }
    g.wGrupo("/retConsReciNFe");
    EXPECT_EQ(g.ListaDeAlertas.Count(), 0) << g.ListaDeAlertas.Text();

    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/fiscal_common_gerador";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(g.SalvarArquivo(dir + "/retConsReciNFe.xml"));

    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(dir + "/retConsReciNFe.xml"));
    ASSERT_FALSE(l.rExtrai(1, "retConsReciNFe").empty());
    EXPECT_EQ(l.rCampo(tcStr, "xMotivo").AsString(), "Lote & processado <ok> ção");
    EXPECT_EQ(l.rCampo(tcInt, "cStat").AsInteger(), 104);
    EXPECT_EQ(l.rCampo(tcDe2, "vNF").AsCurrency(), Currency::Parse("1234.5"));
    EXPECT_EQ(l.rCampo(tcDatHor, "dhRecbto").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    EXPECT_EQ(l.rCampo(tcDat, "dEmi").AsDateTime(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(l.rCampo(tcHor, "hEmi").AsDateTime(), EncodeTime(8, 1, 2, 0));
    EXPECT_EQ(l.rCampoCNPJCPF(), "11144477735");
    EXPECT_EQ(l.rAtributo("versao"), "4.00");
    EXPECT_EQ(l.rCampo(tcStr, "ausente").AsString(), "");
    EXPECT_EQ(l.rCampo(tcInt, "ausente").AsInteger(), 0);

    l.GroupStore();
    EXPECT_EQ(l.rExtrai(2, "det", "", 2), "<det nItem=\"2\"><cProd>P2</cProd></det>");
    EXPECT_EQ(l.rAtributo("nItem"), "2");
    EXPECT_EQ(l.rCampo(tcStr, "cProd").AsString(), "P2");
    EXPECT_EQ(l.rExtrai(2, "det", "", 4), "");
    l.GroupRestore();
    EXPECT_EQ(l.rCampo(tcInt, "cStat").AsInteger(), 104);
}

// The signature a read-back request carries, written by a generator of its own.
TEST(GeradorSignature, TheElementFollowsTheTemplateAndOnlyAnOversizedValueIsNoted)
{
    TSignature s;
    s.URI = "#ID35112223330001815700100000001000000020";
    s.DigestValue = "ZGln";
    s.SignatureValue = "c2ln";
    s.X509Certificate = "Y2VydA==";
    TGerador g;
    g.ArquivoFormatoXML = "resto de antes";
    EXPECT_TRUE(GerarSignatureGerador(s, g));
    EXPECT_EQ(g.ArquivoFormatoXML,
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
              "<Reference URI=\"#ID35112223330001815700100000001000000020\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>ZGln</DigestValue>"
              "</Reference></SignedInfo><SignatureValue>c2ln</SignatureValue><KeyInfo><X509Data>"
              "<X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>");

    s.DigestValue.clear();
    EXPECT_TRUE(GerarSignatureGerador(s, g));
    EXPECT_NE(g.ArquivoFormatoXML.find("<DigestValue></DigestValue>"), std::string::npos);
    EXPECT_EQ(g.ListaDeAlertas.Count(), 0);

    s.X509Certificate = std::string(1000, 'A');
    EXPECT_FALSE(GerarSignatureGerador(s, g));
    EXPECT_NE(g.ArquivoFormatoXML.find("<X509Certificate>" + s.X509Certificate + "</X509Certificate>"),
              std::string::npos)
        << "written whole";
    ASSERT_EQ(g.ListaDeAlertas.Count(), 1);
    EXPECT_NE(g.ListaDeAlertas[0].find("ID:XS21/X509Certificate(X509 Certificate) - Tamanho maior que o máximo permitido"),
              std::string::npos)
        << g.ListaDeAlertas[0];
}

} // namespace
