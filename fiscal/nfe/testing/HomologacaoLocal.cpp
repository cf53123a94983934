// quelvar-sefaz: the local homologation authority a person runs beside the program, so that the
// demonstration issues NF-e and NFC-e without the state's servers. It is the tests' fake authority
// (TFakeSefaz) on a port of 127.0.0.1 given on the command line, with a root of its own kept in its
// folder:
//
//   quelvar-sefaz --porta 43117 --pasta build/app/HomologacaoLocal [--csc 000001:CODIGO] [--uf SP]
//                 [--compartilhada ../shared]
//
// In the folder: ca.crt and ca.key (its root, made on first use and kept; the program's first start
// issues the demonstration company's certificate with it), server.crt and server.key (its TLS
// certificate for 127.0.0.1, issued by that root and kept), DEDiVAzServicos.ini (the service table
// pointing the state's NF-e and NFC-e services at this port, written once the port is held and
// removed at the stop), DEDiVAzServicos.ini.anterior (its copy, kept after the stop, which the
// program reads while the authority is stopped) and sefaz.log (every exchange, appended). It answers as the tests' authority
// does, in homologation only, until SIGTERM, SIGINT or SIGHUP.

#include "fiscal/nfe/testing/FakeSefaz.h"

#include "platform/crypto/CertificateMaker.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StopSignals.h"

#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct TArgumentos {
    int Porta = 0;
    std::string Pasta, IdCSC, CSC, UF = "SP", Compartilhada = QUELVAR_SHARED_DIR;
};

[[noreturn]] void Uso(const std::string& erro)
{
    std::cerr << "quelvar-sefaz: " << erro << "\n"
              << "uso: quelvar-sefaz --porta N --pasta PASTA [--csc ID:CODIGO] [--uf UF] [--compartilhada PASTA]\n";
    std::exit(2);
}

TArgumentos LeArgumentos(int argc, char** argv)
{
    TArgumentos a;
    for (int i = 1; i < argc; ++i) {
        const std::string nome = argv[i];
        if (i + 1 >= argc) Uso("falta o valor de " + nome);
        const std::string valor = argv[++i];
        if (nome == "--porta") {
            try {
                a.Porta = std::stoi(valor);
            } catch (const std::exception&) {
                Uso("porta inválida: " + valor);
            }
            if (a.Porta <= 0 || a.Porta > 65535) Uso("porta inválida: " + valor);
        } else if (nome == "--pasta") {
            a.Pasta = valor;
        } else if (nome == "--csc") {
            const auto p = valor.find(':');
            if (p == std::string::npos || p == 0 || p + 1 == valor.size()) Uso("CSC inválido (ID:CODIGO): " + valor);
            a.IdCSC = valor.substr(0, p);
            a.CSC = valor.substr(p + 1);
        } else if (nome == "--uf") {
            a.UF = valor;
        } else if (nome == "--compartilhada") {
            a.Compartilhada = valor;
        } else {
            Uso("argumento desconhecido: " + nome);
        }
    }
    if (a.Porta == 0) Uso("falta --porta");
    if (a.Pasta.empty()) Uso("falta --pasta");
    return a;
}

// The fields of the data lines of a ";" list of the shared folder.
std::vector<std::vector<std::string>> Lista(const std::string& arquivo)
{
    std::ifstream in(arquivo);
    std::vector<std::vector<std::string>> linhas;
    std::string linha;
    std::getline(in, linha);
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        std::vector<std::string> campos;
        for (size_t ini = 0;;) {
            const size_t p = linha.find(';', ini);
            campos.push_back(linha.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
            if (p == std::string::npos) break;
            ini = p + 1;
        }
        linhas.push_back(std::move(campos));
    }
    return linhas;
}

// The service table of the program's component for this authority: every NF-e and NFC-e service of
// the state at this port, and, in the state's NFC-e sections, the state's published QR code and
// consult addresses (the consumer's pages are the state's own; this authority has none).
std::string TabelaServicos(const quelvar::testing::TFakeSefaz& sefaz, const TArgumentos& a)
{
    std::string qr[2], consulta[2];   // [0] production, [1] homologation
    for (const auto& c : Lista(a.Compartilhada + "/data/sefaz/webservices_nfe_4.00.csv"))
        if (c.size() == 8 && c[0] == "65" && c[1] == a.UF && c[3] == "NfeConsultaQR")
            qr[c[2] == "homologacao" ? 1 : 0] = c[7];
    for (const auto& c : Lista(a.Compartilhada + "/data/sefaz/consulta_nfce.csv"))
        if (c.size() == 3 && c[1] == a.UF) consulta[c[0] == "2" ? 1 : 0] = c[2];
    std::string t = "; Serviços da homologação local na porta " + std::to_string(a.Porta) +
                    " (escrito por quelvar-sefaz, apagado quando ele para)\n";
    for (const std::string& linha : sefaz.ParametrosServicos(a.UF)) {
        t += linha + "\n";
        for (int amb = 0; amb < 2; ++amb) {
            if (linha != "[NFCe_" + a.UF + (amb ? "_H]" : "_P]")) continue;
            if (!qr[amb].empty()) t += "URL-QRCode=" + qr[amb] + "\n";
            if (!consulta[amb].empty())
                t += "URL-ConsultaNFCe=" + consulta[amb] + "\nURL-ConsultaNFCe_2.00=" + consulta[amb] + "\n";
        }
    }
    return t;
}

std::mutex g_mutex;
std::condition_variable g_parada;
int g_sinal = 0;

} // namespace

int main(int argc, char** argv)
{
    // Before any thread: the server's threads must never take the stop signals.
    BlockStopSignals();
    const TArgumentos a = LeArgumentos(argc, argv);
    const std::string pasta = IncludeTrailingPathDelimiter(a.Pasta);
    const std::string servicos = pasta + "DEDiVAzServicos.ini";
    const std::string log = pasta + "sefaz.log";
    try {
        const crypto::TIssuedCertificate ca = crypto::LoadOrMakeCa(a.Pasta, crypto::kLocalHomologationCaName);
        const crypto::TIssuedCertificate servidor = crypto::LoadOrMakeLocalServerCertificate(a.Pasta, ca);
        quelvar::testing::TFakeSefaz::TOptions o;
        o.PastaCompartilhada = a.Compartilhada;
        o.Ambiente = 2;
        o.Servidor = {servidor.CertPem, servidor.KeyPem};
        o.CaPem = ca.CertPem;
        o.Porta = a.Porta;
        o.ArquivoLog = log;
        o.GuardarRecebidos = false;
        quelvar::testing::TFakeSefaz sefaz(o);
        if (!a.CSC.empty()) sefaz.DefinirCSC(a.IdCSC, a.CSC);
        OnStopSignal([](int sinal) {
            std::lock_guard lock(g_mutex);
            g_sinal = sinal;
            g_parada.notify_all();
        });
        const std::string tabela = TabelaServicos(sefaz, a);
        // The copy outlives the stop: a program that finds the table gone still sends to this
        // port, where nothing answers then, and keeps its documents to be sent later.
        WriteFileBytes(servicos + ".anterior", tabela);
        WriteFileBytes(servicos, tabela);
        std::ofstream(log, std::ios::app) << "=== iniciado na porta " << a.Porta << " (pid " << getpid() << ")\n";
        std::cout << "quelvar-sefaz: homologação local em https://127.0.0.1:" << a.Porta << "/ws/ ("
                  << a.UF << "), pasta " << a.Pasta << std::endl;
        {
            std::unique_lock lock(g_mutex);
            g_parada.wait(lock, [] { return g_sinal != 0; });
        }
        DeleteFile(servicos);
        std::ofstream(log, std::ios::app) << "=== parado (sinal " << g_sinal << ")\n";
    } catch (const std::exception& e) {
        // A table left behind would point the program at a port nobody serves.
        DeleteFile(servicos);
        std::cerr << "quelvar-sefaz: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
