#include "fiscal/sped/contribuicoes/REVuEPCBloco_D_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include <string_view>

namespace contribuicoes {

namespace {

// The models each group accepts. The check is a search of the model in the text, so any part of
// it passes and only an empty model or one absent from the text fails.
constexpr std::string_view kModelosTransporte = "07 08 8B 09 10 11 26 27 57";
constexpr std::string_view kModelosD300 = "13 14 15 16 18";
constexpr std::string_view kModelosD350 = "2E 13 14 15 16";
constexpr std::string_view kModelosComunicacao = "21 22";

void CheckModelo(TREVuSPED& w, const char* registro, const std::string& modelo, std::string_view modelos)
{
    w.Check(!modelo.empty() && modelos.find(modelo) != std::string_view::npos,
            std::string("(") + registro + ") O Modelo do Documento \"%s\" é inválido!", {modelo});
}

bool Cancelado(TREVuCodSit s)
{
    return s == TREVuCodSit::sdfCancelado || s == TREVuCodSit::sdfExtCancelado || s == TREVuCodSit::sdfDenegado ||
           s == TREVuCodSit::sdfInutilizado;
}

// D200 knows no cancelled situation; D500 no denied or voided number.
const char* SituacaoD200(TREVuCodSit s)
{
    switch (s) {
        case TREVuCodSit::sdfRegular: return "00";
        case TREVuCodSit::sdfExtRegular: return "01";
        case TREVuCodSit::sdfComplementar: return "06";
        case TREVuCodSit::sdfExtComplementar: return "07";
        case TREVuCodSit::sdfEspecial: return "08";
        default: return "";
    }
}

const char* SituacaoD500(TREVuCodSit s)
{
    switch (s) {
        case TREVuCodSit::sdfCancelado: return "02";
        case TREVuCodSit::sdfExtCancelado: return "03";
        default: return SituacaoD200(s);
    }
}

}  // namespace

TBloco_D::TBloco_D() { TBloco_D::CriaRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::CriaRegistros()
{
    m_registroD001 = std::make_unique<TRegistroD001>();
    m_registroD990 = std::make_unique<TRegistroD990>();
    RegistroD010Count = RegistroD100Count = RegistroD101Count = RegistroD105Count = RegistroD111Count = 0;
    RegistroD200Count = RegistroD201Count = RegistroD205Count = RegistroD209Count = 0;
    RegistroD300Count = RegistroD309Count = RegistroD350Count = RegistroD359Count = 0;
    RegistroD500Count = RegistroD501Count = RegistroD505Count = RegistroD509Count = 0;
    RegistroD600Count = RegistroD601Count = RegistroD605Count = RegistroD609Count = 0;
}

void TBloco_D::LiberaRegistros()
{
    m_registroD001.reset();
    m_registroD990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroD010& TBloco_D::UltimoD010(const char* filho)
{
    return TPai(filho, "D010").Ultimo(RegistroD001().RegistroD010);
}

TRegistroD100& TBloco_D::RegistroD100New() { return UltimoD010("D100").RegistroD100.New(); }
TRegistroD200& TBloco_D::RegistroD200New() { return UltimoD010("D200").RegistroD200.New(); }
TRegistroD300& TBloco_D::RegistroD300New() { return UltimoD010("D300").RegistroD300.New(); }
TRegistroD350& TBloco_D::RegistroD350New() { return UltimoD010("D350").RegistroD350.New(); }
TRegistroD500& TBloco_D::RegistroD500New() { return UltimoD010("D500").RegistroD500.New(); }
TRegistroD600& TBloco_D::RegistroD600New() { return UltimoD010("D600").RegistroD600.New(); }

TRegistroD101& TBloco_D::RegistroD101New()
{
    const TPai pai("D101", "D100");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD100).RegistroD101.New();
}

TRegistroD105& TBloco_D::RegistroD105New()
{
    const TPai pai("D105", "D100");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD100).RegistroD105.New();
}

TRegistroD111& TBloco_D::RegistroD111New()
{
    const TPai pai("D111", "D100");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD100).RegistroD111.New();
}

TRegistroD201& TBloco_D::RegistroD201New()
{
    const TPai pai("D201", "D200");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD200).RegistroD201.New();
}

TRegistroD205& TBloco_D::RegistroD205New()
{
    const TPai pai("D205", "D200");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD200).RegistroD205.New();
}

TRegistroD209& TBloco_D::RegistroD209New()
{
    const TPai pai("D209", "D200");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD200).RegistroD209.New();
}

TRegistroD309& TBloco_D::RegistroD309New()
{
    const TPai pai("D309", "D300");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD300).RegistroD309.New();
}

TRegistroD359& TBloco_D::RegistroD359New()
{
    const TPai pai("D359", "D350");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD350).RegistroD359.New();
}

TRegistroD501& TBloco_D::RegistroD501New()
{
    const TPai pai("D501", "D500");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD500).RegistroD501.New();
}

TRegistroD505& TBloco_D::RegistroD505New()
{
    const TPai pai("D505", "D500");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD500).RegistroD505.New();
}

TRegistroD509& TBloco_D::RegistroD509New()
{
    const TPai pai("D509", "D500");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD500).RegistroD509.New();
}

TRegistroD601& TBloco_D::RegistroD601New()
{
    const TPai pai("D601", "D600");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD600).RegistroD601.New();
}

TRegistroD605& TBloco_D::RegistroD605New()
{
    const TPai pai("D605", "D600");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD600).RegistroD605.New();
}

TRegistroD609& TBloco_D::RegistroD609New()
{
    const TPai pai("D609", "D600");
    return pai.Ultimo(pai.Ultimo(RegistroD001().RegistroD010).RegistroD600).RegistroD609.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_D::WriteRegistroD001()
{
    if (!m_registroD001) return;
    if (WriteAbertura("D001", RegistroD001().IND_MOV, RegistroD990().QTD_LIN_D)) WriteRegistroD010();
}

void TBloco_D::WriteRegistroD990()
{
    if (m_registroD990) WriteFechamento("D990", RegistroD990().QTD_LIN_D);
}

void TBloco_D::WriteRegistroD010()
{
    WriteLista(
        RegistroD001().RegistroD010, RegistroD990().QTD_LIN_D, &RegistroD010Count,
        [this](const TRegistroD010& r) {
            CheckEstabelecimento(*this, "D-010", r.CNPJ);
            return LFill("D010") + LFill(r.CNPJ, 14);
        },
        [this](TRegistroD010& r) {
            WriteRegistroD100(r);
            WriteRegistroD200(r);
            WriteRegistroD300(r);
            WriteRegistroD350(r);
            WriteRegistroD500(r);
            WriteRegistroD600(r);
        });
}

std::string TBloco_D::IndFrt(TREVuIndFrt value) const
{
    if (Bloco_0->DT_INI >= Desde(2012, 7, 1)) return IndFrtToStr(value);
    switch (value) {
        case TREVuIndFrt::tfPorContaEmitente: return "1";
        case TREVuIndFrt::tfPorContaDestinatario: return "2";
        case TREVuIndFrt::tfPorContaTerceiros: return "0";
        case TREVuIndFrt::tfSemCobrancaFrete: return "9";
        default: return "";
    }
}

void TBloco_D::WriteRegistroD100(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD100, qtd, &RegistroD100Count,
        [this](const TRegistroD100& r) {
            CheckModelo(*this, "D-100", r.COD_MOD, kModelosTransporte);
            // A cancelled, denied or voided document has no amounts: its zeros are written empty.
            const bool cancelado = Cancelado(r.COD_SIT);
            auto valor = [this, cancelado](Currency v) { return LFill(v, 0, 2, cancelado); };
            return LFill("D100") + LFill(r.IND_OPER) + LFill(IndEmitToStr(r.IND_EMIT)) + LFill(r.COD_PART) +
                   LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
                   LFill(r.CHV_CTE) + Data(*this, r.DT_DOC) + Data(*this, r.DT_A_P) + LFill(r.TP_CT_e) +
                   LFill(r.CHV_CTE_REF) + valor(r.VL_DOC) + valor(r.VL_DESC) + LFill(IndFrt(r.IND_FRT)) +
                   valor(r.VL_SERV) + valor(r.VL_BC_ICMS) + valor(r.VL_ICMS) + valor(r.VL_NT) + LFill(r.COD_INF) +
                   LFill(r.COD_CTA);
        },
        [this, &qtd](TRegistroD100& r) {
            WriteLista(r.RegistroD101, qtd, &RegistroD101Count, [this](const TRegistroD101& f) {
                return LFill("D101") + LFill(NaturezaFrtContratadoToStr(f.IND_NAT_FRT)) + LFill(f.VL_ITEM, 0) +
                       LFill(CstPisToStr(f.CST_PIS)) + LFill(NatBcCredToStr(f.NAT_BC_CRED)) + LFill(f.VL_BC_PIS, 0) +
                       DFill(f.ALIQ_PIS, 4) + LFill(f.VL_PIS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD105, qtd, &RegistroD105Count, [this](const TRegistroD105& f) {
                return LFill("D105") + LFill(NaturezaFrtContratadoToStr(f.IND_NAT_FRT)) + LFill(f.VL_ITEM, 0) +
                       LFill(CstCofinsToStr(f.CST_COFINS)) + LFill(NatBcCredToStr(f.NAT_BC_CRED)) +
                       LFill(f.VL_BC_COFINS, 0) + DFill(f.ALIQ_COFINS, 4) + LFill(f.VL_COFINS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD111, qtd, &RegistroD111Count,
                       [this](const TRegistroD111& f) { return Processo(*this, "D111", f); });
        });
}

void TBloco_D::WriteRegistroD200(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD200, qtd, &RegistroD200Count,
        [this](const TRegistroD200& r) {
            CheckModelo(*this, "D-200", r.COD_MOD, kModelosTransporte);
            return LFill("D200") + LFill(r.COD_MOD) + LFill(SituacaoD200(r.COD_SIT)) + LFill(r.SER) + LFill(r.SUB) +
                   LFill(r.NUM_DOC_INI, 9) + LFill(r.NUM_DOC_FIN, 9) + LFill(r.CFOP, 4) + Data(*this, r.DT_REF) +
                   LFill(r.VL_DOC, 0) + LFill(r.VL_DESC, 0);
        },
        [this, &qtd](TRegistroD200& r) {
            WriteLista(r.RegistroD201, qtd, &RegistroD201Count, [this](const TRegistroD201& f) {
                return LFill("D201") + LFill(CstPisToStr(f.CST_PIS)) + LFill(f.VL_ITEM, 0) + LFill(f.VL_BC_PIS, 0) +
                       DFill(f.ALIQ_PIS, 4) + LFill(f.VL_PIS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD205, qtd, &RegistroD205Count, [this](const TRegistroD205& f) {
                return LFill("D205") + LFill(CstCofinsToStr(f.CST_COFINS)) + LFill(f.VL_ITEM, 0) +
                       LFill(f.VL_BC_COFINS, 0) + DFill(f.ALIQ_COFINS, 4) + LFill(f.VL_COFINS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD209, qtd, &RegistroD209Count,
                       [this](const TRegistroD209& f) { return Processo(*this, "D209", f); });
        });
}

void TBloco_D::WriteRegistroD300(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD300, qtd, &RegistroD300Count,
        [this](const TRegistroD300& r) {
            CheckModelo(*this, "D-300", r.COD_MOD, kModelosD300);
            return LFill("D300") + LFill(r.COD_MOD) + LFill(r.SER) + LFill(r.SUB, 0, true) + LFill(r.NUM_DOC_INI, 6) +
                   LFill(r.NUM_DOC_FIN, 6) + LFill(r.CFOP, 4) + Data(*this, r.DT_REF) + LFill(r.VL_DOC, 0) +
                   LFill(r.VL_DESC, 0) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.VL_BC_PIS, 0) + DFill(r.ALIQ_PIS, 4) +
                   LFill(r.VL_PIS, 0) + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.VL_BC_COFINS, 0) +
                   DFill(r.ALIQ_COFINS, 4) + LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
        },
        [this, &qtd](TRegistroD300& r) {
            WriteLista(r.RegistroD309, qtd, &RegistroD309Count,
                       [this](const TRegistroD309& f) { return Processo(*this, "D309", f); });
        });
}

void TBloco_D::WriteRegistroD350(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD350, qtd, &RegistroD350Count,
        [this](const TRegistroD350& r) {
            CheckModelo(*this, "D-350", r.COD_MOD, kModelosD350);
            return LFill("D350") + LFill(r.COD_MOD) + LFill(r.ECF_MOD) + LFill(r.ECF_FAB) + Data(*this, r.DT_DOC) +
                   LFill(r.CRO, 3) + LFill(r.CRZ, 6) + LFill(r.NUM_COO_FIN, 6) + DFill(r.GT_FIN, 2) +
                   DFill(r.VL_BRT, 2) + LFill(CstPisToStr(r.CST_PIS)) + VLFill(r.VL_BC_PIS, 0) + VDFill(r.ALIQ_PIS, 4) +
                   VLFill(r.QUANT_BC_PIS, 0) + VDFill(r.ALIQ_PIS_QUANT, 4) + VLFill(r.VL_PIS, 0) +
                   LFill(CstCofinsToStr(r.CST_COFINS)) + VLFill(r.VL_BC_COFINS, 0) + VDFill(r.ALIQ_COFINS, 4) +
                   VLFill(r.QUANT_BC_COFINS, 0) + VDFill(r.ALIQ_COFINS_QUANT, 4) + VLFill(r.VL_COFINS, 0) +
                   LFill(r.COD_CTA);
        },
        [this, &qtd](TRegistroD350& r) {
            WriteLista(r.RegistroD359, qtd, &RegistroD359Count,
                       [this](const TRegistroD359& f) { return Processo(*this, "D359", f); });
        });
}

void TBloco_D::WriteRegistroD500(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    // The key of the electronic document is a field of the line from April 2025; before, the line
    // ends at VL_COFINS.
    const bool comChave = DT_INI >= Desde(2025, 4, 1);
    WriteLista(
        pai.RegistroD500, qtd, &RegistroD500Count,
        [this, comChave](const TRegistroD500& r) {
            CheckModelo(*this, "D-500", r.COD_MOD, kModelosComunicacao);
            std::string linha = LFill("D500") + LFill(IndOperToStr(r.IND_OPER)) + LFill(IndEmitToStr(r.IND_EMIT)) +
                                LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(SituacaoD500(r.COD_SIT)) + LFill(r.SER) +
                                LFill(r.SUB, 3) + LFill(r.NUM_DOC, 9) + Data(*this, r.DT_DOC) + Data(*this, r.DT_A_P) +
                                LFill(r.VL_DOC, 0) + LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) +
                                LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) + LFill(r.VL_DA, 0) +
                                LFill(r.VL_BC_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0) +
                                LFill(r.VL_COFINS, 0);
            if (comChave) linha += LFill(r.CHV_DOC_E);
            return linha;
        },
        [this, &qtd](TRegistroD500& r) {
            WriteLista(r.RegistroD501, qtd, &RegistroD501Count, [this](const TRegistroD501& f) {
                return LFill("D501") + LFill(CstPisToStr(f.CST_PIS)) + LFill(f.VL_ITEM, 0) +
                       LFill(NatBcCredToStr(f.NAT_BC_CRED)) + LFill(f.VL_BC_PIS, 0) + DFill(f.ALIQ_PIS, 4) +
                       LFill(f.VL_PIS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD505, qtd, &RegistroD505Count, [this](const TRegistroD505& f) {
                return LFill("D505") + LFill(CstCofinsToStr(f.CST_COFINS)) + LFill(f.VL_ITEM, 0) +
                       LFill(NatBcCredToStr(f.NAT_BC_CRED)) + LFill(f.VL_BC_COFINS, 0) + DFill(f.ALIQ_COFINS, 4) +
                       LFill(f.VL_COFINS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD509, qtd, &RegistroD509Count,
                       [this](const TRegistroD509& f) { return Processo(*this, "D509", f); });
        });
}

void TBloco_D::WriteRegistroD600(TRegistroD010& pai)
{
    int& qtd = RegistroD990().QTD_LIN_D;
    WriteLista(
        pai.RegistroD600, qtd, &RegistroD600Count,
        [this](const TRegistroD600& r) {
            CheckModelo(*this, "D-600", r.COD_MOD, kModelosComunicacao);
            return LFill("D600") + LFill(r.COD_MOD) + LFill(r.COD_MUN, 7) + LFill(r.SER) + LFill(r.SUB, 0, true) +
                   LFill(IndRecToStr(r.IND_REC)) + LFill(r.QTD_CONS, 10) + Data(*this, r.DT_DOC_INI) +
                   Data(*this, r.DT_DOC_FIN) + LFill(r.VL_DOC, 0) + LFill(r.VL_DESC, 0) + LFill(r.VL_SERV, 0) +
                   LFill(r.VL_SERV_NT, 0) + LFill(r.VL_TERC, 0) + LFill(r.VL_DA, 0) + LFill(r.VL_BC_ICMS, 0) +
                   LFill(r.VL_ICMS, 0) + LFill(r.VL_PIS, 0) + LFill(r.VL_COFINS, 0);
        },
        [this, &qtd](TRegistroD600& r) {
            WriteLista(r.RegistroD601, qtd, &RegistroD601Count, [this](const TRegistroD601& f) {
                return LFill("D601") + LFill(f.COD_CLASS, 4) + VLFill(f.VL_ITEM, 0) + VLFill(f.VL_DESC, 0) +
                       LFill(CstPisToStr(f.CST_PIS)) + VLFill(f.VL_BC_PIS, 0) + VDFill(f.ALIQ_PIS, 4) +
                       VLFill(f.VL_PIS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD605, qtd, &RegistroD605Count, [this](const TRegistroD605& f) {
                return LFill("D605") + LFill(f.COD_CLASS, 4) + VLFill(f.VL_ITEM, 0) + VLFill(f.VL_DESC, 0) +
                       LFill(CstCofinsToStr(f.CST_COFINS)) + VLFill(f.VL_BC_COFINS, 0) + VDFill(f.ALIQ_COFINS, 4) +
                       VLFill(f.VL_COFINS, 0) + LFill(f.COD_CTA);
            });
            WriteLista(r.RegistroD609, qtd, &RegistroD609Count,
                       [this](const TRegistroD609& f) { return Processo(*this, "D609", f); });
        });
}

}  // namespace contribuicoes
