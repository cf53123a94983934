#pragma once
// The base of every call to a tax-authority web service: one object performs one request, wraps
// the message in a SOAP 1.2 envelope, saves request and reply under the folder rules, transmits
// through the component's HTTPS client (or its transmit event, or the Integrador), and hands the
// reply to the subclass.

#include "fiscal/common/dfe/REVuDFe.h"

#include <exception>
#include <string>

class TGeradorOpcoes;
class TREVuXmlWriterOptions;

class TDFeWebService {
public:
    // `owner` supplies settings, transport, events, log and file saving; it outlives the service.
    explicit TDFeWebService(TREVuDFe& owner);
    virtual ~TDFeWebService();

    std::string Servico;        // the service namespace (xmlns of the header and body elements)
    std::string URL;
    std::string SoapAction;     // "*" in DefinirServicoEAction: sent without an action
    std::string SoapVersion = "soap12";
    std::string SoapEnvelopeAtributtes =
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"";
    std::string HeaderElement = "nfeCabecMsg";  // empty: no SOAP header
    std::string BodyElement = "nfeDadosMsg";
    std::string MimeType = "application/soap+xml";
    std::string DadosMsg;       // the request message
    std::string EnvelopeSoap;
    std::string RetornoWS;      // the raw reply
    std::string RetWS;          // the reply message the subclass extracted
    std::string Msg;
    std::string ArqEnv;         // base names of the saved request and reply files; empty = not saved
    std::string ArqResp;
    std::string VersaoServico;
    std::string AuthorizationHeader;
    bool ValidateReturnCode = true;
    // HTTP result of the last exchange (0 before any).
    int HttpResultCode() const noexcept { return m_httpResultCode; }

    // Runs the steps in order and returns TratarResposta's result; false when the log handler absorbed
    // an error. Throws EREVuDFeException (EREVuDFeExceptionTimeOut for a time-out) otherwise.
    bool Executar();
    // Empties the message, reply and text fields; clears the Integrador.
    virtual void Clear();
    // The owner has an Integrador.
    bool UsaIntegrador() const noexcept { return m_owner.Integrador != nullptr; }
    // Copies alert template, accent and blank rules, indentation, line-break text and time zone of the
    // owner's settings into the options of a writer (decimal separator, decimal suppression and
    // validation only are left as they are).
    static void AjustarOpcoesWriter(const TREVuDFe& owner, TREVuXmlWriterOptions& opcoes);
    // The same for the options of a text-based generator.
    static void AjustarOpcoesGerador(const TREVuDFe& owner, TGeradorOpcoes& opcoes);

protected:
    // The service's name in messages ("TNFeStatusServico").
    virtual std::string NomeClasse() const { return "TDFeWebService"; }
    virtual void FazerLog(const std::string& msg, bool exibir);
    virtual void GerarException(const std::string& msg, const std::exception* e = nullptr);
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirParamsIntegrador();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    // Throws EREVuDFeException "Erro ao obter resposta do webservice." when RetWS is empty.
    virtual void VerificarSemResposta();
    virtual std::string GetUrlWsd() const { return m_owner.GetNameSpaceURI() + "/wsdl/"; }
    virtual std::string GerarMsgLog() { return {}; }
    virtual std::string GerarMsgErro(const std::exception&) { return {}; }
    virtual std::string GerarCabecalhoSoap() { return GerarUFSoap() + GerarVersaoDadosSoap(); }
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string GerarUFSoap();
    // "yyyymmddhhnnss" of now.
    virtual std::string GerarPrefixoArquivo();
    // Sets DadosMsg to `conteudo` signed with the owner's certificate over the element `infElement`
    // inside `docElement` (AssinarConteudoXML). On any failure raises, through GerarException,
    // `msgErro` followed by CR LF (when not empty) and the cause's message.
    virtual void AssinarXML(const std::string& conteudo, const std::string& docElement, const std::string& infElement,
                            const std::string& msgErro, const std::string& signatureNode = {},
                            const std::string& selectionNamespaces = {}, const std::string& idSignature = {});

    TREVuDFe& m_owner;
    TConfiguracoes& m_config;

private:
    void Transmitir();
    int m_httpResultCode = 0;
    int m_internalErrorCode = 0;
};
