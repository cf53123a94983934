#include "fiscal/common/validators/REVuTXTUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TXTUtilsTest, Checks)
{
    const struct { bool Got; bool Expected; const char* What; } cases[] = {
        {UFValida("SP"), true, "UF SP"},
        {UFValida("EX"), true, "UF EX"},
        {UFValida("XX"), false, "UF XX"},
        {UFValida(""), false, "UF empty"},
        {CodConsValido("01", "77"), true, "model 01, any class"},
        {CodConsValido("06", "00"), false, "model 06, class 00"},
        {CodConsValido("06", "08"), true, "model 06, class 08"},
        {CodConsValido("28", "09"), false, "model 28, class 09"},
        {CodConsValido("29", "00"), true, "model 29, class 00"},
        {CodConsValido("29", "08"), false, "model 29, class 08"},
        {CodConsValido("29", "99"), true, "model 29, class 99"},
        {CodConsValido("29", " 99"), false, "model 29, padded class"},
        {CodGeneroValido("07"), true, "genre 07"},
        {CodGeneroValido("7"), false, "genre 7"},
        {CodGeneroValido(" 07"), false, "genre padded"},
        {CodGeneroValido("99"), true, "genre 99"},
        {CEPValido("01310100", "SP"), true, "CEP SP"},
        {CEPValido("01310100", "RJ"), false, "CEP of SP for RJ"},
        {CEPValido("01310100", ""), true, "CEP without state"},
        {CNPJValido(""), true, "empty CNPJ"},
        {CNPJValido(" "), false, "blank CNPJ"},
        {CNPJValido("11222333000181"), true, "valid CNPJ"},
        {CNPJValido("12ABC34501DE35"), true, "alphanumeric CNPJ"},
        {CNPJValido("11222333000182"), false, "invalid CNPJ"},
        {CPFValido(""), true, "empty CPF"},
        {CPFValido("11144477735"), true, "valid CPF"},
        {CPFValido("11144477736"), false, "invalid CPF"},
        {IEValida("", "SP"), false, "empty IE"},
        {IEValida("ISENTO", "RS"), true, "ISENTO"},
        {IEValida("110042490114", "SP"), true, "valid IE"},
        {IEValida("110042490114", "RJ"), false, "IE of SP for RJ"},
        {CodMunicipioValido(3550308), true, "São Paulo"},
        {CodMunicipioValido(5300108), true, "Brasília"},
        {CodMunicipioValido(1100015), true, "first code of RO"},
        {CodMunicipioValido(9999999), true, "abroad"},
        {CodMunicipioValido(0), false, "zero"},
        {CodMunicipioValido(355030), false, "six digits without the check digit"},
        {CodMunicipioValido(3550309), false, "wrong last digit"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
}

TEST(TXTUtilsTest, MunicipalityTableHoldsEveryState)
{
    // One known code per state (the capitals), so a table cut short fails.
    const int capitais[] = {1100205, 1200401, 1302603, 1400100, 1501402, 1600303, 1721000, 2111300, 2211001,
                            2304400, 2408102, 2507507, 2611606, 2704302, 2800308, 2927408, 3106200, 3205309,
                            3304557, 3550308, 4106902, 4205407, 4314902, 5002704, 5103403, 5208707, 5300108};
    for (int c : capitais) EXPECT_TRUE(CodMunicipioValido(c)) << c;
}

TEST(TXTUtilsTest, Selectors)
{
    EXPECT_EQ(CompletarZerosEsquerda("12345", 3), "12345");
    EXPECT_EQ(CompletarZerosEsquerda("7", 3), "007");
    EXPECT_EQ(CompletarZerosEsquerda("", 2), "00");
    EXPECT_EQ(IfThenChar(true, 'S', 'N'), 'S');
    EXPECT_EQ(IfThenChar(false, 'S', 'N'), 'N');
    EXPECT_EQ(IfThenCurrency(false, Currency(1), Currency::Parse("2,5")), Currency::Parse("2,5"));
}

} // namespace
