#include "fiscal/sped/contribuicoes/REVuEPCBloco_1_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;

struct TBloco1 : TBlocoTeste<TBloco_1> {
    using TBlocoTeste<TBloco_1>::TBlocoTeste;

    Linhas Escreve()
    {
        WriteRegistro1001();
        WriteRegistro1990();
        return Novas();
    }
};

TEST(EPCBloco1, WithoutDataTwoLinesWhateverItHolds)
{
    TBloco1 b;
    b.Registro1001New().IND_MOV = TREVuIndMov::imSemDados;
    b.Registro1100New();
    b.Registro1900New();
    EXPECT_EQ(b.Escreve(), (Linhas{"|1001|1|", "|1990|2|"}));
    EXPECT_EQ(b.Registro1100Count + b.Registro1900Count, 0);
}

TEST(EPCBloco1, SplitOfACreditOnlyForTheSharedCSTs)
{
    struct Caso {
        int cst;
        bool rateio;
    } casos[] = {{52, false}, {53, true}, {56, true}, {57, false}, {62, false}, {63, true}, {66, true}, {67, false}};
    for (const Caso& c : casos) {
        TBloco1 b;
        b.Registro1100New();
        b.Registro1101New().CST_PIS = c.cst;
        b.Registro1102New().VL_CRED_PIS_EXP = Currency(5);
        b.Registro1500New();
        b.Registro1501New().CST_COFINS = c.cst;
        const Linhas codigos = TBloco1::Codigos(b.Escreve());
        const Linhas esperados = c.rateio ? Linhas{"1001", "1100", "1101", "1102", "1500", "1501", "1502", "1990"}
                                          : Linhas{"1001", "1100", "1101", "1500", "1501", "1990"};
        EXPECT_EQ(codigos, esperados) << c.cst;
        EXPECT_EQ(b.Registro1102Count, c.rateio ? 1 : 0) << c.cst;
        EXPECT_EQ(b.Registro1502Count, c.rateio ? 1 : 0) << c.cst;
        EXPECT_EQ(b.Registro1990().QTD_LIN_1, static_cast<int>(esperados.size()));
    }

    TBloco1 b;
    b.Registro1100New();
    b.Registro1101New().CST_PIS = 54;
    b.Registro1101New().CST_PIS = 54;
    b.Registro1102New().VL_CRED_PIS_EXP = Currency(5);
    EXPECT_EQ(TBloco1::Do(b.Escreve(), "1102"), (Linhas{"|1102||||", "|1102|||5,00|"}));
}

TEST(EPCBloco1, NumbersFilledWithZerosAndOptionalAmounts)
{
    TBloco1 b;
    TRegistro1010& r1010 = b.Registro1010New();
    r1010.NUM_PROC = "P1";
    r1010.IND_NAT_ACAO = 1;
    TRegistro1011& r1011 = b.Registro1011New();
    r1011.CST_PIS = 1;
    r1011.VL_BC_PIS = Currency(100);
    r1011.ALIQ_PIS = 0;
    TRegistro1100& r1100 = b.Registro1100New();
    r1100.PER_APU_CRED = 12024;
    r1100.ORIG_CRED = 1;
    r1100.COD_CRED = 101;
    TRegistro1101& r1101 = b.Registro1101New();
    r1101.COD_PART = "P";
    r1101.COD_MOD = "55";
    r1101.SER = "1";
    r1101.NUM_DOC = 10;
    r1101.CST_PIS = 53;
    TRegistro1200& r1200 = b.Registro1200New();
    r1200.PER_APUR_ANT = 122023;
    TRegistro1210& r1210 = b.Registro1210New();
    r1210.VL_OPER = r1210.VL_BC_PIS = Currency(100);
    r1210.ALIQ_PIS = r1210.VL_PIS = Currency::Parse("1.65");
    TRegistro1220& r1220 = b.Registro1220New();
    r1220.PER_APU_CRED = 12024;
    r1220.ORIG_CRED = 1;
    r1220.COD_CRED = 101;
    TRegistro1300& r1300 = b.Registro1300New();
    r1300.IND_NAT_RET = 3;
    r1300.PR_REC_RET = 12024;
    b.Registro1600New();
    TRegistro1610& r1610 = b.Registro1610New();
    r1610.VL_OPER = r1610.VL_BC_COFINS = Currency(100);
    r1610.ALIQ_COFINS = r1610.VL_COFINS = Currency::Parse("7.6");
    TRegistro1620& r1620 = b.Registro1620New();
    r1620.PER_APU_CRED = 12024;
    r1620.ORIG_CRED = 1;
    r1620.COD_CRED = 101;
    b.Registro1800New();
    b.Registro1809New().IND_PROC = TREVuOrigemProcesso::opNenhum;
    TRegistro1900& r1900 = b.Registro1900New();
    r1900.CNPJ = "11222333000181";
    r1900.COD_MOD = "2D";
    r1900.VL_TOT_REC = Currency(10);
    r1900.QUANT_DOC = 2;
    const std::string zeros13 = "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
    EXPECT_EQ(b.Escreve(), (Linhas{
                               "|1001|0|",
                               "|1010|P1|||01|||",
                               "|1011||||||0,00|01|100,0000|0,0000||00||||00||||00|||||||",
                               "|1100|012024|01||101|" + zeros13,
                               "|1101|P||55|1||10|||0,00|0000||0|53|0,000|0,0000|0,00||||000000||",
                               "|1102||||",
                               "|1200|122023||0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                               "|1210||01|||100,00|100,00|1,65|1,65|||",
                               "|1220|012024|01|101|0,00|",
                               "|1300|03|012024|0,00|0,00|0,00|0,00|0,00|",
                               "|1600|000000||0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                               "|1610||01|||100,00|100,000|7,6000|7,60|||",
                               "|1620|012024|01|101|0,00|",
                               "|1800||0,00|0,00|0,00|0,00|0,00|||",
                               "|1809|||",
                               "|1900|11222333000181|2D|||00|10,00|2|01|01||||",
                               "|1990|17|",
                           }));
    EXPECT_EQ(b.Registro1011Count + b.Registro1101Count + b.Registro1102Count + b.Registro1809Count, 4);

    // The next file starts afresh.
    b.LimpaRegistros();
    EXPECT_EQ(b.Registro1010Count + b.Registro1102Count + b.Registro1900Count + b.Registro1990().QTD_LIN_1 +
                  b.Conteudo.Count(),
              0);
}

TEST(EPCBloco1, ACodeOutsideItsTypeStopsTheBlock)
{
    struct Caso {
        void (*preenche)(TBloco_1&);
        const char* tipo;
        const char* registro;
    } casos[] = {
        {[](TBloco_1& b) { b.Registro1050New().IND_AJ_BC = static_cast<TREVuTabCodAjBaseCalcContrib>(40); },
         "TREVuTabCodAjBaseCalcContrib", "1050"},
        {[](TBloco_1& b) { b.Registro1050New().IND_APROP = static_cast<TREVuIndicadorApropAjuste>(7); },
         "TREVuIndicadorApropAjuste", "1050"},
        {[](TBloco_1& b) { b.Registro1900New().COD_SIT = static_cast<TREVuCodSitF>(9); }, "TREVuCodSitF", "1900"},
    };
    for (const Caso& c : casos) {
        TBloco1 b;
        c.preenche(b);
        try {
            b.WriteRegistro1001();
            ADD_FAILURE() << c.tipo << ": written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Valor informado inválido para ser convertido em ") + c.tipo);
        }
        EXPECT_EQ(TBloco1::Do(b.Novas(), c.registro), Linhas{}) << c.tipo;
    }
}

TEST(EPCBloco1, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        void (*prepara)(TBloco_1&);
        void (*adiciona)(TBloco_1&);
        const char* pai;
    } casos[] = {
        {"1011", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1011New(); }, "1010"},
        {"1102", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1102New(); }, "1101"},
        {"1102", [](TBloco_1& b) { b.Registro1100New(); }, [](TBloco_1& b) { b.Registro1102New(); }, "1101"},
        {"1220", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1220New(); }, "1200"},
        {"1502", [](TBloco_1& b) { b.Registro1500New(); }, [](TBloco_1& b) { b.Registro1502New(); }, "1501"},
        {"1610", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1610New(); }, "1600"},
        {"1809", [](TBloco_1&) {}, [](TBloco_1& b) { b.Registro1809New(); }, "1800"},
    };
    for (const Caso& c : casos) {
        TBloco1 b;
        c.prepara(b);
        try {
            c.adiciona(b);
            ADD_FAILURE() << c.registro << " attached";
        } catch (const EListError& e) {
            ADD_FAILURE() << c.registro << ": " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.registro) + " deve ser filho do registro " + c.pai +
                                       ", e não existe nenhum " + c.pai + " pai!");
        }
    }
}

}  // namespace
