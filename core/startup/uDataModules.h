#pragma once
// The data modules and forms the start-up creates before their parts of the program fill them. Each
// exists with its name (the program's global that holds it) and the components its creation makes.

#include "payments/pix/REVuPSPMercadoPago.h"
#include "payments/pix/REVuPSPPagSeguro.h"
#include "payments/pix/REVuPSPSicredi.h"
#include "payments/pix/REVuPixCD.h"

#include "platform/crypto/SecretStore.h"
#include "platform/db/ClientDataSet.h"

#include <map>
#include <string>
#include <vector>

// A component that a later part of the program fills: its name, kind and the settings it is created
// with. It holds no behaviour yet.
struct TComponentHolder {
  std::string Name;
  std::string Kind;
  std::map<std::string, std::string> Settings;
};

// What the start-up creates: a data module or a form, known by the name of its global.
class TStartupModule {
public:
  virtual ~TStartupModule();
  const std::string& Name() const noexcept { return m_name; }

protected:
  explicit TStartupModule(std::string name);

private:
  std::string m_name;
};

// A form whose screen a later part of the program builds; until then it only exists.
class TPlaceholderForm : public TStartupModule {
public:
  explicit TPlaceholderForm(std::string name) : TStartupModule(std::move(name)) {}
};

// A data module of a part of the program that a start-up without that part leaves out; it only
// exists, under the name of its global.
class TPlaceholderModule : public TStartupModule {
public:
  explicit TPlaceholderModule(std::string name) : TStartupModule(std::move(name)) {}
};

// The MDF-e data module (no creation handler).
class TdmMDFe : public TStartupModule {
public:
  TdmMDFe() : TStartupModule("dmMDFe") {}
};

// The queries data module (no creation handler).
class TdmConsultas : public TStartupModule {
public:
  TdmConsultas() : TStartupModule("dmConsultas") {}
};

// The sales-payment data module: its creation creates and empties the in-memory datasets of the sale
// in progress.
class TdmPAF : public TStartupModule {
public:
  TdmPAF();
  db::ClientDataSet cdsNF;
  db::ClientDataSet cdsProdutosNF;
  db::ClientDataSet cdsOperacaoNF;
  // The items cancelled during the sale in progress, one row per item.
  db::ClientDataSet cdsLogItensNF;
};

// The columns of the items cancelled during a sale (TdmPAF::cdsLogItensNF): IDUSUARIO, DATAHORA,
// IDPRODUTO, DESCRICAO (120), QUANTIDADE (four decimals), IDNF, MOTIVO (255) and IDUSERLIBEROU.
std::vector<db::TFieldDef> CamposLogItensNF();

// The PIX data module: the charge component and the providers' components. The credentials the
// accounts keep encrypted (client secrets, access tokens) are opened with the secret store over
// `arquivoChave` (empty: the program's default key file).
class TDMPSP : public TStartupModule {
public:
  explicit TDMPSP(std::string arquivoChave = {});
  crypto::TSecretStore Segredos;
  TREVuPixCD REVuPixCD1;
  TREVuPSPSicredi REVuPSPSicredi1;
  TREVuPSPPagSeguro REVuPSPPagSeguro1;
  TREVuPSPMercadoPago REVuPSPMercadoPago1;
};

// The working copies of a document while a screen edits it (TdmDataSets), built on TStartupModule.
#include "core/persistence/uDataSets.h"
