#include "fiscal/common/validators/REVuValidador.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct IECase {
    const char* UF;
    const char* Valida;    // a valid registration of the state
    const char* Invalida;  // the same layout with a wrong check digit
};

std::ostream& operator<<(std::ostream& os, const IECase& c)
{
    return os << c.UF << " " << c.Valida << " / " << c.Invalida;
}

class IEPorEstadoTest : public testing::TestWithParam<IECase> {};

TEST_P(IEPorEstadoTest, OneValidAndOneInvalidNumber)
{
    const IECase& c = GetParam();
    EXPECT_EQ(ValidarIE(c.Valida, c.UF), "");
    const std::string msg = ValidarIE(c.Invalida, c.UF);
    EXPECT_EQ(msg, std::string("Insc.Estadual inválida para ") + c.UF + " Dígito verificador inválido.");
}

INSTANTIATE_TEST_SUITE_P(Estados, IEPorEstadoTest, testing::Values(
    IECase{"AC", "01.004.823/001-12", "0100482300113"},
    IECase{"AC", "010048235", "010048231"},  // the older 9-digit layout
    IECase{"AL", "240000048", "240000049"},
    IECase{"AP", "030123459", "030123458"},
    IECase{"AM", "04.155.814-6", "041558149"},
    IECase{"BA", "0123456-63", "012345673"},
    IECase{"BA", "1000003-06", "100000307"},
    IECase{"CE", "06000001-5", "060000016"},
    IECase{"DF", "07300001001-09", "0730000100119"},
    IECase{"ES", "999999990", "999999991"},
    IECase{"GO", "10.987.654-7", "109876548"},
    IECase{"MA", "120000385", "120000386"},
    IECase{"MT", "0013000001-9", "00130000018"},
    IECase{"MS", "28.345.678-7", "283456789"},
    IECase{"MG", "062.307.904/0081", "0623079040091"},
    IECase{"PA", "15-999999-5", "159999996"},
    IECase{"PB", "16000001-7", "160000015"},
    IECase{"PR", "123.45678-50", "1234567860"},
    IECase{"PE", "0321418-40", "032141850"},
    IECase{"PE", "18.1.001.0000004-9", "18100100000048"},
    IECase{"PI", "193016567", "193016568"},
    IECase{"RJ", "99.999.99-3", "99999994"},
    IECase{"RN", "20.040.040-1", "200400402"},
    IECase{"RN", "20.0.040.040-0", "2000400401"},
    IECase{"RS", "224/3658792", "2243658793"},
    IECase{"RO", "101.62521-3", "101625214"},
    IECase{"RO", "0000000062521-3", "00000000625214"},
    IECase{"RR", "24006628-1", "240066282"},
    IECase{"SC", "251.040.852", "251040853"},
    IECase{"SP", "110.042.490.114", "110042491114"},
    IECase{"SP", "P-01100424.3/002", "P011004244002"},
    IECase{"SE", "27.123.456-3", "271234564"},
    IECase{"TO", "29.01.022783-6", "29010227837"},
    IECase{"TO", "29.022.783-6", "290227837"}));

TEST(IERegrasTest, MessagesAndSpecialRules)
{
    const struct { const char* IE; const char* UF; const char* Msg; } cases[] = {
        {" isento ", "", ""},
        {"ISENTO", "XX", ""},
        {"110042490114", "", "Informe a UF no campo Complemento"},
        {"110042490114", "sp", "UF inválido: sp"},
        {"11004249011A", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"1", "SP", "Caracteres inválidos na Inscrição Estadual"},
        {"P10042490114", "RJ", "Insc.Estadual inválida para RJ Tamanho inválido: Esperado 8 caracteres, mas foram digitados somente 12 caracteres."},
        {"123456789", "EX", "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 9 caracteres."},
        {"110048231", "AC", "Insc.Estadual inválida para AC Dígito 1 deveria ser 0 "},
        {"300000000", "GO", "Insc.Estadual inválida para GO Dígito 1 deveria ser 1,2 "},
        {"290000000", "MS", "Insc.Estadual inválida para MS Dígito 2 deveria ser 0,8 "},
        {"380000000", "MS", "Insc.Estadual inválida para MS Dígito 1 deveria ser 2,5 "},
        {"011234567", "RO", "Insc.Estadual inválida para RO Dígito 1 deveria ser 1-9 "},
        {"P12345678", "AM", "Insc.Estadual inválida para AM Dígito 1 deveria ser 0-9 "},
        {"P1004249", "RJ", "Insc.Estadual inválida para RJ Dígito 1 deveria ser 1,7,8,9 "},
        // A registration of 9 digits in MT is read as its 11-digit zero-filled form, and one of 8 in BA as 9.
        {"130000019", "MT", ""},
        {"12345663", "BA", ""},
        // GO: prefixes other than 10, 11 and 20 to 29 are refused even when the digit matches.
        {"150000006", "GO", "Insc.Estadual inválida para GO Prefixo IE Inválido 10 ou 11 / 20 a 29"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidarIE(c.IE, c.UF), c.Msg) << c.IE << " " << c.UF;
}

TEST(IERegrasTest, ZeroFillAndShownDigit)
{
    TREVuValidador v;
    v.TipoDocto = TREVuValTipoDocto::docInscEst;
    v.Complemento = "SC";
    v.SetDocumento("51040859");
    EXPECT_FALSE(v.Validar());
    v.AjustarTamanho = true;
    EXPECT_TRUE(v.Validar()) << v.MsgErro();
    EXPECT_EQ(v.DoctoValidado(), "051040859");

    // With two check digits and a wrong first one, the message carries the first digit computed.
    v.AjustarTamanho = false;
    v.ExibeDigitoCorreto = true;
    v.Complemento = "PR";
    v.SetDocumento("1234567860");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "Insc.Estadual inválida para PR Dígito verificador inválido... Calculado: 5");
}

TEST(IERegrasTest, DisplayForms)
{
    const struct { const char* IE; const char* UF; const char* Expected; } cases[] = {
        {"123456789", "AM", "12.345.678-9"},
        {"12345678", "AM", "01.234.567-8"},
        {"0100482300112", "ac", "01.004.823/001-12"},
        {"P011004243002", "SP", "P-01100424.3/002"},
        {"110042490114", "SP", "110.042.490.114"},
        {"18100100000049", "PE", "18.1.001.0000004-9"},
        {"032141840", "PE", "0321418-40"},
        {"2000400400", "RN", "20.0.040.040-0"},
        {"29010227836", "TO", "29.01.022783-6"},
        {"290227836", "TO", "29.022.783-6"},
        {"0623079040081", "MG", "062.307.904/0081"},
        {"Isento", "SP", "Isento"},
        {"12345", "XX", "12345"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatarIE(c.IE, c.UF), c.Expected) << c.IE << " " << c.UF;
}

} // namespace
