#include "fiscal/common/utils/REVuExtenso.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using I = TREVuExtensoIdioma;
using F = TREVuExtensoFormato;

struct ExtensoCase {
    I Idioma;
    F Formato;
    double Valor;
    const char* Texto;
};

std::ostream& operator<<(std::ostream& os, const ExtensoCase& c)
{
    return os << "language " << static_cast<int>(c.Idioma) << " format " << static_cast<int>(c.Formato) << " value "
              << c.Valor;
}

class ExtensoTest : public testing::TestWithParam<ExtensoCase> {};

TEST_P(ExtensoTest, AsOnACheque)
{
    const ExtensoCase& c = GetParam();
    TREVuExtenso e;
    e.SetIdioma(c.Idioma);
    EXPECT_EQ(e.ValorToTexto(c.Valor, c.Formato), c.Texto);
}

INSTANTIATE_TEST_SUITE_P(Portugues, ExtensoTest, testing::Values(
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1234.56, "Hum Mil, Duzentos e Trinta e Quatro Reais e Cinquenta e Seis Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1, "Um Real"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2.5, "Dois Reais e Cinquenta Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 0.01, "Zero e Um Centavo"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 0, "Zero"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 100, "Cem Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 101, "Cento e Um Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 21, "Vinte e Um Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 15, "Quinze Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1000, "Hum Mil Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1100, "Hum Mil e Cem Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1100.5, "Hum Mil, Cem Reais e Cinquenta Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1000.5, "Hum Mil Reais e Cinquenta Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2000, "Dois Mil Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1000000, "Um Milhão de Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2000100, "Dois Milhões e Cem Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 200000000000, "Duzentos Bilhões de Reais"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 1234567.89,
                "Um Milhão, Duzentos e Trinta e Quatro Mil, Quinhentos e Sessenta e Sete Reais e Oitenta e Nove Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 999999999999.99,
                "Novecentos e Noventa e Nove Bilhões, Novecentos e Noventa e Nove Milhões, Novecentos e Noventa e "
                "Nove Mil, Novecentos e Noventa e Nove Reais e Noventa e Nove Centavos"},
    // Rounding to centavos: a half goes to the even centavo, anything past the half goes up.
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2.125, "Dois Reais e Doze Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2.135, "Dois Reais e Quatorze Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 2.1251, "Dois Reais e Treze Centavos"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, 0.999, "Um Real"},
    ExtensoCase{I::idiPortuguesBr, F::extPadrao, -5, "Zero"},
    ExtensoCase{I::idiPortuguesBr, F::extQuilo, 1.25, "Um Quilo e Duzentos e Cinquenta Gramas"},
    ExtensoCase{I::idiPortuguesBr, F::extQuilo, 1000.001, "Um Mil Quilos e Um Grama"},
    ExtensoCase{I::idiPortuguesBr, F::extDolar, 1.01, "Um Dólar e Um Centavo de Dólar"}));

INSTANTIATE_TEST_SUITE_P(Outros, ExtensoTest, testing::Values(
    ExtensoCase{I::idiIngles, F::extDolar, 101, "One hundred and One Dollars"},
    ExtensoCase{I::idiIngles, F::extDolar, 21.05, "Twenty and One Dollars and Five Cents"},
    ExtensoCase{I::idiIngles, F::extPadrao, 1000000, "One Million Reais"},
    ExtensoCase{I::idiEspanhol, F::extPadrao, 1234.56, "Uno Miles, Doscientos y Treinta y Cuatro Reales y Cincuenta y Seis Centavos"},
    ExtensoCase{I::idiEspanhol, F::extQuilo, 2, "Dos Kilos"},
    ExtensoCase{I::idiCustom, F::extPadrao, 100, "Cem "},
    ExtensoCase{I::idiCustom, F::extPadrao, 1000, "Um Mil "}));

TEST(ExtensoComponentTest, ValuesAndLimits)
{
    TREVuExtenso e;
    EXPECT_EQ(e.ValorToTexto(5), "Cinco ");
    EXPECT_EQ(e.ValorToTexto(0), "Zero");
    e.SetIdioma(I::idiPortuguesBr);
    e.SetValor(10);
    try {
        e.SetValor(1000000000000.0);
        FAIL() << "expected an exception";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), "Valor acima do permitido");
    }
    EXPECT_EQ(e.Texto(), "Dez Reais") << "the text stays as it was";
    EXPECT_EQ(e.Valor(), 10);

    e.SetZeroAEsquerda(false);
    e.SetValor(0.01);
    EXPECT_EQ(e.Texto(), "Um Centavo");
    EXPECT_EQ(e.StrMoedas(), "Reais");
}

TEST(ExtensoComponentTest, CustomNamesSwitchToTheCustomLanguage)
{
    TREVuExtenso e;
    e.SetIdioma(I::idiPortuguesBr);
    e.SetStrMoeda("Real");  // already the language's value: nothing changes
    EXPECT_EQ(e.Idioma(), I::idiPortuguesBr);

    e.SetStrMoedas("Pesos");
    EXPECT_EQ(e.Idioma(), I::idiCustom);
    EXPECT_EQ(e.StrMoedas(), "Pesos");
    EXPECT_EQ(e.StrMoeda(), "") << "the other names are those of the new custom language";
    e.SetStrMoeda("Peso");
    e.SetStrCentavo("Centavo");
    e.SetStrCentavos("Centavos");
    e.SetValor(1.01);
    EXPECT_EQ(e.Texto(), "Um Peso e Um Centavo");
    e.SetValor(2.5);
    EXPECT_EQ(e.Texto(), "Dois Pesos e Cinquenta Centavos");

    e.Clear();
    EXPECT_EQ(e.Texto(), "");
    EXPECT_EQ(e.ValorToTexto(2), "Dois ");
}

} // namespace
