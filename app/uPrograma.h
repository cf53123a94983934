#pragma once
// The program put together: the start-up with the real log-in window, registers data module and main
// window, then, after the log-in, the main window opened for the user with the working datasets
// connected and the user's menu plugged in. The program's entry and its tests run the same pieces.

#include "core/startup/uConfigSecret.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uLogin.h"
#include "core/screens/uMaster.h"
#include "core/screens/uMensagemLogic.h"
#include "core/screens/uPermissoes.h"
#include "core/documents/uRelatorio.h"
#include "core/payments/uRotinasPIX.h"
#include "core/startup/uStartup.h"

#include "menu/uMainMenu.h"

#include "registers/people/uCadastros.h"
#include "registers/uRelatorioCadastro.h"

#include "platform/db/Connection.h"

#include <memory>

class TDocumentosPrograma;
class TNFDocumentoEletronico;
struct TDocumentosEletronicos;

// What the program needs around it.
struct TProgramaSetup {
  TMensagem* Mensagem = nullptr;          // required; must outlive the program
  const IConfigSecret* Secret = nullptr;  // nullptr = the program's secret store
};

class TPrograma {
public:
  // Throws Exception when setup.Mensagem is missing.
  explicit TPrograma(TProgramaSetup setup);
  // Frees the menu before the main window that shows it, then the start-up's modules.
  ~TPrograma();
  TPrograma(const TPrograma&) = delete;
  TPrograma& operator=(const TPrograma&) = delete;

  // Runs the start-up (TStartup::Run) with the log-in window, the registers data module and the
  // main window in their places of the creation order. Throws what the start-up throws.
  void Inicia();
  // After the log-in window let the user in: opens the main window for him (TfrmMaster::Abre; a cash
  // operator without an open cash register gets the opening form, TfrmAbreCaixa, until he opens one
  // or the program must end) and,
  // when it opened (auAberto), connects dmDataSets with the company's defaults, builds the user's
  // menu and plugs it into the main window. Returns what Abre returned. Requires Inicia(). Throws
  // db::EDatabaseError or Exception (the menu or the datasets' connection could not be made).
  TAberturaUsuario Entra();

  // The start-up with its modules; null before Inicia().
  TStartup* Startup() const noexcept { return m_startup.get(); }
  // The first forms and the registers module; each requires Inicia().
  TfrmLogin& Login() const noexcept { return *m_login; }
  TfrmMaster& Master() const noexcept { return *m_master; }
  TdmCadastros& Cadastros() const noexcept { return *m_cadastros; }
  // The user's menu once Entra opened the main window; null before.
  TfrmMainMenu* Menu() const noexcept { return m_menu.get(); }
  // The report runner every print goes through (the templates beside the executable under
  // "relatorios/"); requires Inicia().
  TRelatorio& Relatorio() const noexcept { return *m_relatorio; }
  // The electronic-document routines over the program's shared NF-e component, its services,
  // prints and mail settings; requires Inicia().
  TDocumentosEletronicos& Documentos() const noexcept;

private:
  // The cash-register opening form, modal; false when the program must end.
  bool AbreCaixa();

  TProgramaSetup m_setup;
  std::unique_ptr<TStartup> m_startup;
  TfrmLogin* m_login = nullptr;
  TfrmMaster* m_master = nullptr;
  TdmCadastros* m_cadastros = nullptr;
  std::unique_ptr<TRelatorio> m_relatorio;
  std::unique_ptr<TRelatorioCadastroPrograma> m_relatorioCadastro;
  std::unique_ptr<TFDConnectionMorv> m_conexaoDataSets;
  std::unique_ptr<TPermissoesEspeciais> m_permissoes;  // the logged user's special rights
  TDadosPIX m_dadosPix;  // the charge in progress of the PIX screens
  std::unique_ptr<TDocumentosPrograma> m_documentos;  // the shared NF-e component and its routines
  std::unique_ptr<TNFDocumentoEletronico> m_documentoNF;  // the invoice form's view of them
  // The forms the menu opens, with this program's modules (a second program in one process, as the
  // tests make, never reaches the modules of a first one that is gone).
  TRegistroForms m_registro;
  std::unique_ptr<TfrmMainMenu> m_menu;
};

// The demonstration database's administrator (USUARIO 'ADMIN') may see every entry of the main
// menu: a row of USUARIOS_TABELA with ATIVO = 1 for each entry he has no row of (his existing rows
// are kept). The first start runs it on the demo database it has just made, so the administrator
// finds the whole menu and the users register to give the others their rights. Does nothing when
// there is no such user. Throws db::EDatabaseError.
void LiberaMenuAdministrador(db::Connection& connection);
