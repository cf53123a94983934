#include "fiscal/sped/efd/REVuEFDBloco_H_Class.h"

#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block H as the EFD component sets it, for a period, with the file's block 0 giving the layout
// version and the profile.
struct TBlocoH {
    TBloco_0 Bloco0;
    TBloco_H Bloco{Bloco0};

    explicit TBlocoH(V versao = V::vlVersao119, TDateTime ini = EncodeDate(2023, 1, 1),
                     TDateTime fin = EncodeDate(2023, 1, 31), TREVuIndPerfil perfil = TREVuIndPerfil::pfPerfilA)
    {
        Bloco.Delimitador = "|";
        Bloco.CurMascara = "#0.00";
        Bloco.TrimString = true;
        Bloco.DT_INI = ini;
        Bloco.DT_FIN = fin;
        Bloco0.Registro0000().COD_VER = versao;
        Bloco0.Registro0000().IND_PERFIL = perfil;
    }

    void ComDados() { Bloco.RegistroH001New().IND_MOV = TREVuIndMov::imComDados; }

    std::vector<std::string> Escreve()
    {
        Bloco.WriteRegistroH001();
        Bloco.WriteRegistroH990();
        std::vector<std::string> linhas;
        for (const std::string& l : Bloco.Conteudo) linhas.push_back(l);
        return linhas;
    }

    std::vector<int> Contadores() const
    {
        return {Bloco.RegistroH005Count, Bloco.RegistroH010Count, Bloco.RegistroH011Count, Bloco.RegistroH020Count,
                Bloco.RegistroH030Count};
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

// An inventory of 31 December 2012 with one item and one record of each of the item's registers.
void PreencheTudo(TBlocoH& f)
{
    f.ComDados();
    TRegistroH005& h005 = f.Bloco.RegistroH005New();
    h005.DT_INV = EncodeDate(2012, 12, 31);
    h005.VL_INV = 1000;
    h005.MOT_INV = TREVuMotInv::miFinalPeriodo;
    TRegistroH010& h010 = f.Bloco.RegistroH010New();
    h010.COD_ITEM = "I1";
    h010.UNID = "UN";
    h010.QTD = 1.5;
    h010.VL_UNIT = 2;
    h010.VL_ITEM = 3;
    h010.IND_PROP = TREVuIndProp::piInformanteNoTerceiro;
    h010.COD_PART = "P1";
    h010.COD_CTA = "1.1.3";
    h010.VL_ITEM_IR = 3;
    f.Bloco.RegistroH011New().CNPJ = "11222333000181";
    f.Bloco.RegistroH020New() = TRegistroH020{"00", 100, 18};
    f.Bloco.RegistroH030New() = TRegistroH030{1.5, 0, 2.25, 0.125};
}

TEST(EFDBlocoH, WithoutDataOnlyTheOpeningAndClosing)
{
    TBlocoH f;
    PreencheTudo(f);
    f.Bloco.RegistroH001().IND_MOV = TREVuIndMov::imSemDados;
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|H001|1|", "|H990|2|"}));
    EXPECT_EQ(f.Contadores(), std::vector<int>(5, 0));
}

TEST(EFDBlocoH, TheReasonOfTheInventory)
{
    using P = TREVuIndPerfil;
    using M = TREVuMotInv;
    const struct {
        const char* Caso;
        V Versao;
        P Perfil;
        TDateTime Fim;
        M Motivo;
        const char* Linha;
    } cases[] = {
        {"1.03, profile D, by the tax authority", V::vlVersao103, P::pfPerfilD, EncodeDate(2012, 7, 31),
         M::miDeterminacaoFiscos, "|H005|31122012|1000,00|05|"},
        {"1.03, profile D, end of period", V::vlVersao103, P::pfPerfilD, EncodeDate(2012, 7, 31), M::miFinalPeriodo,
         "|H005|31122012|1000,00|05|"},
        {"1.03, profile D, a period before July 2012", V::vlVersao103, P::pfPerfilD, EncodeDate(2012, 6, 30),
         M::miBaixaCadastral, "|H005|31122012|1000,00|05|"},
        {"1.03, profile A", V::vlVersao103, P::pfPerfilA, EncodeDate(2012, 7, 31), M::miDeterminacaoFiscos,
         "|H005|31122012|1000,00|"},
        {"1.04, ending on 30 June 2012", V::vlVersao104, P::pfPerfilA, EncodeDate(2012, 6, 30), M::miMudancaTributacao,
         "|H005|31122012|1000,00|"},
        {"1.04, profile D, ending on 30 June 2012", V::vlVersao104, P::pfPerfilD, EncodeDate(2012, 6, 30),
         M::miMudancaTributacao, "|H005|31122012|1000,00|"},
        {"1.04, ending on 31 July 2012", V::vlVersao104, P::pfPerfilA, EncodeDate(2012, 7, 31), M::miMudancaTributacao,
         "|H005|31122012|1000,00|02|"},
        {"1.19, ending on 1 July 2012", V::vlVersao119, P::pfPerfilB, EncodeDate(2012, 7, 1), M::miFinalPeriodo,
         "|H005|31122012|1000,00|01|"},
    };
    for (const auto& c : cases) {
        TBlocoH f(c.Versao, c.Fim - 30, c.Fim, c.Perfil);
        PreencheTudo(f);
        f.Bloco.RegistroH001().RegistroH005.Items(0).MOT_INV = c.Motivo;
        EXPECT_EQ(Do(f.Escreve(), "H005"), std::vector<std::string>{c.Linha}) << c.Caso;
    }
}

TEST(EFDBlocoH, TheCodesOfTheReason)
{
    using M = TREVuMotInv;
    const struct {
        M Motivo;
        const char* Codigo;
    } cases[] = {
        {M::miFinalPeriodo, "01"},    {M::miMudancaTributacao, "02"}, {M::miBaixaCadastral, "03"},
        {M::miRegimePagamento, "04"}, {M::miDeterminacaoFiscos, "05"}, {M::miControleMercadoriaSujeitaST, "06"},
    };
    for (const auto& c : cases) {
        TBlocoH f;
        f.ComDados();
        f.Bloco.RegistroH005New().MOT_INV = c.Motivo;
        EXPECT_EQ(Do(f.Escreve(), "H005"), std::vector<std::string>{"|H005||0,00|" + std::string(c.Codigo) + "|"})
            << c.Codigo;
    }
}

TEST(EFDBlocoH, TheItemFixedDecimalsAndItsIncomeTaxValueFrom2015)
{
    const struct {
        const char* Caso;
        TDateTime Inicio;
        const char* Linha;
    } cases[] = {
        {"December 2014", EncodeDate(2014, 12, 1), "|H010|I1|UN|1,500|2,000000|3,00|1|P1||1.1.3|"},
        {"January 2015", EncodeDate(2015, 1, 1), "|H010|I1|UN|1,500|2,000000|3,00|1|P1||1.1.3|3,00|"},
    };
    for (const auto& c : cases) {
        TBlocoH f(V::vlVersao107, c.Inicio, c.Inicio + 30);
        PreencheTudo(f);
        EXPECT_EQ(Do(f.Escreve(), "H010"), std::vector<std::string>{c.Linha}) << c.Caso;
    }
}

TEST(EFDBlocoH, TheItemsRegistersByVersionAndPeriod)
{
    const std::string h011 = "|H011|11222333000181|";
    const std::string h020 = "|H020|00|100,00|18,00|";
    const std::string h030 = "|H030|1,500000|0,000000|2,250000|0,125000|";
    const struct {
        const char* Caso;
        V Versao;
        TDateTime Inicio;
        std::vector<std::string> Filhos;  // the lines after H010, before H990
        std::vector<int> Contadores;
    } cases[] = {
        {"1.03 from July 2012", V::vlVersao103, EncodeDate(2012, 7, 1), {h011}, {1, 1, 1, 0, 0}},
        {"1.04 from July 2012", V::vlVersao104, EncodeDate(2012, 7, 1), {h011, h020, h030}, {1, 1, 1, 1, 1}},
        {"1.04 in June 2012", V::vlVersao104, EncodeDate(2012, 6, 1), {}, {1, 1, 0, 0, 0}},
        {"1.19 in 2023", V::vlVersao119, EncodeDate(2023, 1, 1), {h011, h020, h030}, {1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        TBlocoH f(c.Versao, c.Inicio, c.Inicio + 29);
        PreencheTudo(f);
        const std::vector<std::string> linhas = f.Escreve();
        ASSERT_GE(linhas.size(), 4u) << c.Caso;
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + 3, linhas.end() - 1), c.Filhos) << c.Caso;
        EXPECT_EQ(f.Contadores(), c.Contadores) << c.Caso;
        EXPECT_EQ(f.Bloco.RegistroH990().QTD_LIN_H, 4 + static_cast<int>(c.Filhos.size())) << c.Caso;
    }
}

TEST(EFDBlocoH, AChildWithoutItsParentIsRefused)
{
    using FPreparo = std::function<void(TBloco_H&)>;
    const FPreparo nada = [](TBloco_H&) {};
    const FPreparo comH005 = [](TBloco_H& b) { b.RegistroH005New(); };
    const struct {
        const char* Caso;
        const char* Filho;
        const char* Pai;
        FPreparo Prepara;
        std::function<void(TBloco_H&)> Adiciona;
    } cases[] = {
        {"H010 without H005", "H010", "H005", nada, [](TBloco_H& b) { b.RegistroH010New(); }},
        {"H011 without H010", "H011", "H010", comH005, [](TBloco_H& b) { b.RegistroH011New(); }},
        {"H020 without H010", "H020", "H010", comH005, [](TBloco_H& b) { b.RegistroH020New(); }},
        {"H030 without H010", "H030", "H010", comH005, [](TBloco_H& b) { b.RegistroH030New(); }},
        {"H020 without H005", "H020", "H010", nada, [](TBloco_H& b) { b.RegistroH020New(); }},
    };
    for (const auto& c : cases) {
        TBlocoH f;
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

TEST(EFDBlocoH, FindingAnItemOfTheInventory)
{
    TBlocoH f;
    f.Bloco.RegistroH005New();
    f.Bloco.RegistroH010New().COD_ITEM = "A1";
    f.Bloco.RegistroH010New().COD_ITEM = "B2";
    const TRegistroH010List& itens = f.Bloco.RegistroH001().RegistroH005.Items(0).RegistroH010;
    EXPECT_TRUE(itens.LocalizaRegistro("B2"));
    EXPECT_FALSE(itens.LocalizaRegistro("b2"));
    EXPECT_FALSE(itens.LocalizaRegistro("A1 "));
    EXPECT_FALSE(TRegistroH010List().LocalizaRegistro(""));
}

TEST(EFDBlocoH, LimpaRegistrosStartsTheBlockAfresh)
{
    TBlocoH f;
    PreencheTudo(f);
    f.Escreve();
    f.Bloco.LimpaRegistros();
    EXPECT_EQ(f.Bloco.Conteudo.Count(), 0);
    EXPECT_EQ(f.Contadores(), std::vector<int>(5, 0));
    EXPECT_EQ(f.Bloco.RegistroH990().QTD_LIN_H, 0);
    EXPECT_EQ(f.Bloco.RegistroH001().RegistroH005.Count(), 0);
    EXPECT_EQ(f.Escreve(), (std::vector<std::string>{"|H001|1|", "|H990|2|"}));
}

} // namespace
