// A price adjustment of 10,000 items recorded on an embedded base with the program's schema: the
// adjustment's recording (its header and items in one transaction, the products taking the items'
// new values from the database, the package pass after the commit) against the same rows written as
// bare prepared updates of the products and inserts of the items, in one transaction, on a base
// whose item trigger is off. Target: within twice the bare rows' time.
//
//   taskset -c 3 build/bench/quelvar_bench_ajuste_precos

#include "registers/products/uAjustePrecosLogic.h"

#include "core/startup/uSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/testing/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItens = 10000;

void Exec(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.ExecSQL();
}

void Catalogo(db::Connection& c)
{
  TSchema(c).Upgrade();
  Exec(c, "INSERT INTO GRUPO (ID, DESCRICAO) VALUES (1, 'GERAL')");
  Exec(c, "INSERT INTO PESSOAS (CODIGO, NOME) VALUES (1, 'GERENTE')");
  Exec(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kItens) +
              ") DO BEGIN "
              "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, ITEM, GRUPO, SUBGRUPO, MARCA, PRECO, CUSTOVENDA, "
              "CUSTOREPOSICAO, UNIDADE) VALUES (:I, 'PRODUTO ' || :I, 1, 'P', 1, 0, 0, 10 + :I / 100.0, 8, 7, 'UN'); "
              "I = I + 1; END END");
}

void SemGatilho(db::Connection& c)
{
  Catalogo(c);
  Exec(c, "ALTER TRIGGER PRECOS_ITENS_AI INACTIVE");
}

class TSemMensagem : public IMensagem {
public:
  int MostraMensagem(eMSG, const std::string&, const std::string&, const std::string&) override { return 0; }
  void GravaLog(const std::string&, const std::string&, const std::string&) override {}
};

struct TBase {
  explicit TBase(const char* nome, void (*cria)(db::Connection&)) : tdb(nome, cria), c(tdb.Params()) { c.Connect(); }
  quelvar::testing::TTestDatabase tdb;
  db::Connection c;
};

// The items of the whole catalogue, each price 5 % up.
std::vector<TItemAjuste> Itens(TAjustePrecosLogic& a)
{
  a.Novo();
  a.BuscaGrupo(1);
  for (TItemAjuste& i : a.Itens) {
    i.N(TValorAjuste::PRECOVENDA) = (i.A(TValorAjuste::PRECOVENDA) * TDecimal::DeTexto("1,05")).Arredonda(2);
    CalculaCDA(i, a.Regras(), "PRECO");
  }
  return a.Itens;
}

void BM_AjusteGravado(benchmark::State& state)
{
  static TBase b("bench-ajuste", Catalogo);
  TSemMensagem msg;
  TAjustePrecosSetup s;
  s.Conexao = &b.c;
  s.Mensagem = &msg;
  s.IDFuncionario = 1;
  TAjustePrecosLogic a(s);
  const std::vector<TItemAjuste> itens = Itens(a);
  for (auto _ : state) {
    a.Itens = itens;
    if (!a.Grava()) state.SkipWithError("the adjustment was not recorded");
  }
  state.SetItemsProcessed(state.iterations() * kItens);
}

void BM_LinhasPreparadas(benchmark::State& state)
{
  static TBase b("bench-ajuste-linhas", SemGatilho);
  TSemMensagem msg;
  TAjustePrecosSetup s;
  s.Conexao = &b.c;
  s.Mensagem = &msg;
  TAjustePrecosLogic a(s);
  const std::vector<TItemAjuste> itens = Itens(a);
  std::string colunas = "IDPRECOS, IDPRODUTOS, DESCRICAO", valores = ":IDPRECOS, :IDPRODUTOS, :DESCRICAO", sets;
  for (const TColunaAjuste& col : ColunasAjuste()) {
    colunas += std::string(", ") + col.Novo + ", " + col.Antigo;
    valores += std::string(", :") + col.Novo + ", :" + col.Antigo;
    sets += std::string(sets.empty() ? "" : ", ") + col.Produto + " = :" + col.Novo;
  }
  auto moeda = [](const TDecimal& d) { return d.Arredonda(3).Moeda(); };
  for (auto _ : state) {
    db::TTransactionScope t(b.c);
    db::Query h(b.c, &t.GetTransaction());
    h.SQL("INSERT INTO PRECOS (DATA, HORA, IDPESSOA) VALUES (CURRENT_DATE, CURRENT_TIME, 1) RETURNING ID");
    h.ExecSQL();
    const int id = h.FieldByName("ID").AsInteger();
    db::Query u(b.c, &t.GetTransaction());
    u.SQL("UPDATE PRODUTOS SET " + sets + " WHERE CODIGO = :CODIGO");
    db::Query i(b.c, &t.GetTransaction());
    i.SQL("INSERT INTO PRECOS_ITENS (" + colunas + ") VALUES (" + valores + ")");
    for (const TItemAjuste& item : itens) {
      for (const TColunaAjuste& col : ColunasAjuste()) u.ParamByName(col.Novo).AsCurrency(moeda(item.N(col.Valor)));
      u.ParamByName("CODIGO").AsInteger(item.IDPRODUTOS);
      u.ExecSQL();
      i.ParamByName("IDPRECOS").AsInteger(id);
      i.ParamByName("IDPRODUTOS").AsInteger(item.IDPRODUTOS);
      i.ParamByName("DESCRICAO").AsString(item.DESCRICAO);
      for (const TColunaAjuste& col : ColunasAjuste()) {
        i.ParamByName(col.Novo).AsCurrency(moeda(item.N(col.Valor)));
        i.ParamByName(col.Antigo).AsCurrency(moeda(item.A(col.Valor)));
      }
      i.ExecSQL();
    }
    t.Commit();
  }
  state.SetItemsProcessed(state.iterations() * kItens);
}

BENCHMARK(BM_AjusteGravado)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinhasPreparadas)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
