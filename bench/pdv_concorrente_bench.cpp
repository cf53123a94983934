// 16 counters recording 200 sales each on one model through one Firebird server at once, four of
// them killed with SIGKILL and opened again: the counter tests' case PDVGravaConcorrente run with the
// full count (the test run keeps a smaller one). Reports the sales per second of the whole shop, the
// repetitions after a conflict with another counter and the longest recording a cashier waited for,
// and the sales per second over the 100 the shop must reach (razao_meta_100_vendas_s, 1 or more).
//
//   build/bench/quelvar_bench_pdv_concorrente

#include "platform/testing/OutsideTools.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <fstream>
#include <map>
#include <string>

namespace {

void BM_DezesseisCaixasUmModelo(benchmark::State& state) {
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/PDVGravaConcorrente";
  std::map<std::string, double> relato;
  for (auto _ : state) {
    std::vector<std::string> ambiente = quelvar::testing::Environment({"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS"});
    ambiente.push_back("QUELVAR_PDV_VENDAS=" + std::to_string(state.range(0)));
    const int estado = quelvar::testing::RunChild(
        {QUELVAR_COUNTER_TESTS, "--gtest_filter=PDVGravaConcorrente.*"}, ambiente, pasta + ".log", true);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      state.SkipWithError(("o teste de concorrência falhou; veja " + pasta + ".log").c_str());
      return;
    }
    std::ifstream in(pasta + "/relato.txt");
    std::string linha;
    while (std::getline(in, linha))
      if (const auto p = linha.find('='); p != std::string::npos) relato[linha.substr(0, p)] = std::stod(linha.substr(p + 1));
  }
  for (const char* k : {"vendas_por_segundo", "repeticoes", "vendas_com_repeticao", "gravacao_mais_longa_ms", "segundos"})
    state.counters[k] = relato[k];
  // Against the 100 sales per second the shop's sixteen counters must reach together (1 or more).
  state.counters["razao_meta_100_vendas_s"] = relato["vendas_por_segundo"] / 100.0;
}

BENCHMARK(BM_DezesseisCaixasUmModelo)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
