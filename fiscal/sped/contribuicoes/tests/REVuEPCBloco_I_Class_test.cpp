#include "fiscal/sped/contribuicoes/REVuEPCBloco_I_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;

struct TBlocoI : TBlocoTeste<TBloco_I> {
    explicit TBlocoI(TDateTime ini = EncodeDate(2014, 1, 1)) : TBlocoTeste<TBloco_I>(ini) {}

    // One portion; returns the lines it added.
    Linhas Porcao()
    {
        WriteRegistroI001();
        return Novas();
    }
    Linhas Fecha()
    {
        WriteRegistroI990();
        return Novas();
    }
    // A revenue of `valor` of the last establishment.
    TRegistroI100& Receita(double valor)
    {
        TRegistroI100& r = RegistroI100New();
        r.VL_REC = valor;
        r.VL_BC_PIS = valor;
        r.ALIQ_PIS = 0.65;
        r.VL_PIS = valor * 0.0065;
        return r;
    }
};

std::string Receita(const std::string& valor, const std::string& pis)
{
    return "|I100|" + valor + "|01|0,00|0,00|" + valor + "|0,65|" + pis + "|0,00|0,00|0,00||";
}

TEST(EPCBlocoI, PortionsWriteOnlyWhatWasAddedSinceAndFreeTheRevenues)
{
    TBlocoI b;
    b.RegistroI010New().CNPJ = "11222333000181";
    b.Receita(1000);
    b.Receita(2000);
    EXPECT_EQ(b.Porcao(), (Linhas{"|I001|0|", "|I010|11222333000181|00||", Receita("1000,00", "6,50"),
                                  Receita("2000,00", "13,00")}));
    EXPECT_EQ(b.RegistroI010Count, 1);
    EXPECT_EQ(b.RegistroI100Count, 2);
    EXPECT_EQ(b.RegistroI001().RegistroI010.Items(0).RegistroI100.Count(), 0);

    b.Receita(3000);  // the same establishment
    EXPECT_EQ(b.Porcao(), Linhas{Receita("3000,00", "19,50")});
    EXPECT_EQ(b.RegistroI100Count, 3);

    b.RegistroI010New();
    b.Receita(4000);
    EXPECT_EQ(b.Porcao(), (Linhas{"|I010|00000000000000|00||", Receita("4000,00", "26,00")}));
    EXPECT_EQ(b.RegistroI010Count, 2);
    EXPECT_EQ(b.Porcao(), Linhas{}) << "nothing new";
    EXPECT_EQ(b.Fecha(), Linhas{"|I990|8|"});
    EXPECT_EQ(b.RegistroI001().RegistroI010.Count(), 2) << "the establishments stay";

    // The next file starts afresh.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroI010Count + b.RegistroI100Count + b.RegistroI199Count + b.RegistroI990().QTD_LIN_I, 0);
    EXPECT_EQ(b.Porcao(), Linhas{"|I001|0|"});
}

TEST(EPCBlocoI, OpeningOnceWhetherWithDataOrNot)
{
    struct Caso {
        TREVuIndMov movimento;
        bool estabelecimento;
        const char* abertura;
    } casos[] = {
        {TREVuIndMov::imSemDados, true, "|I001|1|"},
        {TREVuIndMov::imComDados, false, "|I001|0|"},
    };
    for (const Caso& c : casos) {
        TBlocoI b;
        b.RegistroI001New().IND_MOV = c.movimento;
        if (c.estabelecimento) {
            b.RegistroI010New();
            b.Receita(1);
        }
        EXPECT_EQ(b.Porcao(), Linhas{c.abertura});
        EXPECT_EQ(b.Porcao(), Linhas{});
        EXPECT_EQ(b.Fecha(), Linhas{"|I990|2|"});
        EXPECT_EQ(b.RegistroI010Count + b.RegistroI100Count, 0);
    }
}

TEST(EPCBlocoI, OnlyForPeriodsFrom2014)
{
    struct Caso {
        TDateTime inicio;
        bool escrito;
    } casos[] = {{EncodeDate(2013, 12, 1), false}, {EncodeDate(2014, 1, 1), true}};
    for (const Caso& c : casos) {
        TBlocoI b(c.inicio);
        b.RegistroI010New();
        b.Receita(1);
        EXPECT_EQ(b.EscritoNoPeriodo(), c.escrito);
        b.WriteRegistroI001();
        b.WriteRegistroI990();
        EXPECT_EQ(b.Novas().size(), c.escrito ? 4u : 0u) << DateToStr(c.inicio);
        EXPECT_EQ(b.RegistroI010Count + b.RegistroI100Count, c.escrito ? 2 : 0);
    }
}

TEST(EPCBlocoI, FieldFormsOfTheTree)
{
    TBlocoI b;
    TRegistroI010& i010 = b.RegistroI010New();
    i010.CNPJ = "11222333000181";
    i010.IND_ATIV = 1;
    b.RegistroI010New().IND_ATIV = 123;
    b.Receita(100).CST_PIS_COFINS = TREVuCstPisCofins::stpiscofinsNenhum;
    struct Processo {
        TREVuOrigemProcesso origem;
        const char* codigo;
    } processos[] = {{TREVuOrigemProcesso::opJusticaFederal, "1"},
                     {TREVuOrigemProcesso::opSecexRFB, "3"},
                     {TREVuOrigemProcesso::opOutros, "9"},
                     {TREVuOrigemProcesso::opNenhum, "0"}};
    for (const Processo& p : processos) {
        TRegistroI199& i199 = b.RegistroI199New();
        i199.NUM_PROC = "P";
        i199.IND_PROC = p.origem;
    }
    TRegistroI200& i200 = b.RegistroI200New();
    i200.NUM_CAMPO = "7";
    i200.COD_DET = "101";
    i200.DET_VALOR = 50;
    b.RegistroI299New().NUM_PROC = "Q";
    TRegistroI300& i300 = b.RegistroI300New();
    i300.COD_COMP = "C";
    i300.DET_VALOR = 25.5;
    b.RegistroI399New().IND_PROC = TREVuOrigemProcesso::opNenhum;
    EXPECT_EQ(b.Porcao(), (Linhas{
                              "|I001|0|",
                              "|I010|11222333000181|01||",
                              "|I010|00000000000000|12||",
                              "|I100|100,00||0,00|0,00|100,00|0,65|0,65|0,00|0,00|0,00||",
                              "|I199|P|1|",
                              "|I199|P|3|",
                              "|I199|P|9|",
                              "|I199|P|0|",
                              "|I200|07|00101|50,00|||",
                              "|I299|Q|1|",
                              "|I300|C|25,50|||",
                              "|I399||0|",
                          }));
    EXPECT_EQ(b.RegistroI199Count, 4);
    EXPECT_EQ(b.RegistroI200Count + b.RegistroI299Count + b.RegistroI300Count + b.RegistroI399Count, 4);

    // Without trimming the process of no origin keeps its blank.
    TBlocoI semCorte;
    semCorte.TrimString = false;
    semCorte.RegistroI010New();
    semCorte.Receita(1);
    semCorte.RegistroI199New().NUM_PROC = "P";
    EXPECT_EQ(TBlocoI::Do(semCorte.Porcao(), "I199"), Linhas{"|I199|P|1|"}) << "opJusticaFederal is the first value";
    semCorte.Receita(1);
    semCorte.RegistroI199New().IND_PROC = TREVuOrigemProcesso::opNenhum;
    EXPECT_EQ(TBlocoI::Do(semCorte.Porcao(), "I199"), Linhas{"|I199|| |"});
}

TEST(EPCBlocoI, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        void (*adiciona)(TBloco_I&);
        const char* pai;
    } casos[] = {
        {"I100", [](TBloco_I& b) { b.RegistroI100New(); }, "I010"},
        {"I199", [](TBloco_I& b) { b.RegistroI199New(); }, "I100"},
        {"I300", [](TBloco_I& b) { b.RegistroI300New(); }, "I200"},
        {"I399", [](TBloco_I& b) { b.RegistroI399New(); }, "I300"},
    };
    for (const Caso& c : casos) {
        TBlocoI b;
        for (bool escrito : {false, true}) {
            if (escrito) {  // a portion written frees the revenues: the children need a new I100
                b.RegistroI010New();
                b.Receita(1);
                b.RegistroI200New();
                b.RegistroI300New();
                b.Porcao();
                if (std::string(c.registro) == "I100") continue;
            }
            try {
                c.adiciona(b);
                ADD_FAILURE() << c.registro << " attached";
            } catch (const EListError& e) {
                ADD_FAILURE() << c.registro << ": " << e.Message();
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), "O registro " + std::string(c.registro) + " deve ser filho do registro " +
                                           c.pai + ", e não existe nenhum " + c.pai + " pai!");
            }
        }
    }
}

}  // namespace
