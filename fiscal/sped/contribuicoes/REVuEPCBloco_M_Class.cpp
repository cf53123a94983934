#include "fiscal/sped/contribuicoes/REVuEPCBloco_M_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCBloco_M_Internos.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

using namespace blocoM;

TBloco_M::TBloco_M() { TBloco_M::CriaRegistros(); }

TBloco_M::~TBloco_M() = default;

void TBloco_M::CriaRegistros()
{
    m_registroM001 = std::make_unique<TRegistroM001>();
    m_registroM990 = std::make_unique<TRegistroM990>();
    RegistroM100Count = RegistroM105Count = RegistroM110Count = RegistroM115Count = RegistroM200Count = 0;
    RegistroM205Count = RegistroM210Count = RegistroM211Count = RegistroM215Count = RegistroM220Count = 0;
    RegistroM225Count = RegistroM230Count = RegistroM300Count = RegistroM350Count = RegistroM400Count = 0;
    RegistroM410Count = RegistroM500Count = RegistroM505Count = RegistroM510Count = RegistroM515Count = 0;
    RegistroM600Count = RegistroM605Count = RegistroM610Count = RegistroM611Count = RegistroM615Count = 0;
    RegistroM620Count = RegistroM625Count = RegistroM630Count = RegistroM700Count = RegistroM800Count = 0;
    RegistroM810Count = 0;
}

void TBloco_M::LiberaRegistros()
{
    m_registroM001.reset();
    m_registroM990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroM105& TBloco_M::RegistroM105New()
{
    return TPai("M105", "M100").Ultimo(RegistroM001().RegistroM100).RegistroM105.New();
}
TRegistroM110& TBloco_M::RegistroM110New()
{
    return TPai("M110", "M100").Ultimo(RegistroM001().RegistroM100).RegistroM110.New();
}

TRegistroM115& TBloco_M::RegistroM115New()
{
    const TPai pai("M115", "M110");
    return pai.Ultimo(pai.Ultimo(RegistroM001().RegistroM100).RegistroM110).RegistroM115.New();
}

TRegistroM211& TBloco_M::RegistroM211New()
{
    return TPai("M211", "M210").Ultimo(RegistroM001().RegistroM200.RegistroM210).RegistroM211;
}
TRegistroM215& TBloco_M::RegistroM215New()
{
    return TPai("M215", "M210").Ultimo(RegistroM001().RegistroM200.RegistroM210).RegistroM215.New();
}
TRegistroM220& TBloco_M::RegistroM220New()
{
    return TPai("M220", "M210").Ultimo(RegistroM001().RegistroM200.RegistroM210).RegistroM220.New();
}
TRegistroM230& TBloco_M::RegistroM230New()
{
    return TPai("M230", "M210").Ultimo(RegistroM001().RegistroM200.RegistroM210).RegistroM230.New();
}

TRegistroM225& TBloco_M::RegistroM225New()
{
    const TPai pai("M225", "M220");
    return pai.Ultimo(pai.Ultimo(RegistroM001().RegistroM200.RegistroM210).RegistroM220).RegistroM225.New();
}

TRegistroM410& TBloco_M::RegistroM410New()
{
    return TPai("M410", "M400").Ultimo(RegistroM001().RegistroM400).RegistroM410.New();
}

TRegistroM505& TBloco_M::RegistroM505New()
{
    return TPai("M505", "M500").Ultimo(RegistroM001().RegistroM500).RegistroM505.New();
}
TRegistroM510& TBloco_M::RegistroM510New()
{
    return TPai("M510", "M500").Ultimo(RegistroM001().RegistroM500).RegistroM510.New();
}

TRegistroM515& TBloco_M::RegistroM515New()
{
    const TPai pai("M515", "M510");
    return pai.Ultimo(pai.Ultimo(RegistroM001().RegistroM500).RegistroM510).RegistroM515.New();
}

TRegistroM611& TBloco_M::RegistroM611New()
{
    return TPai("M611", "M610").Ultimo(RegistroM001().RegistroM600.RegistroM610).RegistroM611;
}
TRegistroM615& TBloco_M::RegistroM615New()
{
    return TPai("M615", "M610").Ultimo(RegistroM001().RegistroM600.RegistroM610).RegistroM615.New();
}
TRegistroM620& TBloco_M::RegistroM620New()
{
    return TPai("M620", "M610").Ultimo(RegistroM001().RegistroM600.RegistroM610).RegistroM620.New();
}
TRegistroM630& TBloco_M::RegistroM630New()
{
    return TPai("M630", "M610").Ultimo(RegistroM001().RegistroM600.RegistroM610).RegistroM630.New();
}

TRegistroM625& TBloco_M::RegistroM625New()
{
    const TPai pai("M625", "M620");
    return pai.Ultimo(pai.Ultimo(RegistroM001().RegistroM600.RegistroM610).RegistroM620).RegistroM625.New();
}

TRegistroM810& TBloco_M::RegistroM810New()
{
    return TPai("M810", "M800").Ultimo(RegistroM001().RegistroM800).RegistroM810.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_M::WriteRegistroM001()
{
    if (!m_registroM001) return;
    if (!WriteAbertura("M001", RegistroM001().IND_MOV, RegistroM990().QTD_LIN_M)) return;
    const TRegistro0000& r0000 = Bloco_0->Registro0000();
    const bool cooperativa = r0000.IND_NAT_PJ == TREVuIndNatPJ::indNatPJSocCooperativa;
    // The base adjustments of M210 and M610 belong to the layout from 3.1.0.
    const bool formaLonga = Ord(r0000.COD_VER) >= Ord(TREVuVersaoLeiauteSPEDContribuicoes::vlVersao310);
    WritePis(cooperativa, formaLonga);
    WriteCofins(cooperativa, formaLonga);
}

void TBloco_M::WriteRegistroM990()
{
    if (m_registroM990) WriteFechamento("M990", RegistroM990().QTD_LIN_M);
}

void TBloco_M::WritePis(bool cooperativa, bool formaLonga)
{
    TRegistroM001& m001 = RegistroM001();
    int& qtd = RegistroM990().QTD_LIN_M;

    WriteLista(
        m001.RegistroM100, qtd, &RegistroM100Count,
        [this](const TRegistroM100& r) {
            return LFill("M100") + LFill(r.COD_CRED) + LFill(IndCredOriToStr(r.IND_CRED_ORI)) + VLFill(r.VL_BC_PIS, 0) +
                   VDFill(r.ALIQ_PIS, 4) + VLFill(r.QUANT_BC_PIS, 3) + VDFill(r.ALIQ_PIS_QUANT, 4) +
                   LFill(r.VL_CRED, 0) + LFill(r.VL_AJUS_ACRES, 0) + LFill(r.VL_AJUS_REDUC, 0) +
                   LFill(r.VL_CRED_DIF, 0) + LFill(r.VL_CRED_DISP, 0) + LFill(IndDescCredToStr(r.IND_DESC_CRED)) +
                   VLFill(r.VL_CRED_DESC, 0) + LFill(r.SLD_CRED, 0);
        },
        [this, &qtd](TRegistroM100& r) {
            WriteLista(r.RegistroM105, qtd, &RegistroM105Count, [this](const TRegistroM105& f) {
                return LFill("M105") + LFill(NatBcCredToStr(f.NAT_BC_CRED)) + LFill(CstPisToStr(f.CST_PIS)) +
                       VLFill(f.VL_BC_PIS_TOT, 0) + VLFill(f.VL_BC_PIS_CUM, 0) + VLFill(f.VL_BC_PIS_NC, 0) +
                       VLFill(f.VL_BC_PIS, 0) + VDFill(f.QUANT_BC_PIS_TOT, 3) + VDFill(f.QUANT_BC_PIS, 3) +
                       LFill(f.DESC_CRED);
            });
            WriteLista(
                r.RegistroM110, qtd, &RegistroM110Count,
                [this](const TRegistroM110& f) { return Ajuste(*this, "M110", f); },
                [this, &qtd](TRegistroM110& f) {
                    WriteLista(f.RegistroM115, qtd, &RegistroM115Count, [this](const TRegistroM115& d) {
                        return DetalheAjuste(*this, "M115", d, CstPisToStr(d.CST_PIS));
                    });
                });
        });

    TRegistroM200& m200 = m001.RegistroM200;
    WriteUnico(Consolidacao(*this, "M200", m200), qtd, &RegistroM200Count, {}, [&] {
        WriteLista(m200.RegistroM205, qtd, &RegistroM205Count,
                   [this](const TRegistroM205& r) { return CodigoRecolhimento(*this, "M205", r); });
        WriteLista(
            m200.RegistroM210, qtd, &RegistroM210Count,
            [this, formaLonga](const TRegistroM210& r) {
                std::string linha =
                    LFill("M210") + LFill(CodContToStr(r.COD_CONT)) + LFill(r.VL_REC_BRT, 0) + LFill(r.VL_BC_CONT, 0);
                if (formaLonga)
                    linha += LFill(r.VL_AJUS_ACRES_BC_PIS, 0) + LFill(r.VL_AJUS_REDUC_BC_PIS, 0) +
                             LFill(r.VL_BC_CONT_AJUS, 0);
                return linha + VDFill(r.ALIQ_PIS, 4) + VDFill(r.QUANT_BC_PIS, 3) + VDFill(r.ALIQ_PIS_QUANT, 4) +
                       LFill(r.VL_CONT_APUR, 0) + LFill(r.VL_AJUS_ACRES, 0) + LFill(r.VL_AJUS_REDUC, 0) +
                       VLFill(r.VL_CONT_DIFER, 0) + VLFill(r.VL_CONT_DIFER_ANT, 0) + LFill(r.VL_CONT_PER, 0);
            },
            [this, &qtd, cooperativa](TRegistroM210& r) {
                if (cooperativa) WriteUnico(Cooperativa(*this, "M211", r.RegistroM211), qtd, &RegistroM211Count);
                WriteLista(r.RegistroM215, qtd, &RegistroM215Count,
                           [this](const TRegistroM215& f) { return AjusteBase(*this, "M215", f); });
                WriteLista(
                    r.RegistroM220, qtd, &RegistroM220Count,
                    [this](const TRegistroM220& f) { return Ajuste(*this, "M220", f); },
                    [this, &qtd](TRegistroM220& f) {
                        WriteLista(f.RegistroM225, qtd, &RegistroM225Count, [this](const TRegistroM225& d) {
                            return DetalheAjuste(*this, "M225", d, CstPisToStr(d.CST_PIS));
                        });
                    });
                WriteLista(r.RegistroM230, qtd, &RegistroM230Count,
                           [this](const TRegistroM230& f) { return Diferimento(*this, "M230", f); });
            });
    });

    WriteLista(m001.RegistroM300, qtd, &RegistroM300Count,
               [this](const TRegistroM300& r) { return DiferidoAnterior(*this, "M300", r); });

    const TRegistroM350& m350 = m001.RegistroM350;
    if (m350.VL_TOT_FOL > Currency()) {
        WriteUnico(LFill("M350") + LFill(m350.VL_TOT_FOL, 0) + LFill(m350.VL_EXC_BC, 0) + LFill(m350.VL_TOT_BC, 0) +
                       LFill(m350.ALIQ_PIS_FOL, 0) + LFill(m350.VL_TOT_CONT_FOL, 0),
                   qtd, &RegistroM350Count);
    }

    WriteLista(
        m001.RegistroM400, qtd, &RegistroM400Count,
        [this](const TRegistroM400& r) { return ReceitaCst(*this, "M400", r, CstPisToStr(r.CST_PIS)); },
        [this, &qtd](TRegistroM400& r) {
            WriteLista(r.RegistroM410, qtd, &RegistroM410Count,
                       [this](const TRegistroM410& f) { return ReceitaNatureza(*this, "M410", f); });
        });
}

}  // namespace contribuicoes
