// The COFINS registers of block M, M500 to M810, in the shape of their PIS twins.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_M_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCBloco_M_Internos.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

using namespace blocoM;

void TBloco_M::WriteCofins(bool cooperativa, bool formaLonga)
{
    TRegistroM001& m001 = RegistroM001();
    int& qtd = RegistroM990().QTD_LIN_M;

    WriteLista(
        m001.RegistroM500, qtd, &RegistroM500Count,
        [this](const TRegistroM500& r) {
            return LFill("M500") + LFill(r.COD_CRED) + LFill(IndCredOriToStr(r.IND_CRED_ORI)) +
                   VLFill(r.VL_BC_COFINS, 0) + VDFill(r.ALIQ_COFINS, 4) + VLFill(r.QUANT_BC_COFINS, 3) +
                   VDFill(r.ALIQ_COFINS_QUANT, 4) + LFill(r.VL_CRED, 0) + LFill(r.VL_AJUS_ACRES, 0) +
                   LFill(r.VL_AJUS_REDUC, 0) + LFill(r.VL_CRED_DIFER, 0) + LFill(r.VL_CRED_DISP, 0) +
                   LFill(IndDescCredToStr(r.IND_DESC_CRED)) + VLFill(r.VL_CRED_DESC, 0) + LFill(r.SLD_CRED, 0);
        },
        [this, &qtd](TRegistroM500& r) {
            WriteLista(r.RegistroM505, qtd, &RegistroM505Count, [this](const TRegistroM505& f) {
                return LFill("M505") + LFill(NatBcCredToStr(f.NAT_BC_CRED)) + LFill(CstCofinsToStr(f.CST_COFINS)) +
                       VLFill(f.VL_BC_COFINS_TOT, 0) + VLFill(f.VL_BC_COFINS_CUM, 0) + VLFill(f.VL_BC_COFINS_NC, 0) +
                       VLFill(f.VL_BC_COFINS, 0) + VDFill(f.QUANT_BC_COFINS_TOT, 3) + VDFill(f.QUANT_BC_COFINS, 3) +
                       LFill(f.DESC_CRED);
            });
            WriteLista(
                r.RegistroM510, qtd, &RegistroM510Count,
                [this](const TRegistroM510& f) { return Ajuste(*this, "M510", f); },
                [this, &qtd](TRegistroM510& f) {
                    WriteLista(f.RegistroM515, qtd, &RegistroM515Count, [this](const TRegistroM515& d) {
                        return DetalheAjuste(*this, "M515", d, CstCofinsToStr(d.CST_COFINS));
                    });
                });
        });

    TRegistroM600& m600 = m001.RegistroM600;
    WriteUnico(Consolidacao(*this, "M600", m600), qtd, &RegistroM600Count, {}, [&] {
        WriteLista(m600.RegistroM605, qtd, &RegistroM605Count,
                   [this](const TRegistroM605& r) { return CodigoRecolhimento(*this, "M605", r); });
        WriteLista(
            m600.RegistroM610, qtd, &RegistroM610Count,
            [this, formaLonga](const TRegistroM610& r) {
                std::string linha =
                    LFill("M610") + LFill(CodContToStr(r.COD_CONT)) + LFill(r.VL_REC_BRT, 0) + LFill(r.VL_BC_CONT, 0);
                if (formaLonga)
                    linha += LFill(r.VL_AJUS_ACRES_BC_COFINS, 0) + LFill(r.VL_AJUS_REDUC_BC_COFINS, 0) +
                             LFill(r.VL_BC_CONT_AJUS, 0);
                return linha + VDFill(r.ALIQ_COFINS, 4) + VDFill(r.QUANT_BC_COFINS, 3) +
                       VDFill(r.ALIQ_COFINS_QUANT, 4) + LFill(r.VL_CONT_APUR, 0) + LFill(r.VL_AJUS_ACRES, 0) +
                       LFill(r.VL_AJUS_REDUC, 0) + VLFill(r.VL_CONT_DIFER, 0) + VLFill(r.VL_CONT_DIFER_ANT, 0) +
                       LFill(r.VL_CONT_PER, 0);
            },
            [this, &qtd, cooperativa](TRegistroM610& r) {
                if (cooperativa) WriteUnico(Cooperativa(*this, "M611", r.RegistroM611), qtd, &RegistroM611Count);
                WriteLista(r.RegistroM615, qtd, &RegistroM615Count,
                           [this](const TRegistroM615& f) { return AjusteBase(*this, "M615", f); });
                WriteLista(
                    r.RegistroM620, qtd, &RegistroM620Count,
                    [this](const TRegistroM620& f) { return Ajuste(*this, "M620", f); },
                    [this, &qtd](TRegistroM620& f) {
                        WriteLista(f.RegistroM625, qtd, &RegistroM625Count, [this](const TRegistroM625& d) {
                            return DetalheAjuste(*this, "M625", d, CstCofinsToStr(d.CST_COFINS));
                        });
                    });
                WriteLista(r.RegistroM630, qtd, &RegistroM630Count,
                           [this](const TRegistroM630& f) { return Diferimento(*this, "M630", f); });
            });
    });

    WriteLista(m001.RegistroM700, qtd, &RegistroM700Count,
               [this](const TRegistroM700& r) { return DiferidoAnterior(*this, "M700", r); });

    WriteLista(
        m001.RegistroM800, qtd, &RegistroM800Count,
        [this](const TRegistroM800& r) { return ReceitaCst(*this, "M800", r, CstCofinsToStr(r.CST_COFINS)); },
        [this, &qtd](TRegistroM800& r) {
            WriteLista(r.RegistroM810, qtd, &RegistroM810Count,
                       [this](const TRegistroM810& f) { return ReceitaNatureza(*this, "M810", f); });
        });
}

}  // namespace contribuicoes
