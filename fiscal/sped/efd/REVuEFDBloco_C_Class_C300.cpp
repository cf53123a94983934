// The consumer and fiscal-printer documents of block C: C300 and C350 with their items and
// totals, the fiscal printers of C400 with their reductions Z, and the Bahia summary C495.

#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_C_Internal.h"

using namespace blococ;

namespace {

using E = TEventsBloco_C;

} // namespace

void TBloco_C::WriteRegistroC300()
{
    TRegistroC300List& lista = RegistroC001().RegistroC300;
    // Consumer-invoice summaries are not part of profile A: reported once per list that has records.
    auto perfilA = [this](int registros, const char* codigo) {
        if (registros > 0 && Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilA)
            Check(false,
                  std::string("O Registro") + codigo +
                      ", não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08",
                  {"PerfilA"});
    };
    perfilA(lista.Count(), "C300");
    WriteLista(
        lista, QtdLin(), &RegistroC300Count,
        [this](const TRegistroC300& r) {
            return LFill("C300") + LFill(r.COD_MOD, 2) + LFill(r.SER) + LFill(r.SUB) + LFill(r.NUM_DOC_INI) +
                   LFill(r.NUM_DOC_FIN) + LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.VL_DOC, 0, 2) +
                   LFill(r.VL_PIS, 0, 2) + LFill(r.VL_COFINS, 0, 2) + LFill(r.COD_CTA);
        },
        [this, &perfilA](TRegistroC300& r) {
            perfilA(r.RegistroC310.Count(), "C310");
            WriteLista(r.RegistroC310, QtdLin(), &RegistroC310Count,
                       [this](const TRegistroC310& f) { return LFill("C310") + LFill(f.NUM_DOC_CANC); });
            perfilA(r.RegistroC320.Count(), "C320");
            WriteLista(
                r.RegistroC320, QtdLin(), &RegistroC320Count,
                [this](const TRegistroC320& f) {
                    return LFill("C320") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 6, 2) +
                           LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                           LFill(f.VL_RED_BC, 0, 2) + LFill(f.COD_OBS);
                },
                [this, &perfilA](TRegistroC320& f) {
                    perfilA(f.RegistroC321.Count(), "C321");
                    WriteLista(
                        f.RegistroC321, QtdLin(), &RegistroC321Count,
                        [this](const TRegistroC321& g) {
                            return LFill("C321") + LFill(g.COD_ITEM) + DFill(g.QTD, 3) + LFill(g.UNID) +
                                   LFill(g.VL_ITEM, 0, 2) + LFill(g.VL_DESC, 0, 2) + LFill(g.VL_BC_ICMS, 0, 2) +
                                   LFill(g.VL_ICMS, 0, 2) + LFill(g.VL_PIS, 0, 2) + LFill(g.VL_COFINS, 0, 2);
                        },
                        [this](TRegistroC321& g) {
                            WriteLista(g.RegistroC330, QtdLin(), &RegistroC330Count, [this](const TRegistroC330& h) {
                                return LFill("C330") + CamposConversao(*this, h);
                            });
                        });
                });
        });
    lista.Clear();
}

void TBloco_C::WriteRegistroC350()
{
    TRegistroC350List& lista = RegistroC001().RegistroC350;
    auto perfilB = [this](int registros, const char* codigo) {
        if (registros > 0 && Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilB)
            Check(false,
                  std::string("O Registro") + codigo +
                      ", não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08",
                  {"PerfilB"});
    };
    perfilB(lista.Count(), "C350");
    WriteLista(
        lista, QtdLin(), &RegistroC350Count,
        [this](const TRegistroC350& r) {
            return LFill("C350") + LFill(r.SER) + LFill(r.SUB_SER) + LFill(r.NUM_DOC) +
                   LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.CNPJ_CPF) + LFill(r.VL_MERC, 0, 2) +
                   LFill(r.VL_DOC, 0, 2) + LFill(r.VL_DESC, 0, 2) + LFill(r.VL_PIS, 0, 2) + LFill(r.VL_COFINS, 0, 2) +
                   LFill(r.COD_CTA);
        },
        [this, &perfilB](TRegistroC350& r) {
            perfilB(r.RegistroC370.Count(), "C370");
            WriteLista(
                r.RegistroC370, QtdLin(), &RegistroC370Count,
                [this](const TRegistroC370& f) {
                    return LFill("C370") + LFill(f.NUM_ITEM, 3) + LFill(f.COD_ITEM) + DFill(f.QTD, 3) +
                           LFill(f.UNID) + LFill(f.VL_ITEM, 0, 3) + LFill(f.VL_DESC, 0, 3);
                },
                [this](TRegistroC370& f) {
                    WriteLista(f.RegistroC380, QtdLin(), &RegistroC380Count, [this](const TRegistroC380& g) {
                        return LFill("C380") + CamposConversao(*this, g) + LFill(g.CST_ICMS) + LFill(g.CFOP);
                    });
                });
            perfilB(r.RegistroC390.Count(), "C390");
            WriteLista(r.RegistroC390, QtdLin(), &RegistroC390Count, [this](const TRegistroC390& f) {
                return LFill("C390") + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) + LFill(f.ALIQ_ICMS, 0, 2) +
                       LFill(f.VL_OPR, 0, 2) + LFill(f.VL_BC_ICMS, 0, 2) + LFill(f.VL_ICMS, 0, 2) +
                       LFill(f.VL_RED_BC, 0, 2) + LFill(f.COD_OBS);
            });
        });
    lista.Clear();
}

void TBloco_C::WriteRegistroC400()
{
    TRegistroC400List& lista = RegistroC001().RegistroC400;
    // The reduction Z's last COO has nine digits from October 2013, six before.
    const bool nove = DT_INI >= Desde(2013, 10);
    WriteLista(
        lista, QtdLin(), &RegistroC400Count,
        [this](const TRegistroC400& r) {
            return LFill("C400") + LFill(r.COD_MOD) + LFill(r.ECF_MOD) + LFill(r.ECF_FAB) + LFill(r.ECF_CX);
        },
        [this, nove](TRegistroC400& r) {
            WriteLista(
                r.RegistroC405, QtdLin(), &RegistroC405Count,
                [this, nove](const TRegistroC405& f) {
                    return LFill("C405") + LFill(f.DT_DOC, "ddmmyyyy", true) + LFill(f.CRO, 3) + LFill(f.CRZ, 6) +
                           LFill(f.NUM_COO_FIN, nove ? 9 : 6) + LFill(f.GT_FIN, 0, 2) + LFill(f.VL_BRT, 0, 2);
                },
                [this](TRegistroC405& f) {
                    WriteLista(f.RegistroC410, QtdLin(), &RegistroC410Count, [this](const TRegistroC410& g) {
                        return LFill("C410") + LFill(g.VL_PIS, 0, 2) + LFill(g.VL_COFINS, 0, 2);
                    });
                    WriteRegistroC420(f);
                    WriteRegistroC460(f);
                    WriteLista(f.RegistroC490, QtdLin(), &RegistroC490Count, [this](const TRegistroC490& g) {
                        return LFill("C490") + LFill(g.CST_ICMS, 3) + LFill(g.CFOP, 4) + LFill(g.ALIQ_ICMS, 6, 2) +
                               LFill(g.VL_OPR, 0, 2) + LFill(g.VL_BC_ICMS, 0, 2) + LFill(g.VL_ICMS, 0, 2) +
                               LFill(g.COD_OBS);
                    });
                });
        });
    lista.Clear();
}

void TBloco_C::WriteRegistroC420(TRegistroC405& pai)
{
    WriteLista(
        pai.RegistroC420, QtdLin(), &RegistroC420Count,
        [this](const TRegistroC420& r) {
            return LFill("C420") + LFill(r.COD_TOT_PAR) + LFill(r.VLR_ACUM_TOT, 0, 2) + LFill(r.NR_TOT, 2, true) +
                   LFill(r.DESCR_NR_TOT);
        },
        [this](TRegistroC420& r) {
            if (r.RegistroC425.Count() > 0 && Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilA)
                Check(false, "O RegistroC425, não é obrigatório no %s.", {"PerfilA"});
            WriteLista(
                r.RegistroC425, QtdLin(), &RegistroC425Count,
                [this](const TRegistroC425& f) {
                    // Block 0 keeps its items after writing them, so the items it wrote are there.
                    Check(Bloco_0 && Bloco_0->Registro0001().Registro0200.LocalizaRegistro(f.COD_ITEM),
                          "(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!", {f.COD_ITEM});
                    return LFill("C425") + LFill(f.COD_ITEM) + DFill(f.QTD, 3) + LFill(f.UNID) +
                           LFill(f.VL_ITEM, 0, 2) + LFill(f.VL_PIS, 0, 2) + LFill(f.VL_COFINS, 0, 2);
                },
                [this](TRegistroC425& f) {
                    WriteLista(f.RegistroC430, QtdLin(), &RegistroC430Count, [this](const TRegistroC430& g) {
                        return LFill("C430") + CamposConversao(*this, g);
                    });
                });
        });
}

void TBloco_C::WriteRegistroC460(TRegistroC405& pai)
{
    if (pai.RegistroC460.Count() == 0) return;
    const bool perfilB = Registro0000().IND_PERFIL == TREVuIndPerfil::pfPerfilB;
    auto reporta = [this, perfilB](int registros, const char* codigo) {
        if (registros > 0 && perfilB)
            Check(false,
                  std::string("O Registro") + codigo +
                      ", não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08",
                  {"PerfilB"});
    };
    // The document number has nine characters from October 2013, six before.
    const int tamanho = DT_INI >= Desde(2013, 10) ? 9 : 6;
    reporta(pai.RegistroC460.Count(), "C460");
    WriteLista(
        pai.RegistroC460, QtdLin(), &RegistroC460Count,
        [this, tamanho](const TRegistroC460& r) {
            return LFill("C460") + LFill(r.COD_MOD) + LFill(CodSitToStr(r.COD_SIT)) + LFill(r.NUM_DOC, tamanho) +
                   LFill(r.DT_DOC, "ddmmyyyy", true) + LFill(r.VL_DOC, 0, 2, true) + LFill(r.VL_PIS, 0, 2, true) +
                   LFill(r.VL_COFINS, 0, 2, true) + LFill(r.CPF_CNPJ) + LFill(r.NOM_ADQ);
        },
        [this, &reporta](TRegistroC460& r) {
            // The items come before the fuel receipt.
            reporta(r.RegistroC470.Count(), "C470");
            WriteLista(
                r.RegistroC470, QtdLin(), &RegistroC470Count,
                [this](const TRegistroC470& f) {
                    return LFill("C470") + LFill(f.COD_ITEM) + DFill(f.QTD, 3) + DFill(f.QTD_CANC, 3) +
                           LFill(f.UNID) + LFill(f.VL_ITEM, 0, 2) + LFill(f.CST_ICMS, 3) + LFill(f.CFOP, 4) +
                           LFill(f.ALIQ_ICMS, 6, 2) + LFill(f.VL_PIS, 0, 2) + LFill(f.VL_COFINS, 0, 2);
                },
                [this](TRegistroC470& f) {
                    WriteLista(f.RegistroC480, QtdLin(), &RegistroC480Count, [this](const TRegistroC480& g) {
                        return LFill("C480") + CamposConversao(*this, g);
                    });
                },
                EventosDe(Eventos(), &E::OnBeforeWriteRegistroC470, &E::OnWriteRegistroC470,
                          &E::OnAfterWriteRegistroC470));
            reporta(r.RegistroC465.Count(), "C465");
            WriteLista(
                r.RegistroC465, QtdLin(), &RegistroC465Count,
                [this](const TRegistroC465& f) { return LFill("C465") + LFill(f.CHV_CFE) + LFill(f.NUM_CCF); },
                EventosDe(Eventos(), &E::OnBeforeWriteRegistroC465, &E::OnWriteRegistroC465,
                          &E::OnAfterWriteRegistroC465));
        },
        EventosDe(Eventos(), nullptr, &E::OnWriteRegistroC460, nullptr));
}

void TBloco_C::WriteRegistroC495()
{
    TRegistroC495List& lista = RegistroC001().RegistroC495;
    if (lista.Count() > 0 && DT_INI >= Desde(2014, 1) && Registro0000().UF == "BA")
        Check(false, "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro devem "
                     "apresentar o registro C425.");
    WriteLista(lista, QtdLin(), &RegistroC495Count, [this](const TRegistroC495& r) {
        return LFill("C495") + LFill(r.ALIQ_ICMS, 6, 2) + LFill(r.COD_ITEM) + DFill(r.QTD, 3) + DFill(r.QTD_CANC, 3) +
               LFill(r.UNID) + LFill(r.VL_ITEM, 0, 2) + LFill(r.VL_DESC, 0, 2) + LFill(r.VL_CANC, 0, 2) +
               LFill(r.VL_ACMO, 0, 2) + LFill(r.VL_BC_ICMS, 0, 2) + LFill(r.VL_ICMS, 0, 2) + LFill(r.VL_ISEN, 0, 2) +
               LFill(r.VL_NT, 0, 2) + LFill(r.VL_ICMS_ST, 0, 2);
    });
    lista.Clear();
}
