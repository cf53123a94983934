// Numbers to text and back.
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A decimal value as digit strings: sign, whole digits (no leading zeros; "" for 0) and
// fraction digits.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string frac;
};

Decimal FromDoubleText(double v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    std::string_view s(buf, res.ptr - buf);
    Decimal d;
    if (!s.empty() && s[0] == '-') { d.negative = true; s.remove_prefix(1); }
    const size_t dot = s.find('.');
    d.whole = std::string(s.substr(0, dot));
    if (dot != std::string_view::npos) d.frac = std::string(s.substr(dot + 1));
    while (!d.whole.empty() && d.whole[0] == '0') d.whole.erase(0, 1);
    return d;
}

Decimal FromCurrency(Currency c) {
    Decimal d;
    int64_t raw = c.Raw();
    d.negative = raw < 0;
    Int128 a = raw;
    if (a < 0) a = -a;
    d.whole = std::to_string(static_cast<unsigned long long>(a / Currency::Scale));
    if (d.whole == "0") d.whole.clear();
    const unsigned f = static_cast<unsigned>(a % Currency::Scale);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04u", f);
    d.frac = buf;
    return d;
}

bool IsZero(const Decimal& d) {
    return d.whole.find_first_not_of('0') == std::string::npos && d.frac.find_first_not_of('0') == std::string::npos;
}

// Rounds to n fraction digits, half away from zero.
void RoundHalfUp(Decimal& d, size_t n) {
    if (d.frac.size() <= n) {
        d.frac.append(n - d.frac.size(), '0');
        return;
    }
    const bool up = d.frac[n] >= '5';
    d.frac.resize(n);
    if (!up) return;
    std::string all = d.whole + d.frac;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[i] == '9') { all[i] = '0'; --i; }
    if (i < 0) all.insert(all.begin(), '1');
    else ++all[i];
    d.whole = all.substr(0, all.size() - n);
    d.frac = all.substr(all.size() - n);
}

struct Token {
    bool placeholder;  // '0' or '#'
    char c;            // the placeholder or the literal character
    std::string text;  // literal text
};

struct Section {
    std::vector<Token> intTokens, fracTokens;
    bool thousands = false;
    bool hasPoint = false;
    int intPlaceholders = 0, minInt = 0;
    int fracPlaceholders = 0, minFrac = 0;
};

Section ParseSection(std::string_view p) {
    Section s;
    bool inFrac = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        auto& tokens = inFrac ? s.fracTokens : s.intTokens;
        if (c == '\'' || c == '"') {
            size_t e = p.find(c, i + 1);
            if (e == std::string_view::npos) e = p.size();
            tokens.push_back({false, 0, std::string(p.substr(i + 1, e - i - 1))});
            i = e;
        } else if (c == '0' || c == '#') {
            tokens.push_back({true, c, {}});
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            s.hasPoint = true;
        } else if (c == ',') {
            if (!inFrac) s.thousands = true;
        } else if (c == '.') {
            // a second point is ignored
        } else {
            tokens.push_back({false, 0, std::string(1, c)});
        }
    }
    bool seenZero = false;
    for (const Token& t : s.intTokens) {
        if (!t.placeholder) continue;
        ++s.intPlaceholders;
        if (t.c == '0') seenZero = true;
        if (seenZero) ++s.minInt;
    }
    int idx = 0;
    for (const Token& t : s.fracTokens) {
        if (!t.placeholder) continue;
        ++idx;
        ++s.fracPlaceholders;
        if (t.c == '0') s.minFrac = idx;
    }
    return s;
}

std::vector<std::string_view> SplitSections(std::string_view p) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (quote) {
            if (p[i] == quote) quote = 0;
        } else if (p[i] == '\'' || p[i] == '"') {
            quote = p[i];
        } else if (p[i] == ';') {
            out.push_back(p.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(p.substr(start));
    return out;
}

std::string Render(const Section& sec, Decimal d, const TFormatSettings& fs) {
    // Whole digits, padded to the minimum.
    std::string w = d.whole;
    if (static_cast<int>(w.size()) < sec.minInt) w.insert(0, sec.minInt - w.size(), '0');
    std::string fr = d.frac;
    while (static_cast<int>(fr.size()) > sec.minFrac && fr.back() == '0') fr.pop_back();

    // Whole part: placeholders from the right take one digit each; the leftmost takes the rest.
    std::string intOut;
    int leftmost = -1;
    for (int i = 0; i < static_cast<int>(sec.intTokens.size()); ++i)
        if (sec.intTokens[i].placeholder) { leftmost = i; break; }
    int pos = static_cast<int>(w.size());  // digits not yet written are w[0..pos)
    size_t written = 0;
    auto emitDigit = [&](std::string& out, char digit) {
        // Built backwards: the separator goes before every third digit from the right.
        if (sec.thousands && written > 0 && written % 3 == 0) out += fs.ThousandSeparator;
        out += digit;
        ++written;
    };
    for (int i = static_cast<int>(sec.intTokens.size()) - 1; i >= 0; --i) {
        const Token& t = sec.intTokens[i];
        if (!t.placeholder) {
            intOut.append(t.text.rbegin(), t.text.rend());
            continue;
        }
        if (i == leftmost) {
            while (pos > 0) emitDigit(intOut, w[--pos]);
        } else if (pos > 0) {
            emitDigit(intOut, w[--pos]);
        }
    }
    std::string out(intOut.rbegin(), intOut.rend());
    if (!fr.empty()) out += fs.DecimalSeparator;
    size_t k = 0;
    for (const Token& t : sec.fracTokens) {
        if (!t.placeholder) { out += t.text; continue; }
        if (k < fr.size()) out += fr[k];
        ++k;
    }
    return out;
}

std::string FormatDecimal(std::string_view pattern, Decimal d, const TFormatSettings& fs,
                          const std::string& general) {
    if (pattern.empty()) return general;
    const auto sections = SplitSections(pattern);
    Section first = ParseSection(sections[0]);
    // The section is chosen on the value rounded by the first section.
    Decimal rounded = d;
    RoundHalfUp(rounded, static_cast<size_t>(first.fracPlaceholders));
    const bool zero = IsZero(rounded);
    std::string_view chosen = sections[0];
    bool withSign = d.negative && !zero;
    if (zero && sections.size() >= 3 && !sections[2].empty()) {
        chosen = sections[2];
        withSign = false;
    } else if (d.negative && !zero && sections.size() >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        withSign = false;
    }
    const Section sec = chosen.data() == sections[0].data() ? first : ParseSection(chosen);
    RoundHalfUp(d, static_cast<size_t>(sec.fracPlaceholders));
    std::string body = Render(sec, d, fs);
    return withSign ? "-" + body : body;
}

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string IntToStr(int64_t v) { return std::to_string(v); }

std::string IntToHex(uint64_t v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

std::string FloatToStr(double v, const TFormatSettings& fs) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s = buf;
    // "1.5E+20" -> "1,5E20"; "1E-07" -> "1E-7".
    std::string out;
    const size_t e = s.find('E');
    std::string mant = s.substr(0, e);
    for (char& c : mant)
        if (c == '.') c = fs.DecimalSeparator;
    out = mant;
    if (e != std::string::npos) {
        std::string exp = s.substr(e + 1);
        bool neg = exp[0] == '-';
        size_t i = (exp[0] == '-' || exp[0] == '+') ? 1 : 0;
        while (i + 1 < exp.size() && exp[i] == '0') ++i;
        out += 'E';
        if (neg) out += '-';
        out += exp.substr(i);
    }
    return out;
}

std::string CurrToStr(Currency v, const TFormatSettings& fs) {
    std::string s = v.ToString();
    for (char& c : s)
        if (c == '.') c = fs.DecimalSeparator;
    return s;
}

std::string FloatToStrFixed(double v, int decimals, const TFormatSettings& fs) {
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<size_t>(decimals), '0');
    return FormatFloat(pattern, v, fs);
}

std::string FormatFloat(std::string_view pattern, double v, const TFormatSettings& fs) {
    if (!std::isfinite(v)) return FloatToStr(v, fs);
    return FormatDecimal(pattern, FromDoubleText(v), fs, pattern.empty() ? FloatToStr(v, fs) : std::string());
}

std::string FormatCurr(std::string_view pattern, Currency v, const TFormatSettings& fs) {
    return FormatDecimal(pattern, FromCurrency(v), fs, pattern.empty() ? CurrToStr(v, fs) : std::string());
}

bool TryStrToInt64(std::string_view text, int64_t& out) noexcept {
    std::string_view s = TrimView(text);
    bool neg = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) { neg = s[0] == '-'; s.remove_prefix(1); }
    int base = 10;
    if (!s.empty() && s[0] == '$') { base = 16; s.remove_prefix(1); }
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) { base = 16; s.remove_prefix(2); }
    if (s.empty()) return false;
    uint64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    if (neg) {
        if (v > static_cast<uint64_t>(INT64_MAX) + 1) return false;
        out = static_cast<int64_t>(0 - v);
    } else {
        if (v > static_cast<uint64_t>(INT64_MAX)) return false;
        out = static_cast<int64_t>(v);
    }
    return true;
}

bool TryStrToInt(std::string_view text, int& out) noexcept {
    int64_t v;
    if (!TryStrToInt64(text, v) || v > INT32_MAX || v < INT32_MIN) return false;
    out = static_cast<int>(v);
    return true;
}

int64_t StrToInt64(std::string_view text) {
    int64_t v;
    if (!TryStrToInt64(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

int StrToInt(std::string_view text) {
    int v;
    if (!TryStrToInt(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view text, int def) {
    int v;
    return TryStrToInt(text, v) ? v : def;
}

int64_t StrToInt64Def(std::string_view text, int64_t def) {
    int64_t v;
    return TryStrToInt64(text, v) ? v : def;
}

bool TryStrToFloat(std::string_view text, double& out, const TFormatSettings& fs) noexcept {
    const std::string_view s = TrimView(text);
    if (s.empty()) return false;
    std::string c;
    c.reserve(s.size());
    bool digits = false, point = false, exp = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') { digits = true; c += ch; }
        else if (ch == fs.DecimalSeparator && !point && !exp) { point = true; c += '.'; }
        else if ((ch == 'e' || ch == 'E') && digits && !exp) {
            exp = true;
            c += 'e';
            if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) c += s[++i];
            if (i + 1 >= s.size()) return false;
        } else if ((ch == '-' || ch == '+') && i == 0) { c += ch; }
        else return false;
    }
    if (!digits) return false;
    double v = 0;
    const char* b = c.data();
    if (*b == '+') ++b;
    auto res = std::from_chars(b, c.data() + c.size(), v);
    if (res.ec != std::errc() || res.ptr != c.data() + c.size()) return false;
    out = v;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& fs) {
    double v;
    if (!TryStrToFloat(text, v, fs)) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view text, double def, const TFormatSettings& fs) {
    double v;
    return TryStrToFloat(text, v, fs) ? v : def;
}

bool TryStrToCurr(std::string_view text, Currency& out, const TFormatSettings& fs) noexcept {
    const std::string_view s = TrimView(text);
    // Only the settings' separators: the thousands one in groups of three before the decimal one.
    std::string canon;
    canon.reserve(s.size());
    const size_t dec = s.find(fs.DecimalSeparator);
    if (dec != std::string_view::npos && s.find(fs.DecimalSeparator, dec + 1) != std::string_view::npos) return false;
    const size_t intEnd = dec == std::string_view::npos ? s.size() : dec;
    size_t group = 0;
    bool sawThousands = false, anyDigit = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') { canon += ch; ++group; anyDigit = true; }
        else if (ch == fs.ThousandSeparator && i < intEnd) {
            if (group == 0 || group > 3 || (sawThousands && group != 3)) return false;
            sawThousands = true;
            group = 0;
        } else if (i == dec) {
            if (sawThousands && group != 3) return false;
            canon += '.';
            group = 0;
            sawThousands = false;
        } else if ((ch == '-' || ch == '+') && i == 0) canon += ch;
        else return false;
    }
    if (sawThousands && group != 3) return false;
    if (!anyDigit) return false;
    return Currency::TryParse(canon, out);
}

Currency StrToCurr(std::string_view text, const TFormatSettings& fs) {
    Currency c;
    if (!TryStrToCurr(text, c, fs)) throw EConvertError("'" + std::string(text) + "' is not a valid currency value");
    return c;
}

Currency StrToCurrDef(std::string_view text, Currency def, const TFormatSettings& fs) {
    Currency c;
    return TryStrToCurr(text, c, fs) ? c : def;
}

bool StrToBool(std::string_view text) {
    const std::string t = Trim(text);
    if (SameText(t, "true")) return true;
    if (SameText(t, "false")) return false;
    double d;
    if (TryStrToFloat(t, d)) return d != 0;
    throw EConvertError("'" + std::string(text) + "' is not a valid boolean value");
}

bool StrToBoolDef(std::string_view text, bool def) {
    try {
        return StrToBool(text);
    } catch (const EConvertError&) {
        return def;
    }
}

std::string BoolToStr(bool v, bool useBoolStrs) {
    if (useBoolStrs) return v ? "True" : "False";
    return v ? "-1" : "0";
}

double RoundTo(double v, int decimals, TRoundingMode m) {
    if (!std::isfinite(v) || decimals > 15) return v;
    if (decimals < 0) decimals = 0;
    Decimal d = FromDoubleText(v);
    const size_t n = static_cast<size_t>(decimals);
    if (d.frac.size() > n) {
        const bool anyDropped = d.frac.find_first_not_of('0', n) != std::string::npos;
        const char first = d.frac[n];
        const bool exactHalf = first == '5' && d.frac.find_first_not_of('0', n + 1) == std::string::npos;
        bool up = false;
        switch (m) {
        case TRoundingMode::Truncate: up = false; break;
        case TRoundingMode::Up: up = anyDropped; break;
        case TRoundingMode::HalfUp: up = first >= '5'; break;
        case TRoundingMode::HalfEven: {
            const char last = n > 0 ? d.frac[n - 1] : (d.whole.empty() ? '0' : d.whole.back());
            up = first > '5' || (first == '5' && !exactHalf) || (exactHalf && (last - '0') % 2 == 1);
            break;
        }
        }
        d.frac.resize(n);
        if (up) {
            d.frac += '9';
            d.frac += '9';  // forces the carry of RoundHalfUp below on the kept digits
            RoundHalfUp(d, n);
        }
    }
    std::string text = (d.negative ? "-" : "") + (d.whole.empty() ? std::string("0") : d.whole);
    if (!d.frac.empty()) text += "." + d.frac;
    return std::strtod(text.c_str(), nullptr);
}

Currency RoundTo(Currency v, int decimals, TRoundingMode m) { return v.RoundTo(decimals, m); }
