#include "fiscal/sped/efd/REVuEFDEventos.h"

#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_E_Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Block E with one empty assessment period, and its event holder as the file component makes it.
struct TBlocoEComEventos {
    TBloco_0 Bloco0;
    TBloco_E Bloco{Bloco0};
    TEventsBloco_E EventsBloco_E{Bloco};

    TBlocoEComEventos()
    {
        Bloco.Delimitador = "|";
        Bloco.CurMascara = "#0.00";
        Bloco.TrimString = true;
        Bloco0.Registro0000().COD_VER = TREVuVersaoLeiauteSPEDFiscal::vlVersao117;
        Bloco.RegistroE001New().IND_MOV = TREVuIndMov::imComDados;
        Bloco.RegistroE500New();
    }

    std::vector<std::string> Escreve()
    {
        Bloco.WriteRegistroE001();
        Bloco.WriteRegistroE990();
        std::vector<std::string> linhas;
        for (const std::string& l : Bloco.Conteudo) linhas.push_back(l);
        return linhas;
    }
};

const std::vector<std::string> kSemEventos{"|E001|0|", "|E500|0|||", "|E990|3|"};

TEST(EFDEventosBlocoE, AHandlerSetOnTheHolderIsTheBlocksToo)
{
    TBlocoEComEventos f;
    std::vector<std::string> chamadas;
    f.EventsBloco_E.OnBeforeWriteRegistroE990 = [&chamadas](std::string&) { chamadas.push_back("antes"); };
    f.EventsBloco_E.OnWriteRegistroE990 = [&chamadas](std::string&) { chamadas.push_back("na linha"); };
    f.EventsBloco_E.OnAfterWriteRegistroE990 = [&chamadas](std::string&) { chamadas.push_back("depois"); };

    std::string linha;
    ASSERT_TRUE(f.EventsBloco_E.OnBeforeWriteRegistroE990.Get());
    f.EventsBloco_E.OnBeforeWriteRegistroE990.Get()(linha);
    ASSERT_TRUE(f.Bloco.OnBeforeWriteRegistroE990);
    f.Bloco.OnBeforeWriteRegistroE990(linha);
    EXPECT_EQ(chamadas, (std::vector<std::string>{"antes", "antes"})) << "read back from the holder and from the block";

    chamadas.clear();
    EXPECT_EQ(f.Escreve(), kSemEventos) << "the handlers leave every text as it was";
    EXPECT_EQ(chamadas, (std::vector<std::string>{"antes", "na linha", "depois"}));
}

TEST(EFDEventosBlocoE, WithoutHandlersTheBlockIsAsWithoutEvents)
{
    TBlocoEComEventos f;
    EXPECT_FALSE(f.EventsBloco_E.OnBeforeWriteRegistroE990.Get());
    EXPECT_FALSE(f.Bloco.OnWriteRegistroE990);
    EXPECT_EQ(f.Escreve(), kSemEventos);

    // A handler removed through the holder is removed from the block.
    TBlocoEComEventos g;
    g.EventsBloco_E.OnWriteRegistroE990 = [](std::string& l) { l += "|X"; };
    g.EventsBloco_E.OnWriteRegistroE990 = nullptr;
    EXPECT_FALSE(g.Bloco.OnWriteRegistroE990);
    EXPECT_EQ(g.Escreve(), kSemEventos);
}

TEST(EFDEventosBlocoE, TheTextsOfTheHandlersAroundE990)
{
    const struct {
        const char* Caso;
        const char* Antes;
        const char* Depois;
        const char* NaLinha;  // appended to the E990 line
        std::vector<std::string> Linhas;
    } cases[] = {
        {"a line before, without a leading delimiter", "TEXTO LIVRE", "", "",
         {"|E001|0|", "|E500|0|||", "TEXTO LIVRE|", "|E990|3|"}},
        {"lines before and after", "|ANTES", "|DEPOIS", "",
         {"|E001|0|", "|E500|0|||", "|ANTES|", "|E990|3|", "|DEPOIS|"}},
        {"a suffix to the line stays before the closing delimiter", "", "", "|FIM",
         {"|E001|0|", "|E500|0|||", "|E990|3|FIM|"}},
    };
    for (const auto& c : cases) {
        TBlocoEComEventos f;
        const std::string antes = c.Antes, depois = c.Depois, naLinha = c.NaLinha;
        f.EventsBloco_E.OnBeforeWriteRegistroE990 = [antes](std::string& l) { l = antes; };
        f.EventsBloco_E.OnAfterWriteRegistroE990 = [depois](std::string& l) { l = depois; };
        f.EventsBloco_E.OnWriteRegistroE990 = [naLinha](std::string& l) { l += naLinha; };
        EXPECT_EQ(f.Escreve(), c.Linhas) << c.Caso;
        EXPECT_EQ(f.Bloco.RegistroE990().QTD_LIN_E, 3) << c.Caso << ": the added lines are not counted";
    }
}

TEST(EFDEventosBlocoE, AHandlerSetOnTheBlockDoesNotShowInTheHolder)
{
    TBlocoEComEventos f;
    f.EventsBloco_E.OnAfterWriteRegistroE990 = [](std::string& l) { l = "|DO CONTAINER"; };
    f.Bloco.OnAfterWriteRegistroE990 = [](std::string& l) { l = "|DO BLOCO"; };
    std::string linha;
    f.EventsBloco_E.OnAfterWriteRegistroE990.Get()(linha);
    EXPECT_EQ(linha, "|DO CONTAINER");
    EXPECT_EQ(f.Escreve().back(), "|DO BLOCO|") << "the block calls its own handler";
}

} // namespace
