// Reads a boleto INI text of 2,000 titles, as a caller hands a day's batch over: the cost of the
// settings reader's lookups (each title asks for some sixty keys).

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoIni.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Lote(int titulos)
{
    std::string t =
        "[Cedente]\nTipoPessoa=1\nNome=Padaria Sao Joao Ltda\nCNPJCPF=11222333000181\nCodigoCedente=12345\n"
        "[Banco]\nNumero=748\nCNAB=0\n"
        "[Conta]\nConta=1234\nDigitoConta=5\nAgencia=77\nDigitoAgencia=0\n"
        "[WEBSERVICE]\nClientID=cli-1\nClientSecret=segredo-do-cliente\nSenha=senha-do-certificado\n";
    for (int i = 1; i <= titulos; ++i) {
        const std::string n = std::to_string(i);
        t += "[Titulo" + n + "]\nNumeroDocumento=NF-" + n + "\nVencimento=10/01/2027\nDataDocumento=15/12/2026\n" +
             "ValorDocumento=1234,56\nValorDesconto=10,5\nSeuNumero=S" + n + "\nNossoNumero=" + n + "\n" +
             "Sacado.NomeSacado=Cliente " + n + "\nSacado.CNPJCPF=123.456.789-09\nSacado.Logradouro=Rua A\n" +
             "Sacado.Cidade=Canoas\nSacado.UF=RS\nSacado.CEP=91000-123\nMensagem=Pagar até o vencimento\n" +
             "OcorrenciaOriginal.TipoOcorrencia=2\n";
        t += "[NFe" + n + "]\nChaveNFe=43261211222333000181550010000001011000001010\nNumNFe=" + n + "\nValorNFe=1234,56\n";
    }
    return t;
}

void BM_BoletoIni2000Titulos(benchmark::State& state)
{
    const std::string texto = Lote(2000);
    for (auto _ : state) {
        TREVuBoleto boleto;
        TREVuBoletoIni ini(boleto);
        benchmark::DoNotOptimize(ini.LerArqIni(texto, TREVuIniOrigem::Texto));
        if (boleto.ListadeBoletos().Count() != 2000) state.SkipWithError("not every title was read");
    }
}
BENCHMARK(BM_BoletoIni2000Titulos)->Unit(benchmark::kMillisecond);

} // namespace
