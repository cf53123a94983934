// Writes 10,000 NFC-e of 10 items each with the NF-e writer (key, every group, the XML text) and
// reports documents per second. The documents are built once, before the timing; each pass makes a
// fresh writer per document, as the program does.
//
//   build/bench/quelvar_bench_nfe_writer

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kDocumentos = 10000;
constexpr int kItens = 10;

void BM_EscreverNFCe(benchmark::State& state)
{
    std::vector<TNFe> documentos(kDocumentos);
    for (int i = 0; i < kDocumentos; ++i) {
        nfe_teste::PreencherNFCe65(documentos[i], kItens);
        documentos[i].Ide.nNF = 1 + i;
    }
    std::size_t bytes = 0;
    int alertas = 0;
    for (auto _ : state) {
        for (TNFe& nfe : documentos) {
            TNFeXmlWriter w(nfe);
            w.GerarXml();
            const std::string xml = w.Document().Xml();
            bytes += xml.size();
            alertas += w.ListaDeAlertas.Count();
            benchmark::DoNotOptimize(xml.data());
        }
    }
    state.counters["docs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDocumentos, benchmark::Counter::kIsRate);
    state.counters["bytes/doc"] = static_cast<double>(bytes) / (static_cast<double>(state.iterations()) * kDocumentos);
    state.counters["alertas"] = alertas;
}

}  // namespace

BENCHMARK(BM_EscreverNFCe)->Unit(benchmark::kMillisecond)->Iterations(3);
