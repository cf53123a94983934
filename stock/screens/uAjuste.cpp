#include "stock/screens/uAjuste.h"

#include "registers/products/uProdutos.h"
#include "registers/products/uProdutosSeleciona.h"

#include "platform/rtl/DateTime.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmAjuste* frmAjuste = nullptr;

namespace {

std::vector<ui::TGridColumn> ColunasAjuste()
{
  return {{"ID", "CÓDIGO", 80}, {"DATAINICIAL", "DATA", 100}, {"HORA", "HORA", 90}, {"NOME", "FUNCIONÁRIO", 360}};
}

std::vector<ui::TGridColumn> ColunasItens(bool nf)
{
  const char* f = "#,##0.0000";
  std::vector<ui::TGridColumn> c{{"IDPRODUTO", "CÓDIGO", 70, true, "", true},
                                 {"DESCRICAO", "DESCRIÇÃO", 330, true, "", true},
                                 {"ESTOQUEATUAL", "ESTOQUE ATUAL", 110, true, f, true},
                                 {"ESTOQUEAJUSTE", "ESTOQUE AJUSTE", 110, true, f, true},
                                 {"DIFERENCA", "DIFERENÇA", 100, true, f, true}};
  if (nf)
    for (auto [campo, titulo] : {std::pair{"ESTOQUEATUALNF", "ESTOQUE ATUAL NF"}, {"ESTOQUEAJUSTENF", "ESTOQUE AJUSTE NF"},
                                 {"DIFERENCANF", "DIFERENÇA NF"}})
      c.push_back({campo, titulo, 110, true, f, true});
  return c;
}

QDate ParaQDate(TDateTime d)
{
  int a = 0, m = 0, dia = 0;
  DecodeDate(d, a, m, dia);
  return QDate(a, m, dia);
}

TDateTime DeQDate(const QDate& d)
{
  return EncodeDate(d.year(), d.month(), d.day());
}

// The product register's pick written into the entry of the adjustment on screen.
class TRecebeProdutoAjuste : public IRecebeProduto {
public:
  TRecebeProdutoAjuste(TfrmAjusteLogic& l, bool& focaNovo) : m_l(l), m_focaNovo(focaNovo) {}
  Variant Le(std::string_view nome) const override
  {
    if (nome == "dbedCodigoProduto") return Variant(m_l.Codigo);
    if (nome == "varIDProduto") return Variant(m_l.varIDProduto);
    return {};
  }
  void Escreve(std::string_view nome, const Variant& valor) override
  {
    const std::string texto = valor.IsNull() ? std::string() : valor.AsString();
    if (nome == "dbedCodigoProduto") m_l.Codigo = texto;
    else if (nome == "varIDProduto") m_l.varIDProduto = valor.IsNull() ? 0 : valor.AsInteger();
    else if (nome == "dbedDescricaoProduto") m_l.Descricao = texto;
  }
  bool Visivel(std::string_view nome) const override { return nome == "dbedNovo"; }
  void Foca(std::string_view nome) override { m_focaNovo = nome == "dbedNovo"; }
  Variant Chama(std::string_view nome, const std::vector<Variant>& args) override
  {
    if (nome == "PesquisaProduto" && !args.empty()) m_l.PesquisaProduto(args[0].IsNull() ? 0 : args[0].AsInteger());
    return {};
  }

private:
  TfrmAjusteLogic& m_l;
  bool& m_focaNovo;
};

} // namespace

TfrmAjuste::TfrmAjuste(QWidget* owner, const TCadastroTela& tela, int funcionario, int local)
    : TfrmCadastro(owner, "frmAjuste", "Ajuste de Estoque",
                   std::make_unique<TfrmAjusteLogic>(*tela.dm, *tela.Mensagem, *tela.Relatorio, tela.Contexto.User,
                                                     tela.Contexto.Empresa, funcionario, local),
                   tela, ColunasAjuste()),
      m_ajuste(static_cast<TfrmAjusteLogic&>(Logic())), dsCadAjusteItens(m_ajuste.cdsItens)
{
  // The period of the list beside the search text.
  auto* periodo = new QHBoxLayout;
  auto data = [this, periodo](const char* nome, const char* rotulo) {
    periodo->addWidget(new ui::TLabel(pnConsulta, QString("lb") + nome, rotulo));
    auto* d = new QDateEdit(pnConsulta);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat("dd/MM/yyyy");
    periodo->addWidget(d);
    return d;
  };
  dtDataI = data("dtDataI", "Data Inicial:");
  dtDataF = data("dtDataF", "Data Final:");
  periodo->addStretch(1);
  if (auto* v = qobject_cast<QVBoxLayout*>(pnConsulta->layout())) v->insertLayout(1, periodo);
  setTabOrder(edPesquisa, dtDataI);
  setTabOrder(dtDataI, dtDataF);
  setTabOrder(dtDataF, dbgConsulta);

  // The zeroing commands, shown with the register panel only.
  mmAjuste = new QMenuBar(pnCadastro);
  mmAjuste->setObjectName("mmAjuste");
  Zerartodoestoque1 = mmAjuste->addAction("&Zerar todo estoque");
  Zerartodoestoque1->setObjectName("Zerartodoestoque1");
  Zeratodoestoquenegativo1 = mmAjuste->addAction("Zera todo estoque &negativo");
  Zeratodoestoquenegativo1->setObjectName("Zeratodoestoquenegativo1");
  if (auto* v = qobject_cast<QVBoxLayout*>(pnCadastro->layout())) v->insertWidget(0, mmAjuste);

  // The item entry.
  auto edit = [this](const char* nome, bool leitura) {
    auto* e = new ui::TEdit(tsBasicos, nome);
    e->setReadOnly(leitura);
    if (leitura) e->setFocusPolicy(Qt::NoFocus);
    return e;
  };
  auto numero = [&](const char* nome, bool leitura) {
    ui::TEdit* e = edit(nome, leitura);
    e->setMaximumWidth(150);
    e->setAlignment(Qt::AlignRight);
    // Digits and the decimal comma only.
    if (!leitura) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*,?[0-9]*"), e));
    return e;
  };
  dbedCodigoProduto = edit("dbedCodigoProduto", false);
  dbedCodigoProduto->setMaximumWidth(180);
  btnPesquisaProduto = new ui::TBitBtn(tsBasicos, "btnPesquisaProduto", "Pesquisar [F3]");
  btnPesquisaProduto->setFocusPolicy(Qt::NoFocus);
  auto* codigo = new QWidget(tsBasicos);
  auto* hc = new QHBoxLayout(codigo);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->addWidget(dbedCodigoProduto);
  hc->addWidget(btnPesquisaProduto);
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbCodigoProduto", "Código:"), codigo);
  dbedDescricaoProduto = edit("dbedDescricaoProduto", true);
  dbedDescricaoProduto->setMinimumWidth(480);
  AdicionaCampo("Descrição:", dbedDescricaoProduto);

  dbedVelho = numero("dbedVelho", true);
  dbedNovo = numero("dbedNovo", false);
  dbedDiferenca = numero("dbedDiferenca", true);
  dbedVelhoNF = numero("dbedVelhoNF", true);
  dbedNovoNF = numero("dbedNovoNF", false);
  dbedDiferencaNF = numero("dbedDiferencaNF", true);
  auto* figuras = new QWidget(tsBasicos);
  auto* hf = new QHBoxLayout(figuras);
  hf->setContentsMargins(0, 0, 0, 0);
  lbNovo = new ui::TLabel(figuras, "lbNovo", "Novo Estoque:");
  auto par = [&](QHBoxLayout* h, QWidget* pai, const char* nome, const char* texto, QWidget* w, ui::TLabel* rotulo = nullptr) {
    h->addWidget(rotulo ? rotulo : new ui::TLabel(pai, nome, texto));
    h->addWidget(w);
  };
  par(hf, figuras, "lbVelho", "Estoque:", dbedVelho);
  par(hf, figuras, "", "", dbedNovo, lbNovo);
  par(hf, figuras, "lbDiferenca", "Diferença:", dbedDiferenca);
  hf->addStretch(1);
  flBasicos->addRow(figuras);
  auto* figurasNF = new QWidget(tsBasicos);
  figurasNF->setObjectName("pnFigurasNF");
  auto* hn = new QHBoxLayout(figurasNF);
  hn->setContentsMargins(0, 0, 0, 0);
  par(hn, figurasNF, "lbVelhoNF", "Estoque NF:", dbedVelhoNF);
  par(hn, figurasNF, "lbNovoNF", "Novo Estoque NF:", dbedNovoNF);
  par(hn, figurasNF, "lbDiferencaNF", "Diferença NF:", dbedDiferencaNF);
  hn->addStretch(1);
  flBasicos->addRow(figurasNF);
  figurasNF->setVisible(m_ajuste.AjusteNF());

  auto* opcoes = new QWidget(tsBasicos);
  auto* ho = new QHBoxLayout(opcoes);
  ho->setContentsMargins(0, 0, 0, 0);
  cbEstoque = new QCheckBox("Estoque &Inicial", opcoes);
  cbEstoque->setObjectName("cbEstoque");
  rgAgrupa = new ui::TRadioGroup(opcoes, "rgAgrupa");
  rgAgrupa->setTitle("Agrupar Itens");
  rgAgrupa->SetItems({"Não", "Sim"});
  rgAgrupa->SetItemIndex(0);
  btnAddProduto = new ui::TBitBtn(opcoes, "btnAddProduto", "&Adicionar");
  btnDelProduto = new ui::TBitBtn(opcoes, "btnDelProduto", "&Retirar");
  ho->addWidget(cbEstoque);
  ho->addWidget(rgAgrupa);
  ho->addWidget(btnAddProduto);
  ho->addWidget(btnDelProduto);
  ho->addStretch(1);
  flBasicos->addRow(opcoes);

  dbgEstoque = new ui::TDBGrid(tsBasicos, "dbgEstoque");
  dbgEstoque->SetDataSource(&dsCadAjusteItens);
  dbgEstoque->SetColumns(ColunasItens(m_ajuste.AjusteNF()));
  dbgEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgEstoque->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgEstoque->setMinimumSize(860, 260);
  flBasicos->addRow(dbgEstoque);

  connect(dtDataI, &QDateEdit::dateChanged, this, Guarda([this](const QDate& d) {
    m_ajuste.DataI = DeQDate(d);
    Pesquisa();
  }));
  connect(dtDataF, &QDateEdit::dateChanged, this, Guarda([this](const QDate& d) {
    m_ajuste.DataF = DeQDate(d);
    Pesquisa();
  }));
  connect(Zerartodoestoque1, &QAction::triggered, this, Guarda([this] { m_ajuste.ZeraEstoque(); }));
  connect(Zeratodoestoquenegativo1, &QAction::triggered, this, Guarda([this] { m_ajuste.ZeraEstoqueNegativo(); }));
  // Typed by the user only: a code written by the product register does not look it up again.
  connect(dbedCodigoProduto, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    m_ajuste.dbedCodigoProdutoChange(t.toStdString());
    MostraEntrada(false);
  }));
  connect(dbedCodigoProduto, &QLineEdit::editingFinished, this, Guarda([this] { m_ajuste.dbedCodigoProdutoExit(); }));
  auto novo = [this](ui::TEdit* e, std::string& campo, bool saida) {
    if (saida && e->text().trimmed().isEmpty()) e->setText("0");
    campo = e->text().toStdString();
    if (!e->text().isEmpty()) {
      m_ajuste.Calcula();
      dbedDiferenca->setText(QString::fromStdString(m_ajuste.Diferenca));
      dbedDiferencaNF->setText(QString::fromStdString(m_ajuste.DiferencaNF));
    }
  };
  connect(dbedNovo, &QLineEdit::textEdited, this, Guarda([this, novo] { novo(dbedNovo, m_ajuste.Novo, false); }));
  connect(dbedNovo, &QLineEdit::editingFinished, this, Guarda([this, novo] { novo(dbedNovo, m_ajuste.Novo, true); }));
  connect(dbedNovoNF, &QLineEdit::textEdited, this, Guarda([this, novo] { novo(dbedNovoNF, m_ajuste.NovoNF, false); }));
  connect(dbedNovoNF, &QLineEdit::editingFinished, this, Guarda([this, novo] { novo(dbedNovoNF, m_ajuste.NovoNF, true); }));
  connect(cbEstoque, &QCheckBox::toggled, this, Guarda([this](bool marcado) {
    m_ajuste.EstoqueInicial = marcado;
    lbNovo->setText(marcado ? "Estoque Inicial:" : "Novo Estoque:");
    if (marcado)
      m_tela.Mensagem->MostraMensagem(eMSG::MSG_WAR,
                                      "Cuidado ao utilizar está opção, só a utilize se souber o que está fazendo!!!");
  }));
  connect(rgAgrupa, &ui::TRadioGroup::Clicked, this, Guarda([this](int i) { m_ajuste.Agrupa = i < 0 ? 0 : i; }));
  connect(btnAddProduto, &QPushButton::clicked, this, Guarda([this] { Adiciona(); }));
  connect(btnDelProduto, &QPushButton::clicked, this, Guarda([this] { Retira(); }));
  connect(btnPesquisaProduto, &QPushButton::clicked, this, Guarda([this] { PesquisaProdutoTela(); }));
}

TfrmAjuste::~TfrmAjuste()
{
  if (frmAjuste == this) frmAjuste = nullptr;
}

void TfrmAjuste::MostraEntrada(bool codigo)
{
  const TfrmAjusteLogic& l = m_ajuste;
  if (codigo) dbedCodigoProduto->setText(QString::fromStdString(l.Codigo));
  dbedDescricaoProduto->setText(QString::fromStdString(l.Descricao));
  for (auto [e, t] : {std::pair{dbedVelho, &l.Velho}, {dbedNovo, &l.Novo}, {dbedDiferenca, &l.Diferenca},
                      {dbedVelhoNF, &l.VelhoNF}, {dbedNovoNF, &l.NovoNF}, {dbedDiferencaNF, &l.DiferencaNF}})
    e->setText(QString::fromStdString(*t));
}

void TfrmAjuste::LeNumeros()
{
  m_ajuste.Novo = dbedNovo->text().toStdString();
  m_ajuste.NovoNF = dbedNovoNF->text().toStdString();
}

void TfrmAjuste::Adiciona()
{
  LeNumeros();
  m_ajuste.Agrupa = rgAgrupa->ItemIndex() < 0 ? 0 : rgAgrupa->ItemIndex();
  m_ajuste.btnAddProdutoClick();
  MostraEntrada(true);
  dbedCodigoProduto->setFocus();
}

void TfrmAjuste::Retira()
{
  m_ajuste.btnDelProdutoClick();
  MostraEntrada(true);
  dbedNovo->setFocus();
}

void TfrmAjuste::PesquisaProdutoTela()
{
  if (m_ajuste.Tela() != TTelaCadastro::tcCadastro) return;
  m_focaNovo = false;
  TRecebeProdutoAjuste recebe(m_ajuste, m_focaNovo);
  MostraProdutos(this, m_tela, "P", produtos::TTipoRetorno::trpAjuste, &recebe);
  activateWindow();
  m_ajuste.PesquisaProduto(m_ajuste.varIDProduto);
  if (!m_ajuste.Codigo.empty()) m_ajuste.dbedCodigoProdutoExit();
  MostraEntrada(true);
  if (m_focaNovo) {
    dbedNovo->setFocus();
    dbedNovo->selectAll();
  }
}

void TfrmAjuste::FormKeyDown(QKeyEvent* event, bool& handled)
{
  if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
    handled = true;
    try {
      PesquisaProdutoTela();
    } catch (const std::exception&) {
      // The search key's failure is not the user's concern: the entry stays as it was.
    }
    return;
  }
  // A recorded adjustment is not opened again: Enter on the list does nothing.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == dbgConsulta) {
    handled = true;
    return;
  }
  TfrmCadastro::FormKeyDown(event, handled);
}

bool TfrmAjuste::FormCloseQuery()
{
  return m_ajuste.FormClose();
}

bool TfrmAjuste::ConfirmaAbandono()
{
  return m_tela.Mensagem->MostraMensagem(eMSG::CONF_OTHER, "Deseja sair do ajuste sem gravar?") == MsgSim;
}

void TfrmAjuste::MostraCampos()
{
  const QSignalBlocker b(cbEstoque);
  cbEstoque->setChecked(false);
  lbNovo->setText("Novo Estoque:");
  rgAgrupa->SetItemIndex(m_ajuste.Agrupa);
  MostraEntrada(true);
}

void TfrmAjuste::MostraEstadoRegistro()
{
  // A recorded adjustment is never altered.
  btnAlterar->hide();
}

void TfrmAjuste::PesquisaAbertura()
{
  // The current month, and "Agrupar Itens" back to "Não".
  const TDateTime hoje = DateOf(Now());
  int a = 0, m = 0, d = 0;
  DecodeDate(hoje, a, m, d);
  m_ajuste.DataI = EncodeDate(a, m, 1);
  m_ajuste.DataF = m == 12 ? EncodeDate(a + 1, 1, 1) - 1 : EncodeDate(a, m + 1, 1) - 1;
  {
    const QSignalBlocker b1(dtDataI);
    const QSignalBlocker b2(dtDataF);
    dtDataI->setDate(ParaQDate(m_ajuste.DataI));
    dtDataF->setDate(ParaQDate(m_ajuste.DataF));
  }
  m_ajuste.varIDProduto = 0;
  m_ajuste.Agrupa = 0;
  rgAgrupa->SetItemIndex(0);
  Pesquisa();
}

QWidget* TfrmAjuste::PrimeiroCampo() const
{
  return dbedCodigoProduto;
}

int MostraAjuste(QWidget* owner, const TCadastroTela& tela, int funcionario, int local)
{
  auto* form = new TfrmAjuste(owner, tela, funcionario, local);
  frmAjuste = form;
  const int resultado = form->ShowModal();
  form->Release();
  if (frmAjuste == form) frmAjuste = nullptr;
  return resultado;
}
