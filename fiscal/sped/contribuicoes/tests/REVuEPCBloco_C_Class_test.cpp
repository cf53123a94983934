#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoCTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace contribuicoes;

// A sale of goods numbered `numero`, every amount but the merchandise and the contributions zero.
TRegistroC100& Documento(TBloco_C& b, const char* numero, TREVuCodSit situacao = TREVuCodSit::sdfRegular)
{
    TRegistroC100& r = b.RegistroC100New();
    r.IND_OPER = TREVuIndTipoOper::tpSaidaPrestacao;
    r.COD_PART = "C1";
    r.COD_MOD = "55";
    r.COD_SIT = situacao;
    r.SER = "1";
    r.NUM_DOC = numero;
    r.CHV_NFE = "CHAVE";
    r.DT_DOC = EncodeDate(2023, 1, 10);
    r.DT_E_S = EncodeDate(2023, 1, 10);
    r.VL_DOC = Currency(100);
    r.VL_MERC = Currency(100);
    r.IND_FRT = TREVuIndFrt::tfSemCobrancaFrete;
    r.VL_PIS = Currency::FromDouble(1.65);
    r.VL_COFINS = Currency::FromDouble(7.6);
    return r;
}

// Its line, with the situation and the code of the payment given.
std::string LinhaDocumento(const std::string& numero, const std::string& situacao = "00",
                           const std::string& pagamento = "0")
{
    return "|C100|1|0|C1|55|" + situacao + "|1|" + numero + "|CHAVE|10012023|10012023|100,00|" + pagamento +
           "|0,00|0,00|100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,65|7,60|0,00|0,00|";
}

TRegistroC010& Estabelecimento(TBloco_C& b, const char* cnpj = "11222333000181")
{
    TRegistroC010& r = b.RegistroC010New();
    r.CNPJ = cnpj;
    r.IND_ESCRI = TREVuIndEscrituracao::IndEscriIndividualizado;
    return r;
}

TEST(EPCBlocoC, WithoutDataTwoLinesWhateverItHolds)
{
    TBlocoCTeste b;
    b.RegistroC001New().IND_MOV = TREVuIndMov::imSemDados;
    Estabelecimento(b);
    Documento(b, "1");
    EXPECT_EQ(b.Passagem(), Linhas{"|C001|1|"});
    EXPECT_EQ(b.Fecha(), Linhas{"|C990|2|"});
    EXPECT_EQ(b.RegistroC010Count + b.RegistroC100Count, 0);
}

TEST(EPCBlocoC, PassesWriteOnlyWhatWasAddedSinceAndFreeTheGroups)
{
    TBlocoCTeste b;
    Estabelecimento(b);
    Documento(b, "1");
    Documento(b, "2");
    Documento(b, "3");
    EXPECT_EQ(b.Passagem(), (Linhas{"|C001|0|", "|C010|11222333000181|2|", LinhaDocumento("1"), LinhaDocumento("2"),
                                    LinhaDocumento("3")}));
    EXPECT_EQ(b.RegistroC001().RegistroC010.Items(0).RegistroC100.Count(), 0);

    Documento(b, "4");
    Documento(b, "5");
    EXPECT_EQ(b.Passagem(), (Linhas{LinhaDocumento("4"), LinhaDocumento("5")}));
    EXPECT_EQ(b.RegistroC010Count, 1);
    EXPECT_EQ(b.RegistroC100Count, 5);

    Estabelecimento(b, "");
    Documento(b, "6");
    EXPECT_EQ(b.Passagem(), (Linhas{"|C010|00000000000000|2|", LinhaDocumento("6")}));
    EXPECT_EQ(b.RegistroC010Count, 2);
    EXPECT_EQ(b.RegistroC100Count, 6);
    EXPECT_EQ(b.Fecha(), Linhas{"|C990|10|"});
    EXPECT_EQ(b.Erros, Linhas{}) << "an empty CNPJ is not reported";

    // The next file starts afresh: its first establishment and the opening line are written again.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroC010Count + b.RegistroC100Count, 0);
    EXPECT_EQ(b.RegistroC990().QTD_LIN_C, 0);
    b.Novas();
    Estabelecimento(b);
    Documento(b, "7");
    EXPECT_EQ(b.Passagem(), (Linhas{"|C001|0|", "|C010|11222333000181|2|", LinhaDocumento("7")}));
}

TEST(EPCBlocoC, ACancelledDeniedOrVoidDocumentKeepsItsIdentityAlone)
{
    const std::string vinte(20, '|');
    const struct {
        TREVuCodSit Situacao;
        std::string Linha;
    } cases[] = {
        {TREVuCodSit::sdfRegular, LinhaDocumento("7", "00")},
        {TREVuCodSit::sdfExtRegular, LinhaDocumento("7", "01")},
        {TREVuCodSit::sdfCancelado, "|C100|1|0||55|02|1|7|CHAVE" + vinte + "|"},
        {TREVuCodSit::sdfExtCancelado, "|C100|1|0||55|03|1|7|CHAVE" + vinte + "|"},
        {TREVuCodSit::sdfDenegado, "|C100|1|0||55|04|1|7|CHAVE" + vinte + "|"},
        {TREVuCodSit::sdfInutilizado, "|C100|1|0||55|05|1|7|" + vinte + "|"},
        {TREVuCodSit::sdfComplementar, LinhaDocumento("7", "06")},
        {TREVuCodSit::sdfExtComplementar, LinhaDocumento("7", "07")},
        {TREVuCodSit::sdfEspecial, LinhaDocumento("7", "08")},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b;
        Estabelecimento(b);
        Documento(b, "7", c.Situacao);
        b.RegistroC110New().COD_INF = "1";
        const Linhas linhas = b.Passagem();
        EXPECT_EQ(TBlocoCTeste::Do(linhas, "C100"), Linhas{c.Linha}) << Ord(c.Situacao);
        EXPECT_EQ(TBlocoCTeste::Do(linhas, "C110"), Linhas{"|C110|1||"}) << Ord(c.Situacao) << ": children stay";
    }
}

TEST(EPCBlocoC, ADocumentWithoutPaymentByThePeriod)
{
    const struct {
        TDateTime Inicio;
        const char* Codigo;
    } cases[] = {{EncodeDate(2012, 6, 1), "9"}, {EncodeDate(2012, 7, 1), "2"}};
    for (const auto& c : cases) {
        TBlocoCTeste b(c.Inicio);
        Estabelecimento(b);
        Documento(b, "8").IND_PGTO = TREVuIndPgto::tpSemPagamento;
        EXPECT_EQ(TBlocoCTeste::Do(b.Passagem(), "C100"), Linhas{LinhaDocumento("8", "00", c.Codigo)}) << c.Codigo;
    }
}

TEST(EPCBlocoC, TheDocumentsChildrenAndTheConsolidationsLineByLine)
{
    TBlocoCTeste b;
    Estabelecimento(b);
    Documento(b, "9");
    TRegistroC111& c111 = b.RegistroC111New();
    c111.NUM_PROC = "P1";
    c111.IND_PROC = TREVuOrigemProcesso::opSecexRFB;
    TRegistroC120& c120 = b.RegistroC120New();
    c120.NUM_DOC__IMP = "DI123";
    c120.PIS_IMP = Currency(10);
    c120.COFINS_IMP = Currency(20);
    TRegistroC170& c170 = b.RegistroC170New();
    c170.NUM_ITEM = "1";
    c170.COD_ITEM = "P1";
    c170.QTD = 2.0;
    c170.UNID = "UN";
    c170.VL_ITEM = Currency(100);
    c170.IND_MOV = TREVuIndMovFisica::mfNao;
    c170.CST_ICMS = TREVuCstIcms::sticmsTributadaIntegralmente;
    c170.CFOP = "5102";
    c170.IND_APUR = TREVuApuracaoIPI::iaVazio;
    c170.CST_IPI = TREVuCstIpi::stipiVazio;
    c170.ALIQ_PIS_PERC = 1.65;  // VL_BC_PIS and VL_PIS left unset
    c170.VL_BC_COFINS = 100.0;
    c170.ALIQ_COFINS_PERC = 7.6;
    c170.VL_COFINS = 7.6;
    TRegistroC175& c175 = b.RegistroC175New();
    c175.CFOP = "5102";
    c175.VL_OPR = 100.0;
    c175.VL_BC_PIS = 100.0;
    c175.ALIQ_PIS = 1.65;
    c175.VL_PIS = 1.65;
    c175.VL_BC_COFINS = 100.0;
    c175.ALIQ_COFINS = 7.6;
    c175.VL_COFINS = 7.6;
    TRegistroC180& c180 = b.RegistroC180New();
    c180.COD_MOD = "65";
    c180.DT_DOC_INI = EncodeDate(2023, 1, 1);
    c180.DT_DOC_FIN = EncodeDate(2023, 1, 31);
    c180.COD_ITEM = "P1";
    c180.COD_NCM = "22021000";
    c180.VL_TOT_ITEM = Currency(100);
    TRegistroC181& c181 = b.RegistroC181New();
    c181.CFOP = "5102";
    c181.VL_ITEM = Currency(100);
    c181.VL_BC_PIS = 100.0;
    c181.ALIQ_PIS = 1.65;
    c181.VL_PIS = 1.65;
    TRegistroC185& c185 = b.RegistroC185New();
    c185.CFOP = "5102";
    c185.VL_ITEM = Currency(100);
    c185.QUANT_BC_COFINS = 12.125;
    c185.ALIQ_COFINS_QUANT = 0.5;
    b.RegistroC188New().NUM_PROC = "P2";
    TRegistroC190& c190 = b.RegistroC190New();
    c190.COD_MOD = "1";
    c190.DT_REF_INI = EncodeDate(2023, 1, 1);
    c190.DT_REF_FIN = EncodeDate(2023, 1, 31);
    c190.COD_ITEM = "P2";
    c190.VL_TOT_ITEM = Currency(50);
    TRegistroC191& c191 = b.RegistroC191New();
    c191.CNPJ_CPF_PART = "11222333000181";
    c191.CFOP = 1102;
    c191.VL_ITEM = Currency(50);
    c191.QUANT_BC_PIS = 3.0;
    TRegistroC195& c195 = b.RegistroC195New();
    c195.CNPJ_CPF_PART = "11222333000181";
    c195.CFOP = 1102;
    c195.VL_ITEM = Currency(50);
    b.RegistroC198New().IND_PROC = TREVuOrigemProcesso::opNenhum;
    TRegistroC199& c199 = b.RegistroC199New();
    c199.COD_DOC_IMP = TREVuDoctoImporta::diSimplificadaImport;
    c199.NUM_DOC__IMP = "DI123";
    c199.VL_PIS_IMP = Currency(10);
    c199.VL_COFINS_IMP = Currency(20);

    EXPECT_EQ(b.Passagem(),
              (Linhas{
                  "|C001|0|",
                  "|C010|11222333000181|2|",
                  LinhaDocumento("9"),
                  "|C111|P1|3|",
                  "|C120|0|DI123|10,00|20,00|00000000000000000000|",
                  "|C170|1|P1||2,00000|UN|100,00|0,00|1|000|5102||0,00|0,00|0,00|0,00|0,00|0,00|||||||01||1,6500|||0,00|"
                  "01|100,00|7,6000|||7,60||",
                  "|C175|5102|100,00||01|100,00|1,65|||1,65|01|100,00|7,60|||7,60|||",
                  "|C180|65|01012023|31012023|P1|22021000||100,00|",
                  "|C181|01|5102|100,00||100,00|1,6500|||1,65||",
                  "|C185|01|5102|100,00||||12,13|0,5000|||",
                  "|C188|P2|1|",
                  "|C190|01|01012023|31012023|P2|||50,00|",
                  "|C191|11222333000181|01|1102|50,00||||3,00||||",
                  "|C195|11222333000181|01|1102|50,00||||||0,00||",
                  "|C198|||",
                  "|C199|1|DI123|10,00|20,00||",
              }));
    const struct {
        const char* Registro;
        int Contador;
    } contadores[] = {
        {"C010", b.RegistroC010Count}, {"C100", b.RegistroC100Count}, {"C110", b.RegistroC110Count},
        {"C111", b.RegistroC111Count}, {"C120", b.RegistroC120Count}, {"C170", b.RegistroC170Count},
        {"C175", b.RegistroC175Count}, {"C180", b.RegistroC180Count}, {"C181", b.RegistroC181Count},
        {"C185", b.RegistroC185Count}, {"C188", b.RegistroC188Count}, {"C190", b.RegistroC190Count},
        {"C191", b.RegistroC191Count}, {"C195", b.RegistroC195Count}, {"C198", b.RegistroC198Count},
        {"C199", b.RegistroC199Count},
    };
    for (const auto& c : contadores) EXPECT_EQ(c.Contador, std::string(c.Registro) == "C110" ? 0 : 1) << c.Registro;
    EXPECT_EQ(b.Fecha(), Linhas{"|C990|17|"});
}

TEST(EPCBlocoC, OneDocumentWithOneItemCountsFiveLines)
{
    TBlocoCTeste b;
    Estabelecimento(b);
    Documento(b, "1");
    b.RegistroC170New();
    b.Passagem();
    b.Fecha();
    EXPECT_EQ(b.RegistroC990().QTD_LIN_C, 5);
    EXPECT_EQ(b.Conteudo.Count(), 5);
    EXPECT_EQ(b.Conteudo[4], "|C990|5|");
}

TEST(EPCBlocoC, EstablishmentsMissingOrWrong)
{
    TBlocoCTeste vazio;
    try {
        vazio.Passagem();
        ADD_FAILURE() << "written";
    } catch (const EListError& e) {
        ADD_FAILURE() << e.Message();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O bloco C está marcado com dados e não existe nenhum registro C010!");
    }
    EXPECT_EQ(vazio.Conteudo.Count(), 0);
    EXPECT_EQ(vazio.RegistroC990().QTD_LIN_C, 0);

    const struct {
        const char* Caso;
        std::function<void(TBloco_C&)> Adiciona;
    } semPai[] = {
        {"C100 without C010", [](TBloco_C& b) { b.RegistroC100New(); }},
        {"C170 without C100", [](TBloco_C& b) {
             b.RegistroC010New();
             b.RegistroC170New();
         }},
        {"C481 without C405", [](TBloco_C& b) {
             b.RegistroC010New();
             b.RegistroC400New();
             b.RegistroC481New();
         }},
        {"C870 without C860", [](TBloco_C& b) {
             b.RegistroC010New();
             b.RegistroC870New();
         }},
    };
    for (const auto& c : semPai) {
        TBlocoCTeste b;
        EXPECT_THROW(c.Adiciona(b), EListError) << c.Caso;
    }

    TBlocoCTeste errado;
    Estabelecimento(errado, "11222333000180");
    EXPECT_EQ(errado.Passagem(), (Linhas{"|C001|0|", "|C010|11222333000180|2|"}));
    EXPECT_EQ(errado.Erros, Linhas{"(C-010) ESTABELECIMENTO: O CNPJ \"11222333000180\" digitado é inválido!"});
}

TEST(EPCBlocoC, AVariantThatIsNoNumberStopsThePass)
{
    const struct {
        const char* Caso;
        std::function<void(TBloco_C&)> Preenche;
        const char* Mensagem;
    } cases[] = {
        {"an optional number", [](TBloco_C& b) { b.RegistroC175New().VL_OPR = "cem"; },
         "Parâmetro \"Value\" não possui um valor numérico."},
        {"an amount taken as a number", [](TBloco_C& b) { b.RegistroC170New().VL_PIS = "cem"; }, nullptr},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b;
        Estabelecimento(b);
        Documento(b, "1");
        c.Preenche(b);
        try {
            b.Passagem();
            ADD_FAILURE() << c.Caso << ": written";
        } catch (const Exception& e) {
            if (c.Mensagem) {
                EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
            }
        }
        EXPECT_EQ(b.RegistroC100Count, 0) << c.Caso;
    }
}

}  // namespace
