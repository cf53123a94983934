#pragma once
// The client of the Integrador: an outside program on the same machine that takes request files from
// an input folder and writes its answers into an output folder, each answer carrying the request's
// session number.

#include "platform/rtl/Exception.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TEnviarPagamento;
struct TStatusPagamento;
struct TVerificarStatusValidador;
struct TRespostaFiscal;
struct TRespostaPagamento;
struct TRespostaStatusPagamento;
struct TRespostaVerificarStatusValidador;
struct TRetornoRespostaFiscal;

// A file exchange failed: the request could not be written, or no answer came in time.
class EComandoIntegradorException : public Exception {
public:
    using Exception::Exception;
};

// A command failed: no method name, or an empty answer.
class EIntegradorException : public Exception {
public:
    using Exception::Exception;
};

// The Integrador's own status part of an answer.
struct TIntegradorResposta {
    int Identificador = 0;
    std::string Codigo;
    std::string Valor;
    void Clear() { *this = {}; }
    // Reads the status part out of an answer text; an answer without "Integrador" changes nothing.
    void LerResposta(std::string_view texto);
};

class TREVuIntegrador {
public:
    // Folders of the exchange ("/var/lib/quelvar/integrador/input/" and ".../output/" by default);
    // set through the settings.
    std::string PastaInput() const { return m_input; }
    // Stored trimmed with a final "/" added.
    void SetPastaInput(std::string_view pasta);
    std::string PastaOutput() const { return m_output; }
    void SetPastaOutput(std::string_view pasta);
    // Where copies of every request and answer go, under a folder per day; empty = no copies.
    std::string PastaBackup;
    // Seconds to wait for an answer; 25 or less waits 25.
    int Timeout = 30;
    // Milliseconds between looks for an answer and before a request not taken is written again
    // (100 and 5000 in the program; tests shorten them).
    int IntervaloBuscaMs = 100;
    int IntervaloReenvioMs = 5000;
    // Log file; empty = none.
    std::string ArqLOG;
    // Sees each log line first; setting `tratado` keeps it out of the log file.
    std::function<void(const std::string& linha, bool& tratado)> OnGravarLog;
    // May replace a drawn session number.
    std::function<void(int& numeroSessao)> OnGetNumeroSessao;

    std::string NomeComponente;
    std::string NomeMetodo;
    // name=value pairs of the request, in order.
    std::vector<std::pair<std::string, std::string>> Parametros;
    // The last answer split at every "|".
    std::vector<std::string> Respostas;
    int NumeroSessao() const noexcept { return m_sessao; }
    bool ErroTimeout() const noexcept { return m_erroTimeout; }
    const std::string& ErroResposta() const noexcept { return m_erro; }
    const std::string& UltimaResposta() const noexcept { return m_resposta; }
    const TIntegradorResposta& IntegradorResposta() const noexcept { return m_status; }

    TREVuIntegrador();

    // Session 0, no component, method or parameters.
    void Clear();
    // Sets or replaces parameter `nome`.
    void SetParametro(const std::string& nome, const std::string& valor);
    // NomeMetodo, with "H" in front for homologation.
    void SetNomeMetodo(std::string_view nome, bool homologacao);
    // Sends the command and returns its answer (Respostas filled). Throws EIntegradorException
    // "NomeMetodo não definido" or for an empty answer, and EComandoIntegradorException for a failed
    // exchange ("Sem Resposta do Integrador" after the wait).
    std::string Enviar(bool adicionarNumeroSessao = true);
    // Asks the Integrador about an earlier session (component "ConsultaNumeroSessao", method
    // "numeroSessao", parameter numeroSessao) and returns its answer; replaces the current command.
    // Throws as Enviar.
    std::string ConsultarNumeroSessaoIntegrador(int numeroSessao);

    // The card-payment messages (dfeVFPe.h): each draws a session number into the request's
    // Identificador, sends the request's frame in one exchange named after the method, and returns
    // the answer read from the whole answer text (owned by the caller). Throw
    // EComandoIntegradorException as EnviaComando; an answer of any content is handed back.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& pedido);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& pedido);
    std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TVerificarStatusValidador& pedido);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& pedido);
    // Draws a session number (1..999998, from the system's random source), stores and returns it.
    int GerarNumeroSessao();
    // The request frame of the current command.
    std::string GerarComando() const;
    // One exchange: writes `comando` as `nome`-<session>.xml in PastaInput and waits for the answer
    // with the same session in PastaOutput.
    std::string EnviaComando(int numeroSessao, const std::string& nome, int timeOutComando, const std::string& comando);

private:
    template <class TResposta, class TPedido>
    std::unique_ptr<TResposta> EnviarVFPe(const char* metodo, TPedido& pedido);
    void DoLog(const std::string& linha);
    std::string CriarArquivo(const std::string& nome, const std::string& conteudo);
    std::string AguardaArqResposta(int numeroSessao);
    void GravarBackup(const std::string& nome, const std::string& conteudo);
    std::string m_input, m_output;
    int m_sessao = 0;
    bool m_erroTimeout = false;
    std::string m_erro, m_resposta;
    TIntegradorResposta m_status;
};
