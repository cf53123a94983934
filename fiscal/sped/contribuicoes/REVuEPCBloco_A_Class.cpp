#include "fiscal/sped/contribuicoes/REVuEPCBloco_A_Class.h"

#include "fiscal/common/validators/REVuTXTUtils.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

TBloco_A::TBloco_A() { TBloco_A::CriaRegistros(); }

TBloco_A::~TBloco_A() = default;

void TBloco_A::CriaRegistros()
{
    m_registroA001 = std::make_unique<TRegistroA001>();
    m_registroA990 = std::make_unique<TRegistroA990>();
    RegistroA010Count = RegistroA100Count = RegistroA110Count = RegistroA111Count = RegistroA120Count = 0;
    RegistroA170Count = 0;
}

void TBloco_A::LiberaRegistros()
{
    m_registroA001.reset();
    m_registroA990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroA100& TBloco_A::RegistroA100New() { return Ultimo(RegistroA001().RegistroA010).RegistroA100.New(); }

TRegistroA110& TBloco_A::RegistroA110New()
{
    return Ultimo(Ultimo(RegistroA001().RegistroA010).RegistroA100).RegistroA110.New();
}

TRegistroA111& TBloco_A::RegistroA111New()
{
    return Ultimo(Ultimo(RegistroA001().RegistroA010).RegistroA100).RegistroA111.New();
}

TRegistroA120& TBloco_A::RegistroA120New()
{
    return Ultimo(Ultimo(RegistroA001().RegistroA010).RegistroA100).RegistroA120.New();
}

TRegistroA170& TBloco_A::RegistroA170New()
{
    return Ultimo(Ultimo(RegistroA001().RegistroA010).RegistroA100).RegistroA170.New();
}

// --- Writing ---------------------------------------------------------------------------------------

void TBloco_A::WriteRegistroA001()
{
    TRegistroA001& a001 = RegistroA001();
    // Documents without an establishment cannot be written: say so before the block is begun.
    if (a001.IND_MOV == TREVuIndMov::imComDados && a001.RegistroA010.Count() == 0)
        throw Exception("O bloco A está marcado com dados e não existe nenhum registro A010!");
    if (WriteAbertura("A001", a001.IND_MOV, RegistroA990().QTD_LIN_A, TEscritaBloco::EmPassagens))
        WriteRegistroA010();
}

void TBloco_A::WriteRegistroA990() { WriteFechamento("A990", RegistroA990().QTD_LIN_A); }

void TBloco_A::WriteRegistroA010()
{
    TRegistroA010List& lista = RegistroA001().RegistroA010;
    const int escritos = RegistroA010Count;
    if (lista.Count() <= escritos) {
        // No new establishment: the documents added since under the last one written.
        WriteRegistroA100(lista.Items(escritos - 1));
        return;
    }
    for (int i = escritos; i < lista.Count(); ++i) {
        TRegistroA010& r = lista.Items(i);
        Check(CNPJValido(r.CNPJ), "(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
        Add(LFill("A010") + LFill(r.CNPJ, 14));
        WriteRegistroA100(r);
        ++RegistroA990().QTD_LIN_A;
    }
    RegistroA010Count = lista.Count();
}

void TBloco_A::WriteRegistroA100(TRegistroA010& pai)
{
    WriteLista(
        pai.RegistroA100, RegistroA990().QTD_LIN_A, &RegistroA100Count,
        [this](TRegistroA100& r) {
            // A cancelled document keeps its identity alone, and its zero amounts are written empty.
            const bool cancelado = r.COD_SIT == TREVuCodSit::sdfCancelado;
            if (cancelado) {
                r.CHV_NFSE.clear();
                r.DT_DOC = TDateTime();
                r.DT_EXE_SERV = TDateTime();
                r.IND_PGTO = TREVuIndPgto::tpNenhum;
            }
            const char* situacao = r.COD_SIT == TREVuCodSit::sdfRegular ? "00" : cancelado ? "02" : "";
            auto valor = [this, cancelado](const Variant& v) { return NumVariant(*this, v, 2, cancelado); };
            return LFill("A100") + LFill(IndOperToStr(r.IND_OPER)) + LFill(IndEmitToStr(r.IND_EMIT)) +
                   LFill(r.COD_PART) + LFill(situacao) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC) +
                   LFill(r.CHV_NFSE) + Data(*this, r.DT_DOC) + Data(*this, r.DT_EXE_SERV) + valor(r.VL_DOC) +
                   LFill(IndPgtoToStr(r.IND_PGTO)) + valor(r.VL_DESC) + valor(r.VL_BC_PIS) + valor(r.VL_PIS) +
                   valor(r.VL_BC_COFINS) + valor(r.VL_COFINS) + valor(r.VL_PIS_RET) + valor(r.VL_COFINS_RET) +
                   valor(r.VL_ISS);
        },
        [this](TRegistroA100& r) {
            WriteRegistroA110(r);
            WriteRegistroA111(r);
            WriteRegistroA120(r);
            WriteRegistroA170(r);
        });
    // The documents of this pass are written: free them, so the next pass finds only new ones.
    pai.RegistroA100.Clear();
}

void TBloco_A::WriteRegistroA110(TRegistroA100& pai)
{
    WriteLista(pai.RegistroA110, RegistroA990().QTD_LIN_A, &RegistroA110Count,
               [this](const TRegistroA110& r) { return LFill("A110") + LFill(r.COD_INF) + LFill(r.TXT_COMPL); });
}

void TBloco_A::WriteRegistroA111(TRegistroA100& pai)
{
    WriteLista(pai.RegistroA111, RegistroA990().QTD_LIN_A, &RegistroA111Count, [this](const TRegistroA111& r) {
        return LFill("A111") + LFill(r.NUM_PROC) + LFill(OrigemProcessoToStr(r.IND_PROC));
    });
}

void TBloco_A::WriteRegistroA120(TRegistroA100& pai)
{
    WriteLista(pai.RegistroA120, RegistroA990().QTD_LIN_A, &RegistroA120Count, [this](const TRegistroA120& r) {
        return LFill("A120") + NumVariant(*this, r.VL_TOT_SERV) + NumVariant(*this, r.VL_BC_PIS) +
               NumVariant(*this, r.VL_PIS_IMP) + Data(*this, r.DT_PAG_PIS) + NumVariant(*this, r.VL_BC_COFINS) +
               NumVariant(*this, r.VL_COFINS_IMP) + Data(*this, r.DT_PAG_COFINS) +
               LFill(LocalExecServicoToStr(r.LOC_EXE_SERV));
    });
}

void TBloco_A::WriteRegistroA170(TRegistroA100& pai)
{
    WriteLista(pai.RegistroA170, RegistroA990().QTD_LIN_A, &RegistroA170Count, [this](const TRegistroA170& r) {
        return LFill("A170") + LFill(r.NUM_ITEM, 0) + LFill(r.COD_ITEM) + LFill(r.DESCR_COMPL) +
               NumVariant(*this, r.VL_ITEM) + NumVariant(*this, r.VL_DESC) + LFill(NatBcCredToStr(r.NAT_BC_CRED)) +
               LFill(IndOrigCredToStr(r.IND_ORIG_CRED)) + LFill(CstPisToStr(r.CST_PIS)) +
               NumVariant(*this, r.VL_BC_PIS) + DecVariant(*this, r.ALIQ_PIS, 4) + NumVariant(*this, r.VL_PIS) +
               LFill(CstCofinsToStr(r.CST_COFINS)) + NumVariant(*this, r.VL_BC_COFINS) +
               DecVariant(*this, r.ALIQ_COFINS, 4) + NumVariant(*this, r.VL_COFINS) + LFill(r.COD_CTA) +
               LFill(r.COD_CCUS);
    });
}

}  // namespace contribuicoes
