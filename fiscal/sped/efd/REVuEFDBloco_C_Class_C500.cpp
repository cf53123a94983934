// The utility bills of block C (C500, C600, C700 and below) and the CF-e SAT groups (C800, C860
// and below).

#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_C_Internal.h"
#include "fiscal/common/validators/REVuTXTUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace blococ;

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;
using E = TEventsBloco_C;

} // namespace

// --- C500 ------------------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC500()
{
    TRegistroC500List& lista = RegistroC001().RegistroC500;
    WriteLista(
        lista, QtdLin(), &RegistroC500Count, [this](const TRegistroC500& r) { return LinhaC500(r); },
        [this](TRegistroC500& r) {
            if (r.RegistroC510.Count() > 0 && Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilB)
                Check(false,
                      "O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s , conforme "
                      "ATO COTEPE 09/08",
                      {"PerfilB"});
            WriteLista(
                r.RegistroC510, QtdLin(), &RegistroC510Count,
                [this](const TRegistroC510& f) {
                    return LFill("C510") + LFill(f.NUM_ITEM, 3) + LFill(f.COD_ITEM) + LFill(f.COD_CLASS, 4) +
                           DFill(f.QTD, 3) + LFill(f.UNID) + LFill(f.VL_ITEM, 0, 2) + LFill(f.VL_DESC, 0, 2) +
                           LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.VL_BC_ICMS, 0, 2) +
                           LFill(f.ALIQ_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) + LFill(f.VL_BC_ICMS_ST, 0, 2) +
                           LFill(f.ALIQ_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) + LFill(Ord(f.IND_REC), 0) +
                           LFill(f.COD_PART) + LFill(f.VL_PIS, 0, 2) + LFill(f.VL_COFINS, 0, 2) + LFill(f.COD_CTA);
                },
                EventosDe(Eventos(), &E::OnBeforeWriteRegistroC510, &E::OnWriteRegistroC510,
                          &E::OnAfterWriteRegistroC510));
            WriteLista(
                r.RegistroC590, QtdLin(), &RegistroC590Count,
                [this](const TRegistroC590& f) {
                    return LFill("C590") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6, 2) +
                           LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                           LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) + LFill(f.VL_RED_BC, 0, 2) +
                           LFill(f.COD_OBS);
                },
                [this](TRegistroC590& f) {
                    WriteLista(f.RegistroC591, QtdLin(), &RegistroC591Count, [this](const TRegistroC591& g) {
                        return LFill("C591") + LFill(g.VL_FCP_OP, 0, 2) + LFill(g.VL_FCP_ST, 0, 2);
                    });
                });
            WriteLista(
                r.RegistroC595, QtdLin(), &RegistroC595Count,
                [this](const TRegistroC595& f) { return LFill("C595") + LFill(f.COD_OBS) + LFill(f.TXT_COMPL); },
                [this](TRegistroC595& f) {
                    WriteLista(f.RegistroC597, QtdLin(), &RegistroC597Count,
                               [this](const TRegistroC597& g) { return LinhaAjuste(*this, "C597", g); });
                });
        });
    lista.Clear();
}

std::string TBloco_C::LinhaC500(const TRegistroC500& r)
{
    const std::string modelos = "[06, 28, 29, 66]";
    const std::string modelo = UpperCase(r.COD_MOD);
    Check(modelo == "06" || modelo == "28" || modelo == "29" || modelo == "66",
          "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !",
          {r.COD_MOD, modelos});
    Check(CodConsValido(r.COD_MOD, r.COD_CONS),
          "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são "
          "\"%s\". Se o modelo for 29 (água canalizada), o valor deve constar da Tabela 4.4.2 do Ato COTEPE/ICMS nº "
          "09, de 18 de abril de 2008. !",
          {"[01, 02, 03, 04, 05, 06, 07, 08]"});

    // The codes are taken for every bill, whatever the version, so a value outside its type stops
    // the writing even where the field is not written.
    const std::string finDoce =
        r.COD_MOD == "66" ? FinalidadeEmissaoDocumentoEletronicoToStr(r.FIN_DOCe) : std::string();
    const int indDest =
        r.IND_OPER == TREVuIndOper::tpSaidaPrestacao ? IndicadorDestinatarioAcessanteToInt(r.IND_DEST) : 0;

    std::string linha =
        LFill("C500") + LFill(Ord(r.IND_OPER), 0) + LFill(Ord(r.IND_EMIT), 0) + LFill(r.COD_PART) +
        LFill(r.COD_MOD, 2) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.SER) + LFill(r.SUB) + LFill(r.COD_CONS) +
        LFill(r.NUM_DOC, 9) + LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.DT_E_S, "ddmmyyyy", true) +
        LFill(r.VL_DOC, 0, 2) + LFill(r.VL_DESC, 0, 2) + LFill(r.VL_FORN, 0, 2) + LFill(r.VL_SERV_NT, 0, 2) +
        LFill(r.VL_TERC, 0, 2) + LFill(r.VL_DA, 0, 2) + LFill(r.VL_BC_ICMS, 0, 2) + LFill(r.VL_ICMS, 0, 2) +
        LFill(r.VL_BC_ICMS_ST, 0, 2) + LFill(r.VL_ICMS_ST, 0, 2) + LFill(r.COD_INF) + LFill(r.VL_PIS, 0, 2, true) +
        LFill(r.VL_COFINS, 0, 2, true) + LFill(TpLigacaoToInt(r.TP_LIGACAO), 0, true) +
        LFill(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
    const V versao = Registro0000().COD_VER;
    if (versao >= V::vlVersao113)
        linha += LFill(r.CHV_DOCe) + LFill(finDoce) + LFill(r.CHV_DOCe_REF) + LFill(indDest, 0, true) +
                 LFill(r.COD_MUN_DEST) + LFill(r.COD_CTA);
    if (versao >= V::vlVersao115)
        linha += LFill(r.COD_MOD_DOC_REF) + LFill(r.HASH_DOC_REF) + LFill(r.SER_DOC_REF) + LFill(r.NUM_DOC_REF) +
                 LFill(r.MES_DOC_REF) + VLFill(r.ENER_INJET, 0, 2) + VLFill(r.OUTRAS_DED, 0, 2);
    return linha;
}

// --- C600 and C700 ---------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC600()
{
    TRegistroC600List& lista = RegistroC001().RegistroC600;
    // Consolidated bills are not part of profile A: reported once per list that has records.
    auto perfilA = [this](int registros, const char* codigo) {
        if (registros > 0 && Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilA)
            Check(false,
                  std::string("O Registro") + codigo +
                      ", não deve ser gerado em movimentações de entrada nem saída, no %s , conforme ATO COTEPE 09/08",
                  {"PerfilA"});
    };
    perfilA(lista.Count(), "C600");
    WriteLista(
        lista, QtdLin(), &RegistroC600Count,
        [this](const TRegistroC600& r) {
            return LFill("C600") + LFill(r.COD_MOD, 2) + LFill(r.COD_MUN, 7) + LFill(r.SER, 4) + LFill(r.SUB, 3) +
                   LFill(r.COD_CONS, 2) + LFill(r.QTD_CONS, 0) + LFill(r.QTD_CANC, 0) +
                   LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.VL_DOC, 0, 2) + LFill(r.VL_DESC, 0, 2) +
                   LFill(r.CONS, 0) + LFill(r.VL_FORN, 0, 2) + LFill(r.VL_SERV_NT, 0, 2) + LFill(r.VL_TERC, 0, 2) +
                   LFill(r.VL_DA, 0, 2) + LFill(r.VL_BC_ICMS, 0, 2) + LFill(r.VL_ICMS, 0, 2) +
                   LFill(r.VL_BC_ICMS_ST, 0, 2) + LFill(r.VL_ICMS_ST, 0, 2) + LFill(r.VL_PIS, 0, 2) +
                   LFill(r.VL_COFINS, 0, 2);
        },
        [this, &perfilA](TRegistroC600& r) {
            perfilA(r.RegistroC601.Count(), "C601");
            WriteLista(r.RegistroC601, QtdLin(), &RegistroC601Count,
                       [this](const TRegistroC601& f) { return LFill("C601") + LFill(f.NUM_DOC_CANC); });
            perfilA(r.RegistroC610.Count(), "C610");
            WriteLista(r.RegistroC610, QtdLin(), &RegistroC610Count, [this](const TRegistroC610& f) {
                return LFill("C610") + LFill(f.COD_CLASS, 4) + LFill(f.COD_ITEM) + LFill(f.QTD, 0, 2) +
                       LFill(f.UNID) + LFill(f.VL_ITEM, 0, 2) + LFill(f.VL_DESC, 0, 2) + LFill(f.CST_ICMS, 3) +
                       LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 0, 3) + LFill(f.VL_BC_ICMS, 0, 2) +
                       LFill(f.VL_ICMS, 0, 2) + LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) +
                       LFill(f.VL_PIS, 0, 2) + LFill(f.VL_COFINS, 0, 2) + LFill(f.COD_CTA);
            });
            perfilA(r.RegistroC690.Count(), "C690");
            WriteLista(r.RegistroC690, QtdLin(), &RegistroC690Count, [this](const TRegistroC690& f) {
                return LFill("C690") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6, 2) +
                       LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                       LFill(f.VL_RED_BC, 0, 2) + LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) +
                       LFill(f.COD_OBS);
            });
        });
    lista.Clear();
}

void TBloco_C::WriteRegistroC700()
{
    TRegistroC700List& lista = RegistroC001().RegistroC700;
    WriteLista(
        lista, QtdLin(), &RegistroC700Count,
        [this](const TRegistroC700& r) {
            return LFill("C700") + LFill(r.COD_MOD, 2) + LFill(r.SER, 4) + LFill(r.NRO_ORD_INI, 9) +
                   LFill(r.NRO_ORD_FIN, 9) + LFill(r.DT_DOC_INI, "ddmmyyyy", true) +
                   LFill(r.DT_DOC_FIN, "ddmmyyyy", true) + LFill(r.NOM_MEST) + LFill(r.CHV_COD_DIG);
        },
        [this](TRegistroC700& r) {
            WriteLista(
                r.RegistroC790, QtdLin(), &RegistroC790Count,
                [this](const TRegistroC790& f) {
                    return LFill("C790") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6, 2) +
                           LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                           LFill(f.VL_BC_ICMS_ST, 0, 2) + LFill(f.VL_ICMS_ST, 0, 2) + LFill(f.VL_RED_BC, 0, 2) +
                           LFill(f.COD_OBS);
                },
                [this](TRegistroC790& f) {
                    WriteLista(f.RegistroC791, QtdLin(), &RegistroC791Count, [this](const TRegistroC791& g) {
                        return LFill("C791") + LFill(g.UF) + LFill(g.VL_BC_ICMS_ST, 0, 2) + LFill(g.VL_ICMS_ST, 0, 2);
                    });
                });
        });
    lista.Clear();
}

// --- C800 and C860 ---------------------------------------------------------------------------------

namespace {

// The thirteen fields of C815 and C880 after the code.
std::string CamposConversaoSAT(TREVuSPED& w, const TConversaoItemSATC& r)
{
    return w.LFill(r.COD_MOT_REST_COMPL) + w.LFill(r.QUANT_CONV, 0, 6) + w.LFill(r.UNID) +
           w.LFill(r.VL_UNIT_CONV, 0, 6) + w.VLFill(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6, 2) +
           w.VLFill(r.VL_UNIT_ICMS_OP_CONV, 6, 2) + w.VLFill(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6, 2) +
           w.VLFill(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6, 2) + w.VLFill(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6, 2) +
           w.VDFill(r.VL_UNIT_ICMS_ST_CONV_REST, 6) + w.VDFill(r.VL_UNIT_FCP_ST_CONV_REST, 6) +
           w.VDFill(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) + w.VDFill(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
}

std::string LinhaAnaliticoSAT(TREVuSPED& w, std::string_view codigo, const TAnaliticoSATC& r)
{
    return w.LFill(codigo) + w.LFill(r.CST_ICMS, 3) + w.LFill(r.CFOP, 4) + w.LFill(r.ALIQ_ICMS, 6, 2) +
           w.LFill(r.VL_OPR, 0, 2) + w.LFill(r.VL_BC_ICMS, 0, 2) + w.LFill(r.VL_ICMS, 0, 2) + w.LFill(r.COD_OBS);
}

} // namespace

void TBloco_C::WriteRegistroC800()
{
    TRegistroC800List& lista = RegistroC001().RegistroC800;
    WriteLista(
        lista, QtdLin(), &RegistroC800Count,
        [this](TRegistroC800& r) {
            const bool cancelado = Cancelado(r.COD_SIT);
            if (cancelado) {
                r.VL_PIS = Variant();
                r.VL_COFINS = Variant();
                r.VL_PIS_ST = Variant();
                r.VL_COFINS_ST = Variant();
            } else {
                // A regular receipt without a date would otherwise carry the date type's origin.
                Check(r.DT_DOC.Value() != 0.0, "(C-C800) CF-e %s do SAT %s: a data de emissão não foi informada!",
                      {r.NUM_CFE, r.NR_SAT});
            }
            return LFill("C800") + LFill(r.COD_MOD, 2) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.NUM_CFE, 6) +
                   LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.VL_CFE, 0, 2, cancelado) + VLFill(r.VL_PIS, 0, 2) +
                   VLFill(r.VL_COFINS, 0, 2) + LFill(r.CNPJ_CPF) + LFill(r.NR_SAT, 9) + LFill(r.CHV_CFE) +
                   LFill(r.VL_DESC, 0, 2, cancelado) + LFill(r.VL_MERC, 0, 2, cancelado) +
                   LFill(r.VL_OUT_DA, 0, 2, cancelado) + LFill(r.VL_ICMS, 0, 2, cancelado) +
                   VLFill(r.VL_PIS_ST, 0, 2) + VLFill(r.VL_COFINS_ST, 0, 2);
        },
        [this](TRegistroC800& r) {
            WriteLista(
                r.RegistroC810, QtdLin(), &RegistroC810Count,
                [this](const TRegistroC810& f) {
                    return LFill("C810") + LFill(f.NUM_ITEM) + LFill(f.COD_ITEM) + LFill(f.QTD, 0, 5) + LFill(f.UNID) +
                           LFill(f.VL_ITEM, 0, 2) + LFill(f.CST_ICMS) + LFill(f.CFOP);
                },
                [this](TRegistroC810& f) {
                    // One C815 per item, whatever it holds; counted in the block, not in a counter.
                    WriteUnico(LFill("C815") + CamposConversaoSAT(*this, f.RegistroC815), QtdLin());
                });
            WriteLista(r.RegistroC850, QtdLin(), &RegistroC850Count,
                       [this](const TRegistroC850& f) { return LinhaAnaliticoSAT(*this, "C850", f); });
            // The observations of a receipt exist from layout 017 (vlVersao116) on.
            if (r.RegistroC855.Count() == 0 || Registro0000().COD_VER < V::vlVersao116) return;
            WriteLista(
                r.RegistroC855, QtdLin(), &RegistroC855Count,
                [this](const TRegistroC855& f) { return LFill("C855") + LFill(f.COD_OBS) + LFill(f.TXT_COMPL); },
                [this](TRegistroC855& f) {
                    WriteLista(f.RegistroC857, QtdLin(), &RegistroC857Count,
                               [this](const TRegistroC857& g) { return LinhaAjuste(*this, "C857", g); });
                });
        });
    lista.Clear();
}

void TBloco_C::WriteRegistroC860()
{
    TRegistroC860List& lista = RegistroC001().RegistroC860;
    WriteLista(
        lista, QtdLin(), &RegistroC860Count,
        [this](const TRegistroC860& r) {
            return LFill("C860") + LFill(r.COD_MOD, 2) + LFill(r.NR_SAT) + LFill(r.DT_DOC, "ddmmyyyy", true) +
                   LFill(r.DOC_INI) + LFill(r.DOC_FIN);
        },
        [this](TRegistroC860& r) {
            WriteLista(
                r.RegistroC870, QtdLin(), &RegistroC870Count,
                [this](const TRegistroC870& f) {
                    return LFill("C870") + LFill(f.COD_ITEM) + LFill(f.QTD, 0, 5) + LFill(f.UNID) + LFill(f.CST_ICMS) +
                           LFill(f.CFOP);
                },
                [this](TRegistroC870& f) {
                    WriteUnico(LFill("C880") + CamposConversaoSAT(*this, f.RegistroC880), QtdLin());
                });
            WriteLista(r.RegistroC890, QtdLin(), &RegistroC890Count,
                       [this](const TRegistroC890& f) { return LinhaAnaliticoSAT(*this, "C890", f); });
            if (r.RegistroC895.Count() == 0 || Registro0000().COD_VER < V::vlVersao116) return;
            WriteLista(
                r.RegistroC895, QtdLin(), &RegistroC895Count,
                [this](const TRegistroC895& f) { return LFill("C895") + LFill(f.COD_OBS) + LFill(f.TXT_COMPL); },
                [this](TRegistroC895& f) {
                    WriteLista(f.RegistroC897, QtdLin(), &RegistroC897Count,
                               [this](const TRegistroC897& g) { return LinhaAjuste(*this, "C897", g); });
                });
        });
    lista.Clear();
}
