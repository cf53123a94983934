// The NF-e component at the counter: an NFC-e of ten items generated, signed with its QR code and
// consult address, with and without the schema check (documents per second).
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void NFCeAssinada(benchmark::State& state, bool validar)
{
    const std::string pasta = (std::filesystem::temp_directory_path() / "quelvar_nfe_component_bench").string();
    std::filesystem::create_directories(pasta);
    TDEDiVAz nfe;
    nfe_teste::ConfigurarComponente(nfe, pasta);
    nfe.Configuracoes.Arquivos.Salvar = false;
    nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFCe);
    TNFe modelo;
    nfe_teste::PreencherEmitidaPelaEmpresa(modelo, 65, 10);
    for (auto _ : state) {
        nfe.NotasFiscais.Clear();
        NotaFiscal& n = nfe.NotasFiscais.Add();
        n.NFe.Assign(modelo);
        n.Assinar();
        if (validar)
            n.Validar();
        benchmark::DoNotOptimize(n.XMLAssinado().size());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NFCe10ItensAssinada(benchmark::State& state) { NFCeAssinada(state, false); }
void BM_NFCe10ItensAssinadaEValidada(benchmark::State& state) { NFCeAssinada(state, true); }

}  // namespace

BENCHMARK(BM_NFCe10ItensAssinada)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NFCe10ItensAssinadaEValidada)->Unit(benchmark::kMicrosecond);
