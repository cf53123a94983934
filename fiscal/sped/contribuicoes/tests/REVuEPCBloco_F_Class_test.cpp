#include "fiscal/sped/contribuicoes/REVuEPCBloco_F_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;

struct TBlocoF : TBlocoTeste<TBloco_F> {
    using TBlocoTeste<TBloco_F>::TBlocoTeste;

    Linhas Escreve()
    {
        WriteRegistroF001();
        WriteRegistroF990();
        return Novas();
    }

    // The five consolidations of revenue, each with a process where it has one, as kF500 to
    // kF569 write them.
    void Consolidacoes()
    {
        auto porAliquota = [](auto& r) {
            r.CST_PIS = TREVuCstPis::stpisValorAliquotaNormal;
            r.VL_BC_PIS = Currency(100);
            r.ALIQ_PIS = Currency::Parse("0.65");
            r.VL_PIS = Currency::Parse("0.65");
            r.CST_COFINS = TREVuCstCofins::stcofinsValorAliquotaNormal;
            r.VL_BC_COFINS = Currency(100);
            r.ALIQ_COFINS = Currency(3);
            r.VL_COFINS = Currency(3);
            r.COD_MOD = "55";
        };
        auto porUnidade = [](auto& r) {
            r.CST_PIS = TREVuCstPis::stpisValorAliquotaNormal;
            r.QUANT_BC_PIS = Currency::Parse("1.5");
            r.ALIQ_PIS_QUANT = Currency::Parse("0.5");
            r.VL_PIS = Currency::Parse("0.75");
            r.CST_COFINS = TREVuCstCofins::stcofinsValorAliquotaNormal;
            r.QUANT_BC_COFINS = Currency::Parse("1.5");
            r.ALIQ_COFINS_QUANT = Currency(2);
            r.VL_COFINS = Currency(3);
            r.COD_MOD = "55";
        };
        TRegistroF500& f500 = RegistroF500New();
        f500.VL_REC_CAIXA = Currency(100);
        porAliquota(f500);
        RegistroF509New().NUM_PROC = "9";
        TRegistroF510& f510 = RegistroF510New();
        f510.VL_REC_CAIXA = Currency(100);
        porUnidade(f510);
        TRegistroF519& f519 = RegistroF519New();
        f519.NUM_PROC = "19";
        f519.IND_PROC = TREVuOrigemProcesso::opOutros;
        TRegistroF525& f525 = RegistroF525New();
        f525.VL_REC = Currency(100);
        TRegistroF550& f550 = RegistroF550New();
        f550.VL_REC_COMP = Currency(100);
        porAliquota(f550);
        TRegistroF559& f559 = RegistroF559New();
        f559.NUM_PROC = "123";
        f559.IND_PROC = TREVuOrigemProcesso::opNenhum;
        TRegistroF560& f560 = RegistroF560New();
        f560.VL_REC_COMP = Currency(100);
        porUnidade(f560);
        TRegistroF569& f569 = RegistroF569New();
        f569.NUM_PROC = "69";
        f569.IND_PROC = TREVuOrigemProcesso::opSecexRFB;
    }
};

const char* const kF500 = "|F500|100,00|01|0,00|100,00|0,6500|0,65|01|0,00|100,00|3,0000|3,00|55||||";
const char* const kF509 = "|F509|00000000000000000009|1|";
const char* const kF510 = "|F510|100,00|01|0,00|1,50|0,50|0,75|01|0,00|1,50|2,00|3,00|55|0000|||";
const char* const kF519 = "|F519|00000000000000000019|9|";
const char* const kF525 = "|F525|100,00|01||||0,00|01|01|||";
const char* const kF550 = "|F550|100,00|01|0,00|100,00|0,6500|0,65|01|0,00|100,00|3,0000|3,00|55||||";
const char* const kF559 = "|F559|00000000000000000123|0|";
const char* const kF560 = "|F560|100,00|01|0,00|1,500|0,5000|0,75|01|0,00|1,500|2,0000|3,00|55||||";
const char* const kF569 = "|F569|00000000000000000069|3|";

TEST(EPCBlocoF, WithoutDataTwoLinesWhateverItHolds)
{
    TBlocoF b;
    b.RegistroF001New().IND_MOV = TREVuIndMov::imSemDados;
    b.RegistroF010New().CNPJ = "11222333000181";
    b.Consolidacoes();
    EXPECT_EQ(b.Escreve(), (Linhas{"|F001|1|", "|F990|2|"}));
    EXPECT_EQ(b.RegistroF010Count + b.RegistroF500Count + b.RegistroF560Count + b.RegistroF559Count, 0);
}

TEST(EPCBlocoF, ConsolidationsOfRevenueFrom2012ButF560AlwaysWithTheirProcesses)
{
    struct Caso {
        TDateTime inicio;
        Linhas linhas;
        int f500, f509, f510, f519, f525, f550, f559;
    } casos[] = {
        {EncodeDate(2011, 12, 1), {"|F001|0|", "|F010|11222333000181|", kF560, kF569, "|F990|5|"}, 0, 0, 0, 0, 0, 0, 0},
        {EncodeDate(2012, 1, 1),
         {"|F001|0|", "|F010|11222333000181|", kF500, kF509, kF510, kF519, kF525, kF550, kF559, kF560, kF569,
          "|F990|12|"},
         1,
         1,
         1,
         1,
         1,
         1,
         1},
    };
    for (const Caso& c : casos) {
        TBlocoF b(c.inicio);
        b.RegistroF010New().CNPJ = "11222333000181";
        b.Consolidacoes();
        EXPECT_EQ(b.Escreve(), c.linhas) << DateToStr(c.inicio);
        EXPECT_EQ(b.RegistroF500Count, c.f500);
        EXPECT_EQ(b.RegistroF509Count, c.f509);
        EXPECT_EQ(b.RegistroF510Count, c.f510);
        EXPECT_EQ(b.RegistroF519Count, c.f519);
        EXPECT_EQ(b.RegistroF525Count, c.f525);
        EXPECT_EQ(b.RegistroF550Count, c.f550);
        EXPECT_EQ(b.RegistroF559Count, c.f559);
        EXPECT_EQ(b.RegistroF560Count, 1);
        EXPECT_EQ(b.RegistroF569Count, 1);
    }
}

TEST(EPCBlocoF, IncurredCostOutsideTheCumulativeRegimeAlone)
{
    struct Caso {
        TREVuCodIncTrib regime;
        Linhas codigos;
        int f205;
    } casos[] = {
        {TREVuCodIncTrib::codEscrOpIncCumulativo, {"F001", "F010", "F200", "F210", "F211", "F200", "F990"}, 0},
        {TREVuCodIncTrib::codEscrOpIncNaoCumulativo,
         {"F001", "F010", "F200", "F205", "F210", "F211", "F200", "F205", "F990"},
         2},
        {TREVuCodIncTrib::codEscrOpIncAmbos,
         {"F001", "F010", "F200", "F205", "F210", "F211", "F200", "F205", "F990"},
         2},
    };
    for (const Caso& c : casos) {
        TBlocoF b;
        b.Bloco0.Registro0110New().COD_INC_TRIB = c.regime;
        b.RegistroF010New();
        b.RegistroF200New().UNID_IMOB = "A1";
        b.RegistroF210New();
        b.RegistroF211New().NUM_PROC = "P";
        b.RegistroF200New();
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(TBlocoF::Codigos(linhas), c.codigos) << Ord(c.regime);
        EXPECT_EQ(b.RegistroF205Count, c.f205);
        EXPECT_EQ(b.RegistroF210Count + b.RegistroF211Count, 2);
        if (c.f205) {
            EXPECT_EQ(TBlocoF::Do(linhas, "F205").at(1),
                      "|F205|0,00|0,00|0,00|0,00|0,00|01|0,0000|0,00|0,00|0,00|0,00|01|0,0000|0,00|0,00|0,00|0,00|")
                << "a F205 never filled";
        }
    }

    // The F205 the caller fills is the one its F200 holds.
    TBlocoF b;
    b.RegistroF010New();
    b.RegistroF200New();
    TRegistroF205& f205 = b.RegistroF205New();
    EXPECT_EQ(&f205, &b.RegistroF205New());
    f205.ALIQ_PIS = Currency::Parse("1.65");
    EXPECT_EQ(TBlocoF::Do(b.Escreve(), "F205"),
              Linhas{"|F205|0,00|0,00|0,00|0,00|0,00|01|1,6500|0,00|0,00|0,00|0,00|01|0,0000|0,00|0,00|0,00|0,00|"});
}

TEST(EPCBlocoF, OperationsAndCreditsWithTheirForms)
{
    TBlocoF b;
    b.RegistroF010New().CNPJ = "123";
    TRegistroF100& f100 = b.RegistroF100New();
    f100.IND_OPER = TREVuIndTpOperacaoReceita::indRepReceitaAuferida;
    f100.COD_PART = "P1";
    f100.COD_ITEM = "I1";
    f100.DT_OPER = EncodeDate(2023, 1, 15);
    f100.VL_OPER = f100.VL_BC_PIS = f100.VL_BC_COFINS = Currency(1000);
    f100.ALIQ_PIS = Currency::Parse("1.65");
    f100.VL_PIS = Currency::Parse("16.5");
    f100.ALIQ_COFINS = Currency::Parse("7.6");
    f100.VL_COFINS = Currency(76);
    f100.IND_ORIG_CRED = TREVuIndOrigCred::opcVazio;
    TRegistroF111& f111 = b.RegistroF111New();
    f111.NUM_PROC = "P";
    f111.IND_PROC = TREVuOrigemProcesso::opNenhum;
    TRegistroF130& f130 = b.RegistroF130New();
    f130.NAT_BC_CRED = TREVuNatBcCred::bccMaqCredAquisicao;
    f130.MES_OPER_AQUIS = "012023";
    f130.VL_OPER_AQUIS = Currency(1200);
    f130.VL_BC_CRED = Currency(100);
    f130.IND_NR_PARC = TREVuIndNrParc::inr12Meses;
    f130.ALIQ_PIS = Currency::Parse("1.65");
    TRegistroF600& f600 = b.RegistroF600New();
    f600.VL_BC_RET = Currency::Parse("10.5");
    f600.IND_NAT_REC = 9;
    b.RegistroF600New().IND_NAT_REC = 0;
    b.RegistroF600New().IND_NAT_REC = 1;
    TRegistroF800& f800 = b.RegistroF800New();
    f800.COD_CRED = TREVuCodCred::ccRNTMIAliqBasica;
    EXPECT_EQ(b.Escreve(),
              (Linhas{
                  "|F001|0|",
                  "|F010|00000000000123|",
                  "|F100|1|P1|I1|15012023|1000,00|01|1000,0000|1,6500|16,50|01|1000,0000|7,6000|76,00||||||",
                  "|F111|P||",
                  "|F130|10|01|0|1|012023|1200,00||100,00|2|01|0,00|1,6500|0,00|01|0,00|0,0000|0,00||||",
                  "|F600|01||10,5000|0,00||||0,00|0,00||",
                  "|F600|01||0,0000|0,00||0||0,00|0,00||",
                  "|F600|01||0,0000|0,00||1||0,00|0,00||",
                  "|F800|||||201|0,00|0,00|0,00|",
                  "|F990|10|",
              }));
    EXPECT_EQ(b.Erros, Linhas{"(F-010) ESTABELECIMENTO: O CNPJ \"123\" digitado é inválido!"});
    EXPECT_EQ(b.RegistroF600Count, 3);

    // The next file starts afresh.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroF010Count + b.RegistroF100Count + b.RegistroF111Count + b.RegistroF600Count +
                  b.RegistroF990().QTD_LIN_F + b.Conteudo.Count(),
              0);
}

TEST(EPCBlocoF, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        bool comEstabelecimento;
        void (*adiciona)(TBloco_F&);
        const char* pai;
    } casos[] = {
        {"F100", false, [](TBloco_F& b) { b.RegistroF100New(); }, "F010"},
        {"F800", false, [](TBloco_F& b) { b.RegistroF800New(); }, "F010"},
        {"F111", false, [](TBloco_F& b) { b.RegistroF111New(); }, "F100"},
        {"F129", true, [](TBloco_F& b) { b.RegistroF129New(); }, "F120"},
        {"F205", true, [](TBloco_F& b) { b.RegistroF205New(); }, "F200"},
        {"F509", true, [](TBloco_F& b) { b.RegistroF509New(); }, "F500"},
        {"F559", true, [](TBloco_F& b) { b.RegistroF559New(); }, "F550"},
        {"F569", true, [](TBloco_F& b) { b.RegistroF569New(); }, "F560"},
    };
    for (const Caso& c : casos) {
        TBlocoF b;
        if (c.comEstabelecimento) b.RegistroF010New();
        try {
            c.adiciona(b);
            ADD_FAILURE() << c.registro << " attached";
        } catch (const EListError& e) {
            ADD_FAILURE() << c.registro << ": " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.registro) + " deve ser filho do registro " + c.pai +
                                       ", e não existe nenhum " + c.pai + " pai!");
        }
        EXPECT_EQ(b.Escreve().size(), b.RegistroF001().RegistroF010.Count() + 2u) << c.registro << ": nothing attached";
    }
}

}  // namespace
