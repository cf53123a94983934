#include "payments/pix/REVuPSPCertificate.h"

#include "payments/pix/REVuPSPLog.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "payments/pix/REVuPIXQRCode.h"
#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace {

// A token is renewed this long before the provider said it expires, so that no call leaves with one
// that dies on the way.
constexpr std::chrono::seconds kMargemToken{30};

std::string CodificarFormulario(std::string_view s) {
    std::string saida;
    for (unsigned char c : s) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') saida += static_cast<char>(c);
        else saida += "%" + IntToHex(c, 2);
    }
    return saida;
}

} // namespace

std::string TREVuPSPCertificate::Autorizacao(bool renovar, std::optional<net::THttpResponse>& recusa) {
    const std::string segredo = Segredo(ClientSecret);
    const std::string de = crypto::SHA256(Trim(URLToken) + '\n' + ClientID + '\n' + segredo);
    if (!renovar && !m_token.empty() && de == m_tokenDe && std::chrono::steady_clock::now() < m_validade)
        return "Bearer " + m_token;
    m_token.clear();
    if (Trim(URLToken).empty()) throw EREVuPIX("Endereço do token do PSP " + Nome() + " não configurado");
    ExigirHttps(URLToken);

    net::THttpRequest req;
    req.Method = "POST";
    req.Url = Trim(URLToken);
    req.Headers = {{"Authorization", "Basic " + crypto::Base64Encode(ClientID + ":" + segredo)},
                   {"Content-Type", "application/x-www-form-urlencoded"},
                   {"Accept", "application/json"}};
    req.Body = "grant_type=client_credentials";
    if (!Escopos.empty()) req.Body += "&scope=" + CodificarFormulario(Escopos);
    req.ValidateReturnCode = false;
    net::THttpResponse r = Enviar(req);

    if (r.StatusCode >= 200 && r.StatusCode <= 299) {
        try {
            const TREVuJsonValor json = TREVuJsonValor::Ler(r.Body, 16, 64u * 1024u);
            m_token = json["access_token"].AsTexto();
            const long long segundos = json["expires_in"].AsInteiro(3600);
            m_validade = std::chrono::steady_clock::now() + std::chrono::seconds(segundos) - kMargemToken;
        } catch (const EREVuJsonException&) {
            m_token.clear();
        }
    }
    // Logged once the token is known, so that the mask of the secrets hides it wherever it appears.
    Log(2, Nome() + ": resposta do token " + std::to_string(r.StatusCode) + ": " + CorpoPSPParaLog(r.Body));
    if (m_token.empty()) {
        recusa = std::move(r);
        return {};
    }
    m_tokenDe = de;
    return "Bearer " + m_token;
}

void TREVuPSPCertificate::ConfigurarConexao(net::THttpOptions& opcoes) {
    if (Trim(ArquivoCertificado).empty()) return;
    const std::string de = ArquivoCertificado + '\n' + ArquivoChavePrivada;
    if (de != m_certificadoDe) {
        const std::string certificado = ReadFileBytes(ResolvePath(ArquivoCertificado));
        const std::string chave =
            Trim(ArquivoChavePrivada).empty() ? certificado : ReadFileBytes(ResolvePath(ArquivoChavePrivada));
        m_certificado = crypto::TCertificate::LoadPem(certificado, chave);
        m_certificadoDe = de;
    }
    opcoes.ClientCertificate = m_certificado;
}

std::vector<std::string> TREVuPSPCertificate::Segredos() const {
    std::vector<std::string> s{ClientSecret, m_token};
    try {
        const std::string segredo = Segredo(ClientSecret);
        s.push_back(segredo);
        s.push_back(crypto::Base64Encode(ClientID + ":" + segredo));
    } catch (const Exception&) {
        // A secret that cannot be opened is not known here, so it cannot leak either.
    }
    return s;
}
