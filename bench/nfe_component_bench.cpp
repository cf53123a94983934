// The NF-e component at the counter: an NFC-e of ten items generated, signed with its QR code and
// consult address, with and without the schema check (documents per second). The "FracaoDoLimiteRsa"
// cases sign one bare RSA-2048 hash with the same key before each document and time the two apart on
// the thread's processor time, so that the share of the RSA limit reads the same on a busy machine.
//
//   taskset -c 3 build/bench/quelvar_bench_nfe_component
//
// With QUELVAR_BENCH_DOCUMENTOS=N the two cases also run as ".../documentos:N", exactly N documents
// each, for instruction counts under callgrind (two counts apart give the cost of one document
// without what the first one sets up):
//   QUELVAR_BENCH_DOCUMENTOS=200 valgrind --tool=callgrind --toggle-collect='*UmDocumento*'
//     build/bench/quelvar_bench_nfe_component --benchmark_filter='Assinada/documentos'
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "platform/crypto/Digest.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

double CpuDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One document of the timed loop, the previous one freed first. Kept out of line so that callgrind
// can count it alone (--toggle-collect='*UmDocumento*').
[[gnu::noinline]] void UmDocumento(TDEDiVAz& nfe, const TNFe& modelo, bool validar)
{
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    n.NFe.Assign(modelo);
    n.Assinar();
    if (validar)
        n.Validar();
    benchmark::DoNotOptimize(n.XMLAssinado().size());
}

void NFCeAssinada(benchmark::State& state, bool validar, bool fracao)
{
    const std::string pasta = (std::filesystem::temp_directory_path() / "quelvar_nfe_component_bench").string();
    std::filesystem::create_directories(pasta);
    TDEDiVAz nfe;
    nfe_teste::ConfigurarComponente(nfe, pasta);
    nfe.Configuracoes.Arquivos.Salvar = false;
    nfe.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFCe);
    TNFe modelo;
    nfe_teste::PreencherEmitidaPelaEmpresa(modelo, 65, 10);
    const crypto::TCertificate& cert = nfe.Certificado();
    const std::string hash = crypto::SHA1("SignedInfo");
    double rsa = 0, doc = 0;
    for (auto _ : state) {
        const double t0 = fracao ? CpuDaThread() : 0;
        if (fracao)
            benchmark::DoNotOptimize(cert.SignHash(crypto::TSSLDgst::dgstSHA1, hash).size());
        const double t1 = fracao ? CpuDaThread() : 0;
        UmDocumento(nfe, modelo, validar);
        if (fracao) {
            const double t2 = CpuDaThread();
            rsa += t1 - t0;
            doc += t2 - t1;
        }
    }
    if (fracao) {
        const double n = static_cast<double>(state.iterations());
        state.counters["assinaturas/s"] = n / rsa;
        state.counters["docs/s"] = n / doc;
        state.counters["fracao_rsa"] = rsa / doc;
    } else {
        state.SetItemsProcessed(state.iterations());
    }
}

void BM_NFCe10ItensAssinada(benchmark::State& state) { NFCeAssinada(state, false, false); }
void BM_NFCe10ItensAssinadaEValidada(benchmark::State& state) { NFCeAssinada(state, true, false); }
void BM_NFCe10ItensAssinada_FracaoDoLimiteRsa(benchmark::State& state) { NFCeAssinada(state, false, true); }
void BM_NFCe10ItensAssinadaEValidada_FracaoDoLimiteRsa(benchmark::State& state) { NFCeAssinada(state, true, true); }

// The fixed counts, registered before the run when asked for.
[[maybe_unused]] const bool kDocumentosFixos = [] {
    const char* n = std::getenv("QUELVAR_BENCH_DOCUMENTOS");
    const long documentos = n ? std::strtol(n, nullptr, 10) : 0;
    if (documentos <= 0)
        return false;
    const std::string sufixo = "/documentos:" + std::to_string(documentos);
    benchmark::RegisterBenchmark(("BM_NFCe10ItensAssinada" + sufixo).c_str(), BM_NFCe10ItensAssinada)
        ->Iterations(documentos);
    benchmark::RegisterBenchmark(("BM_NFCe10ItensAssinadaEValidada" + sufixo).c_str(), BM_NFCe10ItensAssinadaEValidada)
        ->Iterations(documentos);
    return true;
}();

}  // namespace

BENCHMARK(BM_NFCe10ItensAssinada)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NFCe10ItensAssinadaEValidada)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NFCe10ItensAssinada_FracaoDoLimiteRsa)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_NFCe10ItensAssinadaEValidada_FracaoDoLimiteRsa)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
