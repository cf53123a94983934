#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace contribuicoes;

// Every value of an enumeration with `n` values, in order, turned into its code.
template <class E, class F>
std::vector<std::string> Codigos(int n, F conversao)
{
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back(conversao(static_cast<E>(i)));
    return r;
}

using Lista = std::vector<std::string>;

TEST(EPCBlocos, CodesOfEveryValueInOrder)
{
    const struct {
        const char* Tipo;
        Lista Obtidos;
        Lista Esperados;
    } cases[] = {
        {"TREVuVersaoLeiauteSPEDContribuicoes",
         Codigos<TREVuVersaoLeiauteSPEDContribuicoes>(7, CodVerToStr),
         {"001", "002", "002", "003", "004", "005", "006"}},
        {"TREVuIndSitEsp", Codigos<TREVuIndSitEsp>(6, IndSitEspToStr), {"0", "1", "2", "3", "4", ""}},
        {"TREVuIndNatPJ", Codigos<TREVuIndNatPJ>(7, IndNatPJToStr), {"00", "01", "02", "03", "04", "05", ""}},
        {"TREVuIndAtiv", Codigos<TREVuIndAtiv>(6, IndAtivToStr), {"0", "1", "2", "3", "4", "9"}},
        {"TREVuIndRegCum", Codigos<TREVuIndRegCum>(3, IndRegCumToStr), {"1", "2", "9"}},
        {"TREVuTipoItem", Codigos<TREVuTipoItem>(12, TipoItemToStr),
         {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"}},
        {"TREVuIndCodIncidencia", Codigos<TREVuIndCodIncidencia>(13, IndCodIncidenciaToStr),
         {"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}},
        {"TREVuNaturezaConta", Codigos<TREVuNaturezaConta>(6, NaturezaContaToStr),
         {"01", "02", "03", "04", "05", "09"}},
        {"TREVuIndCTA", Codigos<TREVuIndCTA>(2, IndCTAToStr), {"S", "A"}},
        {"TREVuIndPgto", Codigos<TREVuIndPgto>(4, [](TREVuIndPgto v) { return IndPgtoToStr(v); }),
         {"0", "1", "9", ""}},
        {"TREVuIndPgto from July 2012", Codigos<TREVuIndPgto>(4, [](TREVuIndPgto v) { return IndPgtoToStr(v, true); }),
         {"0", "1", "2", ""}},
        {"TREVuCodSit", Codigos<TREVuCodSit>(9, CodSitToStr),
         {"00", "01", "02", "03", "04", "05", "06", "07", "08"}},
        {"TREVuIndFrt", Codigos<TREVuIndFrt>(7, IndFrtToStr), {"0", "1", "2", "3", "4", "9", ""}},
        {"TREVuIndEscrituracao", Codigos<TREVuIndEscrituracao>(2, IndEscrituracaoToStr), {"1", "2"}},
        {"TREVuApuracaoIPI", Codigos<TREVuApuracaoIPI>(3, ApuracaoIPIToStr), {"0", "1", ""}},
        {"TREVuNaturezaFrtContratado", Codigos<TREVuNaturezaFrtContratado>(7, NaturezaFrtContratadoToStr),
         {"0", "1", "2", "3", "4", "5", "9"}},
        {"TREVuOrigemProcesso", Codigos<TREVuOrigemProcesso>(4, OrigemProcessoToStr), {"1", "3", "9", ""}},
        {"TREVuNatBcCred", Codigos<TREVuNatBcCred>(19, NatBcCredToStr),
         {"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17",
          "18"}},
        {"TREVuIndOrigCred", Codigos<TREVuIndOrigCred>(3, IndOrigCredToStr), {"0", "1", ""}},
        {"TREVuIdentBemImob", Codigos<TREVuIdentBemImob>(6, IdentBemImobToStr),
         {"01", "03", "04", "05", "06", "99"}},
        {"TREVuIndUtilBemImob", Codigos<TREVuIndUtilBemImob>(4, IndUtilBemImobToStr), {"1", "2", "3", "9"}},
        {"TREVuIndNrParc", Codigos<TREVuIndNrParc>(6, IndNrParcToStr), {"1", "2", "3", "4", "5", "9"}},
        {"TREVuInd_Rec", Codigos<TREVuInd_Rec>(6, Ind_RecToStr), {"01", "02", "03", "04", "05", "99"}},
        {"TREVuIndOrigemDiversas", Codigos<TREVuIndOrigemDiversas>(5, IndOrigemDiversasToStr),
         {"01", "02", "03", "04", "99"}},
        {"TREVuCodCred", Codigos<TREVuCodCred>(26, CodCredToStr),
         {"101", "102", "103", "104", "105", "106", "108", "109", "199", "201", "202", "203", "204",
          "205", "206", "208", "299", "301", "302", "303", "304", "305", "306", "307", "308", "399"}},
        {"TREVuCodAj", Codigos<TREVuCodAj>(13, CodAjToStr),
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "25"}},
        {"TREVuCodCont", Codigos<TREVuCodCont>(14, CodContToStr),
         {"01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"}},
        {"TREVuIndTipCoop", Codigos<TREVuIndTipCoop>(7, IndTipCoopToStr), {"01", "02", "03", "04", "05", "06", "99"}},
        {"TREVuTabCodAjBaseCalcContrib", Codigos<TREVuTabCodAjBaseCalcContrib>(6, TabCodAjBaseCalcContribToStr),
         {"01", "02", "21", "25", "41", "42"}},
        {"TREVuIndicadorApropAjuste", Codigos<TREVuIndicadorApropAjuste>(3, IndicadorApropAjusteToStr),
         {"01", "02", "03"}},
        {"TREVuCodSitF", Codigos<TREVuCodSitF>(3, CodSitFToStr), {"00", "02", "99"}},
        {"TREVuCstPis", Codigos<TREVuCstPis>(34, CstPisToStr),
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
          "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""}},
        {"TREVuCstPisCofins", Codigos<TREVuCstPisCofins>(8, CstPisCofinsToStr),
         {"01", "06", "07", "08", "09", "49", "99", ""}},
        {"TREVuCstIpi", Codigos<TREVuCstIpi>(15, CstIpiToStr),
         {"00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Obtidos, c.Esperados) << c.Tipo;
}

TEST(EPCBlocos, CofinsSituationsPairWithThoseOfPis)
{
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(CstCofinsToStr(static_cast<TREVuCstCofins>(i)), CstPisToStr(static_cast<TREVuCstPis>(i))) << i;
}

TEST(EPCBlocos, IcmsSituationsByOriginThenSimplesNacionalThenFuels)
{
    const struct {
        TREVuCstIcms Valor;
        const char* Codigo;
    } cases[] = {
        {TREVuCstIcms::sticmsNenhum, ""},
        {TREVuCstIcms::sticmsTributadaIntegralmente, "000"},
        {TREVuCstIcms::sticmsNaoTributada, "041"},
        {TREVuCstIcms::sticmsOutros, "090"},
        {TREVuCstIcms::sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente, "100"},
        {TREVuCstIcms::sticmsEstrangeiraImportacaoDiretaDiferimento, "151"},
        {TREVuCstIcms::sticmsEstrangeiraAdqMercIntComReducaoPorST, "270"},
        {TREVuCstIcms::csticms300, "300"},
        {TREVuCstIcms::csticms341, "341"},
        {TREVuCstIcms::csticms651, "651"},
        {TREVuCstIcms::csticms890, "890"},
        {TREVuCstIcms::sticmsSimplesNacionalTributadaComPermissaoCredito, "101"},
        {TREVuCstIcms::sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, "203"},
        {TREVuCstIcms::sticmsSimplesNacionalOutros, "900"},
        {TREVuCstIcms::sticmsTributacaoMonofasicaPropriaCombustives, "002"},
        {TREVuCstIcms::sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis, "153"},
        {TREVuCstIcms::sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente, "261"},
        {static_cast<TREVuCstIcms>(122), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CstIcmsToStr(c.Valor), c.Codigo) << Ord(c.Valor);
    EXPECT_EQ(Ord(TREVuCstIcms::csticms300), 34);
    EXPECT_EQ(Ord(TREVuCstIcms::sticmsSimplesNacionalTributadaComPermissaoCredito), 100);
}

TEST(EPCBlocos, SevenConversionsRefuseAValueOutsideTheirTypeTheOthersWriteNothing)
{
    const struct {
        const char* Tipo;
        std::function<std::string()> Converte;
    } recusam[] = {
        {"TREVuCodVer", [] { return CodVerToStr(static_cast<TREVuVersaoLeiauteSPEDContribuicoes>(7)); }},
        {"TREVuCodSitF", [] { return CodSitFToStr(static_cast<TREVuCodSitF>(3)); }},
        {"TREVuCodCont", [] { return CodContToStr(static_cast<TREVuCodCont>(14)); }},
        {"TREVuIndTipCoop", [] { return IndTipCoopToStr(static_cast<TREVuIndTipCoop>(7)); }},
        {"TREVuCodAj", [] { return CodAjToStr(static_cast<TREVuCodAj>(13)); }},
        {"TREVuTabCodAjBaseCalcContrib",
         [] { return TabCodAjBaseCalcContribToStr(static_cast<TREVuTabCodAjBaseCalcContrib>(6)); }},
        {"TREVuIndicadorApropAjuste",
         [] { return IndicadorApropAjusteToStr(static_cast<TREVuIndicadorApropAjuste>(3)); }},
    };
    for (const auto& c : recusam) {
        try {
            c.Converte();
            ADD_FAILURE() << c.Tipo << ": accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Valor informado inválido para ser convertido em ") + c.Tipo);
        }
    }
    EXPECT_EQ(CstPisToStr(static_cast<TREVuCstPis>(34)), "");
    EXPECT_EQ(CodSitToStr(static_cast<TREVuCodSit>(9)), "");
    EXPECT_EQ(NatBcCredToStr(static_cast<TREVuNatBcCred>(19)), "");
    EXPECT_EQ(CodCredToStr(static_cast<TREVuCodCred>(-1)), "");
}

}  // namespace
