#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(REVuJsonLeitor, LeArvoreDeValores)
{
    const TREVuJsonValor v = TREVuJsonValor::Ler(
        " [ {\"id\": 35, \"nome\": \"S\\u00e3o Paulo\", \"regiao\": {\"sigla\": \"SE\"}, \"x\": null,"
        " \"area\": 248219.485, \"e\": -1.5e3, \"ok\": true, \"esc\": \"a\\\"b\\\\c\\/d\\n\", \"emoji\": \"\\ud83d\\ude00\"},"
        " [], {} ] ");
    ASSERT_TRUE(v.IsArray());
    ASSERT_EQ(v.Itens().size(), 3u);
    const TREVuJsonValor& o = v.Itens()[0];
    EXPECT_EQ(o["id"].AsInteiro(), 35);
    EXPECT_EQ(o["nome"].AsTexto(), "S\xC3\xA3o Paulo");
    EXPECT_EQ(o["regiao"]["sigla"].AsTexto(), "SE");
    EXPECT_TRUE(o["x"].IsNull());
    EXPECT_TRUE(o["ausente"]["mais"].IsNull());
    EXPECT_DOUBLE_EQ(o["area"].AsNumero(), 248219.485);
    EXPECT_EQ(o["e"].AsInteiro(), -1500);
    EXPECT_EQ(o["ok"].AsTexto(), "true");
    EXPECT_EQ(o["esc"].AsTexto(), "a\"b\\c/d\n");
    EXPECT_EQ(o["emoji"].AsTexto(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(o["nome"].AsInteiro(-7), -7);
    EXPECT_EQ(o.Membros().front().first, "id");
    EXPECT_TRUE(v.Itens()[1].IsArray() && v.Itens()[1].Itens().empty());
    EXPECT_TRUE(v.Itens()[2].IsObjeto() && v.Itens()[2].Membros().empty());
}

TEST(REVuJsonLeitor, RecusaTextosQueNaoSaoJson)
{
    const char* const ruins[] = {
        "", "   ", "[1,]", "{\"a\" 1}", "{\"a\":1,}", "{a:1}", "[1 2]", "\"sem fim", "[\"\\x\"]",
        "[\"\\u12\"]", "[\"\\ud83d\"]", "[\"\\ude00\"]", "01x", "-", "1.", "1e", "tru", "[1] [2]",
        "[\"linha\nquebrada\"]", "{\"a\":[}",
    };
    for (const char* r : ruins)
        EXPECT_THROW(TREVuJsonValor::Ler(r), EREVuJsonException) << r;
}

TEST(REVuJsonLeitor, LimitesDeProfundidadeETamanho)
{
    const std::string fundo = std::string(65, '[') + std::string(65, ']');
    EXPECT_THROW(TREVuJsonValor::Ler(fundo), EREVuJsonException);
    EXPECT_NO_THROW(TREVuJsonValor::Ler(fundo, 65));
    EXPECT_THROW(TREVuJsonValor::Ler("[1,2,3]", 64, 6), EREVuJsonException);
    EXPECT_NO_THROW(TREVuJsonValor::Ler("\xEF\xBB\xBF[1]"));
}

} // namespace
