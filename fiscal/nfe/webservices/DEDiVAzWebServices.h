#pragma once
// The NF-e and NFC-e authority web services: the base every NF-e service derives from, the service
// status consult and the container the component calls its services through.

#include "fiscal/common/dfe/REVuDFeWebService.h"
#include "fiscal/common/dfe/dfeConsCad.h"
#include "fiscal/common/dfe/dfeConsStatServ.h"
#include "fiscal/common/dfe/dfeDistDFeInt.h"
#include "fiscal/nfe/component/DEDiVAzServicos.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "fiscal/nfe/webservices/DEDiVAzAdmCSC.h"
#include "fiscal/nfe/webservices/DEDiVAzConsSit.h"
#include "fiscal/nfe/webservices/DEDiVAzInutNFe.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDEDiVAz;
class TNotasFiscais;
class NotaFiscal;
class TEventoNFe;

// The steps every NF-e service shares: URL, namespace, action and version from the component's
// service parameters for `Layout`, no SOAP header at layout 4.00, the component status while the
// call runs, and NF-e always over HTTPS (only NFC-e may go through the Integrador).
class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TDEDiVAz& owner);

    // The status the component shows while this service runs.
    TStatusDEDiVAz Status = TStatusDEDiVAz::stIdle;
    // The layout whose URL, version and schema the service uses.
    TLayOut Layout = TLayOut::LayNfeStatusServico;

    void Clear() override;
    // The model of an access key (digits 21-22: "55" NF-e, "65" NFC-e); the configured model for an
    // empty key or any other code.
    TdfeModeloDF ModeloDFeDaChave(std::string_view chave) const;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirParamsIntegrador() override;
    void EnviarDados() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    // RetWS = the trimmed content of the first of `elementos` found non-empty in the SOAP reply (any
    // case, any prefix); then VerificarSemResposta. A reply with a DOCTYPE is refused.
    void ExtrairRetorno(std::initializer_list<std::string_view> elementos);
    // The service-parameter lookup of the services that find their own URL: model word `modelo`,
    // place `local` ("SP", "AN", "SVC-RS"), environment `ambiente`, starting at layout `versao`;
    // fills URL, Servico, SoapAction and VersaoServico ("4.00").
    void LerURLDoServico(const std::string& modelo, const std::string& local, TREVuTipoAmbiente ambiente,
                         TdfeVersaoDF versao);
    // "SVC-AN" or "SVC-RS" in those contingencies, else `uf`.
    std::string LocalDoEstado(const std::string& uf) const;
    // The header element in force when the call began.
    const std::string& HeaderElementSalvo() const noexcept { return m_headerElementSalvo; }

    TDEDiVAz& m_nfe;

private:
    std::string m_headerElementSalvo;
};

// Whether the authority's NF-e (or NFC-e) services of the configured state are in operation.
class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TDEDiVAz& owner);

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int TMed = 0;           // seconds
    TDateTime dhRetorno;    // when the authority expects to be back
    std::string xObs;

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeStatusServico"; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True for 107; Msg = xMotivo CR LF xObs.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& e) override;
};

// Sends the component's signed invoices as one batch (enviNFe) for authorisation, synchronously
// (the reply carries the protocol) or asynchronously (the reply carries a receipt).
class TNFeRecepcao : public TNFeWebService {
public:
    TNFeRecepcao(TDEDiVAz& owner, TNotasFiscais& notas);
    ~TNFeRecepcao() override;

    std::string Lote;        // the batch number (idLote)
    bool Sincrono = false;
    bool Zipado = false;
    // The reply.
    std::string Recibo;
    std::string versao;
    TREVuTipoAmbiente TpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string xMotivo;
    TDateTime dhRecbto;
    int TMed = 0;
    std::string Protocolo;

    void Clear() override;
    // The batch layout of the last call (the first invoice's).
    TdfeVersaoDF VersaoDF() const noexcept { return m_versaoDF; }

protected:
    std::string NomeClasse() const override { return "TNFeRecepcao"; }
    // Forces NFC-e synchronous; refuses more than one NFC-e or 50 NF-e.
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    // Model and state of the first invoice; its environment must be the configured one.
    void DefinirURL() override;
    // The batch, compressed with Zipado; above 500 Kbytes it is refused.
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // Asynchronous: true for 103. Synchronous: true for 104 with an authorised protocol, which is
    // then attached to its invoice.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override;

private:
    bool LeituraAssincrona() const;
    TNotasFiscais& m_notas;
    TdfeVersaoDF m_versaoDF = TdfeVersaoDF::ve400;
};

// What the two receipt consults share: the receipt request of the batch's layout and the reading
// of its reply.
class TNFeConsultaRecibo : public TNFeWebService {
public:
    ~TNFeConsultaRecibo() override;

    std::string Recibo;
    std::string versao;
    TREVuTipoAmbiente TpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    // The last reply read (owned; recreated by Clear).
    TRetConsReciDFe& NFeRetorno() { return *m_retorno; }

    void Clear() override;

protected:
    TNFeConsultaRecibo(TDEDiVAz& owner, TNotasFiscais& notas);
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // Reads the reply into NFeRetorno and the fields above; Msg = xMotivo.
    void LerRetorno();
    std::string LinhasDoLog(bool comMensagens);

    TNotasFiscais& m_notas;
    std::unique_ptr<TRetConsReciDFe> m_retorno;
    TdfeVersaoDF m_versaoDF = TdfeVersaoDF::ve400;
};

// The receipt consult of a batch with the protocols attached to the invoices: polls while the
// authority answers 105, then ProcessarProtocolos.
class TNFeRetRecepcao : public TNFeConsultaRecibo {
public:
    TNFeRetRecepcao(TDEDiVAz& owner, TNotasFiscais& notas);

    std::string Protocolo;
    std::string ChaveNFe;

    // Also takes the protocols of the previous reply off their invoices.
    void Clear() override;
    // Waits AguardarConsultaRet, then consults up to Tentativas + 1 times (IntervaloTentativas, at
    // least 1000 ms, between them) while the batch is in processing; on 104 the result of
    // ProcessarProtocolos, else false with the authority's reason in Msg.
    bool Executar();

protected:
    std::string NomeClasse() const override { return "TNFeRetRecepcao"; }
    // True for 105 (still in processing).
    bool TratarResposta() override;
    // Leaves the component status to Executar.
    void FinalizarServico() override;
    std::string GerarMsgLog() override { return LinhasDoLog(true); }
    std::string GerarPrefixoArquivo() override { return Recibo; }

private:
    // Attaches each protocol to its invoice (digest check, protocol, nfeProc, file); true when an
    // invoice of the list is authorised; Msg lists the ones that are not. Throws EDEDiVAzException
    // "DigestValue do documento " + key + " não confere.".
    bool ProcessarProtocolos();
};

// The receipt consult of any receipt number, leaving the invoices as they are.
class TNFeRecibo : public TNFeConsultaRecibo {
public:
    TNFeRecibo(TDEDiVAz& owner, TNotasFiscais& notas);

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeRecibo"; }
    // True for 104.
    bool TratarResposta() override;
    std::string GerarMsgLog() override { return LinhasDoLog(false); }
};

// The consult of one invoice by key: authorised or cancelled, its protocol, its cancellation and
// events; an invoice of the list with that key is brought up to date and saved.
class TNFeConsulta : public TNFeWebService {
public:
    TNFeConsulta(TDEDiVAz& owner, TNotasFiscais& notas);
    ~TNFeConsulta() override;

    const std::string& NFeChave() const noexcept { return m_chave; }
    // Keeps the digits; throws EDEDiVAzException "Chave \"" + value + "\" inválida." for a value
    // that is not a valid access key.
    void SetNFeChave(const std::string& valor);
    bool ExtrairEventos = false;

    std::string Protocolo;
    TDateTime DhRecbto;
    std::string XMotivo;
    std::string versao;
    TREVuTipoAmbiente TpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    std::string RetNFeDFe;   // the invoice with its events (NFeDFe), when the reply had events
    TProcNFe& protNFe() { return *m_protNFe; }
    TRetCancNFe& retCancNFe() { return *m_retCancNFe; }
    TRetEventoNFeCollection& procEventoNFe() { return *m_procEventoNFe; }

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeConsulta"; }
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True when the invoice is authorised (100, 150) or cancelled (101, 135, 151, 155).
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarUFSoap() override;
    std::string GerarPrefixoArquivo() override { return m_chave; }

private:
    void GravarEventosDaConsulta(std::string eventos, const std::string& versaoEvento);
    TNotasFiscais& m_notas;
    std::string m_chave;
    std::unique_ptr<TProcNFe> m_protNFe;
    std::unique_ptr<TRetCancNFe> m_retCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> m_procEventoNFe;
};

// Sends the component's event list as one signed batch (envEvento), routed by the first event's
// type, and writes each event's result back into the list.
class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TDEDiVAz& owner, TEventoNFe& eventos);
    ~TNFeEnvEvento() override;

    int64_t idLote = 0;
    int cStat = 0;
    std::string xMotivo;
    TREVuTipoAmbiente TpAmb = TREVuTipoAmbiente::taHomologacao;
    TRetEventoNFe& EventoRetorno() { return *m_retorno; }

    void Clear() override;
    // The folder of the event files of the list's first event for `cnpj` and `ie`.
    std::string ObterPathEvento(const std::string& cnpj, const std::string& ie);

protected:
    std::string NomeClasse() const override { return "TNFeEnvEvento"; }
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    // Writes, signs and checks the batch; throws EDEDiVAzException "Falha na validação da Mensagem
    // do Evento: " / "Falha na validação dos dados do Evento: " + the validator's text.
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True for 128; registered events get their procEventoNFe.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override { return std::to_string(idLote); }

private:
    TEventoNFe& m_eventos;
    std::unique_ptr<TRetEventoNFe> m_retorno;
    std::string m_cnpj, m_ie;
};

// Voids a range of invoice numbers of one series (inutNFe, signed); an accepted voiding is kept
// as a ProcInutNFe document (request and reply) and saved.
class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TDEDiVAz& owner);

    std::string ID;          // the Id of the last request
    std::string Protocolo;
    int Modelo = 55;
    int Serie = 0;
    std::string CNPJ;        // digits of the issuer's CNPJ or CPF
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    std::string NomeArquivo;  // the full name of the ProcInutNFe file
    // The reply.
    std::string versao;
    TREVuTipoAmbiente TpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    std::string XML_ProcInutNFe;

    const std::string& Justificativa() const noexcept { return m_justificativa; }
    // Stores the trimmed text; throws EDEDiVAzException when it is empty or shorter than 15
    // characters.
    void SetJustificativa(const std::string& valor);
    // The folder of the voiding files: by CNPJ when the settings separate by CNPJ, and by model.
    std::string ObterPathInutilizacao();

    // Empties the reply; the request fields stay.
    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeInutilizacao"; }
    void DefinirServicoEAction() override;
    // Throws EDEDiVAzException "Modelo Inválido: " + Modelo for a model other than 55 and 65.
    void DefinirURL() override;
    // The signed request.
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True for 102; 102 and 563 build (and save) the ProcInutNFe.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    // The digits of ID.
    std::string GerarPrefixoArquivo() override;

private:
    std::string m_justificativa;
};

// The taxpayer register of a state for a CNPJ, CPF or state registration.
class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TDEDiVAz& owner);
    ~TNFeConsultaCadastro() override;

    std::string UF;  // the state asked; empty: the configured one
    const std::string& IE() const noexcept { return m_ie; }
    const std::string& CNPJ() const noexcept { return m_cnpj; }
    const std::string& CPF() const noexcept { return m_cpf; }
    // Each keeps one identifier: a non-empty value empties the other two; an empty one only itself.
    void SetIE(const std::string& valor);
    void SetCNPJ(const std::string& valor);
    void SetCPF(const std::string& valor);
    // The reply.
    std::string versao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    TDateTime DhCons;
    int cUF = 0;
    TRetConsCad& RetConsCad() { return *m_retorno; }

    // Empties the reply and recreates RetConsCad; UF and the identifiers stay.
    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeConsultaCadastro"; }
    // MT at layout 4.00 takes body element "consultaCadastro"; FinalizarServico puts it back.
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True for 111 and 112 (entries found).
    bool TratarResposta() override;
    void FinalizarServico() override;
    std::string GerarMsgLog() override;
    std::string GerarUFSoap() override;

private:
    bool ConsultaMT() const;
    std::string m_ie, m_cnpj, m_cpf;
    std::string m_bodyElementSalvo;
    std::unique_ptr<TRetConsCad> m_retorno;
};

// Consults, renews or revokes the taxpayer's NFC-e security codes (CSC).
class TAdministrarCSCNFCe : public TNFeWebService {
public:
    explicit TAdministrarCSCNFCe(TDEDiVAz& owner);
    ~TAdministrarCSCNFCe() override;

    std::string RaizCNPJ;
    TdfeIndOperacao indOP = TdfeIndOperacao::ioConsultaCSC;
    int idCsc = 0;
    std::string codigoCsc;
    TRetAdmCSCNFCe& retAdmCSCNFCe() { return *m_retorno; }

    // Recreates the reply reader; the request fields stay.
    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TAdministrarCSCNFCe"; }
    // This service always sends the SOAP header, also at layout 4.00.
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    // True for 150 to 153.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& e) override;

private:
    std::unique_ptr<TRetAdmCSCNFCe> m_retorno;
};

// Fetches from the national environment the documents and events addressed to the company (by
// last NSU, one NSU or one key), names them and saves them.
class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TDEDiVAz& owner);
    ~TDistribuicaoDFe() override;

    int cUFAutor = 0;
    std::string CNPJCPF;
    std::string ultNSU;
    std::string NSU;
    std::string chNFe;
    // The full name of the last entry handled ("" when it got none).
    const std::string& NomeArq() const noexcept { return m_nomeArq; }
    // The full names of the named documents of the last reply, in reply order.
    const std::vector<std::string>& ListaArqs() const noexcept { return m_listaArqs; }
    TRetDistDFeInt& retDistDFeInt() { return *m_retorno; }

    // Recreates the reader and the file list; the request fields stay.
    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // True for 137 (nothing found) and 138; saves summaries and invoices with Arquivos.Salvar, events
    // only with SalvarEvento too. Throws as TRetDistDFeInt::LerXml for a damaged entry.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& e) override;

private:
    std::string m_nomeArq;
    std::vector<std::string> m_listaArqs;
    std::unique_ptr<TRetDistDFeInt> m_retorno;
};

// Sends a ready message to a given address and SOAP action; RetWS is the SOAP body of the answer.
class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TDEDiVAz& owner);

    std::string XMLEnvio;
    std::string URLEnvio;
    std::string SoapActionEnvio;
    // The versao attribute of the last message sent.
    const std::string& Versao() const noexcept { return m_versao; }

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeEnvioWebService"; }
    // Throws "SoapAction não definido para: TNFeEnvioWebService" when SoapActionEnvio is empty.
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    // True; an empty body raises.
    bool TratarResposta() override;
    std::string GerarMsgErro(const std::exception& e) override;
    std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + m_versao + "</versaoDados>"; }

private:
    std::string m_versao;
};

// The component's services. Owns them; the operations of TWebServices run them and raise, or
// return false with Msg, as each says.
class TWebServicesNFe : public TWebServices {
public:
    // `owner` outlives the container.
    explicit TWebServicesNFe(TDEDiVAz& owner);
    ~TWebServicesNFe() override;

    TDEDiVAz& DEDiVAz;
    TNFeStatusServico StatusServico;
    TNFeRecepcao Enviar;
    TNFeRetRecepcao Retorno;
    TNFeRecibo Recibo;
    TNFeConsulta NFeConsulta;   // the service Consulta runs
    TNFeEnvEvento EnvEvento;
    TNFeInutilizacao Inutilizacao;
    TNFeConsultaCadastro ConsultaCadastro;
    TAdministrarCSCNFCe AdministrarCSCNFCe;
    // Named apart from the container's DistribuicaoDFe operation, which runs it.
    TDistribuicaoDFe DistribuicaoDFeServico;
    TNFeEnvioWebService EnvioWebService;

    void LimparEnvio() override;
    // Sends the batch; asynchronously (or answered 103) fetches the receipt. True, or throws the
    // failing service's Msg.
    bool Envia(const std::string& lote, bool sincrono, bool zipado) override;
    bool Envia(int64_t lote, bool sincrono, bool zipado) { return Envia(std::to_string(lote), sincrono, zipado); }
    // Consults `chave`; throws the service's Msg when it is neither authorised nor cancelled.
    bool Consulta(const std::string& chave, bool extrairEventos, std::string& protocolo,
                  std::string& chaveConsultada) override;
    // Checks the CNPJ (or CPF) digits before anything is sent: "CNPJ: " + digits + ", inválido.".
    bool Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                   int numInicial, int numFinal) override;
    bool EnviaEvento(int64_t idLote) override;
    std::string MotivoEvento() const override;
    bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                         const std::string& nsu, const std::string& chNFe) override;
    bool AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                        const std::string& codigoCSC) override;
    std::string Msg() const override { return m_msg; }

private:
    std::string m_msg;
};
