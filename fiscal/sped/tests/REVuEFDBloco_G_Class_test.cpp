#include "fiscal/sped/efd/REVuEFDBloco_G_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block G as the EFD component sets it, with the file's block 0 giving the layout version and an
// item list holding "I1"; the failed checks collected.
struct TBlocoG {
    TBloco_0 Bloco0;
    TBloco_G Bloco{Bloco0};
    std::vector<std::string> Erros;

    explicit TBlocoG(V versao = V::vlVersao119)
    {
        Bloco.Delimitador = "|";
        Bloco.CurMascara = "#0.00";
        Bloco.TrimString = true;
        Bloco.OnError = [this](const std::string& m) { Erros.push_back(m); };
        Bloco.DT_INI = EncodeDate(2023, 1, 1);
        Bloco.DT_FIN = EncodeDate(2023, 1, 31);
        Bloco0.Registro0000().COD_VER = versao;
        Bloco0.Registro0200New().COD_ITEM = "I1";
    }

    void ComDados() { Bloco.RegistroG001New().IND_MOV = TREVuIndMov::imComDados; }

    std::vector<std::string> Escreve()
    {
        Bloco.WriteRegistroG001();
        Bloco.WriteRegistroG990();
        std::vector<std::string> linhas;
        for (const std::string& l : Bloco.Conteudo) linhas.push_back(l);
        return linhas;
    }

    std::vector<int> Contadores() const
    {
        return {Bloco.RegistroG110Count, Bloco.RegistroG125Count, Bloco.RegistroG126Count, Bloco.RegistroG130Count,
                Bloco.RegistroG140Count};
    }
};

// One asset's assessment with an instalment and a document of one item.
void PreencheTudo(TBlocoG& f)
{
    TBloco_G& b = f.Bloco;
    f.ComDados();
    TRegistroG110& g110 = b.RegistroG110New();
    g110.DT_INI = EncodeDate(2023, 1, 1);
    g110.DT_FIN = EncodeDate(2023, 1, 31);
    g110.MODO_CIAP = "C";
    g110.SALDO_IN_ICMS = 100;
    g110.SALDO_FN_ICMS = 90;
    g110.SOM_PARC = 10;
    g110.VL_TRIB_EXP = 800;
    g110.VL_TOTAL = 1000;
    g110.IND_PER_SAI = 0.8;
    g110.ICMS_APROP = 8;
    TRegistroG125& g125 = b.RegistroG125New();
    g125.COD_IND_BEM = "B1";
    g125.DT_MOV = EncodeDate(2023, 1, 5);
    g125.TIPO_MOV = TREVuMovimentoBens::mbcIM;
    g125.VL_IMOB_ICMS_OP = 480;
    g125.VL_IMOB_ICMS_FRT = 20;
    g125.NUM_PARC = 12;
    g125.VL_PARC_PASS = Currency::FromRaw(104200);
    g125.VL_PARC_APROP = Currency::FromRaw(83400);
    b.RegistroG126New() = TRegistroG126{EncodeDate(2022, 12, 1), EncodeDate(2022, 12, 31), 7, Currency::FromRaw(104200),
                                        800, 1000, 0.5, Currency::FromRaw(52100)};
    TRegistroG130& g130 = b.RegistroG130New();
    g130.IND_EMIT = TREVuIndEmit::edTerceiros;
    g130.COD_PART = "F1";
    g130.COD_MOD = "55";
    g130.SERIE = "1";
    g130.NUM_DOC = "123";
    g130.CHV_NFE_CTE = "CHV";
    g130.DT_DOC = EncodeDate(2023, 1, 4);
    g130.NUM_DA = "DA";
    b.RegistroG140New() = TRegistroG140{"1", "I1", 2, "UN", 480, 0, 20, 0};
}

TEST(EFDBlocoG, TheProgramsOwnFilesHaveAnEmptyBlock)
{
    TBlocoG f;
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|G001|1|", "|G990|2|"}));
    EXPECT_EQ(f.Contadores(), std::vector<int>(5, 0));
}

TEST(EFDBlocoG, TheLinesOfEachLayoutVersion)
{
    const std::string g110A = "|G110|01012023|31012023|C|100,00|90,00|10,00|800,00|1000,00|0,80000000|8,00|0,00|";
    const std::string g110B = "|G110|01012023|31012023|100,00|10,00|800,00|1000,00|0,80000000|8,00|0,00|";
    const std::string g125A = "|G125|B1|05012023|IM|480,00|0,00|20,00|0,00|012|10,42|8,34|";
    const std::string g125B = "|G125|B1|05012023|IM|480,00|0,00|20,00|0,00|012|10,42|";
    const std::string g126 = "|G126|01122022|31122022|007|10,42|800,00|1000,00|0,50000000|5,21|";
    const std::string g130A = "|G130|1|F1|55|1|123|CHV|04012023|";
    const std::string g130B = "|G130|1|F1|55|1|123|CHV|04012023|DA|";
    const std::string g140A = "|G140|001|I1|";
    const std::string g140B = "|G140|001|I1|2,00|UN|480,00|0,00|20,00|0,00|";
    const struct {
        V Versao;
        std::vector<std::string> Linhas;
        std::vector<int> Contadores;
    } cases[] = {
        // Without a layout for G110 and G125, nothing below them is written either.
        {V::vlVersao100, {"|G001|0|", "|G990|2|"}, {0, 0, 0, 0, 0}},
        {V::vlVersao101, {"|G001|0|", "|G990|2|"}, {0, 0, 0, 0, 0}},
        {V::vlVersao102, {"|G001|0|", g110A, g125A, g130A, g140A, "|G990|6|"}, {1, 1, 0, 1, 1}},
        {V::vlVersao103, {"|G001|0|", g110B, g125B, g126, g130A, g140A, "|G990|7|"}, {1, 1, 1, 1, 1}},
        {V::vlVersao112, {"|G001|0|", g110B, g125B, g126, g130A, g140A, "|G990|7|"}, {1, 1, 1, 1, 1}},
        {V::vlVersao113, {"|G001|0|", g110B, g125B, g126, g130B, g140B, "|G990|7|"}, {1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        TBlocoG f(c.Versao);
        PreencheTudo(f);
        EXPECT_EQ(f.Escreve(), c.Linhas) << Ord(c.Versao);
        EXPECT_EQ(f.Contadores(), c.Contadores) << Ord(c.Versao);
        EXPECT_EQ(f.Erros, std::vector<std::string>{}) << Ord(c.Versao);
    }
}

TEST(EFDBlocoG, AnItemMissingFromBlock0IsReportedAndWritten)
{
    TBlocoG f(V::vlVersao112);
    f.ComDados();
    f.Bloco.RegistroG110New();
    f.Bloco.RegistroG125New();
    f.Bloco.RegistroG130New();
    f.Bloco.RegistroG140New() = TRegistroG140{"1", "X1", 0, "", 0, 0, 0, 0};
    f.Bloco.RegistroG140New() = TRegistroG140{"2", "I1", 0, "", 0, 0, 0, 0};
    f.Bloco.RegistroG140New() = TRegistroG140{"3", "i1", 0, "", 0, 0, 0, 0};
    const std::vector<std::string> linhas = f.Escreve();
    EXPECT_EQ(f.Erros, (std::vector<std::string>{
                           "(G-G140) ITENS: O código do item \"X1\" não existe no registro 0200!",
                           "(G-G140) ITENS: O código do item \"i1\" não existe no registro 0200!",
                       }));
    EXPECT_EQ(std::vector<std::string>(linhas.end() - 4, linhas.end() - 1),
              (std::vector<std::string>{"|G140|001|X1|", "|G140|002|I1|", "|G140|003|i1|"}));
    EXPECT_EQ(f.Bloco.RegistroG140Count, 3);
}

TEST(EFDBlocoG, FixedWidthsAndDecimals)
{
    const struct {
        const char* NumItem;
        int NumParc;
        double IndPerSai;
        const char* G125;
        const char* G126;
        const char* G140;
    } cases[] = {
        {"1", 12, 0.5, "|G125|||SI|0,00|0,00|0,00|0,00|012|0,00|", "|G126|||012|0,00|0,00|0,00|0,50000000|0,00|",
         "|G140|001||"},
        {"1234", 7, 0.123456789, "|G125|||SI|0,00|0,00|0,00|0,00|007|0,00|", "|G126|||007|0,00|0,00|0,00|0,12345679|0,00|",
         "|G140|123||"},
        {"", 0, 1, "|G125|||SI|0,00|0,00|0,00|0,00|000|0,00|", "|G126|||000|0,00|0,00|0,00|1,00000000|0,00|",
         "|G140|000||"},
    };
    for (const auto& c : cases) {
        TBlocoG f(V::vlVersao110);
        f.ComDados();
        f.Bloco.RegistroG110New();
        TRegistroG125& g125 = f.Bloco.RegistroG125New();
        g125.NUM_PARC = c.NumParc;
        TRegistroG126& g126 = f.Bloco.RegistroG126New();
        g126.NUM_PARC = c.NumParc;
        g126.IND_PER_SAI = c.IndPerSai;
        f.Bloco.RegistroG130New();
        TRegistroG140& g140 = f.Bloco.RegistroG140New();
        g140.NUM_ITEM = c.NumItem;
        g140.COD_ITEM = "";
        const std::vector<std::string> linhas = f.Escreve();
        ASSERT_EQ(linhas.size(), 7u) << c.NumItem;
        EXPECT_EQ(linhas[2], c.G125) << c.NumItem;
        EXPECT_EQ(linhas[3], c.G126) << c.NumItem;
        EXPECT_EQ(linhas[5], c.G140) << c.NumItem;
    }
}

TEST(EFDBlocoG, AChildWithoutItsParentIsRefused)
{
    using FPreparo = std::function<void(TBloco_G&)>;
    const FPreparo nada = [](TBloco_G&) {};
    const FPreparo comG110 = [](TBloco_G& b) { b.RegistroG110New(); };
    const struct {
        const char* Caso;
        const char* Filho;
        const char* Pai;
        FPreparo Prepara;
        std::function<void(TBloco_G&)> Adiciona;
    } cases[] = {
        {"G125 without G110", "G125", "G110", nada, [](TBloco_G& b) { b.RegistroG125New(); }},
        {"G126 without G125", "G126", "G125", comG110, [](TBloco_G& b) { b.RegistroG126New(); }},
        {"G126 without G110", "G126", "G125", nada, [](TBloco_G& b) { b.RegistroG126New(); }},
        {"G130 without G125", "G130", "G125", comG110, [](TBloco_G& b) { b.RegistroG130New(); }},
        {"G140 without G130", "G140", "G130",
         [](TBloco_G& b) {
             b.RegistroG110New();
             b.RegistroG125New();
         },
         [](TBloco_G& b) { b.RegistroG140New(); }},
        {"G140 without G110", "G140", "G130", nada, [](TBloco_G& b) { b.RegistroG140New(); }},
    };
    for (const auto& c : cases) {
        TBlocoG f;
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

TEST(EFDBlocoG, LimpaRegistrosStartsTheBlockAfresh)
{
    TBlocoG f;
    PreencheTudo(f);
    f.Escreve();
    f.Bloco.LimpaRegistros();
    EXPECT_EQ(f.Bloco.Conteudo.Count(), 0);
    EXPECT_EQ(f.Contadores(), std::vector<int>(5, 0));
    EXPECT_EQ(f.Bloco.RegistroG990().QTD_LIN_G, 0);
    EXPECT_EQ(f.Bloco.RegistroG001().RegistroG110.Count(), 0);
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|G001|1|", "|G990|2|"}));
}

} // namespace
