#include "fiscal/sped/contribuicoes/REVuEPCBloco_M_Class.h"

#include "fiscal/common/registers/REVuTXTClass.h"
#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;
using TVersao = TREVuVersaoLeiauteSPEDContribuicoes;

struct TBlocoM : TBlocoTeste<TBloco_M> {
    using TBlocoTeste<TBloco_M>::TBlocoTeste;

    Linhas Escreve()
    {
        WriteRegistroM001();
        WriteRegistroM990();
        return Novas();
    }
};

const char* const kM200Zero = "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";
const char* const kM600Zero = "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";

// A contribution at the basic rate on 1000, its deferred amount unset and the earlier one zero.
template <class R>
void Contribuicao(R& r)
{
    r.VL_REC_BRT = r.VL_BC_CONT = r.VL_BC_CONT_AJUS = Currency(1000);
    r.VL_CONT_APUR = r.VL_CONT_PER = Currency::Parse("16.5");
    r.VL_CONT_DIFER_ANT = Currency();
}

TEST(EPCBlocoM, WithoutDataTwoLinesWhateverItHolds)
{
    TBlocoM b;
    b.RegistroM001New().IND_MOV = TREVuIndMov::imSemDados;
    b.RegistroM100New();
    b.RegistroM350New().VL_TOT_FOL = Currency(10);
    EXPECT_EQ(b.Escreve(), (Linhas{"|M001|1|", "|M990|2|"}));
    EXPECT_EQ(b.RegistroM100Count + b.RegistroM200Count + b.RegistroM350Count + b.RegistroM600Count, 0);
}

TEST(EPCBlocoM, WithDataTheConsolidationsAreAlwaysWritten)
{
    TBlocoM b;
    EXPECT_EQ(b.Escreve(), (Linhas{"|M001|0|", kM200Zero, kM600Zero, "|M990|4|"}));
    EXPECT_EQ(b.RegistroM200Count, 1);
    EXPECT_EQ(b.RegistroM600Count, 1);
    EXPECT_EQ(b.RegistroM100Count + b.RegistroM210Count + b.RegistroM350Count + b.RegistroM610Count, 0);

    // Three credits with one base each.
    TBlocoM tres;
    for (int i = 0; i < 3; ++i) {
        tres.RegistroM100New().COD_CRED = "101";
        tres.RegistroM105New().NAT_BC_CRED = i == 1 ? TREVuNatBcCred::bccVazio : TREVuNatBcCred::bccAqBensRevenda;
    }
    const Linhas linhas = tres.Escreve();
    EXPECT_EQ(TBlocoM::Codigos(linhas),
              (Linhas{"M001", "M100", "M105", "M100", "M105", "M100", "M105", "M200", "M600", "M990"}));
    EXPECT_EQ(linhas.back(), "|M990|10|");
    EXPECT_EQ(tres.RegistroM990().QTD_LIN_M, 10);
    EXPECT_EQ(TBlocoM::Do(linhas, "M105"), (Linhas{"|M105|01|01||||||||", "|M105||01||||||||", "|M105|01|01||||||||"}))
        << "a code never carries over";
    EXPECT_EQ(TBlocoM::Do(linhas, "M100").at(0), "|M100|101|0|||||0,00|0,00|0,00|0,00|0,00|0||0,00|");
}

TEST(EPCBlocoM, ContributionByLayoutVersion)
{
    struct Caso {
        TVersao versao;
        const char* m210;
    } casos[] = {
        {TVersao::vlVersao100, "|M210|01|1000,00|1000,00|1,6500|||16,50|0,00|0,00||0,00|16,50|"},
        {TVersao::vlVersao202, "|M210|01|1000,00|1000,00|1,6500|||16,50|0,00|0,00||0,00|16,50|"},
        {TVersao::vlVersao310, "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|||16,50|0,00|0,00||0,00|16,50|"},
        {TVersao::vlVersao320, "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|1,6500|||16,50|0,00|0,00||0,00|16,50|"},
    };
    for (const Caso& c : casos) {
        TBlocoM b;
        b.Bloco0.Registro0000().COD_VER = c.versao;
        TRegistroM210& m210 = b.RegistroM210New();
        Contribuicao(m210);
        m210.ALIQ_PIS = Currency::Parse("1.65");
        TRegistroM610& m610 = b.RegistroM610New();
        Contribuicao(m610);
        m610.ALIQ_COFINS = Currency::Parse("1.65");
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(TBlocoM::Do(linhas, "M210"), Linhas{c.m210}) << Ord(c.versao);
        std::string m610Linha = c.m210;
        m610Linha.replace(2, 1, "6");
        EXPECT_EQ(TBlocoM::Do(linhas, "M610"), Linhas{m610Linha}) << Ord(c.versao);
    }
    TBlocoM curta, longa;
    curta.Bloco0.Registro0000().COD_VER = TVersao::vlVersao202;
    longa.Bloco0.Registro0000().COD_VER = TVersao::vlVersao310;
    curta.RegistroM210New();
    longa.RegistroM210New();
    EXPECT_EQ(TBlocoM::Campos(TBlocoM::Do(curta.Escreve(), "M210").at(0)), 12);
    EXPECT_EQ(TBlocoM::Campos(TBlocoM::Do(longa.Escreve(), "M210").at(0)), 15);
}

TEST(EPCBlocoM, CooperativesGetTheirExclusionsAfterEveryContribution)
{
    struct Caso {
        TREVuIndNatPJ natureza;
        bool cooperativa;
    } casos[] = {
        {TREVuIndNatPJ::indNatPJSocCooperativa, true},
        {TREVuIndNatPJ::indNatPJSocCooperativaSCP, false},
        {TREVuIndNatPJ::indNatPJSocEmpresariaGeral, false},
    };
    for (const Caso& c : casos) {
        TBlocoM b;
        b.Bloco0.Registro0000().IND_NAT_PJ = c.natureza;
        b.RegistroM210New();
        b.RegistroM215New();
        b.RegistroM210New();
        b.RegistroM211New().IND_TIP_COOP = TREVuIndTipCoop::itcConsumo;
        b.RegistroM610New();
        const Linhas codigos = TBlocoM::Codigos(b.Escreve());
        const Linhas esperados = c.cooperativa ? Linhas{"M001", "M200", "M210", "M211", "M215", "M210",
                                                        "M211", "M600", "M610", "M611", "M990"}
                                               : Linhas{"M001", "M200", "M210", "M215", "M210", "M600", "M610", "M990"};
        EXPECT_EQ(codigos, esperados) << Ord(c.natureza);
        EXPECT_EQ(b.RegistroM211Count, c.cooperativa ? 2 : 0);
        EXPECT_EQ(b.RegistroM611Count, c.cooperativa ? 1 : 0);
    }

    TBlocoM b;
    b.Bloco0.Registro0000().IND_NAT_PJ = TREVuIndNatPJ::indNatPJSocCooperativa;
    b.RegistroM210New();
    TRegistroM211& m211 = b.RegistroM211New();
    EXPECT_EQ(&m211, &b.RegistroM211New()) << "the same M211 for the same M210";
    m211.IND_TIP_COOP = TREVuIndTipCoop::itcConsumo;
    m211.VL_BC_CONT = Currency(5);
    EXPECT_EQ(TBlocoM::Do(b.Escreve(), "M211"), Linhas{"|M211|02|0,00|0,00|0,00|5,00|"});
}

TEST(EPCBlocoM, PayrollOnlyAboveZero)
{
    struct Caso {
        const char* folha;
        bool escrito;
    } casos[] = {{"0", false}, {"-1", false}, {"0.01", true}};
    for (const Caso& c : casos) {
        TBlocoM b;
        TRegistroM350& m350 = b.RegistroM350New();
        m350.VL_TOT_FOL = Currency::Parse(c.folha);
        m350.VL_TOT_BC = Currency(100);
        m350.ALIQ_PIS_FOL = Currency(1);
        m350.VL_TOT_CONT_FOL = Currency(1);
        const Linhas m350Linhas = TBlocoM::Do(b.Escreve(), "M350");
        EXPECT_EQ(m350Linhas, c.escrito ? Linhas{"|M350|0,01|0,00|100,00|1,00|1,00|"} : Linhas{}) << c.folha;
        EXPECT_EQ(b.RegistroM350Count, c.escrito ? 1 : 0);
    }
}

TEST(EPCBlocoM, TheTreeInItsOrderAndForms)
{
    TBlocoM b;
    TRegistroM100& m100 = b.RegistroM100New();
    m100.COD_CRED = "101";
    m100.VL_BC_PIS = 0;
    m100.ALIQ_PIS = 0;
    m100.VL_CRED_DESC = Currency(3);
    TRegistroM110& m110 = b.RegistroM110New();
    m110.VL_AJ = Currency(2);
    m110.COD_AJ = TREVuCodAj::codAjEstorno;
    TRegistroM115& m115 = b.RegistroM115New();
    m115.DET_BC_CRED = Currency::Parse("1.5");
    m115.DET_ALIQ = Currency::Parse("1.65");
    TRegistroM205& m205 = b.RegistroM205New();
    m205.NUM_CAMPO = "8";
    m205.COD_REC = "6912";
    m205.VL_DEBITO = Currency(16);
    TRegistroM300& m300 = b.RegistroM300New();
    m300.PER_APUR = "122022";
    TRegistroM400& m400 = b.RegistroM400New();
    m400.CST_PIS = TREVuCstPis::stpisAliquotaZero;
    m400.VL_TOT_REC = Currency(50);
    m400.COD_CTA = "3.1";
    TRegistroM410& m410 = b.RegistroM410New();
    m410.NAT_REC = "101";
    m410.VL_REC = Currency(50);
    b.RegistroM500New().COD_CRED = "201";
    TRegistroM800& m800 = b.RegistroM800New();
    m800.CST_COFINS = TREVuCstCofins::stcofinsAliquotaZero;
    b.RegistroM810New().NAT_REC = "102";
    EXPECT_EQ(b.Escreve(), (Linhas{
                               "|M001|0|",
                               "|M100|101|0|0,00|0,0000|||0,00|0,00|0,00|0,00|0,00|0|3,00|0,00|",
                               "|M110|0|2,00|06||||",
                               "|M115|0,00|01|1,500|1,6500|||||",
                               kM200Zero,
                               "|M205|08|006912|16,00|",
                               "|M300|01|0,00|01|0,00|0,00|122022||",
                               "|M400|06|50,00|3.1||",
                               "|M410|101|50,00|||",
                               "|M500|201|0|||||0,00|0,00|0,00|0,00|0,00|0||0,00|",
                               kM600Zero,
                               "|M800|06|0,00|||",
                               "|M810|102|0,00|||",
                               "|M990|14|",
                           }));
}

TEST(EPCBlocoM, ValuesThatCannotBeWrittenStopTheBlock)
{
    TBlocoM amount;
    amount.RegistroM100New().VL_CRED_DESC = "três";
    try {
        amount.WriteRegistroM001();
        ADD_FAILURE() << "written";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }

    TBlocoM codigo;
    codigo.RegistroM210New().COD_CONT = static_cast<TREVuCodCont>(99);
    try {
        codigo.WriteRegistroM001();
        ADD_FAILURE() << "written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Valor informado inválido para ser convertido em TREVuCodCont");
    }
    EXPECT_EQ(TBlocoM::Do(codigo.Novas(), "M210"), Linhas{});
}

TEST(EPCBlocoM, LookUpsFindTheFirstExactMatch)
{
    TBlocoM b;
    TRegistroM001& m001 = b.RegistroM001New();
    EXPECT_EQ(m001.LocalizaRegistroM400(TREVuCstPis::stpisAliquotaZero, "C", "D"), nullptr);
    TRegistroM400& primeiro = b.RegistroM400New();
    primeiro.CST_PIS = TREVuCstPis::stpisAliquotaZero;
    primeiro.COD_CTA = "C";
    primeiro.DESC_COMPL = "D";
    TRegistroM400& segundo = b.RegistroM400New();
    segundo.CST_PIS = TREVuCstPis::stpisAliquotaZero;
    segundo.COD_CTA = "C";
    segundo.DESC_COMPL = "D";
    struct Caso {
        TREVuCstPis cst;
        const char* conta;
        const char* complemento;
        TRegistroM400* esperado;
    } casos[] = {
        {TREVuCstPis::stpisAliquotaZero, "C", "D", &primeiro},
        {TREVuCstPis::stpisAliquotaZero, "c", "D", nullptr},
        {TREVuCstPis::stpisAliquotaZero, "C", "d", nullptr},
        {TREVuCstPis::stpisIsentaContribuicao, "C", "D", nullptr},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(m001.LocalizaRegistroM400(c.cst, c.conta, c.complemento), c.esperado) << c.conta << c.complemento;

    b.RegistroM410New().NAT_REC = "101";
    EXPECT_EQ(segundo.LocalizaRegistroM410("101", "", ""), &segundo.RegistroM410.Items(0));
    EXPECT_EQ(primeiro.LocalizaRegistroM410("101", "", ""), nullptr) << "the new M410 went under the last M400";

    TRegistroM800& m800 = b.RegistroM800New();
    m800.COD_CTA = "X";
    EXPECT_EQ(m001.LocalizaRegistroM800(TREVuCstCofins::stcofinsValorAliquotaNormal, "X", ""), &m800);
    b.RegistroM810New().DESC_COMPL = "Y";
    EXPECT_EQ(m800.LocalizaRegistroM810("", "", "Y"), &m800.RegistroM810.Items(0));
    EXPECT_EQ(m800.LocalizaRegistroM810("", "", "y"), nullptr);
}

TEST(EPCBlocoM, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        void (*prepara)(TBloco_M&);
        void (*adiciona)(TBloco_M&);
        const char* pai;
    } casos[] = {
        {"M105", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM105New(); }, "M100"},
        {"M115", [](TBloco_M& b) { b.RegistroM100New(); }, [](TBloco_M& b) { b.RegistroM115New(); }, "M110"},
        {"M211", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM211New(); }, "M210"},
        {"M225", [](TBloco_M& b) { b.RegistroM210New(); }, [](TBloco_M& b) { b.RegistroM225New(); }, "M220"},
        {"M410", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM410New(); }, "M400"},
        {"M515", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM515New(); }, "M510"},
        {"M630", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM630New(); }, "M610"},
        {"M810", [](TBloco_M&) {}, [](TBloco_M& b) { b.RegistroM810New(); }, "M800"},
    };
    for (const Caso& c : casos) {
        TBlocoM b;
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
