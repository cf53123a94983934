// A full-inventory stock adjustment of 5,000 items on an embedded base with the program's schema: the
// header and its items through the adjustment item rows (the difference trigger and the stock rows it
// moves), against the same item rows as bare prepared inserts into a table of the same columns, key
// and header index without triggers. Each iteration runs in one transaction, rolled back afterwards
// so every iteration starts from the same stock. Target: within 2x of the bare inserts.
//
//   taskset -c 3 build/bench/quelvar_bench_ajuste

#include "core/startup/uSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/testing/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItens = 5000;

void Exec(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.ExecSQL();
}

void Catalogo(db::Connection& c)
{
  TSchema(c).Upgrade();
  Exec(c, "INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (1, 1, 'LOJA')");
  Exec(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kItens) +
              ") DO BEGIN "
              "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, UNIDADE) VALUES (:I, 'PRODUTO ' || :I, 1, 'UN'); "
              "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE, VENDASSNF) VALUES (:I, 1, 10, 2); "
              "I = I + 1; END END");
  Exec(c, "CREATE TABLE AJUSTE_ITENS_NU (ID INTEGER NOT NULL PRIMARY KEY, IDAJUSTE INTEGER NOT NULL, IDPRODUTO INTEGER, "
          "DESCRICAO VARCHAR(255), ESTOQUEATUAL NUMERIC(18,4), ESTOQUEAJUSTE NUMERIC(18,4), DIFERENCA NUMERIC(18,4), "
          "ESTOQUEATUALNF NUMERIC(18,4), ESTOQUEAJUSTENF NUMERIC(18,4), DIFERENCANF NUMERIC(18,4), IDTANQUE INTEGER)");
  Exec(c, "CREATE INDEX IX_AJUSTE_ITENS_NU_IDAJUSTE ON AJUSTE_ITENS_NU (IDAJUSTE)");
}

struct TBase {
  quelvar::testing::TTestDatabase tdb{"bench-ajuste", Catalogo};
  db::Connection c{tdb.Params()};
  TBase() { c.Connect(); }
};

TBase& Base()
{
  static TBase b;
  return b;
}

// The 5,000 items, each counted at 7 of 10 and 1 of 2, into `tabela` in one transaction.
void Itens(benchmark::State& state, const std::string& tabela, bool comCabecalho)
{
  TBase& b = Base();
  db::Transaction t(b.c);
  for (auto _ : state) {
    t.StartTransaction();
    int ajuste = 0;
    if (comCabecalho) {
      db::Query h(b.c, &t);
      h.SQL("INSERT INTO AJUSTE (DATAINICIAL, DATAFINAL, IDPESSOA, HORA, IDLOCALESTOQUE) VALUES (CURRENT_DATE, "
            "CURRENT_DATE, 1, CURRENT_TIME, 1) RETURNING ID");
      h.ExecSQL();
      ajuste = h.FieldByName("ID").AsInteger();
    }
    db::Query q(b.c, &t);
    q.SQL("INSERT INTO " + tabela +
          " (ID, IDAJUSTE, IDPRODUTO, DESCRICAO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA, ESTOQUEATUALNF, "
          "ESTOQUEAJUSTENF, DIFERENCANF, IDTANQUE) VALUES (:ID, :IDAJUSTE, :IDPRODUTO, :DESCRICAO, :E1, :E2, :E3, :N1, "
          ":N2, :N3, 0)");
    for (int i = 1; i <= kItens; ++i) {
      q.ParamByName("ID").AsInteger(i);
      q.ParamByName("IDAJUSTE").AsInteger(ajuste);
      q.ParamByName("IDPRODUTO").AsInteger(i);
      q.ParamByName("DESCRICAO").AsString("PRODUTO " + std::to_string(i));
      q.ParamByName("E1").AsCurrency(Currency(10));
      q.ParamByName("E2").AsCurrency(Currency(7));
      q.ParamByName("E3").AsCurrency(Currency(-3));
      q.ParamByName("N1").AsCurrency(Currency(2));
      q.ParamByName("N2").AsCurrency(Currency(1));
      q.ParamByName("N3").AsCurrency(Currency(-1));
      q.ExecSQL();
    }
    t.Rollback();
  }
  state.counters["itens/s"] = benchmark::Counter(double(kItens) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AjusteComRegraDeEstoque(benchmark::State& state)
{
  Itens(state, "AJUSTE_ITENS", true);
}
void BM_InsercoesSimples(benchmark::State& state)
{
  Itens(state, "AJUSTE_ITENS_NU", false);
}

BENCHMARK(BM_AjusteComRegraDeEstoque)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsercoesSimples)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
