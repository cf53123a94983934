#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoCTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace contribuicoes;
using V = TREVuVersaoLeiauteSPEDContribuicoes;

// The register codes of `linhas`, in order.
std::vector<std::string> Codigos(const Linhas& linhas)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas) r.push_back(l.substr(1, 4));
    return r;
}

// One record of every group and child under one establishment, the CF-e group included.
void UmDeCada(TBloco_C& b)
{
    b.RegistroC010New();
    b.RegistroC860New();  // added first: the order of the lines is the block's, not the filler's
    b.RegistroC870New();
    b.RegistroC880New();
    b.RegistroC890New();
    b.RegistroC800New();
    b.RegistroC810New();
    b.RegistroC820New();
    b.RegistroC830New();
    b.RegistroC600New();
    b.RegistroC609New();
    b.RegistroC605New();
    b.RegistroC601New();
    b.RegistroC500New();
    b.RegistroC501New();
    b.RegistroC505New();
    b.RegistroC509New();
    b.RegistroC490New();
    b.RegistroC499New();
    b.RegistroC491New();
    b.RegistroC495New();
    b.RegistroC400New();
    b.RegistroC489New();
    b.RegistroC405New();
    b.RegistroC485New();
    b.RegistroC481New();
    b.RegistroC395New();
    b.RegistroC396New();
    b.RegistroC380New();
    b.RegistroC385New();
    b.RegistroC381New();
    b.RegistroC100New();
    b.RegistroC175New();
    b.RegistroC170New();
}

TEST(EPCBlocoCGrupos, TheGroupsComeInTheBlocksOrderAndTheSatSummariesFromMay2015)
{
    const std::vector<std::string> ate860{"C001", "C010", "C100", "C170", "C175", "C380", "C381", "C385",
                                          "C395", "C396", "C400", "C405", "C481", "C485", "C489", "C490",
                                          "C491", "C495", "C499", "C500", "C501", "C505", "C509", "C600",
                                          "C601", "C605", "C609"};
    std::vector<std::string> comC860 = ate860;
    for (const char* c : {"C860", "C870", "C880", "C890"}) comC860.push_back(c);
    const struct {
        const char* Caso;
        TDateTime Inicio;
        std::vector<std::string> Codigos;
    } cases[] = {
        {"30 April 2015", EncodeDate(2015, 4, 30), ate860},
        {"1 May 2015", EncodeDate(2015, 5, 1), comC860},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b(c.Inicio);
        UmDeCada(b);
        EXPECT_EQ(Codigos(b.Passagem()), c.Codigos) << c.Caso;
        const bool comSat = c.Codigos.size() > ate860.size();
        EXPECT_EQ(b.RegistroC860Count + b.RegistroC870Count + b.RegistroC880Count + b.RegistroC890Count,
                  comSat ? 4 : 0)
            << c.Caso;
        const TRegistroC010& c010 = b.RegistroC001().RegistroC010.Items(0);
        EXPECT_EQ(c010.RegistroC860.Count(), comSat ? 0 : 1) << c.Caso << ": unwritten summaries stay";
        EXPECT_EQ(c010.RegistroC800.Count(), 1) << c.Caso << ": the CF-e group is never written";
        EXPECT_EQ(b.RegistroC800Count + b.RegistroC810Count + b.RegistroC820Count + b.RegistroC830Count, 0) << c.Caso;
        EXPECT_EQ(c010.RegistroC100.Count() + c010.RegistroC380.Count() + c010.RegistroC400.Count() +
                      c010.RegistroC500.Count() + c010.RegistroC600.Count(),
                  0)
            << c.Caso << ": written groups are freed";
        EXPECT_EQ(b.Fecha().back(), "|C990|" + std::to_string(c.Codigos.size() + 1) + "|") << c.Caso;
    }
}

TEST(EPCBlocoCGrupos, TheKeyOfC500ClosesItsLineFromLayout320)
{
    const struct {
        V Versao;
        const char* Chave;
        const char* Fim;
    } cases[] = {
        {V::vlVersao310, "35230111222333000181660010000001231000001234", ""},
        {V::vlVersao320, "35230111222333000181660010000001231000001234", "35230111222333000181660010000001231000001234|"},
        {V::vlVersao320, "", "|"},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b;
        b.Bloco0.Registro0000().COD_VER = c.Versao;
        b.RegistroC010New();
        TRegistroC500& r = b.RegistroC500New();
        r.COD_PART = "F1";
        r.COD_MOD = "6";
        r.SER = "U";
        r.NUM_DOC = 123;
        r.DT_DOC = EncodeDate(2023, 1, 5);
        r.DT_ENT = EncodeDate(2023, 1, 6);
        r.VL_DOC = Currency(50);
        r.VL_ICMS = Currency(9);
        r.VL_PIS = Currency::FromDouble(0.83);
        r.VL_COFINS = Currency::FromDouble(3.8);
        r.CHV_DOCe = c.Chave;
        EXPECT_EQ(TBlocoCTeste::Do(b.Passagem(), "C500"),
                  Linhas{std::string("|C500|F1|06|00|U|000|000000123|05012023|06012023|50,00|9,00||0,83|3,80|") + c.Fim})
            << Ord(c.Versao) << " " << c.Chave;
    }
}

TEST(EPCBlocoCGrupos, NumbersFilledToTheirWidthOrLeftEmpty)
{
    TBlocoCTeste b;
    b.RegistroC010New();
    TRegistroC380& c380 = b.RegistroC380New();
    c380.COD_MOD = "2";
    c380.DT_DOC_INI = EncodeDate(2023, 1, 1);
    c380.DT_DOC_FIN = EncodeDate(2023, 1, 31);
    c380.NUM_DOC_FIN = 15;  // NUM_DOC_INI 0
    c380.VL_DOC = Currency(10);
    TRegistroC400& c400 = b.RegistroC400New();
    c400.COD_MOD = "2D";
    c400.ECF_MOD = "MOD";
    c400.ECF_FAB = "FAB123";
    c400.ECF_CX = 1;
    TRegistroC405& c405 = b.RegistroC405New();
    c405.DT_DOC = EncodeDate(2023, 1, 31);
    c405.CRO = 1;  // CRZ 0
    c405.NUM_COO_FIN = 1234;
    c405.GT_FIN = Currency(1000);
    c405.VL_BRT = Currency(100);
    TRegistroC600& c600 = b.RegistroC600New();
    c600.COD_MOD = "6";
    c600.COD_MUN = 3550308;
    c600.SER = "1";
    c600.COD_CONS = 1;
    c600.QTD_CONS = 10;
    c600.DT_DOC = EncodeDate(2023, 1, 31);
    c600.VL_DOC = Currency(500);
    c600.CONS = 1000;
    c600.VL_FORN = Currency(500);
    c600.VL_PIS = Currency::FromDouble(8.25);
    c600.VL_COFINS = Currency(38);
    const Linhas linhas = b.Passagem();
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C380"), Linhas{"|C380|02|01012023|31012023||000015|10,00|0,00|"});
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C400"), Linhas{"|C400|2D|MOD|FAB123|001|"});
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C405"), Linhas{"|C405|31012023|001|000000|001234|1000,00|100,00|"});
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C600"),
              Linhas{"|C600|06|3550308|0001|000|01|10|0|31012023|500,00|0,00|1000|500,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                     "0,00|8,25|38,00|"});
}

TEST(EPCBlocoCGrupos, RatesOfC870ByTheTaxSituation)
{
    const struct {
        const char* Caso;
        TREVuCstPis Cst;
        Variant Aliquota;
        const char* Linha;
    } cases[] = {
        {"05, unset", TREVuCstPis::stpisValorAliquotaPorST, Variant(), "|C870|P1|5102|0,00|0,00|05|0,00||0,00|05|0,00||0,00||"},
        {"05, zero", TREVuCstPis::stpisValorAliquotaPorST, 0.0, "|C870|P1|5102|0,00|0,00|05|0,00||0,00|05|0,00||0,00||"},
        {"05, 1.65", TREVuCstPis::stpisValorAliquotaPorST, 1.65,
         "|C870|P1|5102|0,00|0,00|05|0,00|1,6500|0,00|05|0,00|1,6500|0,00||"},
        {"01, unset", TREVuCstPis::stpisValorAliquotaNormal, Variant(),
         "|C870|P1|5102|0,00|0,00|01|0,00|0,0000|0,00|01|0,00|0,0000|0,00||"},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b(EncodeDate(2023, 1, 1));
        b.RegistroC010New();
        b.RegistroC860New();
        TRegistroC870& r = b.RegistroC870New();
        r.COD_ITEM = "P1";
        r.CFOP = "5102";
        r.CST_PIS = c.Cst;
        r.CST_COFINS = static_cast<TREVuCstCofins>(Ord(c.Cst));
        r.ALIQ_PIS = c.Aliquota;
        r.ALIQ_COFINS = c.Aliquota;
        EXPECT_EQ(TBlocoCTeste::Do(b.Passagem(), "C870"), Linhas{c.Linha}) << c.Caso;
    }
}

TEST(EPCBlocoCGrupos, QuantitiesOfC880ThroughTheMaskAndEmptyCreditBasesAfterACode)
{
    TBlocoCTeste b;
    b.RegistroC010New();
    b.RegistroC395New();
    b.RegistroC396New().NAT_BC_CRED = TREVuNatBcCred::bccAqBensRevenda;
    b.RegistroC396New();
    b.RegistroC500New();
    b.RegistroC501New().NAT_BC_CRED = TREVuNatBcCred::bccEstoqueAberturaBens;
    b.RegistroC501New().ALIQ_PIS = Currency::FromDouble(1.65);
    b.RegistroC505New().NAT_BC_CRED = TREVuNatBcCred::bccAtPresServ;
    b.RegistroC505New();
    b.RegistroC860New();
    TRegistroC880& c880 = b.RegistroC880New();
    c880.QUANT_BC_PIS = 10.5;
    c880.ALIQ_PIS_QUANT = 0.1234;
    const Linhas linhas = b.Passagem();
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C396"), (Linhas{"|C396||0,00|0,00|01|01|0,00|0,0000|0,00|01|0,00|0,0000|0,00||",
                                                        "|C396||0,00|0,00||01|0,00|0,0000|0,00|01|0,00|0,0000|0,00||"}));
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C501"),
              (Linhas{"|C501|01|0,00|18|0,00|0,0000|0,00||", "|C501|01|0,00||0,00|1,6500|0,00||"}));
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C505"), (Linhas{"|C505|01|0,00|17|0,00|0,0000|0,00||", "|C505|01|0,00||0,00|0,0000|0,00||"}));
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C880"), Linhas{"|C880||0000|0,00|01|10,50|0,12|0,00|01|0,00|0,00|0,00||"});
}

}  // namespace
