#include "fiscal/sped/contribuicoes/REVuEPCBloco_F_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include <string>

namespace contribuicoes {

namespace {

// The mask of F100's bases and rates, four decimals whatever the block's mask.
constexpr const char* kQuatroCasas = "0.0000";

}  // namespace

TBloco_F::TBloco_F() { TBloco_F::CriaRegistros(); }

TBloco_F::~TBloco_F() = default;

void TBloco_F::CriaRegistros()
{
    m_registroF001 = std::make_unique<TRegistroF001>();
    m_registroF990 = std::make_unique<TRegistroF990>();
    RegistroF010Count = RegistroF100Count = RegistroF111Count = RegistroF120Count = RegistroF129Count = 0;
    RegistroF130Count = RegistroF139Count = RegistroF150Count = RegistroF200Count = RegistroF205Count = 0;
    RegistroF210Count = RegistroF211Count = RegistroF500Count = RegistroF509Count = RegistroF510Count = 0;
    RegistroF519Count = RegistroF525Count = RegistroF550Count = RegistroF559Count = RegistroF560Count = 0;
    RegistroF569Count = RegistroF600Count = RegistroF700Count = RegistroF800Count = 0;
}

void TBloco_F::LiberaRegistros()
{
    m_registroF001.reset();
    m_registroF990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroF010& TBloco_F::UltimoF010(const char* filho)
{
    return TPai(filho, "F010").Ultimo(RegistroF001().RegistroF010);
}

TRegistroF100& TBloco_F::RegistroF100New() { return UltimoF010("F100").RegistroF100.New(); }
TRegistroF120& TBloco_F::RegistroF120New() { return UltimoF010("F120").RegistroF120.New(); }
TRegistroF130& TBloco_F::RegistroF130New() { return UltimoF010("F130").RegistroF130.New(); }
TRegistroF150& TBloco_F::RegistroF150New() { return UltimoF010("F150").RegistroF150.New(); }
TRegistroF200& TBloco_F::RegistroF200New() { return UltimoF010("F200").RegistroF200.New(); }
TRegistroF500& TBloco_F::RegistroF500New() { return UltimoF010("F500").RegistroF500.New(); }
TRegistroF510& TBloco_F::RegistroF510New() { return UltimoF010("F510").RegistroF510.New(); }
TRegistroF525& TBloco_F::RegistroF525New() { return UltimoF010("F525").RegistroF525.New(); }
TRegistroF550& TBloco_F::RegistroF550New() { return UltimoF010("F550").RegistroF550.New(); }
TRegistroF560& TBloco_F::RegistroF560New() { return UltimoF010("F560").RegistroF560.New(); }
TRegistroF600& TBloco_F::RegistroF600New() { return UltimoF010("F600").RegistroF600.New(); }
TRegistroF700& TBloco_F::RegistroF700New() { return UltimoF010("F700").RegistroF700.New(); }
TRegistroF800& TBloco_F::RegistroF800New() { return UltimoF010("F800").RegistroF800.New(); }

TRegistroF111& TBloco_F::RegistroF111New()
{
    const TPai pai("F111", "F100");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF100).RegistroF111.New();
}

TRegistroF129& TBloco_F::RegistroF129New()
{
    const TPai pai("F129", "F120");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF120).RegistroF129.New();
}

TRegistroF139& TBloco_F::RegistroF139New()
{
    const TPai pai("F139", "F130");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF130).RegistroF139.New();
}

TRegistroF210& TBloco_F::RegistroF210New()
{
    const TPai pai("F210", "F200");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF200).RegistroF210.New();
}

TRegistroF211& TBloco_F::RegistroF211New()
{
    const TPai pai("F211", "F200");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF200).RegistroF211.New();
}

TRegistroF509& TBloco_F::RegistroF509New()
{
    const TPai pai("F509", "F500");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF500).RegistroF509.New();
}

TRegistroF519& TBloco_F::RegistroF519New()
{
    const TPai pai("F519", "F510");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF510).RegistroF519.New();
}

TRegistroF559& TBloco_F::RegistroF559New()
{
    const TPai pai("F559", "F550");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF550).RegistroF559.New();
}

TRegistroF569& TBloco_F::RegistroF569New()
{
    const TPai pai("F569", "F560");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF560).RegistroF569.New();
}

TRegistroF205& TBloco_F::RegistroF205New()
{
    const TPai pai("F205", "F200");
    return pai.Ultimo(pai.Ultimo(RegistroF001().RegistroF010).RegistroF200).RegistroF205;
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_F::WriteRegistroF001()
{
    if (!m_registroF001) return;
    if (WriteAbertura("F001", RegistroF001().IND_MOV, RegistroF990().QTD_LIN_F)) WriteRegistroF010();
}

void TBloco_F::WriteRegistroF990()
{
    if (m_registroF990) WriteFechamento("F990", RegistroF990().QTD_LIN_F);
}

void TBloco_F::WriteRegistroF010()
{
    // The consolidations of revenue (but F560) belong to the layout from 2012.
    const bool consolidacoes = DT_INI >= Desde(2012, 1, 1);
    WriteLista(
        RegistroF001().RegistroF010, RegistroF990().QTD_LIN_F, &RegistroF010Count,
        [this](const TRegistroF010& r) {
            CheckEstabelecimento(*this, "F-010", r.CNPJ);
            return LFill("F010") + LFill(r.CNPJ, 14);
        },
        [this, consolidacoes](TRegistroF010& r) {
            WriteRegistroF100(r);
            WriteRegistroF120(r);
            WriteRegistroF130(r);
            WriteRegistroF150(r);
            WriteRegistroF200(r);
            if (consolidacoes) {
                WriteRegistroF500(r);
                WriteRegistroF510(r);
                WriteRegistroF525(r);
                WriteRegistroF550(r);
            }
            WriteRegistroF560(r);
            WriteRegistroF600(r);
            WriteRegistroF700(r);
            WriteRegistroF800(r);
        });
}

template <class TLista>
void TBloco_F::WriteProcessos(TLista& lista, const char* codigo, int& contador)
{
    WriteLista(lista, RegistroF990().QTD_LIN_F, &contador, [this, codigo](const TRegistroF559& r) {
        return LFill(codigo) + LFill(r.NUM_PROC, 20) + LFill(OrigemProcessoToStr(r.IND_PROC), 1);
    });
}

void TBloco_F::WriteRegistroF100(TRegistroF010& pai)
{
    int& qtd = RegistroF990().QTD_LIN_F;
    WriteLista(
        pai.RegistroF100, qtd, &RegistroF100Count,
        [this](const TRegistroF100& r) {
            auto quatro = [this](Currency v) { return LFill(v, 0, 4, false, '0', kQuatroCasas); };
            return LFill("F100") + LFill(IndTpOperacaoReceitaToStr(r.IND_OPER)) + LFill(r.COD_PART) +
                   LFill(r.COD_ITEM) + Data(*this, r.DT_OPER) + LFill(r.VL_OPER, 0) + LFill(CstPisToStr(r.CST_PIS)) +
                   quatro(r.VL_BC_PIS) + quatro(r.ALIQ_PIS) + LFill(r.VL_PIS, 0) + LFill(CstCofinsToStr(r.CST_COFINS)) +
                   quatro(r.VL_BC_COFINS) + quatro(r.ALIQ_COFINS) + LFill(r.VL_COFINS, 0) +
                   LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(IndOrigCredToStr(r.IND_ORIG_CRED)) + LFill(r.COD_CTA) +
                   LFill(r.COD_CCUS) + LFill(r.DESC_DOC_OPER);
        },
        [this, &qtd](TRegistroF100& r) {
            WriteLista(r.RegistroF111, qtd, &RegistroF111Count,
                       [this](const TRegistroF111& f) { return Processo(*this, "F111", f); });
        });
}

void TBloco_F::WriteRegistroF120(TRegistroF010& pai)
{
    int& qtd = RegistroF990().QTD_LIN_F;
    WriteLista(
        pai.RegistroF120, qtd, &RegistroF120Count,
        [this](const TRegistroF120& r) {
            return LFill("F120") + LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(IdentBemImobToStr(r.IDENT_BEM_IMOB)) +
                   LFill(IndOrigCredToStr(r.IND_ORIG_CRED)) + LFill(IndUtilBemImobToStr(r.IND_UTIL_BEM_IMOB)) +
                   LFill(r.VL_OPER_DEP, 0) + LFill(r.PARC_OPER_NAO_BC_CRED, 0) + LFill(CstPisToStr(r.CST_PIS)) +
                   LFill(r.VL_BC_PIS, 0) + DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_BC_COFINS, 0) + DFill(r.ALIQ_COFINS, 4) +
                   LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA) + LFill(r.COD_CCUS) + LFill(r.DESC_BEM_IMOB);
        },
        [this, &qtd](TRegistroF120& r) {
            WriteLista(r.RegistroF129, qtd, &RegistroF129Count,
                       [this](const TRegistroF129& f) { return Processo(*this, "F129", f); });
        });
}

void TBloco_F::WriteRegistroF130(TRegistroF010& pai)
{
    int& qtd = RegistroF990().QTD_LIN_F;
    WriteLista(
        pai.RegistroF130, qtd, &RegistroF130Count,
        [this](const TRegistroF130& r) {
            return LFill("F130") + LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(IdentBemImobToStr(r.IDENT_BEM_IMOB)) +
                   LFill(IndOrigCredToStr(r.IND_ORIG_CRED)) + LFill(IndUtilBemImobToStr(r.IND_UTIL_BEM_IMOB)) +
                   LFill(r.MES_OPER_AQUIS) + LFill(r.VL_OPER_AQUIS, 0) + LFill(r.PARC_OPER_NAO_BC_CRED, 0, 2, true) +
                   LFill(r.VL_BC_CRED, 0) + LFill(IndNrParcToStr(r.IND_NR_PARC)) + LFill(CstPisToStr(r.CST_PIS)) +
                   LFill(r.VL_BC_PIS, 0) + DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_BC_COFINS, 0) + DFill(r.ALIQ_COFINS, 4) +
                   LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA) + LFill(r.COD_CCUS) + LFill(r.DESC_BEM_IMOB);
        },
        [this, &qtd](TRegistroF130& r) {
            WriteLista(r.RegistroF139, qtd, &RegistroF139Count,
                       [this](const TRegistroF139& f) { return Processo(*this, "F139", f); });
        });
}

void TBloco_F::WriteRegistroF150(TRegistroF010& pai)
{
    WriteLista(pai.RegistroF150, RegistroF990().QTD_LIN_F, &RegistroF150Count, [this](const TRegistroF150& r) {
        return LFill("F150") + LFill(NatBcCredToStr(r.NAT_BC_CRED)) + LFill(r.VL_TOT_EST, 0) + LFill(r.EST_IMP, 0) +
               LFill(r.VL_BC_EST, 0) + LFill(r.VL_BC_MEN_EST, 0) + LFill(CstPisToStr(r.CST_PIS)) +
               DFill(r.ALIQ_PIS, 4) + LFill(r.VL_CRED_PIS, 0) + LFill(CstCofinsToStr(r.CST_COFINS)) +
               DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_CRED_COFINS, 0) + LFill(r.DESC_EST) + LFill(r.COD_CTA);
    });
}

void TBloco_F::WriteRegistroF200(TRegistroF010& pai)
{
    int& qtd = RegistroF990().QTD_LIN_F;
    // The incurred cost has no place in a bookkeeping of the cumulative regime alone.
    const bool custoIncorrido =
        Bloco_0->Registro0001().Registro0110.COD_INC_TRIB != TREVuCodIncTrib::codEscrOpIncCumulativo;
    WriteLista(
        pai.RegistroF200, qtd, &RegistroF200Count,
        [this](const TRegistroF200& r) {
            return LFill("F200") + LFill(r.IND_OPER) + LFill(r.UNID_IMOB) + LFill(r.IDENT_EMP) +
                   LFill(r.DESC_UNID_IMOB) + LFill(r.NUM_CONT) + LFill(r.CPF_CNPJ_ADQU) + Data(*this, r.DT_OPER) +
                   LFill(r.VL_TOT_VEND, 0) + LFill(r.VL_REC_ACUM, 0) + LFill(r.VL_TOT_REC, 0) +
                   LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_BC_PIS, 0) + DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_BC_COFINS, 0) + DFill(r.ALIQ_COFINS, 4) +
                   LFill(r.VL_COFINS, 0) + LFill(r.PERC_REC_RECEB, 0) + LFill(r.IND_NAT_EMP) + LFill(r.INF_COMP);
        },
        [this, &qtd, custoIncorrido](TRegistroF200& r) {
            if (custoIncorrido) {
                const TRegistroF205& f = r.RegistroF205;
                WriteUnico(LFill("F205") + LFill(f.VL_CUS_INC_ACUM_ANT, 0) + LFill(f.VL_CUS_INC_PER_ESC, 0) +
                               LFill(f.VL_CUS_INC_ACUM, 0) + LFill(f.VL_EXC_BC_CUS_INC_ACUM, 0) +
                               LFill(f.VL_BC_CUS_INC, 0) + LFill(CstPisToStr(f.CST_PIS)) + DFill(f.ALIQ_PIS, 4) +
                               LFill(f.VL_CRED_PIS_ACUM, 0) + LFill(f.VL_CRED_PIS_DESC_ANT, 0) +
                               LFill(f.VL_CRED_PIS_DESC, 0) + LFill(f.VL_CRED_PIS_DESC_FUT, 0) +
                               LFill(CstCofinsToStr(f.CST_COFINS)) + DFill(f.ALIQ_COFINS, 4) +
                               LFill(f.VL_CRED_COFINS_ACUM, 0) + LFill(f.VL_CRED_COFINS_DESC_ANT, 0) +
                               LFill(f.VL_CRED_COFINS_DESC, 0) + LFill(f.VL_CRED_COFINS_DESC_FUT, 0),
                           qtd, &RegistroF205Count);
            }
            WriteLista(r.RegistroF210, qtd, &RegistroF210Count, [this](const TRegistroF210& f) {
                return LFill("F210") + LFill(f.VL_CUS_ORC, 0) + LFill(f.VL_EXC, 0) + LFill(f.VL_CUS_ORC_AJU, 0) +
                       LFill(f.VL_BC_CRED, 0) + LFill(CstPisToStr(f.CST_PIS)) + DFill(f.ALIQ_PIS, 4) +
                       LFill(f.VL_CRED_PIS_UTIL, 0) + LFill(CstCofinsToStr(f.CST_COFINS)) + DFill(f.ALIQ_COFINS, 4) +
                       LFill(f.VL_CRED_COFINS_UTIL, 0);
            });
            WriteLista(r.RegistroF211, qtd, &RegistroF211Count,
                       [this](const TRegistroF211& f) { return Processo(*this, "F211", f); });
        });
}

void TBloco_F::WriteRegistroF500(TRegistroF010& pai)
{
    WriteLista(
        pai.RegistroF500, RegistroF990().QTD_LIN_F, &RegistroF500Count,
        [this](const TRegistroF500& r) {
            return LFill("F500") + LFill(r.VL_REC_CAIXA, 0) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_DESC_PIS, 0) +
                   DFill(r.VL_BC_PIS, 2) + DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_DESC_COFINS, 0) + DFill(r.VL_BC_COFINS, 2) +
                   DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_MOD) + LFill(r.CFOP, 4, true) +
                   LFill(r.COD_CTA) + LFill(r.INFO_COMPL);
        },
        [this](TRegistroF500& r) { WriteProcessos(r.RegistroF509, "F509", RegistroF509Count); });
}

void TBloco_F::WriteRegistroF510(TRegistroF010& pai)
{
    WriteLista(
        pai.RegistroF510, RegistroF990().QTD_LIN_F, &RegistroF510Count,
        [this](const TRegistroF510& r) {
            return LFill("F510") + LFill(r.VL_REC_CAIXA, 0) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_DESC_PIS, 0) +
                   LFill(r.QUANT_BC_PIS, 0) + LFill(r.ALIQ_PIS_QUANT, 0) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_DESC_COFINS, 0) + LFill(r.QUANT_BC_COFINS, 0) +
                   LFill(r.ALIQ_COFINS_QUANT, 0) + LFill(r.VL_COFINS, 0) + LFill(r.COD_MOD) + LFill(r.CFOP, 4) +
                   LFill(r.COD_CTA) + LFill(r.INFO_COMPL);
        },
        [this](TRegistroF510& r) { WriteProcessos(r.RegistroF519, "F519", RegistroF519Count); });
}

void TBloco_F::WriteRegistroF525(TRegistroF010& pai)
{
    WriteLista(pai.RegistroF525, RegistroF990().QTD_LIN_F, &RegistroF525Count, [this](const TRegistroF525& r) {
        return LFill("F525") + LFill(r.VL_REC, 0) + LFill(Ind_RecToStr(r.IND_REC)) + LFill(r.CNPJ_CPF) +
               LFill(r.NUM_DOC) + LFill(r.COD_ITEM) + LFill(r.VL_REC_DET, 0) + LFill(CstPisToStr(r.CST_PIS)) +
               LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.INFO_COMPL) + LFill(r.COD_CTA);
    });
}

void TBloco_F::WriteRegistroF550(TRegistroF010& pai)
{
    WriteLista(
        pai.RegistroF550, RegistroF990().QTD_LIN_F, &RegistroF550Count,
        [this](const TRegistroF550& r) {
            return LFill("F550") + LFill(r.VL_REC_COMP, 0) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_DESC_PIS, 0) +
                   DFill(r.VL_BC_PIS, 2) + DFill(r.ALIQ_PIS, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_DESC_COFINS, 0) + DFill(r.VL_BC_COFINS, 2) +
                   DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_MOD) + LFill(r.CFOP, 4, true) +
                   LFill(r.COD_CTA) + LFill(r.INFO_COMPL);
        },
        [this](TRegistroF550& r) { WriteProcessos(r.RegistroF559, "F559", RegistroF559Count); });
}

void TBloco_F::WriteRegistroF560(TRegistroF010& pai)
{
    WriteLista(
        pai.RegistroF560, RegistroF990().QTD_LIN_F, &RegistroF560Count,
        [this](const TRegistroF560& r) {
            return LFill("F560") + LFill(r.VL_REC_COMP, 0) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_DESC_PIS, 0) +
                   DFill(r.QUANT_BC_PIS, 3) + DFill(r.ALIQ_PIS_QUANT, 4) + LFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_DESC_COFINS, 0) + DFill(r.QUANT_BC_COFINS, 3) +
                   DFill(r.ALIQ_COFINS_QUANT, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_MOD) + LFill(r.CFOP, 4, true) +
                   LFill(r.COD_CTA) + LFill(r.INFO_COMPL);
        },
        [this](TRegistroF560& r) { WriteProcessos(r.RegistroF569, "F569", RegistroF569Count); });
}

void TBloco_F::WriteRegistroF600(TRegistroF010& pai)
{
    WriteLista(pai.RegistroF600, RegistroF990().QTD_LIN_F, &RegistroF600Count, [this](const TRegistroF600& r) {
        const std::string natureza = r.IND_NAT_REC == 9 ? std::string() : std::to_string(r.IND_NAT_REC);
        return LFill("F600") + LFill(IndNatRetFonteToStr(r.IND_NAT_RET)) + Data(*this, r.DT_RET) +
               DFill(r.VL_BC_RET, 4) + LFill(r.VL_RET, 0) + LFill(r.COD_REC) + LFill(natureza) + LFill(r.CNPJ) +
               LFill(r.VL_RET_PIS, 0) + LFill(r.VL_RET_COFINS, 0) + LFill(r.IND_DEC);
    });
}

void TBloco_F::WriteRegistroF700(TRegistroF010& pai)
{
    WriteLista(pai.RegistroF700, RegistroF990().QTD_LIN_F, &RegistroF700Count, [this](const TRegistroF700& r) {
        return LFill("F700") + LFill(IndOrigemDiversasToStr(r.IND_ORI_DED)) + LFill(IndNatDeducaoToStr(r.IND_NAT_DED)) +
               LFill(r.VL_DED_PIS, 0) + LFill(r.VL_DED_COFINS, 0) + LFill(r.VL_BC_OPER, 0) + LFill(r.CNPJ) +
               LFill(r.INF_COMP);
    });
}

void TBloco_F::WriteRegistroF800(TRegistroF010& pai)
{
    WriteLista(pai.RegistroF800, RegistroF990().QTD_LIN_F, &RegistroF800Count, [this](const TRegistroF800& r) {
        return LFill("F800") + LFill(r.IND_NAT_EVEN) + Data(*this, r.DT_EVEN) + LFill(r.CNPJ_SUCED) +
               LFill(r.PA_CONT_CRED) + LFill(CodCredToStr(r.COD_CRED)) + LFill(r.VL_CRED_PIS, 0) +
               LFill(r.VL_CRED_COFINS, 0) + LFill(r.PER_CRED_CIS, 0);
    });
}

}  // namespace contribuicoes
