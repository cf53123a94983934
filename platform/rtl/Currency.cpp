#include "platform/rtl/Currency.h"

#include "platform/rtl/Exception.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace {

constexpr Int128 kMax = INT64_MAX;
constexpr Int128 kMin = INT64_MIN;

Int128 Pow10(int n) {
    Int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

int64_t Narrow(Int128 v, const char* what) {
    if (v > kMax || v < kMin) throw EConvertError(std::string("Currency overflow in ") + what);
    return static_cast<int64_t>(v);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Int128 RoundDivide(Int128 n, Int128 d, TRoundingMode m) noexcept {
    if (d < 0) { n = -n; d = -d; }
    Int128 q = n / d;  // toward zero
    Int128 r = n % d;  // same sign as n
    if (r == 0) return q;
    const int sign = n < 0 ? -1 : 1;
    const Int128 absR = r < 0 ? -r : r;
    switch (m) {
    case TRoundingMode::Truncate: return q;
    case TRoundingMode::Up: return q + sign;
    case TRoundingMode::HalfUp: return (2 * absR >= d) ? q + sign : q;
    case TRoundingMode::HalfEven:
        if (2 * absR > d) return q + sign;
        if (2 * absR < d) return q;
        return (q % 2 == 0) ? q : q + sign;
    }
    return q;
}

void Currency::throwOverflow(const char* what) {
    throw EConvertError(std::string("Currency overflow in ") + what);
}

Currency Currency::FromScaled(int64_t unscaled, int scale, TRoundingMode m) {
    if (scale < 0 || scale > 18) throw EConvertError("Currency: scale " + std::to_string(scale) + " out of 0..18");
    Int128 v = unscaled;
    if (scale <= 4) return FromRaw(Narrow(v * Pow10(4 - scale), "FromScaled"));
    return FromRaw(Narrow(RoundDivide(v, Pow10(scale - 4), m), "FromScaled"));
}

int64_t Currency::ToScaled(int scale, TRoundingMode m) const {
    if (scale < 0 || scale > 18) throw EConvertError("Currency: scale " + std::to_string(scale) + " out of 0..18");
    Int128 v = m_raw;
    if (scale >= 4) return Narrow(v * Pow10(scale - 4), "ToScaled");
    return Narrow(RoundDivide(v, Pow10(4 - scale), m), "ToScaled");
}

bool Currency::TryParse(std::string_view text, Currency& out) noexcept {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) { negative = s[0] == '-'; s.remove_prefix(1); }
    if (s.empty()) return false;

    // Choose the decimal separator.
    const size_t lastComma = s.rfind(','), lastDot = s.rfind('.');
    char dec = 0;
    if (lastComma != std::string_view::npos && lastDot != std::string_view::npos)
        dec = lastComma > lastDot ? ',' : '.';
    else if (lastComma != std::string_view::npos)
        dec = s.find(',') == lastComma ? ',' : 0;
    else if (lastDot != std::string_view::npos)
        dec = s.find('.') == lastDot ? '.' : 0;
    const char thousands = dec == ',' ? '.' : (dec == '.' ? ',' : (lastComma != std::string_view::npos ? ',' : '.'));
    const size_t decPos = dec ? s.rfind(dec) : std::string_view::npos;

    Int128 whole = 0;
    int digits = 0;
    size_t groupLen = 0;
    bool sawThousands = false;
    const size_t intEnd = decPos == std::string_view::npos ? s.size() : decPos;
    for (size_t i = 0; i < intEnd; ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            whole = whole * 10 + (c - '0');
            if (whole > kMax) return false;
            ++digits;
            ++groupLen;
        } else if (c == thousands) {
            // Thousands groups: 1 to 3 digits first, then exactly 3.
            if (groupLen == 0 || (sawThousands && groupLen != 3) || groupLen > 3) return false;
            sawThousands = true;
            groupLen = 0;
        } else {
            return false;
        }
    }
    if (sawThousands && groupLen != 3) return false;
    Int128 frac = 0;
    int fracDigits = 0;
    if (decPos != std::string_view::npos) {
        for (size_t i = decPos + 1; i < s.size(); ++i) {
            const char c = s[i];
            if (!IsDigit(c)) return false;
            if (fracDigits < 30) { frac = frac * 10 + (c - '0'); ++fracDigits; }
        }
    }
    if (digits == 0 && fracDigits == 0) return false;
    Int128 raw = whole * Scale;
    if (fracDigits <= 4)
        raw += frac * Pow10(4 - fracDigits);
    else
        raw += RoundDivide(frac, Pow10(fracDigits - 4), TRoundingMode::HalfUp);
    if (negative) raw = -raw;
    if (raw > kMax || raw < kMin) return false;
    out = FromRaw(static_cast<int64_t>(raw));
    return true;
}

Currency Currency::Parse(std::string_view text) {
    Currency c;
    if (!TryParse(text, c)) throw EConvertError("'" + std::string(text) + "' is not a valid currency value");
    return c;
}

std::string Currency::ToString() const {
    const bool negative = m_raw < 0;
    const Int128 a = negative ? -static_cast<Int128>(m_raw) : static_cast<Int128>(m_raw);
    std::string s = std::to_string(static_cast<unsigned long long>(a / Scale));
    unsigned frac = static_cast<unsigned>(a % Scale);
    if (frac != 0) {
        char buf[5];
        for (int i = 3; i >= 0; --i) { buf[i] = static_cast<char>('0' + frac % 10); frac /= 10; }
        int n = 4;
        while (n > 0 && buf[n - 1] == '0') --n;
        s += '.';
        s.append(buf, n);
    }
    return negative ? "-" + s : s;
}

double Currency::ToDouble() const noexcept {
    // Whole and fraction apart keep large values as close as a double allows.
    return static_cast<double>(m_raw / Scale) + static_cast<double>(m_raw % Scale) / Scale;
}

Currency Currency::FromDouble(double v, TRoundingMode m) {
    if (!std::isfinite(v)) throw EConvertError("Currency: the value is not a finite number");
    if (std::fabs(v) > 9.3e14) throw EConvertError("Currency overflow in FromDouble");
    // The shortest text that reads back as v is the decimal the user meant.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) throw EConvertError("Currency: cannot convert the double");
    std::string_view s(buf, res.ptr - buf);
    bool negative = false;
    if (!s.empty() && s[0] == '-') { negative = true; s.remove_prefix(1); }
    Int128 whole = 0, frac = 0;
    int fracDigits = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] != '.'; ++i) whole = whole * 10 + (s[i] - '0');
    if (i < s.size()) {
        for (++i; i < s.size() && fracDigits < 30; ++i, ++fracDigits) frac = frac * 10 + (s[i] - '0');
    }
    Int128 n = whole * Pow10(fracDigits) + frac;
    if (negative) n = -n;
    Int128 raw = fracDigits <= 4 ? n * Pow10(4 - fracDigits) : RoundDivide(n, Pow10(fracDigits - 4), m);
    return FromRaw(Narrow(raw, "FromDouble"));
}

Currency Currency::RoundTo(int decimals, TRoundingMode m) const {
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    const Int128 unit = Pow10(4 - decimals);
    return FromRaw(Narrow(RoundDivide(m_raw, unit, m) * unit, "RoundTo"));
}

int64_t Currency::Round(TRoundingMode m) const {
    return static_cast<int64_t>(RoundDivide(m_raw, Scale, m));
}

Currency Currency::Abs() const { return m_raw < 0 ? -*this : *this; }

Currency Currency::Multiply(Currency a, Currency b, TRoundingMode m) {
    const Int128 p = static_cast<Int128>(a.m_raw) * b.m_raw;
    return FromRaw(Narrow(RoundDivide(p, Scale, m), "Multiply"));
}

Currency Currency::Divide(Currency a, Currency b, TRoundingMode m) {
    if (b.m_raw == 0) throw EZeroDivide("Division by zero");
    const Int128 n = static_cast<Int128>(a.m_raw) * Scale;
    return FromRaw(Narrow(RoundDivide(n, b.m_raw, m), "Divide"));
}

Currency Currency::MultiplyInt(Currency value, int64_t n) {
    return FromRaw(Narrow(static_cast<Int128>(value.m_raw) * n, "Multiply"));
}

Currency Currency::DivideInt(Currency value, int64_t n, TRoundingMode m) {
    if (n == 0) throw EZeroDivide("Division by zero");
    return FromRaw(Narrow(RoundDivide(value.m_raw, n, m), "Divide"));
}

Currency Currency::operator-() const {
    if (m_raw == INT64_MIN) throwOverflow("negation");
    return FromRaw(-m_raw);
}

Currency& Currency::operator+=(Currency o) {
    int64_t r;
    if (__builtin_add_overflow(m_raw, o.m_raw, &r)) throwOverflow("addition");
    m_raw = r;
    return *this;
}

Currency& Currency::operator-=(Currency o) {
    int64_t r;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &r)) throwOverflow("subtraction");
    m_raw = r;
    return *this;
}

std::ostream& operator<<(std::ostream& os, Currency c) { return os << c.ToString(); }
