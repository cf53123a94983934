#pragma once
// An exact decimal number for the price and cost rules: sums, differences and products are exact,
// a quotient is carried to 10 places with halves to even, and a result that cannot be a number (a
// division by zero, a value beyond 38 digits) is "undefined" and stays so through every later step,
// as the rules of the prices and margins expect of such a result.

#include "platform/rtl/Currency.h"

#include <optional>
#include <string>
#include <string_view>

class TDecimal {
public:
  // Zero.
  constexpr TDecimal() noexcept = default;
  constexpr TDecimal(int v) noexcept : m_m(v) {}
  // `mantissa` / 10^`casas` (casas 0 to 30).
  static TDecimal De(Int128 mantissa, int casas) noexcept;
  // The exact value of an amount.
  static TDecimal DeMoeda(Currency c) noexcept { return De(c.Raw(), 4); }
  // A typed number: the thousands points removed, the decimal comma; "" or a text that does not
  // read as a number gives 0.
  static TDecimal DeTexto(std::string_view texto);
  // The same, but nothing for a text that does not read as a number ("" reads as nothing too).
  static std::optional<TDecimal> Le(std::string_view texto);
  // The undefined result.
  static TDecimal Indefinido() noexcept;

  bool Definido() const noexcept { return m_ok; }
  // Rounded to `casas` decimals with halves to even (undefined stays undefined).
  TDecimal Arredonda(int casas) const noexcept;
  // The value as an amount (4 decimals, halves to even); undefined or beyond Currency throws
  // EConvertError.
  Currency Moeda() const;
  // "-12.345" with as many decimals as the value holds (for messages and tests); "NaN" undefined.
  std::string Texto() const;

  friend TDecimal operator+(const TDecimal& a, const TDecimal& b) noexcept;
  friend TDecimal operator-(const TDecimal& a, const TDecimal& b) noexcept;
  friend TDecimal operator*(const TDecimal& a, const TDecimal& b) noexcept;
  // Carried to 10 places, halves to even; a divisor of 0 gives the undefined result.
  friend TDecimal operator/(const TDecimal& a, const TDecimal& b) noexcept;
  TDecimal operator-() const noexcept;
  // Comparisons of defined values; any comparison with an undefined value is false, as with NaN.
  friend bool operator==(const TDecimal& a, const TDecimal& b) noexcept;
  friend bool operator<(const TDecimal& a, const TDecimal& b) noexcept;
  friend bool operator!=(const TDecimal& a, const TDecimal& b) noexcept { return a.m_ok && b.m_ok && !(a == b); }
  friend bool operator>(const TDecimal& a, const TDecimal& b) noexcept { return b < a; }
  friend bool operator<=(const TDecimal& a, const TDecimal& b) noexcept { return a < b || a == b; }
  friend bool operator>=(const TDecimal& a, const TDecimal& b) noexcept { return b < a || a == b; }
  // The absolute value.
  TDecimal Abs() const noexcept { return m_m < 0 ? -*this : *this; }

private:
  void Normaliza() noexcept;
  Int128 m_m = 0;  // value = m_m / 10^m_e
  int m_e = 0;
  bool m_ok = true;
};
