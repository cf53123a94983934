#include "fiscal/sped/efd/REVuEFDBloco_B_Class.h"

#include <string_view>

namespace {

using TPai = TPaiRegistro<EREVuSPEDFiscalException>;

constexpr std::string_view kDt = "ddmmyyyy";

} // namespace

TBloco_B::TBloco_B() { TBloco_B::CriaRegistros(); }

TBloco_B::~TBloco_B() = default;

void TBloco_B::CriaRegistros()
{
    m_registroB001 = std::make_unique<TRegistroB001>();
    m_registroB990 = std::make_unique<TRegistroB990>();
    RegistroB020Count = RegistroB025Count = RegistroB030Count = RegistroB035Count = RegistroB350Count = 0;
    RegistroB420Count = RegistroB440Count = RegistroB460Count = RegistroB470Count = RegistroB500Count = 0;
    RegistroB510Count = 0;
}

void TBloco_B::LiberaRegistros()
{
    m_registroB001.reset();
    m_registroB990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroB025& TBloco_B::RegistroB025New()
{
    return TPai("B025", "B020").Ultimo(RegistroB001().RegistroB020).RegistroB025.New();
}

TRegistroB035& TBloco_B::RegistroB035New()
{
    return TPai("B035", "B030").Ultimo(RegistroB001().RegistroB030).RegistroB035.New();
}

TRegistroB510& TBloco_B::RegistroB510New()
{
    return TPai("B510", "B500").Ultimo(RegistroB001().RegistroB500).RegistroB510.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_B::WriteRegistroB001()
{
    TRegistroB001& r = RegistroB001();
    // The opening line goes once per file, with IND_MOV as the program set it.
    WriteAbertura("B001", r.IND_MOV, RegistroB990().QTD_LIN_B, TEscritaBloco::EmPassagens);
    if (!Bloco_0) throw EREVuSPEDFiscalException("Bloco B: o bloco 0 do arquivo não foi informado!");
    // The block is the Distrito Federal's: a taxpayer of another state has nothing to write here.
    if (Bloco_0->Registro0000().UF != "DF") {
        r.IND_MOV = TREVuIndMov::imSemDados;
        return;
    }
    if (r.IND_MOV != TREVuIndMov::imComDados) return;
    WriteRegistroB020(r);
    WriteRegistroB030(r);
    WriteRegistroB350(r);
    WriteRegistroB420(r);
    WriteRegistroB440(r);
    WriteRegistroB460(r);
    WriteRegistroB470(r);
    WriteRegistroB500(r);
}

void TBloco_B::WriteRegistroB990() { WriteFechamento("B990", RegistroB990().QTD_LIN_B); }

void TBloco_B::WriteRegistroB020(TRegistroB001& pai)
{
    int& qtdLin = RegistroB990().QTD_LIN_B;
    WriteLista(
        pai.RegistroB020, qtdLin, &RegistroB020Count,
        [this](const TRegistroB020& r) {
            return LFill("B020") + LFill(Ord(r.IND_OPER), 0) + LFill(Ord(r.IND_EMIT), 0) + LFill(r.COD_PART) +
                   LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.NUM_DOC) +
                   LFill(r.CHV_NFE) + LFill(r.DT_DOC, kDt, true) + LFill(r.COD_MUN_SERV) + LFill(r.VL_CONT, 0) +
                   LFill(r.VL_MAT_TERC, 0) + LFill(r.VL_SUB, 0) + LFill(r.VL_ISNT_ISS, 0) + LFill(r.VL_DED_BC, 0) +
                   LFill(r.VL_BC_ISS, 0) + LFill(r.VL_BC_ISS_RT, 0) + LFill(r.VL_ISS_RT, 0) + LFill(r.VL_ISS, 0) +
                   LFill(r.COD_INF_OBS);
        },
        [this, &qtdLin](TRegistroB020& r) {
            WriteLista(r.RegistroB025, qtdLin, &RegistroB025Count, [this](const TRegistroB025& f) {
                return LFill("B025") + LFill(f.VL_CONT_P, 0) + LFill(f.VL_BC_ISS_P, 0) + LFill(f.ALIQ_ISS, 0) +
                       LFill(f.VL_ISS_P, 0) + LFill(f.VL_ISNT_ISS_P, 0) + LFill(f.COD_SERV);
            });
        });
    // The documents go once they are in the lines: a large period need not hold them to the end.
    pai.RegistroB020.Clear();
}

void TBloco_B::WriteRegistroB030(TRegistroB001& pai)
{
    int& qtdLin = RegistroB990().QTD_LIN_B;
    WriteLista(
        pai.RegistroB030, qtdLin, &RegistroB030Count,
        [this](const TRegistroB030& r) {
            return LFill("B030") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.NUM_DOC_INI) + LFill(r.NUM_DOC_FIN) +
                   LFill(r.DT_DOC, kDt, true) + LFill(r.QTD_CANC, 0) + LFill(r.VL_CONT, 0, 2, true) +
                   LFill(r.VL_ISNT_ISS, 0, 2, true) + LFill(r.VL_BC_ISS, 0, 2, true) + LFill(r.VL_ISS, 0, 2, true) +
                   LFill(r.COD_INF_OBS);
        },
        [this, &qtdLin](TRegistroB030& r) {
            WriteLista(r.RegistroB035, qtdLin, &RegistroB035Count, [this](const TRegistroB035& f) {
                return LFill("B035") + LFill(f.VL_CONT_P, 0) + LFill(f.VL_BC_ISS_P, 0) + LFill(f.ALIQ_ISS, 0) +
                       LFill(f.VL_ISS_P, 0) + LFill(f.VL_ISNT_ISS_P, 0) + LFill(f.COD_SERV);
            });
        });
    pai.RegistroB030.Clear();
}

void TBloco_B::WriteRegistroB350(TRegistroB001& pai)
{
    WriteLista(pai.RegistroB350, RegistroB990().QTD_LIN_B, &RegistroB350Count, [this](const TRegistroB350& r) {
        return LFill("B350") + LFill(r.COD_CTD) + LFill(r.CTA_ISS) + LFill(r.CTA_COSIF, 8) + LFill(r.QTD_OCOR, 0) +
               LFill(r.COD_SERV, 4) + LFill(r.VL_CONT, 0) + LFill(r.VL_BC_ISS, 0) + LFill(r.ALIQ_ISS, 0) +
               LFill(r.VL_ISS, 0) + LFill(r.COD_INF_OBS);
    });
}

void TBloco_B::WriteRegistroB420(TRegistroB001& pai)
{
    WriteLista(pai.RegistroB420, RegistroB990().QTD_LIN_B, &RegistroB420Count, [this](const TRegistroB420& r) {
        return LFill("B420") + LFill(r.VL_CONT, 0) + LFill(r.VL_BC_ISS, 0) + LFill(r.ALIQ_ISS, 0) +
               LFill(r.VL_ISNT_ISS, 0) + LFill(r.VL_ISS, 0) + LFill(r.COD_SERV);
    });
}

void TBloco_B::WriteRegistroB440(TRegistroB001& pai)
{
    WriteLista(pai.RegistroB440, RegistroB990().QTD_LIN_B, &RegistroB440Count, [this](const TRegistroB440& r) {
        return LFill("B440") + LFill(IndOperToStr(r.IND_OPER)) + LFill(r.COD_PART) + LFill(r.VL_CONT_RT, 0) +
               LFill(r.VL_BC_ISS_RT, 0) + LFill(r.VL_ISS_RT, 0);
    });
}

void TBloco_B::WriteRegistroB460(TRegistroB001& pai)
{
    WriteLista(pai.RegistroB460, RegistroB990().QTD_LIN_B, &RegistroB460Count, [this](const TRegistroB460& r) {
        return LFill("B460") + LFill(IndicadorDeducaoToStr(r.IND_DED)) + LFill(r.VL_DED, 0) + LFill(r.NUM_PROC) +
               LFill(IndicadorProcessoToStr(r.IND_PROC)) + LFill(r.PROC) + LFill(r.COD_INF_OBS) +
               LFill(IndicadorObrigacaoToStr(r.IND_OBR));
    });
}

void TBloco_B::WriteRegistroB470(TRegistroB001& pai)
{
    WriteLista(pai.RegistroB470, RegistroB990().QTD_LIN_B, &RegistroB470Count, [this](const TRegistroB470& r) {
        return LFill("B470") + LFill(r.VL_CONT, 0) + LFill(r.VL_MAT_TERC, 0) + LFill(r.VL_MAT_PROP, 0) +
               LFill(r.VL_SUB, 0) + LFill(r.VL_ISNT, 0) + LFill(r.VL_DED_BC, 0) + LFill(r.VL_BC_ISS, 0) +
               LFill(r.VL_BC_ISS_RT, 0) + LFill(r.VL_ISS, 0) + LFill(r.VL_ISS_RT, 0) + LFill(r.VL_DED, 0) +
               LFill(r.VL_ISS_REC, 0) + LFill(r.VL_ISS_ST, 0) + LFill(r.VL_ISS_REC_UNI, 0);
    });
}

void TBloco_B::WriteRegistroB500(TRegistroB001& pai)
{
    int& qtdLin = RegistroB990().QTD_LIN_B;
    WriteLista(
        pai.RegistroB500, qtdLin, &RegistroB500Count,
        [this](const TRegistroB500& r) {
            return LFill("B500") + LFill(r.VL_REC, 0) + LFill(r.QTD_PROF, 0) + LFill(r.VL_OR, 0);
        },
        [this, &qtdLin](TRegistroB500& r) {
            WriteLista(r.RegistroB510, qtdLin, &RegistroB510Count, [this](const TRegistroB510& f) {
                return LFill("B510") + LFill(f.IND_PROF) + LFill(f.IND_ESC) + LFill(f.IND_SOC) + LFill(f.CPF) +
                       LFill(f.NOME);
            });
        });
}
