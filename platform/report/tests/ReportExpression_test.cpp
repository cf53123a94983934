#include "platform/report/ReportExpression.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <map>

namespace report_expression_teste {

using namespace report;

namespace {

// One row of ITENS and a few variables.
class TFakeScope : public IExpressionScope {
public:
    Variant FieldValue(std::string_view ds, std::string_view field) override
    {
        if (ds != "ITENS" && ds != "itens") throw EReportError("Dataset " + std::string(ds) + " não encontrado");
        std::string f(field);
        if (f == "QTD") return Variant(3);
        if (f == "PRECO") return Variant(Currency::Parse("10.10"));
        if (f == "PESO") return Variant(0.5);
        if (f == "NOME") return Variant("Café");
        if (f == "DATA") return Variant::Date(EncodeDate(2024, 3, 5));
        if (f == "VAZIO") return Variant();
        throw EReportError("Campo " + f + " não encontrado");
    }
    Variant Identifier(std::string_view name) override
    {
        if (name == "TITULO") return Variant("Lotes");
        if (name == "IDEMPRESA") return Variant(1);
        if (name == "Page#") return Variant(2);
        throw EReportError("Variável " + std::string(name) + " não encontrada");
    }
    Variant CallFunction(std::string_view name, const std::vector<Variant>& args) override
    {
        if (name == "SONUMEROS") {
            std::string out;
            for (char c : args.at(0).AsString())
                if (c >= '0' && c <= '9') out += c;
            return Variant(out);
        }
        throw EReportError("Função " + std::string(name) + " desconhecida");
    }
    Variant AggregateValue(const TAggregate& a) override { return Variant(a.Function + ":" + a.DataSet); }
};

struct TExprCase {
    const char* Expression;
    const char* Expected; // FormatReportValue(value, "")
    TVarType Type;
};

std::ostream& operator<<(std::ostream& os, const TExprCase& c) { return os << c.Expression; }

class ExpressionValues : public ::testing::TestWithParam<TExprCase> {};

TEST_P(ExpressionValues, EvaluateToExpectedTextAndKind)
{
    TFakeScope scope;
    Variant v = TExpression::Parse(GetParam().Expression).Evaluate(scope);
    EXPECT_EQ(FormatReportValue(v, ""), GetParam().Expected);
    EXPECT_EQ(v.Type(), GetParam().Type) << VarTypeName(v.Type());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionValues, ::testing::Values(
    TExprCase{"ITENS.\"PRECO\"", "10,1", TVarType::Currency},
    TExprCase{"<ITENS.\"PRECO\">", "10,1", TVarType::Currency},
    TExprCase{"ITENS.NOME", "Café", TVarType::String},
    TExprCase{"ITENS.\"QTD\" * ITENS.\"PRECO\"", "30,3", TVarType::Currency},
    TExprCase{"0.1 + 0.2", "0,3", TVarType::Currency},        // exact, never 0.30000000000000004
    TExprCase{"10 / 4", "2,5", TVarType::Currency},
    TExprCase{"10 / 3", "3,3333", TVarType::Currency},
    TExprCase{"1 + 2 * 3 - (4 - 1)", "4", TVarType::Integer},
    TExprCase{"-ITENS.\"QTD\" + 1", "-2", TVarType::Integer},
    TExprCase{"ITENS.\"PESO\" * 2", "1", TVarType::Double},
    TExprCase{"'Lote ' + TITULO + ' ' + IDEMPRESA", "Lote Lotes 1", TVarType::String},
    TExprCase{"'O''Brien'", "O'Brien", TVarType::String},
    TExprCase{"ITENS.\"VAZIO\" + 5", "5", TVarType::Integer},
    TExprCase{"ITENS.\"QTD\" >= 3 and not (TITULO = 'X')", "True", TVarType::Boolean},
    TExprCase{"ITENS.\"PRECO\" <> 10.1 or 1 > 2", "False", TVarType::Boolean},
    TExprCase{"IIF(ITENS.\"QTD\" > 2, 'muitos', 1 / 0)", "muitos", TVarType::String}, // the other branch is not run
    TExprCase{"FormatFloat('#,##0.00', 1234.5)", "1.234,50", TVarType::String},
    TExprCase{"FormatCurr('0.00', ITENS.\"PRECO\" / 3)", "3,37", TVarType::String},
    TExprCase{"FormatMoney(ITENS.\"QTD\" * ITENS.\"PRECO\")", "R$ 30,30", TVarType::String},
    TExprCase{"FormatDateTime('dd/mm/yyyy', ITENS.\"DATA\")", "05/03/2024", TVarType::String},
    TExprCase{"ITENS.\"DATA\" + 30", "04/04/2024", TVarType::DateTime},
    TExprCase{"UpperCase(ITENS.NOME) + Copy('abcdef', 2, 3)", "CAFÉbcd", TVarType::String},
    TExprCase{"SONUMEROS('12.345/0001-99')", "12345000199", TVarType::String},
    TExprCase{"Page#", "2", TVarType::Integer},
    TExprCase{"SUM(ITENS.\"PRECO\", LOTES)", "SUM:LOTES", TVarType::String},
    TExprCase{"COUNT()", "COUNT:", TVarType::String}));

struct TFaultCase {
    const char* Expression;
    const char* MessagePart;
};

std::ostream& operator<<(std::ostream& os, const TFaultCase& c) { return os << c.Expression; }

class ExpressionFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(ExpressionFaults, ThrowReportErrorNamingTheFault)
{
    TFakeScope scope;
    try {
        TExpression::Parse(GetParam().Expression).Evaluate(scope);
        FAIL() << "no exception";
    } catch (const EReportError& e) {
        EXPECT_NE(e.Message().find(GetParam().MessagePart), std::string::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionFaults, ::testing::Values(
    TFaultCase{"'aberto", "not closed"},
    TFaultCase{"(1 + 2", "\")\" was expected"},
    TFaultCase{"1 +", "ends too early"},
    TFaultCase{"1 2", "unexpected text"},
    TFaultCase{"LOTES.\"X\"", "Dataset LOTES"},
    TFaultCase{"ITENS.\"NADA\"", "Campo NADA"},
    TFaultCase{"DESCONHECIDA", "Variável DESCONHECIDA"},
    TFaultCase{"XPTO(1)", "Função XPTO"},
    TFaultCase{"1 / 0", "Divisão por zero"},
    TFaultCase{"'a' * 2", "Operação"},
    TFaultCase{"SUM(SUM(1))", "cannot hold another"},
    TFaultCase{"FormatFloat('0')", "espera 2"}));

// Texts built to be deeper than any report needs: each is refused with a message, where evaluating
// (or freeing) such a tree once ran out of stack.
TEST(ExpressionFaults, DeepNestingAndHugeNumbersAreRefused)
{
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"5,000 parentheses", repeat("(", 5000) + "1" + repeat(")", 5000), "levels of nesting"},
        {"5,000 signs", repeat("-", 5000) + "1", "levels of nesting"},
        {"5,000 nots", repeat("not ", 5000) + "true", "levels of nesting"},
        {"nested calls", repeat("ABS(", 5000) + "1" + repeat(")", 5000), "levels of nesting"},
        {"a chain of 5,000 sums", "1" + repeat(" + 1", 5000), "operations in a row"},
        {"a decimal beyond any number", repeat("9", 400) + ".5", "number out of range"},
    };
    TFakeScope scope;
    for (const auto& c : cases) {
        try {
            TExpression::Parse(c.text).Evaluate(scope);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EReportError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message().substr(0, 200);
        }
    }
    // What a report really writes is far inside the limits.
    EXPECT_EQ(TExpression::Parse(repeat("(", 100) + "1" + repeat(")", 100) + repeat(" + 1", 500)).Evaluate(scope).AsInteger(), 501);
}

struct TTextCase {
    const char* Text;
    const char* Expected;
};

std::ostream& operator<<(std::ostream& os, const TTextCase& c) { return os << c.Text; }

class TemplateTexts : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TemplateTexts, SplitAndEvaluate)
{
    TFakeScope scope;
    std::string out;
    for (const auto& p : ParseTemplateText(GetParam().Text)) out += p.IsExpression ? FormatReportValue(p.Expression.Evaluate(scope), "") : p.Literal;
    EXPECT_EQ(out, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateTexts, ::testing::Values(
    TTextCase{"Sem expressões", "Sem expressões"},
    TTextCase{"[ITENS.\"QTD\"] x [ITENS.\"PRECO\"]", "3 x 10,1"},
    TTextCase{"[[literal] [TITULO]", "[literal] Lotes"},
    TTextCase{"[IIF(1 = 1, 'a]b', 'c')]!", "a]b!"},
    TTextCase{"[ITENS.\"VAZIO\"]|", "|"}));

TEST(TemplateTextFaults, UnclosedBracketNamesTheText)
{
    EXPECT_THROW(ParseTemplateText("Total [SUM(ITENS.\"X\")"), EReportError);
}

TEST(ReportValueFormats, FormatAppliesToNumbersAndDatesOnly)
{
    struct {
        Variant Value;
        const char* Format;
        const char* Expected;
    } cases[] = {
        {Variant(Currency::Parse("1234.5")), "#,##0.00", "1.234,50"},
        {Variant(7), "000", "007"},
        {Variant(2.5), "0.0", "2,5"},
        {Variant::Date(EncodeDate(2024, 12, 31)), "dd/mm/yy", "31/12/24"},
        {Variant("texto"), "#,##0.00", "texto"},
        {Variant(), "#,##0.00", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatReportValue(c.Value, c.Format), c.Expected) << c.Value << " " << c.Format;
}

} // namespace

}  // namespace report_expression_teste
