#include "stock/uEstoqueInterno.h"

#include "platform/rtl/Exception.h"

#include <cstdint>

namespace estoque_interno {

Currency Arredonda(Int128 n, Int128 d)
{
  if (d == 0)
    throw EZeroDivide("Divisão por zero");
  const Int128 r = RoundDivide(n, d, TRoundingMode::HalfEven);
  if (r > INT64_MAX || r < INT64_MIN)
    throw EConvertError("Valor fora do intervalo da moeda");
  return Currency::FromRaw(static_cast<int64_t>(r));
}

} // namespace estoque_interno
