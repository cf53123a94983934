#pragma once

// Expressions of report templates, as written inside [brackets] of a text:
//   LOTES."NOME"  <LOTES."NOME">      a field of a dataset's current row
//   TITULO  <TITULO>                  a report variable (any case)
//   Page#  TotalPages#  Line#         page number, page count, row number within its band
//   Date  Time  Now                   the clock
//   12  12.5  'texto'  True  False    literals (a decimal literal is an exact Currency)
//   + - * /  = <> < > <= >=  and or not  ( )
//   FormatFloat(mask, v) FormatCurr(mask, v) FormatDateTime(mask, d) FormatMoney(v) DateToStr(d)
//   IntToStr(v) FloatToStr(v) UpperCase(s) LowerCase(s) Trim(s) Copy(s, i, n) Length(s) IIF(c, a, b)
//   SUM(e [, DATASET])  COUNT([DATASET])  MIN(e [, DATASET])  MAX(e [, DATASET])  AVG(e [, DATASET])
// plus the functions a program registers. Numbers stay exact: integers and Currency add,
// subtract and multiply exactly (products and quotients of Currency round half up to four
// decimals); a Double anywhere makes the result a Double. Formats are pt-BR.

#include "platform/report/ReportService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class TExpression;

// An aggregate call (SUM, COUNT, MIN, MAX, AVG) inside an expression. Its value comes from the
// scope, which accumulates Argument over the rows of DataSet (empty: the band the aggregate's
// footer closes).
struct TAggregate {
    std::string Function;  // upper case
    const TExpression* Argument = nullptr; // null for COUNT
    std::string DataSet;   // upper case, or empty
};

// What an expression reads from the report while it is printed.
class IExpressionScope {
public:
    virtual ~IExpressionScope() = default;
    // The value of `field` in the current row of `dataSet`; throws EReportError for an unknown
    // dataset or field.
    virtual Variant FieldValue(std::string_view dataSet, std::string_view field) = 0;
    // A variable or a value of the report (Page#, ...); throws EReportError for an unknown name.
    virtual Variant Identifier(std::string_view name) = 0;
    // A function the program registered; throws EReportError for an unknown function.
    virtual Variant CallFunction(std::string_view name, const std::vector<Variant>& args) = 0;
    // The accumulated value of an aggregate.
    virtual Variant AggregateValue(const TAggregate& aggregate) = 0;
};

// A parsed expression. Copying is cheap (the tree is shared and never changes).
class TExpression {
public:
    // Parses `text`. Throws EReportError naming the text and the position of the fault.
    static TExpression Parse(std::string_view text);

    TExpression();
    ~TExpression();
    TExpression(const TExpression&);
    TExpression& operator=(const TExpression&);

    // Evaluates against `scope`. Throws EReportError (or EConvertError for values of the wrong
    // kind) naming the expression.
    Variant Evaluate(IExpressionScope& scope) const;
    // The aggregates in this expression, in the order written; they live as long as any copy.
    std::vector<const TAggregate*> Aggregates() const;
    const std::string& Text() const noexcept;
    bool Empty() const noexcept;

    struct TNode;
    struct TStore;

private:
    std::shared_ptr<const TNode> m_root;
    std::shared_ptr<TStore> m_store; // aggregates and their argument expressions
    std::string m_text;
};

// One piece of a text: literal text, or an expression written in [brackets].
struct TTextPart {
    bool IsExpression = false;
    std::string Literal;
    TExpression Expression;
};

// Splits a text with [expressions] into its pieces. "[[" writes a literal "["; a "]" inside a
// quoted string does not close the expression. Throws EReportError for a "[" never closed and
// for a faulty expression.
std::vector<TTextPart> ParseTemplateText(std::string_view text);

// A value as a report shows it: with `format` (a number pattern for numbers, a date pattern for
// dates) when not empty, else the run-time's pt-BR text. Null gives "".
std::string FormatReportValue(const Variant& value, std::string_view format);

// Exact arithmetic on report values (see the file comment); exposed for the aggregates.
Variant AddValues(const Variant& a, const Variant& b);

// How many times this thread's reports read something besides their job: the clock (Date, Time,
// Now), a template or an image from a file, a database. A report prepared while the count stayed
// the same depends on its job alone.
unsigned long OutsideReads() noexcept;
void CountOutsideRead() noexcept;

} // namespace report
