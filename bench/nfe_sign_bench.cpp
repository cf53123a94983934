// The NFC-e of 10 items built and signed as the program does it, against the RSA-2048 signatures
// OpenSSL makes alone with the same key: documents per second on one thread and on eight, with and
// without the schema check. Run pinned to one core beside `openssl speed rsa2048` (bench/run_pinned.sh)
// for the figures to compare; the eight-thread cases need eight free cores.
//
//   taskset -c 3 build/bench/quelvar_bench_nfe_sign --benchmark_filter='/threads:1$'

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "platform/crypto/Certificate.h"
#include "platform/xml/XmlSchema.h"
#include "platform/testing/net/TestPki.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using quelvar::testing::TTestPki;

constexpr int kDocumentos = 16;
constexpr int kItens = 10;

const crypto::TCertificate& Empresa()
{
    static const crypto::TCertificate cert =
        crypto::TCertificate::LoadPfx(TTestPki::Shared().CompanyPfx(), TTestPki::kPfxPassword);
    return cert;
}

const xml::TXmlSchema& SchemaNFe()
{
    static const xml::TXmlSchema schema(nfe_teste::CaminhoSchemaNFe());
    return schema;
}

// Unsigned NFC-e of 10 items, numbered apart per thread so that no two keys are equal.
std::vector<TNFe> Documentos(int thread)
{
    std::vector<TNFe> docs(kDocumentos);
    for (int i = 0; i < kDocumentos; ++i) {
        nfe_teste::PreencherNFCe65(docs[i], kItens);
        docs[i].Ide.nNF = 1 + i + thread * kDocumentos;
        docs[i].signature.Clear();
    }
    return docs;
}

TREVuAssinaturaXml AssinaturaNFe()
{
    TREVuAssinaturaXml a;
    a.docElement = "NFe";
    a.infElement = "infNFe";
    return a;
}

void Contadores(benchmark::State& state, std::size_t bytes, std::size_t erros)
{
    const double docs = static_cast<double>(state.iterations()) * kDocumentos;
    state.counters["docs/s"] = benchmark::Counter(docs, benchmark::Counter::kIsRate);
    state.counters["bytes/doc"] = benchmark::Counter(static_cast<double>(bytes) / docs, benchmark::Counter::kAvgThreads);
    state.counters["erros"] = static_cast<double>(erros);
}

// The writer's document signed in place, its text taken once at the end (what goes to the
// authority); with `validar` the signed document is checked against the schema in memory.
void AssinarDocumento(benchmark::State& state, bool validar)
{
    std::vector<TNFe> docs = Documentos(state.thread_index());
    const TREVuAssinaturaXml a = AssinaturaNFe();
    const crypto::TCertificate& cert = Empresa();
    if (validar) SchemaNFe();
    std::size_t bytes = 0, erros = 0;
    for (auto _ : state) {
        for (TNFe& nfe : docs) {
            TNFeXmlWriter w(nfe);
            w.GerarXml();
            AssinarDocumentoXML(cert, w.Document(), a);
            if (validar) erros += SchemaNFe().Validate(w.Document()).size();
            const std::string xml = w.Document().Xml();
            bytes += xml.size();
            benchmark::DoNotOptimize(xml.data());
        }
    }
    Contadores(state, bytes, erros);
}

void BM_NFCe10_GerarEAssinar(benchmark::State& state) { AssinarDocumento(state, false); }
void BM_NFCe10_GerarAssinarEValidar(benchmark::State& state) { AssinarDocumento(state, true); }

// The same document passed as text, as a message that reaches the signer as text is signed.
void BM_NFCe10_GerarEAssinarTexto(benchmark::State& state)
{
    std::vector<TNFe> docs = Documentos(state.thread_index());
    const TREVuAssinaturaXml a = AssinaturaNFe();
    const crypto::TCertificate& cert = Empresa();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (TNFe& nfe : docs) {
            TNFeXmlWriter w(nfe);
            w.GerarXml();
            const std::string xml = AssinarConteudoXML(cert, w.Document().Xml(), a);
            bytes += xml.size();
            benchmark::DoNotOptimize(xml.data());
        }
    }
    Contadores(state, bytes, 0);
}

// The limit: RSA-SHA1 PKCS#1 signatures of a SignedInfo-sized text with the certificate's key, the
// context made once, as `openssl speed rsa2048` signs.
void BM_RsaSha1_2048(benchmark::State& state)
{
    auto* key = static_cast<EVP_PKEY*>(Empresa().KeyHandle());
    const std::string texto(600, 'x');
    unsigned char hash[20];
    unsigned int n = 0;
    EVP_Digest(texto.data(), texto.size(), hash, &n, EVP_sha1(), nullptr);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_sign_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    EVP_PKEY_CTX_set_signature_md(ctx, EVP_sha1());
    unsigned char sig[512];
    for (auto _ : state) {
        size_t len = sizeof sig;
        if (EVP_PKEY_sign(ctx, sig, &len, hash, n) != 1) state.SkipWithError("EVP_PKEY_sign");
        benchmark::DoNotOptimize(sig[0]);
    }
    EVP_PKEY_CTX_free(ctx);
    state.counters["assinaturas/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The two measured in turns, one signature and one document, on this thread's processor time: the
// share of the RSA limit comes out the same however busy the machine is while it runs.
void BM_NFCe10_FracaoDoLimiteRsa(benchmark::State& state)
{
    std::vector<TNFe> docs = Documentos(0);
    const TREVuAssinaturaXml a = AssinaturaNFe();
    const crypto::TCertificate& cert = Empresa();
    auto* key = static_cast<EVP_PKEY*>(cert.KeyHandle());
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_sign_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    EVP_PKEY_CTX_set_signature_md(ctx, EVP_sha1());
    const unsigned char hash[20] = {1, 2, 3};
    unsigned char sig[512];
    auto agora = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double rsa = 0, doc = 0;
    for (auto _ : state) {
        for (TNFe& nfe : docs) {
            const double t0 = agora();
            size_t len = sizeof sig;
            EVP_PKEY_sign(ctx, sig, &len, hash, sizeof hash);
            const double t1 = agora();
            TNFeXmlWriter w(nfe);
            w.GerarXml();
            AssinarDocumentoXML(cert, w.Document(), a);
            const std::string xml = w.Document().Xml();
            benchmark::DoNotOptimize(xml.data());
            const double t2 = agora();
            rsa += t1 - t0;
            doc += t2 - t1;
        }
    }
    EVP_PKEY_CTX_free(ctx);
    const double n = static_cast<double>(state.iterations()) * kDocumentos;
    state.counters["assinaturas/s"] = n / rsa;
    state.counters["docs/s"] = n / doc;
    state.counters["fracao_rsa"] = rsa / doc;
}

} // namespace

BENCHMARK(BM_NFCe10_FracaoDoLimiteRsa)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RsaSha1_2048)->MinTime(2.0);
BENCHMARK(BM_NFCe10_GerarEAssinar)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_NFCe10_GerarAssinarEValidar)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->Threads(1)->Threads(8);
BENCHMARK(BM_NFCe10_GerarEAssinarTexto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->Threads(1);
