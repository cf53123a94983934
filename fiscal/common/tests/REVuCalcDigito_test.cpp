#include "fiscal/common/validators/REVuValidador.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CalcCase {
    const char* Documento;
    int Inicial, Final, Atual;
    TREVuCalcDigFormula Formula;
    int Soma, Modulo, Digito;
};

std::ostream& operator<<(std::ostream& os, const CalcCase& c)
{
    return os << '"' << c.Documento << "\" weights " << c.Inicial << ".." << c.Final << " start " << c.Atual
              << " formula " << static_cast<int>(c.Formula);
}

class CalcDigitoTest : public testing::TestWithParam<CalcCase> {};

TEST_P(CalcDigitoTest, SumRemainderAndDigit)
{
    const CalcCase& c = GetParam();
    TREVuCalcDigito calc;
    calc.Documento = c.Documento;
    calc.MultiplicadorInicial = c.Inicial;
    calc.MultiplicadorFinal = c.Final;
    calc.MultiplicadorAtual = c.Atual;
    calc.FormulaDigito = c.Formula;
    calc.Calcular();
    EXPECT_EQ(calc.SomaDigitos(), c.Soma);
    EXPECT_EQ(calc.ModuloFinal(), c.Modulo);
    EXPECT_EQ(calc.DigitoFinal(), c.Digito);
    EXPECT_EQ(calc.Documento, c.Documento);
}

using F = TREVuCalcDigFormula;
INSTANTIATE_TEST_SUITE_P(Cases, CalcDigitoTest, testing::Values(
    // An empty text gives zeros under every formula.
    CalcCase{"", 2, 9, 0, F::frModulo11, 0, 0, 0},
    CalcCase{"", 2, 9, 0, F::frModulo10PIS, 0, 0, 0},
    CalcCase{"", 2, 9, 0, F::frModulo10, 0, 0, 0},
    // Standard weights: the last character weighs 2, restarting after 9.
    CalcCase{"12345678", 2, 9, 0, F::frModulo11, 156, 2, 9},
    CalcCase{"123456789", 2, 9, 0, F::frModulo11, 202, 4, 7},
    // Remainder 1: modulo 11 gives 0, the PIS form gives 10 turned into 0.
    CalcCase{"1", 12, 12, 0, F::frModulo11, 12, 1, 0},
    CalcCase{"1", 12, 12, 0, F::frModulo10PIS, 12, 1, 0},
    // Modulo 10 sums the two digits of a product above 9 (7 x 2 = 14 counts 5; 9 x 3 = 27 counts 9).
    CalcCase{"7", 2, 2, 0, F::frModulo10, 5, 5, 5},
    CalcCase{"97", 2, 9, 0, F::frModulo10, 14, 4, 6},
    // A three-digit product keeps its first two digits only: 9 x 16 = 144 counts 1 + 4.
    CalcCase{"9", 16, 16, 0, F::frModulo10, 5, 5, 5},
    // Weights 5 to 15: the last character 5, the eleventh from the end 15, then 5 again.
    CalcCase{"100000000001", 5, 15, 0, F::frModulo11, 5 + 5, 10, 1},
    CalcCase{"10000000000", 5, 15, 0, F::frModulo11, 15, 4, 7},
    // A descending cycle 9 down to 2 starts at 9 and restarts at 9.
    CalcCase{"100000001", 9, 2, 5, F::frModulo11, 9 + 9, 7, 4},
    // A starting weight inside the cycle is used for the last character.
    CalcCase{"1", 2, 9, 4, F::frModulo11, 4, 4, 7},
    // Letters are worth their code minus 48 ("A" = 17).
    CalcCase{"A", 2, 9, 0, F::frModulo11, 34, 1, 0}));

TEST(CalcDigitoTest, CalculoPadraoResetsWeightsAndKeepsTheText)
{
    TREVuCalcDigito calc;
    calc.Documento = "12345678";
    calc.MultiplicadorInicial = 5;
    calc.MultiplicadorFinal = 15;
    calc.MultiplicadorAtual = 7;
    calc.FormulaDigito = TREVuCalcDigFormula::frModulo10;
    calc.CalculoPadrao();
    calc.Calcular();
    EXPECT_EQ(calc.Documento, "12345678");
    EXPECT_EQ(calc.DigitoFinal(), 9);
}

TEST(CalcDigitoTest, Modulo11RoutineReturnsTheDigitAsText)
{
    EXPECT_EQ(Modulo11("12345678", 2, 9), "9");
    EXPECT_EQ(Modulo11("1", 12, 12), "0");
}

} // namespace
