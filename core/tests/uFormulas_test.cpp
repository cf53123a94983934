#include "core/routines/uFormulas.h"

#include <gtest/gtest.h>

namespace {

Currency C(const char* s) { return Currency::Parse(s); }

TEST(uFormulasTest, Evaluator)
{
    const struct { const char* Formula; int Casas; const char* Texto; } cases[] = {
        {"-2*3", 0, "-6"},
        {"2*-3", 0, "-6"},
        {"2--3", 0, "5"},
        {"10/4", 2, "2,50"},
        {"1 000+1", 0, "1001"},
        {"(2+3", 0, "5"},
        {"2+3)*4", 0, "5"},
        {"2+3*4", 0, "14"},
        {"(2+3)*4", 0, "20"},
        {"8/2/2", 0, "2"},
        {"10-2-3", 0, "5"},
        {"2.5.1*2", 1, "5,0"},
        {"180", 6, "180,000000"},
        {"+-+4", 0, "-4"},
        {"1/3", 4, "0,3333"},
        {"1/0", 2, "INF"},
        {"0/0", 2, "NAN"},
        {"   ", 2, "0,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(CalculaFormula(c.Formula, c.Casas), c.Texto) << c.Formula;
}

TEST(uFormulasTest, UnknownFactorsAreErrorsThatNameThem)
{
    const struct { const char* Formula; const char* Message; } cases[] = {
        {"BCICMS * 2", "Fator desconhecido na fórmula: \"BCICMS\""},
        {"2 * $", "Fator desconhecido na fórmula: \"$\""},
        {"2 *", "Fórmula incompleta: \"2 *\""},
    };
    for (const auto& c : cases) {
        try {
            CalculaFormula(c.Formula, 2);
            ADD_FAILURE() << c.Formula;
        } catch (const EFormulaError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Formula;
        }
    }
    EXPECT_THROW(CalculaFormulaICMS("BCICMS * FOO", 1, 0, 0, 0, 0, 0, 0, 0), EFormulaError);
}

TEST(uFormulasTest, ItemAmountRoutines)
{
    const Currency z;
    const struct { Currency Got; Currency Expected; const char* What; } cases[] = {
        {CalculaFormulaICMS("( BCICMS * ( ALICMS / 100))", 1000, z, 18, z, z, z, z, z), C("180"), "ICMS value"},
        {CalculaFormulaICMS("( bcicms * ( alicms / 100))", 1000, z, 18, z, z, z, z, z), C("180"), "lower case"},
        {CalculaFormulaICMS("BCICMS * ALICMS / 100", C("1234.5"), z, 7, z, z, z, z, z), C("86.42"), "1234.5 x 7% = 86.415, half to even"},
        {CalculaFormulaICMS("BCICMS / 0", 1000, z, 18, z, z, z, z, z), z, "division by zero"},
        {CalculaFormulaICMS("0/0", 1000, z, 18, z, z, z, z, z), z, "undefined"},
        {CalculaFormulaICMS("BCICMS * (1 - RED / 100) * ALICMS / 100", 1000, z, 18, z, z, z, C("33.33"), z), C("120.01"), "reduced base"},
        {CalculaFormulaBCICMS("VLP", 18, z, 100, z, z, z, z, 10, 7, 5, 2, z), C("110"), "VLP"},
        {CalculaFormulaBCICMS("VBP + VLRIPI", 18, z, 100, z, z, z, z, z, z, z, z, C("5.5555")), C("105.556"), "3 places"},
        {CalculaFormulaICMSST("VLP * (1 + PSTICMS / 100) * ALSTICMS / 100 - BCICMS * ALICMS / 100", 100, 10, 5, z, z, z, z,
                              40, 105, z, 12, 18),
         C("13.86"), "ST value: 105 x 1.4 x 18% - 105 x 12%"},
        {CalculaFormulaBCICMSST("DESC", z, z, z, z, z, z, z, z, z, z, C("0.1237"), z, z, z), C("0.124"), "DESC to 3 places first"},
        {CalculaFormulaBCICMSST("PICMS", z, z, z, z, z, C("4.5555"), z, z, z, z, z, z, z, z), C("4.56"), "PICMS to 2 places first"},
        {CalculaFormulaBCICMSST("VLICMS + VLSTICMS", C("18"), C("2.5"), z, z, z, z, z, z, z, z, z, z, z, z), C("20.5"), "values"},
        {CalculaFormulaBCIPI("VLP", 100, 10, 7, 5, 2), C("110"), "IPI base"},
        {CalculaFormulaBCIPI("", 100, 10, 7, 5, 2), z, "empty formula"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
}

TEST(uFormulasTest, TaxHelpers)
{
    EXPECT_EQ(AplicaPercentual(C("333.33"), 10), C("33.33"));
    EXPECT_EQ(AplicaPercentual(C("0.25"), 50), C("0.12"));
    EXPECT_EQ(AplicaPercentual(C("0.35"), 50), C("0.18"));
    EXPECT_EQ(AplicaPercentual(C("1000"), C("6.5")), C("65"));

    const struct { const char* Cst; const char* Situacao; } csts[] = {
        {"00", "TT"}, {"0", "TT"}, {"20", "TT"}, {"101", "TT"}, {"102", "TT"}, {"10", "FF"}, {"30", "FF"},
        {"60", "FF"}, {"201", "FF"}, {"202", "FF"}, {"203", "FF"}, {"500", "FF"}, {"40", "II"}, {"300", "II"},
        {"41", "NN"}, {"400", "NN"}, {"070", "N"}, {"51", "N"}, {"90", "N"}, {"900", "N"},
    };
    for (const auto& c : csts) EXPECT_EQ(CSTParaSituacaoTributaria(c.Cst), c.Situacao) << c.Cst;
    EXPECT_THROW(CSTParaSituacaoTributaria("A0"), EConvertError);

    const struct { const char* De; const char* Para; int Aliquota; } rates[] = {
        {"SP", "BA", 7}, {"SP", "MG", 12}, {"BA", "SP", 12}, {"MG", "BA", 12}, {"RS", "EX", 4}, {"BA", "EX", 4},
        {"sc", "pe", 7}, {"PR", "RJ", 12}, {"RJ", "ES", 7}, {"RS", "DF", 7}, {"GO", "AM", 12}, {"SP", "XX", 0},
    };
    for (const auto& r : rates) EXPECT_EQ(AliquotaICMSInterestadual(r.De, r.Para), Currency(r.Aliquota)) << r.De << "->" << r.Para;

    const struct { const char* Codigo; bool Valido; } codes[] = {
        {"SP000001", true}, {"sp.123456", true}, {" RS012345 ", true}, {"12345678", false},
        {"SPABCDEF", false}, {"SP000000", false}, {"", false}, {"ÇÃ12", false},
    };
    for (const auto& c : codes) EXPECT_EQ(ValidaCodigoBeneficio(c.Codigo), c.Valido) << c.Codigo;
}

// The rule's formulas of one item in the order the documents take them: the ICMS-ST base sees the
// ST value, model "02" drops IPI and ST, and a formula that does not evaluate is named with its text.
TEST(uFormulasTest, TheRulesFormulasOfAnItem)
{
    TRegraFormulas r{"VBP", "VLP+VLRIPI", "BCICMS*ALICMS/100", "VLSTICMS/ALSTICMS*100", "VLP*1.4*ALSTICMS/100-BCICMS*ALICMS/100"};
    r.ALICMS = 18;
    r.ALSTICMS = 18;
    r.ALIPI = 10;
    const TValoresFormulas v{C("100"), C("0"), C("0"), C("0"), C("0")};
    const TTributosFormulas t = CalculaTributosFormulas(r, v, false);
    EXPECT_EQ(t.BaseIPI, C("100"));
    EXPECT_EQ(t.ValorIPI, C("10"));
    EXPECT_EQ(t.BaseICMS, C("110"));
    EXPECT_EQ(t.ValorICMS, C("19.8"));
    EXPECT_EQ(t.ValorICMSST, C("5.4"));
    EXPECT_EQ(t.BaseICMSST, C("30"));
    const TTributosFormulas papel = CalculaTributosFormulas(r, v, true);
    EXPECT_EQ(papel.ValorIPI + papel.BaseICMSST + papel.ValorICMSST, Currency());
    EXPECT_EQ(papel.BaseICMS, C("100"));

    r.ValorICMS = "BCICMS*ALIQ";
    try {
        CalculaTributosFormulas(r, v, false);
        ADD_FAILURE() << "a formula with an unknown name was evaluated";
    } catch (const EFormulaError& e) {
        EXPECT_EQ(e.Message().rfind("Fórmula do valor do ICMS (\"BCICMS*ALIQ\"): ", 0), 0u) << e.Message();
    }
}

TEST(uFormulasTest, SharesAndTheApproximateTaxNote)
{
    const struct { const char* Valor; const char* Item; const char* Base; const char* Parte; } casos[] = {
        {"10", "50", "150", "3.33"}, {"10", "0", "150", "0"}, {"-5", "50", "100", "0"}, {"7", "50", "0", "0"},
        {"0.05", "1", "2", "0.02"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ParteRateio(C(c.Valor), C(c.Item), C(c.Base)), C(c.Parte)) << c.Valor << " x " << c.Item << " / " << c.Base;
    const Currency total = AplicaPercentual(C("100"), C("4.2")) + AplicaPercentual(C("100"), C("18"));
    EXPECT_EQ(TextoTributosAproximados(total, "24.1.A"), " Tributos aprox. R$22,2FONTE IBPT (24.1.A)");
}

} // namespace
