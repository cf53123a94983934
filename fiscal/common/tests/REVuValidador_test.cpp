#include "fiscal/common/validators/REVuValidador.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using T = TREVuValTipoDocto;

struct DocCase {
    T Tipo;
    const char* Documento;
    const char* Complemento;
    bool Ajustar;
    const char* Msg;  // "" = valid
};

std::ostream& operator<<(std::ostream& os, const DocCase& c)
{
    return os << "kind " << static_cast<int>(c.Tipo) << " \"" << c.Documento << "\" [" << c.Complemento << "]"
              << (c.Ajustar ? " adjusted" : "");
}

class ValidadorTest : public testing::TestWithParam<DocCase> {};

TEST_P(ValidadorTest, ValidatesWithItsMessage)
{
    const DocCase& c = GetParam();
    TREVuValidador v;
    v.TipoDocto = c.Tipo;
    v.AjustarTamanho = c.Ajustar;
    v.SetDocumento(c.Documento);
    v.Complemento = c.Complemento;
    EXPECT_EQ(v.Validar(), std::string(c.Msg).empty());
    EXPECT_EQ(v.MsgErro(), c.Msg);
}

INSTANTIATE_TEST_SUITE_P(CPF, ValidadorTest, testing::Values(
    DocCase{T::docCPF, "111.444.777-35", "", false, ""},
    DocCase{T::docCPF, "52998224725", "", false, ""},
    DocCase{T::docCPF, "52998224726", "", false, "CPF inválido."},
    DocCase{T::docCPF, "111.111.111-11", "", false, "CPF inválido !"},
    DocCase{T::docCPF, "123", "", false, "CPF deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCPF, "123", "", true, "CPF inválido."},
    DocCase{T::docCPF, "1234567890", "", true, ""},             // valid once zero-filled
    DocCase{T::docCPF, "111444777350", "", true, ""},          // cut to its first 11 digits
    DocCase{T::docCPF, "111444777350", "", false, "CPF deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCPF, "1114447773A", "", false, "CPF deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCPF, "  ", "", false, "CPF não pode ser vazio."}));

INSTANTIATE_TEST_SUITE_P(CNPJ, ValidadorTest, testing::Values(
    DocCase{T::docCNPJ, "11.222.333/0001-81", "", false, ""},
    DocCase{T::docCNPJ, "11222333000182", "", false, "CNPJ inválido."},
    DocCase{T::docCNPJ, "12ABC34501DE35", "", false, ""},
    DocCase{T::docCNPJ, "12.abc.345/01de-35", "", false, ""},   // upper-cased before the check
    DocCase{T::docCNPJ, "12ABC34501DE36", "", false, "CNPJ inválido."},
    DocCase{T::docCNPJ, "00000000000000", "", false, "CNPJ inválido."},
    DocCase{T::docCNPJ, "1122233300018", "", false, "CNPJ deve ter 14 dígitos. (Apenas letras e números)"},
    DocCase{T::docCNPJ, "11 222333000181", "", false, "CNPJ deve ter 14 dígitos. (Apenas letras e números)"},
    DocCase{T::docCNPJ, "", "", false, "CNPJ não pode ser vazio."}));

INSTANTIATE_TEST_SUITE_P(Others, ValidadorTest, testing::Values(
    DocCase{T::docUF, "sp", "", false, ""},
    DocCase{T::docUF, "EX", "", false, ""},
    DocCase{T::docUF, "XX", "", false, "UF inválido: XX"},
    DocCase{T::docUF, "SP,RJ", "", false, "UF inválido: SP,RJ"},
    DocCase{T::docNumCheque, "1234560", "", false, ""},
    DocCase{T::docNumCheque, "1234567", "", false, "Número de Cheque inválido."},
    DocCase{T::docNumCheque, "12A", "", false, "Digite apenas os números do Cheque"},
    DocCase{T::docPIS, "123.45678.91-9", "", false, ""},
    DocCase{T::docPIS, "12345678910", "", false, "PIS inválido."},
    DocCase{T::docPIS, "1234567891", "", false, "PIS deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCEP, "01310-100", "", false, ""},
    DocCase{T::docCEP, "01310100", "SP", false, ""},
    DocCase{T::docCEP, "01310100", "RJ", false, "CEP inválido para RJ !"},
    DocCase{T::docCEP, "00100000", "", false, "CEP inválido !"},
    DocCase{T::docCEP, "69350000", "RR", false, ""},
    DocCase{T::docCEP, "69350000", "AM", false, "CEP inválido para AM !"},
    DocCase{T::docCEP, "72800000", "GO", false, ""},
    DocCase{T::docCEP, "01310100", "XX", false, "UF inválido: XX"},
    DocCase{T::docCEP, "1310100", "", false, "CEP deve ter 8 dígitos. (Apenas números)"},
    DocCase{T::docCEP, "1310100", "", true, ""},
    DocCase{T::docCartaoCredito, "4111111111111111", "", false, ""},
    DocCase{T::docCartaoCredito, "4111111111111112", "", false, "Numero do Cartão Inválido."},
    DocCase{T::docCartaoCredito, "4111 1111", "", false, "Cartão deve ter apenas Números"},
    DocCase{T::docSuframa, "100123457", "", false, ""},
    DocCase{T::docSuframa, "1001234579999", "", false, ""},    // digits after the ninth are ignored
    DocCase{T::docSuframa, "100123458", "", false, "Número SUFRAMA inválido."},
    DocCase{T::docSuframa, "10012345", "", false, "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
    DocCase{T::docGTIN, "96385074", "", false, ""},
    DocCase{T::docGTIN, "036000291452", "", false, ""},
    DocCase{T::docGTIN, "7891234567895", "", false, ""},
    DocCase{T::docGTIN, "17891234567892", "", false, ""},
    DocCase{T::docGTIN, "7891234567890", "", false, "Código GTIN inválido."},
    DocCase{T::docGTIN, "1234567890", "", false, "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
    DocCase{T::docGTIN, "78912345A7895", "", false, "Código GTIN inválido, o código GTIN deve conter somente números."},
    DocCase{T::docPrefixoGTIN, "7891234567895", "", false, ""},
    DocCase{T::docPrefixoGTIN, "96385074", "", false, ""},
    DocCase{T::docPrefixoGTIN, "1400000000007", "", false, "Prefixo \"140\" do GTIN \"1400000000007\" informado inválido"},
    DocCase{T::docPrefixoGTIN, "7891234567890", "", false, "Código GTIN inválido."},
    DocCase{T::docRenavam, "00639884962", "", false, ""},
    DocCase{T::docRenavam, "639884962", "", true, ""},
    DocCase{T::docRenavam, "00639884963", "", false, "RENAVAM inválido."},
    DocCase{T::docRenavam, "639884962", "", false, "RENAVAM deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCNH, "12345678900", "", false, ""},
    DocCase{T::docCNH, "10000000108", "", false, ""},          // first remainder 10: second corrected by -2
    DocCase{T::docCNH, "10000000100", "", false, "C.N.H. Inválida !!"},
    DocCase{T::docCNH, "22222222222", "", false, "C.N.H. não deve conter números repetidos !"},
    DocCase{T::docCNH, "1234567890", "", false, "C.N.H. deve ter 11 dígitos. (Apenas números)"},
    DocCase{T::docCAEPF, "11222333000193", "", false, ""},
    DocCase{T::docCAEPF, "11222333000181", "", false, "CAEPF inválido."},
    DocCase{T::docCAEPF, "00000000000000", "", false, "CAEPF inválido."},
    DocCase{T::docPlacaMercosul, "abc-1d23", "", false, ""},
    DocCase{T::docPlacaMercosul, "ABC1D2", "", false, "Placa deve ter 7 dígitos. (Somente letras e números)"},
    DocCase{T::docCNS, "700000000000005", "", false, ""},
    DocCase{T::docCNS, "700000000000004", "", false, "O número do Cartão Nacional do SUS informado é inválido!"},
    DocCase{T::docCNS, "100000000000007", "", false, ""},
    DocCase{T::docCNS, "100000000060018", "", false, ""},      // remainder 1: the "001" form
    DocCase{T::docCNS, "100000000060008", "", false, "O número do Cartão Nacional do SUS informado é inválido!"},
    DocCase{T::docCNS, "300000000000005", "", false, "O número do Cartão Nacional do SUS informado é inválido!"},
    DocCase{T::docCNS, "70000000000005", "", false, "O número do Cartão Nacional do SUS deve ter 15 dígitos"},
    DocCase{T::docEmail, "  ", "", false, "E-Mail não pode ser vazio."},
    DocCase{T::docEmail, "a@b.com", "", false, "e-mail não pode conter menos do que 8 caracteres!"},
    DocCase{T::docEmail, "joao@empresa.com.br", "", false, ""},
    DocCase{T::docEmail, "joao@@empresa.com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joao@empresa..com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joao.@empresa.com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joao@.empresa.com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joao.silva@empresa", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joão@empresa.com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "jo ao@empresa.com", "", false, "e-mail inválido!"},
    DocCase{T::docEmail, "joao@empresa.com.", "", false, "e-mail inválido!"}));

TEST(ValidadorTest, DigitsShownOnRequest)
{
    const struct { T Tipo; const char* Doc; const char* Msg; } cases[] = {
        {T::docCPF, "52998224726", "CPF inválido... Dígito calculado: 25"},
        {T::docCNPJ, "11222333000182", "CNPJ inválido... Digito calculado: 81"},
        {T::docGTIN, "7891234567890", "Código GTIN inválido. Dígito calculado: 5"},
        {T::docCAEPF, "11222333000181", "CAEPF inválido... Digito calculado: 93"},
    };
    for (const auto& c : cases) {
        TREVuValidador v;
        v.TipoDocto = c.Tipo;
        v.ExibeDigitoCorreto = true;
        v.SetDocumento(c.Doc);
        EXPECT_FALSE(v.Validar()) << c.Doc;
        EXPECT_EQ(v.MsgErro(), c.Msg) << c.Doc;
    }
}

TEST(ValidadorTest, EventExceptionAndEmptyDocument)
{
    std::vector<std::string> seen;
    TREVuValidador v;
    v.OnMsgErro = [&](const std::string& m) { seen.push_back(m); };

    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
    EXPECT_TRUE(seen.empty()) << "an allowed empty document fires no event";

    v.PermiteVazio = false;
    v.SetDocumento("111.111.111-11");
    EXPECT_FALSE(v.Validar());
    v.RaiseExcept = true;
    try {
        v.Validar();
        FAIL() << "expected an exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "CPF inválido !");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CPF inválido !", "CPF inválido !"})) << "the event fires before the raise";
}

TEST(ValidadorTest, SettingTheDocumentResetsTheResult)
{
    TREVuValidador v;
    v.SetDocumento("111.444.777-35");
    EXPECT_EQ(v.MsgErro(), "Função Validar não foi chamada");
    EXPECT_EQ(v.DoctoValidado(), "11144477735");
    ASSERT_TRUE(v.Validar());
    EXPECT_EQ(v.DigitoCalculado(), "35");
    v.SetDocumento("111.444.777-35");  // the same value changes nothing
    EXPECT_EQ(v.MsgErro(), "");
    EXPECT_EQ(v.DigitoCalculado(), "35");
    v.IgnorarChar = ".";
    v.SetDocumento("ab-1234");
    EXPECT_EQ(v.DoctoValidado(), "AB-1234");
    EXPECT_EQ(v.DigitoCalculado(), "");
}

TEST(ValidadorTest, EmailLists)
{
    const struct { const char* Texto; const char* Msg; } cases[] = {
        {"joao@empresa.com.br;maria@empresa.com.br", ""},
        {"joao@empresa.com.br; maria@empresa.com.br", "e-mail inválido!"},
        {"joao@empresa.com.br;", "E-Mail não pode ser vazio."},
        {"joao@empresa.com.br|maria@empresa.com.br", ""},
        {"joao@empresa.com.br,maria@empresa", "e-mail inválido!"},
        {"\"joao@empresa.com.br\",maria@empresa.com.br", ""},
        {"abc@d.e", "e-mail não pode conter menos do que 8 caracteres!"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidarEmail(c.Texto), c.Msg) << c.Texto;
}

TEST(ValidadorTest, OneCallRoutines)
{
    EXPECT_EQ(ValidarCPF("111.444.777-35"), "");
    EXPECT_EQ(ValidarCNPJ(""), "CNPJ não pode ser vazio.");
    EXPECT_EQ(ValidarCNPJouCPF("11.222.333/0001-81"), "");
    EXPECT_EQ(ValidarCNPJouCPF("111.444.777-35"), "");
    EXPECT_EQ(ValidarCNPJouCPF("111.444.777-36"), "CPF inválido.");
    EXPECT_EQ(ApenasCNPJouCPFValido("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(ApenasCNPJouCPFValido("11.222.333/0001-82"), "");
    EXPECT_EQ(ValidarGTIN("7891234567895"), "");
    EXPECT_EQ(ValidarUF("XX"), "UF inválido: XX");
}

TEST(ValidadorTest, DisplayForms)
{
    const struct { std::string Got; const char* Expected; } cases[] = {
        {FormatarCPF("12345678909"), "123.456.789-09"},
        {FormatarCPF("1234567890"), "012.345.678-90"},
        {FormatarCNPJ("12345678000195"), "12.345.678/0001-95"},
        {FormatarCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35"},
        {FormatarCAEPF("12345678901234"), "123.456.789/012-34"},
        {FormatarCNPJouCPF("123"), "123"},
        {FormatarCNPJouCPF("11144477735"), "111.444.777-35"},
        {FormatarCNPJouCPF("11.222.333/0001-81"), "11.222.333/0001-81"},
        {FormatarPlaca(" abc1d23 "), "ABC-1D23"},
        {FormatarCheque("1234"), "000123-4"},
        {FormatarPIS("12345678901"), "12.34567.890.1"},
        {FormatarCEP("1234"), "01234-000"},
        {FormatarCEP("12345"), "12345-000"},
        {FormatarCEP("1310100"), "01310-100"},
        {FormatarCEP("01310-100"), "01310-100"},
        {FormatarCEPInteiro(1310100), "01310-100"},
        {FormatarSUFRAMA("12.345"), "12.345"},
        {FormatarMascara("12345", "**.***-*"), "01.234-5"},
        {FormatarMascara("9912345", "**.***-*"), "91.234-5"},
        {FormatarFone("0800 123 4567"), "0800-123-4567"},
        {FormatarFone("11987654321"), "(11)98765-4321"},
        {FormatarFone("33334444", "11"), "(11)3333-4444"},
        {FormatarFone("33334444"), "3333-4444"},
        {FormatarFone("987654321"), "98765-4321"},
        {FormatarFone("(011) 3333-4444"), "(11)3333-4444"},
        {FormatarFone("551133334444"), "+55(11)3333-4444"},
        {FormatarFone("5511987654321"), "+55(11)98765-4321"},
        {FormatarFone("0"), ""},
        {FormatarFone(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

TEST(ValidadorTest, FormatarByKind)
{
    TREVuValidador v;
    v.TipoDocto = T::docCNPJ;
    v.SetDocumento("12abc34501de35");
    EXPECT_EQ(v.Formatar(), "12.ABC.345/01DE-35");
    v.TipoDocto = T::docInscEst;
    v.Complemento = "SP";
    v.SetDocumento("110042490114");
    EXPECT_EQ(v.Formatar(), "110.042.490.114");
    v.TipoDocto = T::docGTIN;
    v.SetDocumento("7891234567895");
    EXPECT_EQ(v.Formatar(), "7891234567895");
}

} // namespace
