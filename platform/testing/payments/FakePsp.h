#pragma once
// A PIX provider on 127.0.0.1 over HTTPS with the test CA, speaking the central bank's API Pix: an
// OAuth token for client credentials, immediate charges (created, looked up, paid, expired, refused
// when the request breaks the API's rules) and refunds (accepted, or refused when they pass what
// was paid).

#include "platform/testing/net/TestHttpsServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quelvar::testing {

class TFakePsp {
public:
    struct TOptions {
        // Ask every connection for a client certificate issued by the test CA.
        bool RequireClientCert = false;
        // The credentials POST /oauth/token accepts (HTTP basic authentication).
        std::string ClientId = "quelvar-cliente";
        std::string ClientSecret = "s3gredo-do-cliente-PSP";
        // A bearer credential accepted as it stands (an account's access token).
        std::string AccessToken = "APP_USR-7755-token-de-acesso";
        int ExpiresIn = 3600;
    };

    TFakePsp();
    explicit TFakePsp(TOptions options);
    ~TFakePsp();
    TFakePsp(const TFakePsp&) = delete;
    TFakePsp& operator=(const TFakePsp&) = delete;

    // "https://127.0.0.1:<port>/api/v2", the base of the API calls.
    std::string UrlPix() const;
    // "https://127.0.0.1:<port>/oauth/token".
    std::string UrlToken() const;
    const TOptions& Options() const noexcept { return m_options; }

    // The charge `txid` is paid in full; returns the payment's end-to-end id.
    std::string Pagar(const std::string& txid);
    // The charge `txid` runs out of time: the provider removes it.
    void Expirar(const std::string& txid);
    // Every token handed out so far stops being accepted (as a provider does before their time).
    void RevogarTokens();
    // The next API call (not a token request) is answered with `reply`.
    void ResponderProximaCom(TScriptedReply reply);

    // The tokens handed out so far.
    std::vector<std::string> TokensEmitidos() const;
    // Every request received.
    std::vector<THttpExchange> Recebidas() const;

private:
    struct TCob {
        std::string json;   // the charge as created (without status and payments)
        std::string status = "ATIVA";
        std::string valor;
        std::string e2eid;
    };
    TScriptedReply Responder(const THttpExchange& x);
    TScriptedReply Token(const THttpExchange& x);
    TScriptedReply CriarCob(const std::string& txid, const std::string& corpo);
    TScriptedReply ConsultarCob(const std::string& txid);
    TScriptedReply Devolver(const std::string& e2eid, const std::string& id, const std::string& corpo);

    TOptions m_options;
    std::unique_ptr<TTestHttpsServer> m_server;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_tokens;
    std::size_t m_primeiroValido = 0;   // tokens before this one were revoked
    std::map<std::string, TCob> m_cobs;
    std::map<std::string, std::string> m_pagoPor;   // end-to-end id -> txid
    std::vector<TScriptedReply> m_proximas;
    int m_loc = 0;
};

} // namespace quelvar::testing
