#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The check digit by the fixed weight string, the second form the layouts give for it.
int DigitoPorPesos(const std::string& k43)
{
    static const std::string pesos = "4329876543298765432987654329876543298765432";
    int soma = 0;
    for (std::size_t i = 0; i < 43; ++i)
        soma += (k43[i] - '0') * (pesos[i] - '0');
    return soma % 11 <= 1 ? 0 : 11 - soma % 11;
}

struct GerarCase {
    int cUF; const char* doc; int serie; int ano, mes; long long numero; int tpEmis; long long codigo;
    int modelo; int site; const char* chave;
};

TEST(REVuDFeUtil, GerarChaveAcessoBuildsEachLayout)
{
    const GerarCase cases[] = {
        {35, "11.222.333/0001-81", 1, 2024, 3, 1234, 1, 12345670, 55, -1,
         "35240311222333000181550010000012341123456706"},
        {35, "123.456.789-09", 920, 2024, 3, 10, 1, 87654321, 55, -1,
         "35240300012345678909559200000000101876543217"},
        {41, "11222333000181", 1, 2025, 12, 7, 1, 7654321, 57, 5,
         "41251211222333000181570010000000071576543212"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chave);
        const std::string k = GerarChaveAcesso(c.cUF, c.doc, c.serie, EncodeDate(c.ano, c.mes, 15), c.numero,
                                               c.tpEmis, c.codigo, c.modelo, c.site);
        EXPECT_EQ(k, c.chave);
        EXPECT_EQ(DigitoPorPesos(k.substr(0, 43)), k[43] - '0');
        EXPECT_TRUE(ValidarChave(k));
    }
}

TEST(REVuDFeUtil, GerarChaveAcessoNumericCodeRules)
{
    const TDateTime d = EncodeDate(2024, 3, 1);
    // -5 and -1 are written as zeros.
    for (long long codigo : {-5LL, -1LL})
        EXPECT_EQ(GerarChaveAcesso(35, "11222333000181", 1, d, 5, 1, codigo, 55).substr(35, 8), "00000000")
            << codigo;
    // 0 draws a code that is never the number nor a forbidden code, and the draws differ.
    std::set<std::string> vistos;
    for (int i = 0; i < 200; ++i) {
        const std::string k = GerarChaveAcesso(35, "11222333000181", 1, d, 12345678, 1, 0, 55);
        const long long codigo = std::stoll(k.substr(35, 8));
        ASSERT_TRUE(ValidarCodigoDFe(codigo, 12345678, 8)) << k;
        ASSERT_TRUE(ValidarChave(k)) << k;
        vistos.insert(k);
    }
    EXPECT_GT(vistos.size(), 190u);
    for (int digitos : {7, 8}) {
        const long long c = GerarCodigoDFe(3, digitos);
        EXPECT_GE(c, 0);
        EXPECT_LT(c, digitos == 7 ? 9999999 : 99999999);
    }
}

TEST(REVuDFeUtil, ValidarCodigoDFeRefusesForbiddenCodes)
{
    struct { long long codigo, numero; int digitos; bool ok; } cases[] = {
        {0, 5, 8, false},        {11111111, 5, 8, false}, {12345678, 5, 8, false}, {1234567, 5, 8, false},
        {90123456, 5, 8, false}, {1234, 1234, 8, false},  {12345679, 5, 8, true},  {1111111, 5, 8, true},
        {1111111, 5, 7, false},  {123456, 5, 7, false},   {9012345, 5, 7, false},  {12345678, 5, 7, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidarCodigoDFe(c.codigo, c.numero, c.digitos), c.ok)
            << c.codigo << " / " << c.numero << " / " << c.digitos;
}

TEST(REVuDFeUtil, BadKeysAreRefused)
{
    const std::string boa = "35240311222333000181550010000012341123456706";
    struct { std::string chave; const char* porque; } cases[] = {
        {boa.substr(0, 43), "43 digits"},
        {boa + "1", "45 digits"},
        {boa.substr(0, 43) + "5", "wrong check digit"},
        {"", "empty"},
        {"NFe", "prefix only"},
        {std::string("3524031122233300018155001000001234112345670A"), "letter as check digit"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ValidarChave(c.chave)) << c.porque << ": " << c.chave;

    // Well-formed digits whose parts are wrong: the check digit is recomputed so only the part fails.
    auto comDigito = [](std::string k43) {
        int dv = 0;
        EXPECT_TRUE(CalcularDigitoChave(k43, dv));
        return k43 + std::to_string(dv);
    };
    struct { std::string k43; const char* porque; } partes[] = {
        {"10" + boa.substr(2, 41), "state 10"},
        {"35" + std::string("2413") + boa.substr(6, 37), "month 13"},
        {"35" + std::string("2400") + boa.substr(6, 37), "month 00"},
        {boa.substr(0, 6) + "11222333000182" + boa.substr(20, 23), "bad CNPJ"},
        {boa.substr(0, 6) + "00012345678908" + "55920" + boa.substr(25, 18), "bad CPF, series 920"},
    };
    for (const auto& c : partes)
        EXPECT_FALSE(ValidarChave(comDigito(c.k43))) << c.porque << ": " << c.k43;
}

TEST(REVuDFeUtil, PrefixedKeysValidateAndFormatAsTheBareKey)
{
    const std::string chave = "35240311222333000181550010000012341123456706";
    EXPECT_TRUE(ValidarChave("NFe" + chave));
    EXPECT_TRUE(ValidarChave("CTe" + chave));
    EXPECT_FALSE(ValidarChave("NFe " + chave.substr(0, 10) + " " + chave.substr(10)));
    EXPECT_TRUE(ValidarChaveNumerica("3524 0311 2223 3300 0181 5500 1000 0012 3411 2345 6706"));
    EXPECT_EQ(FormatarChaveAcesso("NFe" + chave), "3524 0311 2223 3300 0181 5500 1000 0012 3411 2345 6706");
    EXPECT_EQ(FormatarChaveAcesso("123456"), "1234 56");
    EXPECT_EQ(RemoverPrefixoChave("NFe"), "");
    EXPECT_EQ(RemoverPrefixoChave("ab1c23"), "23");
}

TEST(REVuDFeUtil, ExtractorsReadEachModel)
{
    struct {
        std::string chave; int uf; const char* modelo; long long serie; int tpEmis; long long codigo; int dv;
        const char* doc;
    } cases[] = {
        {"NFe35240311222333000181550010000012341123456706", 35, "55", 1, 1, 12345670, 6, "11222333000181"},
        {"35240300012345678909559200000000101876543217", 35, "55", 920, 1, 87654321, 7, "12345678909"},
        // contingency NF-e: position 30 "2" marks a CPF
        {"35240300012345678909550010000200103876543211", 35, "55", 1, 3, 87654321, 1, "12345678909"},
        {"41251211222333000181570010000000071576543212", 41, "57", 1, 1, 57654321, 2, "11222333000181"},
        {"41251200012345678909570010000000073576543212", 41, "57", 1, 3, 57654321, 2, "12345678909"},
        {"41251200012345678909589300000000071576543212", 41, "58", 930, 1, 57654321, 2, "12345678909"},
        {"35240311222333000181599000123450000071234564", 35, "59", 900012345, 0, 123456, 4, "11222333000181"},
        {"35240311222333000181620010000012341123456706", 35, "62", 1, 1, 2345670, 6, "11222333000181"},
        {"x", 0, "", 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(ExtrairUFChaveAcesso(c.chave), c.uf);
        EXPECT_EQ(ExtrairModeloChaveAcesso(c.chave), c.modelo);
        EXPECT_EQ(ExtrairSerieChaveAcesso(c.chave), c.serie);
        EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(c.chave), c.tpEmis);
        EXPECT_EQ(ExtrairCodigoChaveAcesso(c.chave), c.codigo);
        EXPECT_EQ(ExtrairDigitoChaveAcesso(c.chave), c.dv);
        EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(c.chave), c.doc);
    }
}

TEST(REVuDFeUtil, CalcularDigitoChaveNeeds43Digits)
{
    int dv = -7;
    EXPECT_FALSE(CalcularDigitoChave("123", dv));
    EXPECT_FALSE(CalcularDigitoChave(std::string(42, '1') + "a", dv));
    EXPECT_EQ(dv, -7);
    // Sums ending in remainder 0 or 1 give 0.
    EXPECT_TRUE(CalcularDigitoChave(std::string(43, '0'), dv));
    EXPECT_EQ(dv, 0);
}

TEST(REVuDFeUtil, StateAndCountryCodes)
{
    for (int uf : {11, 17, 21, 29, 31, 33, 35, 41, 43, 50, 53, 90, 91})
        EXPECT_TRUE(ValidarCodigoUF(uf)) << uf;
    for (int uf : {0, 10, 18, 20, 30, 34, 36, 40, 44, 49, 54, 89, 92})
        EXPECT_FALSE(ValidarCodigoUF(uf)) << uf;
    for (const char* s : {"SP", "DF", "TO", "EX"})
        EXPECT_TRUE(ValidarSiglaUF(s)) << s;
    for (const char* s : {"sp", "XX", "", "S"})
        EXPECT_FALSE(ValidarSiglaUF(s)) << s;

    struct { int codigo; int esperado; } paises[] = {
        {1058, 1}, {132, 1}, {9946, 1}, {8958, 1}, {21058, 1}, {19, 0}, {18, -1}, {108, 0}, {107, -1}, {1000, -1}, {0, 0},
    };
    for (const auto& c : paises)
        EXPECT_EQ(ValidarCodigoPais(c.codigo), c.esperado) << c.codigo;
    EXPECT_THROW(ValidarCodigoPais(-1), EConvertError);
}

TEST(REVuDFeUtil, MunicipalityCodes)
{
    struct { int codigo; bool ok; } cases[] = {
        {3550308, true},  {3550300, false}, {4106902, true},  {2201919, true},  {2201910, false},
        {5203939, true},  {9999999, true},  {1000008, false}, {3500000, false}, {355030, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidarCodigoMunicipio(c.codigo), c.ok) << c.codigo;

    struct { const char* texto; const char* esperado; } completar[] = {
        {"220191", "2201919"}, {"3550300", "3550308"}, {"355030", "3550308"}, {"9999999", "9999999"},
        {"35503", "Codigo Invalido"}, {"1055030", "Codigo Invalido"}, {"3500001", "Codigo Invalido"},
    };
    for (const auto& c : completar)
        EXPECT_EQ(CompletarCodigoMunicipio(c.texto), c.esperado) << c.texto;
    EXPECT_THROW(CompletarCodigoMunicipio("35AB03"), EConvertError);
}

TEST(REVuDFeUtil, SmallCodeChecks)
{
    struct { const char* s; bool ok; } aamm[] = {{"2401", true}, {"2412", true}, {"2400", false},
                                                 {"2413", false}, {"241", false}, {"24a1", false}};
    for (const auto& c : aamm)
        EXPECT_EQ(ValidarAAMM(c.s), c.ok) << c.s;
    for (int c : {101, 108, 1401, 1708, 4001})
        EXPECT_TRUE(ValidarCListServ(c)) << c;
    for (int c : {100, 109, 301, 714, 1707, 4002})
        EXPECT_FALSE(ValidarCListServ(c)) << c;
    EXPECT_TRUE(ValidarModeloNFRef("01", 3.10));
    EXPECT_FALSE(ValidarModeloNFRef("02", 3.10));
    EXPECT_TRUE(ValidarModeloNFRef("02", 4.00));
    EXPECT_FALSE(ValidarModeloNFRef("04", 4.00));
    struct { const char* s; bool ok; } nve[] = {{"AB1234", true}, {"A12345", false}, {"AB123", false}, {"ab1234", true}};
    for (const auto& c : nve)
        EXPECT_EQ(ValidarNVE(c.s), c.ok) << c.s;
    EXPECT_TRUE(ValidarNumeros("0123"));
    EXPECT_FALSE(ValidarNumeros(""));
    EXPECT_FALSE(ValidarNumeros("12 3"));
}

TEST(REVuDFeUtil, RegistrationNumbers)
{
    const TDateTime hoje = EncodeDate(2025, 6, 1);
    struct { const char* s; bool ok; } nre[] = {
        {"", true}, {"000000000000", true}, {"240000000001", true}, {"260000000999", true},
        {"230000000001", false}, {"250000000000", false}, {"25000000001", false}, {"25000000000a", false},
    };
    for (const auto& c : nre)
        EXPECT_EQ(ValidarNRE(c.s, hoje), c.ok) << c.s;
    struct { const char* s; bool ok; } draw[] = {
        {"241234565", true}, {"20241234565", true}, {"2412.3456-5", true}, {"241234564", false},
        {"221234565", false}, {"24123456", false},
    };
    for (const auto& c : draw)
        EXPECT_EQ(ValidarNDraw(c.s, hoje), c.ok) << c.s;
    struct { const char* s; bool ok; } recopi[] = {
        {"12345678901234567837", true}, {"1234.5678.9012.3456.7837", true},
        {"12345678901234567838", false}, {"12345678901234567737", false}, {"1234567890123456783", false},
    };
    for (const auto& c : recopi)
        EXPECT_EQ(ValidarNRECOPI(c.s), c.ok) << c.s;
    struct { const char* s; bool ok; } isuf[] = {
        {"100000002", true}, {"10.0000.00-2", true}, {"100000003", false}, {"10000000", false},
    };
    for (const auto& c : isuf)
        EXPECT_EQ(ValidarISUF(c.s), c.ok) << c.s;
}

TEST(REVuDFeUtil, DocumentWrappers)
{
    EXPECT_TRUE(ValidarCNPJouCPFDFe("11.222.333/0001-81"));
    EXPECT_TRUE(ValidarCNPJouCPFDFe("123.456.789-09"));
    EXPECT_FALSE(ValidarCNPJouCPFDFe("123.456.789-08"));
    EXPECT_FALSE(ValidarCNPJDFe("11222333000182"));
    EXPECT_TRUE(ValidarGTINDFe("7891000315507"));
    EXPECT_FALSE(ValidarGTINDFe("7891000315508"));
}

TEST(REVuDFeUtil, TextHelpers)
{
    struct { const char* in; const char* nf; const char* nfse; } numeros[] = {
        {" 1234 ", "000.001.234", "0000.00000001234"},
        {"1234567890", "123.456.789", "0000.01234567890"},
        {"12345678901234567", "123.456.789", "1234.56789012345"},
    };
    for (const auto& c : numeros) {
        EXPECT_EQ(FormatarNumeroDocumentoFiscal(c.in), c.nf) << c.in;
        EXPECT_EQ(FormatarNumeroDocumentoFiscalNFSe(c.in), c.nfse) << c.in;
    }
    struct { bool ajustar; const char* in; const char* out; } nros[] = {
        {true, " 5 ", "005"}, {true, "12", "012"}, {true, "123", "123"}, {true, "S/N", "S/N"}, {false, "5", "5"},
    };
    for (const auto& c : nros)
        EXPECT_EQ(AjustarNroLogradouro(c.ajustar, c.in), c.out) << c.in;
    // SHA-1 of "abc", a published test vector, in Base64.
    EXPECT_EQ(CalcularHashCSRT("a", "bc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_TRUE(XmlEstaAssinado("<NFe><Signature xmlns=\"x\"/></NFe>"));
    EXPECT_FALSE(XmlEstaAssinado("<NFe/>"));
    EXPECT_EQ(PosDesde("ab", "abcab", 1), 1);
    EXPECT_EQ(PosDesde("ab", "abcab", 2), 4);
    EXPECT_EQ(PosDesde("ab", "abcab", 5), 0);
}

TEST(REVuDFeUtil, ExtraiURIFindsTheIdOrRaises)
{
    const std::string xml = R"(<NFe><infNFe versao="4.00" Id="NFe3524">x</infNFe></NFe>)";
    EXPECT_EQ(ExtraiURI(xml), "NFe3524");
    EXPECT_EQ(ExtraiURI(xml, "infNFe"), "NFe3524");
    EXPECT_EQ(ExtraiURI(xml, "infCte"), "");
    EXPECT_EQ(ExtraiURI("<a b=\"1\"/>"), "");
    struct { const char* xml; const char* msg; } falhas[] = {
        {"<a Id=NFe1/>", "Não encontrei inicio do URI: aspas inicial"},
        {"<a Id=\"NFe1/>", "Não encontrei inicio do URI: aspas final"},
    };
    for (const auto& c : falhas) {
        try {
            ExtraiURI(c.xml);
            ADD_FAILURE() << c.xml;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message(), c.msg) << c.xml;
        }
    }
}

TEST(REVuDFeUtil, ObterDFeXMLCutsOneDocument)
{
    const std::string ns = "http://www.portalfiscal.inf.br/nfe";
    struct { std::string xml; std::string esperado; } cases[] = {
        {R"(<?xml version="1.0"?><nfeProc><NFe xmlns="x"><a/></NFe><prot/></nfeProc>)",
         R"(<?xml version="1.0"?><NFe xmlns="x"><a/></NFe>)"},
        {R"(<env><ns2:nfe><a>1</a></ns2:NFE></env>)", "<NFe xmlns=\"" + ns + "\"><a>1</a></NFe>"},
        {"<env><outro/></env>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObterDFeXML(c.xml, "NFe", ns), c.esperado) << c.xml;
}

} // namespace
