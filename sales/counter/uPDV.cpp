#include "sales/counter/uPDV.h"

#include "sales/counter/uFechaPDV.h"
#include "sales/counter/uPDVImpressao.h"
#include "sales/counter/uPDVMenus.h"
#include "sales/counter/uProdutoNaoEncontrado.h"

#include "core/startup/uConnection.h"
#include "core/payments/uCreditoCliente.h"
#include "core/payments/uRotinasTEF.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/documents/uIdentificaConsumidor.h"
#include "core/screens/uFormSetup.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/screens/uPermissoes.h"
#include "core/payments/uQRCODE.h"
#include "core/documents/uRelatorio.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include "platform/db/Query.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTimer>

#include <filesystem>

TfrmPDV* frmPDV = nullptr;

namespace {

constexpr const char* kNavy = "#000080";
constexpr const char* kOlive = "#808000";

void Fundo(QWidget* w, const QString& cor, const QString& texto = {}) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor(cor));
  p.setColor(QPalette::Base, QColor(cor));
  if (!texto.isEmpty()) {
    p.setColor(QPalette::WindowText, QColor(texto));
    p.setColor(QPalette::Text, QColor(texto));
  }
  w->setPalette(p);
}

void Fonte(QWidget* w, int tamanho, bool negrito = false) {
  QFont f = w->font();
  f.setPointSize(tamanho);
  f.setBold(negrito);
  w->setFont(f);
}

// The receipt mirror writes a cancelled item's copy in red.
class TCorCancelado : public QStyledItemDelegate {
public:
  TCorCancelado(QObject* pai, const db::ClientDataSet& itens) : QStyledItemDelegate(pai), m_itens(itens) {}

protected:
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const int linha = indice.row() + 1;
    if (!m_itens.Active() || linha > m_itens.RecordCount()) return;
    const Variant& c = m_itens.ValueAt(linha, "CANCELADOITEM");
    if (c.IsNull() || c.AsInteger() == 0) return;
    opcao->palette.setColor(QPalette::Text, Qt::red);
    opcao->palette.setColor(QPalette::HighlightedText, Qt::red);
  }

private:
  const db::ClientDataSet& m_itens;
};

}  // namespace

TfrmPDV::TfrmPDV(QWidget* owner, TContextoPDV contexto, const TContextoTela& tela)
    : ui::TForm(owner, "frmPDV"), m_logic(std::move(contexto)), m_tela(tela) {
  frmPDV = this;
  SetCaption("PDV NOVO");
  SetDesignedWindowState(ui::TWindowState::wsMaximized);
  setWindowFlag(Qt::FramelessWindowHint);
  SetResizable(true);

  pnPrincipal = new ui::TPanel(this, "pnPrincipal");
  ui::SetAlign(pnPrincipal, ui::TAlign::alClient);

  pnMenuSistema = new ui::TPanel(pnPrincipal, "pnMenuSistema");
  ui::SetAlign(pnMenuSistema, ui::TAlign::alTop, 46);
  pnGambiMenu = new ui::TPanel(pnMenuSistema, "pnGambiMenu");
  ui::SetAlign(pnGambiMenu, ui::TAlign::alRight, 24);
  btnGambi = new ui::TBitBtn(pnGambiMenu, "btnGambi", "");
  btnGambi->setFocusPolicy(Qt::NoFocus);
  ui::SetAlign(btnGambi, ui::TAlign::alClient);
  // From right to left, each caption over its shortcut.
  lbMenu = Rotulo(pnMenuSistema, "lbMenu", "MENU", "[Ctrl + M]");
  lbFechaCaixa = Rotulo(pnMenuSistema, "lbFechaCaixa", "FECHAR CAIXA", "[Ctrl + F]");
  lbGaveta = Rotulo(pnMenuSistema, "lbGaveta", "GAVETA", "[Ctrl + G]");
  lbReservas = Rotulo(pnMenuSistema, "lbReservas", "RESERVAS", "[Ctrl + R]");
  lbSuprimento = Rotulo(pnMenuSistema, "lbSuprimento", "SUPRIMENTO", "[Ctrl + E]");
  lbSangria = Rotulo(pnMenuSistema, "lbSangria", "SANGRIA", "[Ctrl + S]");

  pnInferior = new ui::TPanel(pnPrincipal, "pnInferior");
  ui::SetAlign(pnInferior, ui::TAlign::alBottom, 96);
  pnUsuario = new ui::TPanel(pnInferior, "pnUsuario");
  ui::SetAlign(pnUsuario, ui::TAlign::alTop, 34);
  edResumo = new ui::TEdit(pnUsuario, "edResumo");
  edResumo->setReadOnly(true);
  edResumo->setFocusPolicy(Qt::NoFocus);
  ui::SetAlign(edResumo, ui::TAlign::alClient);
  pnSalvar = new ui::TPanel(pnInferior, "pnSalvar");
  ui::SetAlign(pnSalvar, ui::TAlign::alClient);
  btnF11 = new ui::TBitBtn(pnSalvar, "btnF11", "[    F11 - VENDA À VISTA   ]");
  ui::SetAlign(btnF11, ui::TAlign::alLeft, 512);
  btnF12 = new ui::TBitBtn(pnSalvar, "btnF12", "[    F12 - FECHA VENDA   ]");
  ui::SetAlign(btnF12, ui::TAlign::alClient);
  for (QWidget* b : {static_cast<QWidget*>(btnF11), static_cast<QWidget*>(btnF12)}) {
    Fonte(b, 16, true);
    b->setFocusPolicy(Qt::NoFocus);
  }

  pnEsquerda = new ui::TPanel(pnPrincipal, "pnEsquerda");
  ui::SetAlign(pnEsquerda, ui::TAlign::alLeft, 512);
  CriaEsquerda(pnEsquerda);
  pnDireita = new ui::TPanel(pnPrincipal, "pnDireita");
  ui::SetAlign(pnDireita, ui::TAlign::alClient);
  CriaDireita(pnDireita);
  CriaMenu();

  connect(btnF11, &QPushButton::clicked, this, Guarda([this] { Executa(TAcaoPDV::VendaAVista); }));
  connect(btnF12, &QPushButton::clicked, this, Guarda([this] { Executa(TAcaoPDV::FechaVenda); }));
  connect(btnGambi, &QPushButton::clicked, this, Guarda([this] { btnGambiClick(); }));

  // The code box: every change restarts the typing search's wait, Enter searches and adds.
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, Guarda([this] { Timer1Timer(); }));
  connect(edCodProduto, &QLineEdit::textEdited, this, Guarda([this](const QString& t) { CodigoEditado(t); }));
  connect(edCodProduto, &QLineEdit::returnPressed, this, Guarda([this] { edCodProdutoEnter(); }));
  connect(gridProdutos, &QAbstractItemView::activated, this, Guarda([this] { gridProdutosEscolhe(); }));
  connect(gridProdutos, &QAbstractItemView::doubleClicked, this, Guarda([this] { gridProdutosEscolhe(); }));
  connect(&gridProdutos->Model(), &ui::TDataSetModel::CurrentRowChanged, this, Guarda([this] {
    if (!gridProdutos->hasFocus()) return;
    m_logic.NavegaLista();
    MostraTela();
  }));
  m_logic.MostraNaoEncontrado = [this] {
    TfrmProdutoNaoEncontrado janela(this);
    janela.ShowModal();
  };
  // F12 and F11: the payment dialog, whose confirmation validates the sale (its card and PIX
  // payments included); the recording and what follows run once it is confirmed.
  m_logic.MostraPagamento = [this](bool vista) {
    return MostraFechaPDV(this, m_logic, vista, [this] { return m_logic.ValidaNF(); });
  };
  m_logic.FechaPagamento = [this](bool vista) {
    setEnabled(false);
    try {
      m_logic.FechaPagamentoVenda(vista);
    } catch (...) {
      setEnabled(true);
      throw;
    }
    setEnabled(true);
  };
  if (TdmConnection* dm = m_logic.Contexto().dm) {
    m_logic.EfetuaTEF = [dm](int gerenciador, int documento, Currency valor) {
      const std::optional<TREVuTEFDTipo> tipo = TipoGerenciadorTEF(gerenciador);
      if (!tipo) throw Exception("TEF não inicializado.");
      std::string saida;
      return EfetuaTEF(*dm, *tipo, documento, saida, valor);
    };
    m_logic.Pos.Comunicador = dm->Comunicador;
    // A PIX payment shows its QR code over the counter until it is paid or given up.
    if (TDMPSP* psp = m_logic.Contexto().PSP)
      m_logic.CobraPix = [this, dm, psp](TDadosPIX& dados) {
        // With several accounts the cashier picks the key; the charge is shown over the counter.
        const auto& escolhe = m_logic.Contexto().EscolheContaPix;
        return CobraPixPDV(
            *dm, *psp, dados,
            [this, dm, psp](TDadosPIX& d) {
              TfrmQRCODE qr(*dm, *psp, d, "PDV", 0, this);
              return qr.ShowModal();
            },
            escolhe ? std::function<bool(TDadosPIX&)>([this, &escolhe](TDadosPIX& d) {
              const bool escolheu = escolhe(d);
              activateWindow();
              return escolheu;
            })
                    : std::function<bool(TDadosPIX&)>());
      };
  }
  // The prints after a recorded sale (the communicator's authorised document too), and F9's
  // pre-sales.
  if (TdmConnection* dm = m_logic.Contexto().dm) {
    m_relatorio = std::make_unique<TRelatorio>(*dm);
    m_impressoes = std::make_unique<TImpressoesPDV>(m_logic, *m_relatorio, m_logic.Contexto().Documentos);
    m_logic.Impressoes = m_impressoes.get();
  }
  m_logic.Pos.ImprimeDANFE = m_logic.Contexto().Documentos.ImprimeDANFE;
  m_logic.Pos.DocumentoDireto = m_logic.Contexto().Documentos.DocumentoDireto;
  m_logic.ImportaPreVenda = [this] {
    SelecionaDAV(m_logic, ConsultaDAV ? ConsultaDAV : [this](int& idDocumento) {
      varFaturarDav.clear();
      m_logic.AbreJanela("TfrmConsultaDAV");
      idDocumento = m_logic.IDDocumento;
      return varFaturarDav;
    });
  };
}

void TfrmPDV::Timer1Timer() {
  Timer1->stop();
  if (!m_logic.PesquisaAoDigitar || m_logic.Cancela) return;
  m_logic.PesquisaProduto(false);
  MostraTela();
}

void TfrmPDV::gridProdutosEscolhe() {
  m_logic.EscolheDaLista();
  MostraTela();
  FocoCodigo();
}

TfrmPDV::~TfrmPDV() {
  if (frmPDV == this) frmPDV = nullptr;
}

QLabel* TfrmPDV::Rotulo(QWidget* pai, const char* nome, const char* caption, const char* atalho) {
  auto* l = new QLabel(QString("| %1 |\n%2").arg(caption, atalho), pai);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignCenter);
  ui::SetAlign(l, ui::TAlign::alRight, 140);
  return l;
}

ui::TBitBtn* TfrmPDV::Botao(QWidget* pai, const char* nome, const char* caption) {
  auto* b = new ui::TBitBtn(pai, nome, caption);
  Fonte(b, 11, true);
  b->setFocusPolicy(Qt::NoFocus);
  ui::SetAlign(b, ui::TAlign::alTop, 40);
  return b;
}

ui::TPanel* TfrmPDV::Entrada(QWidget* pai, const char* painel, const char* nome, const char* caption, ui::TEdit*& edit) {
  auto* p = new ui::TPanel(pai, painel);
  ui::SetAlign(p, ui::TAlign::alTop, 52);
  auto* l = new ui::TLabel(p, QString(nome) + "Label", caption);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Fonte(l, 13, true);
  ui::SetAlign(l, ui::TAlign::alLeft, 170);
  m_rotulosEntrada.push_back(l);
  edit = new ui::TEdit(p, nome);
  edit->SetUpperCase(true);
  Fonte(edit, 18, true);
  ui::SetAlign(edit, ui::TAlign::alClient);
  return p;
}

void TfrmPDV::CriaEsquerda(QWidget* pai) {
  pnEfeitoEsquerda = new ui::TPanel(pai, "pnEfeitoEsquerda");
  ui::SetAlign(pnEfeitoEsquerda, ui::TAlign::alTop, 152);
  lbUsuario = new ui::TLabel(pnEfeitoEsquerda, "lbUsuario");
  lbCliente = new ui::TLabel(pnEfeitoEsquerda, "lbCliente", "Cliente: ");
  lbCpf = new ui::TLabel(pnEfeitoEsquerda, "lbCpf", "CPF/CNPJ: ");
  for (ui::TLabel* l : {lbUsuario, lbCliente, lbCpf}) {
    Fonte(l, l == lbUsuario ? 9 : 12, true);
    ui::SetAlign(l, ui::TAlign::alTop, 26);
  }
  pnBotaoCliente = new ui::TPanel(pnEfeitoEsquerda, "pnBotaoCliente");
  ui::SetAlign(pnBotaoCliente, ui::TAlign::alClient);
  btnSelecionaCliente = new ui::TBitBtn(pnBotaoCliente, "btnSelecionaCliente", "[ F2 ] - SELECIONA CLIENTE");
  btnSelecionaIdentifica = new ui::TBitBtn(pnBotaoCliente, "btnSelecionaIdentifica", "[ F5 ] - IDENTIFICA CLIENTE");
  for (ui::TBitBtn* b : {btnSelecionaCliente, btnSelecionaIdentifica}) {
    b->setFocusPolicy(Qt::NoFocus);
    Fonte(b, 10, true);
    ui::SetAlign(b, ui::TAlign::alTop, 34);
  }

  pnTotais = new ui::TPanel(pai, "pnTotais");
  ui::SetAlign(pnTotais, ui::TAlign::alBottom, 76);
  auto* lbTotal = new ui::TLabel(pnTotais, "lbTotais", "  Valor Total da Compra");
  Fonte(lbTotal, 11, true);
  ui::SetAlign(lbTotal, ui::TAlign::alTop, 20);
  pnValorTotal = new ui::TPanel(pnTotais, "pnValorTotal");
  ui::SetAlign(pnValorTotal, ui::TAlign::alClient);
  edValorTotal = new ui::TEdit(pnValorTotal, "edValorTotal");
  edValorTotal->setReadOnly(true);
  edValorTotal->setFocusPolicy(Qt::NoFocus);
  edValorTotal->setAlignment(Qt::AlignRight);
  Fonte(edValorTotal, 26, true);
  ui::SetAlign(edValorTotal, ui::TAlign::alClient);

  pnImagem = new ui::TPanel(pai, "pnImagem");
  ui::SetAlign(pnImagem, ui::TAlign::alBottom, 120);
  imFoto = new QLabel(pnImagem);
  imFoto->setObjectName("DBImage2");
  imFoto->setAlignment(Qt::AlignCenter);
  ui::SetAlign(imFoto, ui::TAlign::alClient);
  BitBtn16 = new ui::TBitBtn(pnImagem, "BitBtn16", "Ampliar");
  BitBtn16->setFocusPolicy(Qt::NoFocus);
  ui::SetAlign(BitBtn16, ui::TAlign::alRight, 100);
  pnImagem->hide();

  pnLogo = new ui::TPanel(pai, "pnLogo");
  ui::SetAlign(pnLogo, ui::TAlign::alClient);
  imLogo = new QLabel(pnLogo);
  imLogo->setObjectName("imLogo");
  imLogo->setAlignment(Qt::AlignCenter);
  ui::SetAlign(imLogo, ui::TAlign::alClient);

  gbxBobina = new ui::TGroupBox(pai, "gbxBobina");
  gbxBobina->setTitle(" Cupom de Venda  - *OBS: Se clicar com o mouse no cupom, precisa voltar manualmente para a "
                      "pesquisa de produtos");
  ui::SetAlign(gbxBobina, ui::TAlign::alClient);
  dbgEspelhoCupom = new ui::TDBGrid(gbxBobina, "dbgEspelhoCupom");
  ui::SetAlign(dbgEspelhoCupom, ui::TAlign::alClient);
  gridProdutos = new ui::TDBGrid(pai, "gridProdutos");
  ui::SetAlign(gridProdutos, ui::TAlign::alClient);
  gridProdutos->hide();
  dbgEspelhoCupom->installEventFilter(this);
  gridProdutos->installEventFilter(this);
}

void TfrmPDV::CriaDireita(QWidget* pai) {
  cbModelo = new QComboBox(pai);
  cbModelo->setObjectName("cbModelo");
  cbModelo->setFocusPolicy(Qt::NoFocus);
  Fonte(cbModelo, 12, true);
  ui::SetAlign(cbModelo, ui::TAlign::alTop, 32);
  pnCodProduto = Entrada(pai, "pnCodProduto", "edCodProduto", "Cod. Produto  ", edCodProduto);
  pnQuantidadeProduto = Entrada(pai, "pnQuantidadeProduto", "edQuantidadeProduto", "Quantidade  ", edQuantidadeProduto);
  pnUnitarioProduto = Entrada(pai, "pnUnitarioProduto", "edUnitarioProduto", "Valor Unitário  ", edUnitarioProduto);
  pnTotalProduto = Entrada(pai, "pnTotalProduto", "edTotalProduto", "Valor Total  ", edTotalProduto);
  for (ui::TEdit* e : {edQuantidadeProduto, edUnitarioProduto, edTotalProduto}) {
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::ClickFocus);
  }
  btnLimpaErro = new ui::TBitBtn(pai, "btnLimpaErro", "");
  btnLimpaErro->setToolTip("Libera a tela depois de um erro no fechamento");
  btnLimpaErro->setFocusPolicy(Qt::NoFocus);
  ui::SetAlign(btnLimpaErro, ui::TAlign::alTop, 10);
  btnMudaValor = Botao(pai, "btnMudaValor", "[ HOME ] MUDA VALORES");
  btnSelecionaProduto = Botao(pai, "btnSelecionaProduto", "[ F3 ] - SELECIONA PRODUTO");
  btnCancelaItem = Botao(pai, "btnCancelaItem", "[ F6 ] - CANCELA ITEM");
  btnAtualizaPrecos = Botao(pai, "btnAtualizaPrecos", "[F9] - SELECIONA DAV");
  btnSelecionaComanda = Botao(pai, "btnSelecionaComanda", "[ F4 ] - COMANDAS");
  btnLimpaVenda = Botao(pai, "btnLimpaVenda", "[F10] - LIMPA VENDA");

  pnCliente = new ui::TPanel(pai, "pnCliente");
  ui::SetAlign(pnCliente, ui::TAlign::alBottom, 96);
  auto* lbNumero = new ui::TLabel(pnCliente, "lbNumeroDocumento", "NUMERO DOCUMENTO  ");
  Fonte(lbNumero, 12, true);
  ui::SetAlign(lbNumero, ui::TAlign::alTop, 24);
  lbDocumento = new ui::TLabel(pnCliente, "lbDocumento");
  Fonte(lbDocumento, 18, true);
  ui::SetAlign(lbDocumento, ui::TAlign::alTop, 30);
  auto* botoes = new ui::TPanel(pnCliente, "pnBotoesDocumento");
  ui::SetAlign(botoes, ui::TAlign::alClient);
  btnF1 = new ui::TBitBtn(botoes, "btnF1", "[ F1 ] - NFs");
  btnF8 = new ui::TBitBtn(botoes, "btnF8", "[ F8 ] - Ultima Venda");
  for (ui::TBitBtn* b : {btnF1, btnF8}) {
    b->setFocusPolicy(Qt::NoFocus);
    Fonte(b, 10, true);
    ui::SetAlign(b, ui::TAlign::alLeft, 200);
  }
  rgAgrupador = new ui::TRadioGroup(pai, "rgAgrupador");
  rgAgrupador->setTitle("Informar Agrupador ?");
  rgAgrupador->SetItems({"Sim", "Não"});
  ui::SetAlign(rgAgrupador, ui::TAlign::alBottom, 50);

  struct { ui::TBitBtn* b; TAcaoPDV a; } const acoes[] = {
      {btnSelecionaCliente, TAcaoPDV::SelecionaCliente}, {btnSelecionaIdentifica, TAcaoPDV::SelecionaIdentifica},
      {btnMudaValor, TAcaoPDV::DigitaValor},             {btnSelecionaProduto, TAcaoPDV::SelecionaProduto},
      {btnCancelaItem, TAcaoPDV::CancelaItem},           {btnAtualizaPrecos, TAcaoPDV::ImportaPreVenda},
      {btnSelecionaComanda, TAcaoPDV::BuscaComanda},     {btnLimpaVenda, TAcaoPDV::LimpaVenda},
      {btnF1, TAcaoPDV::ConsultaDocumentos},             {btnF8, TAcaoPDV::UltimaVenda},
  };
  for (const auto& a : acoes) connect(a.b, &QPushButton::clicked, this, Guarda([this, acao = a.a] { Executa(acao); }));
  connect(btnLimpaErro, &QPushButton::clicked, this, Guarda([this] { btnLimpaErroClick(); }));
}

void TfrmPDV::CriaMenu() {
  pmMainMenu = new QMenu(this);
  pmMainMenu->setObjectName("pmMainMenu");
  miConsultaComandas = pmMainMenu->addAction("Consulta Comandas");
  QMenu* relatorios = pmMainMenu->addMenu("Relatórios");
  miRelatorios = relatorios->menuAction();
  QAction* diario = relatorios->addAction("Diário");
  miFaturamento = pmMainMenu->addAction("Faturamento");
  miFinanceiro = pmMainMenu->addAction("Financeiro");
  miCadastros = pmMainMenu->addAction("Cadastros");
  QMenu* preco = pmMainMenu->addMenu("Praticar Preço");
  miPrecoVista = preco->addAction("Preço à Vista");
  miPrecoPrazo = preco->addAction("Preço à Prazo");
  QAction* tef = pmMainMenu->addAction("ADM TEF");
  connect(miConsultaComandas, &QAction::triggered, this, Guarda([this] { m_logic.AbreJanela("TfrmBuscaComanda"); }));
  connect(diario, &QAction::triggered, this, Guarda([this] {
            m_logic.AbreJanela("TfrmDiario");
            NovaVenda();
          }));
  connect(miFaturamento, &QAction::triggered, this, Guarda([this] { AbreMenuFaturamento(); }));
  connect(miFinanceiro, &QAction::triggered, this, Guarda([this] { AbreMenuFinanceiro(); }));
  connect(miCadastros, &QAction::triggered, this, Guarda([this] { AbreMenuCadastros(); }));
  connect(tef, &QAction::triggered, this, Guarda([this] { m_logic.Executa({}, "AdministrativoTEF"); }));
  connect(miPrecoVista, &QAction::triggered, this, Guarda([this] {
    m_logic.PraticaPreco(false);
    MostraTela();
  }));
  connect(miPrecoPrazo, &QAction::triggered, this, Guarda([this] {
    m_logic.PraticaPreco(true);
    MostraTela();
  }));
}

void TfrmPDV::AbreMenuFaturamento() {
  if (!m_logic.PodeReabrir()) return;
  {
    TfrmMenuFaturamento menu(this, m_logic);
    menu.ShowModal();
  }
  NovaVenda();
}

void TfrmPDV::AbreMenuFinanceiro() {
  if (!m_logic.PodeReabrir()) return;
  {
    TfrmMenuFinanceiro menu(this, m_logic);
    menu.ShowModal();
  }
  NovaVenda();
}

void TfrmPDV::AbreMenuCadastros() {
  TfrmMenuCadastros menu(this, m_logic);
  menu.ShowModal();
}

void TfrmPDV::ReportaErro(const std::exception& e) noexcept {
  // An abort is no error: whoever gave up said why already.
  if (dynamic_cast<const EAbort*>(&e)) return;
  if (IMensagem* m = m_logic.Contexto().Mensagem) m->MostraMensagem(eMSG::MSG_ERR, e.what());
}

void TfrmPDV::FormShow() {
  if (m_aberto) return;
  m_aberto = true;
  setEnabled(false);
  try {
    ConfiguraTela(*this, true, false, false, false, m_tela);
    m_logic.AbreTela();
    // A pending fiscal document is told before the first sale; the counter opens anyway.
    if (m_logic.HaPendencias()) {
      TocaSom();
      if (IMensagem* m = m_logic.Contexto().Mensagem)
        m->MostraMensagem(eMSG::MSG_CLICKYES,
                          "Existem NFEs/NFCEs com pendências.\r\nClique em SIM, para iniciar a tela de vendas!",
                          "Pendências!");
    }
    dsProdutosNF = std::make_unique<ui::TDataSource>(m_logic.cdsProdutosNF);
    Escala();
    Cores();
    CarregaLogo();
    const TVisibilidadePDV v = TfrmPDVLogic::Visibilidade(m_logic.Config());
    btnF11->setVisible(v.btnF11);
    btnSelecionaComanda->setVisible(v.Comandas);
    miConsultaComandas->setVisible(v.Comandas);
    miCadastros->setVisible(v.Cadastros);
    miFinanceiro->setVisible(v.Financeiro);
    miFaturamento->setVisible(v.Faturamento);
    btnF1->setVisible(v.Faturamento);
    miRelatorios->setVisible(v.Relatorios);
    lbGaveta->setVisible(v.lbGaveta);
    lbReservas->setVisible(v.lbReservas);
    rgAgrupador->setVisible(v.rgAgrupador);
    btnMudaValor->setVisible(v.btnMudaValor);
    btnSelecionaProduto->setVisible(v.btnSelecionaProduto);
    btnCancelaItem->setVisible(v.btnCancelaItem);
    btnAtualizaPrecos->setVisible(v.btnAtualizaPrecos);
    btnLimpaVenda->setVisible(v.btnLimpaVenda);
    dbgEspelhoCupom->SetDataSource(dsProdutosNF.get());
    // A wider number (a total of four digits, a quantity of thousands) widens its column at once.
    if (QAbstractItemModel* m = dbgEspelhoCupom->model()) {
      connect(m, &QAbstractItemModel::rowsInserted, this, [this] { AjustaColunas(); });
      connect(m, &QAbstractItemModel::dataChanged, this, [this] { AjustaColunas(); });
      connect(m, &QAbstractItemModel::modelReset, this, [this] { AjustaColunas(); });
    }
    dbgEspelhoCupom->setItemDelegate(new TCorCancelado(dbgEspelhoCupom, m_logic.cdsProdutosNF));
    dsProdutos = std::make_unique<ui::TDataSource>(m_logic.fdqProdutos);
    gridProdutos->SetDataSource(dsProdutos.get());
    gridProdutos->SetTitleClickSorts(false);
    gridProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridProdutos->SetColumns({{"CODIGO", "Código"},
                              {"DESCRICAO", "Descrição"},
                              {"UNIDADE", "UN"},
                              {"PRECO", "Preço", 100, true, "#,##0.00"},
                              {"ESTOQUETOTAL", "Estoque", 100, true, "#,##0.00"},
                              {"CODIGOBARRAS", "Cód. Barras", 120},
                              {"CODIGOGERENCIAL", "Cód. Gerencial", 120},
                              {"CODBALANCA", "Cód. Balança", 80}});
    Timer1->setInterval(m_logic.Terminal().DelayPesquisa > 0 ? m_logic.Terminal().DelayPesquisa : 600);
  } catch (...) {
    setEnabled(true);
    throw;
  }
  setEnabled(true);
  NovaVenda();
  dbgEspelhoCupom->SetColumns({{"IDORDEM", "Item"},
                               {"COD_PRODUTO", "Código"},
                               {"DESCRICAO", "Descrição"},
                               {"UNIDADE", "UN"},
                               {"QUANTIDADE", "Qntd.", 100, true, "#,###0.000"},
                               {"VALORUNITARIO", "Valor Un.", 100, true, "#,###0.000"},
                               {"DESCONTOS", "Desconto", 100, true, "#,##0.00"},
                               {"VALORLIQUIDO", "Total", 100, true, "#,##0.00"}});
  AjustaColunas();
  // An interrupted sale of this terminal comes back; a company without the CFOP or operations of
  // the counter cannot sell, and the screen closes as soon as it is open.
  m_logic.CarregaVendaPDV();
  MostraTela();
  if (m_logic.PedeFechar) {
    m_fechaSemPergunta = true;
    QTimer::singleShot(0, this, [this] { Close(); });
  }
}

void TfrmPDV::Escala() {
  QSize tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 764);
  if (m_largura > 0 && m_altura > 0) tela = QSize(m_largura, m_altura);
  const int h = TfrmPDVLogic::Percentual(764, tela.height());
  struct { ui::TPanel* p; int altura; } const paineis[] = {
      {pnInferior, 96}, {pnTotais, 76}, {pnCodProduto, 52}, {pnQuantidadeProduto, 52}, {pnUnitarioProduto, 52},
      {pnTotalProduto, 52}};
  for (const auto& p : paineis) {
    const bool embaixo = p.p == pnInferior || p.p == pnTotais;
    ui::SetAlign(p.p, embaixo ? ui::TAlign::alBottom : ui::TAlign::alTop, TfrmPDVLogic::Escala(p.altura, h));
  }
  for (QWidget* e : findChildren<QWidget*>()) {
    if (!qobject_cast<ui::TEdit*>(e) && !qobject_cast<ui::TLabel*>(e) && !qobject_cast<QLabel*>(e)) continue;
    QFont f = e->font();
    f.setPointSize(TfrmPDVLogic::Escala(f.pointSize(), h));
    e->setFont(f);
  }
  const int w = TfrmPDVLogic::Percentual(1024, tela.width());
  for (QWidget* l : m_rotulosEntrada) ui::SetAlign(l, ui::TAlign::alLeft, TfrmPDVLogic::Escala(170, w));
  Colunas();
}

void TfrmPDV::Colunas() {
  // The closing bar halves and the left column keeps its share of the window as it is sized.
  ui::SetAlign(btnF11, ui::TAlign::alLeft, width() / 2);
  ui::SetAlign(pnEsquerda, ui::TAlign::alLeft, width() * m_logic.Config().PDV_CUPOM / 100);
}

void TfrmPDV::AjustaColunas() {
  // The grids sit in the left half: their columns share the width the grid shows, the room of a
  // vertical scroll bar kept, so the price and the line total are never scrolled off. Every value
  // shown is whole first; then the description gets the room for its widest row, so the cashier
  // reads the item whole; then a column is not narrower than its caption, nor a number column than
  // a usual value of it. When the grid is too narrow for all of that, the captions and the room kept
  // for usual values give way, each in proportion.
  auto reparte = [](ui::TDBGrid* g, std::vector<int> pesos, const std::vector<const char*>& amostras, int elastica) {
    int largura = g->width() - 2 * g->frameWidth() - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!g->verticalHeader()->isHidden()) largura -= g->verticalHeader()->width();
    // A cell's text is painted inside the style's margins and the grid line, one pixel spare.
    const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + (g->showGrid() ? 1 : 0) + 1;
    const QAbstractItemModel* m = g->model();
    // Per column: what its rows need (`valores`) and what its caption and usual value ask (`desejos`).
    std::vector<int> valores(pesos.size(), 0), desejos(pesos.size(), 0);
    for (size_t i = 0; i < pesos.size(); ++i) {
      const int c = static_cast<int>(i);
      if (g->isColumnHidden(c)) {
        pesos[i] = 0;
        continue;
      }
      int linhas = 0;
      for (int r = 0; m && r < m->rowCount(); ++r)
        linhas = std::max(linhas, g->fontMetrics().horizontalAdvance(m->index(r, c).data(Qt::DisplayRole).toString()));
      int desejo = m ? g->horizontalHeader()->fontMetrics().horizontalAdvance(m->headerData(c, Qt::Horizontal).toString())
                     : 0;
      if (i < amostras.size() && amostras[i] && *amostras[i])
        desejo = std::max(desejo, g->fontMetrics().horizontalAdvance(QString::fromUtf8(amostras[i])));
      // The header keeps no section narrower than its least size.
      const int menor = g->horizontalHeader()->minimumSectionSize();
      valores[i] = std::max(linhas + margem, menor);
      desejos[i] = std::max(std::max(linhas, desejo) + margem, menor);
    }
    int somaValores = 0, somaExtras = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
      if (pesos[i] > 0 && static_cast<int>(i) != elastica) {
        somaValores += valores[i];
        somaExtras += desejos[i] - valores[i];
      }
    const int descricao = elastica >= 0 && pesos[elastica] > 0 ? desejos[elastica] : 0;
    const int sobra = std::max(0, largura - somaValores - descricao);
    std::vector<int> minimos(pesos.size(), 0);
    for (size_t i = 0; i < pesos.size(); ++i) {
      if (pesos[i] <= 0) continue;
      if (static_cast<int>(i) == elastica) minimos[i] = descricao;
      else if (sobra >= somaExtras) minimos[i] = desejos[i];
      else minimos[i] = valores[i] + static_cast<int>(static_cast<long long>(desejos[i] - valores[i]) * sobra / somaExtras);
    }
    const std::vector<int> w = TfrmPDVLogic::RepartirColunas(largura, pesos, minimos, elastica);
    for (size_t i = 0; i < w.size(); ++i)
      if (pesos[i] > 0 && g->columnWidth(static_cast<int>(i)) != w[i]) g->setColumnWidth(static_cast<int>(i), w[i]);
  };
  const TConfigPDV& c = m_logic.Config();
  reparte(dbgEspelhoCupom,
          {c.PDV_TELAITEM, c.PDV_TELACODIGO, c.PDV_TELADESCRICAO, c.PDV_TELAUN, c.PDV_TELAQUANTIDADE,
           c.PDV_TELAUNITARIO, c.PDV_TELADESCONTO, c.PDV_TELATOTAL},
          {"", "", "", "", "99,000", "999,000", "99,99", "999,99"}, 2);
  reparte(gridProdutos, {12, 44, 8, 18, 18}, {"", "", "", "999,99", "999,99"}, 1);
}

bool TfrmPDV::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == dbgEspelhoCupom || watched == gridProdutos)) AjustaColunas();
  return ui::TForm::eventFilter(watched, event);
}

void TfrmPDV::resizeEvent(QResizeEvent* event) {
  ui::TForm::resizeEvent(event);
  if (m_aberto) Colunas();
}

void TfrmPDV::Cores() {
  const std::string cor = TfrmPDVLogic::CorPaineis(m_logic.Config().PDV_COR);
  if (!cor.empty())
    for (ui::TPanel* p : findChildren<ui::TPanel*>())
      Fundo(p, cor == "highlight" ? palette().color(QPalette::Highlight).name() : QString::fromStdString(cor));
  for (ui::TPanel* p : {pnCodProduto, pnQuantidadeProduto, pnUnitarioProduto, pnTotalProduto, pnEfeitoEsquerda,
                        pnCliente, pnUsuario, pnMenuSistema, pnInferior, pnBotaoCliente, pnGambiMenu, pnPrincipal})
    Fundo(p, kNavy, "#FFFFFF");
  Fundo(pnValorTotal, kOlive, "#FFFFFF");
  for (QLabel* l : {lbMenu, lbFechaCaixa, lbGaveta, lbReservas, lbSuprimento, lbSangria}) {
    Fundo(l, kNavy, "#FFFFFF");
    Fonte(l, l->font().pointSize(), true);
  }
  for (QWidget* l : pnDireita->findChildren<ui::TLabel*>()) Fundo(l, kNavy, "#FFFFFF");
  for (QWidget* l : pnEfeitoEsquerda->findChildren<ui::TLabel*>()) Fundo(l, kNavy, "#FFFFFF");
  Fundo(edResumo, kNavy, "#00FF00");
  // The model box keeps dark text on its light face whatever the panels' colours.
  QPalette p = cbModelo->palette();
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  cbModelo->setPalette(p);
}

void TfrmPDV::CarregaLogo() {
  // A missing or broken logo leaves the space empty.
  try {
    const std::string pasta = IncludeTrailingPathDelimiter(ExecutableDir()) + "Relatorios/Logos/";
    QPixmap logo;
    const std::string padrao = pasta + "LogoEmpresa.png";
    if (std::filesystem::exists(padrao)) logo.load(QString::fromStdString(padrao));
    if (!m_tela.CNPJ.empty() && std::filesystem::exists(pasta + m_tela.CNPJ + ".png")) {
      QPixmap propria;
      if (propria.load(QString::fromStdString(pasta + m_tela.CNPJ + ".png"))) logo = propria;
    }
    if (!logo.isNull()) imLogo->setPixmap(logo.scaled(420, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } catch (...) {
  }
}

void TfrmPDV::NovaVenda() {
  m_logic.NovaVenda();
  edCodProduto->setText(QString::fromStdString(m_logic.Tela().edCodProduto));
  MostraTela();
  FocoCodigo();
}

void TfrmPDV::MostraTela() {
  const TTelaPDV& t = m_logic.Tela();
  if (edCodProduto->text().toStdString() != t.edCodProduto) edCodProduto->setText(QString::fromStdString(t.edCodProduto));
  if (m_versaoModelos != m_logic.ModelosVersao) {
    m_versaoModelos = m_logic.ModelosVersao;
    cbModelo->clear();
    db::ClientDataSet& m = m_logic.fdqModelo;
    for (int r = 1; m.Active() && r <= m.RecordCount(); ++r)
      cbModelo->addItem(QString::fromStdString(m.ValueAt(r, "CONCATENATION").AsString()),
                        QString::fromStdString(m.ValueAt(r, "MODELO").AsString()));
  }
  miPrecoVista->setEnabled(t.PRECOAVISTA1);
  miPrecoPrazo->setEnabled(t.PRECOAPRAZO1);
  pnImagem->setVisible(t.pnImagemVisivel);
  imFoto->setPixmap(t.pnImagemVisivel ? QPixmap(QString::fromStdString(t.FotoCaminho)).scaledToHeight(110) : QPixmap());
  edResumo->setText(QString::fromStdString(t.edResumo));
  lbUsuario->setText(QString::fromStdString(t.lbUsuario));
  lbCliente->setText(QString::fromStdString(t.lbCliente));
  lbCpf->setText(QString::fromStdString(t.lbCpf));
  edValorTotal->setText(QString::fromStdString(t.edValorTotal));
  const TTelaPDV::TItemNaTela entrada{t.edQuantidadeProduto, t.edUnitarioProduto, t.edTotalProduto};
  const TTelaPDV::TItemNaTela& painel = t.ItemAdicionado && t.edCodProduto.empty() ? *t.ItemAdicionado : entrada;
  edQuantidadeProduto->setText(QString::fromStdString(painel.Quantidade));
  edUnitarioProduto->setText(QString::fromStdString(painel.Unitario));
  edTotalProduto->setText(QString::fromStdString(painel.Total));
  lbDocumento->setText(QString::fromStdString(t.lbDocumento));
  lbFechaCaixa->setVisible(t.lbFechaCaixa);
  const int i = cbModelo->findData(QString::fromStdString(t.Modelo));
  if (i >= 0) cbModelo->setCurrentIndex(i);
  // A hidden control gives its place to the others.
  for (QWidget* b : {btnMudaValor, btnSelecionaProduto, btnCancelaItem, btnAtualizaPrecos, btnSelecionaComanda, btnLimpaVenda})
    ui::SetAlign(b, ui::TAlign::alTop, b->isHidden() ? 0 : 40);
  for (QWidget* l : {lbMenu, lbFechaCaixa, lbGaveta, lbReservas, lbSuprimento, lbSangria})
    ui::SetAlign(l, ui::TAlign::alRight, l->isHidden() ? 0 : 140);
  // The search list covers the receipt while it is shown.
  if (gridProdutos->isColumnHidden(4) == t.EstoqueVisivel) {
    gridProdutos->setColumnHidden(4, !t.EstoqueVisivel);
    AjustaColunas();
  }
  gridProdutos->setVisible(t.gridProdutosVisivel);
  pnLogo->setVisible(t.LogoVisivel && !t.gridProdutosVisivel);
  gbxBobina->setVisible(!t.LogoVisivel && !t.gridProdutosVisivel);
  Fonte(gbxBobina, t.FonteCabecalho);
  Fonte(dbgEspelhoCupom, t.FonteCupom);
}

void TfrmPDV::btnLimpaErroClick() {
  setEnabled(true);
  m_logic.varFinalizandoVenda = false;
  m_logic.TerminaFechamento();
  FocoCodigo();
}

void TfrmPDV::btnGambiClick() {
  if (!m_logic.PodeReabrir()) return;
  m_reabrir = true;
  Close();
}

void TfrmPDV::Executa(TAcaoPDV acao) {
  TfrmPDVLogic& l = m_logic;
  switch (acao) {
    case TAcaoPDV::Sangria: l.Sangria(); break;
    case TAcaoPDV::Suprimento: l.Suprimento(); break;
    case TAcaoPDV::Reservas: l.Reservas(); break;
    case TAcaoPDV::Gaveta: l.Gaveta(); break;
    case TAcaoPDV::FechaCaixa: l.FechaCaixa(); break;
    case TAcaoPDV::Menu:
      if (TfrmPDVLogic::PodeAcaoCaixa(acao, l.VendaVazia(), l.CupomAberto)) pmMainMenu->popup(QCursor::pos());
      break;
    case TAcaoPDV::SelecionaCliente: l.btnSelecionaClienteClick(); break;
    case TAcaoPDV::SelecionaProduto:
      l.EscreveAberturaCupom(false);
      MostraTela();
      l.btnSelecionaProdutoClick();
      gridProdutos->hide();
      break;
    case TAcaoPDV::BuscaComanda:
      l.EscreveAberturaCupom(false);
      MostraTela();
      l.AbreJanela("TfrmBuscaComanda");
      l.varFinalizandoVenda = false;
      l.TerminaFechamento();
      break;
    case TAcaoPDV::SelecionaIdentifica: l.btnSelecionaIdentificaClick(); break;
    case TAcaoPDV::CancelaItem:
      l.RemoveProduto();
      l.varFinalizandoVenda = false;
      l.TerminaFechamento();
      break;
    case TAcaoPDV::ProximoModelo: l.ProximoModelo(); break;
    case TAcaoPDV::ConsultaDocumentos: l.ConsultaDocumentos(); break;
    case TAcaoPDV::UltimaVenda:
      if (TfrmPDVLogic::PodeReimprimirUltima(l.VendaVazia(), l.CupomAberto) && l.UltimaVenda())
        l.Executa({}, "Imprime02");
      break;
    case TAcaoPDV::DigitaValor: l.btnMudaValorClick(); break;
    case TAcaoPDV::ImportaPreVenda:
      l.EscreveAberturaCupom(false);
      MostraTela();
      l.Executa(l.ImportaPreVenda, "ImportaPreVenda");
      break;
    case TAcaoPDV::LimpaVenda:
      if (l.LimpaVenda()) edCodProduto->setText(QString::fromStdString(l.Tela().edCodProduto));
      setEnabled(true);
      break;
    case TAcaoPDV::VendaAVista:
    case TAcaoPDV::FechaVenda: {
      const bool vista = acao == TAcaoPDV::VendaAVista;
      l.ExecutaFechamento(l.varFinalizandoVenda, [&] {
        try {
          l.Executa(l.FechaPagamento ? std::function<void()>([&] { l.FechaPagamento(vista); }) : std::function<void()>(),
                    "FechaPagamento");
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
          if (IMensagem* m = l.Contexto().Mensagem) m->MostraMensagem(eMSG::ERR_OTHER, e.what(), "DOCUMENTOS");
        }
      });
      break;
    }
  }
  MostraTela();
  // A window the closing showed (the receipt's preview) takes the activation away when it closes:
  // the next scan belongs to the code field of the counter.
  if (isEnabled() && !isActiveWindow()) activateWindow();
  if (isEnabled() && (!CodigoComFoco() || !isActiveWindow())) FocoCodigo();
}

bool TfrmPDV::FormCloseQuery() {
  if (m_reabrir || m_fechaSemPergunta) return true;
  return m_logic.PodeFechar();
}

void TfrmPDV::FormClose() {
  try {
    GravaLayoutGrid(*this, m_tela);
  } catch (const std::exception& e) {
    if (IMensagem* m = m_logic.Contexto().Mensagem) m->GravaLog("GravaLayoutGrid", e.what());
  }
}

int ReFatoraPDV(QWidget* owner, const TContextoPDV& contexto, const TContextoTela& tela) {
  int resultado = ui::mrNone;
  bool reabrir = true;
  while (reabrir) {
    auto* form = new TfrmPDV(owner, contexto, tela);
    try {
      resultado = form->ShowModal();
    } catch (...) {
      if (frmPDV == form) frmPDV = nullptr;
      ui::ReleaseForm(form);
      throw;
    }
    reabrir = form->Reabrir();
    if (frmPDV == form) frmPDV = nullptr;
    ui::ReleaseForm(form);
  }
  return resultado;
}

int MostraPDV(QWidget* owner, TdmConnection& dm, IMensagem& mensagem, const TContextoTela& tela, int empresa,
              std::function<int()> idCaixa,
              std::function<std::optional<int>(const std::string&, const TPresetsPDV&)> abreForm,
              const TProgramaPDV& programa) {
  TContextoPDV c;
  c.dm = &dm;
  c.PSP = programa.PSP;
  c.Documentos = programa.Documentos;
  c.EscolheBanco = programa.EscolheBanco;
  c.EscolheContaPix = programa.EscolheContaPix;
  c.FinalizaTEF = [&dm] { FinalizaTEF(dm); };
  c.Mensagem = &mensagem;
  c.Empresa = empresa > 0 ? empresa : tela.Empresa;
  c.User = tela.User;
  c.CNPJ = tela.CNPJ;
  c.IDECF = dm.IDECF;
  c.IDCaixaPrincipal = std::move(idCaixa);
  c.AbreForm = std::move(abreForm);
  TUsuarioPermissao usuario;
  dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT USUARIO, IDPESSOA, VENDAEMCAIXA, USER_MODELOPADRAO, PERMITESEMSENHA FROM USUARIOS WHERE CODIGO = :C");
    q.ParamByName("C").AsInteger(tela.User);
    q.Open();
    if (q.Eof()) return;
    auto inteiro = [&q](const char* campo) { return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsInteger(); };
    c.Usuario = c.NomeUsuario = q.FieldByName("USUARIO").AsString();
    c.IDUsuario = c.IDFuncionario = inteiro("IDPESSOA");
    c.VENDAEMCAIXA = inteiro("VENDAEMCAIXA");
    c.USER_MODELOPADRAO = inteiro("USER_MODELOPADRAO");
    usuario = {tela.User, c.IDFuncionario, c.Empresa, inteiro("PERMITESEMSENHA") == 1};
  });
  // The rights are released through the program's message dialog; without it only nobody can.
  std::shared_ptr<TPermissoesEspeciais> permissoes;
  if (auto* m = dynamic_cast<TMensagem*>(&mensagem)) permissoes = std::make_shared<TPermissoesEspeciais>(dm, *m, usuario);
  c.VerificaPermissaoEspecial = [permissoes](int codigo, const std::string& pergunta) {
    return permissoes && permissoes->VerificaPermissaoEspecial(codigo, {}, pergunta);
  };
  c.VerificaEstoque = [permissoes, &dm, empresa = c.Empresa](TDMConfig& config, int produto, Currency quantidade,
                                                             bool fiscal) {
    if (!permissoes) return true;
    const TDateTime agora = Now();
    return VerificaEstoqueProduto(TAmbienteEstoque{dm, config, *permissoes, 0}, empresa, produto, kTipoVendaNF,
                                  quantidade, agora, agora, fiscal);
  };
  // F5 asks through the program's dialog and stores or updates the consumer on a connection of its
  // own, so the counter's open transaction is not the one that writes the person.
  if (auto* m = dynamic_cast<TMensagem*>(&mensagem)) {
    c.IdentificaConsumidor = [&dm, m, empresa = c.Empresa](TIDENTIFICAPESSOA& registro) {
      TFDConnectionMorv conexao(dm);
      TDMConfig config(dm);
      config.CarregaConfigEmpresa(empresa);
      TIdentificaConsumidor(conexao, *m, {&config.fdqConfig, empresa})
          .IdentificaConsumidorVenda(false, static_cast<int>(TTelaIdentificacao::PDV), registro);
    };
  }
  // The customer's debts, limit and instalments when the sale is validated.
  c.VerificaDebitosCliente = [permissoes, &dm](TDMConfig& config, int cliente, bool prazo, const std::string& modelo,
                                               Currency total) {
    return !permissoes ||
           VerificaDebitosCliente(TAmbienteCredito{dm, config, *permissoes, nullptr}, cliente, prazo, modelo, total,
                                  kTipoVendaNF);
  };
  c.LimiteClienteVenda = [permissoes, &dm](TDMConfig& config, int cliente, Currency valorPrazo) {
    return !permissoes || VerificaLimiteCliente(TAmbienteCredito{dm, config, *permissoes, nullptr}, cliente, kTipoVendaNF,
                                                valorPrazo);
  };
  c.ValidaValorParcela = [permissoes, &dm](TDMConfig& config, int cliente, int plano, Currency valor) {
    return !permissoes ||
           ValidaValorParcela(TAmbienteCredito{dm, config, *permissoes, nullptr}, cliente, plano, kTipoVendaNF, valor);
  };
  TREVuPosPrinter pos;
  c.POSNAOFISCAL = &pos;
  return ReFatoraPDV(owner, c, tela);
}
