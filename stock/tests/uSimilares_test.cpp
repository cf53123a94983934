#include "stock/uSimilares.h"

#include "stock/tests/uStockTestSupport.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace stock_test;

namespace {

// A row of PRODUTO_SIMILAR: P1, P2 and the description.
using TLink = std::tuple<int, int, std::string>;
using TLinks = std::set<TLink>;

// Products 1 to 5 named A to E.
const char* const kNomes = "ABCDE";

TLink Elo(int p1, int p2)
{
  return {p1, p2, std::string(1, kNomes[p2 - 1])};
}

class SimilaresTest : public TEstoqueTest {
protected:
  SimilaresTest()
  {
    for (int p = 1; p <= 5; ++p) Linha("PRODUTOS", {{"CODIGO", p}, {"DESCRICAO", std::string(1, kNomes[p - 1])}});
  }
  // The rows the product register stored: (p1, p2) with p2's description.
  void Liga(const std::vector<std::pair<int, int>>& pares)
  {
    for (const auto& [p1, p2] : pares) {
      const TLink l = Elo(p1, p2);
      Linha("PRODUTO_SIMILAR", {{"P1", p1}, {"P2", p2}, {"DESCRICAO", std::get<2>(l)}});
    }
  }
  TLinks Linhas()
  {
    TLinks r;
    db::Query q(conexao, &t);
    q.SQL("SELECT P1, P2, DESCRICAO FROM PRODUTO_SIMILAR");
    for (q.Open(); !q.Eof(); q.Next())
      r.insert({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString()});
    return r;
  }
  int Contagem()
  {
    return static_cast<int>(Valor(conexao, "SELECT COUNT(*) FROM PRODUTO_SIMILAR", &t)->Trunc());
  }
};

struct TCasoSimilar {
  const char* Nome;
  std::vector<std::pair<int, int>> Antes;  // rows stored before the save
  int Produto;                             // the product saved
  TLinks Depois;
};

std::ostream& operator<<(std::ostream& os, const TCasoSimilar& c)
{
  return os << c.Nome;
}

const TCasoSimilar kCasosSimilar[] = {
    {"a_lista_b", {{1, 2}}, 1, {Elo(1, 2), Elo(2, 1)}},
    {"a_lista_b_e_c", {{1, 2}, {1, 3}}, 1, {Elo(1, 2), Elo(2, 1), Elo(1, 3), Elo(3, 1), Elo(2, 3), Elo(3, 2)}},
    {"a_entra_no_grupo_de_b_e_c", {{1, 2}, {2, 3}, {3, 2}}, 1, {Elo(1, 2), Elo(2, 1), Elo(2, 3), Elo(3, 2), Elo(1, 3), Elo(3, 1)}},
    {"ligacoes_ja_de_mao_dupla_ficam", {{1, 2}, {2, 1}}, 1, {Elo(1, 2), Elo(2, 1)}},
    {"produto_sem_similares", {{2, 3}}, 1, {Elo(2, 3)}},
};

class AtualizaSimilaresTest : public SimilaresTest, public ::testing::WithParamInterface<TCasoSimilar> {};

} // namespace

// Saving a product leaves its links two-way and its group joined; saving again adds nothing.
TEST_P(AtualizaSimilaresTest, LeavesTheTwoWayRowsAndASecondSaveAddsNothing)
{
  const TCasoSimilar& c = GetParam();
  Liga(c.Antes);
  std::string saida = "anterior";

  AtualizaSimilares(t, c.Produto, saida);
  EXPECT_EQ(saida, "");
  EXPECT_EQ(Linhas(), c.Depois);
  EXPECT_EQ(Contagem(), static_cast<int>(c.Depois.size()));

  AtualizaSimilares(t, c.Produto, saida);
  EXPECT_EQ(Contagem(), static_cast<int>(c.Depois.size()));
}

INSTANTIATE_TEST_SUITE_P(Similares, AtualizaSimilaresTest, ::testing::ValuesIn(kCasosSimilar),
                         [](const auto& info) { return std::string(info.param.Nome); });

// The joining step alone links the products that share one.
TEST_F(SimilaresTest, JoiningLinksTheProductsThatListTheSameOne)
{
  Liga({{2, 1}, {3, 1}, {4, 1}});
  std::string saida;
  InterligaSimilares(t, 1, saida);
  EXPECT_EQ(saida, "");
  EXPECT_EQ(Linhas(), (TLinks{Elo(2, 1), Elo(3, 1), Elo(4, 1), Elo(2, 3), Elo(2, 4), Elo(3, 2), Elo(3, 4), Elo(4, 2), Elo(4, 3)}));
}

// A failure goes to the output text and leaves the caller's save to go on.
TEST_F(SimilaresTest, AFailureIsGivenInTheOutputText)
{
  Liga({{1, 2}});
  t.Rollback();
  std::string saida;
  AtualizaSimilares(t, 1, saida);
  EXPECT_NE(saida, "");
  InterligaSimilares(t, 1, saida);
  EXPECT_NE(saida, "");
}

// Taking a product out of a list removes every row it stands in, as either end; a code that is no
// whole number refuses the whole list before anything is deleted.
TEST_F(SimilaresTest, RemovingProductsDeletesEveryRowTheyStandInAndRefusesABadCode)
{
  Liga({{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}});

  TStringList vazia;
  EXPECT_TRUE(ExcluiSimilares(t, vazia));
  EXPECT_EQ(Contagem(), 8);

  for (const char* ruim : {"2a", "", "1.5", "$10", "-", "99999999999"}) {
    TStringList codigos;
    codigos.Add("3");
    codigos.Add(ruim);
    EXPECT_THROW(ExcluiSimilares(t, codigos), Exception) << "\"" << ruim << "\"";
    EXPECT_EQ(Contagem(), 8) << "\"" << ruim << "\"";
  }

  TStringList codigos;
  codigos.Add("2");
  codigos.Add(" 5 ");
  EXPECT_TRUE(ExcluiSimilares(t, codigos));
  EXPECT_EQ(Linhas(), (TLinks{Elo(1, 3), Elo(3, 1)}));
}
