#pragma once
// The main menu without a screen (TfrmMainMenu's rules): the menu tree with its item names, the
// branches the company's CONFIG switches on, the items the user's rights (USUARIOS_TABELA) allow,
// the launcher buttons of USUARIOS_ATALHOS and their places, the function-key shortcuts of
// USUARIOS_ATALHOKEY, and the commands the items and buttons run.

#include "menu/uMenuComandos.h"
#include "menu/uRegistroForms.h"
#include "menu/uSenhaInicial.h"
#include "menu/uUsuariosLogic.h"

#include "core/screens/uMensagemSeam.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TdmConnection;
class TRelatorio;

// One entry of the menu tree: its component name, caption and parent ("" on the menu bar).
struct TEntradaMenu {
  std::string Nome;
  std::string Caption;
  std::string Pai;
  bool VisivelProjeto = true;  // false: hidden in the form's own layout and never shown
};

// The menu tree in menu order, depth first (a parent comes before its children).
const std::vector<TEntradaMenu>& ArvoreMenu();
// The items of the first four levels as the users register lists them, in walking order.
std::vector<TItemMenu> ItensMenu();
// The level of the entry `nome` (the menu bar is 1), 0 for a name not in the tree.
int NivelMenu(const std::string& nome);

// One launcher button: its index (IDATALHO), component name, caption, and whether its command ends
// with the silent abort as the menu items' do (which also ends a shortcut walk).
struct TBotaoLancador {
  int Indice;
  const char* Nome;
  const char* Caption;
  bool TerminaComoMenu;
};
// The 50 launcher buttons by index.
const std::array<TBotaoLancador, 50>& BotoesLancador();

// What the menu reads of the company, the profile and the session.
struct TConfigMenu {
  int CTE = 0;
  int HOTEL = 0;
  int DLV_EMITEDELIVERY = 0;
  int PETSHOP = 0;
  std::string ServidorIP;  // the profile's server address ("" for none)
  int IDCaixa = 0;         // the main window's open cash register (0 none)
  int VENDAEMCAIXA = 0;    // of the log-in row
  // Read from the company's CONFIG row by FormCreate: sales only with an open cash register, the
  // loose receipt after a withdrawal and after a supply, and the rental settings of the reservations.
  int G_VENDASOCOMCAIXA = 0;
  int FIN_SANGRIARECIBO = 0;
  int FIN_SUPRIMENTORECIBO = 0;
  int DAV_LOCACAO = 0;
  int NF_LOCACAO = 0;
};

// The user's rights rows: CAMPO → ATIVO (empty optional for a NULL ATIVO).
using TDireitosMenu = std::map<std::string, std::optional<int>>;

// True when the user may see the item `campo`: its row exists (exact, case-sensitive) with ATIVO = 1.
bool BuscaCampo(const TDireitosMenu& direitos, const std::string& campo);
// The visibility of every entry of the tree after the company switches, the rights pass and the
// session's rules, in that order. An item hidden here hides what is under it.
std::map<std::string, bool> VisibilidadeMenu(const TConfigMenu& config, const TDireitosMenu& direitos);
// True when launcher index `indice` (0 to 49) may be placed and run: 4, 5, 6 need HOTEL = 1, 7 and 16
// need CTE = 1; the others have no condition. False outside 0 to 49.
bool CondicaoLancador(int indice, const TConfigMenu& config);

// A placed launcher button: its index and left edge in pixels.
struct TPosicaoBotao {
  int Indice = 0;
  int Left = 0;
};
// The buttons of the rows `idAtalhos` (IDATALHO in ORDEM, ID order): 85 pixels per row, whether or
// not the row places a button; a button listed twice keeps its later place. The Delivery button (39)
// stays off the launcher while DLV_EMITEDELIVERY is 0.
std::vector<TPosicaoBotao> PosicionaLancador(const std::vector<int>& idAtalhos, const TConfigMenu& config);

// The key code (a Qt::Key value) of the key name "F1" to "F12"; 0 for any other name.
int TextoParaTecla(const std::string& texto);
// The launcher index of a shortcut's IDMENU: the digits before the first "|", -1 when none.
int IndiceAtalho(const std::string& idMenu);

// The notice of a command whose screen is not in the program yet.
inline constexpr const char* kEmConstrucao = "Em construção";
// Shows kEmConstrucao through `mensagem` and logs it under the command or form `nome`.
void AvisaEmConstrucao(IMensagem& mensagem, const std::string& nome);

class TfrmMainMenuLogic {
public:
  // Reads through the working connection of `dm` and tells through `mensagem` (both must outlive
  // it), for user `usuario` of company `empresa`; `sessao` gives the profile's and session's part
  // of the configuration (its CONFIG columns are read by FormCreate).
  // The forms are opened through `registro` (which must outlive it).
  TfrmMainMenuLogic(TdmConnection& dm, IMensagem& mensagem, int usuario, int empresa, TConfigMenu sessao,
                    TRegistroForms& registro = RegistroForms());

  // Builds the menu for the user: the company's CONFIG row, the rights, the visibility and the
  // launcher; shows the wait notice "Criando menu do usuário! Aguarde..." while the rights are read.
  // Throws db::EDatabaseError.
  void FormCreate();
  // Reads the user's function-key shortcuts. Throws db::EDatabaseError.
  void CarregaAtalhosTeclado();

  const TConfigMenu& Config() const noexcept { return m_config; }
  // True when entry `nome` is visible itself; Alcancavel: it and every entry above it are.
  bool Visivel(const std::string& nome) const;
  bool Alcancavel(const std::string& nome) const;
  // The placed launcher buttons.
  const std::vector<TPosicaoBotao>& Lancador() const noexcept { return m_lancador; }

  // Commands set by the caller by item or button name, run in place of the command table's; a
  // command may throw, which is shown as ERR_OTHER "Ocorreu um erro!".
  std::map<std::string, std::function<void()>> Comandos;
  // The main window's restore (after a command that ends like a menu item) and minimise (before
  // the NF-e manager); unset: nothing.
  std::function<void()> RestauraTelaPrincipal;
  std::function<void()> MinimizaTelaPrincipal;
  // Reads the company's settings row again (the program's configuration module); unset: nothing.
  std::function<void()> ReabreConfig;
  // The main window's open cash register now (the counters, cash commands and the services report
  // read it when they run); unset: the session's IDCaixa.
  std::function<int()> IDCaixaAtual;
  // The report runner of the report commands; null: they show kEmConstrucao.
  TRelatorio* Relatorio = nullptr;
  // The whole-number prompt of the initial-ticket commands; unset: they show kEmConstrucao.
  TPedeInteiro PedeInteiro;
  // The terminal's settings file (section NAOFISCAL); empty: morvconfig.ini beside the executable.
  std::string ArquivoConfig;
  // The receipt printer used only for the cash drawer.
  TREVuPosPrinter POSNAOFISCAL;
  // Pulses drawer 1 of the receipt printer of NAOFISCAL/PORTA (model NAOFISCAL/MODELO, default 1)
  // when PORTA is set. Never throws and never tells the user: a failure goes to the day's log.
  void AbreGavetinha();
  // Closes the wait notice (the program's FechaMensagem); unset: the next dialog replaces it.
  std::function<void()> FechaMensagem;
  // Runs the command of menu item or button `nome`: a caller's command of Comandos, else its row of
  // the command table (a form through the registry, a report, a routine of its own). A form class
  // without an opener shows kEmConstrucao and logs it. Returns true when the command ended with the
  // silent abort (after restoring the main window). An error while a form opens is, by the row's
  // ending: for a menu item, logged and silent; for a button, shown with its text; for a row that
  // reports errors, ERR_OTHER "Ocorreu um erro!". Never throws.
  bool Executa(const std::string& nome);
  // Runs the shortcuts bound to key `key` (a Qt::Key, modifiers not looked at) in row order; a
  // command that ends with the silent abort stops the walk. Returns true when it was stopped so.
  bool CriaAtalhoKey(int key);

private:
  bool ExecutaLinha(const std::string& nome, const TComandoMenu& c);
  bool ExecutaForm(const TComandoMenu& c);
  bool ExecutaEspecial(const std::string& nome);
  void ExecutaRelatorio(const TRelatorioMenu& r);
  void AtualizaTotaisDPLs();
  // Opens `classe` through the registry; without an opener shows kEmConstrucao and gives nullopt.
  std::optional<int> Abre(const std::string& classe, const TPresetsForm& presets = {});
  bool AbrePDV(bool novo);
  // A new exit invoice; closed by "FATURAR DAV" it hands over to the pre-sale invoicing.
  bool EmiteNFSaida(bool menu);
  bool OperacaoCaixa(const std::string& tipo, bool menu);
  bool Restaura();
  int IDCaixa() const;
  void EmConstrucao(const std::string& nome);

  TdmConnection& m_dm;
  IMensagem& m_mensagem;
  int m_usuario;
  int m_empresa;
  TConfigMenu m_config;
  TRegistroForms& m_registro;
  std::map<std::string, bool> m_visivel;
  std::vector<TPosicaoBotao> m_lancador;
  std::vector<std::pair<std::string, std::string>> m_atalhos;  // IDMENU, ATALHO
};
