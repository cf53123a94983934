#include "registers/uCadastro.h"

#include "platform/ui/DBControls.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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
  // The size it opens at for a user who does not open windows maximised: the list's columns and the
  // record's fields at ease, inside the smallest screen the program supports (1024x768).
  resize(960, 640);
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
  // Alt+P: Alt+A is Alterar's.
  btnDelete = new ui::TBitBtn(pnInferior, "btnDelete", "A&pagar [F7]");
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
  // The fields scroll when a register has more than the screen holds: the window never outgrows it.
  auto* rolagem = new QScrollArea(tsBasicos);
  rolagem->setObjectName("sbBasicos");
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* campos = new QWidget(rolagem);
  campos->setObjectName("pnCampos");
  flBasicos = new QFormLayout(campos);
  rolagem->setWidget(campos);
  auto* vb = new QVBoxLayout(tsBasicos);
  vb->setContentsMargins(0, 0, 0, 0);
  vb->addWidget(rolagem);
  // Each field as wide as its column's text, not stretched across the window.
  flBasicos->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  flBasicos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
  connect(edPesquisa, &QLineEdit::textChanged, this, Guarda([this] {
    // With a delay the first change after a search starts the timer; later changes do not postpone it.
    if (m_tela.AtrasoPesquisa <= 0) Pesquisa();
    else if (!tmPesquisa->isActive()) tmPesquisa->start(m_tela.AtrasoPesquisa);
  }));
  LigaPesquisa(edPesquisa, dbgConsulta);
  connect(tmPesquisa, &QTimer::timeout, this, Guarda([this] { Pesquisa(); }));
  connect(btnIncluir, &QPushButton::clicked, this, Guarda([this, &l] {
    l.btnIncluirClick();
    VaiParaCadastro();
  }));
  connect(btnAlterar, &QPushButton::clicked, this, Guarda([this, &l] {
    l.btnAlterarClick();
    VaiParaCadastro();
  }));
  connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, Guarda([this] { AcaoLista(); }));
  connect(btnDelete, &QPushButton::clicked, this, Guarda([this, &l] {
    l.btnDeleteClick();
    MostraEstado();
  }));
  connect(btnImprimir, &QPushButton::clicked, this, Guarda([&l] { l.Relatorio(); }));
  connect(btnInformacao, &QPushButton::clicked, this, Guarda([&l] { l.Detalhes(); }));
  connect(imCancela, &QPushButton::clicked, this, Guarda([this] { AbandonaEdicao(); }));
  connect(imGravar, &QPushButton::clicked, this, Guarda([this] { Grava(); }));
  connect(imSelecionar, &QPushButton::clicked, this, Guarda([this] { Seleciona(); }));
  connect(btnSelecionar, &QPushButton::clicked, this, Guarda([this] { Seleciona(); }));
  if (pmAtivo) {
    connect(dbgConsulta, &QWidget::customContextMenuRequested, this,
            Guarda([this](const QPoint& p) { pmAtivo->popup(dbgConsulta->viewport()->mapToGlobal(p)); }));
    connect(Ativar1, &QAction::triggered, this, Guarda([this, &l] {
      l.AtivaDesativa(1);
      MostraEstado();
    }));
    connect(Desativar1, &QAction::triggered, this, Guarda([this, &l] {
      l.AtivaDesativa(0);
      MostraEstado();
    }));
    auto exibe = [this, &l](int ativo) {
      l.Exibe(ativo);
      MostraEstado();
      if (edPesquisa->isVisible() && edPesquisa->isEnabled()) edPesquisa->setFocus();
    };
    connect(ExibirAtivos1, &QAction::triggered, this, Guarda([exibe] { exibe(1); }));
    connect(ExibirDesativados1, &QAction::triggered, this, Guarda([exibe] { exibe(0); }));
  }
}

void TfrmCadastro::AcaoLista()
{
  TfrmCadastroLogic& l = *m_logic;
  if (l.ModoSelecao()) {
    Seleciona();
    return;
  }
  // Without the right to alter, the list's row opens nothing (the button is hidden).
  if (!l.Direitos().Alterar) return;
  l.dbgConsultaDblClick();
  VaiParaCadastro();
}

void TfrmCadastro::Grava()
{
  TfrmCadastroLogic& l = *m_logic;
  // A control still holding typed text writes it before the row is checked; a text its field cannot
  // take is the store's first failure.
  try {
    if (l.cdsCad.Active()) dsCad.UpdateRecord();
  } catch (const ui::EFieldValueError& e) {
    l.RecusaValor(e.FieldName(), e.Text());
    FocaControle(l.UltimaFalha().Controle, l.UltimaFalha().Aba, l.UltimaFalha().Campo);
    return;
  }
  LeCampos();
  l.imGravarClick();
  if (l.Tela() == TTelaCadastro::tcConsulta) {
    AbreTela();
    AposGravar();
  } else FocaControle(l.UltimaFalha().Controle, l.UltimaFalha().Aba, l.UltimaFalha().Campo);
}

void TfrmCadastro::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Going from the search text to the list with a search still waiting for its delay: the list is
  // searched now, so that it shows what was typed when it gets the focus.
  if (focusWidget() == edPesquisa && tmPesquisa->isActive() && event->modifiers() == Qt::NoModifier &&
      (enter || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)) {
    tmPesquisa->stop();
    Pesquisa();
  }
  // From the list back to the search box: Up on its first row (or on an empty list), or a character
  // typed, which goes on into the search text.
  const bool semModificador = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
  if (focusWidget() == dbgConsulta && semModificador && edPesquisa->isVisible() && edPesquisa->isEnabled()) {
    const QString texto = event->text();
    const bool caractere = !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isSpace();
    const bool noTopo = !dbgConsulta->currentIndex().isValid() || dbgConsulta->currentIndex().row() <= 0;
    if ((event->key() == Qt::Key_Up && noTopo) || caractere) {
      handled = true;
      edPesquisa->setFocus();
      edPesquisa->end(false);
      if (caractere) QCoreApplication::sendEvent(edPesquisa, event);
      return;
    }
  }
  if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == dbgConsulta) {
    handled = true;
    AcaoLista();
  } else if (m_logic->Tela() == TTelaCadastro::tcBusca && event->modifiers() == Qt::NoModifier &&
             (event->key() == Qt::Key_Escape || (enter && qobject_cast<QAbstractItemView*>(focusWidget())))) {
    handled = true;
    if (event->key() == Qt::Key_Escape) CancelaBusca();
    else ConfirmaBusca();
  }
}

bool TfrmCadastro::EmEdicao() const
{
  return m_logic->EmEdicao();
}

bool TfrmCadastro::ConfirmaAbandono()
{
  return m_tela.Mensagem->MostraMensagem(eMSG::CONF_OTHER, msgcadastro::ConfirmaAbandono) == MsgSim;
}

void TfrmCadastro::AbandonaEdicao()
{
  for (ui::TPanel* p : m_buscas) p->hide();
  if (QWidget* t = Find<QWidget>("pnTicket")) t->setEnabled(true);
  m_logic->imCancelaClick();
  AbreTela();
}

void TfrmCadastro::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_tela.Mensagem->MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, {}, e.what());
  } catch (...) {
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
  PesquisaAbertura();
  pcCadastro->SetActivePage(tsBasicos);
  MostraEstado();
  // A register without a search text lists all its rows: the list takes the keys.
  if (edPesquisa->isVisible()) edPesquisa->setFocus();
  else if (dbgConsulta->isVisible()) dbgConsulta->setFocus();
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
  MostraEstadoRegistro();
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

namespace {

// The field a data-aware control is bound to ("" for any other control).
std::string CampoDe(const QWidget* w)
{
  if (auto* e = qobject_cast<const ui::TDBEdit*>(w)) return e->DataField();
  if (auto* m = qobject_cast<const ui::TDBMemo*>(w)) return m->DataField();
  if (auto* c = qobject_cast<const ui::TDBCheckBox*>(w)) return c->DataField();
  if (auto* c = qobject_cast<const ui::TDBLookupComboBox*>(w)) return c->DataField();
  if (auto* r = qobject_cast<const ui::TDBRadioGroup*>(w)) return r->DataField();
  return {};
}

} // namespace

void TfrmCadastro::AdicionaCampo(const QString& caption, QWidget* control)
{
  auto* rotulo = new ui::TLabel(tsBasicos, "lb" + control->objectName(), caption);
  flBasicos->addRow(rotulo, control);
  const std::string campo = CampoDe(control);
  if (!campo.empty()) {
    QString nome = caption;
    nome.remove(QLatin1Char('*')).remove(QLatin1Char(':')).remove(QLatin1Char('&'));
    m_logic->DefineRotulo(campo, nome.trimmed().toUpper().toStdString());
  }
}

QWidget* TfrmCadastro::ControleDoCampo(const std::string& campo) const
{
  if (campo.empty()) return nullptr;
  for (QWidget* w : pnCadastro->findChildren<QWidget*>())
    if (db::SameName(CampoDe(w), campo)) return w;
  return nullptr;
}

void TfrmCadastro::FocaControle(const std::string& nome, const std::string& aba, const std::string& campo)
{
  QWidget* w = nome.empty() ? ControleDoCampo(campo) : Find<QWidget>(QString::fromStdString(nome));
  ui::TTabSheet* pagina = aba.empty() ? nullptr : pcCadastro->Page(QString::fromStdString(aba));
  for (QWidget* p = w; p && !pagina; p = p->parentWidget()) pagina = qobject_cast<ui::TTabSheet*>(p);
  if (pagina) pcCadastro->SetActivePage(pagina);
  if (w && w->isEnabled()) w->setFocus();
}
