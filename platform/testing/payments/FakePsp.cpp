#include "platform/testing/payments/FakePsp.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <random>
#include <regex>

namespace quelvar::testing {

namespace {

using nlohmann::json;

std::string Base64(const std::string& s) {
    std::string out(4 * ((s.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Aleatorio(std::size_t n) {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 gerador{std::random_device{}()};
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += letras[gerador() % (sizeof letras - 1)];
    return s;
}

TScriptedReply Json(int status, const json& corpo) {
    TScriptedReply r;
    r.Status = status;
    r.Body = corpo.dump();
    r.ContentType = "application/json";
    return r;
}

// A problem as the API writes it.
TScriptedReply Problema(int status, const std::string& tipo, const std::string& titulo, const std::string& detalhe,
                        json violacoes = nullptr) {
    json p = {{"type", "https://pix.bcb.gov.br/api/v2/error/" + tipo},
              {"title", titulo},
              {"status", status},
              {"detail", detalhe}};
    if (!violacoes.is_null()) p["violacoes"] = violacoes;
    return Json(status, p);
}

// A field of an EMV text: id, two-digit length, value.
std::string Emv(const std::string& id, const std::string& valor) {
    return id + (valor.size() < 10 ? "0" : "") + std::to_string(valor.size()) + valor;
}

std::string Crc16(const std::string& s) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : s) {
        crc ^= static_cast<unsigned>(c) << 8;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", crc);
    return hex;
}

std::string CopiaECola(const std::string& location) {
    std::string emv = Emv("00", "01") + Emv("01", "12") + Emv("26", Emv("00", "br.gov.bcb.pix") + Emv("25", location)) +
                      Emv("52", "0000") + Emv("53", "986") + Emv("58", "BR") + Emv("59", "LOJA TESTE") +
                      Emv("60", "SAO PAULO") + Emv("62", Emv("05", "***")) + "6304";
    return emv + Crc16(emv);
}

bool Combina(const std::string& texto, const char* padrao) { return std::regex_match(texto, std::regex(padrao)); }

// "10.50" as 1050 centavos (the text was checked against the API's amount pattern).
long long Centavos(std::string valor) {
    valor.erase(valor.find('.'), 1);
    return std::stoll(valor);
}

} // namespace

TFakePsp::TFakePsp() : TFakePsp(TOptions{}) {}

TFakePsp::TFakePsp(TOptions options) : m_options(std::move(options)) {
    TTestHttpsServer::TOptions o;
    o.RequireClientCert = m_options.RequireClientCert;
    m_server = std::make_unique<TTestHttpsServer>(o);
    m_server->SetResponder([this](const THttpExchange& x) { return Responder(x); });
}

TFakePsp::~TFakePsp() { m_server.reset(); }

std::string TFakePsp::UrlPix() const { return m_server->Url("/api/v2"); }

std::string TFakePsp::UrlToken() const { return m_server->Url("/oauth/token"); }

std::string TFakePsp::Pagar(const std::string& txid) {
    std::lock_guard lock(m_mutex);
    TCob& cob = m_cobs.at(txid);
    cob.status = "CONCLUIDA";
    cob.e2eid = "E" + std::string("18236120") + "20240501" + "1530" + Aleatorio(11);
    m_pagoPor[cob.e2eid] = txid;
    return cob.e2eid;
}

void TFakePsp::Expirar(const std::string& txid) {
    std::lock_guard lock(m_mutex);
    m_cobs.at(txid).status = "REMOVIDA_PELO_PSP";
}

void TFakePsp::RevogarTokens() {
    std::lock_guard lock(m_mutex);
    m_primeiroValido = m_tokens.size();
}

void TFakePsp::ResponderProximaCom(TScriptedReply reply) {
    std::lock_guard lock(m_mutex);
    m_proximas.push_back(std::move(reply));
}

std::vector<std::string> TFakePsp::TokensEmitidos() const {
    std::lock_guard lock(m_mutex);
    return m_tokens;
}

std::vector<THttpExchange> TFakePsp::Recebidas() const { return m_server->Received(); }

TScriptedReply TFakePsp::Responder(const THttpExchange& x) {
    std::lock_guard lock(m_mutex);
    if (x.Path == "/oauth/token") return Token(x);

    const std::string autorizacao = x.Header("Authorization");
    bool autorizado = autorizacao == "Bearer " + m_options.AccessToken;
    for (std::size_t i = m_primeiroValido; i < m_tokens.size(); ++i)
        autorizado = autorizado || autorizacao == "Bearer " + m_tokens[i];
    if (!autorizado) return Problema(401, "AcessoNegado", "Acesso negado.", "Credencial ausente ou inválida.");

    if (!m_proximas.empty()) {
        TScriptedReply r = m_proximas.front();
        m_proximas.erase(m_proximas.begin());
        return r;
    }
    std::smatch m;
    if (x.Method == "POST" && x.Path == "/api/v2/cob") return CriarCob(Aleatorio(32), x.Body);
    if (x.Method == "PUT" && std::regex_match(x.Path, m, std::regex("/api/v2/cob/([^/]*)")))
        return CriarCob(m[1], x.Body);
    if (x.Method == "GET" && std::regex_match(x.Path, m, std::regex("/api/v2/cob/([^/]*)"))) return ConsultarCob(m[1]);
    if (x.Method == "PUT" && std::regex_match(x.Path, m, std::regex("/api/v2/pix/([^/]*)/devolucao/([^/]*)")))
        return Devolver(m[1], m[2], x.Body);
    return Problema(404, "RecursoNaoEncontrado", "Recurso não encontrado.", x.Method + " " + x.Path);
}

TScriptedReply TFakePsp::Token(const THttpExchange& x) {
    const std::string esperado = "Basic " + Base64(m_options.ClientId + ":" + m_options.ClientSecret);
    if (x.Method != "POST" || x.Header("Authorization") != esperado ||
        x.Body.find("grant_type=client_credentials") == std::string::npos)
        return Json(401, {{"error", "invalid_client"}, {"error_description", "Credenciais do cliente inválidas."}});
    m_tokens.push_back("tok-" + Aleatorio(40));
    return Json(200, {{"access_token", m_tokens.back()},
                      {"token_type", "Bearer"},
                      {"expires_in", m_options.ExpiresIn},
                      {"scope", "cob.write cob.read pix.write pix.read"}});
}

TScriptedReply TFakePsp::CriarCob(const std::string& txid, const std::string& corpo) {
    if (!Combina(txid, "[a-zA-Z0-9]{26,35}"))
        return Problema(400, "CobOperacaoInvalida", "Cobrança inválida.", "txid fora do formato.");
    if (m_cobs.count(txid) != 0)
        return Problema(400, "CobOperacaoInvalida", "Cobrança inválida.", "Já existe cobrança com este txid.");
    const json pedido = json::parse(corpo, nullptr, false);
    if (!pedido.is_object()) return Problema(400, "CobOperacaoInvalida", "Cobrança inválida.", "Corpo não é JSON.");

    json violacoes = json::array();
    const json valor = pedido.value("valor", json::object());
    const std::string original = valor.value("original", "");
    if (!Combina(original, "[0-9]{1,10}\\.[0-9]{2}") || original == "0.00")
        violacoes.push_back({{"razao", "O campo cob.valor.original não respeita o schema."}, {"propriedade", "cob.valor.original"}});
    if (pedido.value("chave", "").empty())
        violacoes.push_back({{"razao", "O campo cob.chave não foi preenchido."}, {"propriedade", "cob.chave"}});
    if (pedido.contains("devedor")) {
        const json& d = pedido["devedor"];
        const bool cpf = Combina(d.value("cpf", ""), "[0-9]{11}");
        const bool cnpj = Combina(d.value("cnpj", ""), "[0-9]{14}");
        if (d.value("nome", "").empty() || cpf == cnpj)
            violacoes.push_back({{"razao", "O devedor precisa de nome e de CPF ou CNPJ."}, {"propriedade", "cob.devedor"}});
    }
    if (!violacoes.empty())
        return Problema(400, "CobOperacaoInvalida", "Cobrança inválida.",
                        "A requisição que busca criar uma cobrança para pagamento imediato não respeita o schema ou está "
                        "semanticamente errada.",
                        violacoes);

    const std::string location = "127.0.0.1:" + std::to_string(m_server->Port()) + "/qr/v2/" + Aleatorio(32);
    json cob = pedido;
    cob["calendario"] = {{"criacao", "2024-05-01T15:30:00.000Z"},
                         {"expiracao", pedido.value("calendario", json::object()).value("expiracao", 86400)}};
    cob["txid"] = txid;
    cob["revisao"] = 0;
    cob["loc"] = {{"id", ++m_loc}, {"location", location}, {"tipoCob", "cob"}};
    cob["location"] = location;
    cob["pixCopiaECola"] = CopiaECola(location);
    m_cobs[txid] = TCob{cob.dump(), "ATIVA", original, {}};
    cob["status"] = "ATIVA";
    return Json(201, cob);
}

TScriptedReply TFakePsp::ConsultarCob(const std::string& txid) {
    const auto it = m_cobs.find(txid);
    if (it == m_cobs.end()) return Problema(404, "CobNaoEncontrado", "Cobrança não encontrada.", "txid " + txid);
    json cob = json::parse(it->second.json);
    cob["status"] = it->second.status;
    if (!it->second.e2eid.empty())
        cob["pix"] = json::array({{{"endToEndId", it->second.e2eid},
                                   {"txid", txid},
                                   {"valor", it->second.valor},
                                   {"horario", "2024-05-01T15:31:02.000Z"}}});
    return Json(200, cob);
}

TScriptedReply TFakePsp::Devolver(const std::string& e2eid, const std::string& id, const std::string& corpo) {
    const auto pago = m_pagoPor.find(e2eid);
    if (pago == m_pagoPor.end()) return Problema(404, "PixNaoEncontrado", "Pix não encontrado.", "endToEndId " + e2eid);
    const json pedido = json::parse(corpo, nullptr, false);
    const std::string valor = pedido.is_object() ? pedido.value("valor", "") : "";
    const std::string recebido = m_cobs.at(pago->second).valor;
    if (!Combina(valor, "[0-9]{1,10}\\.[0-9]{2}") || Centavos(valor) > Centavos(recebido))
        return Problema(400, "DevolucaoOperacaoInvalida", "Devolução inválida.",
                        "O valor da devolução (" + valor + ") supera o valor recebido (" + recebido + ").");
    return Json(201, {{"id", id},
                      {"rtrId", "D" + e2eid.substr(1)},
                      {"valor", valor},
                      {"horario", {{"solicitacao", "2024-05-01T16:00:00.000Z"}}},
                      {"status", "EM_PROCESSAMENTO"}});
}

} // namespace quelvar::testing
