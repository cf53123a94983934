#pragma once
// What the writers of block C share across their files: the first days of the periods that
// change a line, the events of one register taken from the holder, and the lines of the record
// shapes several registers have in common. Not for use outside block C.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_C.h"
#include "fiscal/sped/efd/REVuEFDBloco_C_Events.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace blococ {

// The first day of a month, the start of a period that changes a line.
inline TDateTime Desde(int ano, int mes) { return EncodeDate(ano, mes, 1); }

// A document cancelled, denied or voided (situations "02" to "05").
inline bool Cancelado(TREVuCodSit codSit)
{
    return codSit == TREVuCodSit::sdCancelado || codSit == TREVuCodSit::sdCanceladoExtemp ||
           codSit == TREVuCodSit::sdDoctoDenegado || codSit == TREVuCodSit::sdDoctoNumInutilizada;
}

// The three events of one register from `e` (none without a holder); a null member is an event
// the register does not have.
using TEvento = TWriteRegistroEvent TEventsBloco_C::*;
inline TEventosRegistro EventosDe(const TEventsBloco_C* e, TEvento before, TEvento on, TEvento after)
{
    if (!e) return {};
    return {before ? &(e->*before) : nullptr, on ? &(e->*on) : nullptr, after ? &(e->*after) : nullptr};
}

// |code|COD_AJ|DESCR_COMPL_AJ|COD_ITEM|VL_BC_ICMS|ALIQ_ICMS|VL_ICMS|VL_OUTROS (C197, C597, C857, C897).
inline std::string LinhaAjuste(TREVuSPED& w, std::string_view codigo, const TAjusteObservacaoC& r)
{
    return w.LFill(codigo) + w.LFill(r.COD_AJ) + w.LFill(r.DESCR_COMPL_AJ) + w.LFill(r.COD_ITEM) +
           w.LFill(r.VL_BC_ICMS, 0, 2) + w.LFill(r.ALIQ_ICMS, 6, 2) + w.LFill(r.VL_ICMS, 0, 2) +
           w.LFill(r.VL_OUTROS, 0, 2);
}

// The thirteen fields of the conversion data of C330, C380, C430 and C480, after the code.
inline std::string CamposConversao(TREVuSPED& w, const TConversaoItemC& r)
{
    return w.LFill(r.COD_MOT_REST_COMPL) + w.LFill(r.QUANT_CONV, 0, 6) + w.LFill(r.UNID) +
           w.LFill(r.VL_UNIT_CONV, 0, 6) + w.LFill(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 0, 6) +
           w.LFill(r.VL_UNIT_ICMS_OP_CONV, 0, 6) + w.LFill(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 0, 6) +
           w.LFill(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 0, 6) + w.LFill(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 0, 6) +
           w.VDFill(r.VL_UNIT_ICMS_ST_CONV_REST, 6) + w.VDFill(r.VL_UNIT_FCP_ST_CONV_REST, 6) +
           w.VDFill(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) + w.VDFill(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

} // namespace blococ
