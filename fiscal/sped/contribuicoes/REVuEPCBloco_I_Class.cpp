#include "fiscal/sped/contribuicoes/REVuEPCBloco_I_Class.h"

#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

#include <string>

namespace contribuicoes {

namespace {

// The processes of block I have their own code of a process without origin: a blank, which the
// trimming of the file turns into the "0" of the one-character fill.
const char* OrigemProcessoI(TREVuOrigemProcesso value)
{
    switch (value) {
        case TREVuOrigemProcesso::opJusticaFederal: return "1";
        case TREVuOrigemProcesso::opSecexRFB: return "3";
        case TREVuOrigemProcesso::opOutros: return "9";
        default: return " ";
    }
}

template <class R>
std::string ProcessoI(TREVuSPED& w, const char* codigo, const R& r)
{
    return w.LFill(codigo) + w.LFill(r.NUM_PROC) + w.LFill(OrigemProcessoI(r.IND_PROC), 1);
}

}  // namespace

TBloco_I::TBloco_I() { TBloco_I::CriaRegistros(); }

TBloco_I::~TBloco_I() = default;

void TBloco_I::CriaRegistros()
{
    m_registroI001 = std::make_unique<TRegistroI001>();
    m_registroI990 = std::make_unique<TRegistroI990>();
    RegistroI010Count = RegistroI100Count = RegistroI199Count = RegistroI200Count = 0;
    RegistroI299Count = RegistroI300Count = RegistroI399Count = 0;
}

void TBloco_I::LiberaRegistros()
{
    m_registroI001.reset();
    m_registroI990.reset();
}

bool TBloco_I::EscritoNoPeriodo() const { return DT_INI >= Desde(2014, 1, 1); }

// --- Adding ----------------------------------------------------------------------------------------

TRegistroI100& TBloco_I::RegistroI100New()
{
    return TPai("I100", "I010").Ultimo(RegistroI001().RegistroI010).RegistroI100.New();
}

TRegistroI199& TBloco_I::RegistroI199New()
{
    const TPai pai("I199", "I100");
    return pai.Ultimo(pai.Ultimo(RegistroI001().RegistroI010).RegistroI100).RegistroI199.New();
}

TRegistroI200& TBloco_I::RegistroI200New()
{
    const TPai pai("I200", "I100");
    return pai.Ultimo(pai.Ultimo(RegistroI001().RegistroI010).RegistroI100).RegistroI200.New();
}

TRegistroI299& TBloco_I::RegistroI299New()
{
    const TPai pai("I299", "I200");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroI001().RegistroI010).RegistroI100).RegistroI200).RegistroI299.New();
}

TRegistroI300& TBloco_I::RegistroI300New()
{
    const TPai pai("I300", "I200");
    return pai.Ultimo(pai.Ultimo(pai.Ultimo(RegistroI001().RegistroI010).RegistroI100).RegistroI200).RegistroI300.New();
}

TRegistroI399& TBloco_I::RegistroI399New()
{
    const TPai pai("I399", "I300");
    TRegistroI100& i100 = pai.Ultimo(pai.Ultimo(RegistroI001().RegistroI010).RegistroI100);
    return pai.Ultimo(pai.Ultimo(i100.RegistroI200).RegistroI300).RegistroI399.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_I::WriteRegistroI001()
{
    if (!m_registroI001 || !EscritoNoPeriodo()) return;
    int& qtd = RegistroI990().QTD_LIN_I;
    if (!WriteAbertura("I001", RegistroI001().IND_MOV, qtd, TEscritaBloco::EmPassagens)) return;
    TRegistroI010List& lista = RegistroI001().RegistroI010;
    if (RegistroI010Count >= lista.Count()) {
        // No new establishment: the revenues added since under the last one.
        if (lista.Count() > 0) WriteRegistroI100(lista.Items(lista.Count() - 1));
        return;
    }
    for (int i = RegistroI010Count; i < lista.Count(); ++i) {
        TRegistroI010& r = lista.Items(i);
        CheckEstabelecimento(*this, "I-010", r.CNPJ);
        Add(LFill("I010") + LFill(r.CNPJ, 14) + LFill(r.IND_ATIV, 2) + LFill(r.INFO_COMPL));
        WriteRegistroI100(r);
        ++qtd;
    }
    RegistroI010Count = lista.Count();
}

void TBloco_I::WriteRegistroI990()
{
    if (m_registroI990 && EscritoNoPeriodo()) WriteFechamento("I990", RegistroI990().QTD_LIN_I);
}

void TBloco_I::WriteRegistroI100(TRegistroI010& pai)
{
    int& qtd = RegistroI990().QTD_LIN_I;
    WriteLista(
        pai.RegistroI100, qtd, &RegistroI100Count,
        [this](const TRegistroI100& r) {
            return LFill("I100") + LFill(r.VL_REC, 0) + LFill(CstPisCofinsToStr(r.CST_PIS_COFINS)) +
                   LFill(r.VL_TOT_DED_GER, 0) + LFill(r.VL_TOT_DED_ESP, 0) + LFill(r.VL_BC_PIS, 0) +
                   LFill(r.ALIQ_PIS, 8) + LFill(r.VL_PIS, 0) + LFill(r.VL_BC_COFINS, 0) + LFill(r.ALIQ_COFINS, 8) +
                   LFill(r.VL_COFINS, 0) + LFill(r.INFO_COMPL);
        },
        [this, &qtd](TRegistroI100& r) {
            WriteLista(r.RegistroI199, qtd, &RegistroI199Count,
                       [this](const TRegistroI199& f) { return ProcessoI(*this, "I199", f); });
            WriteLista(
                r.RegistroI200, qtd, &RegistroI200Count,
                [this](const TRegistroI200& f) {
                    return LFill("I200") + LFill(f.NUM_CAMPO, 2) + LFill(f.COD_DET, 5) + LFill(f.DET_VALOR, 0) +
                           LFill(f.COD_CTA) + LFill(f.INFO_COMPL);
                },
                [this, &qtd](TRegistroI200& f) {
                    WriteLista(f.RegistroI299, qtd, &RegistroI299Count,
                               [this](const TRegistroI299& p) { return ProcessoI(*this, "I299", p); });
                    WriteLista(
                        f.RegistroI300, qtd, &RegistroI300Count,
                        [this](const TRegistroI300& c) {
                            return LFill("I300") + LFill(c.COD_COMP) + LFill(c.DET_VALOR, 0) + LFill(c.COD_CTA) +
                                   LFill(c.INFO_COMPL);
                        },
                        [this, &qtd](TRegistroI300& c) {
                            WriteLista(c.RegistroI399, qtd, &RegistroI399Count,
                                       [this](const TRegistroI399& p) { return ProcessoI(*this, "I399", p); });
                        });
                });
        });
    // The revenues of this portion are written: free them, so the next portion finds only new ones.
    pai.RegistroI100.Clear();
}

}  // namespace contribuicoes
