#pragma once
// The electronic-document routines of the program: GeraNFe turns a stored document (an NF row with
// its items, payments, places and references) into its NF-e (model 55) or NFC-e (model 65) in the
// shared NF-e component, writes the XML file into the component's save folder and records the key,
// the XML and status 0 in the NF row, in one transaction. Beside it: the set-up of the shared
// component for a company and a model (ConfiguraNFe, and the CT-e settings), the DANFE and DANFC-e
// prints with their PDF copies, the e-mail of a document, and the documents received from suppliers
// through the distribution service with the recipient's manifest. Those routines never throw: the
// outcome goes to the error text, the result and the tables.

#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IConfigSecret;
class TDEDiVAz;
class TDEDiVAzDANFCEFR;
class TDEDiVAzDANFEFR;
class TdmConnection;
class TMemIniFile;
class TMensagem;
class TWebServicesNFe;
struct TREVuDFeMail;
namespace db {
class Connection;
}

// The maker of the issuing software, sent in infRespTec of every document. Settings of the program
// (empty by default); the CSRT identifier and token come from the component's own settings, where
// the token is kept through the secret store.
struct TResponsavelTecnicoNFe {
  std::string CNPJ;      // 14 digits
  std::string xContato;  // contact name
  std::string email;
  std::string fone;      // telephone, digits
};

// The maker's settings of section "RESPONSAVELTECNICO" (keys CNPJ, CONTATO, EMAIL, FONE) of `ini`;
// missing keys are empty.
TResponsavelTecnicoNFe LerResponsavelTecnico(const TMemIniFile& ini);

// Configures the NF-e component for a company and a model before each use (the electronic-document
// routine ConfiguraNFe): certificate, folders, layout, emission form, environment.
class IConfiguraNFe {
public:
  virtual ~IConfiguraNFe() = default;
  // Configures `nfe` (null: the program's shared component) for company `empresa` (0: the logged
  // one) and model `modelo` ("55" or "65"). Reports a failure in `erro`; must not throw.
  virtual void ConfiguraNFe(int empresa, const std::string& modelo, int download, std::string& erro, TDEDiVAz* nfe,
                            int conexaoPropria, bool ultimo) = 0;
};

// What the builder works on.
struct TGeraNFeContexto {
  db::Connection* Conexao = nullptr;    // required: the working connection
  TDEDiVAz* NFE = nullptr;              // required: the shared NF-e component
  IConfiguraNFe* Configura = nullptr;   // required
  IMensagem* Mensagem = nullptr;        // required unless Modulo is "MorvComunicador"
  int Empresa = 0;                      // the logged company (its settings rows)
  std::string Modulo;                   // the running module ("MorvComunicador", "MorvPAF", ...)
  // True while the sales counter or the fiscal-printer counter form exists (then a failure shows no
  // dialog of its own). Empty: neither exists.
  std::function<bool()> ContadorAberto;
  // Opens the CSC the model register keeps encrypted; null: the stored CSC is taken as it is.
  const IConfigSecret* Secret = nullptr;
  std::string ParamMD5;                 // the program's MD-5 text of the PAF-ECF records
  TResponsavelTecnicoNFe RespTec;
  // The clock; empty: the local date and time.
  std::function<TDateTime()> Agora;
  // The country name of a central-bank code; empty, or an empty answer: no name.
  std::function<std::string(const std::string&)> NomePais;
  // A random integer from 0 to `limite` - 1 for cNF; empty: the cryptographic source of the keys.
  std::function<int(int limite)> Aleatorio;
};

// The message of a failed build shown in the dialog, with the title of the dialog.
inline constexpr const char* kNaoFoiPossivelCriarXML = "Não foi possível criar XML";
inline constexpr const char* kTituloGeraNFe = "DOCUMENTOS ELETRÔNICOS - NFE/NFCE";
inline constexpr const char* kPrefixoErroXML = "Erro ao Gerar XML: ";
// The statuses of documents the authority has answered for good: never rebuilt.
bool StatusFinal(int status) noexcept;

// Builds document `idNF`. On success `erro` becomes empty, the component's list holds the one
// document, its XML file is in PathSalvar under the access key + "-nfe.xml" and the NF row holds
// STATUS 0, the key, the XML, WEB_TRANSMITIDO 0, the first key in CHAVEORIGINAL and either the key
// in CHAVECONTINGENCIA (emission form 8) or the date and time in DATAHORANFEORIGINAL, all in one
// transaction. A document whose STATUS is final is left untouched (nothing built, `erro` as it was).
// On failure the NF row stays as it was; in module "MorvComunicador" the failure is swallowed and
// `erro` left as it was; otherwise `erro` becomes "Erro ao Gerar XML: " + the message, the dialog
// is shown (ERR_OTHER) unless a counter form exists, and EAbort (silent) is thrown.
void GeraNFe(const TGeraNFeContexto& contexto, int idNF, std::string& erro);

// --- The routines around the shared component ------------------------------------------------------

// What the routines below work with: the program's working connection with its settings file,
// secret store and company, the shared NF-e component with its services, its two prints and its
// mail settings, and the seams around them. One per program (the component's set-up stays in it).
struct TDocumentosEletronicos {
  TdmConnection* dm = nullptr;            // required: connection, settings file, secrets, Empresa
  TDEDiVAz* NFE = nullptr;                // required: the shared component
  TWebServicesNFe* WebServices = nullptr; // the component's services (downloads and manifests)
  TDEDiVAzDANFEFR* DANFE = nullptr;       // the NF-e print (the prints and the e-mail)
  TDEDiVAzDANFCEFR* DANFCE = nullptr;     // the NFC-e print
  TREVuDFeMail* MAILNFE = nullptr;        // the mail settings linked to the component for a mailing
  // The program's messages; required unless Modulo is "MorvComunicador" (then nothing is shown).
  TMensagem* Mensagem = nullptr;
  std::string Modulo;                     // the running module ("MorvComunicador", "MorvPAF", ...)
  // True while either sales screen exists (their failures are shown by the screen). Empty: none.
  std::function<bool()> ContadorAberto;
  // The waits between the authority's answers (milliseconds); empty: the thread sleeps.
  std::function<void(int ms)> Espera;
  // The clock; empty: the local date and time.
  std::function<TDateTime()> Agora;
  // A random integer from 0 to `limite` - 1 (batch numbers); empty: the cryptographic source.
  std::function<int(int limite)> Aleatorio;
  // PEM roots for the SMTP server in place of the system's (tests); empty: the system's.
  std::string CaPem;

  // Set by ConfiguraNFe: the folder of the PDF copies of the prints (PATH_PDF, or 02_PDF when the
  // secondary folders are in use); empty until then.
  std::string PathPDF;
  // Set by ConfiguraNFe: the issuer's folders come from the settings file (the database's log
  // folder was unreachable).
  bool PastasSecundarias = false;
};

// The caption of the routines' messages.
inline constexpr const char* kTituloDocumentos = "DOCUMENTOS ELETRÔNICOS - NFE/NFCE";
inline constexpr const char* kTituloDocumentosCTe = "DOCUMENTOS ELETRÔNICOS - CT-E";

// Configures the shared component and both prints for company `empresa` (0: d.dm->Empresa) and
// model `modelo` ("55" NF-e; "65" or any other NFC-e, whose emission form it then takes): from the
// settings file (certificate file, SSL libraries, QR version, secondary folders), the company's
// issuer row (folders, emission form, layout, environment, time-outs, state, certificate serial and
// password) and its CONFIG row; the logos of Relatorios/Logos. `download` takes the libraries of
// section DFE_DOWNLOAD and the download time-out. The certificate password is revealed through the
// secret store and never logged; TLS 1.2 and the certificate checks always stay on. On success
// `erro` is emptied; a failure puts its text in `erro` (what was set before it stays set) and, with
// `mostraErro` outside the communicator, shows "Não foi possível abrir as configurações de
// NFE/NFCE corretamente, ..." with the text as details. Never throws.
void ConfiguraNFe(TDocumentosEletronicos& d, int empresa, const std::string& modelo, bool download, bool mostraErro,
                  std::string& erro) noexcept;

// The builder's seam over ConfiguraNFe (no message of its own: the builder reports).
class TConfiguraNFe : public IConfiguraNFe {
public:
  explicit TConfiguraNFe(TDocumentosEletronicos& d) : m_d(d) {}
  void ConfiguraNFe(int empresa, const std::string& modelo, int download, std::string& erro, TDEDiVAz* nfe,
                    int conexaoPropria, bool ultimo) override;

private:
  TDocumentosEletronicos& m_d;
};

// The builder's context over the routines' (connection, component, messages, module and clocks),
// with `configura` as its set-up.
TGeraNFeContexto ContextoGeraNFe(const TDocumentosEletronicos& d, IConfiguraNFe& configura);

// What the CT-e component takes from the set-up of a company (applied by the CT-e component).
struct TConfiguracaoCTe {
  // The libraries as the settings file numbers them (DFE section).
  int SSLLib = 4, SSLCryptLib = 3, SSLHttpLib = 1, SSLXmlSignLib = 2;
  int FormaEmissao = -1;   // EMISSAO_CTE 0..8; -1 leaves the component's
  int VersaoDF = -1;       // LAYOUTCTE 0 2.00, 1 3.00, 2 4.00; -1 leaves the component's
  std::string PathCTe, PathInu, PathEvento, PathSalvar, PathSchemas, PathPDF;
  bool AdicionarLiteral = false, EmissaoPathCTe = true, SepararPorMes = true, SepararPorModelo = true,
       Salvar = true;
  int IntervaloTentativas = 0, AguardarConsultaRet = 0, Tentativas = 0;  // 0: the component's
  bool AjustaAguardaConsultaRet = true;
  int Ambiente = -1;       // 1 production, 0 homologation; -1 leaves the component's
  std::string UF;
  // The company's certificate: its PFX with the password, and its serial number.
  std::string NumeroSerie, ArquivoPFX, Senha;
  bool VerificarValidade = true;
  // DACTE.
  std::string Logo;
  bool ImprimirDescPorc = false, MostraPreview = true;
  std::string Sistema, Usuario;
  bool PastasSecundarias = false;
};

// Fills `cte` for company `empresa` (0: d.dm->Empresa) as ConfiguraNFe does for the NF-e, with the
// issuer's CT-e columns (EMISSAO_CTE, LAYOUTCTE) and the folders of the CT-e. On success `erro` is
// emptied; a failure puts its text in `erro` and, outside the communicator, shows the set-up message
// with the caption "DOCUMENTOS ELETRÔNICOS - CT-E". Never throws.
void ConfiguraCTe(TDocumentosEletronicos& d, int empresa, TConfiguracaoCTe& cte, std::string& erro) noexcept;

// The machine-wide Internet settings (certificate revocation, publisher trust and TLS versions) are
// not touched by this program: with `flag` 1 it only logs that it left them as they are. Never throws.
void ConfiguraProtocolosSeguranca(TDocumentosEletronicos& d, int flag) noexcept;

// The size in bytes of file `arquivo`, opened read-only. Throws EFOpenError naming it.
int64_t TamanhoArquivo(const std::string& arquivo);
// The total size of the files `arquivos` (full names). Throws as TamanhoArquivo.
int64_t SomaTamanhoArquivos(const std::vector<std::string>& arquivos);

// Prints the DANFE (NF-e) or DANFC-e (NFC-e) of document `idNF` from its XML file and saves its PDF
// copy in PathPDF: only STATUS 0, 100, 101 and 150 print (101 with the cancelled stamp), and 999 of
// a contingency document whose send failed; STATUS 0 of
// a normal emission fails with "Documento fiscal não validado"; a document of another emission form
// prints from the save folder. Preview, copies, printer and printer dialog follow the company's
// CONFIG row and the model's template and margins; `direto` (NF-e only) prints without preview,
// dialog or copies setting. Under the communicator nothing asks the user. True when printed; a
// failure answers false and, outside the communicator and the sales screens, shows "Não foi
// possível imprimir DANFE". Never throws. Requires the component configured (ConfiguraNFe).
bool ImprimeDANFE(TDocumentosEletronicos& d, int idNF, bool direto) noexcept;
// Saves only the PDF copy of document `idNF` into PathPDF (the same statuses; no preview, no
// dialog). True when written; a failure answers false and, outside the communicator, shows the
// message of ImprimeDANFE. Never throws.
bool GeraPDFNFe(TDocumentosEletronicos& d, int idNF) noexcept;
// The document copy's seam (TEspelhoContexto::ImprimeDanfe): configures the component for the
// document's model and prints its DANFE.
std::function<void(int idnf, const std::string& modelo)> ImprimeDanfeEspelho(TDocumentosEletronicos& d);

// E-mails document `idNF`: its XML and the DANFE PDF (kept beside the XML) to the company's own
// address, with `enderecos` (empty: the customer's registered e-mail, else asked for; cancelling the
// prompt sends nothing) and, when NFE_ENVIAEMAIL is 1, the list NFE_LISTAEMAIL as copies. A company
// without EMAIL_HOST sends nothing. The mail password is revealed through the secret store. On
// success `erro` is emptied; a failure sets "Erro ao enviar Email: " + its text and, with
// `mostraErro` outside the communicator, shows "Não foi possível enviar EMAIL, tente mais tarde".
// Never throws.
void EnviaEmailNFe(TDocumentosEletronicos& d, int idNF, bool mostraErro, const std::string& enderecos,
                   std::string& erro) noexcept;

// The manifest events of the recipient, in the order of the routine's kind argument.
enum class TTipoManifesto { Confirmacao, Ciencia, Desconhecimento, NaoRealizada };

// Downloads the documents addressed to the current company after its last NSU, page after page
// while the authority answers 138, recording each page in NSU and each summary or document in
// MANIFESTOS (documents already manifested, 135 or 136, are left; a document that fails is skipped).
// `mostraProgresso` shows the wait notice. A failure puts its text in `erro` and, with `mostraErro`,
// shows "Não foi possível enviar a solicitação!". Never throws.
void BaixaDocumentosNSU(TDocumentosEletronicos& d, bool mostraErro, bool mostraProgresso, std::string& erro) noexcept;
// Asks the distribution service for the document of access key `chave` and records what it
// delivers in MANIFESTOS. A failure puts its text in `erro` and, with `mostraErro` outside the
// communicator, shows "Não foi possível consultar manifesto". Never throws.
void BaixaDocumentoChave(TDocumentosEletronicos& d, const std::string& chave, bool mostraProgresso, bool mostraErro,
                         std::string& erro) noexcept;
// Sends the recipient's manifest event `tipo` about key `chave` for the company of CNPJ `cnpj` (the
// justification `justificativa`; the batch is `idNF`, or a random number without a document) and
// records its outcome in MANIFESTOS (a duplicate event, 573, as 136 for a confirmation, 135 for an
// awareness, 0 otherwise). `mostraMensagens` shows the wait notice and the answer. True when the
// authority took the request; false when it refused it or anything failed, with `mostraErro` showing
// "Não foi possível manifestar o XML". Never throws.
bool EnviaManifestoNFe(TDocumentosEletronicos& d, const std::string& cnpj, const std::string& chave,
                       const std::string& justificativa, int idNF, TTipoManifesto tipo, bool mostraMensagens,
                       bool mostraErro) noexcept;
// Prints the DANFE of received document `chave` (its MANIFESTOS row) from the download folder and
// saves its PDF copy: only an authorised document prints. True when printed; a failure answers false
// and, outside the communicator, shows "Não foi possível imprimir DANFE". Never throws.
bool ImprimeDANFERecebida(TDocumentosEletronicos& d, const std::string& chave) noexcept;
