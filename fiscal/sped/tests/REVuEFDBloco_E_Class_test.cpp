#include "fiscal/sped/efd/REVuEFDBloco_E_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block E as the EFD component sets it, with the file's block 0 giving the layout version.
struct TBlocoE {
    TBloco_0 Bloco0;
    TBloco_E Bloco{Bloco0};

    explicit TBlocoE(V versao = V::vlVersao119, TDateTime ini = EncodeDate(2023, 1, 1),
                     TDateTime fin = EncodeDate(2023, 1, 31))
    {
        Bloco.Delimitador = "|";
        Bloco.CurMascara = "#0.00";
        Bloco.TrimString = true;
        Bloco.DT_INI = ini;
        Bloco.DT_FIN = fin;
        Bloco0.Registro0000().COD_VER = versao;
    }

    void ComDados() { Bloco.RegistroE001New().IND_MOV = TREVuIndMov::imComDados; }

    // The block's writers in the component's order.
    std::vector<std::string> Escreve()
    {
        Bloco.WriteRegistroE001();
        Bloco.WriteRegistroE990();
        std::vector<std::string> linhas;
        for (const std::string& l : Bloco.Conteudo) linhas.push_back(l);
        return linhas;
    }
};

// The lines of `linhas` that begin with "|<codigo>|".
std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

// The fields of a line after its register code.
int Campos(const std::string& linha)
{
    int delimitadores = 0;
    for (char c : linha) delimitadores += c == '|';
    return delimitadores - 2;
}

// The twenty-four counters in their order.
std::vector<int> Contadores(const TBloco_E& b)
{
    return {b.RegistroE100Count, b.RegistroE110Count, b.RegistroE111Count, b.RegistroE112Count,
            b.RegistroE113Count, b.RegistroE115Count, b.RegistroE116Count, b.RegistroE200Count,
            b.RegistroE210Count, b.RegistroE220Count, b.RegistroE230Count, b.RegistroE240Count,
            b.RegistroE250Count, b.RegistroE300Count, b.RegistroE310Count, b.RegistroE311Count,
            b.RegistroE312Count, b.RegistroE313Count, b.RegistroE316Count, b.RegistroE500Count,
            b.RegistroE510Count, b.RegistroE520Count, b.RegistroE530Count, b.RegistroE531Count};
}

// The fields of an adjustment (E111, E220, E311), whose child lists stay as they are.
template <class TAjuste>
void Ajuste(TAjuste& r, const char* codigo, const char* descricao, Currency valor)
{
    r.COD_AJ_APUR = codigo;
    r.DESCR_COMPL_AJ = descricao;
    r.VL_AJ_APUR = valor;
}

// One record of every register of the block, filled as a January 2023 assessment; the second E111
// is created after the first one's E112, so the E113 that follows goes under the second.
void PreencheTudo(TBlocoE& f)
{
    TBloco_E& b = f.Bloco;
    f.ComDados();
    const TDateTime ini = EncodeDate(2023, 1, 1);
    const TDateTime fin = EncodeDate(2023, 1, 31);

    TRegistroE100& e100 = b.RegistroE100New();
    e100.DT_INI = ini;
    e100.DT_FIN = fin;
    TRegistroE110& e110 = b.RegistroE110New();
    e110.VL_TOT_DEBITOS = 1000;
    e110.VL_TOT_CREDITOS = 820;
    e110.VL_SLD_APURADO = 180;
    e110.VL_ICMS_RECOLHER = 180;
    Ajuste(b.RegistroE111New(), "SP020000", "AJUSTE", 10);
    b.RegistroE112New() = TRegistroE112{"DA1", "P1", TREVuOrigemProcesso::opSefaz, "PROC", "T"};
    Ajuste(b.RegistroE111New(), "SP020001", "OUTRO", Currency::FromRaw(25000));
    b.RegistroE113New() = TRegistroE113{"F1", "55", "1", "", "123", EncodeDate(2023, 1, 10), "CHV1", "I1", 10};
    b.RegistroE115New() = TRegistroE115{"SP000001", 5, "INFO"};
    b.RegistroE116New() = TRegistroE116{"000", 180, EncodeDate(2023, 2, 9), "046-2", "", TREVuOrigemProcesso::opNenhum,
                                        "", "", "012023"};

    TRegistroE200& e200 = b.RegistroE200New();
    e200.UF = "RJ";
    e200.DT_INI = ini;
    e200.DT_FIN = fin;
    TRegistroE210& e210 = b.RegistroE210New();
    e210.IND_MOV_ST = TREVuMovimentoST::mstComOperacaoST;
    e210.VL_RETENCAO_ST = 50;
    e210.VL_ICMS_RECOL_ST = 50;
    Ajuste(b.RegistroE220New(), "RJ120001", "AJ ST", 2);
    b.RegistroE230New() = TRegistroE230{"", "PR", TREVuOrigemProcesso::opJusticaFederal, "JF", ""};
    b.RegistroE240New() = TRegistroE240{"C1", "55", "2", "", "9", EncodeDate(2023, 1, 5), "CHV2", "I2", 2};
    b.RegistroE250New() = TRegistroE250{"999", 50, EncodeDate(2023, 2, 10), "100099", "",
                                        TREVuOrigemProcesso::opNenhum, "", "", "012023"};

    TRegistroE300& e300 = b.RegistroE300New();
    e300.UF = "MG";
    e300.DT_INI = ini;
    e300.DT_FIN = fin;
    TRegistroE310& e310 = b.RegistroE310New();
    e310.IND_MOV_DIFAL = TREVuMovimentoDIFAL::mDifalComOperacaoICMS;
    e310.VL_RECOL_DIFAL = 30;
    Ajuste(b.RegistroE311New(), "MG100001", "D", 1);
    b.RegistroE312New() = TRegistroE312{"DA3", "", TREVuOrigemProcesso::opNenhum, "", ""};
    b.RegistroE313New() = TRegistroE313{"C2", "55", "1", "", "77", "CHV3", EncodeDate(2023, 1, 20), "I3", 1};
    b.RegistroE316New() = TRegistroE316{"000", 30, EncodeDate(2023, 2, 9), "REC", "", TREVuOrigemProcesso::opOutros,
                                        "", "", "012023"};

    TRegistroE500& e500 = b.RegistroE500New();
    e500.IND_APUR = TREVuApuracaoIPI::iaMensal;
    e500.DT_INI = ini;
    e500.DT_FIN = fin;
    b.RegistroE510New() = TRegistroE510{"5102", "50", 1000, 1000, 100};
    TRegistroE520& e520 = b.RegistroE520New();
    e520.VL_DEB_IPI = 100;
    e520.VL_CRED_IPI = 40;
    e520.VL_SD_IPI = 60;
    TRegistroE530& e530 = b.RegistroE530New();
    e530.IND_AJ = TREVuTipoAjuste::ajCredito;
    e530.VL_AJ = 3;
    e530.COD_AJ = "001";
    e530.IND_DOC = TREVuOrigemDocto::odOutros;
    e530.NUM_DOC = "N1";
    e530.DESCR_AJ = "D";
    b.RegistroE531New() = TRegistroE531{"F1", "55", "1", "", "5", EncodeDate(2023, 1, 3), "CHV4", "I1", 3};
}

TEST(EFDBlocoE, WithoutDataOnlyTheOpeningAndClosing)
{
    TBlocoE f;
    PreencheTudo(f);
    f.Bloco.RegistroE001().IND_MOV = TREVuIndMov::imSemDados;
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|E001|1|", "|E990|2|"}));
    EXPECT_EQ(Contadores(f.Bloco), std::vector<int>(24, 0));
}

TEST(EFDBlocoE, OneEmptyAssessmentPeriod)
{
    TBlocoE f(V::vlVersao109);
    f.ComDados();
    f.Bloco.RegistroE100New();
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{
                               "|E001|0|",
                               "|E100|||",
                               "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                               "|E990|4|",
                           }));
    EXPECT_EQ(f.Bloco.RegistroE100Count, 1);
    EXPECT_EQ(f.Bloco.RegistroE110Count, 1);
}

TEST(EFDBlocoE, TheWholeTreeDepthFirst)
{
    TBlocoE f;
    PreencheTudo(f);
    EXPECT_EQ(f.Escreve(),
              (std::vector<std::string>{
                  "|E001|0|",
                  "|E100|01012023|31012023|",
                  "|E110|1000,00|0,00|0,00|0,00|820,00|0,00|0,00|0,00|0,00|180,00|0,00|180,00|0,00|0,00|",
                  "|E111|SP020000|AJUSTE|10,00|",
                  "|E112|DA1|P1|0|PROC|T|",
                  "|E111|SP020001|OUTRO|2,50|",
                  "|E113|F1|55|1||123|10012023|I1|10,00|CHV1|",
                  "|E115|SP000001|5,00|INFO|",
                  "|E116|000|180,00|09022023|046-2|||||012023|",
                  "|E200|RJ|01012023|31012023|",
                  "|E210|1|0,00|0,00|0,00|0,00|0,00|50,00|0,00|0,00|0,00|0,00|50,00|0,00|0,00|",
                  "|E220|RJ120001|AJ ST|2,00|",
                  "|E230||PR|1|JF||",
                  "|E240|C1|55|2||9|05012023|I2|2,00|CHV2|",
                  "|E250|999|50,00|10022023|100099|||||012023|",
                  "|E300|MG|01012023|31012023|",
                  "|E310|1|0,00|0,00|0,00|0,00|0,00|0,00|0,00|30,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                  "0,00|0,00|",
                  "|E311|MG100001|D|1,00|",
                  "|E312|DA3||9|||",
                  "|E313|C2|55|1||77|CHV3|20012023|I3|1,00|",
                  "|E316|000|30,00|09022023|REC||9|||012023|",
                  "|E500|0|01012023|31012023|",
                  "|E510|5102|50|1000,00|1000,00|100,00|",
                  "|E520|0,00|100,00|40,00|0,00|0,00|0,00|60,00|",
                  "|E530|1|3,00|001|9|N1|D|",
                  "|E531|F1|55|1||5|03012023|I1|3,00|CHV4|",
                  "|E990|27|",
              }));
    std::vector<int> esperados(24, 1);
    esperados[2] = 2;  // two E111
    EXPECT_EQ(Contadores(f.Bloco), esperados);
}

TEST(EFDBlocoE, AChildWithoutItsParentIsRefused)
{
    using FPreparo = std::function<void(TBloco_E&)>;
    const FPreparo nada = [](TBloco_E&) {};
    const FPreparo comE100 = [](TBloco_E& b) { b.RegistroE100New(); };
    const FPreparo comE210 = [](TBloco_E& b) {
        b.RegistroE200New();
        b.RegistroE210New();
    };
    const FPreparo comE310 = [](TBloco_E& b) {
        b.RegistroE300New();
        b.RegistroE310New();
    };
    const FPreparo comE520 = [](TBloco_E& b) {
        b.RegistroE500New();
        b.RegistroE520New();
    };
    const struct {
        const char* Caso;
        const char* Filho;
        const char* Pai;
        FPreparo Prepara;
        std::function<void(TBloco_E&)> Adiciona;
    } cases[] = {
        {"E110 without E100", "E110", "E100", nada, [](TBloco_E& b) { b.RegistroE110New(); }},
        {"E111 before any E100", "E111", "E110", nada, [](TBloco_E& b) { b.RegistroE111New(); }},
        {"E111 with only an E200", "E111", "E110", [](TBloco_E& b) { b.RegistroE200New(); },
         [](TBloco_E& b) { b.RegistroE111New(); }},
        {"E112 without E111", "E112", "E111", comE100, [](TBloco_E& b) { b.RegistroE112New(); }},
        {"E112 without E100", "E112", "E111", nada, [](TBloco_E& b) { b.RegistroE112New(); }},
        {"E113 without E111", "E113", "E111", comE100, [](TBloco_E& b) { b.RegistroE113New(); }},
        {"E115 without E100", "E115", "E110", nada, [](TBloco_E& b) { b.RegistroE115New(); }},
        {"E116 without E100", "E116", "E110", nada, [](TBloco_E& b) { b.RegistroE116New(); }},
        {"E210 without E200", "E210", "E200", nada, [](TBloco_E& b) { b.RegistroE210New(); }},
        {"E220 without E210", "E220", "E210", [](TBloco_E& b) { b.RegistroE200New(); },
         [](TBloco_E& b) { b.RegistroE220New(); }},
        {"E230 without E220", "E230", "E220", comE210, [](TBloco_E& b) { b.RegistroE230New(); }},
        {"E230 without E200", "E230", "E220", nada, [](TBloco_E& b) { b.RegistroE230New(); }},
        {"E240 without E220", "E240", "E220", comE210, [](TBloco_E& b) { b.RegistroE240New(); }},
        {"E250 without E210", "E250", "E210", [](TBloco_E& b) { b.RegistroE200New(); },
         [](TBloco_E& b) { b.RegistroE250New(); }},
        {"E310 without E300", "E310", "E300", nada, [](TBloco_E& b) { b.RegistroE310New(); }},
        {"E311 without E310", "E311", "E310", [](TBloco_E& b) { b.RegistroE300New(); },
         [](TBloco_E& b) { b.RegistroE311New(); }},
        {"E312 without E311", "E312", "E311", comE310, [](TBloco_E& b) { b.RegistroE312New(); }},
        {"E313 without E311", "E313", "E311", comE310, [](TBloco_E& b) { b.RegistroE313New(); }},
        {"E316 without E310", "E316", "E310", [](TBloco_E& b) { b.RegistroE300New(); },
         [](TBloco_E& b) { b.RegistroE316New(); }},
        {"E510 without E500", "E510", "E500", nada, [](TBloco_E& b) { b.RegistroE510New(); }},
        {"E520 without E500", "E520", "E500", nada, [](TBloco_E& b) { b.RegistroE520New(); }},
        {"E530 without E520", "E530", "E520", [](TBloco_E& b) { b.RegistroE500New(); },
         [](TBloco_E& b) { b.RegistroE530New(); }},
        {"E531 without E530", "E531", "E530", comE520, [](TBloco_E& b) { b.RegistroE531New(); }},
        {"E531 without E500", "E531", "E530", nada, [](TBloco_E& b) { b.RegistroE531New(); }},
    };
    for (const auto& c : cases) {
        TBlocoE f;
        c.Prepara(f.Bloco);
        try {
            c.Adiciona(f.Bloco);
            ADD_FAILURE() << c.Caso << ": attached";
        } catch (const EListError& e) {
            ADD_FAILURE() << c.Caso << ": the list's index error " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.Filho) + " deve ser filho do registro " + c.Pai +
                                       ", e não existe nenhum " + c.Pai + " pai!")
                << c.Caso;
        }
    }
}

TEST(EFDBlocoE, ChildrenGoUnderTheLastParent)
{
    TBlocoE f;
    f.ComDados();
    f.Bloco.RegistroE500New();
    f.Bloco.RegistroE510New().CFOP = "1101";
    f.Bloco.RegistroE500New().IND_APUR = TREVuApuracaoIPI::iaDecendial;
    f.Bloco.RegistroE510New().CFOP = "2101";
    f.Bloco.RegistroE510New().CFOP = "3101";
    const std::vector<std::string> linhas = f.Escreve();
    const std::vector<std::string> esperadas{
        "|E500|0|||",
        "|E510|1101||0,00|0,00|0,00|",
        "|E500|1|||",
        "|E510|2101||0,00|0,00|0,00|",
        "|E510|3101||0,00|0,00|0,00|",
    };
    EXPECT_EQ(std::vector<std::string>(linhas.begin() + 1, linhas.end() - 1), esperadas);
    EXPECT_EQ(f.Bloco.RegistroE510Count, 3);
}

TEST(EFDBlocoE, TheKeyOfE113ByVersionAndPeriod)
{
    const struct {
        const char* Caso;
        V Versao;
        TDateTime Inicio;
        const char* Linha;
        int Campos;
    } cases[] = {
        {"1.02: key after the date", V::vlVersao102, EncodeDate(2016, 12, 1), "|E113|F1|55|1||123|10122016|CHV|I1|10,00|",
         9},
        {"1.19 in December 2016: no key", V::vlVersao119, EncodeDate(2016, 12, 1), "|E113|F1|55|1||123|10122016|I1|10,00|",
         8},
        {"1.19 in January 2017: key last", V::vlVersao119, EncodeDate(2017, 1, 1),
         "|E113|F1|55|1||123|10122016|I1|10,00|CHV|", 9},
        {"1.01 in January 2017: key last", V::vlVersao101, EncodeDate(2017, 1, 1),
         "|E113|F1|55|1||123|10122016|I1|10,00|CHV|", 9},
        {"1.03 in December 2016: no key", V::vlVersao103, EncodeDate(2016, 12, 1),
         "|E113|F1|55|1||123|10122016|I1|10,00|", 8},
    };
    for (const auto& c : cases) {
        TBlocoE f(c.Versao, c.Inicio, c.Inicio + 30);
        f.ComDados();
        f.Bloco.RegistroE100New();
        f.Bloco.RegistroE111New();
        f.Bloco.RegistroE113New() = TRegistroE113{"F1", "55", "1", "", "123", EncodeDate(2016, 12, 10), "CHV", "I1", 10};
        const std::vector<std::string> e113 = Do(f.Escreve(), "E113");
        ASSERT_EQ(e113.size(), 1u) << c.Caso;
        EXPECT_EQ(e113[0], c.Linha) << c.Caso;
        EXPECT_EQ(Campos(e113[0]), c.Campos) << c.Caso;
    }
}

TEST(EFDBlocoE, TheLayoutOfE310ByTheEndOfThePeriod)
{
    // The amounts 1 to 22 in the order the record declares them, so each field shows where it went.
    Currency TRegistroE310::*const valores[] = {
        &TRegistroE310::VL_SLD_CRED_ANT_DIF,  &TRegistroE310::VL_TOT_DEBITOS_DIFAL,
        &TRegistroE310::VL_OUT_DEB_DIFAL,     &TRegistroE310::VL_TOT_CREDITOS_DIFAL,
        &TRegistroE310::VL_OUT_CRED_DIFAL,    &TRegistroE310::VL_SLD_DEV_ANT_DIFAL,
        &TRegistroE310::VL_DEDUCOES_DIFAL,    &TRegistroE310::DEB_ESP_DIFAL,
        &TRegistroE310::VL_RECOL_DIFAL,       &TRegistroE310::VL_SLD_CRED_TRANSPORTAR_DIFAL,
        &TRegistroE310::VL_SLD_CRED_ANT_FCP,  &TRegistroE310::VL_TOT_DEB_FCP,
        &TRegistroE310::VL_OUT_DEB_FCP,       &TRegistroE310::VL_TOT_CRED_FCP,
        &TRegistroE310::VL_OUT_CRED_FCP,      &TRegistroE310::VL_SLD_DEV_ANT_FCP,
        &TRegistroE310::VL_DEDUCOES_FCP,      &TRegistroE310::VL_RECOL_FCP,
        &TRegistroE310::VL_SLD_CRED_TRANSPORTAR_FCP, &TRegistroE310::DEB_ESP_FCP,
        &TRegistroE310::VL_RECOL,             &TRegistroE310::VL_SLD_CRED_TRANSPORTAR,
    };
    const struct {
        const char* Caso;
        TDateTime Inicio;
        TDateTime Fim;
        const char* Linha;
        int Campos;
    } cases[] = {
        {"December 2016", EncodeDate(2016, 12, 1), EncodeDate(2016, 12, 31),
         "|E310|1|1,00|2,00|3,00|12,00|4,00|14,00|5,00|6,00|7,00|21,00|22,00|8,00|", 13},
        {"January 2017", EncodeDate(2017, 1, 1), EncodeDate(2017, 1, 31),
         "|E310|1|1,00|2,00|3,00|4,00|5,00|6,00|7,00|9,00|10,00|8,00|11,00|12,00|13,00|14,00|15,00|16,00|17,00|"
         "18,00|19,00|20,00|",
         21},
        {"ending at noon of 31 December 2016", EncodeDate(2016, 12, 1), EncodeDate(2016, 12, 31) + 0.5,
         "|E310|1|1,00|2,00|3,00|4,00|5,00|6,00|7,00|9,00|10,00|8,00|11,00|12,00|13,00|14,00|15,00|16,00|17,00|"
         "18,00|19,00|20,00|",
         21},
    };
    for (const auto& c : cases) {
        TBlocoE f(V::vlVersao110, c.Inicio, c.Fim);
        f.ComDados();
        f.Bloco.RegistroE300New();
        TRegistroE310& r = f.Bloco.RegistroE310New();
        r.IND_MOV_DIFAL = TREVuMovimentoDIFAL::mDifalComOperacaoICMS;
        int n = 0;
        for (Currency TRegistroE310::*campo : valores) r.*campo = ++n;
        const std::vector<std::string> e310 = Do(f.Escreve(), "E310");
        ASSERT_EQ(e310.size(), 1u) << c.Caso;
        EXPECT_EQ(e310[0], c.Linha) << c.Caso;
        EXPECT_EQ(Campos(e310[0]), c.Campos) << c.Caso;
    }
}

TEST(EFDBlocoE, TheDifalGroupFromLayout109)
{
    const struct {
        V Versao;
        std::vector<std::string> Linhas;
        int Fechamento;
    } cases[] = {
        {V::vlVersao108, {}, 2},
        {V::vlVersao109,
         {"|E300|MG|||", "|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                         "0,00|0,00|0,00|",
          "|E311|||0,00|", "|E312|||0|||", "|E313|||||||||0,00|", "|E316||0,00||||0||||"},
         8},
    };
    for (const auto& c : cases) {
        TBlocoE f(c.Versao);
        f.ComDados();
        f.Bloco.RegistroE300New().UF = "MG";
        f.Bloco.RegistroE310New();
        f.Bloco.RegistroE311New();
        f.Bloco.RegistroE312New();
        f.Bloco.RegistroE313New();
        f.Bloco.RegistroE316New();
        const std::vector<std::string> linhas = f.Escreve();
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + 1, linhas.end() - 1), c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(linhas.back(), "|E990|" + std::to_string(c.Fechamento) + "|") << Ord(c.Versao);
        const int contado = c.Versao >= V::vlVersao109 ? 1 : 0;
        EXPECT_EQ((std::vector<int>{f.Bloco.RegistroE300Count, f.Bloco.RegistroE310Count, f.Bloco.RegistroE311Count,
                                    f.Bloco.RegistroE312Count, f.Bloco.RegistroE313Count, f.Bloco.RegistroE316Count}),
                  std::vector<int>(6, contado))
            << Ord(c.Versao);
    }
}

TEST(EFDBlocoE, ObligationsToPayByVersion)
{
    const struct {
        V Versao;
        std::vector<std::string> E116;
        std::vector<std::string> E250;
        int Fechamento;
    } cases[] = {
        {V::vlVersao101, {}, {}, 6},
        {V::vlVersao102, {"|E116|000|180,00|09022023|0462|P9|0|SEFAZ|TX|"}, {"|E250|999|50,00|10022023|100099|P9|0|SEFAZ|TX|"},
         8},
        {V::vlVersao103, {"|E116|000|180,00|09022023|0462|P9|0|SEFAZ|TX|012023|"},
         {"|E250|999|50,00|10022023|100099|P9|0|SEFAZ|TX|012023|"}, 8},
    };
    for (const auto& c : cases) {
        TBlocoE f(c.Versao);
        f.ComDados();
        f.Bloco.RegistroE100New();
        f.Bloco.RegistroE116New() = TRegistroE116{"000", 180, EncodeDate(2023, 2, 9), "0462", "P9",
                                                  TREVuOrigemProcesso::opSefaz, "SEFAZ", "TX", "012023"};
        f.Bloco.RegistroE200New();
        f.Bloco.RegistroE210New();
        f.Bloco.RegistroE250New() = TRegistroE250{"999", 50, EncodeDate(2023, 2, 10), "100099", "P9",
                                                  TREVuOrigemProcesso::opSefaz, "SEFAZ", "TX", "012023"};
        const std::vector<std::string> linhas = f.Escreve();
        EXPECT_EQ(Do(linhas, "E116"), c.E116) << Ord(c.Versao);
        EXPECT_EQ(Do(linhas, "E250"), c.E250) << Ord(c.Versao);
        EXPECT_EQ(linhas.back(), "|E990|" + std::to_string(c.Fechamento) + "|") << Ord(c.Versao);
        EXPECT_EQ(f.Bloco.RegistroE116Count, static_cast<int>(c.E116.size())) << Ord(c.Versao);
        EXPECT_EQ(f.Bloco.RegistroE250Count, static_cast<int>(c.E250.size())) << Ord(c.Versao);
    }
}

TEST(EFDBlocoE, TheKeyOfE240FromLayout104)
{
    const struct {
        V Versao;
        const char* Linha;
    } cases[] = {
        {V::vlVersao103, "|E240|C1|55|2||9|05012023|I2|2,00|"},
        {V::vlVersao104, "|E240|C1|55|2||9|05012023|I2|2,00|CHV2|"},
    };
    for (const auto& c : cases) {
        TBlocoE f(c.Versao);
        f.ComDados();
        f.Bloco.RegistroE200New();
        f.Bloco.RegistroE210New();
        f.Bloco.RegistroE220New();
        f.Bloco.RegistroE240New() = TRegistroE240{"C1", "55", "2", "", "9", EncodeDate(2023, 1, 5), "CHV2", "I2", 2};
        EXPECT_EQ(Do(f.Escreve(), "E240"), std::vector<std::string>{c.Linha}) << Ord(c.Versao);
    }
}

TEST(EFDBlocoE, TheCodesOfProcessOrigins)
{
    using O = TREVuOrigemProcesso;
    const struct {
        O Origem;
        const char* Texto;   // E112, E116, E250, E316
        const char* Numero;  // E230, E312
    } cases[] = {
        {O::opSefaz, "0", "0"},  {O::opJusticaFederal, "1", "1"}, {O::opJusticaEstadual, "2", "2"},
        {O::opSecexRFB, "3", "3"}, {O::opOutros, "9", "9"},       {O::opNenhum, "", "9"},
    };
    for (const auto& c : cases) {
        TBlocoE f;
        f.ComDados();
        f.Bloco.RegistroE100New();
        f.Bloco.RegistroE111New();
        f.Bloco.RegistroE112New().IND_PROC = c.Origem;
        f.Bloco.RegistroE116New().IND_PROC = c.Origem;
        f.Bloco.RegistroE200New();
        f.Bloco.RegistroE210New();
        f.Bloco.RegistroE220New();
        f.Bloco.RegistroE230New().IND_PROC = c.Origem;
        f.Bloco.RegistroE250New().IND_PROC = c.Origem;
        f.Bloco.RegistroE300New();
        f.Bloco.RegistroE310New();
        f.Bloco.RegistroE311New();
        f.Bloco.RegistroE312New().IND_PROC = c.Origem;
        f.Bloco.RegistroE316New().IND_PROC = c.Origem;
        const std::vector<std::string> linhas = f.Escreve();
        const std::string t = c.Texto;
        const std::string n = c.Numero;
        EXPECT_EQ(Do(linhas, "E112"), std::vector<std::string>{"|E112|||" + t + "|||"}) << Ord(c.Origem);
        EXPECT_EQ(Do(linhas, "E116"), std::vector<std::string>{"|E116||0,00||||" + t + "||||"}) << Ord(c.Origem);
        EXPECT_EQ(Do(linhas, "E250"), std::vector<std::string>{"|E250||0,00||||" + t + "||||"}) << Ord(c.Origem);
        EXPECT_EQ(Do(linhas, "E316"), std::vector<std::string>{"|E316||0,00||||" + t + "||||"}) << Ord(c.Origem);
        EXPECT_EQ(Do(linhas, "E230"), std::vector<std::string>{"|E230|||" + n + "|||"}) << Ord(c.Origem);
        EXPECT_EQ(Do(linhas, "E312"), std::vector<std::string>{"|E312|||" + n + "|||"}) << Ord(c.Origem);
    }
}

TEST(EFDBlocoE, TheCodesOfDocumentOriginsInE530)
{
    using O = TREVuOrigemDocto;
    const struct {
        O Origem;
        const char* Codigo;
    } cases[] = {
        {O::odPorcessoJudicial, "0"}, {O::odProcessoAdminist, "1"}, {O::odPerDcomp, "2"},
        {O::odDocumentoFiscal, "3"},  {O::odOutros, "9"},
    };
    for (const auto& c : cases) {
        TBlocoE f;
        f.ComDados();
        f.Bloco.RegistroE500New();
        f.Bloco.RegistroE520New();
        f.Bloco.RegistroE530New().IND_DOC = c.Origem;
        EXPECT_EQ(Do(f.Escreve(), "E530"), std::vector<std::string>{"|E530|0|0,00||" + std::string(c.Codigo) + "|||"})
            << Ord(c.Origem);
    }
}

TEST(EFDBlocoE, TheCfopOfE510HasFourDigits)
{
    const struct {
        const char* Cfop;
        const char* Campo;
    } cases[] = {{"5102", "5102"}, {"510", "0510"}, {"51020", "5102"}, {"", "0000"}};
    for (const auto& c : cases) {
        TBlocoE f;
        f.ComDados();
        f.Bloco.RegistroE500New();
        f.Bloco.RegistroE510New().CFOP = c.Cfop;
        EXPECT_EQ(Do(f.Escreve(), "E510"), std::vector<std::string>{"|E510|" + std::string(c.Campo) + "||0,00|0,00|0,00|"})
            << c.Cfop;
    }
}

TEST(EFDBlocoE, LimpaRegistrosStartsTheBlockAfresh)
{
    TBlocoE f;
    PreencheTudo(f);
    int chamadas = 0;
    f.Bloco.OnAfterWriteRegistroE990 = [&chamadas](std::string&) { ++chamadas; };
    f.Escreve();
    f.Bloco.LimpaRegistros();
    f.Bloco.LimpaRegistros();
    EXPECT_EQ(f.Bloco.Conteudo.Count(), 0);
    EXPECT_EQ(Contadores(f.Bloco), std::vector<int>(24, 0));
    EXPECT_EQ(f.Bloco.RegistroE990().QTD_LIN_E, 0);
    EXPECT_EQ(f.Bloco.RegistroE001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(f.Bloco.RegistroE001().RegistroE100.Count() + f.Bloco.RegistroE001().RegistroE200.Count() +
                  f.Bloco.RegistroE001().RegistroE300.Count() + f.Bloco.RegistroE001().RegistroE500.Count(),
              0);
    EXPECT_EQ(f.Bloco.DT_INI, EncodeDate(2023, 1, 1)) << "the period stays";
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|E001|1|", "|E990|2|"}));
    EXPECT_EQ(chamadas, 2) << "the handlers stay";
}

} // namespace
