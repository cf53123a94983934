// The counter's recording of a 20-item sale (cash and a term part of two instalments), on an
// embedded base with the program's schema and forced writes off:
//  - GravaVenda: the whole recording in its one transaction (header with its number taken, items,
//    payment rows and instalments with the receivables and movements the base derives from them,
//    stock movement, loyalty, commission, item log, the sale-in-progress file);
//  - the same rows (one recorded sale read back) as bare prepared inserts in one transaction, with
//    the generator's key and the 20 stock updates: the floor the recording is measured against.
//
//   taskset -c 3 build/bench/quelvar_bench_pdv_grava

#include "sales/counter/tests/uPDVFechaTestSupport.h"
#include "bench/linhas_documento.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItens = 20;

// A counter with the sale ready on a base without forced writes.
std::unique_ptr<fechamento_test::TVendaPronta> Venda() {
  auto v = std::make_unique<fechamento_test::TVendaPronta>("bench-pdv-grava", kItens, [](pdv_test::TPDVFixture& f) {
    db::Connection::SetForcedWrites(f.base.Params(), false);
  });
  v->APrazo(100, {"50", "50"}, 30);
  return v;
}

void BM_GravaVendaPDV(benchmark::State& state) {
  auto v = Venda();
  // The time each phase of the recording takes, for the report's counters.
  std::map<std::string, double> fases;
  auto marco = std::chrono::steady_clock::now();
  v->t.l->FaseGravacao = [&](const std::string& f) {
    const auto agora = std::chrono::steady_clock::now();
    fases[f] += std::chrono::duration<double, std::milli>(agora - marco).count();
    marco = agora;
  };
  for (auto _ : state) {
    marco = std::chrono::steady_clock::now();
    v->t.l->GravaVenda();
  }
  for (const auto& [f, ms] : fases) state.counters["ms_" + f] = ms / static_cast<double>(state.iterations());
  state.counters["vendas/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_InsertsPreparados(benchmark::State& state) {
  auto v = Venda();
  v->t.l->GravaVenda();
  const int modelo = v->t.l->Variavel.IDNF;
  db::Connection c(v->t.f.base.Params());
  c.Connect();
  db::Transaction t(c);
  t.StartTransaction();
  bench::TLinhas nf(c, t, "NF", "CODIGO", modelo), itens(c, t, "NF_PRODUTOS", "CODIGO", modelo),
      operacoes(c, t, "NF_OPERACOES", "CODIGO", modelo), faturas(c, t, "NF_FATURA", "CODIGO", modelo);
  db::Query gerador(c, &t);
  gerador.SQL("SELECT GEN_ID(GEN_NF_ID, 1) FROM RDB$DATABASE");
  gerador.Prepare();
  db::Query estoque(c, &t);
  estoque.SQL("UPDATE PRODUTO_ESTOQUE SET VENDASSNF = VENDASSNF - :Q WHERE IDPRODUTO = :P AND IDLOCALESTOQUE = 1");
  estoque.Prepare();
  std::vector<std::pair<int, Currency>> movimentos;
  for (const auto& l : itens.linhas) {
    int produto = 0;
    Currency quantidade;
    for (size_t i = 0; i < itens.colunas.size(); ++i) {
      if (itens.colunas[i] == "CODIGOPRODUTO") produto = l[i].AsInteger();
      if (itens.colunas[i] == "QUANTIDADE") quantidade = l[i].AsCurrency();
    }
    movimentos.emplace_back(produto, quantidade);
  }
  t.Commit();
  for (auto _ : state) {
    t.StartTransaction();
    gerador.Open();
    const int id = gerador.Fields(0).AsInteger();
    gerador.Close();
    nf.Grava(id);
    itens.Grava(id);
    operacoes.Grava(id);
    faturas.Grava(id);
    for (const auto& [produto, quantidade] : movimentos) {
      estoque.ParamByName("Q").AsCurrency(quantidade);
      estoque.ParamByName("P").AsInteger(produto);
      estoque.ExecSQL();
    }
    t.Commit();
  }
  state.counters["vendas/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GravaVendaPDV)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_InsertsPreparados)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
