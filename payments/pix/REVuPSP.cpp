#include "payments/pix/REVuPSP.h"

#include "payments/pix/REVuPSPLog.h"
#include "payments/pix/REVuPixCD.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "payments/pix/REVuPIXQRCode.h"
#include "platform/crypto/SecretStore.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

namespace {

// API Pix replies are a few kilobytes; anything past this is not a reply of the API.
constexpr std::size_t kMaxResposta = 1024u * 1024u;

// An identifier that goes into an address: letters and digits only, so that no reply or setting can
// change the path the request goes to.
void ValidarId(const std::string& id, std::size_t minimo, std::size_t maximo, const char* nome) {
    const bool ok = id.size() >= minimo && id.size() <= maximo &&
                    std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!ok)
        throw EREVuPIX(std::string(nome) + " inválido: \"" + id + "\" (de " + std::to_string(minimo) + " a " +
                       std::to_string(maximo) + " letras e dígitos)");
}

std::string Mascarar(std::string texto, const std::vector<std::string>& segredos) {
    for (const std::string& s : segredos) {
        if (s.empty()) continue;
        for (std::size_t p = texto.find(s); p != std::string::npos; p = texto.find(s, p + 3)) texto.replace(p, s.size(), "***");
    }
    return texto;
}

std::map<int, TREVuPSPRegistro>& Registros() {
    static std::map<int, TREVuPSPRegistro> registros;
    return registros;
}

} // namespace

bool TREVuPixEndPointCob::CriarCobrancaImediata(const std::string& txid) {
    CobGerada.Clear();
    Problema.Clear();
    if (!txid.empty()) ValidarId(txid, 26, 35, "txid");
    const net::THttpResponse r = txid.empty() ? m_psp.Chamar("POST", "/cob", CobSolicitada.AsJSON())
                                              : m_psp.Chamar("PUT", "/cob/" + txid, CobSolicitada.AsJSON());
    return m_psp.Interpretar(r, Problema, [this](const TREVuJsonValor& j) { return CobGerada.Ler(j); });
}

bool TREVuPixEndPointCob::ConsultarCobrancaImediata(const std::string& txid) {
    CobCompleta.Clear();
    Problema.Clear();
    ValidarId(txid, 1, 35, "txid");
    const net::THttpResponse r = m_psp.Chamar("GET", "/cob/" + txid, {});
    return m_psp.Interpretar(r, Problema, [this](const TREVuJsonValor& j) { return CobCompleta.Ler(j); });
}

bool TREVuPixEndPointPix::SolicitarDevolucaoPix(const std::string& e2eid, const std::string& idDevolucao) {
    Devolucao.Clear();
    Problema.Clear();
    ValidarId(e2eid, 1, 35, "endToEndId");
    ValidarId(idDevolucao, 1, 35, "Id da devolução");
    const net::THttpResponse r =
        m_psp.Chamar("PUT", "/pix/" + e2eid + "/devolucao/" + idDevolucao, DevolucaoSolicitada.AsJSON());
    if (!m_psp.Interpretar(r, Problema, [this](const TREVuJsonValor& j) { return Devolucao.Ler(j); })) return false;
    if (Devolucao.status != TREVuPIXStatusDevolucao::stdNAO_REALIZADO) return true;
    // A refund the provider recorded as not made is a refusal with its reason.
    Problema.Clear();
    Problema.Ler(TREVuJsonValor::Ler(r.Body, 64, kMaxResposta), r.Body, r.StatusCode);
    Problema.title = "Devolução não realizada";
    Problema.detail = Devolucao.motivo;
    return false;
}

TREVuPSP::TREVuPSP() : epCob(*this), epPix(*this) {}

TREVuPSP::~TREVuPSP() {
    if (m_pixCD != nullptr) m_pixCD->SetPSP(nullptr);
}

std::string TREVuPSP::Segredo(const std::string& valor) const {
    if (!crypto::TSecretStore::IsEncrypted(valor)) return valor;
    if (m_pixCD == nullptr || m_pixCD->Segredos() == nullptr)
        throw EREVuPIX("Credencial cifrada do PSP " + Nome() + " sem cofre de segredos configurado");
    return m_pixCD->Segredos()->Decrypt(valor);
}

net::THttpOptions TREVuPSP::Opcoes() {
    net::THttpOptions o;
    o.MaxResponseBytes = kMaxResposta;
    if (m_pixCD != nullptr) {
        const TREVuPixCD& cd = *m_pixCD;
        if (cd.TimeOut > 0) o.TimeoutMs = cd.TimeOut;
        o.ConnectTimeoutMs = std::min(o.ConnectTimeoutMs, o.TimeoutMs);
        o.CaPem = cd.CaPem;
        if (!Trim(cd.Proxy.Host).empty())
            o.Proxy = Trim(cd.Proxy.Host) + (Trim(cd.Proxy.Port).empty() ? "" : ":" + Trim(cd.Proxy.Port));
        o.ProxyUser = cd.Proxy.User;
        o.ProxyPass = Segredo(cd.Proxy.Pass);
    }
    ConfigurarConexao(o);
    return o;
}

void TREVuPSP::ExigirHttps(const std::string& url) const {
    if (!EnderecoPSPSeguro(url))
        throw EREVuPIX("O endereço \"" + Trim(url) + "\" do PSP " + Nome() + " não usa HTTPS: a credencial iria sem cifra");
}

void TREVuPSP::Log(int nivel, const std::string& texto) const {
    if (m_pixCD == nullptr) return;
    std::vector<std::string> segredos = Segredos();
    if (!m_pixCD->Proxy.Pass.empty()) segredos.push_back(m_pixCD->Proxy.Pass);
    m_pixCD->GravarLog(nivel, Mascarar(texto, segredos));
}

net::THttpResponse TREVuPSP::Enviar(const net::THttpRequest& requisicao) {
    // Every request carries a credential (the client's secret, a token): none goes out in clear.
    ExigirHttps(requisicao.Url);
    net::THttpClient cliente(Opcoes());
    const std::string linha = Nome() + ": " + requisicao.Method + " " + requisicao.Url;
    if (!requisicao.Body.empty()) Log(2, linha + " corpo: " + CorpoPSPParaLog(requisicao.Body));
    for (const auto& [nome, valor] : requisicao.Headers)
        Log(3, linha + " cabeçalho: " + nome + ": " + (SameText(nome, "Authorization") ? "***" : valor));
    const auto inicio = std::chrono::steady_clock::now();
    try {
        net::THttpResponse r = cliente.Send(requisicao);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
        Log(1, linha + " -> " + std::to_string(r.StatusCode) + " (" + std::to_string(ms) + " ms)");
        return r;
    } catch (const Exception& e) {
        Log(1, linha + " -> falha: " + e.Message());
        throw;
    }
}

net::THttpResponse TREVuPSP::Chamar(const std::string& metodo, const std::string& caminho, const std::string& corpo) {
    if (Trim(URLPix).empty()) throw EREVuPIX("Endereço da API Pix do PSP " + Nome() + " não configurado");
    // Refused before a token is asked for: it would go to that address.
    ExigirHttps(URLPix);
    net::THttpRequest req;
    req.Method = metodo;
    req.Url = ExcludeTrailingPathDelimiter(Trim(URLPix)) + caminho;
    req.Body = corpo;
    req.ValidateReturnCode = false;
    for (bool renovar : {false, true}) {
        std::optional<net::THttpResponse> recusa;
        const std::string autorizacao = Autorizacao(renovar, recusa);
        if (recusa) return *recusa;
        req.Headers = {{"Authorization", autorizacao}, {"Accept", "application/json"}};
        if (!corpo.empty()) req.Headers.emplace_back("Content-Type", "application/json");
        net::THttpResponse r = Enviar(req);
        Log(2, Nome() + ": resposta " + std::to_string(r.StatusCode) + ": " + CorpoPSPParaLog(r.Body));
        if (r.StatusCode != 401 || renovar || !RenovaCredencial()) return r;
    }
    return {};  // not reached: the second pass always returns
}

bool TREVuPSP::Interpretar(const net::THttpResponse& resposta, TREVuPixProblema& problema,
                           const std::function<bool(const TREVuJsonValor&)>& ler) const {
    TREVuJsonValor json;
    try {
        json = TREVuJsonValor::Ler(resposta.Body, 64, kMaxResposta);
    } catch (const EREVuJsonException& e) {
        problema.RespostaInvalida(resposta.StatusCode, resposta.Body, "Resposta inválida do PSP " + Nome() + ": " + e.Message());
        return false;
    }
    if (resposta.StatusCode >= 200 && resposta.StatusCode <= 299) {
        if (json.IsObjeto() && ler(json)) return true;
        problema.RespostaInvalida(resposta.StatusCode, resposta.Body, "Resposta inesperada do PSP " + Nome());
        return false;
    }
    if (!json.IsObjeto()) {
        problema.RespostaInvalida(resposta.StatusCode, resposta.Body, "Resposta inválida do PSP " + Nome());
        return false;
    }
    problema.Ler(json, resposta.Body, resposta.StatusCode);
    return false;
}

bool RegistrarPSP(TREVuPSPRegistro registro) {
    const int tipo = registro.TipoPSP;
    Registros()[tipo] = std::move(registro);
    return true;
}

const TREVuPSPRegistro* PSPRegistrado(int tipoPSP) {
    const auto it = Registros().find(tipoPSP);
    return it == Registros().end() ? nullptr : &it->second;
}

std::unique_ptr<TREVuPSP> CriarPSP(int tipoPSP) {
    const TREVuPSPRegistro* r = PSPRegistrado(tipoPSP);
    return r != nullptr && r->Criar ? r->Criar() : nullptr;
}
