// The groups of block C after the documents and their consolidations: C380, C395, C400 with its
// reductions and the handlers of C481 and C485, C490 with the handlers of C491 and C495, C500,
// C600 and C860.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

namespace {

// The zero flags a handler of C481, C485, C491 or C495 gets, False again for each parent's list.
struct TNulos {
    bool VL_BC = false, ALIQ = false, QUANT_BC = false, ALIQ_QUANT = false, VL = false;
};

// The five contribution fields of C481, C485, C491 and C495: after a handler, each taken as a
// number and written empty for a zero its flag asks for; without one, empty when unset.
std::string CamposContribuicao(TREVuSPED& w, bool comHandler, const TNulos& n, const Variant& vlBc,
                               const Variant& aliq, const Variant& quantBc, const Variant& aliqQuant,
                               const Variant& vl)
{
    if (!comHandler)
        return w.VDFill(vlBc, 2) + w.VDFill(aliq, 4) + w.VDFill(quantBc, 3) + w.VDFill(aliqQuant, 4) + w.VDFill(vl, 2);
    return DecVariant(w, vlBc, 2, n.VL_BC) + DecVariant(w, aliq, 4, n.ALIQ) + DecVariant(w, quantBc, 3, n.QUANT_BC) +
           DecVariant(w, aliqQuant, 4, n.ALIQ_QUANT) + NumVariant(w, vl, 2, n.VL);
}

} // namespace

// --- C380 and C395 ---------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC380(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC380, &RegistroC380Count,
        [this](const TRegistroC380& r) {
            return LFill("C380") + LFill(r.COD_MOD, 2) + Data(*this, r.DT_DOC_INI) + Data(*this, r.DT_DOC_FIN) +
                   LFill(r.NUM_DOC_INI, 6, true) + LFill(r.NUM_DOC_FIN, 6, true) + LFill(r.VL_DOC, 0) +
                   LFill(r.VL_DOC_CANC, 0);
        },
        [this](TRegistroC380& r) {
            WriteRegistroC381(r);
            WriteRegistroC385(r);
        });
}

void TBloco_C::WriteRegistroC381(TRegistroC380& pai)
{
    WriteLista(pai.RegistroC381, RegistroC990().QTD_LIN_C, &RegistroC381Count, [this](const TRegistroC381& r) {
        return LFill("C381") + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.COD_ITEM) + LFill(r.VL_ITEM, 0) +
               VLFill(r.VL_BC_PIS, 0, 2) + VDFill(r.ALIQ_PIS, 4) + VLFill(r.QUANT_BC_PIS, 0, 2) +
               VDFill(r.ALIQ_PIS_QUANT, 4) + VLFill(r.VL_PIS, 0, 2) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC385(TRegistroC380& pai)
{
    WriteLista(pai.RegistroC385, RegistroC990().QTD_LIN_C, &RegistroC385Count, [this](const TRegistroC385& r) {
        return LFill("C385") + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.COD_ITEM) + LFill(r.VL_ITEM, 0) +
               VLFill(r.VL_BC_COFINS, 0, 2) + VDFill(r.ALIQ_COFINS, 4) + VLFill(r.QUANT_BC_COFINS, 0, 2) +
               VDFill(r.ALIQ_COFINS_QUANT, 4) + VLFill(r.VL_COFINS, 0, 2) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC395(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC395, &RegistroC395Count,
        [this](const TRegistroC395& r) {
            return LFill("C395") + LFill(r.COD_MOD) + LFill(r.COD_PART) + LFill(r.SER) + LFill(r.SUB_SER) +
                   LFill(r.NUM_DOC) + Data(*this, r.DT_DOC) + LFill(r.VL_DOC, 0);
        },
        [this](TRegistroC395& r) { WriteRegistroC396(r); });
}

void TBloco_C::WriteRegistroC396(TRegistroC395& pai)
{
    WriteLista(pai.RegistroC396, RegistroC990().QTD_LIN_C, &RegistroC396Count, [this](const TRegistroC396& r) {
        return LFill("C396") + LFill(r.COD_ITEM) + LFill(r.VL_ITEM, 0) + LFill(r.VL_DESC, 0) +
               LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_BC_PIS, 0) +
               DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) + LFill(CstCofinsToStr(r.CST_COFINS)) +
               LFill(r.VL_BC_COFINS, 0) + DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
    });
}

// --- C400: fiscal printers, their reductions and the handlers of C481 and C485 ----------------------

void TBloco_C::WriteRegistroC400(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC400, &RegistroC400Count,
        [this](const TRegistroC400& r) {
            return LFill("C400") + LFill(r.COD_MOD) + LFill(r.ECF_MOD) + LFill(r.ECF_FAB) + LFill(r.ECF_CX, 3);
        },
        [this](TRegistroC400& r) {
            WriteRegistroC405(r);
            WriteRegistroC489(r);
        });
}

void TBloco_C::WriteRegistroC405(TRegistroC400& pai)
{
    WriteLista(
        pai.RegistroC405, RegistroC990().QTD_LIN_C, &RegistroC405Count,
        [this](const TRegistroC405& r) {
            return LFill("C405") + Data(*this, r.DT_DOC) + LFill(r.CRO, 3) + LFill(r.CRZ, 6) + LFill(r.NUM_COO_FIN, 6) +
                   LFill(r.GT_FIN, 0) + LFill(r.VL_BRT, 0);
        },
        [this](TRegistroC405& r) {
            WriteRegistroC481(r);
            WriteRegistroC485(r);
        });
}

void TBloco_C::WriteRegistroC481(TRegistroC405& pai)
{
    TNulos n;
    const TWriteRegistroC481Event& evento = OnBeforeWriteRegistroC481;
    WriteLista(pai.RegistroC481, RegistroC990().QTD_LIN_C, &RegistroC481Count, [this, &n, &evento](TRegistroC481& r) {
        if (evento) evento(r, n.VL_BC, n.ALIQ, n.QUANT_BC, n.ALIQ_QUANT, n.VL);
        return LFill("C481") + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_ITEM, 0) +
               CamposContribuicao(*this, static_cast<bool>(evento), n, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                                  r.ALIQ_PIS_QUANT, r.VL_PIS) +
               LFill(r.COD_ITEM) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC485(TRegistroC405& pai)
{
    TNulos n;
    const TWriteRegistroC485Event& evento = OnBeforeWriteRegistroC485;
    WriteLista(pai.RegistroC485, RegistroC990().QTD_LIN_C, &RegistroC485Count, [this, &n, &evento](TRegistroC485& r) {
        if (evento) evento(r, n.VL_BC, n.ALIQ, n.QUANT_BC, n.ALIQ_QUANT, n.VL);
        return LFill("C485") + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_ITEM, 0) +
               CamposContribuicao(*this, static_cast<bool>(evento), n, r.VL_BC_COFINS, r.ALIQ_COFINS,
                                  r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT, r.VL_COFINS) +
               LFill(r.COD_ITEM) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC489(TRegistroC400& pai)
{
    WriteLista(pai.RegistroC489, RegistroC990().QTD_LIN_C, &RegistroC489Count,
               [this](const TRegistroC489& r) { return LinhaProcesso("C489", r); });
}

// --- C490 with the handlers of C491 and C495 ---------------------------------------------------------

void TBloco_C::WriteRegistroC490(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC490, &RegistroC490Count,
        [this](const TRegistroC490& r) {
            return LFill("C490") + Data(*this, r.DT_DOC_INI) + Data(*this, r.DT_DOC_FIN) + LFill(r.COD_MOD);
        },
        [this](TRegistroC490& r) {
            WriteRegistroC491(r);
            WriteRegistroC495(r);
            WriteRegistroC499(r);
        });
}

void TBloco_C::WriteRegistroC491(TRegistroC490& pai)
{
    TNulos n;
    const TWriteRegistroC491Event& evento = OnBeforeWriteRegistroC491;
    WriteLista(pai.RegistroC491, RegistroC990().QTD_LIN_C, &RegistroC491Count, [this, &n, &evento](TRegistroC491& r) {
        if (evento) evento(r, n.VL_BC, n.ALIQ, n.QUANT_BC, n.ALIQ_QUANT, n.VL);
        return LFill("C491") + LFill(r.COD_ITEM) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.CFOP, 4) +
               LFill(r.VL_ITEM, 0) +
               CamposContribuicao(*this, static_cast<bool>(evento), n, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                                  r.ALIQ_PIS_QUANT, r.VL_PIS) +
               LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC495(TRegistroC490& pai)
{
    TNulos n;
    const TWriteRegistroC495Event& evento = OnBeforeWriteRegistroC495;
    WriteLista(pai.RegistroC495, RegistroC990().QTD_LIN_C, &RegistroC495Count, [this, &n, &evento](TRegistroC495& r) {
        if (evento) evento(r, n.VL_BC, n.ALIQ, n.QUANT_BC, n.ALIQ_QUANT, n.VL);
        return LFill("C495") + LFill(r.COD_ITEM) + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.CFOP, 4) +
               LFill(r.VL_ITEM, 0) +
               CamposContribuicao(*this, static_cast<bool>(evento), n, r.VL_BC_COFINS, r.ALIQ_COFINS,
                                  r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT, r.VL_COFINS) +
               LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC499(TRegistroC490& pai)
{
    WriteLista(pai.RegistroC499, RegistroC990().QTD_LIN_C, &RegistroC499Count,
               [this](const TRegistroC499& r) { return LinhaProcesso("C499", r); });
}

// --- C500 and C600 -----------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC500(TRegistroC010& pai)
{
    // The key of the electronic document closes the line from layout 3.20 on.
    const bool comChave =
        Bloco_0 && Bloco_0->Registro0000().COD_VER == TREVuVersaoLeiauteSPEDContribuicoes::vlVersao320;
    WriteGrupo(
        pai.RegistroC500, &RegistroC500Count,
        [this, comChave](const TRegistroC500& r) {
            std::string linha = LFill("C500") + LFill(r.COD_PART) + LFill(r.COD_MOD, 2) +
                                LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.SUB, 3) + LFill(r.NUM_DOC, 9) +
                                Data(*this, r.DT_DOC) + Data(*this, r.DT_ENT) + LFill(r.VL_DOC, 0) +
                                LFill(r.VL_ICMS, 0) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0);
            if (comChave) linha += LFill(r.CHV_DOCe);
            return linha;
        },
        [this](TRegistroC500& r) {
            WriteRegistroC501(r);
            WriteRegistroC505(r);
            WriteRegistroC509(r);
        });
}

void TBloco_C::WriteRegistroC501(TRegistroC500& pai)
{
    WriteLista(pai.RegistroC501, RegistroC990().QTD_LIN_C, &RegistroC501Count, [this](const TRegistroC501& r) {
        return LFill("C501") + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_ITEM, 0) +
               LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(r.VL_BC_PIS, 0) + DFill(r.ALIQ_PIS, 4) +
               LFill(r.VL_PIS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC505(TRegistroC500& pai)
{
    WriteLista(pai.RegistroC505, RegistroC990().QTD_LIN_C, &RegistroC505Count, [this](const TRegistroC505& r) {
        return LFill("C505") + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_ITEM, 0) +
               LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(r.VL_BC_COFINS, 0) + DFill(r.ALIQ_COFINS, 4) +
               LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC509(TRegistroC500& pai)
{
    WriteLista(pai.RegistroC509, RegistroC990().QTD_LIN_C, &RegistroC509Count,
               [this](const TRegistroC509& r) { return LinhaProcesso("C509", r); });
}

void TBloco_C::WriteRegistroC600(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC600, &RegistroC600Count,
        [this](const TRegistroC600& r) {
            return LFill("C600") + LFill(r.COD_MOD, 2) + LFill(r.COD_MUN, 7) + LFill(r.SER, 4) + LFill(r.SUB, 3) +
                   LFill(r.COD_CONS, 2) + LFill(r.QTD_CONS, 0) + LFill(r.QTD_CANC, 0) + Data(*this, r.DT_DOC) +
                   LFill(r.VL_DOC, 0) + LFill(r.VL_DESC, 0) + LFill(r.CONS, 0) + LFill(r.VL_FORN, 0) +
                   LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) + LFill(r.VL_DA, 0) + LFill(r.VL_BC_ICMS, 0) +
                   LFill(r.VL_ICMS, 0) + LFill(r.VL_BC_ICMS_ST, 0) + LFill(r.VL_ICMS_ST, 0) + LFill(r.VL_PIS, 0) +
                   LFill(r.VL_COFINS, 0);
        },
        [this](TRegistroC600& r) {
            WriteRegistroC601(r);
            WriteRegistroC605(r);
            WriteRegistroC609(r);
        });
}

void TBloco_C::WriteRegistroC601(TRegistroC600& pai)
{
    WriteLista(pai.RegistroC601, RegistroC990().QTD_LIN_C, &RegistroC601Count, [this](const TRegistroC601& r) {
        return LFill("C601") + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_ITEM, 0) + LFill(r.VL_BC_PIS, 0) +
               DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC605(TRegistroC600& pai)
{
    WriteLista(pai.RegistroC605, RegistroC990().QTD_LIN_C, &RegistroC605Count, [this](const TRegistroC605& r) {
        return LFill("C605") + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_ITEM, 0) + LFill(r.VL_BC_COFINS, 0) +
               DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC609(TRegistroC600& pai)
{
    WriteLista(pai.RegistroC609, RegistroC990().QTD_LIN_C, &RegistroC609Count,
               [this](const TRegistroC609& r) { return LinhaProcesso("C609", r); });
}

// --- C860: SAT summaries -----------------------------------------------------------------------------

void TBloco_C::WriteRegistroC860(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC860, &RegistroC860Count,
        [this](const TRegistroC860& r) {
            return LFill("C860") + LFill(r.COD_MOD, 2) + LFill(r.NR_SAT, 9) + Data(*this, r.DT_DOC) +
                   LFill(r.DOC_INI, 6) + LFill(r.DOC_FIM, 6);
        },
        [this](TRegistroC860& r) {
            WriteRegistroC870(r);
            WriteRegistroC880(r);
            WriteRegistroC890(r);
        });
}

void TBloco_C::WriteRegistroC870(TRegistroC860& pai)
{
    WriteLista(pai.RegistroC870, RegistroC990().QTD_LIN_C, &RegistroC870Count, [this](const TRegistroC870& r) {
        // A rate under substitution (situation 05) is left empty when zero.
        const bool pisST = r.CST_PIS == TREVuCstPis::stpisValorAliquotaPorST;
        const bool cofinsST = r.CST_COFINS == TREVuCstCofins::stcofinsValorAliquotaPorST;
        return LFill("C870") + LFill(r.COD_ITEM) + LFill(r.CFOP, 4) + NumVariant(*this, r.VL_ITEM) +
               NumVariant(*this, r.VL_DESC) + LFill(CstPisToStr(r.CST_PIS)) + NumVariant(*this, r.VL_BC_PIS) +
               DecVariant(*this, r.ALIQ_PIS, 4, pisST) + NumVariant(*this, r.VL_PIS) +
               LFill(CstCofinsToStr(r.CST_COFINS)) + NumVariant(*this, r.VL_BC_COFINS) +
               DecVariant(*this, r.ALIQ_COFINS, 4, cofinsST) + NumVariant(*this, r.VL_COFINS) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC880(TRegistroC860& pai)
{
    WriteLista(pai.RegistroC880, RegistroC990().QTD_LIN_C, &RegistroC880Count, [this](const TRegistroC880& r) {
        return LFill("C880") + LFill(r.COD_ITEM) + LFill(r.CFOP, 4) + NumVariant(*this, r.VL_ITEM) +
               LFill(CstPisToStr(r.CST_PIS)) + NumVariant(*this, r.QUANT_BC_PIS, 3) +
               NumVariant(*this, r.ALIQ_PIS_QUANT, 4) + NumVariant(*this, r.VL_PIS) +
               LFill(CstCofinsToStr(r.CST_COFINS)) + NumVariant(*this, r.QUANT_BC_COFINS, 3) +
               NumVariant(*this, r.ALIQ_COFINS_QUANT, 4) + NumVariant(*this, r.VL_COFINS) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC890(TRegistroC860& pai)
{
    WriteLista(pai.RegistroC890, RegistroC990().QTD_LIN_C, &RegistroC890Count,
               [this](const TRegistroC890& r) { return LinhaProcesso("C890", r); });
}

}  // namespace contribuicoes
