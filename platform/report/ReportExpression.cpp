#include "platform/report/ReportExpression.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace report {

struct TExpression::TNode {
    enum class K { Literal, Field, Ident, Neg, Not, Binary, Call, Aggregate };
    K Kind = K::Literal;
    int Depth = 1;  // of the tree below and including this node
    Variant Value;
    std::string A;  // dataset, identifier, function name or operator
    std::string B;  // field
    std::vector<std::shared_ptr<const TNode>> Args;
    const TAggregate* Agg = nullptr;
};

struct TExpression::TStore {
    std::vector<std::unique_ptr<TAggregate>> Aggregates;
    std::vector<std::unique_ptr<TExpression>> Arguments;
};

namespace {

using TNode = TExpression::TNode;
using TNodePtr = std::shared_ptr<const TNode>;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool IsIdentChar(char c) { return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// An expression is evaluated (and freed) by walking its tree: deeper trees than any report needs,
// whether from nested parentheses or a long chain of operators, are refused while parsing.
constexpr int kMaxNesting = 200;
constexpr int kMaxTreeDepth = 1000;

bool IsAggregateName(const std::string& upper)
{
    return upper == "SUM" || upper == "COUNT" || upper == "MIN" || upper == "MAX" || upper == "AVG";
}

class TParser {
public:
    TParser(std::string_view text, TExpression::TStore& store) : m_text(text), m_store(store) {}

    TNodePtr ParseAll()
    {
        TNodePtr n = ParseOr();
        Skip();
        if (m_pos != m_text.size()) Fail("unexpected text");
        return n;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw EReportError("Erro na expressão \"" + std::string(m_text) + "\" (posição " + std::to_string(m_pos + 1) + "): " + what);
    }
    void Skip()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    }
    bool Peek(std::string_view s)
    {
        Skip();
        return m_text.substr(m_pos, s.size()) == s;
    }
    bool Take(std::string_view s)
    {
        if (!Peek(s)) return false;
        m_pos += s.size();
        return true;
    }
    // A keyword: the word followed by something that cannot continue an identifier.
    bool TakeWord(std::string_view w)
    {
        Skip();
        if (m_pos + w.size() > m_text.size()) return false;
        if (!SameText(m_text.substr(m_pos, w.size()), w)) return false;
        if (m_pos + w.size() < m_text.size() && IsIdentChar(m_text[m_pos + w.size()])) return false;
        m_pos += w.size();
        return true;
    }
    TNodePtr Make(TNode n) const
    {
        for (const TNodePtr& a : n.Args) n.Depth = std::max(n.Depth, a->Depth + 1);
        if (n.Depth > kMaxTreeDepth) Fail("the expression holds more than " + std::to_string(kMaxTreeDepth) + " operations in a row");
        return std::make_shared<const TNode>(std::move(n));
    }
    // Counts one level of nesting (parentheses, arguments, signs, "not") for as long as it lives.
    struct TNesting {
        TNesting(const TParser& p) : m_parser(p)
        {
            if (++p.m_nesting > kMaxNesting) p.Fail("more than " + std::to_string(kMaxNesting) + " levels of nesting");
        }
        ~TNesting() { --m_parser.m_nesting; }
        const TParser& m_parser;
    };
    TNodePtr Binary(std::string op, TNodePtr l, TNodePtr r) const
    {
        TNode n;
        n.Kind = TNode::K::Binary;
        n.A = std::move(op);
        n.Args = {std::move(l), std::move(r)};
        return Make(std::move(n));
    }

    TNodePtr ParseOr()
    {
        TNodePtr l = ParseAnd();
        while (TakeWord("or")) l = Binary("or", l, ParseAnd());
        return l;
    }
    TNodePtr ParseAnd()
    {
        TNodePtr l = ParseNot();
        while (TakeWord("and")) l = Binary("and", l, ParseNot());
        return l;
    }
    TNodePtr ParseNot()
    {
        if (TakeWord("not")) {
            TNesting nesting(*this);
            TNode n;
            n.Kind = TNode::K::Not;
            n.Args = {ParseNot()};
            return Make(std::move(n));
        }
        return ParseCompare();
    }
    TNodePtr ParseCompare()
    {
        TNodePtr l = ParseAdd();
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (Take(op)) return Binary(op, l, ParseAdd());
        }
        return l;
    }
    TNodePtr ParseAdd()
    {
        TNodePtr l = ParseMul();
        for (;;) {
            if (Take("+")) l = Binary("+", l, ParseMul());
            else if (Take("-")) l = Binary("-", l, ParseMul());
            else return l;
        }
    }
    TNodePtr ParseMul()
    {
        TNodePtr l = ParseUnary();
        for (;;) {
            if (Take("*")) l = Binary("*", l, ParseUnary());
            else if (Take("/")) l = Binary("/", l, ParseUnary());
            else return l;
        }
    }
    TNodePtr ParseUnary()
    {
        if (Peek("-") || Peek("+")) {
            TNesting nesting(*this);
            return ParseSign();
        }
        return ParsePrimary();
    }
    TNodePtr ParseSign()
    {
        if (Take("-")) {
            TNode n;
            n.Kind = TNode::K::Neg;
            n.Args = {ParseUnary()};
            return Make(std::move(n));
        }
        if (Take("+")) return ParseUnary();
        return ParsePrimary();
    }
    std::string ReadIdent()
    {
        Skip();
        size_t start = m_pos;
        if (m_pos >= m_text.size() || !IsIdentStart(m_text[m_pos])) Fail("a name was expected");
        while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos])) ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '#') ++m_pos;
        return std::string(m_text.substr(start, m_pos - start));
    }
    std::string ReadQuoted(char q)
    {
        // at the opening quote; a doubled quote stands for one
        ++m_pos;
        std::string out;
        for (;;) {
            if (m_pos >= m_text.size()) Fail("a quoted text is not closed");
            char c = m_text[m_pos++];
            if (c == q) {
                if (m_pos < m_text.size() && m_text[m_pos] == q) { out += q; ++m_pos; continue; }
                return out;
            }
            out += c;
        }
    }
    // DATASET."FIELD", DATASET.FIELD or a plain name.
    TNodePtr ParseReference()
    {
        std::string first = ReadIdent();
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            TNode n;
            n.Kind = TNode::K::Field;
            n.A = first;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') n.B = ReadQuoted('"');
            else n.B = ReadIdent();
            return Make(std::move(n));
        }
        TNode n;
        n.Kind = TNode::K::Ident;
        n.A = first;
        return Make(std::move(n));
    }
    TNodePtr ParsePrimary()
    {
        Skip();
        if (m_pos >= m_text.size()) Fail("the expression ends too early");
        char c = m_text[m_pos];
        if (c == '(') {
            ++m_pos;
            TNesting nesting(*this);
            TNodePtr n = ParseOr();
            if (!Take(")")) Fail("\")\" was expected");
            return n;
        }
        if (c == '\'') {
            TNode n;
            n.Value = Variant(ReadQuoted('\''));
            return Make(std::move(n));
        }
        if (c == '<') {
            ++m_pos;
            TNodePtr n = ParseReference();
            if (!Take(">")) Fail("\">\" was expected");
            return n;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
            bool decimal = false;
            if (m_pos + 1 < m_text.size() && m_text[m_pos] == '.' && std::isdigit(static_cast<unsigned char>(m_text[m_pos + 1]))) {
                decimal = true;
                ++m_pos;
                while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
            }
            std::string lit(m_text.substr(start, m_pos - start));
            TNode n;
            Currency c;
            double d = 0;
            if (!decimal) {
                int64_t v = 0;
                if (!TryStrToInt64(lit, v)) Fail("number out of range");
                n.Value = Variant(static_cast<long long>(v));
            } else if (lit.size() - lit.find('.') - 1 <= 4 && Currency::TryParse(lit, c)) {
                n.Value = Variant(c);
            } else if (TryStrToFloat(lit, d, TFormatSettings::Invariant())) {
                n.Value = Variant(d);
            } else {
                Fail("number out of range");
            }
            return Make(std::move(n));
        }
        if (!IsIdentStart(c)) Fail(std::string("unexpected \"") + c + "\"");
        size_t save = m_pos;
        std::string name = ReadIdent();
        if (SameText(name, "true") || SameText(name, "false")) {
            TNode n;
            n.Value = Variant(SameText(name, "true"));
            return Make(std::move(n));
        }
        if (Peek("(")) {
            Take("(");
            std::string upper = UpperCase(name);
            std::vector<TNodePtr> args;
            std::vector<size_t> argStart;
            std::vector<size_t> argEnd;
            Skip();
            TNesting nesting(*this);
            if (!Take(")")) {
                for (;;) {
                    Skip();
                    argStart.push_back(m_pos);
                    args.push_back(ParseOr());
                    argEnd.push_back(m_pos);
                    if (Take(")")) break;
                    if (!Take(",")) Fail("\",\" or \")\" was expected");
                }
            }
            if (IsAggregateName(upper)) return MakeAggregate(upper, args, argStart, argEnd);
            TNode n;
            n.Kind = TNode::K::Call;
            n.A = upper;
            n.Args = std::move(args);
            return Make(std::move(n));
        }
        m_pos = save;
        return ParseReference();
    }
    TNodePtr MakeAggregate(const std::string& fn, std::vector<TNodePtr>& args, const std::vector<size_t>& start, const std::vector<size_t>& end)
    {
        auto agg = std::make_unique<TAggregate>();
        agg->Function = fn;
        size_t first = 0;
        if (fn != "COUNT") {
            if (args.empty()) Fail(fn + " needs a value");
            auto arg = std::make_unique<TExpression>(TExpression::Parse(m_text.substr(start[0], end[0] - start[0])));
            if (!arg->Aggregates().empty()) Fail("an aggregate cannot hold another");
            agg->Argument = arg.get();
            m_store.Arguments.push_back(std::move(arg));
            first = 1;
        }
        if (args.size() > first + 1) Fail("too many arguments for " + fn);
        if (args.size() == first + 1) {
            const TNode& ds = *args[first];
            if (ds.Kind != TNode::K::Ident && !(ds.Kind == TNode::K::Literal && ds.Value.Type() == TVarType::String))
                Fail("the last argument of " + fn + " names a dataset");
            agg->DataSet = UpperCase(ds.Kind == TNode::K::Ident ? ds.A : ds.Value.AsString());
        }
        TNode n;
        n.Kind = TNode::K::Aggregate;
        n.Agg = agg.get();
        m_store.Aggregates.push_back(std::move(agg));
        return Make(std::move(n));
    }

    std::string_view m_text;
    size_t m_pos = 0;
    mutable int m_nesting = 0;
    TExpression::TStore& m_store;
};

// ------------------------------------------------------------------------------------ arithmetic

enum class TNum { None, Int, Curr, Dbl };

TNum NumKind(const Variant& v)
{
    switch (v.Type()) {
    case TVarType::Null: return TNum::Int;
    case TVarType::Integer: return TNum::Int;
    case TVarType::Currency: return TNum::Curr;
    case TVarType::Double: return TNum::Dbl;
    default: return TNum::None;
    }
}

bool IsDate(const Variant& v)
{
    return v.Type() == TVarType::DateTime || v.Type() == TVarType::Date || v.Type() == TVarType::Time;
}

Variant Arith(char op, const Variant& a, const Variant& b)
{
    if (op == '+' && (a.Type() == TVarType::String || b.Type() == TVarType::String)) return Variant(a.AsString() + b.AsString());
    if (IsDate(a) && NumKind(b) != TNum::None && (op == '+' || op == '-')) {
        double d = b.AsFloat();
        return Variant(TDateTime(a.AsDateTime().Value() + (op == '+' ? d : -d)));
    }
    if (IsDate(a) && IsDate(b) && op == '-') return Variant(a.AsDateTime() - b.AsDateTime());
    TNum ka = NumKind(a), kb = NumKind(b);
    if (ka == TNum::None || kb == TNum::None)
        throw EReportError(std::string("Operação \"") + op + "\" entre " + VarTypeName(a.Type()) + " e " + VarTypeName(b.Type()));
    TNum k = std::max(ka, kb);
    if (op == '/' && k == TNum::Int) k = TNum::Curr;
    if (k == TNum::Int) {
        int64_t x = a.AsInt64(), y = b.AsInt64(), r = 0;
        bool overflow = op == '+' ? __builtin_add_overflow(x, y, &r) : op == '-' ? __builtin_sub_overflow(x, y, &r) : __builtin_mul_overflow(x, y, &r);
        if (!overflow) return Variant(static_cast<long long>(r));
        k = TNum::Dbl;
    }
    if (k == TNum::Curr) {
        Currency x = a.AsCurrency(), y = b.AsCurrency();
        switch (op) {
        case '+': return Variant(x + y);
        case '-': return Variant(x - y);
        case '*': return Variant(Currency::Multiply(x, y, TRoundingMode::HalfUp));
        default:
            if (y.IsZero()) throw EReportError("Divisão por zero");
            return Variant(Currency::Divide(x, y, TRoundingMode::HalfUp));
        }
    }
    double x = a.AsFloat(), y = b.AsFloat();
    switch (op) {
    case '+': return Variant(x + y);
    case '-': return Variant(x - y);
    case '*': return Variant(x * y);
    default:
        if (y == 0) throw EReportError("Divisão por zero");
        return Variant(x / y);
    }
}

int Compare(const Variant& a, const Variant& b)
{
    bool an = NumKind(a) != TNum::None || IsDate(a) || a.Type() == TVarType::Boolean;
    bool bn = NumKind(b) != TNum::None || IsDate(b) || b.Type() == TVarType::Boolean;
    if (a.IsNull() && b.IsNull()) return 0;
    if (an && bn && !a.IsNull() && !b.IsNull()) {
        if (NumKind(a) != TNum::Dbl && NumKind(b) != TNum::Dbl && !IsDate(a) && !IsDate(b)) {
            Currency x = a.AsCurrency(), y = b.AsCurrency();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = IsDate(a) ? a.AsDateTime().Value() : a.AsFloat();
        double y = IsDate(b) ? b.AsDateTime().Value() : b.AsFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    std::string x = a.AsString(), y = b.AsString();
    return x < y ? -1 : (x > y ? 1 : 0);
}

std::string FormatNumber(std::string_view mask, const Variant& v)
{
    if (v.Type() == TVarType::Double) return FormatFloat(mask, v.AsFloat());
    return FormatCurr(mask, v.AsCurrency());
}

void NeedArgs(const std::string& fn, const std::vector<Variant>& args, size_t n)
{
    if (args.size() != n) throw EReportError("A função " + fn + " espera " + std::to_string(n) + " argumento(s)");
}

bool BuiltIn(const std::string& fn, const std::vector<Variant>& a, Variant& out)
{
    if (fn == "FORMATFLOAT" || fn == "FORMATCURR") { NeedArgs(fn, a, 2); out = Variant(FormatNumber(a[0].AsString(), a[1])); return true; }
    if (fn == "FORMATDATETIME") { NeedArgs(fn, a, 2); out = Variant(FormatDateTime(a[0].AsString(), a[1].AsDateTime())); return true; }
    if (fn == "FORMATMONEY") { NeedArgs(fn, a, 1); out = Variant("R$ " + FormatNumber("#,##0.00", a[0])); return true; }
    if (fn == "DATETOSTR") { NeedArgs(fn, a, 1); out = Variant(DateToStr(a[0].AsDateTime())); return true; }
    if (fn == "TIMETOSTR") { NeedArgs(fn, a, 1); out = Variant(TimeToStr(a[0].AsDateTime())); return true; }
    if (fn == "INTTOSTR") { NeedArgs(fn, a, 1); out = Variant(IntToStr(a[0].AsInt64())); return true; }
    if (fn == "FLOATTOSTR" || fn == "CURRTOSTR" || fn == "VARTOSTR") { NeedArgs(fn, a, 1); out = Variant(a[0].AsString()); return true; }
    if (fn == "UPPERCASE") { NeedArgs(fn, a, 1); out = Variant(AnsiUpperCase(a[0].AsString())); return true; }
    if (fn == "LOWERCASE") { NeedArgs(fn, a, 1); out = Variant(AnsiLowerCase(a[0].AsString())); return true; }
    if (fn == "TRIM") { NeedArgs(fn, a, 1); out = Variant(Trim(a[0].AsString())); return true; }
    if (fn == "LENGTH") { NeedArgs(fn, a, 1); out = Variant(Length(a[0].AsString())); return true; }
    if (fn == "COPY") { NeedArgs(fn, a, 3); out = Variant(Copy(a[0].AsString(), a[1].AsInteger(), a[2].AsInteger())); return true; }
    if (fn == "POS") { NeedArgs(fn, a, 2); out = Variant(Pos(a[0].AsString(), a[1].AsString())); return true; }
    return false;
}

} // namespace

// ------------------------------------------------------------------------------------ TExpression

TExpression::TExpression() = default;
TExpression::~TExpression() = default;
TExpression::TExpression(const TExpression&) = default;
TExpression& TExpression::operator=(const TExpression&) = default;

TExpression TExpression::Parse(std::string_view text)
{
    TExpression e;
    e.m_text = std::string(text);
    e.m_store = std::make_shared<TStore>();
    if (Trim(text).empty()) throw EReportError("Expressão vazia");
    TParser p(text, *e.m_store);
    e.m_root = p.ParseAll();
    return e;
}

const std::string& TExpression::Text() const noexcept { return m_text; }
bool TExpression::Empty() const noexcept { return !m_root; }

std::vector<const TAggregate*> TExpression::Aggregates() const
{
    std::vector<const TAggregate*> out;
    if (m_store)
        for (const auto& a : m_store->Aggregates) out.push_back(a.get());
    return out;
}

namespace {

Variant Eval(const TNode& n, IExpressionScope& scope)
{
    switch (n.Kind) {
    case TNode::K::Literal: return n.Value;
    case TNode::K::Field: return scope.FieldValue(n.A, n.B);
    case TNode::K::Ident: {
        std::string u = UpperCase(n.A);
        if (u == "DATE" || u == "TIME" || u == "NOW") CountOutsideRead();
        if (u == "DATE") return Variant::Date(Date());
        if (u == "TIME") return Variant::Time(Time());
        if (u == "NOW") return Variant(Now());
        return scope.Identifier(n.A);
    }
    case TNode::K::Neg: {
        Variant v = Eval(*n.Args[0], scope);
        return Arith('-', Variant(0), v);
    }
    case TNode::K::Not: return Variant(!Eval(*n.Args[0], scope).AsBoolean());
    case TNode::K::Aggregate: return scope.AggregateValue(*n.Agg);
    case TNode::K::Call: {
        if (n.A == "IIF") {
            if (n.Args.size() != 3) throw EReportError("A função IIF espera 3 argumento(s)");
            return Eval(*n.Args[Eval(*n.Args[0], scope).AsBoolean() ? 1 : 2], scope);
        }
        std::vector<Variant> args;
        args.reserve(n.Args.size());
        for (const auto& a : n.Args) args.push_back(Eval(*a, scope));
        Variant out;
        if (BuiltIn(n.A, args, out)) return out;
        return scope.CallFunction(n.A, args);
    }
    case TNode::K::Binary: {
        const std::string& op = n.A;
        if (op == "and") return Variant(Eval(*n.Args[0], scope).AsBoolean() && Eval(*n.Args[1], scope).AsBoolean());
        if (op == "or") return Variant(Eval(*n.Args[0], scope).AsBoolean() || Eval(*n.Args[1], scope).AsBoolean());
        Variant a = Eval(*n.Args[0], scope);
        Variant b = Eval(*n.Args[1], scope);
        if (op.size() == 1 && (op[0] == '+' || op[0] == '-' || op[0] == '*' || op[0] == '/')) return Arith(op[0], a, b);
        int c = Compare(a, b);
        if (op == "=") return Variant(c == 0);
        if (op == "<>") return Variant(c != 0);
        if (op == "<") return Variant(c < 0);
        if (op == ">") return Variant(c > 0);
        if (op == "<=") return Variant(c <= 0);
        return Variant(c >= 0);
    }
    }
    return Variant();
}

} // namespace

Variant TExpression::Evaluate(IExpressionScope& scope) const
{
    if (!m_root) return Variant();
    try {
        return Eval(*m_root, scope);
    } catch (const EReportError& e) {
        if (e.Message().find("[" + m_text + "]") != std::string::npos) throw;
        throw EReportError(e.Message() + " em [" + m_text + "]");
    } catch (const EConvertError& e) {
        throw EReportError(e.Message() + " em [" + m_text + "]");
    }
}

// ---------------------------------------------------------------------------------- text pieces

std::vector<TTextPart> ParseTemplateText(std::string_view text)
{
    std::vector<TTextPart> parts;
    std::string literal;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '[') { literal += c; ++i; continue; }
        if (i + 1 < text.size() && text[i + 1] == '[') { literal += '['; i += 2; continue; }
        size_t j = i + 1;
        char quote = 0;
        for (; j < text.size(); ++j) {
            char d = text[j];
            if (quote) { if (d == quote) quote = 0; continue; }
            if (d == '\'' || d == '"') quote = d;
            else if (d == ']') break;
        }
        if (j >= text.size()) throw EReportError("\"[\" sem \"]\" no texto \"" + std::string(text) + "\"");
        if (!literal.empty()) {
            TTextPart p;
            p.Literal = std::move(literal);
            parts.push_back(std::move(p));
            literal.clear();
        }
        TTextPart p;
        p.IsExpression = true;
        p.Expression = TExpression::Parse(text.substr(i + 1, j - i - 1));
        parts.push_back(std::move(p));
        i = j + 1;
    }
    if (!literal.empty()) {
        TTextPart p;
        p.Literal = std::move(literal);
        parts.push_back(std::move(p));
    }
    return parts;
}

std::string FormatReportValue(const Variant& value, std::string_view format)
{
    if (value.IsNull()) return "";
    if (!format.empty()) {
        if (NumKind(value) != TNum::None) return FormatNumber(format, value);
        if (IsDate(value)) return FormatDateTime(format, value.AsDateTime());
    }
    return value.AsString();
}

Variant AddValues(const Variant& a, const Variant& b)
{
    if (a.IsNull()) return b;
    if (b.IsNull()) return a;
    return Arith('+', a, b);
}

namespace {
thread_local unsigned long t_outsideReads = 0;
} // namespace

unsigned long OutsideReads() noexcept { return t_outsideReads; }
void CountOutsideRead() noexcept { ++t_outsideReads; }

} // namespace report
