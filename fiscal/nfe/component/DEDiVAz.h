#pragma once
// The NF-e component: the fiscal-document component with the NF-e settings, the list of invoices
// being worked on, the authority services it sends them through, the linked DANFE print and the
// NFC-e QR code. One instance serves the whole program.

#include "fiscal/nfe/component/DEDiVAzConfiguracoes.h"
#include "fiscal/nfe/component/DEDiVAzNotasFiscais.h"
#include "fiscal/nfe/component/DEDiVAzServicos.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "fiscal/nfe/webservices/DEDiVAzInutNFe.h"
#include "platform/xml/XmlSchema.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// A failure raised by the NF-e component and its invoice list.
class EDEDiVAzException : public EREVuDFeException {
public:
    using EREVuDFeException::EREVuDFeException;
};

// Where correction letters are staged before EnviarCartaCorrecao copies them into the event request.
class TCartaCorrecao {
public:
    TEventoNFe CCe;
};

class TDEDiVAz : public TREVuDFe {
public:
    // The component with its settings (section "NFe", service table "DEDiVAzServicos") and an empty
    // invoice list. `segredos` as in TREVuDFe.
    explicit TDEDiVAz(crypto::TSecretStore* segredos = nullptr);
    ~TDEDiVAz() override;

    TConfiguracoesNFe& ConfiguracoesNFe() noexcept { return m_configuracoes; }
    const TConfiguracoesNFe& ConfiguracoesNFe() const noexcept { return m_configuracoes; }
    TNotasFiscais NotasFiscais;
    TCartaCorrecao CartaCorrecao;
    // The event request EnviarEvento sends.
    TEventoNFe EventoNFe;
    // The number-range voiding request with its reply (filled by a successful Inutilizar).
    TinutNFe InutNFe;

    // The authority services (not owned; null until the program links them).
    TWebServices* WebServices = nullptr;
    // The linked DANFE (not owned; may be null); TREVuDFeDANFeReport::SetDEDiVAz keeps both sides.
    TREVuDFeDANFeReport* DANFE = nullptr;

    TStatusDEDiVAz Status() const noexcept { return m_status; }
    // Changes the status; OnStatusChange is told only when it really changes.
    void SetStatus(TStatusDEDiVAz s);
    std::function<void(TDEDiVAz&)> OnStatusChange;

    std::string GetNomeModeloDFe() const override;
    std::string GetNameSpaceURI() const override;
    // The schema name of a service ("Nfe", "envEvento"); "" for a name that names no layout.
    std::string NomeServicoToNomeSchema(std::string_view servico) const override;

    // Authorised (100, 150), processed (100, 150), cancelled (101, 135, 151, 155).
    static bool CstatConfirmada(int cStat) noexcept;
    static bool CstatProcessado(int cStat) noexcept;
    static bool CstatCancelada(int cStat) noexcept;

    // Signs, validates, checks the business rules of and transmits the invoices of NotasFiscais as
    // batch `lote`; with `imprimir` and a linked DANFE prints the authorised ones. Throws
    // EREVuDFeException "ERRO: Nenhuma NF-e adicionada ao Lote", the 50-invoice message, the
    // schema failure of the first invalid invoice and the rule errors ("Erro(s) nas Regras de
    // negócios da NF-e: " ...) of every failing one; nothing is transmitted then. Throws
    // EDEDiVAzException when no service container is linked.
    bool Enviar(const std::string& lote, bool imprimir = false, bool sincrono = true, bool zipado = false);
    bool Enviar(int64_t lote, bool imprimir = false, bool sincrono = true, bool zipado = false);
    // Consults `chave` (the list is emptied first) or every loaded invoice. Throws
    // "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!" with neither.
    bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
    // Voids a range of numbers of the configured model.
    bool Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie, int numInicial,
                    int numFinal);

    // Sends the events of EventoNFe as batch `idLote` (at most 20): each gets sequence 1 when it has
    // 0 and the configured environment; with invoices loaded, the one whose key it names (or the
    // first, for an event without key) completes its issuer CNPJ, its key and, for a cancellation,
    // its protocol, consulted when that invoice has none. Throws "ERRO: Nenhum Evento adicionado ao
    // Lote", the 20-event message, "Não existe NFe com a chave [" key "] carregada" and the service's
    // message when it fails.
    bool EnviarEvento(int64_t idLote);
    // Cancels every loaded invoice, each by a request of its own after consulting its protocol.
    // Throws "ERRO: Nenhuma Nota Fiscal Eletrônica Informada!", the consult's message, and the
    // reason of the event answer when the sending fails.
    bool Cancelamento(const std::string& justificativa, int64_t lote = 0);
    // Sends the correction letters staged in CartaCorrecao.CCe as events of type teCCe.
    bool EnviarCartaCorrecao(int64_t idLote);

    // The documents addressed to `cnpjCpf`: after the last NSU, one NSU or one key. Throw the
    // service's message when it fails.
    bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                         const std::string& nsu, const std::string& chNFe);
    bool DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU);
    bool DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu);
    bool DistribuicaoDFePorChaveNFe(int cUFAutor, const std::string& cnpjCpf, const std::string& chNFe);
    // Consults, creates or revokes the NFC-e security code; throws the service's message on failure.
    bool AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                        const std::string& codigoCSC);

    // The event request's XML (generated first when there is none).
    std::string GravarStream();
    // Mails the event request with its PDF: the XML named by the digits of the first event's Id +
    // "-procEventoNFe.xml". Throws "ERRO: Nenhum Evento adicionado ao Lote" without events,
    // "Componente DANFE não associado." without a DANFE, and the mail errors.
    void EnviarEmailEvento(const std::string& para, const std::string& assunto,
                           const std::vector<std::string>& mensagem, const std::vector<std::string>& cc = {},
                           const std::vector<std::string>& anexos = {},
                           const std::vector<std::string>& replyTo = {});

    // Sends a mail through MAIL with status stNFeEmail, back to stIdle afterwards also on failure.
    void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                     const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                     const std::string* documento = nullptr, const std::string& nomeDocumento = {},
                     const std::vector<std::string>& replyTo = {}, const std::vector<std::string>& cco = {}) override;

    // URL, version, service namespace and SOAP action of a layout's service for the configured
    // model, place ("SVC-AN"/"SVC-RS" in those contingencies, else the state) and environment.
    void LerServicoDeParams(TLayOut layOut, double& versao, std::string& url, std::string& servico,
                            std::string& soapAction);
    // The version found for a layout's service in the configured state ("4.00").
    std::string LerVersaoDeParams(TLayOut layOut);
    // The schema file of a layout's service for `versaoServico` ("" when the layout has none).
    std::string GerarNomeArqSchema(TLayOut layOut, double versaoServico);
    // The event schema file: PathSchemas + "e110111" (+ model word for EPEC) + "_v1.00.xsd"; "" for
    // version 0.
    std::string GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico);
    // The schema group of a text (schNfe, schcancNFe, schInutNFe, or the event's by tpEvento).
    static TSchemaNFe IdentificaSchema(std::string_view xml);
    // Whether a layout uses the authorisation services (3.10 and 4.00, but not an NFC-e 3.10 of
    // state 13).
    static bool EhAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int ufCodigo) noexcept;
    // The 36-digit contingency key of an invoice.
    static std::string GerarChaveContingencia(const TNFe& nfe);

    // The QR version used: veqr000 for layouts up to 3.10, else at least veqr100.
    static TdfeVersaoQrCode AjustarVersaoQRCode(TdfeVersaoQrCode versao, TdfeVersaoDF versaoXML) noexcept;
    // The consumer consult page of an NFC-e of state `cUF` for layout `versao`.
    std::string GetURLConsultaNFCe(int cUF, TREVuTipoAmbiente ambiente, double versao);
    // The QR-code text of an NFC-e. Versions 1 and 2 need the configured CSC; without it throws
    // EDEDiVAzException naming it. Version 3 offline signs with the component's certificate.
    std::string GetURLQRCode(const TNFe& nfe);
    // The QR-code text from separate values (versions 1 and 2 forms only); same CSC rule.
    std::string GetURLQRCode(int cUF, TREVuTipoAmbiente ambiente, const std::string& chave,
                             const std::string& destinatario, TDateTime emissao, Currency vNF, Currency vICMS,
                             const std::string& digestValue, double versao);

    // Prints through the linked DANFE; throws EDEDiVAzException "Componente DANFE não associado."
    // without one.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();
    // The linked DANFE; throws "Componente DANFE não associado." without one.
    TREVuDFeDANFeReport& DANFEObrigatorio() const;

    // The compiled schema of file `arquivo`, compiled on first use and kept. Throws as
    // xml::TXmlSchema.
    const xml::TXmlSchema& Schema(const std::string& arquivo);

private:
    TWebServices& Servicos() const;
    const std::string& UrlQRCodeBase(int cUF, TREVuTipoAmbiente ambiente, double versaoQr);
    // The NFC-e address `servico` ("URL-QRCode", "URL-ConsultaNFCe") of the service table for a
    // state, environment and version, looked up once per load of the table: every sale asks for
    // the same two. `servico` is a constant; the reference holds until the next call. Throws as
    // LerURLDeParams.
    const std::string& EnderecoNFCe(std::string_view servico, int cUF, TREVuTipoAmbiente ambiente, double versao);
    struct TEnderecoNFCe {
        std::string_view Servico;
        int cUF;
        TREVuTipoAmbiente Ambiente;
        double Versao;
        std::string Url;
    };
    std::vector<TEnderecoNFCe> m_enderecosNFCe;
    unsigned m_enderecosNFCeDaCarga = 0;
    TConfiguracoesNFe m_configuracoes;
    TStatusDEDiVAz m_status = TStatusDEDiVAz::stIdle;
    std::map<std::string, std::unique_ptr<xml::TXmlSchema>> m_schemas;
    using TArquivoSchemaChave = std::tuple<std::string, TLayOut, double>;
    std::map<TArquivoSchemaChave, std::string> m_arquivosSchema;
};

// The message of a QR code of version 1 or 2 asked without a CSC.
inline constexpr const char* kSemCSC =
    "CSC não configurado: o QR Code da NFC-e (versões 1 e 2) exige o CSC e o seu identificador (IdCSC)";

// The parts of the QR-code texts, free of the component (tested on their own).
namespace qrcode_nfce {
// Each character of `texto` as two hexadecimal digits (upper case; lower with `minusculas`).
std::string Hex(std::string_view texto, bool minusculas = false);
// SHA-1 of `texto`, 40 upper-case hexadecimal digits.
std::string Hash(std::string_view texto);
// `texto` with a decimal point and two decimals ("10.50").
std::string Valor(Currency v);
// `base` followed by "?p=" unless it already holds it.
std::string ComP(std::string_view base);
}  // namespace qrcode_nfce
