#include "fiscal/sped/efd/REVuEFDBloco_H_Class.h"

#include "platform/rtl/DateTime.h"

namespace {

using TPai = TPaiRegistro<Exception>;
using V = TREVuVersaoLeiauteSPEDFiscal;

// The first day of the periods with the inventory's reason, H011, H020 and H030.
const TDateTime& Desde20120701()
{
    static const TDateTime d = EncodeDate(2012, 7, 1);
    return d;
}
// The first day of the periods whose items carry VL_ITEM_IR.
const TDateTime& Desde20150101()
{
    static const TDateTime d = EncodeDate(2015, 1, 1);
    return d;
}

// The code of the inventory's reason; any other value is the end of the period.
std::string MotInvToStr(TREVuMotInv value)
{
    switch (value) {
    case TREVuMotInv::miFinalPeriodo: return "01";
    case TREVuMotInv::miMudancaTributacao: return "02";
    case TREVuMotInv::miBaixaCadastral: return "03";
    case TREVuMotInv::miRegimePagamento: return "04";
    case TREVuMotInv::miDeterminacaoFiscos: return "05";
    case TREVuMotInv::miControleMercadoriaSujeitaST: return "06";
    }
    return "01";
}

} // namespace

TBloco_H::TBloco_H(TBloco_0& ABloco_0) : m_bloco0(&ABloco_0) { TBloco_H::CriaRegistros(); }

TBloco_H::~TBloco_H() = default;

void TBloco_H::CriaRegistros()
{
    m_registroH001 = std::make_unique<TRegistroH001>();
    m_registroH990 = std::make_unique<TRegistroH990>();
    RegistroH005Count = RegistroH010Count = RegistroH011Count = RegistroH020Count = RegistroH030Count = 0;
}

void TBloco_H::LiberaRegistros()
{
    m_registroH001.reset();
    m_registroH990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroH010& TBloco_H::RegistroH010New()
{
    return TPai("H010", "H005").Ultimo(RegistroH001().RegistroH005).RegistroH010.New();
}

TRegistroH011& TBloco_H::RegistroH011New()
{
    const TPai pai("H011", "H010");
    return pai.Ultimo(pai.Ultimo(RegistroH001().RegistroH005).RegistroH010).RegistroH011.New();
}

TRegistroH020& TBloco_H::RegistroH020New()
{
    const TPai pai("H020", "H010");
    return pai.Ultimo(pai.Ultimo(RegistroH001().RegistroH005).RegistroH010).RegistroH020.New();
}

TRegistroH030& TBloco_H::RegistroH030New()
{
    const TPai pai("H030", "H010");
    return pai.Ultimo(pai.Ultimo(RegistroH001().RegistroH005).RegistroH010).RegistroH030.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_H::WriteRegistroH001()
{
    if (!WriteAbertura("H001", RegistroH001().IND_MOV, RegistroH990().QTD_LIN_H)) return;
    WriteRegistroH005();
}

void TBloco_H::WriteRegistroH990() { WriteFechamento("H990", RegistroH990().QTD_LIN_H); }

void TBloco_H::WriteRegistroH005()
{
    const TRegistro0000& r0000 = m_bloco0->Registro0000();
    // Before layout 1.04 only profile D has a reason, always "05"; from 1.04 every inventory of a
    // period ending from July 2012 has its own.
    const bool antigo = r0000.COD_VER < V::vlVersao104;
    const bool motivoFixo = antigo && r0000.IND_PERFIL == TREVuIndPerfil::pfPerfilD;
    const bool comMotivo = !antigo && DT_FIN >= Desde20120701();
    WriteLista(
        RegistroH001().RegistroH005, RegistroH990().QTD_LIN_H, &RegistroH005Count,
        [this, motivoFixo, comMotivo](const TRegistroH005& r) {
            std::string linha = LFill("H005") + LFill(r.DT_INV, "ddmmyyyy", true) + LFill(r.VL_INV, 0, 2);
            if (motivoFixo) linha += LFill("05");
            if (comMotivo) linha += LFill(MotInvToStr(r.MOT_INV));
            return linha;
        },
        [this](TRegistroH005& r) { WriteRegistroH010(r); });
}

void TBloco_H::WriteRegistroH010(TRegistroH005& pai)
{
    const bool comValorIR = DT_INI >= Desde20150101();
    WriteLista(
        pai.RegistroH010, RegistroH990().QTD_LIN_H, &RegistroH010Count,
        [this, comValorIR](const TRegistroH010& r) {
            std::string linha = LFill("H010") + LFill(r.COD_ITEM) + LFill(r.UNID) + DFill(r.QTD, 3) +
                                DFill(r.VL_UNIT, 6) + LFill(r.VL_ITEM, 0, 2) + LFill(Ord(r.IND_PROP), 0) +
                                LFill(r.COD_PART) + LFill(r.TXT_COMPL) + LFill(r.COD_CTA);
            if (comValorIR) linha += LFill(r.VL_ITEM_IR, 0, 2);
            return linha;
        },
        [this](TRegistroH010& r) {
            WriteRegistroH011(r);
            WriteRegistroH020(r);
            WriteRegistroH030(r);
        });
}

void TBloco_H::WriteRegistroH011(TRegistroH010& pai)
{
    if (DT_INI < Desde20120701()) return;
    WriteLista(pai.RegistroH011, RegistroH990().QTD_LIN_H, &RegistroH011Count,
               [this](const TRegistroH011& r) { return LFill("H011") + LFill(r.CNPJ); });
}

void TBloco_H::WriteRegistroH020(TRegistroH010& pai)
{
    if (m_bloco0->Registro0000().COD_VER < V::vlVersao104 || DT_INI < Desde20120701()) return;
    WriteLista(pai.RegistroH020, RegistroH990().QTD_LIN_H, &RegistroH020Count, [this](const TRegistroH020& r) {
        return LFill("H020") + LFill(r.CST_ICMS) + LFill(r.BC_ICMS, 0, 2) + LFill(r.VL_ICMS, 0, 2);
    });
}

void TBloco_H::WriteRegistroH030(TRegistroH010& pai)
{
    if (m_bloco0->Registro0000().COD_VER < V::vlVersao104 || DT_INI < Desde20120701()) return;
    WriteLista(pai.RegistroH030, RegistroH990().QTD_LIN_H, &RegistroH030Count, [this](const TRegistroH030& r) {
        return LFill("H030") + DFill(r.VL_ICMS_OP, 6) + DFill(r.VL_BC_ICMS_ST, 6) + DFill(r.VL_ICMS_ST, 6) +
               DFill(r.VL_FCP, 6);
    });
}
