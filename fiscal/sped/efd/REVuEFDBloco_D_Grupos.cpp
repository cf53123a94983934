// The groups of block D after the transport documents: passenger transport (D300, D350, D400) and
// communication services (D500, D600, D695, D700, D750).
#include "fiscal/sped/efd/REVuEFDBloco_D_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_D_Internos.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace {

std::string IndReceitaToStr(TREVuIndReceita value)
{
    switch (value) {
    case TREVuIndReceita::recTerceiroCoFaturamento: return "5";
    case TREVuIndReceita::recTerceiroOutras: return "9";
    default: return std::to_string(Ord(value));
    }
}

std::string ServicoPrestadoToStr(TREVuServicoPrestado value)
{
    return value == TREVuServicoPrestado::spOutros ? "9" : std::to_string(Ord(value));
}

} // namespace

void TBloco_D::WriteRegistroD300(TRegistroD001& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD300, qtdLin, &RegistroD300Count,
        [this](const TRegistroD300& r) {
            return LFill("D300") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC_INI) +
                   LFill(r.NUM_DOC_FIN) + LFill(r.CST_ICMS) + LFill(r.CFOP) + LFill(r.ALIQ_ICMS, 0) +
                   LFill(r.DT_DOC, kData, true) + LFill(r.VL_OPR, 0) + LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) +
                   LFill(r.VL_SEG, 0) + LFill(r.VL_OUT_DESP, 0) + LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) +
                   LFill(r.VL_RED_BC, 0) + LFill(r.COD_OBS) + LFill(r.COD_CTA);
        },
        [this, &qtdLin](TRegistroD300& r) {
            WriteLista(r.RegistroD301, qtdLin, &RegistroD301Count,
                       [this](const TRegistroD301& f) { return LFill("D301") + LFill(f.NUM_DOC_CANC); });
            WriteLista(r.RegistroD310, qtdLin, &RegistroD310Count, [this](const TRegistroD310& f) {
                return LFill("D310") + LFill(f.COD_MUN_ORIG) + LFill(f.VL_SERV, 0) + LFill(f.VL_BC_ICMS, 0) +
                       LFill(f.VL_ICMS, 0);
            });
        });
}

void TBloco_D::WriteRegistroD350(TRegistroD001& pai)
{
    WriteLista(
        pai.RegistroD350, RegistroD990().QTD_LIN_D, &RegistroD350Count,
        [this](const TRegistroD350& r) {
            return LFill("D350") + LFill(r.COD_MOD) + LFill(r.ECF_MOD) + LFill(r.ECF_FAB) + LFill(r.ECF_CX);
        },
        [this](TRegistroD350& r) { WriteRegistroD355(r); });
}

void TBloco_D::WriteRegistroD355(TRegistroD350& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD355, qtdLin, &RegistroD355Count,
        [this](const TRegistroD355& r) {
            return LFill("D355") + LFill(r.DT_DOC, kData, true) + LFill(r.CRO, 3) + LFill(r.CRZ, 6) +
                   LFill(r.NUM_COO_FIN, 6) + LFill(r.GT_FIN, 0) + LFill(r.VL_BRT, 0);
        },
        [this, &qtdLin](TRegistroD355& r) {
            WriteLista(r.RegistroD360, qtdLin, &RegistroD360Count, [this](const TRegistroD360& f) {
                return LFill("D360") + LFill(f.VL_PIS, 0) + LFill(f.VL_COFINS, 0);
            });
            WriteRegistroD365(r);
            WriteLista(r.RegistroD390, qtdLin, &RegistroD390Count, [this](const TRegistroD390& f) {
                return LFill("D390") + LFill(f.CST_ICMS) + LFill(f.CFOP) + LFill(f.ALIQ_ICMS, 0) + LFill(f.VL_OPR, 0) +
                       LFill(f.VL_BC_ISSQN, 0) + LFill(f.ALIQ_ISSQN, 0) + LFill(f.VL_ISSQN, 0) +
                       LFill(f.VL_BC_ICMS, 0) + LFill(f.VL_ICMS, 0) + LFill(f.COD_OBS);
            });
        });
}

void TBloco_D::WriteRegistroD365(TRegistroD355& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD365, qtdLin, &RegistroD365Count,
        [this](const TRegistroD365& r) {
            return LFill("D365") + LFill(r.COD_TOT_PAR) + LFill(r.VLR_ACUM_TOT, 0) + LFill(r.NR_TOT) +
                   LFill(r.DESCR_NR_TOT);
        },
        [this, &qtdLin](TRegistroD365& r) {
            WriteLista(r.RegistroD370, qtdLin, &RegistroD370Count, [this](const TRegistroD370& f) {
                return LFill("D370") + LFill(f.COD_MUN_ORIG) + LFill(f.VL_SERV, 0) + LFill(f.QTD_BILH, 0) +
                       LFill(f.VL_BC_ICMS, 0) + LFill(f.VL_ICMS, 0);
            });
        });
}

void TBloco_D::WriteRegistroD400(TRegistroD001& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD400, qtdLin, &RegistroD400Count,
        [this](const TRegistroD400& r) {
            return LFill("D400") + LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) +
                   LFill(r.SUB) + LFill(r.NUM_DOC) + LFill(r.DT_DOC, kData, true) + LFill(r.VL_DOC, 0) +
                   LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) + LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) +
                   LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
        },
        [this, &qtdLin](TRegistroD400& r) {
            WriteRegistroD410(r);
            WriteLista(r.RegistroD420, qtdLin, &RegistroD420Count, [this](const TRegistroD420& f) {
                return LFill("D420") + LFill(f.COD_MUN_ORIG) + LFill(f.VL_SERV, 0) + LFill(f.VL_BC_ICMS, 0) +
                       LFill(f.VL_ICMS, 0);
            });
        });
}

void TBloco_D::WriteRegistroD410(TRegistroD400& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD410, qtdLin, &RegistroD410Count,
        [this](const TRegistroD410& r) {
            return LFill("D410") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC_INI) +
                   LFill(r.NUM_DOC_FIN) + LFill(r.DT_DOC, kData, true) + LFill(r.CST_ICMS) + LFill(r.CFOP) +
                   LFill(r.ALIQ_ICMS, 0) + LFill(r.VL_OPR, 0) + LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) +
                   LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0);
        },
        [this, &qtdLin](TRegistroD410& r) {
            WriteLista(r.RegistroD411, qtdLin, &RegistroD411Count,
                       [this](const TRegistroD411& f) { return LFill("D411") + LFill(f.NUM_DOC_CANC); });
        });
}

void TBloco_D::WriteRegistroD500(TRegistroD001& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD500, qtdLin, &RegistroD500Count,
        [this](const TRegistroD500& r) {
            const TREVuCodSit s = r.COD_SIT;
            return LFill("D500") + LFill(Ord(r.IND_OPER), 0) + LFill(Ord(r.IND_EMIT), 0) + LFill(r.COD_PART) +
                   LFill(r.COD_MOD) + LFill(CodSitToStr(s)) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
                   LFill(r.DT_DOC, kData, true) + LFill(r.DT_A_P, kData, true) + ValorDocumento(s, r.VL_DOC) +
                   ValorDocumento(s, r.VL_DESC) + ValorDocumento(s, r.VL_SERV) + ValorDocumento(s, r.VL_SERV_NT) +
                   ValorDocumento(s, r.VL_TERC) + ValorDocumento(s, r.VL_DA) + ValorDocumento(s, r.VL_BC_ICMS) +
                   ValorDocumento(s, r.VL_ICMS) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0, 2, true) +
                   LFill(r.VL_COFINS, 0, 2, true) + LFill(r.COD_CTA) + LFill(Ord(r.TP_ASSINANTE), 0, true);
        },
        [this, &qtdLin](TRegistroD500& r) {
            WriteRegistroD510(r);
            WriteLista(r.RegistroD530, qtdLin, &RegistroD530Count, [this](const TRegistroD530& f) {
                return LFill("D530") + LFill(ServicoPrestadoToStr(f.IND_SERV)) + LFill(f.DT_INI_SERV, kData, true) +
                       LFill(f.DT_FIN_SERV, kData, true) + LFill(f.PER_FISCAL) + LFill(f.COD_AREA) +
                       LFill(f.TERMINAL);
            });
            WriteLista(r.RegistroD590, qtdLin, &RegistroD590Count, [this](const TRegistroD590& f) {
                return LFill("D590") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6) +
                       LFill(f.VL_OPR, 0) + LFill(f.VL_BC_ICMS, 0) + LFill(f.VL_ICMS, 0) + LFill(f.VL_BC_ICMS_UF, 0) +
                       LFill(f.VL_ICMS_UF, 0) + LFill(f.VL_RED_BC, 0) + LFill(f.COD_OBS);
            });
        });
}

void TBloco_D::WriteRegistroD510(TRegistroD500& pai)
{
    WriteLista(
        pai.RegistroD510, RegistroD990().QTD_LIN_D, &RegistroD510Count,
        [this](const TRegistroD510& r) {
            return LFill("D510") + LFill(r.NUM_ITEM) + LFill(r.COD_ITEM) + LFill(r.COD_CLASS) + LFill(r.QTD, 0, 3) +
                   LFill(r.UNID) + LFill(r.VL_ITEM, 0) + LFill(r.VL_DESC, 0) + LFill(r.CST_ICMS, 3) +
                   LFill(r.CFOP, 4) + LFill(r.VL_BC_ICMS, 0) + LFill(r.ALIQ_ICMS, 0) + LFill(r.VL_ICMS, 0) +
                   LFill(r.VL_BC_ICMS_UF, 0) + LFill(r.VL_ICMS_UF, 0) + LFill(IndReceitaToStr(r.IND_REC)) +
                   LFill(r.COD_PART) + LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
        },
        {&OnBeforeWriteRegistroD510, &OnWriteRegistroD510, &OnAfterWriteRegistroD510});
}

void TBloco_D::WriteRegistroD600(TRegistroD001& pai)
{
    if (pai.RegistroD600.Count() == 0) return;
    if (Registro0000("D600").IND_PERFIL == TREVuIndPerfil::pfPerfilA)
        throw EREVuSPEDFiscalException(
            "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD600, qtdLin, &RegistroD600Count,
        [this](const TRegistroD600& r) {
            return LFill("D600") + LFill(r.COD_MOD) + LFill(r.COD_MUN, 7) + LFill(r.SER, 4) + LFill(r.SUB, 3) +
                   LFill(r.COD_CONS, 2) + LFill(r.QTD_CONS, 0) + LFill(r.DT_DOC, kData, true) + LFill(r.VL_DOC, 0) +
                   LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) + LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) +
                   LFill(r.VL_DA, 0) + LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_PIS, 0) +
                   LFill(r.VL_COFINS, 0);
        },
        [this, &qtdLin](TRegistroD600& r) {
            WriteLista(r.RegistroD610, qtdLin, &RegistroD610Count, [this](const TRegistroD610& f) {
                return LFill("D610") + LFill(f.COD_CLASS, 0) + LFill(f.COD_ITEM) + LFill(f.QTD, 0, 3) + LFill(f.UNID) +
                       LFill(f.VL_ITEM, 0);
            });
            WriteLista(r.RegistroD690, qtdLin, &RegistroD690Count, [this](const TRegistroD690& f) {
                return LFill("D690") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6) +
                       LFill(f.VL_OPR, 0) + LFill(f.VL_BC_ICMS, 0) + LFill(f.VL_ICMS, 0) + LFill(f.VL_BC_ICMS_UF, 0) +
                       LFill(f.VL_ICMS_UF, 0) + LFill(f.VL_RED_BC, 0) + LFill(f.COD_OBS);
            });
        });
}

void TBloco_D::WriteRegistroD695(TRegistroD001& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD695, qtdLin, &RegistroD695Count,
        [this](const TRegistroD695& r) {
            return LFill("D695") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.NRO_ORD_INI, 9) + LFill(r.NRO_ORD_FIN, 9) +
                   LFill(r.DT_DOC_INI, kData, true) + LFill(r.DT_DOC_FIN, kData, true) + LFill(r.NOM_MEST) +
                   LFill(r.CHV_COD_DIG);
        },
        [this, &qtdLin](TRegistroD695& r) {
            WriteLista(
                r.RegistroD696, qtdLin, &RegistroD696Count,
                [this](const TRegistroD696& f) {
                    return LFill("D696") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6) +
                           LFill(f.VL_OPR, 0) + LFill(f.VL_BC_ICMS, 0) + LFill(f.VL_ICMS, 0) +
                           LFill(f.VL_BC_ICMS_UF, 0) + LFill(f.VL_ICMS_UF, 0) + LFill(f.VL_RED_BC, 0) +
                           LFill(f.COD_OBS);
                },
                [this, &qtdLin](TRegistroD696& f) {
                    WriteLista(f.RegistroD697, qtdLin, &RegistroD697Count, [this](const TRegistroD697& n) {
                        return LFill("D697") + LFill(n.UF, 2) + LFill(n.VL_BC_ICMS, 0) + LFill(n.VL_ICMS, 0);
                    });
                });
        });
}

void TBloco_D::WriteRegistroD700(TRegistroD001& pai)
{
    using V = TREVuVersaoLeiauteSPEDFiscal;
    if (pai.RegistroD700.Count() == 0) return;
    // The register exists from layout 017 (vlVersao116) on; before it the records wait untouched.
    const V versao = Registro0000("D700").COD_VER;
    if (versao < V::vlVersao116) return;
    const bool desde118 = versao >= V::vlVersao118;
    WriteLista(
        pai.RegistroD700, RegistroD990().QTD_LIN_D, &RegistroD700Count,
        [this, desde118](const TRegistroD700& r) {
            const std::string situacao = CodSitToStr(r.COD_SIT);
            Check(SameText(r.COD_MOD, "62"),
                  "Registro D700: O código do modelo \"%s\" não está na lista de valores válidos \"%s\"!",
                  {r.COD_MOD, std::string("[62]")});
            Check(situacao == "00" || situacao == "08",
                  "Registro D700: O código da situação do documento fiscal \"%s\" não está na lista de valores "
                  "válidos \"%s\"!",
                  {situacao, std::string("[00, 08]")});
            // From layout 019 the two codes have one character, so an undefined purpose gives "0".
            const int larguraCodigos = desde118 ? 1 : 0;
            std::string linha =
                LFill("D700") + LFill(Ord(r.IND_OPER), 0) + LFill(IndEmitToStr(r.IND_EMIT)) + LFill(r.COD_PART) +
                LFill(r.COD_MOD, 2) + LFill(situacao) + LFill(r.SER) + LFill(r.NUM_DOC, 9) +
                LFill(r.DT_DOC, kData, true) + LFill(r.DT_E_S, kData, true) + LFill(r.VL_DOC, 0) + LFill(r.VL_DESC, 0) +
                LFill(r.VL_SERV, 0) + LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) + LFill(r.VL_DA, 0) +
                LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0, 2, true) +
                LFill(r.VL_COFINS, 0, 2, true) + LFill(r.CHV_DOCe) +
                LFill(FinEmissaoFaturaEletronicaToStr(r.FIN_DOCe), larguraCodigos) +
                LFill(TipoFaturamentoDocumentoEletronicoToStr(r.TIP_FAT), larguraCodigos) + LFill(r.COD_MOD_DOC_REF) +
                LFill(r.CHV_DOCe_REF) + LFill(r.HASH_DOC_REF) + LFill(r.SER_DOC_REF) + LFill(r.NUM_DOC_REF) +
                LFill(r.MES_DOC_REF) + LFill(r.COD_MUN_DEST);
            if (desde118) linha += LFill(r.DED, 0, 2, true);
            return linha;
        },
        [this](TRegistroD700& r) {
            WriteRegistroD730(r);
            WriteRegistroD735(r);
        });
    // Written invoices go at once: a large period need not hold them until the end of the file.
    pai.RegistroD700.Clear();
}

void TBloco_D::WriteRegistroD730(TRegistroD700& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD730, qtdLin, &RegistroD730Count,
        [this](const TRegistroD730& r) {
            return LFill("D730") + LFill(r.CST_ICMS, 3) + LFill(r.CFOP, 4) + LFill(r.ALIQ_ICMS, 6) + LFill(r.VL_OPR, 0) +
                   LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_RED_BC, 0) + LFill(r.COD_OBS);
        },
        [this, &qtdLin](TRegistroD730& r) {
            WriteLista(r.RegistroD731, qtdLin, &RegistroD731Count,
                       [this](const TRegistroD731& f) { return LFill("D731") + LFill(f.VL_FCP_OP, 0); });
        });
}

void TBloco_D::WriteRegistroD735(TRegistroD700& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD735, qtdLin, &RegistroD735Count,
        [this](const TRegistroD735& r) { return LFill("D735") + LFill(r.COD_OBS) + LFill(r.TXT_COMPL); },
        [this, &qtdLin](TRegistroD735& r) {
            WriteLista(r.RegistroD737, qtdLin, &RegistroD737Count, [this](const TRegistroD737& f) {
                return LFill("D737") + LFill(f.COD_AJ) + LFill(f.DESCR_COMPL_AJ) + LFill(f.COD_ITEM) +
                       LFill(f.VL_BC_ICMS, 0) + LFill(f.ALIQ_ICMS, 6) + LFill(f.VL_ICMS, 0) + LFill(f.VL_OUTROS, 0);
            });
        });
}

void TBloco_D::WriteRegistroD750(TRegistroD001& pai)
{
    using V = TREVuVersaoLeiauteSPEDFiscal;
    if (pai.RegistroD750.Count() == 0) return;
    const V versao = Registro0000("D750").COD_VER;
    if (versao < V::vlVersao116) return;
    const bool desde118 = versao >= V::vlVersao118;
    WriteLista(
        pai.RegistroD750, RegistroD990().QTD_LIN_D, &RegistroD750Count,
        [this, desde118](const TRegistroD750& r) {
            std::string linha = LFill("D750") + LFill(r.COD_MOD, 2) + LFill(r.SER) + LFill(r.DT_DOC, kData, true) +
                                LFill(r.QTD_CONS, 0) + LFill(Ord(r.IND_PREPAGO), 0) + LFill(r.VL_DOC, 0) +
                                LFill(r.VL_SERV, 0) + LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) +
                                LFill(r.VL_DESC, 0) + LFill(r.VL_DA, 0) + LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) +
                                LFill(r.VL_PIS, 0, 2, desde118) + LFill(r.VL_COFINS, 0, 2, desde118);
            if (desde118) linha += LFill(r.DED, 0, 2, true);
            return linha;
        },
        [this](TRegistroD750& r) { WriteRegistroD760(r); });
    pai.RegistroD750.Clear();
}

void TBloco_D::WriteRegistroD760(TRegistroD750& pai)
{
    int& qtdLin = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD760, qtdLin, &RegistroD760Count,
        [this](const TRegistroD760& r) {
            return LFill("D760") + LFill(r.CST_ICMS, 3) + LFill(r.CFOP, 4) + LFill(r.ALIQ_ICMS, 6) + LFill(r.VL_OPR, 0) +
                   LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_RED_BC, 0) + LFill(r.COD_OBS);
        },
        [this, &qtdLin](TRegistroD760& r) {
            WriteLista(r.RegistroD761, qtdLin, &RegistroD761Count,
                       [this](const TRegistroD761& f) { return LFill("D761") + LFill(f.VL_FCP_OP, 0); });
        });
}
