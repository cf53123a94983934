#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using enum TREVuTipoCampo;

TDateTime DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return EncodeDateTime(y, mo, d, h, mi, s, 0); }

struct WriteCase {
    TREVuTipoCampo Tipo;
    Variant Valor;
    int Min;
    int Ocorrencias;
    char Decimal;
    bool Suprimir;
    const char* Texto;
    bool Vazio;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c)
{
    return os << "kind " << static_cast<int>(c.Tipo) << " value " << c.Valor << " min " << c.Min << " occ "
              << c.Ocorrencias << " sep '" << c.Decimal << "'" << (c.Suprimir ? " suppress" : "");
}

class WriteValueTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteValueTest, TextAndEmptiness)
{
    const WriteCase& c = GetParam();
    const TREVuCampoXml r = FormatarCampoXml(c.Tipo, c.Valor, c.Min, c.Ocorrencias, c.Decimal, c.Suprimir);
    EXPECT_EQ(r.Texto, c.Texto);
    EXPECT_EQ(r.Vazio, c.Vazio);
}

INSTANTIATE_TEST_SUITE_P(Texts, WriteValueTest, testing::Values(
    WriteCase{tcStr, "  ab c ", 0, 1, '.', false, "ab c", false},
    WriteCase{tcStr, "   ", 0, 1, '.', false, "", true},
    WriteCase{tcStrOrig, " ab ", 0, 1, '.', false, " ab ", false},
    WriteCase{tcNumStr, "12", 5, 1, '.', false, "00012", false},
    WriteCase{tcNumStr, "", 3, 0, '.', false, "000", true},
    WriteCase{tcNumStr, "\xC3\xA9", 3, 1, '.', false, "00\xC3\xA9", false},  // characters, not bytes
    WriteCase{tcEsp, " 0123 ", 0, 1, '.', false, "0123", false},
    WriteCase{tcBool, true, 0, 1, '.', false, "true", false},
    WriteCase{tcBool, false, 0, 0, '.', false, "false", false}));

INSTANTIATE_TEST_SUITE_P(Integers, WriteValueTest, testing::Values(
    WriteCase{tcInt, 0, 0, 0, '.', false, "0", true},     // optional zero is left out
    WriteCase{tcInt, 0, 0, 1, '.', false, "0", false},    // mandatory zero is written
    WriteCase{tcInt, 0, 0, 2, '.', false, "0", true},     // any occurrence but 1 is optional
    WriteCase{tcInt, 7, 3, 1, '.', false, "007", false},
    WriteCase{tcInt, "abc", 3, 1, '.', false, "000", false},
    WriteCase{tcInt64, 123456789012LL, 0, 1, '.', false, "123456789012", false}));

INSTANTIATE_TEST_SUITE_P(Decimals, WriteValueTest, testing::Values(
    WriteCase{tcDe2, 1234.5, 0, 1, '.', false, "1234.50", false},
    WriteCase{tcDe2, 1234.5, 0, 1, ',', false, "1234,50", false},
    WriteCase{tcDe2, 7, 0, 1, '.', true, "7", false},
    WriteCase{tcDe2, 10.5, 0, 1, '.', true, "10.50", false},
    WriteCase{tcDe2, Currency::Parse("1.005"), 0, 1, '.', false, "1.01", false},
    WriteCase{tcDe2, 1.005, 0, 1, '.', false, "1.01", false},
    WriteCase{tcDe2, 0.0, 0, 0, '.', false, "0.00", true},
    WriteCase{tcDe2, 0.0, 0, 1, '.', false, "0.00", false},
    WriteCase{tcDe2, 0.001, 0, 0, '.', false, "0.00", true},
    WriteCase{tcDe2, "xyz", 0, 1, ',', false, "0.00", false},
    WriteCase{tcDe3, "xyz", 0, 1, ',', false, "0.00", false},
    WriteCase{tcDe4, Currency::Parse("-12.3456"), 0, 1, '.', false, "-12.3456", false},
    WriteCase{tcDe6, Currency::Parse("1.5"), 0, 1, '.', false, "1.500000", false},
    WriteCase{tcDe10, 0.1234567891, 0, 1, '.', false, "0.1234567891", false},
    WriteCase{tcDe1, 2.25, 0, 1, '.', false, "2.3", false},
    WriteCase{tcDe2, 5, 6, 1, '.', false, "005.00", false},
    WriteCase{tcDe2, Currency(12), 0, 1, '.', false, "12.00", false}));

INSTANTIATE_TEST_SUITE_P(Dates, WriteValueTest, testing::Values(
    WriteCase{tcDat, DT(2024, 3, 5), 0, 1, '.', false, "2024-03-05", false},
    WriteCase{tcDat, DT(987, 10, 31), 0, 1, '.', false, "0987-10-31", false},
    WriteCase{tcDatHor, DT(2024, 3, 5, 14, 7, 9), 0, 1, '.', false, "2024-03-05T14:07:09", false},
    WriteCase{tcDatHor, TDateTime(), 0, 0, '.', false, "1899-12-30T00:00:00", true},
    WriteCase{tcDatCFe, DT(2024, 3, 5), 0, 1, '.', false, "20240305", false},
    WriteCase{tcDatHorCFe, DT(2024, 3, 5, 14, 7, 9), 0, 1, '.', false, "20240305140709", false},
    WriteCase{tcHor, DT(2024, 3, 5, 8, 1, 2), 0, 1, '.', false, "08:01:02", false},
    WriteCase{tcHor, DT(2024, 3, 5), 0, 1, '.', false, "00:00:00", true},
    WriteCase{tcHorCFe, DT(2024, 3, 5, 8, 1, 2), 0, 1, '.', false, "080102", false},
    WriteCase{tcDatVcto, DT(2024, 3, 5), 0, 1, '.', false, "05/03/2024", false},
    WriteCase{tcDatBol, DT(2024, 3, 5), 0, 1, '.', false, "05032024", false},
    WriteCase{tcDatUSA, DT(2024, 3, 5), 0, 1, '.', false, "03/05/2024", false}));

// Unit prices are doubles: their text is the run-time's FloatToStrFixed, rounded on the decimal
// digits of the shortest text of the double (2.675 is written 2.68 though the double is below it).
TEST(XmlValor, DoublesWriteAsTheRunTimeFixedText)
{
    const struct {
        TREVuTipoCampo Tipo;
        int Casas;
        double Valor;
    } cases[] = {
        {tcDe2, 2, 2.675},        {tcDe2, 2, 0.125},      {tcDe2, 2, -0.005},     {tcDe2, 2, -0.004},
        {tcDe2, 2, 999.995},      {tcDe2, 2, -1.5},       {tcDe2, 2, 1e15 + 0.5}, {tcDe3, 3, 0.0005},
        {tcDe4, 4, 1e-7},         {tcDe4, 4, 12.34565},   {tcDe1, 1, 0.95},       {tcDe6, 6, 3.0},
        {tcDe10, 10, 9.99999999995}, {tcDe10, 10, 123456789.123456789}, {tcDe8, 8, -0.000000005},
    };
    for (const auto& c : cases) {
        std::string esperado = FloatToStrFixed(c.Valor, c.Casas, TFormatSettings::Invariant());
        EXPECT_EQ(FormatarCampoXml(c.Tipo, c.Valor, 0, 1).Texto, esperado) << c.Valor << " with " << c.Casas;
    }
}

TEST(XmlValor, EspFlagsNonDigits)
{
    const struct {
        const char* Valor;
        bool Invalido;
    } cases[] = {{"0123", false}, {"12a", true}, {"", true}, {"1 2", true}};
    for (const auto& c : cases) EXPECT_EQ(FormatarCampoXml(tcEsp, c.Valor, 0, 1).ConteudoInvalido, c.Invalido) << c.Valor;
}

struct ReadCase {
    const char* Texto;
    TREVuTipoCampo Tipo;
    bool FloatIsInt;
    Variant Want;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << "\"" << c.Texto << "\" as kind " << static_cast<int>(c.Tipo) << (c.FloatIsInt ? " int-string" : "");
}

class ReadValueTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadValueTest, GivesTypedValue)
{
    const ReadCase& c = GetParam();
    const Variant v = LerCampoXml(c.Texto, c.Tipo, c.FloatIsInt);
    switch (c.Want.Type()) {
    case TVarType::DateTime: EXPECT_EQ(v.AsDateTime(), c.Want.AsDateTime()); break;
    case TVarType::Boolean: EXPECT_EQ(v.AsBoolean(), c.Want.AsBoolean()); break;
    case TVarType::Currency: EXPECT_EQ(v.AsCurrency(), c.Want.AsCurrency()); break;
    case TVarType::Double: EXPECT_DOUBLE_EQ(v.AsFloat(), c.Want.AsFloat()); break;
    case TVarType::Integer: EXPECT_EQ(v.AsInt64(), c.Want.AsInt64()); break;
    default: EXPECT_EQ(v.AsString(), c.Want.AsString());
    }
}

INSTANTIATE_TEST_SUITE_P(All, ReadValueTest, testing::Values(
    ReadCase{"  texto  ", tcStr, false, "texto"},
    ReadCase{"-15", tcInt, false, 15},
    ReadCase{"", tcInt, false, 0},
    ReadCase{"12a3", tcInt, false, 123},
    ReadCase{"99999999999", tcInt, false, 0},
    ReadCase{"99999999999", tcInt64, false, 99999999999LL},
    ReadCase{"1.234,56", tcDe2, false, Currency::Parse("1234.56")},
    ReadCase{"12,5", tcDe2, false, Currency::Parse("12.5")},
    ReadCase{"1,234.56", tcDe2, false, Currency::Parse("1234.56")},
    ReadCase{"-0.0001", tcDe4, false, Currency::Parse("-0.0001")},
    ReadCase{"0.1234567891", tcDe10, false, 0.1234567891},
    ReadCase{"abc", tcDe2, false, Currency()},
    ReadCase{"", tcDe2, false, Currency()},
    ReadCase{"1234", tcDe2, true, Currency::Parse("12.34")},
    ReadCase{"5", tcDe2, true, Currency::Parse("0.05")},
    ReadCase{"2024-03-05T14:07:09-03:00", tcDatHor, false, DT(2024, 3, 5, 14, 7, 9)},
    ReadCase{"2024-03-05T14:07:09.123Z", tcDatHor, false, DT(2024, 3, 5, 14, 7, 9)},
    ReadCase{"2024-03-05 14:07", tcDatHor, false, DT(2024, 3, 5, 14, 7, 0)},
    ReadCase{"2024-03-05", tcDat, false, DT(2024, 3, 5)},
    ReadCase{"20240305", tcDatCFe, false, DT(2024, 3, 5)},
    ReadCase{"2024-03", tcDat, false, DT(2024, 3, 1)},
    ReadCase{"0000-00-00", tcDat, false, TDateTime()},
    ReadCase{"", tcDatHor, false, TDateTime()},
    ReadCase{"14:07:09", tcHor, false, EncodeTime(14, 7, 9, 0)},
    ReadCase{"14:07", tcHor, false, EncodeTime(14, 7, 0, 0)},
    ReadCase{"140709", tcHorCFe, false, EncodeTime(14, 7, 9, 0)},
    ReadCase{"05/03/2024", tcDatVcto, false, DT(2024, 3, 5)},
    ReadCase{"03/05/2024", tcDatUSA, false, DT(2024, 3, 5)},
    ReadCase{"05032024", tcDatBol, false, DT(2024, 3, 5)},
    ReadCase{"TRUE", tcBool, false, true},
    ReadCase{"1", tcBool, false, true},
    ReadCase{"0", tcBool, false, false},
    ReadCase{"S", tcBool, false, false},
    ReadCase{"", tcBoolStr, false, false}));

TEST(XmlValor, BadDatesRaise)
{
    const std::pair<const char*, TREVuTipoCampo> bad[] = {
        {"2024-13-05", tcDat}, {"2024-02-30T10:00:00", tcDatHor}, {"ab:cd:ef", tcHor}, {"2024-03-05T25:00:00", tcDatHor},
        {"xx/03/2024", tcDatVcto}, {"0503AAAA", tcDatBol}, {"12ab", tcHorCFe},
        // Parts far longer than any date part (an int would overflow on them).
        {"20240000000000000000-03-05", tcDat}, {"2024-03-05T99999999999999:00:00", tcDatHor}, {"2024-03-05T10:00-99999999999", tcDatHor},
    };
    for (const auto& [texto, tipo] : bad) EXPECT_THROW(LerCampoXml(texto, tipo), EConvertError) << texto;
}

// The reading that guesses nothing: what the lenient rules turn into another value is refused.
TEST(XmlValor, ValuesAreReadWithNothingGuessed)
{
    const ReadCase aceitos[] = {
        {" 0042 ", tcInt, false, 42},
        {"", tcInt, false, 0},
        {"2147483647", tcInt, false, 2147483647},
        {"99999999999", tcInt64, false, 99999999999LL},
        {"1.234,56", tcDe2, false, Currency::Parse("1234.56")},
        {"-0.0001", tcDe4, false, Currency::Parse("-0.0001")},
        {"", tcDe2, false, Currency()},
        {"2024-03-05T14:07:09-03:00", tcDatHor, false, DT(2024, 3, 5, 14, 7, 9)},
        {"", tcDat, false, TDateTime()},
        {"false", tcBool, false, false},
        {"1", tcBool, false, true},
    };
    for (const ReadCase& c : aceitos) {
        const Variant v = LerValorXml(c.Texto, c.Tipo);
        EXPECT_EQ(v.AsString(), c.Want.AsString()) << c;
    }
    const std::pair<const char*, TREVuTipoCampo> recusados[] = {
        {"-5", tcInt}, {"+5", tcInt}, {"1.9", tcInt}, {"12a3", tcInt}, {"2147483648", tcInt}, {"99999999999999999999", tcInt64},
        {"abc", tcDe2}, {"1e5", tcDe2}, {"R$ 1,00", tcDe2}, {"-", tcDe2},
        {"0000-00-00", tcDat}, {"0000-00-00T00:00:00-03:00", tcDatHor}, {"2024-13-05", tcDat},
        {"S", tcBool}, {"sim", tcBool},
    };
    for (const auto& [texto, tipo] : recusados) EXPECT_THROW(LerValorXml(texto, tipo), EConvertError) << texto;
    xml::TXmlDocument doc = xml::TXmlDocument::Parse("<ide><nNF>-5</nNF></ide>");
    EXPECT_THROW(ObterValorTag(doc.Root().FindChild("nNF"), tcInt), EConvertError);
    EXPECT_EQ(ObterValorTag(doc.Root().FindChild("falta"), tcInt).AsInteger(), 0);
}

// The schemas write a decimal with "." and no sign: the readers of documents and replies take no
// other form, where the lenient reading turns "1,50" into 1.5 and keeps "-1.00". The element is named
// in the reason.
TEST(XmlValor, SchemaFormRefusesSignsAndCommas)
{
    const std::pair<const char*, const char*> aceitos[] = {
        {"1.50", "1.5"}, {"0", "0"}, {" 10.00 ", "10"}, {"", "0"}, {"1234567890123.45", "1234567890123.45"}, {"007.1", "7.1"}};
    for (const auto& [texto, valor] : aceitos)
        EXPECT_EQ(LerValorEsquema(texto, tcDe2).AsCurrency(), Currency::Parse(valor)) << texto;
    EXPECT_EQ(LerValorEsquema("-1.25", tcDe2, true).AsCurrency(), Currency::Parse("-1.25")) << "where a sign is allowed";
    const struct {
        const char* Texto;
        const char* Motivo;
    } recusados[] = {{"-1.00", "negativo"}, {"1,50", "vírgula"}, {"1.234,56", "vírgula"}, {"1,234.56", "vírgula"},
                     {"+1.00", "decimal"}, {"1.", "decimal"}, {".5", "decimal"}, {"1.2.3", "decimal"}, {"1e5", "decimal"},
                     {"--1", "negativo"}};
    for (const auto& r : recusados) {
        try {
            LerValorEsquema(r.Texto, tcDe2);
            ADD_FAILURE() << r.Texto << " accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(r.Motivo), std::string::npos) << r.Texto << ": " << e.Message();
        }
    }
    // Integers as LerValorXml reads them.
    EXPECT_THROW(LerValorEsquema("10A", tcInt), EConvertError);
    EXPECT_EQ(LerValorEsquema("0042", tcInt).AsInteger(), 42);

    xml::TXmlDocument doc = xml::TXmlDocument::Parse("<ICMSTot><vNF>1,50</vNF><vProd>2.00</vProd></ICMSTot>");
    try {
        ObterValorElemento(doc.Root(), "vNF", tcDe2);
        ADD_FAILURE() << "1,50 accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message().rfind("Elemento ICMSTot/vNF inválido: \"1,50\"", 0), 0u) << e.Message();
    }
    EXPECT_EQ(ObterValorElemento(doc.Root(), "vProd", tcDe2).AsCurrency(), Currency::Parse("2"));
    EXPECT_EQ(ObterValorElemento(doc.Root(), "falta", tcDe2).AsCurrency(), Currency());
    EXPECT_EQ(ObterValorElemento(xml::TXmlNode(), "falta", tcInt).AsInteger(), 0);
}

TEST(XmlValor, DateTimeKeepsItsZone)
{
    const struct {
        const char* Texto;
        bool TemFuso;
        int Minutos;
    } cases[] = {
        {"2024-03-05T14:07:09-03:00", true, -180}, {"2024-03-05T14:07:09+05:30", true, 330},
        {"2024-03-05T14:07:09Z", true, 0},         {"2024-03-05T14:07:09", false, 0},
        {"2024-03-05", false, 0},
    };
    for (const auto& c : cases) {
        const TREVuDataHoraXml r = LerDataHoraXml(c.Texto);
        EXPECT_EQ(r.TemFuso, c.TemFuso) << c.Texto;
        EXPECT_EQ(r.FusoMinutos, c.Minutos) << c.Texto;
        EXPECT_EQ(DateOf(r.DataHora), DT(2024, 3, 5)) << c.Texto;
    }
    EXPECT_EQ(FormatarFusoHorario(-180), "-03:00");
    EXPECT_EQ(FormatarFusoHorario(330), "+05:30");
    // A written tcDatHor with the zone appended reads back with both.
    const std::string texto = FormatarCampoXml(tcDatHor, DT(2024, 3, 5, 14, 7, 9), 0, 1).Texto + FormatarFusoHorario(-120);
    const TREVuDataHoraXml r = LerDataHoraXml(texto);
    EXPECT_EQ(r.DataHora, DT(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(r.FusoMinutos, -120);
}

TEST(XmlValor, NodeReading)
{
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(
        "<emit versao=\" 4.00 \"><CNPJ> </CNPJ><CPF>12345678909</CPF><vProd>10.50</vProd></emit>");
    const xml::TXmlNode root = doc.Root();
    EXPECT_EQ(ObterCNPJCPFTag(root), "12345678909");
    EXPECT_EQ(ObterConteudoAtributo(root, "versao"), "4.00");
    EXPECT_EQ(ObterConteudoAtributo(root, "outro"), "");
    EXPECT_EQ(ObterConteudoTag(root.FindChild("vProd"), tcDe2).AsCurrency(), Currency::Parse("10.5"));
    EXPECT_EQ(ObterConteudoTag(root.FindChild("falta"), tcStr).AsString(), "");
    EXPECT_EQ(ObterConteudoTag(root.FindChild("falta"), tcDe2).AsCurrency(), Currency());
}

TEST(XmlTexto, Filters)
{
    EXPECT_EQ(FiltrarValorXml(true, "  Ação  e\r\nreação ", true, true, ";"), "Acao e;reacao");
    EXPECT_EQ(FiltrarValorXml(false, "  Ação  e\r\nreação ", false, false), "Ação  e\r\nreação");
    EXPECT_EQ(FiltrarValorXml(true, "a\rb\nc", false, true, "\n"), "a\nb\nc");
    EXPECT_EQ(FiltrarValorXml(true, "   ", true), "");
    EXPECT_EQ(FiltrarValorXml(true, "a < b & c", true), "a < b & c");
    // Plain texts go through unchanged; one double blank, an edge blank or a control character is
    // enough to be cleaned.
    EXPECT_EQ(FiltrarValorXml(true, "a  b", true), "a b");
    EXPECT_EQ(FiltrarValorXml(false, "a  b", true), "a  b");
    EXPECT_EQ(FiltrarValorXml(true, " ab", true), "ab");
    EXPECT_EQ(FiltrarValorXml(true, "ab\x01", true), "ab");
    // The generator's filter escapes and keeps UTF-8 (accents kept when asked).
    EXPECT_EQ(FiltrarValorXmlGerador(true, " a<b>&\"c' ", false), "a&lt;b&gt;&amp;&quot;c&#39;");
    EXPECT_EQ(FiltrarValorXmlGerador(true, "Ação", false), "Ação");
    EXPECT_EQ(RemoverAcentos("ÀÉÎÕÜÇ àéîõüç ñ"), "AEIOUC aeiouc n");
}

TEST(XmlTexto, Routines)
{
    const struct {
        std::string Got;
        const char* Want;
    } cases[] = {
        {RemoverPrefixosDesnecessarios("<ns2:Nfse xmlns:ns2=\"x\"><ns2:Numero>1</ns2:Numero></ns2:Nfse>"),
         "<Nfse xmlns:ns2=\"x\"><Numero>1</Numero></Nfse>"},
        {RemoverPrefixos("", {"a:"}), ""},
        {RemoverPrefixos("<a:x><b:y/></a:x>", {"b:", "a:"}), "<x><y/></x>"},
        {RemoverEspacosEntreTags("<a>\r\n  <b> x </b>\n</a>"), "<a><b>x</b></a>"},
        {ConverterTagsEmEntidades("<a>1</a>"), "&lt;a&gt;1&lt;/a&gt;"},
        {ConverterEntidadesEmTags("&lt;a b=&quot;1&quot;&gt;"), "<a b=\"1\">"},
        {IncluirCDATA("x<y"), "<![CDATA[x<y]]>"},
        {RemoverCDATA("<a><![CDATA[x]]></a>"), "<a>x</a>"},
        {LimparQuebrasLinhaXml("<a>1<br>2</br>\r\n3&#xD;&amp;lt;\t4</a>"), "<a>1;2;34</a>"},
        {NormalizarBoolStr("TRUE"), "True"},
        {NormalizarBoolStr("1"), "False"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].Got, cases[i].Want) << "row " << i;
}

TEST(XmlSignature, TextAndTemplate)
{
    TSignature s;
    s.URI = "#NFe1";
    s.DigestValue = "DV";
    s.SignatureValue = "SV";
    s.X509Certificate = "CERT";
    s.IdSignature = " Id=\"sig\"";
    const std::string xml = s.GerarXML();
    EXPECT_EQ(xml,
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"sig\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
              "<Reference URI=\"#NFe1\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>DV</DigestValue>"
              "</Reference></SignedInfo><SignatureValue>SV</SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate>CERT</X509Certificate></X509Data></KeyInfo></Signature>");

    // Reading the text back fills the record (ids are not read).
    TSignature lida;
    LerSignature(xml::TXmlDocument::Parse(xml).Root(), lida);
    EXPECT_EQ(lida.URI, "#NFe1");
    EXPECT_EQ(lida.DigestValue, "DV");
    EXPECT_EQ(lida.SignatureValue, "SV");
    EXPECT_EQ(lida.X509Certificate, "CERT");
    EXPECT_EQ(lida.IdSignature, "");

    TSignature copia;
    copia.Assign(s);
    EXPECT_EQ(copia.GerarXML(), xml);
    copia.Clear();
    EXPECT_EQ(copia.URI + copia.DigestValue + copia.IdSignature, "");

    const std::string modelo = GerarSignatureModelo("NFe1", false, "", crypto::TSSLDgst::dgstSHA256, " Id=\"v\"", true);
    EXPECT_NE(modelo.find("<Reference URI=\"#NFe1\">"), std::string::npos);
    EXPECT_NE(modelo.find("xmldsig-more#rsa-sha256\" />"), std::string::npos);
    EXPECT_NE(modelo.find("<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />"), std::string::npos);
    EXPECT_NE(modelo.find("<CanonicalizationMethod Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\" />"),
              std::string::npos);
    EXPECT_NE(modelo.find("<SignatureValue Id=\"v\"></SignatureValue><KeyInfo></KeyInfo>"), std::string::npos);
    const std::string sha1 = GerarSignatureModelo("", true, "", crypto::TSSLDgst::dgstSHA1, "", false);
    EXPECT_NE(sha1.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(sha1.find("<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>"), std::string::npos);
    EXPECT_NE(sha1.find("xmldsig#rsa-sha1"), std::string::npos);
    // Both are well-formed XML.
    EXPECT_NO_THROW(xml::TXmlDocument::Parse(modelo));
    EXPECT_NO_THROW(xml::TXmlDocument::Parse(sha1));
}

} // namespace
