#pragma once
// Field forms the EFD Contribuições blocks share beyond those of TREVuSPED: a variant amount taken
// as a number (an unset variant counting as zero), the last record of a parent list, and the
// first days of the periods that change a register. For the blocks' own use.

#include "fiscal/sped/REVuSped.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace contribuicoes {

// The number form of `value` taken as a number (num D; with `nulo`, num D?): an unset variant
// counts as zero, a Currency one is written exactly. Throws EConvertError when the variant holds
// something that is not a number.
std::string NumVariant(TREVuSPED& w, const Variant& value, int decimal = 2, bool nulo = false);
// The same in the decimal form (dec D; with `nulo`, dec D?).
std::string DecVariant(TREVuSPED& w, const Variant& value, int decimal, bool nulo = false);
// A date as ddmmyyyy, an empty field for the zero date.
inline std::string Data(TREVuSPED& w, TDateTime value) { return w.LFill(value, "ddmmyyyy", true); }

// The last record of `lista`, the parent of a record added now. Throws EListError naming the
// index when the list is empty.
template <class TLista>
typename TLista::Registro& Ultimo(TLista& lista)
{
    return lista.Items(lista.Count() - 1);
}

// The first day of the periods from which a register or field is written (or no longer is).
TDateTime Desde(int ano, int mes, int dia);

}  // namespace contribuicoes
