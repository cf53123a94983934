#include "fiscal/common/dfe/REVuXmlWriter.h"
#include "fiscal/common/dfe/REVuXmlReader.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using enum TREVuTipoCampo;

// The smallest writer: one root element that the test fills.
class TTestWriter : public TREVuXmlWriter {
public:
    TTestWriter() { m_root = CreateElement({}, "raiz"); }
    bool GerarXml() override { return true; }
    xml::TXmlNode Raiz() const { return m_root; }
    // The children of the root as written.
    std::string Xml() { return Raiz().OuterXml(); }

private:
    xml::TXmlNode m_root;
};

struct NodeCase {
    const char* Nome;
    TREVuTipoCampo Tipo;
    int Min, Max, Ocorrencias;
    Variant Valor;
    const char* Xml;     // the root with the field as written
    const char* Alerta;  // "" for none
};

std::ostream& operator<<(std::ostream& os, const NodeCase& c) { return os << c.Nome; }

class AddNodeTest : public testing::TestWithParam<NodeCase> {};

TEST_P(AddNodeTest, ElementAndAlert)
{
    const NodeCase& c = GetParam();
    TTestWriter w;
    w.AddNode(w.Raiz(), c.Tipo, "B02", "cUF", c.Min, c.Max, c.Ocorrencias, c.Valor, "Código da UF");
    EXPECT_EQ(w.Xml(), c.Xml);
    if (std::string(c.Alerta).empty()) {
        EXPECT_EQ(w.ListaDeAlertas.Count(), 0) << w.ListaDeAlertas.Text();
    } else {
        ASSERT_EQ(w.ListaDeAlertas.Count(), 1) << w.ListaDeAlertas.Text();
        EXPECT_EQ(w.ListaDeAlertas[0], std::string("TAG:%TAGNIVEL% ID:B02/cUF(Código da UF) - ") + c.Alerta + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, AddNodeTest, testing::Values(
    NodeCase{"MandatoryEmpty", tcStr, 1, 60, 1, "", "<raiz><cUF/></raiz>", "Nenhum valor informado"},
    NodeCase{"MandatoryEmptyMinZero", tcStr, 0, 60, 1, "", "<raiz><cUF/></raiz>", ""},
    NodeCase{"OptionalEmpty", tcStr, 1, 60, 0, "", "<raiz/>", ""},
    NodeCase{"OccurrenceTwoIsOptional", tcStr, 1, 60, 2, "", "<raiz/>", ""},
    NodeCase{"Skipped", tcStr, 1, 60, -1, "x", "<raiz/>", ""},
    NodeCase{"TooShort", tcStr, 3, 60, 1, "AB", "<raiz><cUF>AB</cUF></raiz>", "Tamanho menor que o mínimo permitido [AB]"},
    NodeCase{"OneCharNotShort", tcStr, 3, 60, 1, "A", "<raiz><cUF>A</cUF></raiz>", ""},
    NodeCase{"TooLong", tcStr, 1, 3, 1, "ABCD", "<raiz><cUF>ABCD</cUF></raiz>", "Tamanho maior que o máximo permitido [ABCD]"},
    NodeCase{"LongCountsLetters", tcStr, 1, 4, 1, "Ação", "<raiz><cUF>Acao</cUF></raiz>", ""},
    NodeCase{"DecimalLimitsGrowForPoint", tcDe2, 1, 15, 1, Currency::Parse("1234.5"), "<raiz><cUF>1234.50</cUF></raiz>", ""},
    NodeCase{"DecimalTooLong", tcDe2, 1, 3, 1, Currency::Parse("1234.5"), "<raiz><cUF>1234.50</cUF></raiz>",
             "Tamanho maior que o máximo permitido [1234.5]"},
    NodeCase{"DecimalOptionalZero", tcDe2, 1, 15, 0, 0, "<raiz/>", ""},
    NodeCase{"IntMandatoryZero", tcInt, 1, 2, 1, 0, "<raiz><cUF>0</cUF></raiz>", ""},
    NodeCase{"IntPadded", tcInt, 2, 2, 1, 5, "<raiz><cUF>05</cUF></raiz>", ""},
    NodeCase{"EspNotDigits", tcEsp, 0, 10, 1, "12a", "<raiz><cUF>12a</cUF></raiz>", "Conteúdo inválido"},
    NodeCase{"DateTime", tcDatHor, 0, 25, 1, EncodeDateTime(2024, 3, 5, 14, 7, 9, 0),
             "<raiz><cUF>2024-03-05T14:07:09</cUF></raiz>", ""},
    NodeCase{"ZeroDateOptional", tcDat, 0, 10, 0, TDateTime(), "<raiz/>", ""},
    NodeCase{"Escaped", tcStr, 1, 60, 1, "a<b & c", "<raiz><cUF>a&lt;b &amp; c</cUF></raiz>", ""}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(XmlWriter, EspAlertComesBeforeSizeAlert)
{
    TTestWriter w;
    w.AddNode(w.Raiz(), tcEsp, "C02", "CNPJ", 14, 14, 1, "12a", "CNPJ");
    ASSERT_EQ(w.ListaDeAlertas.Count(), 2);
    EXPECT_NE(w.ListaDeAlertas[0].find("Conteúdo inválido"), std::string::npos);
    EXPECT_NE(w.ListaDeAlertas[1].find("Tamanho menor que o mínimo permitido [12a]"), std::string::npos);
}

TEST(XmlWriter, OptionsShapeTheText)
{
    TTestWriter w;
    w.Opcoes().DecimalChar = ',';
    w.Opcoes().QuebraLinha = "|";
    w.AddNode(w.Raiz(), tcDe2, "", "v", 1, 15, 1, 1234.5);
    w.AddNode(w.Raiz(), tcStr, "", "x", 1, 60, 1, "  Ação  \r\n  fim ");
    w.AddNode(w.Raiz(), tcStr, "", "y", 1, 60, 1, "  Ação  ", "", false);
    w.AddNode(w.Raiz(), tcStr, "", "z", 1, 60, 1, "1", "", true, " versao = \"4.00\" ");
    EXPECT_EQ(w.Xml(), "<raiz><v>1234,50</v><x>Acao | fim</x><y>Ação</y><z versao=\"4.00\">1</z></raiz>");

    TTestWriter s;
    s.Opcoes().SuprimirDecimais = true;
    s.Opcoes().RetirarAcentos = false;
    s.AddNode(s.Raiz(), tcDe2, "", "v", 1, 1, 1, 7);
    s.AddNode(s.Raiz(), tcStr, "", "x", 1, 60, 1, "Ação");
    EXPECT_EQ(s.Xml(), "<raiz><v>7</v><x>Ação</x></raiz>");
    EXPECT_EQ(s.ListaDeAlertas.Count(), 0);
}

TEST(XmlWriter, OnlyValidateRecordsAlertsAndCreatesNothing)
{
    TTestWriter w;
    w.Opcoes().SomenteValidar = true;
    EXPECT_FALSE(w.AddNode(w.Raiz(), tcStr, "B02", "cUF", 1, 2, 1, ""));
    EXPECT_FALSE(w.AddNode(w.Raiz(), tcStr, "B03", "cNF", 1, 2, 1, "123"));
    EXPECT_FALSE(w.AddNode(w.Raiz(), tcStr, "B04", "natOp", 1, 60, 1, "Venda"));
    EXPECT_EQ(w.Xml(), "<raiz/>");
    EXPECT_EQ(w.ListaDeAlertas.Count(), 2);
}

TEST(XmlWriter, AlertTemplate)
{
    TTestWriter w;
    w.Opcoes().FormatoAlerta = "%ID%|%TAG%|%DESCRICAO%|%MSG%|%ID%|%OUTRO%";
    w.wAlerta("B02", "cUF", "  Código  ", "falhou");
    w.wAlerta("B02", "cUF", "x", "   ");
    ASSERT_EQ(w.ListaDeAlertas.Count(), 1);
    EXPECT_EQ(w.ListaDeAlertas[0], "B02|cUF|Código|falhou|B02|%OUTRO%");
}

struct CnpjCpfCase {
    const char* Nome;
    const char* Documento;
    bool Obrigatorio;
    bool Zeros;
    const char* Xml;
    std::vector<std::string> Alertas;  // the tag and message of each alert, "tag:msg"
};

std::ostream& operator<<(std::ostream& os, const CnpjCpfCase& c) { return os << c.Nome; }

class CnpjCpfTest : public testing::TestWithParam<CnpjCpfCase> {};

// The tag and message of each alert line of the default template.
std::vector<std::string> TagsEMensagens(const TStringList& alertas)
{
    std::vector<std::string> out;
    for (const auto& a : alertas) {
        const auto barra = a.find('/'), par = a.find('('), traco = a.find(") - ");
        out.push_back(a.substr(barra + 1, par - barra - 1) + ":" + a.substr(traco + 4, a.size() - traco - 5));
    }
    return out;
}

TEST_P(CnpjCpfTest, ElementAndAlerts)
{
    const CnpjCpfCase& c = GetParam();
    TTestWriter w;
    w.AddNodeCNPJCPF(w.Raiz(), "C02", "C02a", c.Documento, c.Obrigatorio, c.Zeros);
    EXPECT_EQ(w.Xml(), c.Xml);
    EXPECT_EQ(TagsEMensagens(w.ListaDeAlertas), c.Alertas);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CnpjCpfTest, testing::Values(
    CnpjCpfCase{"CpfWithDots", "111.444.777-35", true, true, "<raiz><CPF>11144477735</CPF></raiz>", {}},
    CnpjCpfCase{"CpfBadDigit", "11144477736", true, true, "<raiz><CPF>11144477736</CPF></raiz>", {"CPF:Conteúdo inválido"}},
    CnpjCpfCase{"CnpjFormatted", "11.222.333/0001-81", true, true, "<raiz><CNPJ>11222333000181</CNPJ></raiz>", {}},
    CnpjCpfCase{"TwelveFilledTo14", "011222333000181", true, true, "<raiz><CNPJ>01122233300018</CNPJ></raiz>",
                {"CNPJ:Conteúdo inválido"}},
    CnpjCpfCase{"TwelveChars", "122233300018", true, true, "<raiz><CNPJ>00122233300018</CNPJ></raiz>",
                {"CNPJ:Conteúdo inválido"}},
    CnpjCpfCase{"EmptyOptional", "", false, true, "<raiz/>", {}},
    CnpjCpfCase{"EmptyMandatoryZeros", "", true, true, "<raiz><CNPJ>00000000000000</CNPJ></raiz>", {"CNPJ:Conteúdo inválido"}},
    CnpjCpfCase{"ShortCpfNoZeros", "123", true, false, "<raiz><CPF>123</CPF></raiz>",
                {"CPF:Conteúdo inválido", "CNPJ-CPF:Conteúdo inválido"}},
    CnpjCpfCase{"Alphanumeric", "12.ABC.345/01DE-35", true, true, "<raiz><CNPJ>12ABC34501DE35</CNPJ></raiz>", {}}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(XmlWriter, CnpjOfParty)
{
    TTestWriter w;
    w.AddNodeCNPJ(w.Raiz(), "C02", "11.222.333/0001-81", 1058, true);
    w.AddNodeCNPJ(w.Raiz(), "C02", "qualquer", 2496, true);
    EXPECT_EQ(w.Xml(), "<raiz><CNPJ>11222333000181</CNPJ><CNPJ/></raiz>");
    EXPECT_EQ(w.ListaDeAlertas.Count(), 0) << w.ListaDeAlertas.Text();

    TTestWriter bad;
    bad.AddNodeCNPJ(bad.Raiz(), "C02", "11222333000182", 1058, true);
    EXPECT_EQ(TagsEMensagens(bad.ListaDeAlertas), std::vector<std::string>{"CNPJ:Conteúdo inválido"});
    EXPECT_NE(bad.ListaDeAlertas[0].find("(CNPJ(MF))"), std::string::npos);
}

TEST(XmlWriter, PrefixAndSignature)
{
    TTestWriter w;
    TSignature s;
    s.URI = "#NFe1";
    s.DigestValue = "DV";
    s.SignatureValue = "SV";
    s.X509Certificate = "CERT";
    w.GerarSignature(w.Raiz(), s);
    // The element the writer builds carries the same values as the text form.
    TSignature lida;
    LerSignature(w.Raiz().FindChild("Signature"), lida);
    EXPECT_EQ(lida.URI, "#NFe1");
    EXPECT_EQ(lida.DigestValue, "DV");
    EXPECT_EQ(lida.SignatureValue, "SV");
    EXPECT_EQ(lida.X509Certificate, "CERT");
    EXPECT_EQ(w.Raiz().FindChild("Signature").NamespaceURI(), "http://www.w3.org/2000/09/xmldsig#");
    EXPECT_EQ(xml::CanonicalizeXml(w.Raiz().FindChild("Signature").OuterXml(), xml::TC14NMode::Inclusive10),
              xml::CanonicalizeXml(s.GerarXML(), xml::TC14NMode::Inclusive10));
}

// The smallest reader: reads one field.
class TTestReader : public TREVuXmlReader {
public:
    bool LerXml() override
    {
        CarregarDocumento();
        Valor = ObterConteudo(Document().Root().FindChild("vNF"), tcDe2).AsCurrency();
        Doc = ObterCNPJCPF(Document().Root());
        Emissao = ObterDataHora(Document().Root().FindChild("dhEmi"));
        return true;
    }
    Currency Valor;
    std::string Doc;
    TREVuDataHoraXml Emissao;
};

TEST(XmlReader, WriterOutputReadsBack)
{
    TTestWriter w;
    w.AddNode(w.Raiz(), tcDe2, "W16", "vNF", 1, 15, 1, Currency::Parse("1234.5"));
    w.AddNodeCNPJCPF(w.Raiz(), "C02", "C02a", "111.444.777-35");
    xml::TXmlNode dh = w.AddNode(w.Raiz(), tcDatHor, "B09", "dhEmi", 0, 25, 1, EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    dh.SetText(dh.Text() + FormatarFusoHorario(-180));

    TTestReader r;
    r.Arquivo = w.Document().Xml();
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.Valor, Currency::Parse("1234.5"));
    EXPECT_EQ(r.Doc, "11144477735");
    EXPECT_EQ(r.Emissao.DataHora, EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    EXPECT_EQ(r.Emissao.FusoMinutos, -180);
}

} // namespace
