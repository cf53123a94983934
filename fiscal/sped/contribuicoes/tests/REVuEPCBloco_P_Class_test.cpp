#include "fiscal/sped/contribuicoes/REVuEPCBloco_P_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;

struct TBlocoP : TBlocoTeste<TBloco_P> {
    explicit TBlocoP(TDateTime ini = EncodeDate(2024, 1, 1)) : TBlocoTeste<TBloco_P>(ini) {}

    Linhas Escreve()
    {
        WriteRegistroP001();
        WriteRegistroP990();
        return Novas();
    }

    // An activity of the last establishment with one detail and one process.
    void Atividade()
    {
        TRegistroP100& a = RegistroP100New();
        a.DT_INI = EncodeDate(2024, 1, 1);
        a.DT_FIM = EncodeDate(2024, 1, 31);
        a.VL_REC_TOT_EST = a.VL_REC_ATIV_ESTAB = a.VL_BC_CONT = Currency(1000);
        a.COD_ATIV_ECON = "12345678";
        a.ALIQ_CONT = Currency::Parse("4.5");
        a.VL_CONT_APU = Currency(45);
        TRegistroP110& d = RegistroP110New();
        d.NUM_CAMPO = "07";
        d.COD_DET = "A1";
        d.DET_VALOR = Currency(10);
        TRegistroP199& p = RegistroP199New();
        p.NUM_PROC = "PR";
        p.IND_PROC = "1";
    }
};

const char* const kP100 = "|P100|01012024|31012024|1000,00|12345678|1000,00|0,00|1000,00|4,50|45,00|||";

TEST(EPCBlocoP, OpeningAndClosingWithoutRecords)
{
    struct Caso {
        TREVuIndMov movimento;
        const char* abertura;
    } casos[] = {{TREVuIndMov::imSemDados, "|P001|1|"}, {TREVuIndMov::imComDados, "|P001|0|"}};
    for (const Caso& c : casos) {
        TBlocoP b;
        b.RegistroP001New().IND_MOV = c.movimento;
        if (c.movimento == TREVuIndMov::imSemDados) {
            b.RegistroP010New();
            b.Atividade();
        }
        EXPECT_EQ(b.Escreve(), (Linhas{c.abertura, "|P990|2|"}));
        EXPECT_EQ(b.RegistroP010Count + b.RegistroP100Count + b.RegistroP110Count + b.RegistroP199Count, 0);
    }
}

TEST(EPCBlocoP, EstablishmentsThenConsolidationsDepthFirst)
{
    TBlocoP b;
    b.RegistroP010New().CNPJ = "11222333000181";
    b.Atividade();
    b.Atividade();
    TRegistroP200& p200 = b.RegistroP200New();
    p200.PER_REF = "012024";
    p200.VL_TOT_CONT_APU = p200.VL_TOT_CONT_DEV = Currency(90);
    p200.COD_REC = "298501";
    TRegistroP210& p210 = b.RegistroP210New();
    p210.IND_AJ = "0";
    p210.VL_AJ = Currency(5);
    p210.DT_REF = EncodeDate(2024, 1, 31);
    EXPECT_EQ(b.Escreve(), (Linhas{
                               "|P001|0|",
                               "|P010|11222333000181|",
                               kP100,
                               "|P110|07|A1|10,00||",
                               "|P199|PR|1|",
                               kP100,
                               "|P110|07|A1|10,00||",
                               "|P199|PR|1|",
                               "|P200|012024|90,00|0,00|0,00|90,00|298501|",
                               "|P210|0|5,00||||31012024|",
                               "|P990|11|",
                           }));
    EXPECT_EQ(b.RegistroP100Count + b.RegistroP110Count + b.RegistroP199Count, 6);
    EXPECT_EQ(b.RegistroP200Count + b.RegistroP210Count, 2);

    // The next file starts afresh, its buffer empty of this one's lines.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroP010Count + b.RegistroP100Count + b.RegistroP210Count + b.RegistroP990().QTD_LIN_P, 0);
    EXPECT_EQ(b.Conteudo.Count(), 0);
}

TEST(EPCBlocoP, EstablishmentCNPJFilledCutAndChecked)
{
    struct Caso {
        const char* cnpj;
        const char* linha;
        bool valido;
    } casos[] = {
        {"", "|P010|00000000000000|", true},
        {"11222333000181", "|P010|11222333000181|", true},
        {"12345678", "|P010|00000012345678|", false},
        {"1122233300018199", "|P010|11222333000181|", false},
    };
    for (const Caso& c : casos) {
        TBlocoP b;
        b.RegistroP010New().CNPJ = c.cnpj;
        EXPECT_EQ(TBlocoP::Do(b.Escreve(), "P010"), Linhas{c.linha}) << c.cnpj;
        const Linhas erros =
            c.valido ? Linhas{}
                     : Linhas{"(P-010) ESTABELECIMENTO: O CNPJ \"" + std::string(c.cnpj) + "\" digitado é inválido!"};
        EXPECT_EQ(b.Erros, erros) << c.cnpj;
    }
}

TEST(EPCBlocoP, LeftOutWholeFrom2025)
{
    struct Caso {
        TDateTime inicio;
        bool escrito;
    } casos[] = {{EncodeDate(2024, 12, 1), true}, {EncodeDate(2025, 1, 1), false}, {EncodeDate(2025, 6, 1), false}};
    for (const Caso& c : casos) {
        TBlocoP b(c.inicio);
        b.RegistroP010New();
        b.Atividade();
        EXPECT_EQ(b.EscritoNoPeriodo(), c.escrito);
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(linhas.size(), c.escrito ? 6u : 0u) << DateToStr(c.inicio);
        EXPECT_EQ(b.RegistroP990().QTD_LIN_P, c.escrito ? 6 : 0);
        EXPECT_EQ(b.RegistroP010Count + b.RegistroP100Count + b.RegistroP110Count + b.RegistroP199Count,
                  c.escrito ? 4 : 0);
    }
}

TEST(EPCBlocoP, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        void (*prepara)(TBlocoP&);
        void (*adiciona)(TBloco_P&);
        const char* pai;
    } casos[] = {
        {"P100", [](TBlocoP&) {}, [](TBloco_P& b) { b.RegistroP100New(); }, "P010"},
        {"P110", [](TBlocoP&) {}, [](TBloco_P& b) { b.RegistroP110New(); }, "P100"},
        // The last establishment has no activity, though an earlier one has.
        {"P199",
         [](TBlocoP& b) {
             b.RegistroP010New();
             b.Atividade();
             b.RegistroP010New();
         },
         [](TBloco_P& b) { b.RegistroP199New(); }, "P100"},
        {"P210", [](TBlocoP&) {}, [](TBloco_P& b) { b.RegistroP210New(); }, "P200"},
    };
    for (const Caso& c : casos) {
        TBlocoP b;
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
