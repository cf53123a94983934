#pragma once
// The sales counter on screen (TfrmPDV, "PDV NOVO"): a maximised, keyboard-first window where the
// cashier builds one sale at a time. Left the header, the logo or receipt mirror and the total;
// right the model, the entry boxes, the function-key buttons and the document number; the top strip
// holds the cash actions, the bottom the status box and the closing bar. The rules are
// TfrmPDVLogic's; this form builds the widgets, maps the keys and shows the logic's state.

#include "sales/counter/uPDVDAV.h"
#include "sales/counter/uPDVLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Form.h"

#include <QKeyEvent>
#include <QPointer>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QAction;
class QLabel;
class QComboBox;
class QTimer;
class TImpressoesPDV;
class TRelatorio;

namespace ui {
class TBitBtn;
class TDataSource;
class TDBGrid;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioGroup;
} // namespace ui

class TfrmPDV : public ui::TForm {
public:
  // The screen over `contexto` with the logged user's form set-up `tela`. Nothing is read before it
  // is shown.
  TfrmPDV(QWidget* owner, TContextoPDV contexto, const TContextoTela& tela);
  ~TfrmPDV() override;

  TfrmPDVLogic& Logic() noexcept { return m_logic; }
  // The screen size the controls grow to (default: the primary screen's); set before showing.
  void SetTamanhoTela(int largura, int altura) noexcept { m_largura = largura, m_altura = altura; }
  // True when the screen closed to be opened again (the reopen button).
  bool Reabrir() const noexcept { return m_reabrir; }
  // True when the keys typed at the counter go to its code box: the box is the control of the
  // counter's window that has the focus, whether the window is active at the moment or not (a
  // dialog that just closed may leave no window active).
  bool CodigoComFoco() const;

  // Starts a new sale and shows it.
  void NovaVenda();
  // Copies the logic's state onto the widgets.
  void MostraTela();
  // The touch sub-menus of the pop-up menu, opened modally; billing and finance then start a new sale.
  void AbreMenuFaturamento();
  void AbreMenuFinanceiro();
  void AbreMenuCadastros();

  void ReportaErro(const std::exception& e) noexcept override;

  // The pre-sales the pre-sale query chose to invoice, in its order (the query fills it).
  std::vector<int> varFaturarDav;
  // The pre-sale query of F9. Unset: the program's TfrmConsultaDAV, which fills varFaturarDav and
  // the logic's IDDocumento.
  TConsultaDAVPDV ConsultaDAV;

protected:
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CriaEsquerda(QWidget* pai);
  void CriaDireita(QWidget* pai);
  void CriaMenu();
  void Escala();
  void Colunas();
  void AjustaColunas();
  void Cores();
  void CarregaLogo();
  void Executa(TAcaoPDV acao);
  void FocoCodigo();
  void btnLimpaErroClick();
  void Timer1Timer();
  void edCodProdutoEnter();
  // Keys typed at the counter while it handles a code (a scanner sends the next code at once): held,
  // then given to the code box in their order once the handling is done. A question the handling
  // asks (buttons only) leaves the digits and letters of a code, and the Enter that ends them, to it.
  bool RetemTecla(QObject* watched, QEvent* event);
  void DevolveTeclas();
  // The text of the code box changed by the cashier (typing, or a key moved into the box).
  void CodigoEditado(const QString& texto);
  void gridProdutosEscolhe();
  void btnGambiClick();
  ui::TBitBtn* Botao(QWidget* pai, const char* nome, const char* caption);
  ui::TPanel* Entrada(QWidget* pai, const char* painel, const char* nome, const char* caption, ui::TEdit*& edit);
  QLabel* Rotulo(QWidget* pai, const char* nome, const char* caption, const char* atalho);

  TfrmPDVLogic m_logic;
  class TRetencao;
  QObject* m_retencao = nullptr;  // the application's filter while a code is handled (a child)
  bool m_tratandoCodigo = false;
  bool m_devolvendo = false;
  std::vector<QPointer<QWidget>> m_janelas;  // the windows opened while a code is handled, in order
  std::deque<std::unique_ptr<QKeyEvent>> m_teclasRetidas;
  bool m_codigoEmCurso = false;         // the last key held is a character of a code not ended yet
  std::vector<int> m_soltasNaJanela;    // keys held at a question whose release is still to come
  TContextoTela m_tela;
  std::unique_ptr<TRelatorio> m_relatorio;       // the prints after a sale go through it
  std::unique_ptr<TImpressoesPDV> m_impressoes;  // the logic's Impressoes
  std::unique_ptr<ui::TDataSource> dsProdutosNF, dsProdutos;
  QTimer* Timer1 = nullptr;
  QLabel* imFoto = nullptr;
  int m_versaoModelos = -1;
  bool m_fechaSemPergunta = false;
  std::vector<QWidget*> m_rotulosEntrada;  // the captions of the four entry boxes
  int m_largura = 0, m_altura = 0;
  bool m_reabrir = false;
  bool m_aberto = false;

  ui::TPanel* pnPrincipal = nullptr;
  ui::TPanel* pnEsquerda = nullptr;
  ui::TPanel* pnEfeitoEsquerda = nullptr;
  ui::TPanel* pnBotaoCliente = nullptr;
  ui::TLabel* lbUsuario = nullptr;
  ui::TLabel* lbCliente = nullptr;
  ui::TLabel* lbCpf = nullptr;
  ui::TBitBtn* btnSelecionaCliente = nullptr;
  ui::TBitBtn* btnSelecionaIdentifica = nullptr;
  ui::TPanel* pnLogo = nullptr;
  QLabel* imLogo = nullptr;
  ui::TGroupBox* gbxBobina = nullptr;
  ui::TDBGrid* dbgEspelhoCupom = nullptr;
  ui::TDBGrid* gridProdutos = nullptr;
  ui::TPanel* pnImagem = nullptr;
  ui::TBitBtn* BitBtn16 = nullptr;
  ui::TPanel* pnTotais = nullptr;
  ui::TPanel* pnValorTotal = nullptr;
  ui::TEdit* edValorTotal = nullptr;
  ui::TPanel* pnDireita = nullptr;
  QComboBox* cbModelo = nullptr;
  ui::TPanel* pnCodProduto = nullptr;
  ui::TPanel* pnQuantidadeProduto = nullptr;
  ui::TPanel* pnUnitarioProduto = nullptr;
  ui::TPanel* pnTotalProduto = nullptr;
  ui::TEdit* edCodProduto = nullptr;
  ui::TEdit* edQuantidadeProduto = nullptr;
  ui::TEdit* edUnitarioProduto = nullptr;
  ui::TEdit* edTotalProduto = nullptr;
  ui::TBitBtn* btnLimpaErro = nullptr;
  ui::TBitBtn* btnMudaValor = nullptr;
  ui::TBitBtn* btnSelecionaProduto = nullptr;
  ui::TBitBtn* btnCancelaItem = nullptr;
  ui::TBitBtn* btnAtualizaPrecos = nullptr;
  ui::TBitBtn* btnSelecionaComanda = nullptr;
  ui::TBitBtn* btnLimpaVenda = nullptr;
  ui::TPanel* pnMenuSistema = nullptr;
  ui::TPanel* pnGambiMenu = nullptr;
  ui::TBitBtn* btnGambi = nullptr;
  QLabel* lbMenu = nullptr;
  QLabel* lbFechaCaixa = nullptr;
  QLabel* lbGaveta = nullptr;
  QLabel* lbReservas = nullptr;
  QLabel* lbSuprimento = nullptr;
  QLabel* lbSangria = nullptr;
  ui::TPanel* pnCliente = nullptr;
  ui::TLabel* lbDocumento = nullptr;
  ui::TBitBtn* btnF1 = nullptr;
  ui::TBitBtn* btnF8 = nullptr;
  ui::TPanel* pnInferior = nullptr;
  ui::TPanel* pnUsuario = nullptr;
  ui::TEdit* edResumo = nullptr;
  ui::TPanel* pnSalvar = nullptr;
  ui::TBitBtn* btnF11 = nullptr;
  ui::TBitBtn* btnF12 = nullptr;
  ui::TRadioGroup* rgAgrupador = nullptr;
  QMenu* pmMainMenu = nullptr;
  QAction* miConsultaComandas = nullptr;
  QAction* miRelatorios = nullptr;
  QAction* miFaturamento = nullptr;
  QAction* miFinanceiro = nullptr;
  QAction* miCadastros = nullptr;
  QAction* miPrecoVista = nullptr;
  QAction* miPrecoPrazo = nullptr;
};

// The screen while it is open (the program's global form variable); cleared when it is released.
extern TfrmPDV* frmPDV;

// Opens the counter as the menu and the main window do: creates it into frmPDV, shows it modally
// and releases it; when it closed through the reopen button, a fresh counter is opened the same way
// (the main window's reopen routine). Returns the last modal result. Throws what the creation
// throws.
int ReFatoraPDV(QWidget* owner, const TContextoPDV& contexto, const TContextoTela& tela);

class TdmConnection;

// What the running program lends the counter beyond its central module; each part may be missing.
struct TProgramaPDV {
  TDMPSP* PSP = nullptr;       // the PIX data module (null: PIX payments are not charged)
  TDocumentosPDV Documentos;   // the DANFE and e-mail of an electronic document (unset: neither)
  // The bank and PIX key searches of the payments (TContextoPDV's; unset: nothing is chosen).
  std::function<int()> EscolheBanco;
  std::function<bool(TDadosPIX& dados)> EscolheContaPix;
};

// Opens the counter for the running program (the menu's "&C - PDV" and the main window): the
// central module `dm` and message routine `mensagem` (the program's TMensagem, through which a
// supervisor releases the special rights), the logged user and company of `tela`, the company
// `empresa`, the main window's cash register `idCaixa`, and `abreForm` for the windows of other
// areas, with what the program lends in `programa`; the card transactions are finished through
// the core's TEF routines on `dm`. Reads the logged user's row (person, log-in name, VENDAEMCAIXA,
// USER_MODELOPADRAO, PERMITESEMSENHA), then runs ReFatoraPDV. Throws what the creation and the
// reading throw.
int MostraPDV(QWidget* owner, TdmConnection& dm, IMensagem& mensagem, const TContextoTela& tela, int empresa,
              std::function<int()> idCaixa,
              std::function<std::optional<int>(const std::string&, const TPresetsPDV&)> abreForm,
              const TProgramaPDV& programa = {});
