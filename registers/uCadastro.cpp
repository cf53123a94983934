#include "uCadastro.h"

#include "platform/rtl/Exception.h"

#include <QAction>
#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every second row of the list (2, 4, ...) in money green unless it is selected.
class TZebraDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    if (index.row() % 2 == 1 && !(option.state & QStyle::State_Selected))
      painter->fillRect(option.rect, QColor(192, 220, 192));
    QStyledItemDelegate::paint(painter, option, index);
  }
};

db::ClientDataSet& Exige(const std::unique_ptr<TfrmCadastroLogic>& logic, bool lista)
{
  if (!logic) throw Exception("TfrmCadastro: a register form needs its logic");
  return lista ? logic->cdsPesquisa : logic->cdsCad;
}

} // namespace

TfrmCadastro::TfrmCadastro(QWidget* owner, const QString& name, const QString& caption,
                           std::unique_ptr<TfrmCadastroLogic> logic, const TCadastroTela& tela,
                           std::vector<ui::TGridColumn> colunas)
    : ui::TForm(owner, name), m_logic(std::move(logic)), m_tela(tela), dsConsulta(Exige(m_logic, true)),
      dsCad(Exige(m_logic, false))
{
  if (!m_tela.dm || !m_tela.Mensagem || !m_tela.Relatorio)
    throw Exception("TfrmCadastro: the connection, the message dialog and the report runner are required");
  Constroi(caption, std::move(colunas));
  Liga();
}

TfrmCadastro::~TfrmCadastro() = default;

void TfrmCadastro::Constroi(const QString& caption, std::vector<ui::TGridColumn> colunas)
{
  SetCaption(caption);
  SetDesignedWindowState(ui::TWindowState::wsMaximized);
  SetEnterMovesFocus(true);
  // Resizable from the start: the set-up at each show then changes no window flag, which would hide
  // the window while it is being shown.
  SetResizable(true);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  // The search panel: what is typed, the buttons of the upper groups, the list, the lower buttons.
  pnConsulta = new ui::TPanel(this, "pnConsulta");
  auto* vc = new QVBoxLayout(pnConsulta);
  auto* topo = new QHBoxLayout;
  auto* pesquisa = new QVBoxLayout;
  pesquisa->addWidget(new ui::TLabel(pnConsulta, "lbPesquisa", "Digite a Pesquisa:"));
  edPesquisa = new ui::TEdit(pnConsulta, "edPesquisa");
  edPesquisa->SetUpperCase(true);
  pesquisa->addWidget(edPesquisa);
  topo->addLayout(pesquisa, 1);
  gbSuperior = new ui::TGroupBox(pnConsulta, "gbSuperior");
  auto* hs = new QHBoxLayout(gbSuperior);
  btnIncluir = new ui::TBitBtn(gbSuperior, "btnIncluir", "&Incluir [F4]");
  btnAlterar = new ui::TBitBtn(gbSuperior, "btnAlterar", "&Alterar [F5]");
  hs->addWidget(btnIncluir);
  hs->addWidget(btnAlterar);
  topo->addWidget(gbSuperior);
  gbSeleciona = new ui::TGroupBox(pnConsulta, "gbSeleciona");
  auto* hsel = new QHBoxLayout(gbSeleciona);
  imSelecionar = new ui::TBitBtn(gbSeleciona, "imSelecionar", "✔");
  btnSelecionar = new ui::TBitBtn(gbSeleciona, "btnSelecionar", "&Selecionar");
  hsel->addWidget(imSelecionar);
  hsel->addWidget(btnSelecionar);
  topo->addWidget(gbSeleciona);
  gbSeleciona->hide();
  vc->addLayout(topo);
  dbgConsulta = new ui::TDBGrid(pnConsulta, "dbgConsulta");
  dbgConsulta->SetDataSource(&dsConsulta);
  dbgConsulta->SetColumns(std::move(colunas));
  dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgConsulta->setItemDelegate(new TZebraDelegate(dbgConsulta));
  vc->addWidget(dbgConsulta, 1);
  pnInferior = new ui::TPanel(pnConsulta, "pnInferior");
  auto* hi = new QHBoxLayout(pnInferior);
  btnImprimir = new ui::TBitBtn(pnInferior, "btnImprimir", "&Listagens");
  btnDelete = new ui::TBitBtn(pnInferior, "btnDelete", "&Apagar [F7]");
  btnInformacao = new ui::TBitBtn(pnInferior, "btnInformacao", "&Detalhes [F8]");
  hi->addWidget(btnImprimir);
  hi->addStretch(1);
  hi->addWidget(btnDelete);
  hi->addWidget(btnInformacao);
  vc->addWidget(pnInferior);
  raiz->addWidget(pnConsulta, 1);

  // The register panel: the tabs of the edited row and the store/cancel controls.
  pnCadastro = new ui::TPanel(this, "pnCadastro");
  auto* vr = new QVBoxLayout(pnCadastro);
  pcCadastro = new ui::TPageControl(pnCadastro, "pcCadastro");
  pcCadastro->setDocumentMode(true);
  tsBasicos = pcCadastro->AddPage("tsBasicos", "  &Dados Básicos  ");
  flBasicos = new QFormLayout(tsBasicos);
  vr->addWidget(pcCadastro, 1);
  pnInferior_cons = new ui::TPanel(pnCadastro, "pnInferior_cons");
  auto* hc = new QHBoxLayout(pnInferior_cons);
  imCancela = new ui::TBitBtn(pnInferior_cons, "imCancela", "&Cancela");
  imGravar = new ui::TBitBtn(pnInferior_cons, "imGravar", "&Gravar");
  hc->addStretch(1);
  hc->addWidget(imCancela);
  hc->addWidget(imGravar);
  vr->addWidget(pnInferior_cons);
  raiz->addWidget(pnCadastro, 1);
  pnCadastro->hide();

  tmPesquisa = new QTimer(this);
  tmPesquisa->setObjectName("tmPesquisa");
  tmPesquisa->setSingleShot(true);

  if (m_logic->Definicao().TemAtivo) {
    pmAtivo = new QMenu(this);
    pmAtivo->setObjectName("pmAtivo");
    pmAtivo->addSeparator();
    Ativar1 = pmAtivo->addAction("Ativar");
    Ativar1->setObjectName("Ativar1");
    Desativar1 = pmAtivo->addAction("Desativar");
    Desativar1->setObjectName("Desativar1");
    pmAtivo->addSeparator();
    ExibirAtivos1 = pmAtivo->addAction("Exibir Ativos");
    ExibirAtivos1->setObjectName("ExibirAtivos1");
    ExibirDesativados1 = pmAtivo->addAction("Exibir Desativados");
    ExibirDesativados1->setObjectName("ExibirDesativados1");
    dbgConsulta->setContextMenuPolicy(Qt::CustomContextMenu);
  }
}

void TfrmCadastro::Liga()
{
  TfrmCadastroLogic& l = *m_logic;
  connect(edPesquisa, &QLineEdit::textChanged, this, [this] {
    // With a delay the first change after a search starts the timer; later changes do not postpone it.
    if (m_tela.AtrasoPesquisa <= 0) Pesquisa();
    else if (!tmPesquisa->isActive()) tmPesquisa->start(m_tela.AtrasoPesquisa);
  });
  connect(tmPesquisa, &QTimer::timeout, this, [this] { Pesquisa(); });
  connect(btnIncluir, &QPushButton::clicked, this, [this, &l] {
    l.btnIncluirClick();
    VaiParaCadastro();
  });
  connect(btnAlterar, &QPushButton::clicked, this, [this, &l] {
    l.btnAlterarClick();
    VaiParaCadastro();
  });
  connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, [this, &l] {
    if (l.ModoSelecao()) {
      Seleciona();
      return;
    }
    // Without the right to alter, the double-click does nothing (the button is hidden).
    if (!l.Direitos().Alterar) return;
    l.dbgConsultaDblClick();
    VaiParaCadastro();
  });
  connect(btnDelete, &QPushButton::clicked, this, [this, &l] {
    l.btnDeleteClick();
    MostraEstado();
  });
  connect(btnImprimir, &QPushButton::clicked, this, [&l] { l.Relatorio(); });
  connect(btnInformacao, &QPushButton::clicked, this, [&l] { l.Detalhes(); });
  connect(imCancela, &QPushButton::clicked, this, [this, &l] {
    l.cdsCad.Cancel();
    l.Volta();
    AbreTela();
  });
  connect(imGravar, &QPushButton::clicked, this, [this, &l] {
    // A control still holding typed text writes it before the row is checked.
    try {
      if (l.cdsCad.Active()) dsCad.UpdateRecord();
    } catch (const Exception&) {
      // The value is refused again by the store, which reports it.
    }
    LeCampos();
    l.imGravarClick();
    if (l.Tela() == TTelaCadastro::tcConsulta) AbreTela();
    else FocaControle(l.UltimaFalha().Controle, l.UltimaFalha().Aba);
  });
  connect(imSelecionar, &QPushButton::clicked, this, [this] { Seleciona(); });
  connect(btnSelecionar, &QPushButton::clicked, this, [this] { Seleciona(); });
  if (pmAtivo) {
    connect(dbgConsulta, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmAtivo->popup(dbgConsulta->viewport()->mapToGlobal(p)); });
    connect(Ativar1, &QAction::triggered, this, [this, &l] {
      l.AtivaDesativa(1);
      MostraEstado();
    });
    connect(Desativar1, &QAction::triggered, this, [this, &l] {
      l.AtivaDesativa(0);
      MostraEstado();
    });
    auto exibe = [this, &l](int ativo) {
      l.Exibe(ativo);
      MostraEstado();
      if (edPesquisa->isVisible() && edPesquisa->isEnabled()) edPesquisa->setFocus();
    };
    connect(ExibirAtivos1, &QAction::triggered, this, [exibe] { exibe(1); });
    connect(ExibirDesativados1, &QAction::triggered, this, [exibe] { exibe(0); });
  }
}

void TfrmCadastro::FormShow()
{
  m_logic->ValidaCampos = 1;
  ConfiguraTela(*this, true, false, true, true, m_tela.Contexto);
  AbreTela();
}

void TfrmCadastro::FormClose()
{
  try {
    GravaLayoutGrid(*this, m_tela.Contexto);
  } catch (const Exception&) {
    // A layout that cannot be written is not worth keeping the user from closing.
  }
}

void TfrmCadastro::AbreTela()
{
  m_logic->AbreTela();
  tmPesquisa->stop();
  {
    const QSignalBlocker bloqueio(edPesquisa);
    edPesquisa->clear();
  }
  Pesquisa();
  pcCadastro->SetActivePage(tsBasicos);
  MostraEstado();
  if (edPesquisa->isVisible()) edPesquisa->setFocus();
}

void TfrmCadastro::Pesquisa()
{
  tmPesquisa->stop();
  m_logic->Pesquisa(edPesquisa->text().toStdString());
}

void TfrmCadastro::MostraPainel(QWidget* frente)
{
  for (QWidget* p : std::vector<QWidget*>{pnConsulta, pnCadastro}) p->setVisible(p == frente);
  for (ui::TPanel* p : m_buscas) p->setVisible(p == frente);
  frente->raise();
}

void TfrmCadastro::MostraEstado()
{
  const TfrmCadastroLogic& l = *m_logic;
  const TDireitosCadastro& d = l.Direitos();
  switch (l.Tela()) {
  case TTelaCadastro::tcConsulta: MostraPainel(pnConsulta); break;
  case TTelaCadastro::tcCadastro: MostraPainel(pnCadastro); break;
  case TTelaCadastro::tcBusca: break; // the lookup panel shown by AbreBusca stays
  }
  btnIncluir->setVisible(d.Incluir);
  btnAlterar->setVisible(d.Alterar);
  btnDelete->setVisible(d.Deletar);
  btnImprimir->setVisible(d.Relatorio);
  btnInformacao->setVisible(d.Detalhes);
  const bool selecao = l.ModoSelecao();
  pnInferior->setVisible(!selecao);
  gbSuperior->setVisible(!selecao);
  gbSeleciona->setVisible(selecao);
  if (pmAtivo) {
    const bool ativos = l.Ativo == 1;
    ExibirAtivos1->setVisible(!ativos);
    Ativar1->setVisible(!ativos);
    ExibirDesativados1->setVisible(ativos);
    Desativar1->setVisible(ativos);
  }
}

void TfrmCadastro::VaiParaCadastro()
{
  MostraEstado();
  if (m_logic->Tela() != TTelaCadastro::tcCadastro) {
    // An empty list sent the logic back to the search state: show it as AbreTela does.
    AbreTela();
    return;
  }
  MostraCampos();
  if (QWidget* w = PrimeiroCampo()) w->setFocus();
}

void TfrmCadastro::Seleciona()
{
  if (m_logic->Seleciona()) SetModalResult(ui::mrOk);
}

void TfrmCadastro::AbreBusca(ui::TPanel* painel)
{
  if (std::find(m_buscas.begin(), m_buscas.end(), painel) == m_buscas.end()) {
    m_buscas.push_back(painel);
    if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->addWidget(painel, 1);
  }
  m_logic->AbreBusca();
  if (QWidget* t = Find<QWidget>("pnTicket")) t->setEnabled(false);
  MostraPainel(painel);
}

void TfrmCadastro::FechaBusca()
{
  m_logic->FechaBusca();
  if (QWidget* t = Find<QWidget>("pnTicket")) t->setEnabled(true);
  MostraPainel(pnCadastro);
}

void TfrmCadastro::AdicionaCampo(const QString& caption, QWidget* control)
{
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lb" + control->objectName(), caption), control);
}

void TfrmCadastro::FocaControle(const std::string& nome, const std::string& aba)
{
  if (!aba.empty())
    if (ui::TTabSheet* t = pcCadastro->Page(QString::fromStdString(aba))) pcCadastro->SetActivePage(t);
  if (nome.empty()) return;
  if (QWidget* w = Find<QWidget>(QString::fromStdString(nome)); w && w->isEnabled()) w->setFocus();
}
