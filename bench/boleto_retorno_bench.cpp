// Reads CNAB 400 and CNAB 240 return files of 100,000 paid titles through the boleto component, as
// the program reads a bank's return: the text is decoded, framed, checked field by field and
// turned into titles. The files are built once, before the timing; each pass reads the whole file
// into a fresh title list, through a stream over the prepared text (as a file is read, without a
// second copy of the text that the program would not make).
//
//   build/bench/quelvar_bench_boleto_retorno

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <istream>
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

void Ler(benchmark::State& state, const std::string& arquivo) {
    TREVuBoleto boleto;
    Beneficiario(boleto);
    for (auto _ : state) {
        TTextoEmMemoria texto(arquivo);
        std::istream entrada(&texto);
        try {
            boleto.LerRetorno(&entrada);
        } catch (const Exception& e) {
            state.SkipWithError(e.Message().c_str());
            break;
        }
        if (boleto.ListadeBoletos().Count() != kTitulos) state.SkipWithError("titles lost");
    }
    state.counters["titles/s"] =
        benchmark::Counter(static_cast<double>(kTitulos) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_LerRetornoCNAB400(benchmark::State& state) { Ler(state, Retorno400()); }
void BM_LerRetornoCNAB240(benchmark::State& state) { Ler(state, Retorno240()); }

}  // namespace

BENCHMARK(BM_LerRetornoCNAB400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LerRetornoCNAB240)->Unit(benchmark::kMillisecond)->UseRealTime();
