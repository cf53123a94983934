#include "fiscal/sped/contribuicoes/REVuEPCBloco_1_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include <string>
#include <string_view>

namespace contribuicoes {

namespace {

// The split of a credit belongs to the CSTs of credits shared between markets.
bool ComRateio(int cst) { return (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66); }

// 1100 and 1500.
template <class R>
std::string ControleCredito(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.PER_APU_CRED, 6) + w.LFill(r.ORIG_CRED, 2) + w.LFill(r.CNPJ_SUC) +
           w.LFill(r.COD_CRED, 3) + w.LFill(r.VL_CRED_APU, 0) + w.LFill(r.VL_CRED_EXT_APU, 0) +
           w.LFill(r.VL_TOT_CRED_APU, 0) + w.LFill(r.VL_CRED_DESC_PA_ANT, 0) + w.LFill(r.VL_CRED_PER_PA_ANT, 0) +
           w.LFill(r.VL_CRED_DCOMP_PA_ANT, 0) + w.LFill(r.SD_CRED_DISP_EFD, 0) + w.LFill(r.VL_CRED_DESC_EFD, 0) +
           w.LFill(r.VL_CRED_PER_EFD, 0) + w.LFill(r.VL_CRED_DCOMP_EFD, 0) + w.LFill(r.VL_CRED_TRANS, 0) +
           w.LFill(r.VL_CRED_OUT, 0) + w.LFill(r.SLD_CRED_FIM, 0);
}

// 1101 and 1501, up to the CST (fields 1 to 13).
template <class R>
std::string DocumentoCredito(TREVuSPED& w, std::string_view codigo, const R& r, int cst)
{
    return w.LFill(codigo) + w.LFill(r.COD_PART) + w.LFill(r.COD_ITEM) + w.LFill(r.COD_MOD) + w.LFill(r.SER) +
           w.LFill(r.SUB_SER) + w.LFill(r.NUM_DOC, 0) + Data(w, r.DT_OPER) + w.LFill(r.CHV_NFE) +
           w.LFill(r.VL_OPER, 0) + w.LFill(r.CFOP, 4) + w.LFill(r.NAT_BC_CRED) + w.LFill(r.IND_ORIG_CRED, 0) +
           w.LFill(cst, 2);
}

// 1220 and 1620.
template <class R>
std::string CreditoUtilizado(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.PER_APU_CRED, 6) + w.LFill(r.ORIG_CRED, 2) + w.LFill(r.COD_CRED, 3) +
           w.LFill(r.VL_CRED, 0);
}

// 1300 and 1700.
template <class R>
std::string Retencao(TREVuSPED& w, std::string_view codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.IND_NAT_RET, 2) + w.LFill(r.PR_REC_RET, 6) + w.LFill(r.VL_RET_APU, 0) +
           w.LFill(r.VL_RET_DED, 0) + w.LFill(r.VL_RET_PER, 0) + w.LFill(r.VL_RET_DCOMP, 0) + w.LFill(r.SLD_RET, 0);
}

// 1200 and 1600, from field 3 on (the amounts and the date of payment).
template <class R>
std::string ContribuicaoAnterior(TREVuSPED& w, std::string_view codigo, const R& r, Currency creditoDescontado)
{
    return w.LFill(codigo) + w.LFill(r.PER_APUR_ANT, 6) + w.LFill(r.NAT_CONT_REC) + w.LFill(r.VL_CONT_APUR, 0) +
           w.LFill(creditoDescontado, 0) + w.LFill(r.VL_CONT_DEV, 0) + w.LFill(r.VL_OUT_DED, 0) +
           w.LFill(r.VL_CONT_EXT, 0) + w.LFill(r.VL_MUL, 0) + w.LFill(r.VL_JUR, 0) + Data(w, r.DT_RECOL);
}

}  // namespace

TBloco_1::TBloco_1() { TBloco_1::CriaRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::CriaRegistros()
{
    m_registro1001 = std::make_unique<TRegistro1001>();
    m_registro1990 = std::make_unique<TRegistro1990>();
    Registro1010Count = Registro1011Count = Registro1020Count = Registro1050Count = Registro1100Count = 0;
    Registro1101Count = Registro1102Count = Registro1200Count = Registro1210Count = Registro1220Count = 0;
    Registro1300Count = Registro1500Count = Registro1501Count = Registro1502Count = Registro1600Count = 0;
    Registro1610Count = Registro1620Count = Registro1700Count = Registro1800Count = Registro1809Count = 0;
    Registro1900Count = 0;
}

void TBloco_1::LiberaRegistros()
{
    m_registro1001.reset();
    m_registro1990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistro1011& TBloco_1::Registro1011New()
{
    return TPai("1011", "1010").Ultimo(Registro1001().Registro1010).Registro1011.New();
}
TRegistro1101& TBloco_1::Registro1101New()
{
    return TPai("1101", "1100").Ultimo(Registro1001().Registro1100).Registro1101.New();
}
TRegistro1210& TBloco_1::Registro1210New()
{
    return TPai("1210", "1200").Ultimo(Registro1001().Registro1200).Registro1210.New();
}
TRegistro1220& TBloco_1::Registro1220New()
{
    return TPai("1220", "1200").Ultimo(Registro1001().Registro1200).Registro1220.New();
}
TRegistro1501& TBloco_1::Registro1501New()
{
    return TPai("1501", "1500").Ultimo(Registro1001().Registro1500).Registro1501.New();
}
TRegistro1610& TBloco_1::Registro1610New()
{
    return TPai("1610", "1600").Ultimo(Registro1001().Registro1600).Registro1610.New();
}
TRegistro1620& TBloco_1::Registro1620New()
{
    return TPai("1620", "1600").Ultimo(Registro1001().Registro1600).Registro1620.New();
}
TRegistro1809& TBloco_1::Registro1809New()
{
    return TPai("1809", "1800").Ultimo(Registro1001().Registro1800).Registro1809.New();
}

TRegistro1102& TBloco_1::Registro1102New()
{
    const TPai pai("1102", "1101");
    return pai.Ultimo(pai.Ultimo(Registro1001().Registro1100).Registro1101).Registro1102;
}

TRegistro1502& TBloco_1::Registro1502New()
{
    const TPai pai("1502", "1501");
    return pai.Ultimo(pai.Ultimo(Registro1001().Registro1500).Registro1501).Registro1502;
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_1::WriteRegistro1001()
{
    if (!m_registro1001) return;
    TRegistro1001& r1001 = Registro1001();
    int& qtd = Registro1990().QTD_LIN_1;
    if (!WriteAbertura("1001", r1001.IND_MOV, qtd)) return;
    WriteRegistro1010();
    WriteLista(r1001.Registro1020, qtd, &Registro1020Count, [this](const TRegistro1020& r) {
        return LFill("1020") + LFill(r.NUM_PROC) + LFill(r.IND_NAT_ACAO, 2) + Data(*this, r.DT_DEC_ADM);
    });
    WriteLista(r1001.Registro1050, qtd, &Registro1050Count, [this](const TRegistro1050& r) {
        return LFill("1050") + Data(*this, r.DT_REF) + LFill(TabCodAjBaseCalcContribToStr(r.IND_AJ_BC)) +
               LFill(r.CNPJ, 14) + LFill(r.VL_AJ_TOT, 0) + LFill(r.VL_AJ_CST01, 0) + LFill(r.VL_AJ_CST02, 0) +
               LFill(r.VL_AJ_CST03, 0) + LFill(r.VL_AJ_CST04, 0) + LFill(r.VL_AJ_CST05, 0) + LFill(r.VL_AJ_CST06, 0) +
               LFill(r.VL_AJ_CST07, 0) + LFill(r.VL_AJ_CST08, 0) + LFill(r.VL_AJ_CST09, 0) + LFill(r.VL_AJ_CST49, 0) +
               LFill(r.VL_AJ_CST99, 0) + LFill(IndicadorApropAjusteToStr(r.IND_APROP)) + LFill(r.NUM_REC) +
               LFill(r.INFO_COMPL);
    });
    WriteRegistro1100();
    WriteRegistro1200();
    WriteLista(r1001.Registro1300, qtd, &Registro1300Count,
               [this](const TRegistro1300& r) { return Retencao(*this, "1300", r); });
    WriteRegistro1500();
    WriteRegistro1600();
    WriteLista(r1001.Registro1700, qtd, &Registro1700Count,
               [this](const TRegistro1700& r) { return Retencao(*this, "1700", r); });
    WriteRegistro1800();
    WriteLista(r1001.Registro1900, qtd, &Registro1900Count, [this](const TRegistro1900& r) {
        return LFill("1900") + LFill(r.CNPJ) + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB_SER) +
               LFill(CodSitFToStr(r.COD_SIT)) + LFill(r.VL_TOT_REC, 0) + LFill(r.QUANT_DOC, 0) +
               LFill(CstPisToStr(r.CST_PIS)) + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.CFOP, 4, true) +
               LFill(r.INF_COMPL) + LFill(r.COD_CTA);
    });
}

void TBloco_1::WriteRegistro1990()
{
    if (m_registro1990) WriteFechamento("1990", Registro1990().QTD_LIN_1);
}

void TBloco_1::WriteRegistro1010()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1010, qtd, &Registro1010Count,
        [this](const TRegistro1010& r) {
            return LFill("1010") + LFill(r.NUM_PROC) + LFill(r.ID_SEC_JUD) + LFill(r.ID_VARA) +
                   LFill(r.IND_NAT_ACAO, 2) + LFill(r.DESC_DEC_JUD) + Data(*this, r.DT_SENT_JUD);
        },
        [this, &qtd](TRegistro1010& r) {
            WriteLista(r.Registro1011, qtd, &Registro1011Count, [this](const TRegistro1011& f) {
                return LFill("1011") + LFill(f.REG_REF) + LFill(f.CHAVE_DOC) + LFill(f.COD_PART) + LFill(f.COD_ITEM) +
                       Data(*this, f.DT_OPER) + LFill(f.VL_OPER, 0) + LFill(f.CST_PIS, 2) + VDFill(f.VL_BC_PIS, 4) +
                       VDFill(f.ALIQ_PIS, 4) + VDFill(f.VL_PIS, 2) + LFill(f.CST_COFINS, 2) +
                       VDFill(f.VL_BC_COFINS, 4) + VDFill(f.ALIQ_COFINS, 4) + VDFill(f.VL_COFINS, 2) +
                       LFill(f.CST_PIS_SUSP, 2) + VDFill(f.VL_BC_PIS_SUSP, 4) + VDFill(f.ALIQ_PIS_SUSP, 4) +
                       VDFill(f.VL_PIS_SUSP, 2) + LFill(f.CST_COFINS_SUSP, 2) + VDFill(f.VL_BC_COFINS_SUSP, 4) +
                       VDFill(f.ALIQ_COFINS_SUSP, 4) + VDFill(f.VL_COFINS_SUSP, 2) + LFill(f.COD_CTA) +
                       LFill(f.COD_CCUS) + LFill(f.DESC_DOC_OPER);
            });
        });
}

void TBloco_1::WriteRegistro1100()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1100, qtd, &Registro1100Count,
        [this](const TRegistro1100& r) { return ControleCredito(*this, "1100", r); },
        [this, &qtd](TRegistro1100& r) {
            WriteLista(
                r.Registro1101, qtd, &Registro1101Count,
                [this](const TRegistro1101& f) {
                    return DocumentoCredito(*this, "1101", f, f.CST_PIS) + DFill(f.VL_BC_PIS, 3) +
                           DFill(f.ALIQ_PIS, 4) + LFill(f.VL_PIS, 0) + LFill(f.COD_CTA) + LFill(f.COD_CCUS) +
                           LFill(f.DESC_COMPL) + LFill(f.PER_ESCRIT, 6) + LFill(f.CNPJ);
                },
                [this, &qtd](TRegistro1101& f) {
                    if (!ComRateio(f.CST_PIS)) return;
                    const TRegistro1102& s = f.Registro1102;
                    WriteUnico(LFill("1102") + VDFill(s.VL_CRED_PIS_TRIB_MI, 2) + VDFill(s.VL_CRED_PIS_NT_MI, 2) +
                                   VDFill(s.VL_CRED_PIS_EXP, 2),
                               qtd, &Registro1102Count);
                });
        });
}

void TBloco_1::WriteRegistro1500()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1500, qtd, &Registro1500Count,
        [this](const TRegistro1500& r) { return ControleCredito(*this, "1500", r); },
        [this, &qtd](TRegistro1500& r) {
            WriteLista(
                r.Registro1501, qtd, &Registro1501Count,
                [this](const TRegistro1501& f) {
                    return DocumentoCredito(*this, "1501", f, f.CST_COFINS) + DFill(f.VL_BC_COFINS, 3) +
                           DFill(f.ALIQ_COFINS, 4) + LFill(f.VL_COFINS, 0) + LFill(f.COD_CTA) + LFill(f.COD_CCUS) +
                           LFill(f.DESC_COMPL) + LFill(f.PER_ESCRIT, 6) + LFill(f.CNPJ);
                },
                [this, &qtd](TRegistro1501& f) {
                    if (!ComRateio(f.CST_COFINS)) return;
                    const TRegistro1502& s = f.Registro1502;
                    WriteUnico(LFill("1502") + VDFill(s.VL_CRED_COFINS_TRIB_MI, 2) + VDFill(s.VL_CRED_COFINS_NT_MI, 2) +
                                   VDFill(s.VL_CRED_COFINS_EXP, 2),
                               qtd, &Registro1502Count);
                });
        });
}

void TBloco_1::WriteRegistro1200()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1200, qtd, &Registro1200Count,
        [this](const TRegistro1200& r) { return ContribuicaoAnterior(*this, "1200", r, r.VL_CRED_PIS_DESC); },
        [this, &qtd](TRegistro1200& r) {
            WriteLista(r.Registro1210, qtd, &Registro1210Count, [this](const TRegistro1210& f) {
                return LFill("1210") + LFill(f.CNPJ) + LFill(CstPisToStr(f.CST_PIS)) + LFill(f.COD_PART) +
                       Data(*this, f.DT_OPER) + LFill(f.VL_OPER, 0) + LFill(f.VL_BC_PIS, 0) + LFill(f.ALIQ_PIS, 0) +
                       LFill(f.VL_PIS, 0) + LFill(f.COD_CTA) + LFill(f.DESC_COMPL);
            });
            WriteLista(r.Registro1220, qtd, &Registro1220Count,
                       [this](const TRegistro1220& f) { return CreditoUtilizado(*this, "1220", f); });
        });
}

void TBloco_1::WriteRegistro1600()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1600, qtd, &Registro1600Count,
        [this](const TRegistro1600& r) { return ContribuicaoAnterior(*this, "1600", r, r.VL_CRED_COFINS_DESC); },
        [this, &qtd](TRegistro1600& r) {
            WriteLista(r.Registro1610, qtd, &Registro1610Count, [this](const TRegistro1610& f) {
                return LFill("1610") + LFill(f.CNPJ) + LFill(CstCofinsToStr(f.CST_COFINS)) + LFill(f.COD_PART) +
                       Data(*this, f.DT_OPER) + LFill(f.VL_OPER, 0) + DFill(f.VL_BC_COFINS, 3) +
                       DFill(f.ALIQ_COFINS, 4) + LFill(f.VL_COFINS, 0) + LFill(f.COD_CTA) + LFill(f.DESC_COMPL);
            });
            WriteLista(r.Registro1620, qtd, &Registro1620Count,
                       [this](const TRegistro1620& f) { return CreditoUtilizado(*this, "1620", f); });
        });
}

void TBloco_1::WriteRegistro1800()
{
    int& qtd = Registro1990().QTD_LIN_1;
    WriteLista(
        Registro1001().Registro1800, qtd, &Registro1800Count,
        [this](const TRegistro1800& r) {
            return LFill("1800") + LFill(r.INC_IMOB) + LFill(r.REC_RECEB_RET, 0) + LFill(r.REC_FIN_RET, 0) +
                   LFill(r.BC_RET, 0) + LFill(r.ALIQ_RET, 0) + LFill(r.VL_REC_UNI, 0) + Data(*this, r.DT_REC_UNI) +
                   LFill(r.COD_REC);
        },
        [this, &qtd](TRegistro1800& r) {
            WriteLista(r.Registro1809, qtd, &Registro1809Count,
                       [this](const TRegistro1809& f) { return Processo(*this, "1809", f); });
        });
}

}  // namespace contribuicoes
