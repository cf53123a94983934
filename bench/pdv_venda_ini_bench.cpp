// The counter's take-up of the sale-in-progress file at its opening, for the files a crash, a person
// or another program may leave: a valid sale of 50 items, item sections numbered up to 2,000,000,000
// and 2,147,483,647, values the counter never writes ("1.5", "abc", "1e9", "0", "99999999999", "-5"),
// an unknown customer and model, an item that would come at 0,00, and a UTF-16 file. Each take-up
// (or refusal, with the file renamed aside) must stay under a second.
//
//   taskset -c 3 build/bench/quelvar_bench_pdv_venda_ini

#include "sales/counter/tests/uPDVTestSupport.h"

#include "platform/rtl/Paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Item(int n, const std::string& produto, const std::string& quantidade) {
  return "[ITEM==" + std::to_string(n) + "]\nIDPRODUTO=" + produto + "\nQUANTIDADE=" + quantidade + "\n";
}

struct TArquivo {
  const char* nome;
  std::string bytes;
};

std::vector<TArquivo> Arquivos() {
  const std::string cabecalho = "[VendaPDV]\nIDPESSOA=600\nNOME=JOANA PEREIRA\nMODELO=02\nRECORDCOUNT=50\n";
  std::string valido = cabecalho;
  for (int i = 1; i <= 50; ++i) valido += Item(i, std::to_string(501 + i % 3), "2");
  std::string utf16 = "\xFF\xFE";
  for (char c : valido) utf16 += std::string{c, '\0'};
  std::vector<TArquivo> r = {
      {"valido_50_itens", valido},
      {"item_2000000000", cabecalho + Item(2000000000, "501", "1")},
      {"item_2147483647", cabecalho + Item(2147483647, "501", "1")},
      {"cliente_desconhecido", "[VendaPDV]\nIDPESSOA=999\n" + Item(1, "501", "1")},
      {"modelo_desconhecido", "[VendaPDV]\nMODELO=77\n" + Item(1, "501", "1")},
      {"item_a_zero", cabecalho + Item(1, "501", "1") + Item(2, "504", "1")},
      {"utf16", utf16},
  };
  for (const char* q : {"1.5", "abc", "1e9", "0", "99999999999", "-5"})
    r.push_back({q, cabecalho + Item(1, "501", q)});
  return r;
}

struct TBase {
  pdv_test::TPDVFixture f{"bench-pdv-venda-ini"};
  TBase() {
    f.Produto(501, "PAO DE FORMA", "8.50");
    f.Produto(502, "LEITE INTEGRAL 1L", "5.25");
    f.Produto(503, "MANTEIGA 200G", "11.00");
    f.Produto(504, "BRINDE SEM PRECO", "0.00");
    f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (600, 'JOANA PEREIRA', '12345678909')");
  }
};

void BM_RetomadaVendaPDV(benchmark::State& state) {
  static TBase base;
  const TArquivo a = Arquivos().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(a.nome);
  TContextoPDV c = base.f.Contexto();
  c.ContaProcessos = [] { return 1; };
  TfrmPDVLogic l(c);
  l.AbreTela();
  const std::string pasta = IncludeTrailingPathDelimiter(ExecutableDir());
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& e : std::filesystem::directory_iterator(pasta))
      if (e.path().filename().string().rfind("VendaPDV", 0) == 0) std::filesystem::remove(e.path());
    l.NovaVenda();
    std::ofstream(TfrmPDVLogic::ArquivoVendaPDV(), std::ios::binary) << a.bytes;
    state.ResumeTiming();
    l.CarregaVendaPDV();
  }
}

BENCHMARK(BM_RetomadaVendaPDV)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

}  // namespace
