#include "core/routines/uFormulas.h"

#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Recursive descent with one character of look-ahead; blanks are skipped wherever they stand and
// the end of the text reads as a tab, which no rule accepts.
class TFormulaParser {
public:
    explicit TFormulaParser(std::string_view text) : m_text(text) { Next(); }

    double Expression()
    {
        double v = Term();
        while (m_ch == '+' || m_ch == '-') {
            const char op = m_ch;
            Next();
            const double t = Term();
            v = op == '+' ? v + t : v - t;
        }
        return v;
    }

private:
    void Next()
    {
        do {
            m_ch = m_pos < m_text.size() ? m_text[m_pos] : '\t';
            m_start = m_pos;
            ++m_pos;
        } while (m_ch == ' ');
    }

    double Term()
    {
        double v = Factor();
        while (m_ch == '*' || m_ch == '/') {
            const char op = m_ch;
            Next();
            const double f = Factor();
            v = op == '*' ? v * f : v / f;
        }
        return v;
    }

    double Factor()
    {
        if (m_ch >= '0' && m_ch <= '9') {
            std::string run;
            while ((m_ch >= '0' && m_ch <= '9') || m_ch == '.') {
                run += m_ch;
                Next();
            }
            // The longest valid prefix ("2.5.1" reads as 2.5).
            double v = 0;
            std::from_chars(run.data(), run.data() + run.size(), v);
            return v;
        }
        if (m_ch == '(') {
            Next();
            const double v = Expression();
            Next();  // the closing parenthesis, whatever it is
            return v;
        }
        if (m_ch == '+') {
            Next();
            return Factor();
        }
        if (m_ch == '-') {
            Next();
            return -Factor();
        }
        if (m_start >= m_text.size()) throw EFormulaError("Fórmula incompleta: \"" + std::string(m_text) + "\"");
        std::size_t end = m_start;
        auto word = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; };
        while (end < m_text.size() && word(m_text[end])) ++end;
        if (end == m_start) ++end;
        throw EFormulaError("Fator desconhecido na fórmula: \"" + std::string(m_text.substr(m_start, end - m_start)) + "\"");
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_start = 0;
    char m_ch = '\t';
};

// An amount as the formulas take it: its shortest form with "." as the decimal point.
std::string AsFormulaNumber(Currency v) { return v.ToString(); }

Currency Evaluate(std::string text, const std::vector<std::pair<const char*, Currency>>& names, int casas)
{
    for (const auto& [name, value] : names)
        text = StringReplace(text, name, AsFormulaNumber(value), rfReplaceAll | rfIgnoreCase);
    text = StringReplace(text, ",", ".", rfReplaceAll);
    const std::string result = CalculaFormula(text, 6);
    Currency v;
    if (!Currency::TryParse(result, v)) return Currency();
    return v.RoundTo(casas, TRoundingMode::HalfEven);
}

Currency R(Currency v, int casas) { return v.RoundTo(casas, TRoundingMode::HalfEven); }

} // namespace

std::string CalculaFormula(std::string_view formula, int decimais)
{
    if (Trim(formula).empty()) return FloatToStrFixed(0, decimais);
    const double v = TFormulaParser(formula).Expression();
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    return FloatToStrFixed(v, decimais);
}

Currency CalculaFormulaICMS(std::string_view formula, Currency BCICMS, Currency BCSTICMS, Currency ALICMS,
                            Currency ALSTICMS, Currency PICMS, Currency PSTICMS, Currency RED, Currency CARGA)
{
    return Evaluate(std::string(formula),
                    {{"BCICMS", BCICMS}, {"BCSTICMS", BCSTICMS}, {"ALICMS", ALICMS}, {"ALSTICMS", ALSTICMS},
                     {"PICMS", PICMS}, {"PSTICMS", PSTICMS}, {"RED", RED}, {"CARGA", CARGA}},
                    2);
}

Currency CalculaFormulaICMSST(std::string_view formula, Currency VBP, Currency FRETE, Currency DESC, Currency SEG,
                              Currency OUTRO, Currency VLRIPI, Currency PICMS, Currency PSTICMS, Currency BCICMS,
                              Currency BCSTICMS, Currency ALICMS, Currency ALSTICMS)
{
    const Currency VLP = VBP + FRETE + SEG + OUTRO - DESC;
    return Evaluate(std::string(formula),
                    {{"PICMS", PICMS}, {"PSTICMS", PSTICMS}, {"BCICMS", BCICMS}, {"BCSTICMS", BCSTICMS},
                     {"ALICMS", ALICMS}, {"ALSTICMS", ALSTICMS}, {"VBP", VBP}, {"VLP", VLP}, {"VLRIPI", VLRIPI}},
                    2);
}

Currency CalculaFormulaBCICMS(std::string_view formula, Currency ALICMS, Currency ALSTICMS, Currency VBP,
                              Currency PICMS, Currency PSTICMS, Currency RED, Currency CARGA, Currency FRETE,
                              Currency DESC, Currency SEG, Currency OUTRO, Currency VLRIPI)
{
    const Currency VLP = VBP + FRETE + SEG + OUTRO - DESC;
    return Evaluate(std::string(formula),
                    {{"DESC", DESC}, {"OUTRO", OUTRO}, {"FRETE", FRETE}, {"SEG", SEG}, {"PICMS", PICMS},
                     {"PSTICMS", PSTICMS}, {"RED", RED}, {"CARGA", CARGA}, {"VBP", VBP}, {"VLP", VLP},
                     {"VLRIPI", VLRIPI}, {"ALICMS", ALICMS}, {"ALSTICMS", ALSTICMS}},
                    3);
}

Currency CalculaFormulaBCICMSST(std::string_view formula, Currency VLICMS, Currency VLSTICMS, Currency ALICMS,
                                Currency ALSTICMS, Currency VBP, Currency PICMS, Currency PSTICMS, Currency RED,
                                Currency CARGA, Currency FRETE, Currency DESC, Currency SEG, Currency OUTRO,
                                Currency VLRIPI)
{
    const Currency VLP = VBP + FRETE + SEG + OUTRO - DESC;
    return Evaluate(std::string(formula),
                    {{"DESC", R(DESC, 3)}, {"OUTRO", R(OUTRO, 3)}, {"FRETE", R(FRETE, 3)}, {"SEG", R(SEG, 3)},
                     {"PICMS", R(PICMS, 2)}, {"PSTICMS", R(PSTICMS, 2)}, {"RED", R(RED, 2)}, {"CARGA", R(CARGA, 2)},
                     {"VBP", R(VBP, 2)}, {"VLP", R(VLP, 2)}, {"VLRIPI", R(VLRIPI, 2)}, {"ALICMS", R(ALICMS, 2)},
                     {"ALSTICMS", R(ALSTICMS, 2)}, {"VLICMS", R(VLICMS, 2)}, {"VLSTICMS", R(VLSTICMS, 2)}},
                    3);
}

Currency CalculaFormulaBCIPI(std::string_view formula, Currency VBP, Currency FRETE, Currency DESC, Currency SEG,
                             Currency OUTRO)
{
    const Currency VLP = VBP + FRETE + SEG + OUTRO - DESC;
    return Evaluate(std::string(formula),
                    {{"DESC", DESC}, {"OUTRO", OUTRO}, {"FRETE", FRETE}, {"SEG", SEG}, {"VBP", VBP}, {"VLP", VLP}}, 3);
}

Currency AplicaPercentual(Currency base, Currency percentual)
{
    // Exactly: raw x raw / 10^4 is the product in 1/10^4; / 100 the percentage; / 100 the centavos.
    const Int128 cents = RoundDivide(static_cast<Int128>(base.Raw()) * percentual.Raw(),
                                     static_cast<Int128>(Currency::Scale) * 100 * 100, TRoundingMode::HalfEven);
    return Currency::FromRaw(static_cast<int64_t>(cents) * 100);
}

namespace {

// Runs one formula routine; a formula that does not evaluate is named with its text.
template <class F>
Currency Formula(const char* nome, const std::string& formula, F&& calcula)
{
    try {
        return calcula();
    } catch (const EFormulaError& e) {
        throw EFormulaError(std::string("Fórmula ") + nome + " (\"" + formula + "\"): " + e.Message());
    }
}

} // namespace

TTributosFormulas CalculaTributosFormulas(const TRegraFormulas& r, const TValoresFormulas& v, bool semIPIeST)
{
    TTributosFormulas t;
    if (!semIPIeST) {
        t.BaseIPI = Formula("da base do IPI", r.BaseIPI,
                            [&] { return CalculaFormulaBCIPI(r.BaseIPI, v.VBP, v.FRETE, v.DESC, v.SEG, v.OUTRO); });
        t.ValorIPI = AplicaPercentual(t.BaseIPI, r.ALIPI);
    }
    t.BaseICMS = Formula("da base do ICMS", r.BaseICMS, [&] {
        return CalculaFormulaBCICMS(r.BaseICMS, r.ALICMS, r.ALSTICMS, v.VBP, r.PICMS, r.PSTICMS, r.RED, r.CARGA, v.FRETE,
                                    v.DESC, v.SEG, v.OUTRO, t.ValorIPI);
    });
    t.ValorICMS = Formula("do valor do ICMS", r.ValorICMS, [&] {
        return CalculaFormulaICMS(r.ValorICMS, t.BaseICMS, Currency(), r.ALICMS, r.ALSTICMS, r.PICMS, r.PSTICMS, r.RED,
                                  r.CARGA);
    });
    if (!semIPIeST) {
        t.ValorICMSST = Formula("do valor do ICMS ST", r.ValorICMSST, [&] {
            return CalculaFormulaICMSST(r.ValorICMSST, v.VBP, v.FRETE, v.DESC, v.SEG, v.OUTRO, t.ValorIPI, r.PICMS,
                                        r.PSTICMS, t.BaseICMS, Currency(), r.ALICMS, r.ALSTICMS);
        });
        t.BaseICMSST = Formula("da base do ICMS ST", r.BaseICMSST, [&] {
            return CalculaFormulaBCICMSST(r.BaseICMSST, t.ValorICMS, t.ValorICMSST, r.ALICMS, r.ALSTICMS, v.VBP, r.PICMS,
                                          r.PSTICMS, r.RED, r.CARGA, v.FRETE, v.DESC, v.SEG, v.OUTRO, t.ValorIPI);
        });
    }
    return t;
}

Currency ParteRateio(Currency valor, Currency totalItem, Currency totalBase)
{
    if (totalBase.IsZero()) return Currency();
    const Currency s = Currency::Divide(Currency::Multiply(valor, totalItem, TRoundingMode::HalfEven), totalBase,
                                        TRoundingMode::HalfEven)
                           .RoundTo(2, TRoundingMode::HalfEven);
    return s.Sign() < 0 ? Currency() : s;
}

std::string TextoTributosAproximados(Currency total, std::string_view versao)
{
    return " Tributos aprox. R$" + CurrToStr(total.RoundTo(2, TRoundingMode::HalfEven)) + "FONTE IBPT (" +
           std::string(versao) + ")";
}

std::string CSTParaSituacaoTributaria(std::string_view cst)
{
    switch (StrToInt(cst)) {
    case 0: case 20: case 101: case 102: return "TT";
    case 10: case 30: case 60: case 201: case 202: case 203: case 500: return "FF";
    case 40: case 300: return "II";
    case 41: case 400: return "NN";
    default: return "N";
    }
}

Currency AliquotaICMSInterestadual(std::string_view origemIn, std::string_view destinoIn)
{
    const std::string origem = UpperCase(origemIn), destino = UpperCase(destinoIn);
    auto em = [](const std::string& uf, std::string_view lista) {
        return uf.size() == 2 && lista.find("," + uf + ",") != std::string_view::npos;
    };
    if (destino == "EX") return Currency(4);
    if (!em(origem, ",PR,RJ,SP,RS,SC,")) return Currency(12);
    if (em(destino, ",MG,PR,RS,RJ,SC,SP,")) return Currency(12);
    if (em(destino, ",AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MT,MS,PA,PB,PE,PI,RN,RO,RR,SE,TO,")) return Currency(7);
    return Currency();
}

bool ValidaCodigoBeneficio(std::string_view codigo)
{
    const std::string c = StringReplace(UpperCase(Trim(codigo)), ".", "", rfReplaceAll);
    int64_t numero = 0;
    const bool temNumero = TryStrToInt64(OnlyNumber(c), numero) && numero > 0;
    bool temLetra = false;
    for (char ch : c) temLetra = temLetra || (ch >= 'A' && ch <= 'Z');
    return temNumero && temLetra;
}
