// The stock documents of a grade's save: the children it made with the stock typed on their rows,
// and the children whose stock the user changed, each kind in a document of its own, in the save's
// transaction.

#include "stock/uAjusteEstoque.h"

#include "stock/tests/uStockTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stock_test;

namespace {

struct TCasoGrade {
  const char* Nome;
  std::vector<int> Novos;
  std::vector<TGRADEITENS> Alterados;
  int Cabecalhos;
  const char* Itens;     // per item in order: header (1st or 2nd written), product, current, adjusted, difference
  const char* Estoques;  // the stock of children 11, 12 and 13 at kLocal afterwards
};

// Parent 10 has children 11 (3 typed on its row), 12 (0 typed) and 14 (none typed); 13 is a child of
// parent 20, with 5. Every child starts with stock 1 at kLocal.
const TCasoGrade kCasosGrade[] = {
    {"nothing to adjust", {}, {}, 0, "", "1|1|1"},
    {"new children: those with stock, the others left out", {11, 12, 14, 13}, {}, 1, "1:11:0:3:3", "3|1|1"},
    {"new children without stock still make their document", {12}, {}, 1, "", "1|1|1"},
    {"changed children in order, an unchanged one too",
     {},
     {{10, 12, "CAMISA - G", C("1"), C("4"), C("3")}, {10, 11, "CAMISA - P", C("1"), C("1"), C("0")}},
     1,
     "1:12:1:4:3 1:11:1:1:0",
     "1|4|1"},
    {"both: the new ones first, each in its own document",
     {11},
     {{10, 12, "CAMISA - G", C("1"), C("0,5"), C("-0,5")}},
     2,
     "1:11:0:3:3 2:12:1:0.5:-0.5",
     "3|0.5|1"},
};

class AjusteEstoqueGradeTest : public TEstoqueTest, public ::testing::WithParamInterface<TCasoGrade> {};

TEST_P(AjusteEstoqueGradeTest, WritesTheDocumentsOfTheSave)
{
  const TCasoGrade& c = GetParam();
  SCOPED_TRACE(c.Nome);
  for (int p : {10, 11, 12, 13, 14, 20}) Produto(p);
  for (int p : {11, 12, 13, 14}) Estoque(p, C("1"));
  Linha("PRODUTO_GRADE", {{"ID", 1}, {"IDGRADE", 10}, {"IDPRODUTO", 11}, {"DESCRICAO", "CAMISA - P"}, {"ESTOQUE", C("3")}});
  Linha("PRODUTO_GRADE", {{"ID", 2}, {"IDGRADE", 10}, {"IDPRODUTO", 12}, {"DESCRICAO", "CAMISA - G"}, {"ESTOQUE", C("0")}});
  Linha("PRODUTO_GRADE", {{"ID", 3}, {"IDGRADE", 20}, {"IDPRODUTO", 13}, {"DESCRICAO", "CALCA"}, {"ESTOQUE", C("5")}});
  Linha("PRODUTO_GRADE", {{"ID", 4}, {"IDGRADE", 10}, {"IDPRODUTO", 14}, {"DESCRICAO", "CAMISA - M"}});

  EXPECT_EQ(AjusteEstoqueGrade(t, 10, 7, kEmpresa, kLocal, c.Novos, c.Alterados), c.Cabecalhos);

  db::Query q(conexao, &t);
  q.SQL("SELECT A.ID, A.IDPESSOA, A.EMPRESA, A.IDLOCALESTOQUE, I.IDPRODUTO, I.ESTOQUEATUAL, I.ESTOQUEAJUSTE, "
        "I.DIFERENCA, I.DESCRICAO FROM AJUSTE A LEFT JOIN AJUSTE_ITENS I ON I.IDAJUSTE = A.ID ORDER BY A.ID, I.ID");
  std::vector<int> cabecalhos;
  std::string itens;
  for (q.Open(); !q.Eof(); q.Next()) {
    const int id = q.FieldByName("ID").AsInteger();
    if (cabecalhos.empty() || cabecalhos.back() != id) cabecalhos.push_back(id);
    EXPECT_EQ(q.FieldByName("IDPESSOA").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), kEmpresa);
    EXPECT_EQ(q.FieldByName("IDLOCALESTOQUE").AsInteger(), kLocal);
    if (q.FieldByName("IDPRODUTO").IsNull()) continue;
    EXPECT_FALSE(q.FieldByName("DESCRICAO").AsString().empty());
    itens += (itens.empty() ? "" : " ") + std::to_string(cabecalhos.size()) + ":" + q.FieldByName("IDPRODUTO").AsString();
    for (const char* f : {"ESTOQUEATUAL", "ESTOQUEAJUSTE", "DIFERENCA"}) itens += ":" + q.FieldByName(f).AsCurrency().ToString();
  }
  q.Close();
  EXPECT_EQ(static_cast<int>(cabecalhos.size()), c.Cabecalhos);
  EXPECT_EQ(itens, c.Itens);
  std::string estoques;
  for (int p : {11, 12, 13}) {
    const auto e = NaTransacao("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = " + std::to_string(kLocal) +
                               " AND IDPRODUTO = " + std::to_string(p));
    estoques += (estoques.empty() ? "" : "|") + (e ? e->ToString() : std::string("-"));
  }
  EXPECT_EQ(estoques, c.Estoques);
  EXPECT_EQ(Gravado("SELECT COUNT(*) FROM AJUSTE"), Currency(0))
      << "nothing is committed: the save commits the documents with the rest";
}

INSTANTIATE_TEST_SUITE_P(stock, AjusteEstoqueGradeTest, ::testing::ValuesIn(kCasosGrade),
                         [](const ::testing::TestParamInfo<TCasoGrade>& i) { return "caso" + std::to_string(i.index); });

} // namespace
