#pragma once
// The main menu form (TfrmMainMenu): created once after log-in and never shown. Its menu bar, with
// the launcher panel below it, becomes the main window's menu; every key of the main window reaches
// its function-key shortcuts. The rules are TfrmMainMenuLogic's; this form builds the menu widgets
// and wires each item and launcher button to its command.

#include "menu/uMainMenuLogic.h"

#include "core/screens/uMaster.h"

#include "registers/people/uPessoas.h"
#include "registers/uCadastro.h"

#include "invoices/uNFLogic.h"

#include "sales/counter/uPDVImpressoes.h"

#include <map>
#include <memory>

class QAction;
class QMenuBar;
class QPushButton;
class TDMPSP;
class TRelatorio;
struct TDadosPIX;

// What the PIX screens (the charge form, the charge manager, the PIX account register) take from
// the program besides the connection (Cadastro.dm) and the reports (Relatorios).
struct TPixTela {
  TDMPSP* PSP = nullptr;         // the providers' module and the secret store
  TDadosPIX* Dados = nullptr;    // the program's charge in progress
};

// What the menu needs from the program around it.
struct TMainMenuTela {
  TCadastroTela Cadastro;             // the registers' setup (connection, messages, prints, context)
  TConfigMenu Sessao;                 // the profile's server address, the open cash register, VENDAEMCAIXA
  TRelatorio* RelatorioUsuarios = nullptr;  // the users register's prints (none: they do nothing)
  bool PermiteAlterarUsuarios = false;      // the logged user may alter other users
  std::function<void()> FechaMensagem;      // closes the wait notice
  TRegistroForms* Registro = nullptr;       // the forms the commands open (null: the program's)
  TRelatorio* Relatorios = nullptr;         // the report commands' runner (none: "Em construção")
  TPedeInteiro PedeInteiro;                 // the whole-number prompt of the initial-ticket commands
  std::function<void()> RestauraTelaPrincipal;  // the main window back to normal after a command
  std::function<void()> MinimizaTelaPrincipal;  // the main window minimised (NF-e manager)
  std::function<int()> IDCaixaAtual;        // the main window's open cash register now
  // The people register's own needs (its Cadastro is taken from Cadastro above); with
  // Pessoas.Cadastros set the people entries open it and the users register picks persons there.
  TPessoasTela Pessoas;
  // The invoice form's; with NF.Config and NF.DataSets set the invoice entries open it.
  TNFContexto NF;
  // With Pix.PSP, Pix.Dados and Relatorios set the "&F - PIX" entries open their screens; the charge
  // form picks its payer in the people register when Pessoas.Cadastros is set.
  TPixTela Pix;
  // The counter's DANFE and e-mail of a recorded electronic document (unset: neither); its PIX
  // charges go through Pix.PSP.
  TDocumentosPDV DocumentosPDV;
};

// Registers in `registro` the openers of the screens the program has that no one registered
// before: the users register, the people register, the product register (products and services),
// the small registers (cities, NCM, units, groups, sub-groups, brands, stock locations), the stock
// adjustment (of the logged employee at the workstation's stock location), the fiscal registers
// (CFOP, document models, tax relations, observations), the invoice form (its kind and event from
// the presets "TipoDocumento" and "Evento"; a name that is none throws Exception) and the PIX
// screens (see TMainMenuTela::Pix).
void RegistraFormsPrograma(TRegistroForms& registro, const TMainMenuTela& tela);

class TfrmMainMenu : public QObject, public IMenuPrincipal {
public:
  // Builds the menu for the logged user and company of `tela` (FormCreate) and wires the commands of
  // the screens the program has. Throws db::EDatabaseError (the menu cannot be built).
  explicit TfrmMainMenu(const TMainMenuTela& tela);
  ~TfrmMainMenu() override;

  QWidget* MenuBar() override;
  bool CriaAtalhoKey(int key) override;

  TfrmMainMenuLogic& Logic() noexcept { return m_logic; }
  QMenuBar* MainMenu1() const noexcept { return m_bar; }
  // The action of menu entry `nome` (a sub-menu's own action for a branch), or null.
  QAction* Item(const std::string& nome) const;
  // The launcher button of index `indice`, or null.
  QPushButton* Botao(int indice) const;

private:
  TMainMenuTela m_tela;
  TfrmMainMenuLogic m_logic;
  std::unique_ptr<QWidget> m_painel;  // the menu bar over the launcher panel pnMenu
  QMenuBar* m_bar = nullptr;
  QWidget* pnMenu = nullptr;
  std::map<std::string, QAction*> m_itens;
  std::map<int, QPushButton*> m_botoes;
};

// The menu form of the run (the program's global form variable): set by the main window when it
// creates the menu; null before.
extern TfrmMainMenu* frmMainMenu;
