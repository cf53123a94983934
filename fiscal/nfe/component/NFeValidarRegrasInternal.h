#pragma once
// The comparisons the business rules share.

#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace regras_nfe {

// Equal within `toleranciaRaw` ten-thousandths (10 = 0.001), compared exactly.
inline bool Iguais(Currency a, Currency b, int64_t toleranciaRaw = 10)
{
    const int64_t d = a.Raw() - b.Raw();
    return (d < 0 ? -d : d) <= toleranciaRaw;
}
// Above zero / not zero beyond the 0.001 tolerance.
inline bool AcimaDeZero(Currency v) { return v.Raw() > 10; }
inline bool NaoZero(Currency v) { return v.Raw() > 10 || v.Raw() < -10; }
// Not empty after trimming.
inline bool Dado(const std::string& s) { return !Trim(s).empty(); }
// The state code in the first two digits of a seven-digit municipality code.
inline int Dois(int codigo) { return codigo / 100000; }

}  // namespace regras_nfe
