#pragma once
// Rates applied to amounts, computed exactly and rounded once (rounding a product first and the
// quotient again can miss the nearest value by a unit of the last place).

#include "platform/rtl/Currency.h"

#include <cstdint>

// a x b / c (c not 0), rounded to `casas` decimals (0 to 4) by `m`. A result beyond the range of
// Currency gives its largest or smallest value, for the caller's range checks to catch.
inline Currency Proporcao(Currency a, Currency b, Currency c, int casas, TRoundingMode m)
{
  Int128 passo = 1;
  for (int i = casas; i < 4; ++i) passo *= 10;
  const Int128 raw = RoundDivide(static_cast<Int128>(a.Raw()) * b.Raw(), static_cast<Int128>(c.Raw()) * passo, m) * passo;
  if (raw > INT64_MAX) return Currency::MaxValue();
  if (raw < INT64_MIN) return Currency::MinValue();
  return Currency::FromRaw(static_cast<int64_t>(raw));
}
