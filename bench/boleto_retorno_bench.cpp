// Reads CNAB 400 and CNAB 240 return files of 100,000 paid titles through the boleto component, as
// the program reads a bank's return: the text is decoded, framed, checked field by field and
// turned into titles. The files are built once, before the timing; each pass reads the whole file
// into a fresh title list, through a stream over the prepared text (as a file is read, without a
// second copy of the text that the program would not make).
//
// Each file is also cut into its lines alone, one string per line, as the floor of any reading of
// it; every case prints its time and its memory as a multiple of that floor from the same run
// (x_tempo, x_pico). pico_MB is what the reading adds to the resident memory at its highest:
// before each pass the former titles are freed and the freed memory given back, so that the
// figure counts the lines, the titles and what the reader keeps on the way, whether it comes from
// the allocator or from the title blocks. The titles are freed outside the timing, as a component
// that reads one file and is then dropped frees them.
//
//   build/bench/quelvar_bench_boleto_retorno

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <istream>
#include <malloc.h>
#include <streambuf>
#include <string>

namespace {

constexpr int kTitulos = 100000;

// Reads `texto` in place; it can tell its size as LerRetorno asks.
class TTextoEmMemoria : public std::streambuf {
public:
    explicit TTextoEmMemoria(const std::string& texto) {
        char* inicio = const_cast<char*>(texto.data());
        setg(inicio, inicio, inicio + texto.size());
    }

protected:
    pos_type seekoff(off_type deslocamento, std::ios_base::seekdir de, std::ios_base::openmode) override {
        char* base = de == std::ios_base::beg ? eback() : de == std::ios_base::cur ? gptr() : egptr();
        if (deslocamento < eback() - base || deslocamento > egptr() - base) return pos_type(off_type(-1));
        setg(eback(), base + deslocamento, egptr());
        return pos_type(gptr() - eback());
    }
    pos_type seekpos(pos_type posicao, std::ios_base::openmode modo) override {
        return seekoff(off_type(posicao), std::ios_base::beg, modo);
    }
};

// `texto` placed at the 1-based position `pos` of `linha`.
void Por(std::string& linha, int pos, const std::string& texto) {
    linha.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
}

std::string Numero(long long n, int largura) { return PadLeft(std::to_string(n), largura, '0'); }

void Beneficiario(TREVuBoleto& boleto) {
    boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBradesco);
    TREVuCedente& c = boleto.Cedente();
    c.Nome = "PADARIA TESTE";
    c.SetCNPJCPF("11222333000181");
    c.SetAgencia("1234");
    c.SetConta("12345");
    c.ContaDigito = "6";
    c.CodigoCedente = "4455";
}

// A Bradesco CNAB 400 return: header, one type 1 detail per title, trailer.
std::string Retorno400() {
    std::string texto;
    texto.reserve(402u * (kTitulos + 2));
    std::string header(400, ' ');
    Por(header, 1, "02RETORNO01COBRANCA");
    Por(header, 27, "00000000000000004455");
    Por(header, 47, "PADARIA TESTE");
    Por(header, 77, "237BRADESCO");
    Por(header, 95, "140325");
    Por(header, 109, "00042");
    Por(header, 395, "000001");
    texto += header + "\r\n";
    for (int i = 0; i < kTitulos; ++i) {
        std::string d(400, ' ');
        Por(d, 1, "10211222333000181");
        Por(d, 21, "0" "009" "01234" "0012345" "6");
        Por(d, 38, "SN-" + std::to_string(i));
        Por(d, 71, Numero(i + 1, 11) + "P");
        Por(d, 108, "9" "06" "110425" "NF-" + Numero(i, 7));
        Por(d, 147, "100425" + Numero(15075 + i, 13) + "2370123 ");
        Por(d, 176, std::string(117, '0'));
        Por(d, 254, Numero(15075 + i, 13));
        Por(d, 296, "140425");
        Por(d, 319, "00");
        Por(d, 395, Numero(i + 2, 6));
        texto += d + "\r\n";
    }
    std::string trailer(400, ' ');
    Por(trailer, 1, "9");
    Por(trailer, 395, Numero(kTitulos + 2, 6));
    return texto + trailer + "\r\n";
}

// A Bradesco CNAB 240 return: file and batch headers, segments T and U per title, trailers.
std::string Retorno240() {
    std::string texto;
    texto.reserve(242u * (2 * kTitulos + 4));
    std::string header(240, ' ');
    Por(header, 1, "23700000");
    Por(header, 18, "211222333000181");
    Por(header, 73, "PADARIA TESTE");
    Por(header, 143, "214032025090807000042");
    texto += header + "\r\n";
    std::string lote(240, ' ');
    Por(lote, 1, "23700011T01");
    texto += lote + "\r\n";
    int sequencia = 0;
    for (int i = 0; i < kTitulos; ++i) {
        std::string t(240, ' ');
        Por(t, 1, "2370001" "3" + Numero(++sequencia, 5) + "T 06");
        Por(t, 18, "01234" "5" "000000012345" "6 ");
        Por(t, 38, "009" + Numero(i + 1, 11) + "P");
        Por(t, 58, "1NF-" + Numero(i, 7));
        Por(t, 74, "10042025" + Numero(15075 + i, 15));
        Por(t, 97, "2370123 ");
        Por(t, 106, "SN-" + std::to_string(i));
        Por(t, 199, std::string(15, '0'));
        Por(t, 214, "00");
        std::string u(240, ' ');
        Por(u, 1, "2370001" "3" + Numero(++sequencia, 5) + "U 06");
        Por(u, 18, std::string(60, '0') + Numero(15075 + i, 15) + Numero(15075 + i, 15) + std::string(45, '0'));
        Por(u, 138, "1104202514042025");
        texto += t + "\r\n" + u + "\r\n";
    }
    std::string fimLote(240, ' ');
    Por(fimLote, 1, "23700015");
    Por(fimLote, 18, Numero(2 * kTitulos + 2, 6));
    std::string fimArquivo(240, ' ');
    Por(fimArquivo, 1, "23799999");
    Por(fimArquivo, 18, "000001" + Numero(2 * kTitulos + 4, 6));
    return texto + fimLote + "\r\n" + fimArquivo + "\r\n";
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long long StatusKB(const char* campo) {
    std::ifstream status("/proc/self/status");
    const std::string prefixo = std::string(campo) + ":";
    for (std::string linha; std::getline(status, linha);)
        if (linha.rfind(prefixo, 0) == 0) return std::stoll(linha.substr(prefixo.size()));
    return 0;
}

// The resident memory a pass adds at its highest: the peak is set back to the memory resident
// now (after the freed memory went back to the system), and read again after the pass.
class TPicoResidente {
public:
    void Inicia() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_inicialKB = StatusKB("VmRSS");
    }
    void Termina() { m_picoKB = std::max(m_picoKB, StatusKB("VmHWM") - m_inicialKB); }
    double MB() const { return static_cast<double>(m_picoKB) * 1024.0 / 1e6; }

private:
    long long m_inicialKB = 0;
    long long m_picoKB = 0;
};

// The figures of a case: mean seconds per pass and peak megabytes.
struct TMedida {
    double segundos = 0;
    double mb = 0;
};
TMedida g_linhas400, g_linhas240;

// Runs `passo` once per iteration, timing it alone and measuring its peak; `limpa` runs before
// each pass, outside the timing. Reports pico_MB and, against `referencia` (when given), the
// multiples x_tempo and x_pico; returns the figures.
template <class Limpa, class Passo>
TMedida Medir(benchmark::State& state, const TMedida* referencia, Limpa limpa, Passo passo) {
    TPicoResidente pico;
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        limpa();
        pico.Inicia();
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        if (!passo()) break;
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        state.PauseTiming();
        pico.Termina();
        state.ResumeTiming();
    }
    TMedida m;
    m.segundos = state.iterations() > 0 ? segundos / static_cast<double>(state.iterations()) : 0;
    m.mb = pico.MB();
    state.counters["pico_MB"] = m.mb;
    if (referencia && referencia->segundos > 0 && referencia->mb > 0) {
        state.counters["x_tempo"] = m.segundos / referencia->segundos;
        state.counters["x_pico"] = m.mb / referencia->mb;
    }
    return m;
}

// The floor: the file cut into its lines, one string each, as std::getline gives them.
void Linhas(benchmark::State& state, const std::string& arquivo, TMedida& medida) {
    TStringList linhas;
    medida = Medir(
        state, nullptr, [&] { linhas.Clear(); },
        [&] {
            TTextoEmMemoria texto(arquivo);
            std::istream entrada(&texto);
            for (std::string linha; std::getline(entrada, linha);) {
                if (!linha.empty() && linha.back() == '\r') linha.pop_back();
                linhas.Add(std::move(linha));
            }
            return true;
        });
    if (linhas.Count() < kTitulos) state.SkipWithError("lines lost");
}

void Ler(benchmark::State& state, const std::string& arquivo, const TMedida& referencia) {
    TREVuBoleto boleto;
    Beneficiario(boleto);
    Medir(
        state, &referencia, [&] { boleto.ListadeBoletos().Clear(); },
        [&] {
            TTextoEmMemoria texto(arquivo);
            std::istream entrada(&texto);
            try {
                boleto.LerRetorno(&entrada);
            } catch (const Exception& e) {
                state.SkipWithError(e.Message().c_str());
                return false;
            }
            if (boleto.ListadeBoletos().Count() != kTitulos) state.SkipWithError("titles lost");
            return true;
        });
    state.counters["titles/s"] =
        benchmark::Counter(static_cast<double>(kTitulos) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_LinhasCNAB400(benchmark::State& state) { Linhas(state, Retorno400(), g_linhas400); }
void BM_LinhasCNAB240(benchmark::State& state) { Linhas(state, Retorno240(), g_linhas240); }
void BM_LerRetornoCNAB400(benchmark::State& state) { Ler(state, Retorno400(), g_linhas400); }
void BM_LerRetornoCNAB240(benchmark::State& state) { Ler(state, Retorno240(), g_linhas240); }

}  // namespace

// The floors run first: the readings are measured against them.
BENCHMARK(BM_LinhasCNAB400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinhasCNAB240)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LerRetornoCNAB400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LerRetornoCNAB240)->Unit(benchmark::kMillisecond)->UseRealTime();
