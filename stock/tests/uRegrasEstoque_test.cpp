// The stock the database moves for the stock documents: an adjustment's differences, a transfer's
// lines between locations and a document's lot rows, each taken back when its row is deleted.

#include "stock/uLote.h"
#include "stock/uTransferenciaEstoque.h"

#include "core/documents/uMovimentaEstoque.h"
#include "stock/tests/uStockTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace stock_test;

namespace {

constexpr int kDestino = 4;

class TRegrasEstoqueTest : public TEstoqueTest {
protected:
  TRegrasEstoqueTest()
  {
    Linha("LOCALESTOQUE", {{"ID", kLocal}, {"IDEMPRESA", kEmpresa}, {"DESCRICAO", "LOJA"}});
    Linha("LOCALESTOQUE", {{"ID", kDestino}, {"IDEMPRESA", kEmpresa}, {"DESCRICAO", "DEPOSITO"}});
  }
  // `sql`'s first column as text, in the caller's transaction.
  std::string Texto(const std::string& sql)
  {
    db::Query q(conexao, &t);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string("-") : q.Fields(0).AsString();
  }
  // ESTOQUE|VENDASSNF of `produto` at `local` ("-" without a row).
  std::string Figuras(int produto, int local = kLocal)
  {
    return Texto("SELECT ESTOQUE || '|' || VENDASSNF FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = " + std::to_string(produto) +
                 " AND IDLOCALESTOQUE = " + std::to_string(local));
  }
  void Sql(const std::string& sql)
  {
    db::Query q(conexao, &t);
    q.SQL(sql);
    q.ExecSQL();
  }
  // An adjustment header at `local`, as the adjustment screen writes it; its ID.
  int Ajuste(int local = kLocal)
  {
    db::Query q(conexao, &t);
    q.SQL("INSERT INTO AJUSTE (DATAINICIAL, DATAFINAL, IDPESSOA, HORA, IDLOCALESTOQUE) VALUES (CURRENT_DATE, "
          "CURRENT_DATE, 1, CURRENT_TIME, :L) RETURNING ID");
    q.ParamByName("L").AsInteger(local);
    q.ExecSQL();
    return q.FieldByName("ID").AsInteger();
  }
};

// One adjustment line as stored: the product and its figures before, as set and the differences.
struct TLinhaAjuste {
  int Produto;
  const char *Atual, *Ajuste, *Diferenca, *AtualNF, *AjusteNF, *DiferencaNF;
};

struct TCasoAjuste {
  const char* Nome;
  std::vector<TLinhaAjuste> Linhas;
  const char* Gravado;  // products 1 and 2 at kLocal after recording, as ESTOQUE|VENDASSNF
  const char* Apagado;  // and after deleting the adjustment
};

// Product 1 starts with 10 and 4 at kLocal; product 2 has no row there.
const TCasoAjuste kCasosAjuste[] = {
    {"one figure (setting 0): the location's stock set, the second figure kept",
     {{1, "10", "7,5", "-2,5", "0", "0", "0"}},
     "7.5000|4.0000 -",
     "10.0000|4.0000 -"},
    {"both figures (setting 1)",
     {{1, "10", "12,3456", "2,3456", "4", "1", "-3"}},
     "12.3456|1.0000 -",
     "10.0000|4.0000 -"},
    {"initial stock of a product without a row makes it",
     {{2, "0", "3,1234", "3,1234", "0", "0", "0"}},
     "10.0000|4.0000 3.1234|0.0000",
     "10.0000|4.0000 0.0000|0.0000"},
    {"grouped lines: one line with the sum of what was typed",
     {{1, "10", "13", "3", "0", "0", "0"}, {2, "0", "0,0001", "0,0001", "0", "0", "0"}},
     "13.0000|4.0000 0.0001|0.0000",
     "10.0000|4.0000 0.0000|0.0000"},
    {"ungrouped lines of one product: each moves its difference",
     {{1, "10", "12", "2", "4", "5", "1"}, {1, "10", "9", "-1", "4", "4", "0"}},
     "11.0000|5.0000 -",
     "10.0000|4.0000 -"},
    {"zeroing a negative stock", {{2, "0", "0", "0", "0", "0", "0"}, {1, "10", "0", "-10", "4", "0", "-4"}},
     "0.0000|0.0000 0.0000|0.0000", "10.0000|4.0000 0.0000|0.0000"},
};

TEST_F(TRegrasEstoqueTest, AnAdjustmentAddsItsDifferencesAndDeletingItTakesThemBack)
{
  for (int p : {1, 2}) Produto(p);
  Estoque(1, C("10"), C("4"));
  Estoque(1, C("50"), C("5"), kDestino);
  for (const TCasoAjuste& c : kCasosAjuste) {
    SCOPED_TRACE(c.Nome);
    if (!t.Active()) t.StartTransaction();
    const int ajuste = Ajuste();
    db::Query q(conexao, &t);
    q.SQL("INSERT INTO AJUSTE_ITENS (IDAJUSTE, IDPRODUTO, DESCRICAO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA, IDTANQUE, "
          "ESTOQUEATUALNF, ESTOQUEAJUSTENF, DIFERENCANF) VALUES (:A, :P, 'X', :E1, :E2, :E3, 0, :N1, :N2, :N3)");
    for (const TLinhaAjuste& l : c.Linhas) {
      q.ParamByName("A").AsInteger(ajuste);
      q.ParamByName("P").AsInteger(l.Produto);
      q.ParamByName("E1").AsCurrency(C(l.Atual));
      q.ParamByName("E2").AsCurrency(C(l.Ajuste));
      q.ParamByName("E3").AsCurrency(C(l.Diferenca));
      q.ParamByName("N1").AsCurrency(C(l.AtualNF));
      q.ParamByName("N2").AsCurrency(C(l.AjusteNF));
      q.ParamByName("N3").AsCurrency(C(l.DiferencaNF));
      q.ExecSQL();
    }
    EXPECT_EQ(Figuras(1) + " " + Figuras(2), c.Gravado);
    EXPECT_EQ(Figuras(1, kDestino), "50.0000|5.0000") << "another location is not touched";
    Sql("DELETE FROM AJUSTE WHERE ID = " + std::to_string(ajuste));
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM AJUSTE_ITENS"), "0");
    EXPECT_EQ(Figuras(1) + " " + Figuras(2), c.Apagado);
    t.Rollback();
  }
}

TEST_F(TRegrasEstoqueTest, ASaleBetweenReadingAndRecordingAnAdjustmentStaysSold)
{
  Produto(1, {{"UNIDADE", "UN"}, {"UNSAIDA", "UN"}, {"FATORCONVERSAO", C("1")}});
  Estoque(1, C("10"));
  // The adjustment is opened: the stock reads 10 and the count found 7.
  ASSERT_EQ(Figuras(1), "10.0000|0.0000");
  // Meanwhile the counter sells 2.
  Documento(500, "SP", C("2"));
  Item(501, 500, 1, C("2"), C("2"));
  MovimentaEstoqueNF(t, 500);
  ASSERT_EQ(Figuras(1), "8.0000|0.0000");
  Sql("INSERT INTO AJUSTE_ITENS (IDAJUSTE, IDPRODUTO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA) VALUES (" +
      std::to_string(Ajuste()) + ", 1, 10, 7, -3)");
  EXPECT_EQ(Figuras(1), "5.0000|0.0000") << "the two sold stay sold";
}

// One transfer line: product, kind, quantity and destination (the origin is kLocal).
struct TLinhaTransf {
  int Produto, Tipo;
  const char* Quantidade;
  int Destino;
};

TEST_F(TRegrasEstoqueTest, ATransferMovesItsLinesAndDeletingItRestoresBothRows)
{
  struct TCaso {
    const char* Nome;
    std::vector<TLinhaTransf> Linhas;
    const char* Origem;   // products 1 and 2 at kLocal, ESTOQUE|VENDASSNF
    const char* Destino;  // and at kDestino
  };
  const TCaso casos[] = {
      {"kind 0 moves ESTOQUE to an existing row", {{1, 0, "2,5", kDestino}}, "7.5000|4.0000 -", "3.5000|0.0000 -"},
      {"kind 1 moves VENDASSNF", {{1, 1, "1,2345", kDestino}}, "10.0000|2.7655 -", "1.0000|1.2345 -"},
      {"a destination without a row gets one, the origin may go below zero",
       {{2, 0, "3", kDestino}},
       "10.0000|4.0000 -3.0000|0.0000",
       "1.0000|0.0000 3.0000|0.0000"},
      {"both kinds of one product", {{1, 0, "1", kDestino}, {1, 1, "4", kDestino}}, "9.0000|0.0000 -", "2.0000|4.0000 -"},
  };
  for (int p : {1, 2}) Produto(p);
  Estoque(1, C("10"), C("4"));
  Estoque(1, C("1"), C("0"), kDestino);
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    if (!t.Active()) t.StartTransaction();
    Sql("INSERT INTO TRANSFERENCIA_ESTOQUE (ID, DATA, IDUSUARIO) VALUES (1, CURRENT_TIMESTAMP, 1)");
    for (const TLinhaTransf& l : c.Linhas)
      Sql("INSERT INTO TRANSFERENCIA_ESTOQUE_ITENS (IDTRANSFERENCIA_ESTOQUE, IDPRODUTO, ESTOQUE, TIPO, IDOPERACAO, "
          "IDLOCALESTOQUE, IDLOCALESTOQUE_ANTERIOR) VALUES (1, " +
          std::to_string(l.Produto) + ", " + C(l.Quantidade).ToString() + ", " + std::to_string(l.Tipo) + ", 1, " +
          std::to_string(l.Destino) + ", " + std::to_string(kLocal) + ")");
    EXPECT_EQ(Figuras(1) + " " + Figuras(2), c.Origem);
    EXPECT_EQ(Figuras(1, kDestino) + " " + Figuras(2, kDestino), c.Destino);
    Sql("DELETE FROM TRANSFERENCIA_ESTOQUE WHERE ID = 1");
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM TRANSFERENCIA_ESTOQUE_ITENS"), "0");
    EXPECT_EQ(Figuras(1) + " " + Figuras(1, kDestino), "10.0000|4.0000 1.0000|0.0000");
    t.Rollback();
  }
  // The same product, kind and destination twice in one transfer is refused.
  if (!t.Active()) t.StartTransaction();
  Sql("INSERT INTO TRANSFERENCIA_ESTOQUE (ID) VALUES (2)");
  const std::string linha = "INSERT INTO TRANSFERENCIA_ESTOQUE_ITENS (IDTRANSFERENCIA_ESTOQUE, IDPRODUTO, ESTOQUE, TIPO, "
                            "IDOPERACAO, IDLOCALESTOQUE, IDLOCALESTOQUE_ANTERIOR) VALUES (2, 1, 1, 0, 1, 4, 3)";
  Sql(linha);
  EXPECT_ANY_THROW(Sql(linha));
  EXPECT_EQ(Figuras(1, kDestino), "2.0000|0.0000") << "the refused line moved nothing";
}

TEST(ValidaLinhaTransferencia, RefusesAnIncompleteLineAndTheSameProductKindAndDestinationTwice)
{
  const std::vector<TLinhaTransferencia> linhas = {{1, C("2"), 0, 5, kDestino}};
  struct TCaso {
    TLinhaTransferencia Linha;
    const char* Estoque;
    const char* Recusa;  // "" accepted
  };
  const TCaso casos[] = {
      {{2, C("1"), 0, 5, kDestino}, "3", ""},
      {{1, C("1"), 1, 5, kDestino}, "3", ""},
      {{1, C("1"), 0, 5, 9}, "3", ""},
      {{1, C("9"), 0, 5, 9}, "3", ""},  // above the stock shown
      {{1, C("1"), 0, 6, kDestino}, "3", "Não é permitido lançar o mesmo produto."},
      {{0, C("1"), 0, 5, 9}, "3", "É necessário informar o produto."},
      {{2, C("0"), 0, 5, 9}, "3", "É necessário informar a quantidade a transferir."},
      {{2, C("1"), 0, 5, 9}, "0", "A quantidade de estoque do produto informado não pode ser zero."},
      {{2, C("1"), 0, 0, 9}, "3", "É necessário informar a operação."},
      {{2, C("1"), 0, 5, 0}, "3", "É necessário informar o novo local de estoque."},
  };
  for (const TCaso& c : casos) {
    const std::optional<std::string> r = ValidaLinhaTransferencia(linhas, c.Linha, C(c.Estoque));
    EXPECT_EQ(r.value_or(""), c.Recusa) << c.Linha.Produto << " " << c.Linha.Tipo << " " << c.Linha.Destino;
  }
}

TEST_F(TRegrasEstoqueTest, ATransferIsStoredWholeOrNotAtAll)
{
  for (int p : {1, 2}) Produto(p);
  Estoque(1, C("10"), C("4"));
  Estoque(2, C("6"));
  db::Connection propria(tdb.Params());
  const int id = GravaTransferencia(propria, 1, kLocal, {{1, C("2"), 0, 5, kDestino}, {2, C("1,5"), 0, 5, kDestino}});
  EXPECT_GT(id, 0);
  EXPECT_EQ(Gravado("SELECT COUNT(*) FROM TRANSFERENCIA_ESTOQUE_ITENS WHERE IDTRANSFERENCIA_ESTOQUE = " +
                    std::to_string(id)),
            C("2"));
  EXPECT_EQ(Gravado("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 2 AND IDLOCALESTOQUE = 4"), C("1,5"));
  // The last line repeats the first: the database refuses it and nothing of the transfer stays.
  EXPECT_ANY_THROW(GravaTransferencia(propria, 1, kLocal,
                                      {{1, C("1"), 0, 5, kDestino}, {2, C("1"), 1, 5, kDestino}, {1, C("3"), 0, 5, kDestino}}));
  EXPECT_EQ(Gravado("SELECT COUNT(*) FROM TRANSFERENCIA_ESTOQUE"), C("1"));
  EXPECT_EQ(Gravado("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 1 AND IDLOCALESTOQUE = 3"), C("8"));
  EXPECT_EQ(Gravado("SELECT VENDASSNF FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 2 AND IDLOCALESTOQUE = 3"), C("0"));
}

TEST_F(TRegrasEstoqueTest, AKnownLotNumberAddsToItsLotAndARenamedLotMergesIntoTheOther)
{
  struct TCaso {
    const char* Nome;
    const char* Lote;
    const char* Qtde;
    const char* Estoque;
    int Editado;        // 0: a new lot; else the ID of the lot altered
    const char* Lotes;  // every row afterwards, by company and number: company:number:per lot:stock
  };
  // Lots 101 (L1, 10 and 8) and 102 (L2, 5 and 5) of company 1, lot 100 (L1, 100 and 100) of company 2.
  const TCaso casos[] = {
      {"a new number makes a lot", "L3", "4", "4", 0, "1:L1:10:8 1:L2:5:5 1:L3:4:4 2:L1:100:100"},
      {"a known number adds to its lot of the company", "L1", "2", "1,5", 0, "1:L1:12:9.5 1:L2:5:5 2:L1:100:100"},
      {"a lot altered under its own number takes the typed figures", "L1", "4", "3", 101,
       "1:L1:4:3 1:L2:5:5 2:L1:100:100"},
      {"a lot renamed to a known number merges into it", "L1", "5", "5", 102, "1:L1:15:13 2:L1:100:100"},
      {"a lot renamed to a new number keeps its row", "L9", "5", "4", 102, "1:L1:10:8 1:L9:5:4 2:L1:100:100"},
  };
  Produto(1);
  db::Connection propria(tdb.Params());
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Exec(leitura, "DELETE FROM PRODUTO_CONTROLE");
    for (const auto& [id, numero, qtde, estoque, empresa] :
         {std::tuple{101, "L1", "10", "8", 1}, std::tuple{102, "L2", "5", "5", 1}, std::tuple{100, "L1", "100", "100", 2}})
      Linha("PRODUTO_CONTROLE", {{"ID", id}, {"IDPRODUTO", 1}, {"IDLOTE", numero}, {"QUANTIDADEPORLOTE", C(qtde)},
                                 {"ESTOQUE", C(estoque)}, {"IDEMPRESA", empresa}});
    TLoteDigitado l;
    l.Produto = 1;
    l.Lote = c.Lote;
    l.Fabricacao = l.Lancamento = l.Vencimento = EncodeDate(2026, 12, 1);
    l.QtdePorLote = C(c.Qtde);
    l.Estoque = C(c.Estoque);
    EXPECT_GT(GravaLote(propria, 1, l, c.Editado), 0);
    db::Query q(leitura);
    q.SQL("SELECT IDEMPRESA, IDLOTE, QUANTIDADEPORLOTE, ESTOQUE FROM PRODUTO_CONTROLE ORDER BY IDEMPRESA, IDLOTE");
    std::string lotes;
    for (q.Open(); !q.Eof(); q.Next())
      lotes += (lotes.empty() ? "" : " ") + q.Fields(0).AsString() + ":" + q.Fields(1).AsString() + ":" +
               q.Fields(2).AsCurrency().ToString() + ":" + q.Fields(3).AsCurrency().ToString();
    EXPECT_EQ(lotes, c.Lotes);
  }
}

TEST_F(TRegrasEstoqueTest, ADocumentsLotRowsMoveTheirLotAndDeletingTheDocumentRestoresIt)
{
  struct TCaso {
    const char* Nome;
    const char* Tipo;
    const char* Lote;  // L1 of the company afterwards
  };
  const TCaso casos[] = {
      {"a sale lowers it", "SP", "7.0000"},
      {"a return of an entry lowers it", "DE", "7.0000"},
      {"a purchase raises it", "EP", "13.0000"},
      {"a return of a sale raises it", "DS", "13.0000"},
      {"a budget leaves it", "OR", "10.0000"},
  };
  Produto(1);
  Linha("PRODUTO_CONTROLE", {{"IDPRODUTO", 1}, {"IDLOTE", "L1"}, {"ESTOQUE", C("10")}, {"IDEMPRESA", kEmpresa}});
  Linha("PRODUTO_CONTROLE", {{"IDPRODUTO", 1}, {"IDLOTE", "L1"}, {"ESTOQUE", C("20")}, {"IDEMPRESA", 2}});
  Linha("PRODUTO_CONTROLE", {{"IDPRODUTO", 1}, {"IDLOTE", "L2"}, {"ESTOQUE", C("30")}, {"IDEMPRESA", kEmpresa}});
  const std::string lotes = "SELECT LIST(ESTOQUE, ' ') FROM (SELECT ESTOQUE FROM PRODUTO_CONTROLE ORDER BY ID)";
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    if (!t.Active()) t.StartTransaction();
    Sql(std::string("INSERT INTO NF (CODIGO, TIPO, EMPRESA, MODELO) VALUES (700, '") + c.Tipo + "', 1, '65')");
    Sql("INSERT INTO NF_PRODUTO_CONTROLE (IDNF, IDPRODUTO, IDLOTE, QUANTIDADE, IDEMPRESA) VALUES (700, 1, 'L1', 3, 1)");
    EXPECT_EQ(Texto(lotes), std::string(c.Lote) + " 20.0000 30.0000") << "only the company's lot of that number";
    Sql("DELETE FROM NF WHERE CODIGO = 700");
    EXPECT_EQ(Texto(lotes), "10.0000 20.0000 30.0000");
    t.Rollback();
  }
}

} // namespace
