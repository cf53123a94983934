#pragma once
// A payment manager for the tests, on a thread of its own, watching the request file of the
// program's file exchange (one field per line, "NNN-SSS = value", ending in "999-999 = 0"): it
// takes each request away, acknowledges it in the status file and answers CRT and ADM in the
// response file, every file written under a temporary name and renamed into place. Its folders
// are made when it starts, as an installed manager has them.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quelvar::testing {

class TFakeTefManager {
public:
    enum class TModo {
        // Approves every CRT (credit, NSU, brand, a customer's and an establishment's copy) and every
        // ADM (a one-copy report to confirm).
        Aprova,
        // Refuses every CRT with "TRANSACAO NEGADA".
        Recusa,
        // Leaves every request where it is and writes nothing.
        Silencioso,
        // Approves the next CRT, then stops: no status for anything after it.
        MorreAntesDaConfirmacao
    };

    struct TArquivos {
        std::string Req;
        std::string Sts;
        std::string Resp;
    };

    // One request as received: its fields by "NNN-SSS".
    using TRequisicao = std::map<std::string, std::string>;

    TFakeTefManager(TArquivos arquivos, TModo modo);
    ~TFakeTefManager();
    TFakeTefManager(const TFakeTefManager&) = delete;
    TFakeTefManager& operator=(const TFakeTefManager&) = delete;

    void SetModo(TModo modo);
    // The brand the approvals carry (after the three-character code "001") and whether they are
    // credit; set before the request.
    void SetCartao(const std::string& bandeira, bool credito);
    // Holds the answers to CRT and ADM back (their status is written) until LiberarResposta: an
    // answer that arrives after the operator gave up, however slow the machine.
    void RetemResposta();
    void LiberarResposta();

    // Every request taken, oldest first.
    std::vector<TRequisicao> Requisicoes() const;
    // The requests taken of one operation ("CRT", "CNF").
    std::vector<TRequisicao> Requisicoes(const std::string& operacao) const;
    // The NSUs confirmed (CNF) and undone (NCN), in order.
    std::vector<std::string> Confirmados() const;
    std::vector<std::string> Desfeitos() const;
    // The receipt lines of the customer's copy of the approval with `nsu`.
    static std::vector<std::string> ViaCliente(const std::string& nsu);

private:
    void Rodar();
    void Atender(const TRequisicao& req);

    TArquivos m_arquivos;
    mutable std::mutex m_mutex;
    TModo m_modo;
    std::string m_bandeira = "VISA";
    bool m_credito = true;
    bool m_morto = false;
    bool m_retida = false;
    std::condition_variable m_liberada;
    int m_nsu = 4711;
    std::vector<TRequisicao> m_requisicoes;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

} // namespace quelvar::testing
