#include "fiscal/sped/contribuicoes/REVuEPCBloco_P_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

TBloco_P::TBloco_P() { TBloco_P::CriaRegistros(); }

TBloco_P::~TBloco_P() = default;

void TBloco_P::CriaRegistros()
{
    m_registroP001 = std::make_unique<TRegistroP001>();
    m_registroP990 = std::make_unique<TRegistroP990>();
    RegistroP010Count = RegistroP100Count = RegistroP110Count = RegistroP199Count = 0;
    RegistroP200Count = RegistroP210Count = 0;
}

void TBloco_P::LiberaRegistros()
{
    m_registroP001.reset();
    m_registroP990.reset();
}

bool TBloco_P::EscritoNoPeriodo() const { return DT_INI < Desde(2025, 1, 1); }

// --- Adding ----------------------------------------------------------------------------------------

TRegistroP100& TBloco_P::RegistroP100New()
{
    return TPai("P100", "P010").Ultimo(RegistroP001().RegistroP010).RegistroP100.New();
}

TRegistroP110& TBloco_P::RegistroP110New()
{
    const TPai pai("P110", "P100");
    return pai.Ultimo(pai.Ultimo(RegistroP001().RegistroP010).RegistroP100).RegistroP110.New();
}

TRegistroP199& TBloco_P::RegistroP199New()
{
    const TPai pai("P199", "P100");
    return pai.Ultimo(pai.Ultimo(RegistroP001().RegistroP010).RegistroP100).RegistroP199.New();
}

TRegistroP210& TBloco_P::RegistroP210New()
{
    return TPai("P210", "P200").Ultimo(RegistroP001().RegistroP200).RegistroP210.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_P::WriteRegistroP001()
{
    if (!m_registroP001 || !EscritoNoPeriodo()) return;
    int& qtd = RegistroP990().QTD_LIN_P;
    if (!WriteAbertura("P001", RegistroP001().IND_MOV, qtd)) return;
    WriteLista(
        RegistroP001().RegistroP010, qtd, &RegistroP010Count,
        [this](const TRegistroP010& r) {
            CheckEstabelecimento(*this, "P-010", r.CNPJ);
            return LFill("P010") + LFill(r.CNPJ, 14);
        },
        [this, &qtd](TRegistroP010& r) {
            WriteLista(
                r.RegistroP100, qtd, &RegistroP100Count,
                [this](const TRegistroP100& a) {
                    return LFill("P100") + Data(*this, a.DT_INI) + Data(*this, a.DT_FIM) + LFill(a.VL_REC_TOT_EST, 0) +
                           LFill(a.COD_ATIV_ECON) + LFill(a.VL_REC_ATIV_ESTAB, 0) + LFill(a.VL_EXC, 0) +
                           LFill(a.VL_BC_CONT, 0) + LFill(a.ALIQ_CONT, 0, 4) + LFill(a.VL_CONT_APU, 0) +
                           LFill(a.COD_CTA) + LFill(a.INFO_COMPL);
                },
                [this, &qtd](TRegistroP100& a) {
                    WriteLista(a.RegistroP110, qtd, &RegistroP110Count, [this](const TRegistroP110& d) {
                        return LFill("P110") + LFill(d.NUM_CAMPO) + LFill(d.COD_DET) + LFill(d.DET_VALOR, 0) +
                               LFill(d.INF_COMPL);
                    });
                    WriteLista(a.RegistroP199, qtd, &RegistroP199Count, [this](const TRegistroP199& p) {
                        return LFill("P199") + LFill(p.NUM_PROC) + LFill(p.IND_PROC);
                    });
                });
        });
    WriteLista(
        RegistroP001().RegistroP200, qtd, &RegistroP200Count,
        [this](const TRegistroP200& r) {
            return LFill("P200") + LFill(r.PER_REF) + LFill(r.VL_TOT_CONT_APU, 0) + LFill(r.VL_TOT_AJ_REDUC, 0) +
                   LFill(r.VL_TOT_AJ_ACRES, 0) + LFill(r.VL_TOT_CONT_DEV, 0) + LFill(r.COD_REC);
        },
        [this, &qtd](TRegistroP200& r) {
            WriteLista(r.RegistroP210, qtd, &RegistroP210Count, [this](const TRegistroP210& a) {
                return LFill("P210") + LFill(a.IND_AJ) + LFill(a.VL_AJ, 0) + LFill(a.COD_AJ) + LFill(a.NUM_DOC) +
                       LFill(a.DESCR_AJ) + Data(*this, a.DT_REF);
            });
        });
}

void TBloco_P::WriteRegistroP990()
{
    if (m_registroP990 && EscritoNoPeriodo()) WriteFechamento("P990", RegistroP990().QTD_LIN_P);
}

}  // namespace contribuicoes
