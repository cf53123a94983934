#pragma once
// The electronic-document routines of the program: GeraNFe turns a stored document (an NF row with
// its items, payments, places and references) into its NF-e (model 55) or NFC-e (model 65) in the
// shared NF-e component, writes the XML file into the component's save folder and records the key,
// the XML and status 0 in the NF row, in one transaction.

#include "core/uMensagemSeam.h"

#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>

class TDEDiVAz;
class TMemIniFile;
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
