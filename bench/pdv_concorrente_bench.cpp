// 16 counters recording 200 sales each on one model through one Firebird server at once, four of
// them killed with SIGKILL and opened again: the counter tests' case PDVGravaConcorrente run with the
// full count (the test run keeps a smaller one). Reports the sales per second of the whole shop, the
// repetitions after a conflict with another counter, the longest recording a cashier waited for, the
// wait for the model's number and how long a counter held it, and the sales per second over the 100
// the shop must reach (razao_meta_100_vendas_s, 1 or more). The reference, in the same run: the same
// sixteen counters each numbering on a model of its own, so that no number is shared
// (vendas_por_segundo_modelos_proprios; razao_referencia = one model over the reference).
//
//   build/bench/quelvar_bench_pdv_concorrente

#include "platform/testing/OutsideTools.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// Runs the concurrency test with `vendas` sales a counter (each on a model of its own when
// `modeloPorCaixa`) and returns its report; empty when it failed.
std::map<std::string, double> Roda(int vendas, bool modeloPorCaixa) {
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/PDVGravaConcorrente";
  std::vector<std::string> ambiente = quelvar::testing::Environment({"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS"});
  ambiente.push_back("QUELVAR_PDV_VENDAS=" + std::to_string(vendas));
  ambiente.push_back(std::string("QUELVAR_PDV_MODELO_POR_CAIXA=") + (modeloPorCaixa ? "1" : "0"));
  const std::string log = pasta + (modeloPorCaixa ? "-modelos.log" : ".log");
  const int estado = quelvar::testing::RunChild({QUELVAR_COUNTER_TESTS, "--gtest_filter=PDVGravaConcorrente.*"}, ambiente,
                                                log, true);
  std::map<std::string, double> relato;
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return relato;
  std::ifstream in(pasta + "/relato.txt");
  std::string linha;
  while (std::getline(in, linha))
    if (const auto p = linha.find('='); p != std::string::npos) relato[linha.substr(0, p)] = std::stod(linha.substr(p + 1));
  return relato;
}

void BM_DezesseisCaixasUmModelo(benchmark::State& state) {
  std::map<std::string, double> relato, referencia;
  for (auto _ : state) {
    relato = Roda(int(state.range(0)), false);
    referencia = Roda(int(state.range(0)), true);
    if (relato.empty() || referencia.empty()) {
      state.SkipWithError("o teste de concorrência falhou; veja " QUELVAR_TEST_OUTPUT "/PDVGravaConcorrente*.log");
      return;
    }
  }
  for (const char* k : {"vendas_por_segundo", "repeticoes", "vendas_com_repeticao", "gravacao_mais_longa_ms", "segundos",
                        "espera_numero_mediana_ms", "espera_numero_p90_ms", "numero_retido_mediana_ms",
                        "numero_retido_p90_ms"})
    state.counters[k] = relato[k];
  state.counters["vendas_por_segundo_modelos_proprios"] = referencia["vendas_por_segundo"];
  state.counters["razao_referencia"] = relato["vendas_por_segundo"] / referencia["vendas_por_segundo"];
  // Against the 100 sales per second the shop's sixteen counters must reach together (1 or more).
  state.counters["razao_meta_100_vendas_s"] = relato["vendas_por_segundo"] / 100.0;
}

BENCHMARK(BM_DezesseisCaixasUmModelo)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
