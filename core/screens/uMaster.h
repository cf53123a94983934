#pragma once
// The main window the user works in after log-in: company and stock location in the footer, the
// status line, the cash-register group, the function-key labels and the keep-alive timer; leaving
// asks for confirmation.

#include "core/screens/uFormSetup.h"
#include "core/screens/uMasterAbertura.h"
#include "core/screens/uMasterLogic.h"
#include "core/screens/uMasterSaida.h"

#include "platform/net/Http.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QTimer;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// The menu of the main window, built by the menu form from the user's rights. The main window takes
// its menu bar and passes every key to it.
class IMenuPrincipal {
public:
  virtual ~IMenuPrincipal() = default;
  // The menu bar to show on the main window (owned by the menu; may be null).
  virtual QWidget* MenuBar() = 0;
  // Runs the user's function-key shortcuts for `key` (a Qt::Key); other keys do nothing. Returns true
  // when a command ended with the silent abort: the window then takes the key as handled and does
  // nothing more with it (not even Esc's leaving).
  virtual bool CriaAtalhoKey(int key) = 0;
};

class TfrmMaster : public ui::TForm {
public:
  // The window over the working connection of `dm` and the message routine `msg` (both outlive it).
  TfrmMaster(TdmConnection& dm, TMensagem& msg, QWidget* owner = nullptr);

  // The opening: the database version (a base of another version ends the program: auEncerra),
  // companies and stock locations, the user's session and cash register for the log-in row `login`
  // and user name `usuario`, the function-key labels and the timer; when the settings file exists,
  // the document-print parameters of MorvParametros (CONFIG_DAV_A4 and CONFIG_DAV_CUPOM; a failure
  // there is logged and the defaults stay); the wallpaper of TituloAplicacao (BaixaPapeisParede(false)
  // first when its file is missing); btnUsuario and btnSincPessoasProd. When the user works on, the
  // second stage (TMasterAbertura with Telas) runs once the window's loop starts; an expired password
  // left unchanged closes the window. Returns what the opening of the session decided (auFecha and
  // auEncerra close the window).
  TAberturaUsuario Abre(const std::string& usuario, db::ClientDataSet& login, const TConfigTerminal& terminal);
  // Takes over the menu's bar and keys (null: none).
  void SetMenu(IMenuPrincipal* menu);
  // The window steps aside while a form opened from the menu is up, when the terminal forces the
  // focus (MorvParametros.ForcaFocus): minimised when it is maximised. Otherwise nothing happens.
  void MinimizaTelaPrincipal();
  // After a form opened from the menu has closed: maximised again when ForcaFocus minimised it, and
  // made the active window. The window never loses its maximised state here.
  void RestauraTelaPrincipal();
  // The form set-up context of the logged user (for ConfiguraTela of the forms opened from here).
  const TContextoTela& Contexto() const noexcept { return m_contexto; }

  TfrmMasterLogic& Logic() noexcept { return m_logic; }
  // The screens of other areas the second stage opens (unset ones are skipped); the notification
  // form is set from the start.
  TTelasAbertura Telas;
  // True while the counter's product-code edit has the focus: held-down keys then repeat there.
  std::function<bool()> CodigoProdutoComFoco;
  // Writes CONFIG/IDLOCALESTOQUE when the footer's stock location changes and the file exists.
  std::function<void(int)> OnLocalEstoque;
  // The user personalisation form for the logged user's code, modal. Unset: btnUsuario stays hidden.
  std::function<void(int idUsuario)> PersonalizaUsuario;
  // The pull behind btnSincPessoasProd (shown only while the profile has a server base). Unset:
  // the button logs that nothing was pulled.
  TSincronizaPessoasProdutos SincronizaPessoasProdutos;

  // The application title that picks the wallpaper ("Gestão" or "Quelvar").
  std::string TituloAplicacao = "Quelvar";
  // Where the wallpapers are downloaded from: bg.png and bgquelvar.png. The opening takes them from
  // PAPEL_PAREDE/URL_BG and URL_BGQUELVAR of the settings file when these are set.
  std::string UrlPapelParede;
  std::string UrlPapelParedeQuelvar;
  // The HTTP client's options of the download (default: the system's trust store).
  net::THttpOptions OpcoesDownload;
  // Creates Ferramentas in the executable's folder and, when at least one address is set and the
  // answer to "Deseja baixar novos papeis de parede?" is Sim, downloads the wallpapers there as PNG
  // files (an address left empty is skipped; a failed one shows
  // MSG_WAR with its text and the others still run); with `anuncia`, INF_OK "Sistema completo baixado
  // com sucesso!" follows. Never throws.
  void BaixaPapeisParede(bool anuncia);

protected:
  bool FormCloseQuery() override;
  void FormClose() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;

private:
  void MostraEstado();
  void Timer1Timer();
  void SegundaEtapa();
  void CarregaPapelParede();
  void btnSincPessoasProdClick();

  TdmConnection& m_dm;
  TMensagem& m_msg;
  TfrmMasterLogic m_logic;
  TContextoTela m_contexto;
  IMenuPrincipal* m_menu = nullptr;
  bool m_sairConfirmado = false;
  TConfigTerminal m_terminal;
  QPlainTextEdit* mmBackup = nullptr;
  QLabel* lnUser = nullptr;
  QComboBox* cbEmpresa = nullptr;
  QComboBox* cbLocalEstoque = nullptr;
  QGroupBox* gbCaixa = nullptr;
  std::array<QLabel*, 4> lbCaixa{};
  std::array<QLabel*, 12> lbf{};
  QTimer* Timer1 = nullptr;
  QLabel* imgBG = nullptr;
  QPushButton* btnUsuario = nullptr;
  QPushButton* btnSincPessoasProd = nullptr;
};
