#pragma once
// The program's start: the application object and the creation, in their fixed order, of the central
// data module, the other data modules and the first forms.

#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/startup/uDataModules.h"
#include "core/screens/uMensagemSeam.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The application object: title, style and the request to end.
class TApplication {
public:
  // Applies a visual style by name; returns false for a style that does not exist. Unset: every
  // style is missing (no screen yet).
  std::function<bool(const std::string&)> OnSetStyle;

  void Initialize() noexcept { m_initialized = true; }
  bool Initialized() const noexcept { return m_initialized; }
  // Applies `name` when it exists; a missing style is ignored. Returns whether it was applied.
  bool TrySetStyle(const std::string& name);
  // Asks the message loop to end.
  void Terminate() noexcept { m_terminated = true; }
  bool Terminated() const noexcept { return m_terminated; }

  bool MainFormOnTaskbar = false;
  std::string Title;
  std::string Style;  // the style applied, empty when none was

private:
  bool m_initialized = false;
  bool m_terminated = false;
};

class TStartup;
// Creates one of the first forms (log-in, main window) or a data module of a higher part of the
// program (registers). The program passes the real ones; without one the start-up makes a
// TPlaceholderForm (a form) or a TPlaceholderModule (a data module) of that name.
using TFormFactory = std::function<std::unique_ptr<TStartupModule>(TStartup&)>;

struct TStartupSetup {
  IMensagem* Mensagem = nullptr;          // required
  const IConfigSecret* Secret = nullptr;  // nullptr = the program's secret store (see TdmConnectionSetup)
  TFormFactory CriaLogin;
  TFormFactory CriaMaster;
  // The registers data module, created right after dmConnection (whose working connection it uses).
  TFormFactory CriaCadastros;
  // See TdmConnectionSetup::OnEscolhePerfil.
  std::function<std::optional<int>()> OnEscolhePerfil;
};

class TStartup {
public:
  // Throws Exception when setup.Mensagem is missing.
  explicit TStartup(TStartupSetup setup);
  // Frees what was created, in the reverse order.
  ~TStartup();
  TStartup(const TStartup&) = delete;
  TStartup& operator=(const TStartup&) = delete;

  // Runs the start-up up to the message loop: application, style "Silver", title "Quelvar", then
  // dmConnection, dmCadastros, dmDataSets, dmMDFe, frmLogin, dmConsultas, dmPAF, frmMaster, DMPSP.
  // Each global holds its object before the object's creation handler runs. Throws what a form
  // factory throws.
  void Run();
  // The steps done so far, in order: "Application.Initialize", "Application.Style",
  // "Application.Title", then the names of the globals created.
  const std::vector<std::string>& Passos() const noexcept { return m_passos; }

  // Creates the configuration data module on first need (its global set before its creation handler
  // runs) and returns it. Requires Run().
  TDMConfig& CriaDMConfig();
  // Re-creates the PIX data module when it has been freed and returns it.
  TDMPSP& CriaDMPSP();
  // The first form created: the application's main form (nullptr before it exists).
  TStartupModule* MainForm() const noexcept { return frmLogin.get(); }

  TApplication Application;
  std::unique_ptr<TdmConnection> dmConnection;
  std::unique_ptr<TStartupModule> dmCadastros;  // what CriaCadastros made, named "dmCadastros"
  std::unique_ptr<TdmDataSets> dmDataSets;
  std::unique_ptr<TdmMDFe> dmMDFe;
  std::unique_ptr<TStartupModule> frmLogin;
  std::unique_ptr<TdmConsultas> dmConsultas;
  std::unique_ptr<TdmPAF> dmPAF;
  std::unique_ptr<TStartupModule> frmMaster;
  std::unique_ptr<TDMPSP> DMPSP;
  std::unique_ptr<TDMConfig> DMConfig;

private:
  TStartupSetup m_setup;
  std::vector<std::string> m_passos;
};

// What the first start made.
struct TPrimeiroInicio {
  bool IniCriado = false;
  bool BancoCriado = false;
  std::string IniPath;
  std::string BancoPath;  // the local database of profile 0 ("" when it is on a server)
  std::string AvisoIBGE;  // why the states and municipalities could not be loaded ("" when they were)
  std::string AvisoHomologacao;  // why the local homologation could not be set up ("" when it was)
};

// Before the start-up: writes morvconfig.ini with an embedded profile 0 ("dados\QUELVAR.FDB" beside
// the executable) and the folder of the IBGE tables when the file is missing, and creates the
// database of profile 0 with the demo company, its NFC-e CSC (protected by `secret`), its states and
// municipalities when that profile is a local file that does not exist, set up to issue at the local
// homologation authority (PreparaHomologacaoLocal) when the settings file is new or has its
// [HOMOLOGACAO_LOCAL] section. Throws EFCreateError or EDatabaseError when either cannot be made,
// crypto::ESecretError when the key file cannot be used.
TPrimeiroInicio PreparaPrimeiroInicio(const IConfigSecret& secret);

// Brings the database of profile `perfil` to the program's schema on a connection of its own, before
// the main transaction opens, and undoes the table copies into it that died half-way
// (ReparaCopiasInterrompidas). Returns the names of the schema files applied. Throws EDatabaseError.
std::vector<std::string> AtualizaBancoPerfil(int perfil, const IConfigSecret& secret);
