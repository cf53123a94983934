#include "core/routines/uConversoes.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(uConversoesTest, TypedTexts)
{
    EXPECT_EQ(TextoParaMoeda("1.234,56"), Currency::Parse("1234.56"));
    EXPECT_EQ(TextoParaMoeda("abc"), Currency());
    EXPECT_EQ(TextoParaMoeda(""), Currency());
    EXPECT_EQ(TextoParaInteiro("1.000"), 1000);
    EXPECT_EQ(TextoParaInteiro("x"), 0);
    EXPECT_TRUE(EhValorNaoZero("0,01"));
    EXPECT_FALSE(EhValorNaoZero("0,00"));
    EXPECT_FALSE(EhValorNaoZero("abc"));
    EXPECT_TRUE(EhInteiro("42"));
    EXPECT_FALSE(EhInteiro("4,2"));
}

TEST(uConversoesTest, RoundingAndTolerance)
{
    const struct { int Casas; bool Trunca; double Valor; double Esperado; } cases[] = {
        {2, false, 0.125, 0.12}, {2, false, 0.375, 0.38}, {2, true, 0.379, 0.37}, {0, false, 2.5, 2},
        {0, false, 3.5, 4}, {1, true, -1.25, -1.2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArredondaCasas(c.Casas, c.Trunca, c.Valor), c.Esperado) << c.Valor << " to " << c.Casas;
    EXPECT_TRUE(DiferencaDentroTolerancia(Currency::Parse("10.02"), Currency(10), Currency::Parse("0.02")));
    EXPECT_FALSE(DiferencaDentroTolerancia(Currency(10), Currency::Parse("10.03"), Currency::Parse("0.02")));
}

TEST(uConversoesTest, TextsAndNames)
{
    EXPECT_EQ(CompletaZeros("12", 5), "00012");
    EXPECT_EQ(CompletaZeros("123456", 5), "123456");
    EXPECT_EQ(RemoveAcentos("São João, ação, Pôr"), "Sao Joao, acao, Por");
    EXPECT_EQ(NomeMes(3, false), "Março");
    EXPECT_EQ(NomeMes(3, true), "Mar");
    EXPECT_EQ(NomeMes(12, true), "Dez");
    EXPECT_EQ(VersaoSistema(), "10.2.000");
}

TEST(uConversoesTest, OperationCodeTables)
{
    const int grupo[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 3}, {6, 4}, {7, 7}};
    for (const auto& g : grupo) EXPECT_EQ(ConverteGrupoOperacao(g[0], -1), g[1]) << g[0];
    EXPECT_EQ(ConverteGrupoOperacao(128 + 3, -1), 5) << "only the low seven bits count";
    EXPECT_EQ(ConverteGrupoOperacao(8, -1), -1);
    EXPECT_EQ(ConverteGrupoTipoOperacao(8, -1), 8);
    EXPECT_EQ(ConverteGrupoTipoOperacao(9, -1), -1);
    const int tipo[][2] = {{0, 0}, {2, 6}, {4, 13}, {8, 24}, {10, 19}, {12, 5}, {13, 33}, {17, 2},
                           {20, 15}, {25, 26}, {31, 32}, {32, 11}, {47, 12}, {53, 43}};
    for (const auto& t : tipo) EXPECT_EQ(ConverteTipoOperacao(t[0], -1), t[1]) << t[0];
    EXPECT_EQ(ConverteTipoOperacao(40, 99), 99);
}

TEST(uConversoesTest, ConfiguredColours)
{
    const TCor janela{TTipoCor::ctTextoJanela, 0}, cinza{TTipoCor::ctTextoCinza, 0};
    auto rgb = [](uint32_t v) { return TCor{TTipoCor::ctRGB, v}; };
    const struct { int Indice; TCor Normal; TCor Invertida; } cases[] = {
        {0, janela, rgb(0xFFFFFF)}, {1, rgb(0xC0C0C0), rgb(0xC0C0C0)}, {2, cinza, rgb(0xFFFFA6)},
        {3, rgb(0x00FFFF), rgb(0x00FFFF)}, {4, rgb(0x0000FF), rgb(0x0000FF)}, {5, rgb(0xC0DCC0), rgb(0xC0DCC0)},
        {6, rgb(0xFF0000), rgb(0xFF0000)}, {7, rgb(0x800080), rgb(0x800080)}, {8, rgb(0xFF00FF), rgb(0xFF00FF)},
        {9, rgb(0xFF8000), rgb(0xFF8000)}, {10, rgb(0xFFFFFF), rgb(0xFFFFFF)}, {11, janela, janela},
        {-1, janela, janela},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Indice);
        EXPECT_TRUE(RetornaCor(c.Indice, false) == c.Normal);
        EXPECT_TRUE(RetornaCor(c.Indice, true) == c.Invertida);
    }
}

TEST(uConversoesTest, PrintersAndFilesThatExist)
{
    const std::vector<std::string> impressoras{"EPSON TM-T20", "PDF"};
    EXPECT_TRUE(ImpressoraInstalada("EPSON TM-T20", impressoras));
    EXPECT_FALSE(ImpressoraInstalada("epson tm-t20", impressoras)) << "compared exactly";
    EXPECT_FALSE(ImpressoraInstalada("EPSON", impressoras));
    EXPECT_FALSE(ImpressoraInstalada("PDF", {}));

    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/core_uConversoes/";
    ForceDirectories(dir);
    const std::string arquivo = dir + "relatorio.pdf";
    WriteFileBytes(arquivo, "%PDF-1.4");
    const struct { std::string Arquivo; bool Abre; size_t Abertos; const char* Mostrado; const char* Log; } cases[] = {
        {arquivo, true, 1, "", ""},
        {arquivo, false, 1, "", "Nenhum programa abriu o arquivo "},
        {dir + "nao-existe.pdf", true, 0, "O arquivo não foi encontrado: ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arquivo);
        startup_test::TRecordingMensagem msg;
        std::vector<std::string> abertos;
        AbreArquivo(c.Arquivo, msg, [&](const std::string& a) {
            abertos.push_back(a);
            return c.Abre;
        });
        EXPECT_EQ(abertos.size(), c.Abertos);
        if (c.Abertos) {
            EXPECT_EQ(abertos[0], c.Arquivo);
        }
        ASSERT_EQ(msg.Shown.size(), std::string(c.Mostrado).empty() ? 0u : 1u);
        if (!msg.Shown.empty()) {
            EXPECT_EQ(msg.Shown[0].Mensagem, c.Mostrado + c.Arquivo);
        }
        ASSERT_EQ(msg.Logged.size(), std::string(c.Log).empty() ? 0u : 1u);
        if (!msg.Logged.empty()) {
            EXPECT_EQ(msg.Logged[0].Mensagem, c.Log + c.Arquivo);
        }
    }
}

} // namespace
