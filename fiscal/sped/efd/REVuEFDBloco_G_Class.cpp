#include "fiscal/sped/efd/REVuEFDBloco_G_Class.h"

namespace {

using TPai = TPaiRegistro<Exception>;
using V = TREVuVersaoLeiauteSPEDFiscal;

} // namespace

TBloco_G::TBloco_G(TBloco_0& ABloco_0) : m_bloco0(&ABloco_0) { TBloco_G::CriaRegistros(); }

TBloco_G::~TBloco_G() = default;

void TBloco_G::CriaRegistros()
{
    m_registroG001 = std::make_unique<TRegistroG001>();
    m_registroG990 = std::make_unique<TRegistroG990>();
    RegistroG110Count = RegistroG125Count = RegistroG126Count = RegistroG130Count = RegistroG140Count = 0;
}

void TBloco_G::LiberaRegistros()
{
    m_registroG001.reset();
    m_registroG990.reset();
}

TREVuVersaoLeiauteSPEDFiscal TBloco_G::Versao() const { return m_bloco0->Registro0000().COD_VER; }

// --- Adding ----------------------------------------------------------------------------------------

TRegistroG125& TBloco_G::RegistroG125New()
{
    return TPai("G125", "G110").Ultimo(RegistroG001().RegistroG110).RegistroG125.New();
}

TRegistroG126& TBloco_G::RegistroG126New()
{
    const TPai pai("G126", "G125");
    return pai.Ultimo(pai.Ultimo(RegistroG001().RegistroG110).RegistroG125).RegistroG126.New();
}

TRegistroG130& TBloco_G::RegistroG130New()
{
    const TPai pai("G130", "G125");
    return pai.Ultimo(pai.Ultimo(RegistroG001().RegistroG110).RegistroG125).RegistroG130.New();
}

TRegistroG140& TBloco_G::RegistroG140New()
{
    const TPai pai("G140", "G130");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroG001().RegistroG110).RegistroG125).RegistroG130)
        .RegistroG140.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_G::WriteRegistroG001()
{
    if (!WriteAbertura("G001", RegistroG001().IND_MOV, RegistroG990().QTD_LIN_G)) return;
    WriteRegistroG110();
}

void TBloco_G::WriteRegistroG990() { WriteFechamento("G990", RegistroG990().QTD_LIN_G); }

void TBloco_G::WriteRegistroG110()
{
    // Layouts 1.00 and 1.01 have no G110 nor G125: their documents, which hang from them, are left
    // out too, so no line of the file lacks its parent.
    if (Versao() < V::vlVersao102) return;
    const bool leiauteA = Versao() == V::vlVersao102;
    WriteLista(
        RegistroG001().RegistroG110, RegistroG990().QTD_LIN_G, &RegistroG110Count,
        [this, leiauteA](const TRegistroG110& r) {
            std::string linha = LFill("G110") + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true);
            if (leiauteA)
                linha += LFill(r.MODO_CIAP) + LFill(r.SALDO_IN_ICMS, 0, 2) + LFill(r.SALDO_FN_ICMS, 0, 2);
            else
                linha += LFill(r.SALDO_IN_ICMS, 0, 2);
            return linha + LFill(r.SOM_PARC, 0, 2) + LFill(r.VL_TRIB_EXP, 0, 2) + LFill(r.VL_TOTAL, 0, 2) +
                   DFill(r.IND_PER_SAI, 8) + LFill(r.ICMS_APROP, 0, 2) + LFill(r.SOM_ICMS_OC, 0, 2);
        },
        [this](TRegistroG110& r) { WriteRegistroG125(r); });
}

void TBloco_G::WriteRegistroG125(TRegistroG110& pai)
{
    const bool leiauteA = Versao() == V::vlVersao102;
    WriteLista(
        pai.RegistroG125, RegistroG990().QTD_LIN_G, &RegistroG125Count,
        [this, leiauteA](const TRegistroG125& r) {
            std::string linha = LFill("G125") + LFill(r.COD_IND_BEM) + LFill(r.DT_MOV, "ddmmyyyy", true) +
                                LFill(MovimentoBensToStr(r.TIPO_MOV)) + LFill(r.VL_IMOB_ICMS_OP, 0, 2) +
                                LFill(r.VL_IMOB_ICMS_ST, 0, 2) + LFill(r.VL_IMOB_ICMS_FRT, 0, 2) +
                                LFill(r.VL_IMOB_ICMS_DIF, 0, 2) + LFill(r.NUM_PARC, 3) + LFill(r.VL_PARC_PASS, 0, 2);
            if (leiauteA) linha += LFill(r.VL_PARC_APROP, 0, 2);
            return linha;
        },
        [this](TRegistroG125& r) {
            WriteRegistroG126(r);
            WriteRegistroG130(r);
        });
}

void TBloco_G::WriteRegistroG126(TRegistroG125& pai)
{
    if (Versao() < V::vlVersao103) return;
    WriteLista(pai.RegistroG126, RegistroG990().QTD_LIN_G, &RegistroG126Count, [this](const TRegistroG126& r) {
        return LFill("G126") + LFill(r.DT_INI, "ddmmyyyy", true) + LFill(r.DT_FIN, "ddmmyyyy", true) +
               LFill(r.NUM_PARC, 3) + LFill(r.VL_PARC_PASS, 0, 2) + LFill(r.VL_TRIB_OC, 0, 2) + LFill(r.VL_TOTAL, 0, 2) +
               DFill(r.IND_PER_SAI, 8) + LFill(r.VL_PARC_APROP, 0, 2);
    });
}

void TBloco_G::WriteRegistroG130(TRegistroG125& pai)
{
    const bool comNumDA = Versao() >= V::vlVersao113;
    WriteLista(
        pai.RegistroG130, RegistroG990().QTD_LIN_G, &RegistroG130Count,
        [this, comNumDA](const TRegistroG130& r) {
            std::string linha = LFill("G130") + LFill(IndEmitToStr(r.IND_EMIT)) + LFill(r.COD_PART) + LFill(r.COD_MOD) +
                                LFill(r.SERIE) + LFill(r.NUM_DOC) + LFill(r.CHV_NFE_CTE) +
                                LFill(r.DT_DOC, "ddmmyyyy", true);
            if (comNumDA) linha += LFill(r.NUM_DA);
            return linha;
        },
        [this](TRegistroG130& r) { WriteRegistroG140(r); });
}

void TBloco_G::WriteRegistroG140(TRegistroG130& pai)
{
    const bool comValores = Versao() >= V::vlVersao113;
    const TRegistro0200List& itens = m_bloco0->Registro0001().Registro0200;
    WriteLista(pai.RegistroG140, RegistroG990().QTD_LIN_G, &RegistroG140Count,
               [this, comValores, &itens](const TRegistroG140& r) {
                   Check(itens.LocalizaRegistro(r.COD_ITEM),
                         "(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!", {r.COD_ITEM});
                   std::string linha = LFill("G140") + LFill(r.NUM_ITEM, 3) + LFill(r.COD_ITEM);
                   if (comValores)
                       linha += LFill(r.QTDE, 0, 2) + LFill(r.UNID) + LFill(r.VL_ICMS_OP_APLICADO, 0, 2) +
                                LFill(r.VL_ICMS_ST_APLICADO, 0, 2) + LFill(r.VL_ICMS_FRT_APLICADO, 0, 2) +
                                LFill(r.VL_ICMS_DIF_APLICADO, 0, 2);
                   return linha;
               });
}
