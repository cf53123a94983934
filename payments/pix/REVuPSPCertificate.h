#pragma once
// The providers that authenticate with a TLS client certificate and an OAuth token obtained by
// client credentials.

#include "payments/pix/REVuPSP.h"

#include "platform/crypto/Certificate.h"

#include <chrono>
#include <string>

class TREVuPSPCertificate : public TREVuPSP {
public:
    std::string ClientID;
    // The client secret; a text kept by the secret store is opened at use.
    std::string ClientSecret;
    // PEM files (paths of the settings) of the private key and of the client certificate shown in
    // every TLS connection to the provider; the key may also sit in the certificate's file.
    std::string ArquivoChavePrivada;
    std::string ArquivoCertificado;
    // The provider's OAuth token address, a setting of the installation.
    std::string URLToken;
    // The scopes asked for with the token.
    std::string Escopos = "cob.write cob.read pix.write pix.read";

protected:
    // "Bearer " + the token, asked for (POST URLToken, grant_type client_credentials, the client id
    // and secret in HTTP basic authentication) when there is none, it is about to expire or
    // `renovar` is set. A refused token request is handed back in `recusa`. Throws EREVuPIX when
    // URLToken is empty, and the network errors.
    std::string Autorizacao(bool renovar, std::optional<net::THttpResponse>& recusa) override;
    bool RenovaCredencial() const override { return true; }
    // The client certificate of the two files, loaded once per pair of paths. Throws EFOpenError and
    // crypto::ECertificateError for files that cannot be read or do not match.
    void ConfigurarConexao(net::THttpOptions& opcoes) override;
    std::vector<std::string> Segredos() const override;

private:
    std::string m_token;
    // What the token was obtained with (a digest of address, client id and secret).
    std::string m_tokenDe;
    std::chrono::steady_clock::time_point m_validade;
    std::string m_certificadoDe;
    crypto::TCertificate m_certificado;
};
