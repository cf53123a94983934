#pragma once
// The base of every fiscal-document component: its settings, the certificate and HTTP options it
// transmits with, the service-parameter lookup (URL, namespace and SOAP action by model, state,
// environment, service and version), the schema-file lookup, saving XML files, e-mail and the log.

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/crypto/Certificate.h"
#include "platform/net/Http.h"
#include "platform/net/Mail.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TREVuIntegrador;

// The mail link of a component: the server and the sender.
struct TREVuDFeMail {
    net::TSmtpSettings Smtp;
    std::string From;
    std::string FromName;
};

// The XML text as UTF-8 starting with the UTF-8 declaration: a text declaring "utf-8" in its first
// 50 characters is returned unchanged; otherwise its own declaration is dropped, a text that is not
// valid UTF-8 is read as Windows-1252, and the declaration is put in front.
std::string XmlParaUTF8ComDeclaracao(std::string_view xml);

class TREVuDFe {
public:
    // Receives each log line; setting `tratado` absorbs an error being logged.
    using TGerarLog = std::function<void(const std::string& linha, bool& tratado)>;
    // Replaces the transport: fills `resposta` and the two codes.
    using TTransmit = std::function<void(const std::string& dados, const std::string& url,
                                         const std::string& soapAction, const std::string& mimeType,
                                         std::string& resposta, int& httpResultCode, int& internalErrorCode)>;
    // Decides about a transport error: `retentar` sends again, `tratado` absorbs it.
    using TTransmitError = std::function<void(int httpError, int internalError, const std::string& url,
                                              const std::string& dadosEnviados, const std::string& soapAction,
                                              bool& retentar, bool& tratado)>;
    // Told after each exchange.
    using TTransmitted = std::function<void(const std::string& xml, int httpResultCode)>;

    // `segredos` is the secret store the settings keep passwords with (not owned; may be null).
    explicit TREVuDFe(crypto::TSecretStore* segredos = nullptr, std::string sessaoIni = {});
    virtual ~TREVuDFe();
    TREVuDFe(const TREVuDFe&) = delete;
    TREVuDFe& operator=(const TREVuDFe&) = delete;

    TConfiguracoes Configuracoes;
    // Linked mail settings; null = none.
    const TREVuDFeMail* MAIL = nullptr;
    // Linked Integrador; null = none (not owned).
    TREVuIntegrador* Integrador = nullptr;
    TGerarLog OnGerarLog;
    TTransmit OnTransmit;
    TTransmitError OnTransmitError;
    TTransmitted OnTransmitted;
    // Called before each signature the component makes (Assinar), with the content (in/out) and what
    // is signed; a handler that hands back another content has signed it itself.
    TAntesDeAssinar OnAntesDeAssinar;

    // The model name ("NFe"); empty in the base.
    virtual std::string GetNomeModeloDFe() const { return {}; }
    // The namespace of the documents; empty in the base.
    virtual std::string GetNameSpaceURI() const { return {}; }
    // The schema name of a service; empty in the base.
    virtual std::string NomeServicoToNomeSchema(std::string_view servico) const;

    // The certificate of Certificados (ArquivoPFX with Senha, or DadosPFX of an old INI), loaded
    // once per setting; empty when none is configured. Throws crypto::ECertificateError.
    const crypto::TCertificate& Certificado();
    // The HTTP options for the authorities: client certificate, proxy and time-out of the settings.
    // The server certificate and host name are always checked; `CaPem` trusts a private root
    // (empty: the system's).
    net::THttpOptions OpcoesHttp();
    // The client the web services send through, with OpcoesHttp() as they stand now: the
    // connection to an authority is kept from one request to the next (each sale's document, its
    // consults) and closed when the certificate, the roots or the proxy change. Owned by the
    // component; one request at a time.
    net::THttpClient& ClienteHttp();
    // `conteudo` signed with the component's certificate as `assinatura` says, OnAntesDeAssinar
    // called first (AssinarConteudoXML). Throws as Certificado and AssinarConteudoXML.
    std::string Assinar(std::string_view conteudo, const TREVuAssinaturaXml& assinatura);
    std::string CaPem;

    // Saves `conteudo` as an XML file and returns true; false when the log handler
    // absorbed the error. The folder is that of `nomeArquivo`, else `pasta`, else PathSalvar. The
    // content is written as UTF-8 with the UTF-8 declaration (`conteudoEhUTF8`: already UTF-8 without
    // declaration). Throws EREVuDFeException "Nome de arquivo não informado" / "Erro ao salvar.".
    bool Gravar(std::string_view nomeArquivo, std::string_view conteudo, std::string_view pasta = {},
                bool conteudoEhUTF8 = true);
    // Sends a mail through MAIL; throws EREVuDFeException "Componente REVuMail não associado" and the
    // network layer's errors. The document is attached from `documento` under `nomeDocumento`.
    virtual void EnviarEmail(const std::string& para, const std::string& assunto,
                             const std::vector<std::string>& mensagem, const std::vector<std::string>& cc = {},
                             const std::vector<std::string>& anexos = {}, const std::string* documento = nullptr,
                             const std::string& nomeDocumento = {}, const std::vector<std::string>& replyTo = {},
                             const std::vector<std::string>& cco = {});
    // Passes `msg` to OnGerarLog; `tratado` tells whether the handler absorbed it.
    void FazerLog(const std::string& msg, bool& tratado);
    // Logs "ERRO: " + the text (with the cause's message after CR LF) and throws EREVuDFeException
    // unless the log handler absorbed it.
    void GerarException(const std::string& msg, const std::exception* e = nullptr);

    // The value of `servico` for `versao` in `secao` of the service parameters; `versao` becomes the
    // version used (the highest not above the one asked for; 0 = the plain key).
    std::string LerServicoChaveDeParams(const std::string& secao, const std::string& servico, double& versao);
    // URL, service namespace and SOAP action of a service, following "Usar" redirections; `versao`
    // becomes the version found. Throws EREVuDFeException for an empty model or state, a missing
    // section, a service without URL and a circular redirection.
    void LerServicoDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                            const std::string& servico, double& versao, std::string& url, std::string& servicoNs,
                            std::string& soapAction);
    // The version found for a service.
    double LerVersaoDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                             const std::string& servico, double versaoBase);
    // The URL of a service.
    std::string LerURLDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                               const std::string& servico, double versaoBase);
    // Loads WebServices.Params (when empty: from the IniServicos file, or the built-in table when there
    // is no such file) into the parameter table; with
    // `somenteSeNaoCarregado` only the first time.
    void LerParamsIni(bool somenteSeNaoCarregado = false);
    // How many times the parameter table was loaded (0 before the first lookup): an address kept
    // from a lookup holds while this stays the same.
    unsigned CargasDeParams() const noexcept { return m_cargasDeParams; }

    // The version part of a schema file name ("procNFe_v4.00.xsd" gives "4.00"); "" without "_v".
    static std::string ExtrairVersaoSchema(std::string_view arquivo);
    // 4.0 gives "4.00"; 0 or less gives "".
    static std::string VersaoSchemaToStr(double versao);
    // "4.00" gives 4.0; 0 when not a number.
    static double StrToVersaoSchema(std::string_view s);
    // The schema file of `nome` for `versao` in PathSchemas (the highest version not above the one
    // asked for when the exact one is missing; `versao` becomes the one found, 0 when none); "" when
    // none. Throws EREVuDFeException when the folder has no ".xsd" file.
    std::string LocalizarArquivoSchema(const std::string& nome, double& versao);

private:
    struct TParams;
    std::unique_ptr<TParams> m_params;
    unsigned m_cargasDeParams = 0;
    std::vector<std::string> m_schemas;
    std::string m_pastaSchemas;
    crypto::TCertificate m_certificado;
    std::string m_certificadoDe;
    net::THttpClient m_clienteHttp;
};
