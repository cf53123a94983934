#pragma once
// The PIX providers (PSPs): the base every provider builds on, its two end points of the central
// bank's API Pix (immediate charges and received payments with their refunds), and the table in
// which each provider, from its own file, registers itself.
//
// A provider speaks API Pix over HTTPS (an http address is refused) at its base address URLPix:
//   POST {URLPix}/cob                          creates a charge, the provider choosing the txid
//   PUT  {URLPix}/cob/{txid}                   creates a charge with our txid
//   GET  {URLPix}/cob/{txid}                   looks a charge up (to see it paid)
//   PUT  {URLPix}/pix/{e2eid}/devolucao/{id}   asks for a refund of a received payment
// with the authorisation header its kind gives. A reply that is not the JSON expected, or an error
// status, is a refusal: the call answers false and Problema says why. Failures of the connection
// (time-out, TLS, refused) are exceptions of platform/net.

#include "payments/pix/REVuPixSchemas.h"

#include "platform/net/Http.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TREVuJsonValor;
class TREVuPixCD;
class TREVuPSP;

// End point epCob: immediate charges.
class TREVuPixEndPointCob {
public:
    explicit TREVuPixEndPointCob(TREVuPSP& psp) : m_psp(psp) {}

    // The charge to create; fill it (after Clear) before CriarCobrancaImediata.
    TREVuPixCobSolicitada CobSolicitada;
    // The charge the provider created (after CriarCobrancaImediata answered true).
    TREVuPixCob CobGerada;
    // The charge looked up (after ConsultarCobrancaImediata answered true).
    TREVuPixCob CobCompleta;
    // Why the last call answered false.
    TREVuPixProblema Problema;

    // Sends CobSolicitada; with an empty `txid` the provider chooses it. True when the provider
    // created the charge (CobGerada then holds it); false with Problema filled when it refused or
    // answered something else. Throws EREVuPIX for a txid that is not 26 to 35 letters and digits, and
    // the network errors of platform/net.
    bool CriarCobrancaImediata(const std::string& txid = {});
    // Looks the charge `txid` up: true with CobCompleta filled (its status, and the payment received
    // with its end-to-end id once paid); false with Problema. Throws EREVuPIX for a txid that is not 1
    // to 35 letters and digits, and the network errors.
    bool ConsultarCobrancaImediata(const std::string& txid);

private:
    TREVuPSP& m_psp;
};

// End point epPix: received payments and their refunds.
class TREVuPixEndPointPix {
public:
    explicit TREVuPixEndPointPix(TREVuPSP& psp) : m_psp(psp) {}

    // The refund to ask for; fill it (after Clear) before SolicitarDevolucaoPix.
    TREVuPixDevolucaoSolicitada DevolucaoSolicitada;
    // The refund the provider took (after SolicitarDevolucaoPix answered true).
    TREVuPixDevolucao Devolucao;
    // Why the last call answered false.
    TREVuPixProblema Problema;

    // Asks for the refund DevolucaoSolicitada of the payment `e2eid` under our refund id `idDevolucao`.
    // True when the provider took it (not "NAO_REALIZADO"); false with Problema filled otherwise.
    // Throws EREVuPIX for an id that is not 1 to 35 letters and digits, and the network errors.
    bool SolicitarDevolucaoPix(const std::string& e2eid, const std::string& idDevolucao);

private:
    TREVuPSP& m_psp;
};

// The base of every provider. A provider is linked to one charge component (TREVuPixCD::SetPSP),
// whose time-out, proxy, trusted roots, secret store and log it uses; unlinked, it uses the
// defaults and logs nothing.
class TREVuPSP {
public:
    virtual ~TREVuPSP();
    TREVuPSP(const TREVuPSP&) = delete;
    TREVuPSP& operator=(const TREVuPSP&) = delete;

    // The receiver's PIX key.
    std::string ChavePIX;
    // The provider's API Pix base address ("https://host/api/v2"), a setting of the installation.
    std::string URLPix;

    TREVuPixEndPointCob epCob;
    TREVuPixEndPointPix epPix;

    // The provider's name, for messages and the log.
    virtual std::string Nome() const = 0;
    // The charge component it is linked to; null when none.
    TREVuPixCD* PixCD() const noexcept { return m_pixCD; }

protected:
    TREVuPSP();

    // The value of the authorisation header of the API calls ("Bearer ..."). `renovar` asks for a
    // new credential after the provider refused the last one. When the provider refuses to give a
    // credential, `recusa` receives its reply and the result is empty.
    virtual std::string Autorizacao(bool renovar, std::optional<net::THttpResponse>& recusa) = 0;
    // True when Autorizacao(true, ...) can bring a different credential (a token that is renewed).
    virtual bool RenovaCredencial() const { return false; }
    // Adds what the provider's connections need (a client certificate) to the component's options.
    virtual void ConfigurarConexao(net::THttpOptions&) {}
    // The plain texts that must never reach the log (secrets, the current token).
    virtual std::vector<std::string> Segredos() const { return {}; }

    // The plain text of a setting that may be kept by the secret store ("{AES-256-GCM}..."). Throws
    // EREVuPIX when it is and the component has no store, and crypto::ESecretError when it cannot be
    // opened.
    std::string Segredo(const std::string& valor) const;
    // The component's HTTP options, completed by ConfigurarConexao.
    net::THttpOptions Opcoes();
    // Sends one request and logs it with the secrets masked and its body reduced to what may be
    // logged. Throws EREVuPIX, before sending, for an address that is not https (naming it), and
    // the network errors (logged too).
    net::THttpResponse Enviar(const net::THttpRequest& requisicao);
    // Throws EREVuPIX naming `url` when it is not an https address.
    void ExigirHttps(const std::string& url) const;
    // Writes `texto` to the component's log at `nivel`, every secret replaced by "***".
    void Log(int nivel, const std::string& texto) const;

private:
    friend class TREVuPixCD;
    friend class TREVuPixEndPointCob;
    friend class TREVuPixEndPointPix;

    // One API call with the provider's authorisation, tried once more with a new credential when the
    // provider answers 401 and the credential can be renewed.
    net::THttpResponse Chamar(const std::string& metodo, const std::string& caminho, const std::string& corpo);
    // Reads a reply: true when it has an expected status and the JSON `ler` accepts; otherwise
    // false with `problema` filled.
    bool Interpretar(const net::THttpResponse& resposta, TREVuPixProblema& problema,
                     const std::function<bool(const TREVuJsonValor&)>& ler) const;

    TREVuPixCD* m_pixCD = nullptr;
};

// One provider of the table: its PSP type (the numbers of the PIX accounts) and how to make one.
struct TREVuPSPRegistro {
    int TipoPSP = 0;
    std::string Nome;
    std::function<std::unique_ptr<TREVuPSP>()> Criar;
};

// Registers a provider (each provider's file does it once at start-up). Returns true, so that the
// registration can initialise a constant. A second provider of the same type replaces the first.
bool RegistrarPSP(TREVuPSPRegistro registro);
// The provider registered for `tipoPSP`; null when none.
const TREVuPSPRegistro* PSPRegistrado(int tipoPSP);
// A new provider of `tipoPSP` (owned by the caller); null when none is registered.
std::unique_ptr<TREVuPSP> CriarPSP(int tipoPSP);
