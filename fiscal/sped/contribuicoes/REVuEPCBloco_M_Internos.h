#pragma once
// The lines block M's PIS and COFINS writers share: those of the registers whose twins have the
// same fields. For the writers of block M only.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include <string>
#include <string_view>

namespace contribuicoes::blocoM {

// M200 and M600.
template <class R>
std::string Consolidacao(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.VL_TOT_CONT_NC_PER, 0) + w.LFill(r.VL_TOT_CRED_DESC, 0) +
           w.LFill(r.VL_TOT_CRED_DESC_ANT, 0) + w.LFill(r.VL_TOT_CONT_NC_DEV, 0) + w.LFill(r.VL_RET_NC, 0) +
           w.LFill(r.VL_OUT_DED_NC, 0) + w.LFill(r.VL_CONT_NC_REC, 0) + w.LFill(r.VL_TOT_CONT_CUM_PER, 0) +
           w.LFill(r.VL_RET_CUM, 0) + w.LFill(r.VL_OUT_DED_CUM, 0) + w.LFill(r.VL_CONT_CUM_REC, 0) +
           w.LFill(r.VL_TOT_CONT_REC, 0);
}

// M205 and M605.
template <class R>
std::string CodigoRecolhimento(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.NUM_CAMPO, 2) + w.LFill(r.COD_REC, 6) + w.LFill(r.VL_DEBITO, 0);
}

// M211 and M611.
template <class R>
std::string Cooperativa(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(IndTipCoopToStr(r.IND_TIP_COOP)) + w.LFill(r.VL_BC_CONT_ANT_EXC_COOP, 0) +
           w.LFill(r.VL_EXC_COOP_GER, 0) + w.LFill(r.VL_EXC_ESP_COOP, 0) + w.LFill(r.VL_BC_CONT, 0);
}

// M215 and M615.
template <class R>
std::string AjusteBase(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(IndAJToStr(r.IND_AJ_BC)) + w.LFill(r.VL_AJ_BC, 0) +
           w.LFill(TabCodAjBaseCalcContribToStr(r.COD_AJ_BC)) + w.LFill(r.NUM_DOC) + w.LFill(r.DESCR_AJ_BC) +
           Data(w, r.DT_REF) + w.LFill(r.COD_CTA) + w.LFill(r.CNPJ) + w.LFill(r.INFO_COMPL);
}

// M110, M220, M510 and M620.
template <class R>
std::string Ajuste(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(IndAJToStr(r.IND_AJ)) + w.LFill(r.VL_AJ, 0) + w.LFill(CodAjToStr(r.COD_AJ)) +
           w.LFill(r.NUM_DOC) + w.LFill(r.DESCR_AJ) + Data(w, r.DT_REF);
}

// M115, M225, M515 and M625; `cst` the code of the record's CST.
template <class R>
std::string DetalheAjuste(TREVuSPED& w, std::string_view codigo, const R& r, const std::string& cst)
{
    return w.LFill(codigo) + w.LFill(r.DET_VALOR_AJ, 0) + w.LFill(cst) + w.DFill(r.DET_BC_CRED, 3) +
           w.DFill(r.DET_ALIQ, 4) + Data(w, r.DT_OPER_AJ) + w.LFill(r.DESC_AJ) + w.LFill(r.COD_CTA) +
           w.LFill(r.INFO_COMPL);
}

// M230 and M630.
template <class R>
std::string Diferimento(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.CNPJ) + w.LFill(r.VL_VEND, 0) + w.LFill(r.VL_NAO_RECEB, 0) +
           w.LFill(r.VL_CONT_DIF, 0) + w.LFill(r.VL_CRED_DIF, 0) + w.LFill(r.COD_CRED);
}

// M300 and M700.
template <class R>
std::string DiferidoAnterior(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(CodContToStr(r.COD_CONT)) + w.LFill(r.VL_CONT_APUR_DIFER, 0) +
           w.LFill(NatCredDescToStr(r.NAT_CRED_DESC)) + w.LFill(r.VL_CRED_DESC_DIFER, 0) +
           w.LFill(r.VL_CONT_DIFER_ANT, 0) + w.LFill(r.PER_APUR) + Data(w, r.DT_RECEB);
}

// M400 and M800; `cst` the code of the record's CST.
template <class R>
std::string ReceitaCst(TREVuSPED& w, std::string_view codigo, const R& r, const std::string& cst)
{
    return w.LFill(codigo) + w.LFill(cst) + w.LFill(r.VL_TOT_REC, 0) + w.LFill(r.COD_CTA) + w.LFill(r.DESC_COMPL);
}

// M410 and M810.
template <class R>
std::string ReceitaNatureza(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.NAT_REC) + w.LFill(r.VL_REC, 0) + w.LFill(r.COD_CTA) + w.LFill(r.DESC_COMPL);
}

}  // namespace contribuicoes::blocoM
