#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// How a value that falls between two representable values is rounded.
enum class TRoundingMode {
    HalfUp,    // half away from zero: 0.005 -> 0.01, -0.005 -> -0.01
    HalfEven,  // half to the even neighbour ("banker's"): 0.005 -> 0.00, 0.015 -> 0.02
    Truncate,  // toward zero
    Up         // away from zero whenever anything is dropped
};

// Money and other exact decimals: a signed count of 1/10000 held in 64 bits, as the program's
// currency type. Range +-922337203685477.5807. Arithmetic that would leave the range throws
// EConvertError; it never wraps.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    // Zero.
    constexpr Currency() noexcept = default;
    // Whole units (implicit, so that `Currency c = 5;` and `c * 2` read naturally).
    constexpr Currency(int v) noexcept : m_raw(static_cast<int64_t>(v) * Scale) {}
    // Whole units; throws EConvertError when v * 10000 leaves the range.
    constexpr Currency(long v) : m_raw(checkedWhole(v)) {}
    constexpr Currency(long long v) : m_raw(checkedWhole(static_cast<long>(v))) {}

    // The value whose count of 1/10000 is `raw` (raw = value x 10000).
    static constexpr Currency FromRaw(int64_t raw) noexcept { Currency c; c.m_raw = raw; return c; }
    // The count of 1/10000.
    constexpr int64_t Raw() const noexcept { return m_raw; }

    // The value unscaled x 10^-scale of a NUMERIC with `scale` decimals (0..18): exact for
    // scale <= 4, rounded by m beyond. Throws EConvertError on overflow or a scale outside 0..18.
    static Currency FromScaled(int64_t unscaled, int scale, TRoundingMode m = TRoundingMode::HalfUp);
    // The inverse: the value rounded by m to `scale` decimals (0..18), as an unscaled integer.
    // Throws EConvertError when it does not fit 64 bits.
    int64_t ToScaled(int scale, TRoundingMode m = TRoundingMode::HalfUp) const;

    // Reads "-1234.5", "1.234,56", "1234,5", "+0,0001", blanks around allowed. The decimal
    // separator is the last "," or "." when both appear; a lone "," is decimal; a lone "." is
    // decimal unless it appears more than once ("1.234.567" is thousands). More than four decimals
    // are rounded half up. Throws EConvertError naming the text when it is not a number.
    static Currency Parse(std::string_view text);
    // Like Parse but returns false (leaving `out` alone) instead of throwing.
    static bool TryParse(std::string_view text, Currency& out) noexcept;
    // Invariant text: "." decimal, no thousands, trailing zeros dropped ("1234.5", "-0.0001", "0").
    std::string ToString() const;

    // The nearest double (for display and for code that needs a float; never for money sums).
    double ToDouble() const noexcept;
    // The double's shortest decimal text rounded to four decimals by m, so 1.005 gives 1.005
    // exactly. Throws EConvertError for NaN, infinity or a value out of range.
    static Currency FromDouble(double v, TRoundingMode m = TRoundingMode::HalfUp);

    // The value rounded to `decimals` places (0..4; 4 and above leave it unchanged) by m.
    // RoundTo(2, HalfUp) gives centavos. Throws EConvertError on overflow at the edge of the range.
    Currency RoundTo(int decimals, TRoundingMode m) const;
    // The whole part, toward zero.
    int64_t Trunc() const noexcept { return m_raw / Scale; }
    // The whole number nearest to the value, rounded by m.
    int64_t Round(TRoundingMode m = TRoundingMode::HalfUp) const;

    // The absolute value; throws EConvertError for the most negative value.
    Currency Abs() const;
    constexpr bool IsZero() const noexcept { return m_raw == 0; }
    constexpr int Sign() const noexcept { return m_raw > 0 ? 1 : (m_raw < 0 ? -1 : 0); }

    // a x b computed exactly, then rounded to four decimals by m. Throws EConvertError on overflow.
    static Currency Multiply(Currency a, Currency b, TRoundingMode m);
    // a / b computed exactly, then rounded to four decimals by m. Throws EZeroDivide when b is 0,
    // EConvertError on overflow.
    static Currency Divide(Currency a, Currency b, TRoundingMode m);
    // value x n exactly; throws EConvertError on overflow.
    static Currency MultiplyInt(Currency value, int64_t n);
    // value / n rounded to four decimals by m; throws EZeroDivide when n is 0.
    static Currency DivideInt(Currency value, int64_t n, TRoundingMode m);

    // Checked arithmetic: overflow throws EConvertError.
    Currency operator-() const;
    Currency operator+() const noexcept { return *this; }
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    Currency& operator*=(int64_t n) { *this = MultiplyInt(*this, n); return *this; }
    // Division by an integer rounds half up to four decimals (use DivideInt to choose).
    Currency& operator/=(int64_t n) { *this = DivideInt(*this, n, TRoundingMode::HalfUp); return *this; }

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, int64_t n) { return MultiplyInt(a, n); }
    friend Currency operator*(int64_t n, Currency a) { return MultiplyInt(a, n); }
    friend Currency operator*(Currency a, int n) { return MultiplyInt(a, n); }
    friend Currency operator*(int n, Currency a) { return MultiplyInt(a, n); }
    friend Currency operator/(Currency a, int64_t n) { return DivideInt(a, n, TRoundingMode::HalfUp); }
    friend Currency operator/(Currency a, int n) { return DivideInt(a, n, TRoundingMode::HalfUp); }

    friend constexpr bool operator==(Currency a, Currency b) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(Currency a, Currency b) noexcept = default;

    static constexpr Currency MaxValue() noexcept { return FromRaw(INT64_MAX); }
    static constexpr Currency MinValue() noexcept { return FromRaw(INT64_MIN); }

private:
    static constexpr int64_t checkedWhole(long v) {
        if (v > INT64_MAX / Scale || v < INT64_MIN / Scale) throwOverflow("whole value");
        return static_cast<int64_t>(v) * Scale;
    }
    [[noreturn]] static void throwOverflow(const char* what);

    int64_t m_raw = 0;
};

// Writes ToString() (for test messages and logs).
std::ostream& operator<<(std::ostream& os, Currency c);

// Rounds n / d (d != 0) to an integer by m, exactly. Shared by the decimal code of the run-time.
__extension__ typedef __int128 Int128;
Int128 RoundDivide(Int128 n, Int128 d, TRoundingMode m) noexcept;
