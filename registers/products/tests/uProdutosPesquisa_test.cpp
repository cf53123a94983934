// The list's statement: an order taken from the settings file or a title is a column of the list or
// nothing, and LIKE's own characters typed in the text match themselves.

#include "registers/products/uProdutosPesquisa.h"

#include <gtest/gtest.h>

namespace {

TEST(ProdutosPesquisa, AnOrderThatIsNotAColumnOfTheListIsIgnored)
{
  struct Caso {
    const char* order;
    const char* tipo;
    const char* esperado;
  };
  const Caso casos[] = {{"", "", "ORDER BY P.CODIGO\n"},
                        {"descricao", "DESC", "ORDER BY DESCRICAO DESC\n"},
                        {"PRECO", "desc; drop table x", "ORDER BY PRECO\n"},
                        {"ULTIMAVENDA", "", "ORDER BY P.ULTIMAVENDA DESC\n"},
                        {"CODIGO; DELETE FROM PRODUTOS", "", "ORDER BY P.CODIGO\n"},
                        {"1", "", "ORDER BY P.CODIGO\n"}};
  for (const Caso& c : casos) {
    TFiltroProdutos f;
    f.Order = c.order;
    f.TipoOrder = c.tipo;
    const TConsultaProdutos q = MontaPesquisaProdutos(f, nullptr);
    const std::string fim = q.SqlRelatorio.substr(q.SqlRelatorio.rfind("ORDER BY"));
    EXPECT_EQ(fim, c.esperado) << c.order;
  }
}

TEST(ProdutosPesquisa, TheTypedTextIsAParameterAndMatchesItself)
{
  const std::pair<const char*, const char*> casos[] = {{"100%", "100\\%"}, {"A_B", "A\\_B"}, {"C:\\X", "C:\\\\X"},
                                                       {"D'AGUA", "D'AGUA"}};
  for (const auto& [texto, escapado] : casos) EXPECT_EQ(EscapaLike(texto, false), escapado);
  EXPECT_EQ(EscapaLike("ARROZ%TIPO", true), "ARROZ%TIPO");
  TFiltroProdutos f;
  f.Texto = "D'AGUA";
  const TConsultaProdutos q = MontaPesquisaProdutos(f, nullptr);
  EXPECT_EQ(q.SQL.find("D'AGUA"), std::string::npos);
}

} // namespace
