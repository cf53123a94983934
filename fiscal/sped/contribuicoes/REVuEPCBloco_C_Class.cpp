#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

#include "fiscal/common/validators/REVuTXTUtils.h"
#include "fiscal/sped/contribuicoes/REVuEPCCampos.h"

namespace contribuicoes {

TBloco_C::TBloco_C() { TBloco_C::CriaRegistros(); }

TBloco_C::~TBloco_C() = default;

void TBloco_C::CriaRegistros()
{
    m_registroC001 = std::make_unique<TRegistroC001>();
    m_registroC990 = std::make_unique<TRegistroC990>();
    RegistroC010Count = RegistroC100Count = RegistroC110Count = RegistroC111Count = RegistroC120Count = RegistroC170Count = 0;
    RegistroC175Count = RegistroC180Count = RegistroC181Count = RegistroC185Count = RegistroC188Count = RegistroC190Count = 0;
    RegistroC191Count = RegistroC195Count = RegistroC198Count = RegistroC199Count = RegistroC380Count = RegistroC381Count = 0;
    RegistroC385Count = RegistroC395Count = RegistroC396Count = RegistroC400Count = RegistroC405Count = RegistroC481Count = 0;
    RegistroC485Count = RegistroC489Count = RegistroC490Count = RegistroC491Count = RegistroC495Count = RegistroC499Count = 0;
    RegistroC500Count = RegistroC501Count = RegistroC505Count = RegistroC509Count = RegistroC600Count = RegistroC601Count = 0;
    RegistroC605Count = RegistroC609Count = RegistroC800Count = RegistroC810Count = RegistroC820Count = RegistroC830Count = 0;
    RegistroC860Count = RegistroC870Count = RegistroC880Count = RegistroC890Count = 0;
}

void TBloco_C::LiberaRegistros()
{
    m_registroC001.reset();
    m_registroC990.reset();
}

// --- Adding ----------------------------------------------------------------------------------------

TRegistroC010& TBloco_C::UltimoC010() { return Ultimo(RegistroC001().RegistroC010); }

TRegistroC100& TBloco_C::RegistroC100New() { return UltimoC010().RegistroC100.New(); }

TRegistroC180& TBloco_C::RegistroC180New() { return UltimoC010().RegistroC180.New(); }

TRegistroC190& TBloco_C::RegistroC190New() { return UltimoC010().RegistroC190.New(); }

TRegistroC380& TBloco_C::RegistroC380New() { return UltimoC010().RegistroC380.New(); }

TRegistroC395& TBloco_C::RegistroC395New() { return UltimoC010().RegistroC395.New(); }

TRegistroC400& TBloco_C::RegistroC400New() { return UltimoC010().RegistroC400.New(); }

TRegistroC490& TBloco_C::RegistroC490New() { return UltimoC010().RegistroC490.New(); }

TRegistroC500& TBloco_C::RegistroC500New() { return UltimoC010().RegistroC500.New(); }

TRegistroC600& TBloco_C::RegistroC600New() { return UltimoC010().RegistroC600.New(); }

TRegistroC800& TBloco_C::RegistroC800New() { return UltimoC010().RegistroC800.New(); }

TRegistroC860& TBloco_C::RegistroC860New() { return UltimoC010().RegistroC860.New(); }

TRegistroC110& TBloco_C::RegistroC110New() { return Ultimo(UltimoC010().RegistroC100).RegistroC110.New(); }

TRegistroC111& TBloco_C::RegistroC111New() { return Ultimo(UltimoC010().RegistroC100).RegistroC111.New(); }

TRegistroC120& TBloco_C::RegistroC120New() { return Ultimo(UltimoC010().RegistroC100).RegistroC120.New(); }

TRegistroC170& TBloco_C::RegistroC170New() { return Ultimo(UltimoC010().RegistroC100).RegistroC170.New(); }

TRegistroC175& TBloco_C::RegistroC175New() { return Ultimo(UltimoC010().RegistroC100).RegistroC175.New(); }

TRegistroC181& TBloco_C::RegistroC181New() { return Ultimo(UltimoC010().RegistroC180).RegistroC181.New(); }

TRegistroC185& TBloco_C::RegistroC185New() { return Ultimo(UltimoC010().RegistroC180).RegistroC185.New(); }

TRegistroC188& TBloco_C::RegistroC188New() { return Ultimo(UltimoC010().RegistroC180).RegistroC188.New(); }

TRegistroC191& TBloco_C::RegistroC191New() { return Ultimo(UltimoC010().RegistroC190).RegistroC191.New(); }

TRegistroC195& TBloco_C::RegistroC195New() { return Ultimo(UltimoC010().RegistroC190).RegistroC195.New(); }

TRegistroC198& TBloco_C::RegistroC198New() { return Ultimo(UltimoC010().RegistroC190).RegistroC198.New(); }

TRegistroC199& TBloco_C::RegistroC199New() { return Ultimo(UltimoC010().RegistroC190).RegistroC199.New(); }

TRegistroC381& TBloco_C::RegistroC381New() { return Ultimo(UltimoC010().RegistroC380).RegistroC381.New(); }

TRegistroC385& TBloco_C::RegistroC385New() { return Ultimo(UltimoC010().RegistroC380).RegistroC385.New(); }

TRegistroC396& TBloco_C::RegistroC396New() { return Ultimo(UltimoC010().RegistroC395).RegistroC396.New(); }

TRegistroC405& TBloco_C::RegistroC405New() { return Ultimo(UltimoC010().RegistroC400).RegistroC405.New(); }

TRegistroC489& TBloco_C::RegistroC489New() { return Ultimo(UltimoC010().RegistroC400).RegistroC489.New(); }

TRegistroC481& TBloco_C::RegistroC481New()
{
    return Ultimo(Ultimo(UltimoC010().RegistroC400).RegistroC405).RegistroC481.New();
}

TRegistroC485& TBloco_C::RegistroC485New()
{
    return Ultimo(Ultimo(UltimoC010().RegistroC400).RegistroC405).RegistroC485.New();
}

TRegistroC491& TBloco_C::RegistroC491New() { return Ultimo(UltimoC010().RegistroC490).RegistroC491.New(); }

TRegistroC495& TBloco_C::RegistroC495New() { return Ultimo(UltimoC010().RegistroC490).RegistroC495.New(); }

TRegistroC499& TBloco_C::RegistroC499New() { return Ultimo(UltimoC010().RegistroC490).RegistroC499.New(); }

TRegistroC501& TBloco_C::RegistroC501New() { return Ultimo(UltimoC010().RegistroC500).RegistroC501.New(); }

TRegistroC505& TBloco_C::RegistroC505New() { return Ultimo(UltimoC010().RegistroC500).RegistroC505.New(); }

TRegistroC509& TBloco_C::RegistroC509New() { return Ultimo(UltimoC010().RegistroC500).RegistroC509.New(); }

TRegistroC601& TBloco_C::RegistroC601New() { return Ultimo(UltimoC010().RegistroC600).RegistroC601.New(); }

TRegistroC605& TBloco_C::RegistroC605New() { return Ultimo(UltimoC010().RegistroC600).RegistroC605.New(); }

TRegistroC609& TBloco_C::RegistroC609New() { return Ultimo(UltimoC010().RegistroC600).RegistroC609.New(); }

TRegistroC810& TBloco_C::RegistroC810New() { return Ultimo(UltimoC010().RegistroC800).RegistroC810.New(); }

TRegistroC820& TBloco_C::RegistroC820New() { return Ultimo(UltimoC010().RegistroC800).RegistroC820.New(); }

TRegistroC830& TBloco_C::RegistroC830New() { return Ultimo(UltimoC010().RegistroC800).RegistroC830.New(); }

TRegistroC870& TBloco_C::RegistroC870New() { return Ultimo(UltimoC010().RegistroC860).RegistroC870.New(); }

TRegistroC880& TBloco_C::RegistroC880New() { return Ultimo(UltimoC010().RegistroC860).RegistroC880.New(); }

TRegistroC890& TBloco_C::RegistroC890New() { return Ultimo(UltimoC010().RegistroC860).RegistroC890.New(); }

// --- Writing: the passes ---------------------------------------------------------------------------

void TBloco_C::WriteRegistroC001()
{
    TRegistroC001& c001 = RegistroC001();
    // Groups without an establishment cannot be written: say so before the block is begun.
    if (c001.IND_MOV == TREVuIndMov::imComDados && c001.RegistroC010.Count() == 0)
        throw Exception("O bloco C está marcado com dados e não existe nenhum registro C010!");
    if (WriteAbertura("C001", c001.IND_MOV, RegistroC990().QTD_LIN_C, TEscritaBloco::EmPassagens))
        WriteRegistroC010();
}

void TBloco_C::WriteRegistroC990() { WriteFechamento("C990", RegistroC990().QTD_LIN_C); }

void TBloco_C::WriteRegistroC010()
{
    TRegistroC010List& lista = RegistroC001().RegistroC010;
    const int escritos = RegistroC010Count;
    if (lista.Count() <= escritos) {
        // No new establishment: the groups added since under the last one written.
        WriteGrupos(lista.Items(escritos - 1));
        return;
    }
    for (int i = escritos; i < lista.Count(); ++i) {
        TRegistroC010& r = lista.Items(i);
        Check(CNPJValido(r.CNPJ), "(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {r.CNPJ});
        Add(LFill("C010") + LFill(r.CNPJ, 14) + LFill(IndEscrituracaoToStr(r.IND_ESCRI)));
        WriteGrupos(r);
        ++RegistroC990().QTD_LIN_C;
    }
    RegistroC010Count = lista.Count();
}

void TBloco_C::WriteGrupos(TRegistroC010& c010)
{
    WriteRegistroC100(c010);
    WriteRegistroC180(c010);
    WriteRegistroC190(c010);
    WriteRegistroC380(c010);
    WriteRegistroC395(c010);
    WriteRegistroC400(c010);
    WriteRegistroC490(c010);
    WriteRegistroC500(c010);
    WriteRegistroC600(c010);
    // The SAT summaries are part of the layout from May 2015; earlier they stay unwritten.
    if (DT_INI >= Desde(2015, 5, 1)) WriteRegistroC860(c010);
}

std::string TBloco_C::LinhaProcesso(const char* codigo, const TRegistroC111& r)
{
    return LFill(codigo) + LFill(r.NUM_PROC) + LFill(OrigemProcessoToStr(r.IND_PROC));
}

// --- C100 ------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC100(TRegistroC010& pai)
{
    const bool semPagamento2 = DT_INI >= Desde(2012, 7, 1);
    WriteGrupo(
        pai.RegistroC100, &RegistroC100Count,
        [this, semPagamento2](TRegistroC100& r) {
            // A cancelled, denied or voided document keeps its identity alone.
            const bool semValores = r.COD_SIT == TREVuCodSit::sdfCancelado || r.COD_SIT == TREVuCodSit::sdfExtCancelado ||
                                    r.COD_SIT == TREVuCodSit::sdfDenegado || r.COD_SIT == TREVuCodSit::sdfInutilizado;
            if (semValores) {
                r.DT_DOC = TDateTime();
                r.DT_E_S = TDateTime();
                r.IND_FRT = TREVuIndFrt::tfNenhum;
                r.IND_PGTO = TREVuIndPgto::tpNenhum;
                r.COD_PART.clear();
                for (Currency* v : {&r.VL_DOC, &r.VL_DESC, &r.VL_ABAT_NT, &r.VL_MERC, &r.VL_FRT, &r.VL_SEG,
                                    &r.VL_OUT_DA, &r.VL_BC_ICMS, &r.VL_ICMS, &r.VL_BC_ICMS_ST, &r.VL_ICMS_ST,
                                    &r.VL_IPI, &r.VL_PIS, &r.VL_COFINS, &r.VL_PIS_ST, &r.VL_COFINS_ST})
                    *v = Currency();
                if (r.COD_SIT == TREVuCodSit::sdfInutilizado) r.CHV_NFE.clear();
            }
            auto valor = [this, semValores](Currency v) { return LFill(v, 0, 2, semValores); };
            return LFill("C100") + LFill(IndTipoOperToStr(r.IND_OPER)) + LFill(EmitenteToStr(r.IND_EMIT)) +
                   LFill(r.COD_PART) + LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) +
                   LFill(r.NUM_DOC) + LFill(r.CHV_NFE) + Data(*this, r.DT_DOC) + Data(*this, r.DT_E_S) +
                   valor(r.VL_DOC) + LFill(IndPgtoToStr(r.IND_PGTO, semPagamento2)) + valor(r.VL_DESC) +
                   valor(r.VL_ABAT_NT) + valor(r.VL_MERC) + LFill(IndFrtToStr(r.IND_FRT)) + valor(r.VL_FRT) +
                   valor(r.VL_SEG) + valor(r.VL_OUT_DA) + valor(r.VL_BC_ICMS) + valor(r.VL_ICMS) +
                   valor(r.VL_BC_ICMS_ST) + valor(r.VL_ICMS_ST) + valor(r.VL_IPI) + valor(r.VL_PIS) +
                   valor(r.VL_COFINS) + valor(r.VL_PIS_ST) + valor(r.VL_COFINS_ST);
        },
        [this](TRegistroC100& r) {
            WriteRegistroC110(r);
            WriteRegistroC111(r);
            WriteRegistroC120(r);
            WriteRegistroC170(r);
            WriteRegistroC175(r);
        });
}

void TBloco_C::WriteRegistroC110(TRegistroC100& pai)
{
    WriteLista(pai.RegistroC110, RegistroC990().QTD_LIN_C, &RegistroC110Count,
               [this](const TRegistroC110& r) { return LFill("C110") + LFill(r.COD_INF) + LFill(r.TXT_COMPL); });
}

void TBloco_C::WriteRegistroC111(TRegistroC100& pai)
{
    WriteLista(pai.RegistroC111, RegistroC990().QTD_LIN_C, &RegistroC111Count,
               [this](const TRegistroC111& r) { return LinhaProcesso("C111", r); });
}

void TBloco_C::WriteRegistroC120(TRegistroC100& pai)
{
    WriteLista(pai.RegistroC120, RegistroC990().QTD_LIN_C, &RegistroC120Count, [this](const TRegistroC120& r) {
        return LFill("C120") + LFill(DoctoImportaToStr(r.COD_DOC_IMP)) + LFill(r.NUM_DOC__IMP) + LFill(r.PIS_IMP, 0) +
               LFill(r.COFINS_IMP, 0) + LFill(r.NUM_ACDRAW, 20);
    });
}

void TBloco_C::WriteRegistroC170(TRegistroC100& pai)
{
    WriteLista(pai.RegistroC170, RegistroC990().QTD_LIN_C, &RegistroC170Count, [this](const TRegistroC170& r) {
        return LFill("C170") + LFill(r.NUM_ITEM) + LFill(r.COD_ITEM) + LFill(r.DESCR_COMPL) + VDFill(r.QTD, 5) +
               LFill(r.UNID) + LFill(r.VL_ITEM, 0) + LFill(r.VL_DESC, 0) + LFill(IndMovFisicaToStr(r.IND_MOV)) +
               LFill(CstIcmsToStr(r.CST_ICMS)) + LFill(r.CFOP, 4) + LFill(r.COD_NAT) + LFill(r.VL_BC_ICMS, 0) +
               LFill(r.ALIQ_ICMS, 0) + LFill(r.VL_ICMS, 0) + LFill(r.VL_BC_ICMS_ST, 0) + LFill(r.ALIQ_ST, 0) +
               LFill(r.VL_ICMS_ST, 0) + LFill(ApuracaoIPIToStr(r.IND_APUR)) + LFill(CstIpiToStr(r.CST_IPI)) +
               LFill(r.COD_ENQ) + LFill(r.VL_BC_IPI, 0, 2, true) + LFill(r.ALIQ_IPI, 0, 2, true) +
               LFill(r.VL_IPI, 0, 2, true) + LFill(CstPisToStr(r.CST_PIS)) + VDFill(r.VL_BC_PIS, 2) +
               VDFill(r.ALIQ_PIS_PERC, 4) + VDFill(r.QUANT_BC_PIS, 3) + VDFill(r.ALIQ_PIS_R, 4) +
               NumVariant(*this, r.VL_PIS) + LFill(CstCofinsToStr(r.CST_COFINS)) + VDFill(r.VL_BC_COFINS, 2) +
               VDFill(r.ALIQ_COFINS_PERC, 4) + VDFill(r.QUANT_BC_COFINS, 3) + VDFill(r.ALIQ_COFINS_R, 4) +
               NumVariant(*this, r.VL_COFINS) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC175(TRegistroC100& pai)
{
    WriteLista(pai.RegistroC175, RegistroC990().QTD_LIN_C, &RegistroC175Count, [this](const TRegistroC175& r) {
        return LFill("C175") + LFill(r.CFOP, 4) + VLFill(r.VL_OPR, 0, 2) + VLFill(r.VL_DESC, 0, 2) +
               LFill(CstPisToStr(r.CST_PIS)) + VLFill(r.VL_BC_PIS, 0, 2) + VLFill(r.ALIQ_PIS, 0, 4) +
               VLFill(r.QUANT_BC_PIS, 0, 3) + VLFill(r.ALIQ_PIS_QUANT, 0, 4) + VLFill(r.VL_PIS, 0, 2) +
               LFill(CstCofinsToStr(r.CST_COFINS)) + VLFill(r.VL_BC_COFINS, 0, 2) + VLFill(r.ALIQ_COFINS, 0, 4) +
               VLFill(r.QUANT_BC_COFINS, 0, 3) + VLFill(r.ALIQ_COFINS_QUANT, 0, 4) + VLFill(r.VL_COFINS, 0, 2) +
               LFill(r.COD_CTA) + LFill(r.INFO_COMPL);
    });
}

// --- C180 and C190 ---------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC180(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC180, &RegistroC180Count,
        [this](const TRegistroC180& r) {
            return LFill("C180") + LFill(r.COD_MOD, 2) + Data(*this, r.DT_DOC_INI) + Data(*this, r.DT_DOC_FIN) +
                   LFill(r.COD_ITEM) + LFill(r.COD_NCM) + LFill(r.EX_IPI) + LFill(r.VL_TOT_ITEM, 0);
        },
        [this](TRegistroC180& r) {
            WriteRegistroC181(r);
            WriteRegistroC185(r);
            WriteRegistroC188(r);
        });
}

void TBloco_C::WriteRegistroC181(TRegistroC180& pai)
{
    WriteLista(pai.RegistroC181, RegistroC990().QTD_LIN_C, &RegistroC181Count, [this](const TRegistroC181& r) {
        return LFill("C181") + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.CFOP, 4) + LFill(r.VL_ITEM, 0) +
               VLFill(r.VL_DESC, 0, 2) + VLFill(r.VL_BC_PIS, 0, 2) + VDFill(r.ALIQ_PIS, 4) +
               VLFill(r.QUANT_BC_PIS, 0, 3) + VDFill(r.ALIQ_PIS_QUANT, 4) + VLFill(r.VL_PIS, 0, 2) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC185(TRegistroC180& pai)
{
    WriteLista(pai.RegistroC185, RegistroC990().QTD_LIN_C, &RegistroC185Count, [this](const TRegistroC185& r) {
        return LFill("C185") + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.CFOP, 4) + LFill(r.VL_ITEM, 0) +
               VLFill(r.VL_DESC, 0, 2) + VLFill(r.VL_BC_COFINS, 0, 2) + VDFill(r.ALIQ_COFINS, 4) +
               VLFill(r.QUANT_BC_COFINS, 0, 3) + VDFill(r.ALIQ_COFINS_QUANT, 4) + VLFill(r.VL_COFINS, 0, 2) +
               LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC188(TRegistroC180& pai)
{
    WriteLista(pai.RegistroC188, RegistroC990().QTD_LIN_C, &RegistroC188Count,
               [this](const TRegistroC188& r) { return LinhaProcesso("C188", r); });
}

void TBloco_C::WriteRegistroC190(TRegistroC010& pai)
{
    WriteGrupo(
        pai.RegistroC190, &RegistroC190Count,
        [this](const TRegistroC190& r) {
            return LFill("C190") + LFill(r.COD_MOD, 2) + Data(*this, r.DT_REF_INI) + Data(*this, r.DT_REF_FIN) +
                   LFill(r.COD_ITEM) + LFill(r.COD_NCM) + LFill(r.EX_IPI) + LFill(r.VL_TOT_ITEM, 0);
        },
        [this](TRegistroC190& r) {
            WriteRegistroC191(r);
            WriteRegistroC195(r);
            WriteRegistroC198(r);
            WriteRegistroC199(r);
        });
}

void TBloco_C::WriteRegistroC191(TRegistroC190& pai)
{
    WriteLista(pai.RegistroC191, RegistroC990().QTD_LIN_C, &RegistroC191Count, [this](const TRegistroC191& r) {
        return LFill("C191") + LFill(r.CNPJ_CPF_PART) + LFill(CstPisToStr(r.CST_PIS)) + LFill(r.CFOP, 4) +
               LFill(r.VL_ITEM, 0) + VLFill(r.VL_DESC, 0, 2) + VLFill(r.VL_BC_PIS, 0, 2) + VDFill(r.ALIQ_PIS, 4) +
               VLFill(r.QUANT_BC_PIS, 0, 2) + VDFill(r.ALIQ_PIS_QUANT, 4) + VLFill(r.VL_PIS, 0, 2) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC195(TRegistroC190& pai)
{
    WriteLista(pai.RegistroC195, RegistroC990().QTD_LIN_C, &RegistroC195Count, [this](const TRegistroC195& r) {
        return LFill("C195") + LFill(r.CNPJ_CPF_PART) + LFill(CstCofinsToStr(r.CST_COFINS)) + LFill(r.CFOP, 4) +
               LFill(r.VL_ITEM, 0) + VLFill(r.VL_DESC, 0, 2) + VLFill(r.VL_BC_COFINS, 0, 2) +
               VDFill(r.ALIQ_COFINS, 4) + VLFill(r.QUANT_BC_COFINS, 0, 2) + VDFill(r.ALIQ_COFINS_QUANT, 4) +
               LFill(r.VL_COFINS, 0) + LFill(r.COD_CTA);
    });
}

void TBloco_C::WriteRegistroC198(TRegistroC190& pai)
{
    WriteLista(pai.RegistroC198, RegistroC990().QTD_LIN_C, &RegistroC198Count,
               [this](const TRegistroC198& r) { return LinhaProcesso("C198", r); });
}

void TBloco_C::WriteRegistroC199(TRegistroC190& pai)
{
    WriteLista(pai.RegistroC199, RegistroC990().QTD_LIN_C, &RegistroC199Count, [this](const TRegistroC199& r) {
        return LFill("C199") + LFill(DoctoImportaToStr(r.COD_DOC_IMP)) + LFill(r.NUM_DOC__IMP) +
               LFill(r.VL_PIS_IMP, 0) + LFill(r.VL_COFINS_IMP, 0) + LFill(r.NUM_ACDRAW);
    });
}

}  // namespace contribuicoes
