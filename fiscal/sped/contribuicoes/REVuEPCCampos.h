#pragma once
// Field forms the EFD Contribuições blocks share beyond those of TREVuSPED: a variant amount taken
// as a number (an unset variant counting as zero), the last record of a parent list, and the
// first days of the periods that change a register, the parent finder of the adders, the
// establishment check and the process references. For the blocks' own use.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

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

// The finder of the parent of a new `filho` record under `pai`: throws Exception "O registro
// <filho> deve ser filho do registro <pai>, e não existe nenhum <pai> pai!" when a list of the
// walk is empty, so nothing is attached.
using TPai = TPaiRegistro<Exception>;

// The check of an establishment's CNPJ (an empty one passes): "(<registro>) ESTABELECIMENTO: O
// CNPJ "<cnpj>" digitado é inválido!" to OnError; `registro` as "D-010".
void CheckEstabelecimento(TREVuSPED& w, std::string_view registro, const std::string& cnpj);

// The line of a process reference |<codigo>|NUM_PROC|IND_PROC|, IND_PROC by its code ("1", "3",
// "9", empty for opNenhum). R has NUM_PROC and IND_PROC.
template <class R>
std::string Processo(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.NUM_PROC) + w.LFill(OrigemProcessoToStr(r.IND_PROC));
}

}  // namespace contribuicoes
