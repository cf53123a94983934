#pragma once
// The TEF component: card payments through a payment manager. The program starts a manager of a
// kind, runs card transactions and the manager's administrative menu through it, and prints and
// confirms the approved transactions afterwards. Whenever the component needs the fiscal printer
// (to print a receipt, to know what the printer is doing, to close the sale's receipt) it asks the
// program through its events, on the calling thread, inside the call.
//
// File-exchange managers are driven through the exchange of REVuTEFDArquivo.h; kinds that need the
// vendor's own client library are never initialised (the log says why).

#include "payments/tef/REVuTEFDArquivo.h"
#include "payments/tef/REVuTEFDTipos.h"

#include "platform/rtl/Currency.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The four files of one file-exchange manager (paths of the settings: "C:\PAYGO\REQ\intpos.001").
struct TREVuTEFDArquivos {
    std::string ArqReq;
    std::string ArqTemp;
    std::string ArqSTS;
    std::string ArqResp;
};

// Who the program is, as the requests tell the manager.
struct TREVuTEFDIdentificacao {
    std::string NomeAplicacao = "Quelvar";
    std::string VersaoAplicacao = "0.1";
    std::string SoftwareHouse = "Quelvar";
    std::string RazaoSocial;
};

class TREVuTEFD {
public:
    // Told on each look for an awaited file: the file, the seconds waited so far; setting
    // `interromper` gives up waiting.
    using TAguardaResp = std::function<void(const std::string& arquivo, int segundos, bool& interromper)>;
    // A message of the manager to show; `modalResult` receives the operator's answer.
    using TExibeMsg = std::function<void(TREVuTEFDOperacaoMensagem operacao, const std::string& mensagem, int& modalResult)>;
    // A step of the fiscal printer, for the transaction `resp`; `retorno` 1 when done, 0 when it failed.
    using TComandaECF = std::function<void(TREVuTEFDOperacaoECF operacao, const TREVuTEFDResp& resp, int& retorno)>;
    // Subtotal the sale's receipt before a card payment; `retorno` 1 when done.
    using TComandaECFSubtotaliza = std::function<void(int& retorno)>;
    // Open a receipt linked to the sale `coo` for the payment form `indiceECF` and `valor`;
    // `retorno` 1 when open (0 prints the receipt as a management report).
    using TComandaECFAbreVinculado =
        std::function<void(const std::string& coo, const std::string& indiceECF, Currency valor, int& retorno)>;
    // Print copy `via` (1, 2) of a card receipt in a report of kind `tipo`; `retorno` 1 when printed.
    using TComandaECFImprimeVia = std::function<void(TREVuTEFDTipoRelatorio tipo, int via, int& retorno,
                                                     const std::vector<std::string>& linhas)>;
    // An answer about the fiscal printer: the subtotal, the state ("L" free, "V" sale, "P" payment,
    // "R" report, "O" other), the total to pay.
    using TInfoECF = std::function<void(TREVuTEFDInfoECF info, std::string& resposta)>;
    // Told with each request before it goes out; the program may add fields to it.
    using TAntesFinalizarRequisicao = std::function<void(TREVuTEFDArquivo& requisicao)>;

    // The files of every file-exchange kind default to C:\<folder>\REQ\intpos.001 (request),
    // C:\<folder>\REQ\intpos.tmp (temporary), C:\<folder>\RESP\intpos.sts (status) and
    // C:\<folder>\RESP\intpos.001 (response), the folder being the kind's.
    TREVuTEFD();
    // Forgets the component; answers not yet confirmed stay under PathBackup for the next run. Calls
    // no event.
    ~TREVuTEFD();
    TREVuTEFD(const TREVuTEFD&) = delete;
    TREVuTEFD& operator=(const TREVuTEFD&) = delete;

    TREVuTEFDIdentificacao Identificacao;
    // Off: at most one card per sale receipt, so a new payment first prints and confirms the one
    // before. On: up to NumeroMaximoCartoes approved payments wait together for their receipts.
    bool MultiplosCartoes = false;
    int NumeroMaximoCartoes = 3;
    // Close the sale's receipt (its payments, then the receipt) before the card receipts print.
    bool AutoFinalizarCupom = true;
    // Seconds the manager has to acknowledge a request.
    int EsperaSTS = 7;
    // Folder (a path of the settings) where approved answers wait for their confirmation.
    std::string PathBackup = "TEF";
    // The log file (a path of the settings); empty = no log.
    std::string ArqLOG;

    // The files of a file-exchange kind (for the others, files nobody reads).
    TREVuTEFDArquivos& Arquivos(TREVuTEFDTipo tipo);

    TAguardaResp OnAguardaResp;
    TExibeMsg OnExibeMsg;
    TComandaECF OnComandaECF;
    TComandaECFSubtotaliza OnComandaECFSubtotaliza;
    TComandaECFAbreVinculado OnComandaECFAbreVinculado;
    TComandaECFImprimeVia OnComandaECFImprimeVia;
    TInfoECF OnInfoECF;
    TAntesFinalizarRequisicao OnAntesFinalizarRequisicao;

    // Starts the manager of `tipo`: asks it whether it runs (ATV) and, when it acknowledges within
    // EsperaSTS, takes as pending the answers its earlier runs left unconfirmed and undoes those
    // whose requests were given up. A manager that does not acknowledge, a kind that needs a vendor
    // library and a request that cannot be written (no manager installed at its folders) leave it
    // not initialised, the reason in the log; nothing is left for the manager to find.
    // Already initialised: nothing. Throws EREVuTEFD for gpNenhum.
    void Inicializar(TREVuTEFDTipo tipo);
    // True when the manager of `tipo` was initialised and has not failed since.
    bool Inicializado(TREVuTEFDTipo tipo) const;
    // Stops using the manager of `tipo`; its pending answers stay on disk.
    void DesInicializar(TREVuTEFDTipo tipo);
    // The manager initialised last (gpNenhum when none).
    TREVuTEFDTipo GPAtual() const noexcept { return m_atual; }

    // Opens the administrative menu of the manager `tipo` (gpNenhum: GPAtual()). A transaction it
    // approves has its receipt printed as a management report and is confirmed. Throws EREVuTEFD
    // when the manager is not initialised or does not acknowledge.
    void ADM(TREVuTEFDTipo tipo = TREVuTEFDTipo::gpNenhum);
    // A card payment of `valor` through GPAtual(), linked to the sale's `documentoVinculado`, for
    // the payment form `indiceFPG_ECF`. True when approved: the answer is then the last of
    // RespostasPendentes (kept on disk too) until ImprimirTransacoesPendentes. False when refused or
    // when the operator gave up waiting (an answer that comes later is undone). The manager's
    // message is shown through OnExibeMsg. Throws EREVuTEFD when no manager is initialised, the value
    // is not positive, the receipt cannot be subtotalled, too many cards wait, or the manager does
    // not acknowledge (nothing is then left for it).
    bool CRT(Currency valor, const std::string& indiceFPG_ECF, const std::string& documentoVinculado = {},
             int moeda = 0);

    // The approved answers whose receipts are not yet printed and confirmed, oldest first.
    const std::vector<TREVuTEFDResp>& RespostasPendentes() const noexcept { return m_pendentes; }
    // Prints the receipts of every pending answer (closing the sale's receipt first when
    // AutoFinalizarCupom asks and the printer is in payment) and confirms each one printed. An
    // answer whose receipt fails or whose confirmation the manager does not acknowledge stays
    // pending, for the next call or the next run: a payment is neither lost nor confirmed twice.
    void ImprimirTransacoesPendentes();

private:
    TREVuTEFDArquivo NovaRequisicao(const std::string& operacao);
    // Writes the request and waits for its status. False (the request taken back) when the manager
    // did not acknowledge it in time or the operator gave up.
    bool Enviar(TREVuTEFDTipo tipo, TREVuTEFDArquivo& requisicao, bool& interrompido);
    // Waits for the answer to request `id`; false when the operator gave up.
    bool AguardarResposta(TREVuTEFDTipo tipo, long long id, TREVuTEFDArquivo& resposta);
    // An answer nobody was waiting for: pending, or undone when its request had been given up.
    void RecolherResposta(TREVuTEFDTipo tipo, const TREVuTEFDArquivo& resposta);
    void RecolherRespostaDeixada(TREVuTEFDTipo tipo);
    // Undoes (NCN) an answer whose request was given up; when the manager does not acknowledge, the
    // answer is kept in the marker `abandonada` for DesfazerAbandonadas at the next start.
    void Desfazer(const TREVuTEFDResp& resp, const std::string& abandonada);
    void DesfazerAbandonadas(TREVuTEFDTipo tipo);
    void CarregarPendentes(TREVuTEFDTipo tipo);
    bool Pendente(TREVuTEFDTipo tipo, long long id) const;
    void GuardarPendente(const TREVuTEFDResp& resp);
    void RemoverPendente(const TREVuTEFDResp& resp);
    bool Confirmar(const TREVuTEFDResp& resp, const std::string& operacao);
    bool Liquidar(const TREVuTEFDResp& resp, bool vinculado);
    bool ImprimirComprovantes(const TREVuTEFDResp& resp, bool vinculado);
    int ComandaECF(TREVuTEFDOperacaoECF operacao, const TREVuTEFDResp& resp);
    std::string InfoECF(TREVuTEFDInfoECF info);
    void ExibirMensagem(const TREVuTEFDResp& resp);
    std::string PastaPendentes(TREVuTEFDTipo tipo) const;
    void Log(const std::string& texto) const;

    std::map<TREVuTEFDTipo, TREVuTEFDArquivos> m_arquivos;
    std::map<TREVuTEFDTipo, bool> m_inicializados;
    TREVuTEFDTipo m_atual = TREVuTEFDTipo::gpNenhum;
    std::vector<TREVuTEFDResp> m_pendentes;
    long long m_proximoID;
};
