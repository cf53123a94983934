#pragma once
// The arithmetic of the stock and cost routines: four-decimal fixed-point values, every
// intermediate result rounded to four decimals with halves to even.

#include "platform/rtl/Currency.h"

namespace estoque_interno {

// a x b, rounded.
inline Currency Multiplica(Currency a, Currency b)
{
  return Currency::Multiply(a, b, TRoundingMode::HalfEven);
}

// a / b, rounded. Throws EZeroDivide when b is 0.
inline Currency Divide(Currency a, Currency b)
{
  return Currency::Divide(a, b, TRoundingMode::HalfEven);
}

// The value whose count of 1/10000 is n / d, rounded: a formula evaluated in full precision and
// rounded once. Throws EZeroDivide when d is 0, EConvertError when the result leaves the range.
Currency Arredonda(Int128 n, Int128 d);

} // namespace estoque_interno
