// Writes 10,000 NFC-e of 10 items each, and 1,000 NF-e of 100 items each (every group of the
// model-55 fixture, 100 product lines), with the NF-e writer (key, every group, the XML text) and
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

void Escrever(benchmark::State& state, std::vector<TNFe>& documentos)
{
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
        benchmark::Counter(static_cast<double>(state.iterations() * documentos.size()), benchmark::Counter::kIsRate);
    state.counters["bytes/doc"] = static_cast<double>(bytes) / static_cast<double>(state.iterations() * documentos.size());
    state.counters["alertas"] = alertas;
}

void BM_EscreverNFCe(benchmark::State& state)
{
    std::vector<TNFe> documentos(kDocumentos);
    for (int i = 0; i < kDocumentos; ++i) {
        nfe_teste::PreencherNFCe65(documentos[i], kItens);
        documentos[i].Ide.nNF = 1 + i;
    }
    Escrever(state, documentos);
}

void BM_EscreverNFe100Itens(benchmark::State& state)
{
    std::vector<TNFe> documentos(kDocumentos / 10);
    for (size_t i = 0; i < documentos.size(); ++i) {
        nfe_teste::PreencherNFe55(documentos[i]);
        for (int j = 1; j < 100; ++j)
            nfe_teste::AdicionarItem(documentos[i], std::to_string(3000 + j), 1 + j % 4, Currency::FromScaled(990 + j, 2));
        documentos[i].Ide.nNF = 1 + static_cast<int>(i);
    }
    Escrever(state, documentos);
}

}  // namespace

BENCHMARK(BM_EscreverNFCe)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EscreverNFe100Itens)->Unit(benchmark::kMillisecond)->Iterations(3);
