#include "menu/uUsuarios.h"

#include "registers/uCadastroLogic.h"

#include "platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The check boxes of the options, by tab: column and caption.
struct TOpcao {
  const char* Coluna;
  const char* Caption;
};
struct TAbaOpcoes {
  const char* Titulo;
  std::vector<TOpcao> Opcoes;
};
const std::vector<TAbaOpcoes>& AbasOpcoes()
{
  static const std::vector<TAbaOpcoes> abas = {
      {"Geral",
       {{"OPERADORCAIXA", "Operador de Caixa?"},
        {"TROCAVENDEDOR", "Permite Trocar vendedor na venda"},
        {"VENDAEMCAIXA", "Vendas vinculadas a caixa aberto"},
        {"PERMITEREIMPRESSAO", "Permite Reimpressão na Consulta de Documentos"},
        {"PERMITEPRODUTOCONTROLE", "Permite lançar produto restrito"},
        {"MOSTRAPENDENCIAS", "Mostra Pendencias"},
        {"PERMITESEMSENHA", "Não solicita usuário e senha se este usuário possuir permissão"},
        {"PERMITEVALORCOMANDA", "Mostra Valores nas comandas"},
        {"VISUALIZAESTOQUE", "Exibe coluna de estoque"},
        {"MOSTRADADOSFINANCEIRO", "Mostra ABA de dados financeiro no cadastro"},
        {"FIN_PERMITELANCAOUTROSCAIXAS", "Permite lançamentos Financeiros em outros caixas"},
        {"PROD_EXIBEPANELPRECOS", "Habilita a opção de mudar preços e custos"},
        {"PROD_EXIBECUSTOS", "Exibe a opção de mudar Custos"},
        {"PROD_EXIBEPRECOS", "Exibe a opção de mudar Preços"},
        {"PROD_EXIBEOUTROSPRECOS", "Exibe a opção de mudar Outros Preços"},
        {"UI_PERMITEUI", "Permite que este usuário acesse a UI de personalização"},
        {"PERMITEALTERARUSUARIOS", "Permite alterar outros usuários"},
        {"MOSTRAAPENASMEUSCLIENTES",
         "Permite apenas clientes vinculados a mim (Utiliza pessoa vinculada ao Usuário) (NF / Web / Dav)"},
        {"UI_BOARDCR", "Permite Baixar Conta Receber"},
        {"UI_BOARDCP", "Permite Baixar Conta a Pagar"}}},
      {"Nota Fiscal - Saída",
       {{"PERMITEOPCOESNF", "Permite acessar opções de NF."},
        {"PERMITEFINANCEIRONF", "Permite acessar financeiro na emissão de NF."},
        {"USER_EXIBECADASTROSNF", "Permite acessar Cadastros."},
        {"USER_EXIBEDEVOLVERDOCNF", "Permite acessar Devolver Doc."},
        {"USER_EXIBERETIRADASNF", "Permite acessar Retiradas."},
        {"USER_EXIBEIMPORTARXMLNF", "Permite acessar Importar XML."},
        {"USER_EXIBEFATURARDAVNF", "Permite acessar Faturar Dav."},
        {"USER_EXIBERESERVASNF", "Permite acessar Reservas."}}},
      {"Dav",
       {{"MOSTRADAVFATURADOS", "Mostra DAV Faturado"},
        {"USER_EXIBIFATURADASDAV", "Exibir filtro Faturadas - Consulta Dav"},
        {"USER_FATURARDAV", "Permite Faturar DAV"}}},
      {"Comandas/Delivery",
       {{"PERMITEABRIRCOMANDA", "Permite abrir comandas"}, {"PERMITEABRIRDELIVERY", "Permite abrir delivery"}}},
      {"Painel Usuário",
       {{"UI_BOARDCOMPRAS", "Exibe Dados de Compras"},
        {"UI_BOARDVENDAS", "Exibe Dados de Vendas"},
        {"UI_BOARDATALHOS", "Exibe Dados de Atalhos"},
        {"UI_BOARDRELEASE", "Exibe Dados de atualização e notícias"},
        {"UI_BOARDCPCR", "Exibe Dados de Contas as Pagar X Receber"},
        {"UI_BOARDCOMPRASAIDAS", "Exibe Dados de Compras X Vendas"}}},
      {"Cadastro de Produtos", {{"PROD_EXIBEBOTAOCLONAR", "Exibir o Botão Clonar."}}},
  };
  return abas;
}

const char* const kDireitos[] = {"INCLUIR", "ALTERAR", "DELETAR", "RELATORIO", "DETALHES", "OUTROS"};

QTableWidget* Grade(QWidget* pai, const QString& nome, const QStringList& colunas)
{
  auto* g = new QTableWidget(0, colunas.size(), pai);
  g->setObjectName(nome);
  g->setHorizontalHeaderLabels(colunas);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->hide();
  return g;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  return b;
}

QLineEdit* Edit(QWidget* pai, const QString& nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  return e;
}

void Linhas(QTableWidget* g, const std::vector<QStringList>& linhas)
{
  g->setRowCount(static_cast<int>(linhas.size()));
  for (int r = 0; r < static_cast<int>(linhas.size()); ++r)
    for (int c = 0; c < linhas[r].size(); ++c) g->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
}

// A tab with a code edit, add and remove buttons over a grid.
QWidget* AbaLista(QTabWidget* abas, const QString& titulo, QLineEdit*& edit, const QString& nomeEdit, QWidget* extra,
                  QTableWidget*& grade, const QString& nomeGrade, const QStringList& colunas, QPushButton*& add,
                  QPushButton*& rem, const QString& sufixo)
{
  auto* w = new QWidget(abas);
  auto* v = new QVBoxLayout(w);
  auto* h = new QHBoxLayout;
  if (!nomeEdit.isEmpty()) {
    edit = Edit(w, nomeEdit);
    edit->setPlaceholderText("Código");
    h->addWidget(edit);
  }
  if (extra) h->addWidget(extra, 1);
  add = Botao(w, "btnAdd" + sufixo, "Adicionar");
  rem = Botao(w, "btnRem" + sufixo, "Remover");
  h->addWidget(add);
  h->addWidget(rem);
  v->addLayout(h);
  grade = Grade(w, nomeGrade, colunas);
  v->addWidget(grade);
  abas->addTab(w, titulo);
  return w;
}

}  // namespace

TfrmUsuarios::TfrmUsuarios(QWidget* owner, TfrmUsuariosLogic& logic, TRelatorio* relatorio)
    : ui::TForm(owner, "frmUsuarios"), m_logic(logic), m_relatorio(relatorio)
{
  SetCaption("Cadastro de Usuários do Sistema");
  auto* raiz = new QVBoxLayout(this);
  pnPrincipal = new QStackedWidget(this);
  pnPrincipal->setObjectName("pnPrincipal");
  raiz->addWidget(pnPrincipal);
  auto* lista = new QWidget(pnPrincipal);
  lista->setObjectName("pnLista");
  MontaLista(lista);
  pnPrincipal->addWidget(lista);
  auto* registro = new QWidget(pnPrincipal);
  registro->setObjectName("pnRegistro");
  MontaRegistro(registro);
  pnPrincipal->addWidget(registro);
  SetEnterMovesFocus(true);
  SetEscCloses(true);
  AbreTela();
}

void TfrmUsuarios::MontaLista(QWidget* pagina)
{
  auto* v = new QVBoxLayout(pagina);
  edPesquisa = Edit(pagina, "edPesquisa");
  edPesquisa->setPlaceholderText("Pesquisar login de usuário");
  v->addWidget(edPesquisa);
  grdUsuarios = Grade(pagina, "grdUsuarios", {"CÓDIGO", "LOGIN DE USUÁRIO", "NOME DO USUÁRIO", "APELIDO", "ADMINISTRADOR"});
  grdUsuarios->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  grdUsuarios->setSortingEnabled(true);
  // The titles and names whole: the name takes the room left, the others their content.
  grdUsuarios->setWordWrap(false);
  grdUsuarios->horizontalHeader()->setStretchLastSection(false);
  grdUsuarios->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grdUsuarios->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  v->addWidget(grdUsuarios);
  auto* h = new QHBoxLayout;
  btnIncluir = Botao(pagina, "btnIncluir", "&Incluir [F4]");
  btnAlterar = Botao(pagina, "btnAlterar", "&Alterar [F5]");
  // Alt+P: Alt+A is Alterar's.
  btnApagar = Botao(pagina, "btnApagar", "A&pagar [F7]");
  btnDetalhes = Botao(pagina, "btnDetalhes", "&Detalhes [F8]");
  btnListagens = Botao(pagina, "btnListagens", "&Listagens");
  btnClonar = Botao(pagina, "btnClonar", "&Clonar [F11]");
  for (QPushButton* b : {btnIncluir, btnAlterar, btnApagar, btnDetalhes, btnListagens, btnClonar}) h->addWidget(b);
  v->addLayout(h);
  LigaPesquisa(edPesquisa, grdUsuarios);
  QObject::connect(edPesquisa, &QLineEdit::textChanged, this, Guarda([this] { Pesquisa(); }));
  QObject::connect(btnIncluir, &QPushButton::clicked, this, Guarda([this] { Novo(); }));
  QObject::connect(btnAlterar, &QPushButton::clicked, this, Guarda([this] { Altera(); }));
  QObject::connect(btnApagar, &QPushButton::clicked, this, Guarda([this] { Deleta(); }));
  QObject::connect(btnListagens, &QPushButton::clicked, this, Guarda([this] { Relatorio(); }));
  QObject::connect(btnDetalhes, &QPushButton::clicked, this, Guarda([this] { Detalhes(); }));
  QObject::connect(grdUsuarios, &QTableWidget::cellDoubleClicked, this, Guarda([this] {
    if (btnAlterar->isVisible()) Altera();
  }));
}

QWidget* TfrmUsuarios::PaginaDados()
{
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* g = new QGridLayout;
  int linha = 0;
  auto campo = [&](const char* rotulo, QLineEdit*& e, const QString& nome) {
    g->addWidget(new QLabel(rotulo, w), linha, 0);
    e = Edit(w, nome);
    g->addWidget(e, linha++, 1);
  };
  campo("Usuário:", edUsuario, "edUsuario");
  campo("Senha:", edSenha, "edSenha");
  edSenha->setEchoMode(QLineEdit::Password);
  campo("Código de Segurança:", edCodSeguranca, "edCodSeguranca");
  edCodSeguranca->setEchoMode(QLineEdit::Password);
  campo("Pessoa:", edIDPessoa, "edIDPessoa");
  edIDPessoa->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edIDPessoa));
  edPessoa = Edit(w, "edPessoa");
  edPessoa->setReadOnly(true);
  edPessoa->setFocusPolicy(Qt::NoFocus);
  g->addWidget(edPessoa, linha - 1, 2);
  // The person is picked in the people register (F3 in the code, or the button); a code may still be typed.
  btnPessoa = new QPushButton("...", w);
  btnPessoa->setObjectName("btnPessoa");
  btnPessoa->setToolTip("Pesquisar pessoa [F3]");
  btnPessoa->setFocusPolicy(Qt::NoFocus);
  g->addWidget(btnPessoa, linha - 1, 3);
  auto pesquisa = [this] {
    int codigo = 0;
    std::string nome;
    if (!SelecionaPessoa || !SelecionaPessoa(codigo, nome)) return;
    edIDPessoa->setText(QString::number(codigo));
    edPessoa->setText(Q(nome));
    edIDPessoa->setFocus();
  };
  QObject::connect(btnPessoa, &QPushButton::clicked, this, Guarda(pesquisa));
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edIDPessoa, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(f3, &QShortcut::activated, this, Guarda(pesquisa));
  campo("Dias:", edDias, "edDias");
  campo("Modelo Padrão:", edModeloPadrao, "edModeloPadrao");
  for (QLineEdit* e : {edDias, edModeloPadrao})
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), e));
  edUsuario->setMaxLength(30);
  // Each box as wide as what it holds.
  const int algarismo = edDias->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (QLineEdit* e : {edDias, edModeloPadrao}) e->setMaximumWidth(algarismo * 6 + 16);
  edIDPessoa->setMaximumWidth(algarismo * 10 + 16);
  for (QLineEdit* e : {edSenha, edCodSeguranca}) e->setMaximumWidth(algarismo * 20 + 16);
  auto* admin = new QGroupBox("Usuário Administrador", w);
  auto* ha = new QHBoxLayout(admin);
  rbAdminSim = new QRadioButton("Sim", admin);
  rbAdminSim->setObjectName("rbAdminSim");
  rbAdminNao = new QRadioButton("Não", admin);
  rbAdminNao->setObjectName("rbAdminNao");
  ha->addWidget(rbAdminSim);
  ha->addWidget(rbAdminNao);
  g->addWidget(admin, 0, 3, 3, 1);
  v->addLayout(g);
  // Letters typed in the password and code edits are taken in upper case, as the log-in takes them.
  for (QLineEdit* e : {edUsuario, edSenha, edCodSeguranca})
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
      }
    });
  QObject::connect(edIDPessoa, &QLineEdit::editingFinished, this, Guarda([this] {
    edPessoa->setText(Q(m_logic.NomePessoa(edIDPessoa->text().toInt())));
  }));

  auto* opcoes = new QTabWidget(w);
  opcoes->setObjectName("pgcOpcoes");
  for (const TAbaOpcoes& aba : AbasOpcoes()) {
    auto* p = new QWidget(opcoes);
    auto* gp = new QGridLayout(p);
    int i = 0;
    int largas = 0;
    for (const TOpcao& o : aba.Opcoes) {
      auto* c = new QCheckBox(QString::fromUtf8(o.Caption), p);
      c->setObjectName(QString("chk") + o.Coluna);
      m_flags[o.Coluna] = c;
      // A long caption takes a row of its own below the columns, so the window keeps to the screen.
      if (c->text().size() > 60) gp->addWidget(c, 10 + largas++, 0, 1, 2);
      else gp->addWidget(c, i % 10, i / 10), ++i;
    }
    gp->setRowStretch(10 + largas, 1);
    opcoes->addTab(p, QString::fromUtf8(aba.Titulo));
  }
  QCheckBox* precos = m_flags["PROD_EXIBEPANELPRECOS"];
  QObject::connect(precos, &QCheckBox::toggled, this, Guarda([this](bool on) {
    for (const char* c : {"PROD_EXIBECUSTOS", "PROD_EXIBEPRECOS", "PROD_EXIBEOUTROSPRECOS"}) {
      if (!on) m_flags[c]->setChecked(false);
      m_flags[c]->setEnabled(on);
    }
  }));
  v->addWidget(opcoes, 1);
  return w;
}

void TfrmUsuarios::MontaRegistro(QWidget* pagina)
{
  auto* v = new QVBoxLayout(pagina);
  pgcRegistro = new QTabWidget(pagina);
  pgcRegistro->setObjectName("pgcRegistro");
  pgcRegistro->addTab(PaginaDados(), "  &Dados Básicos  ");

  auto* menu = new QWidget(pgcRegistro);
  auto* vm = new QVBoxLayout(menu);
  lstMenu = new QListWidget(menu);
  lstMenu->setObjectName("lstMenu");
  vm->addWidget(lstMenu);
  auto* hm = new QHBoxLayout;
  auto* todos = Botao(menu, "btnSelecionarTodos", "Selecionar Todos");
  auto* nenhum = Botao(menu, "btnDesmarcarTodos", "Desmarcar Todos");
  hm->addWidget(todos);
  hm->addWidget(nenhum);
  vm->addLayout(hm);
  pgcRegistro->addTab(menu, "Personalização do Menu");
  auto marca = [this](bool on) {
    for (int i = 0; i < lstMenu->count(); ++i) lstMenu->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  QObject::connect(todos, &QPushButton::clicked, this, Guarda([marca] { marca(true); }));
  QObject::connect(nenhum, &QPushButton::clicked, this, Guarda([marca] { marca(false); }));

  grdCadastros = Grade(pgcRegistro, "grdCadastros",
                       {"Módulo", "Tela de Cadastro", "Incluir", "Alterar", "Deletar", "Relatório", "Detalhes", "Outros"});
  grdCadastros->horizontalHeader()->setStretchLastSection(false);
  grdCadastros->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  auto* cad = new QWidget(pgcRegistro);
  auto* vc = new QVBoxLayout(cad);
  auto* hc = new QHBoxLayout;
  // One box per right sets or clears its whole column.
  const char* const titulos[] = {"Incluir", "Alterar", "Deletar", "Relatório", "Detalhes", "Outros"};
  for (int c = 0; c < 6; ++c) {
    auto* todos = new QCheckBox(QString("Todos: ") + QString::fromUtf8(titulos[c]), cad);
    todos->setObjectName(QString("chkTodos") + kDireitos[c]);
    hc->addWidget(todos);
    QObject::connect(todos, &QCheckBox::clicked, this, Guarda([this, c](bool on) {
      for (int r = 0; r < grdCadastros->rowCount(); ++r)
        grdCadastros->item(r, 2 + c)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }));
  }
  vc->addLayout(hc);
  grdCadastros->setParent(cad);
  vc->addWidget(grdCadastros);
  QObject::connect(grdCadastros, &QTableWidget::itemChanged, this, Guarda([](QTableWidgetItem* item) {
    if (item->column() < 2) return;
    const QString texto = item->checkState() == Qt::Checked ? "Livre" : "Bloqueado";
    if (item->text() != texto) item->setText(texto);
  }));
  pgcRegistro->addTab(cad, " Cadastros ");

  QPushButton *add = nullptr, *rem = nullptr;
  edPermissaoDescricao = Edit(nullptr, "edPermissaoDescricao");
  edPermissaoDescricao->setPlaceholderText("Descrição");
  AbaLista(pgcRegistro, " Permissões Especiais ", edPermissao, "edPermissao", edPermissaoDescricao, grdEspeciais,
           "grdEspeciais", {"CÓDIGO", "DESCRIÇÃO"}, add, rem, "Permissao");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (Trim(S(edPermissao->text())).empty()) return;
    TfrmUsuariosLogic::AdicionaPermissao(m_u, S(edPermissao->text()),
                                      S(edPermissao->text()) + " - " + S(edPermissaoDescricao->text()));
    edPermissao->clear();
    edPermissaoDescricao->clear();
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdEspeciais);
    if (r < 0) return;
    edPermissao->setText(QString::number(m_u.Especiais[r].Codigo));
    m_u.Especiais.erase(m_u.Especiais.begin() + r);
    MostraListas();
  }));
  auto* todas = Botao(grdEspeciais->parentWidget(), "btnTodasPermissoes", "Adicionar todas as Permissões Especiais");
  static_cast<QVBoxLayout*>(grdEspeciais->parentWidget()->layout())->addWidget(todas);
  QObject::connect(todas, &QPushButton::clicked, this, Guarda([this] {
    m_logic.AddTodasPermissoesEspeciais(m_u);
    MostraListas();
  }));

  edModeloDescricao = Edit(nullptr, "edModeloDescricao");
  edModeloDescricao->setPlaceholderText("Descrição");
  AbaLista(pgcRegistro, " Modelos Específicos ", edModelo, "edModelo", edModeloDescricao, grdModelos, "grdModelos",
           {"MODELO", "DESCRIÇÃO"}, add, rem, "Modelo");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (edModelo->text().toInt() <= 0) return;
    m_u.Modelos.push_back({edModelo->text().toInt(), S(edModeloDescricao->text())});
    edModelo->clear();
    edModeloDescricao->clear();
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdModelos);
    if (r >= 0) m_u.Modelos.erase(m_u.Modelos.begin() + r);
    MostraListas();
  }));

  QLineEdit* nada = nullptr;
  cbAtalho = new QComboBox;
  cbAtalho->setObjectName("cbAtalho");
  cbAtalhoTecla = new QComboBox;
  cbAtalhoTecla->setObjectName("cbAtalhoTecla");
  for (const char* alvo : TfrmUsuariosLogic::AlvosAtalho()) {
    cbAtalho->addItem(QString::fromUtf8(alvo));
    cbAtalhoTecla->addItem(QString::fromUtf8(alvo));
  }
  AbaLista(pgcRegistro, "Atalhos", nada, {}, cbAtalho, grdAtalhos, "grdAtalhos", {"ORDEM", "ATALHO"}, add, rem, "Atalho");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (!m_logic.AdicionaAtalho(m_u, cbAtalho->currentIndex())) cbAtalho->setFocus();
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdAtalhos);
    if (r < 0) return;
    cbAtalho->setCurrentIndex(m_u.Atalhos[r].IDAtalho);
    m_logic.RemoveAtalho(m_u, static_cast<size_t>(r));
    MostraListas();
  }));

  auto* teclas = new QWidget;
  auto* ht = new QHBoxLayout(teclas);
  ht->setContentsMargins(0, 0, 0, 0);
  cbTecla = new QComboBox(teclas);
  cbTecla->setObjectName("cbTecla");
  for (int i = 1; i <= 12; ++i) cbTecla->addItem("F" + QString::number(i));
  ht->addWidget(cbAtalhoTecla, 1);
  ht->addWidget(cbTecla);
  AbaLista(pgcRegistro, "Atalho Teclado", nada, {}, teclas, grdAtalhosTecla, "grdAtalhosTecla", {"MENU", "ATALHO"}, add,
           rem, "Tecla");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (!m_logic.AdicionaAtalhoTecla(m_u, cbAtalhoTecla->currentIndex(), S(cbTecla->currentText()))) cbAtalhoTecla->setFocus();
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdAtalhosTecla);
    if (r >= 0) m_u.AtalhosTecla.erase(m_u.AtalhosTecla.begin() + r);
    MostraListas();
  }));

  edtDescCFOP = Edit(nullptr, "edtDescCFOP");
  edtDescCFOP->setPlaceholderText("Descrição");
  AbaLista(pgcRegistro, "CFOPs Específicos", edCFOP, "edCFOP", edtDescCFOP, grdCFOPs, "grdCFOPs", {"CÓDIGO", "DESCRIÇÃO"},
           add, rem, "CFOP");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (m_logic.AdicionaCFOP(m_u, edCFOP->text().toInt())) {
      edCFOP->clear();
      edtDescCFOP->clear();
    }
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdCFOPs);
    if (r < 0) return;
    edCFOP->setText(QString::number(m_u.CFOPs[r].Codigo));
    m_u.CFOPs.erase(m_u.CFOPs.begin() + r);
    MostraListas();
  }));
  edtDescOperacoes = Edit(nullptr, "edtDescOperacoes");
  edtDescOperacoes->setPlaceholderText("Descrição");
  AbaLista(pgcRegistro, "Operações Específicas", edOperacao, "edOperacao", edtDescOperacoes, grdOperacoes, "grdOperacoes",
           {"CÓDIGO", "DESCRIÇÃO"}, add, rem, "Operacao");
  QObject::connect(add, &QPushButton::clicked, this, Guarda([this] {
    if (m_logic.AdicionaOperacao(m_u, edOperacao->text().toInt())) {
      edOperacao->clear();
      edtDescOperacoes->clear();
    }
    MostraListas();
  }));
  QObject::connect(rem, &QPushButton::clicked, this, Guarda([this] {
    const int r = LinhaAtual(grdOperacoes);
    if (r < 0) return;
    edOperacao->setText(QString::number(m_u.Operacoes[r].Codigo));
    m_u.Operacoes.erase(m_u.Operacoes.begin() + r);
    MostraListas();
  }));
  v->addWidget(pgcRegistro, 1);

  // F3 in a code box searches what it takes; the descriptions only show what was chosen.
  for (QLineEdit* d : {edtDescCFOP, edtDescOperacoes}) d->setReadOnly(true);
  for (QLineEdit* d : {edtDescCFOP, edtDescOperacoes}) d->setFocusPolicy(Qt::NoFocus);
  const std::pair<QLineEdit*, TTipoBusca> buscas[] = {{edPermissao, TTipoBusca::tbPermissoesEspeciais},
                                                      {edCFOP, TTipoBusca::tbCFOP},
                                                      {edOperacao, TTipoBusca::tOperacao}};
  for (const auto& [edit, busca] : buscas) {
    edit->setToolTip("Pesquisar [F3]");
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edit, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f3, &QShortcut::activated, this, Guarda([this, b = busca] {
      if (AbreBusca) AbreBusca(b, [this](const TSelecaoBusca& s) { RecebeBusca(s); });
    }));
  }

  auto* barra = new QHBoxLayout;
  auto* gravar = Botao(pagina, "btnGravar", "&Gravar");
  auto* cancela = Botao(pagina, "btnCancela", "&Cancela");
  barra->addStretch(1);
  barra->addWidget(gravar);
  barra->addWidget(cancela);
  v->addLayout(barra);
  QObject::connect(gravar, &QPushButton::clicked, this, Guarda([this] { Grava(); }));
  QObject::connect(cancela, &QPushButton::clicked, this, Guarda([this] { AbreTela(); }));
}

bool TfrmUsuarios::EmEdicao() const noexcept { return pnPrincipal->currentIndex() == 1; }

bool TfrmUsuarios::ConfirmaAbandono()
{
  return m_logic.Mensagem().MostraMensagem(eMSG::CONF_OTHER, msgcadastro::ConfirmaAbandono) == MsgSim;
}

void TfrmUsuarios::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == grdUsuarios && btnAlterar->isVisible()) {
    handled = true;
    Altera();
  }
}

void TfrmUsuarios::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_logic.Mensagem().MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, {}, e.what());
  } catch (...) {
  }
}

int TfrmUsuarios::LinhaAtual(QTableWidget* grade) const { return grade->currentRow(); }

void TfrmUsuarios::AbreTela()
{
  pnPrincipal->setCurrentIndex(0);
  m_ativo = 1;
  edPesquisa->blockSignals(true);
  edPesquisa->clear();
  edPesquisa->blockSignals(false);
  pgcRegistro->setCurrentIndex(0);
  const TBotoesUsuarios b = m_logic.ConfigUser();
  btnIncluir->setVisible(b.Incluir);
  btnAlterar->setVisible(b.Alterar);
  btnApagar->setVisible(b.Apagar);
  btnListagens->setVisible(b.Listagens);
  btnDetalhes->setVisible(b.Detalhes);
  Pesquisa();
  edPesquisa->setFocus();
}

void TfrmUsuarios::ExibeAtivos(int ativo)
{
  m_ativo = ativo;
  Pesquisa();
}

void TfrmUsuarios::Pesquisa()
{
  m_linhas = m_logic.Pesquisa(S(edPesquisa->text()), m_ativo);
  grdUsuarios->setSortingEnabled(false);
  std::vector<QStringList> linhas;
  for (const TLinhaUsuario& l : m_linhas)
    linhas.push_back({QString::number(l.Codigo), Q(l.Login), Q(l.Nome), Q(l.Apelido), Q(l.Administrador)});
  Linhas(grdUsuarios, linhas);
  // The codes sort as numbers; the list opens by code, as it was read.
  for (int r = 0; r < grdUsuarios->rowCount(); ++r) grdUsuarios->item(r, 0)->setData(Qt::DisplayRole, m_linhas[r].Codigo);
  grdUsuarios->setSortingEnabled(true);
  if (!m_linhas.empty()) grdUsuarios->selectRow(0);
}

void TfrmUsuarios::Novo()
{
  m_u = m_logic.Novo();
  pnPrincipal->setCurrentIndex(1);
  edUsuario->setEnabled(true);
  MostraRegistro();
  edUsuario->setFocus();
}

void TfrmUsuarios::Altera()
{
  const int r = grdUsuarios->currentRow();
  const int codigo = r < 0 || !grdUsuarios->item(r, 0) ? 0 : grdUsuarios->item(r, 0)->text().toInt();
  std::optional<TUsuarioCadastro> u = m_logic.Altera(codigo);
  if (!u) {
    AbreTela();
    return;
  }
  m_u = std::move(*u);
  pnPrincipal->setCurrentIndex(1);
  edUsuario->setEnabled(m_u.Usuario != "ADMIN");
  MostraRegistro();
  edUsuario->setFocus();
}

void TfrmUsuarios::Grava()
{
  LeRegistro();
  if (m_logic.Grava(m_u)) {
    AbreTela();
    return;
  }
  // The field the refusal named takes the focus, on its tab.
  const std::string& campo = m_logic.CampoFalha();
  QWidget* w = campo == "USUARIO" ? edUsuario : campo == "IDPESSOA" ? edIDPessoa : campo == "SENHA" ? edSenha
               : campo == "CODIGOSEGUR" ? edCodSeguranca : nullptr;
  if (!w && m_flags.count(campo)) w = m_flags[campo];
  if (!w) return;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
      if (abas->indexOf(p) >= 0) abas->setCurrentWidget(p);
  w->setFocus();
}

void TfrmUsuarios::Deleta()
{
  const int r = grdUsuarios->currentRow();
  const int codigo = r < 0 || !grdUsuarios->item(r, 0) ? 0 : grdUsuarios->item(r, 0)->text().toInt();
  m_logic.Deleta(codigo);
  Pesquisa();
}

void TfrmUsuarios::Imprime(const char* modelo, report::TReportTable tabela)
{
  if (!m_relatorio) return;
  try {
    m_relatorio->LimpaVarRel();
    m_relatorio->frxRelatorio.SetDataSet(std::move(tabela));
    m_relatorio->Dm().prmRelatorio = modelo;
    m_relatorio->ShowReport();
  } catch (const std::exception& e) {
    m_relatorio->Dm().Mensagem().MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what());
  }
}

void TfrmUsuarios::Relatorio() { Imprime("usuarios", TfrmUsuariosLogic::TabelaListagem(m_linhas)); }

void TfrmUsuarios::Detalhes()
{
  const int r = grdUsuarios->currentRow();
  if (r < 0 || !grdUsuarios->item(r, 0)) return;
  try {
    Imprime("detalhe_usuarios", m_logic.TabelaDetalhe(grdUsuarios->item(r, 0)->text().toInt()));
  } catch (const std::exception& e) {
    if (m_relatorio) m_relatorio->Dm().Mensagem().MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what());
  }
}

void TfrmUsuarios::MostraRegistro()
{
  edUsuario->setText(Q(m_u.Usuario));
  edSenha->setText(Q(m_u.Senha));
  edCodSeguranca->setText(Q(m_u.CodigoSeguranca));
  edIDPessoa->setText(m_u.IDPessoa ? QString::number(m_u.IDPessoa) : QString());
  edPessoa->setText(Q(m_u.NomePessoa));
  edDias->setText(QString::number(m_u.DiasVencimento));
  edModeloPadrao->setText(m_u.ModeloPadrao > 0 ? QString::number(m_u.ModeloPadrao) : QString());
  (m_u.Admin == "Sim" ? rbAdminSim : rbAdminNao)->setChecked(true);
  for (auto& [coluna, caixa] : m_flags) caixa->setChecked(m_u.Flags[coluna] == 1);
  const bool precos = m_u.Flags["PROD_EXIBEPANELPRECOS"] == 1;
  for (const char* c : {"PROD_EXIBECUSTOS", "PROD_EXIBEPRECOS", "PROD_EXIBEOUTROSPRECOS"}) m_flags[c]->setEnabled(precos);

  lstMenu->clear();
  for (const TRestricaoMenu& r : m_u.Menu) {
    auto* item = new QListWidgetItem(Q(r.Texto), lstMenu);
    item->setData(Qt::UserRole, Q(r.Campo));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(r.Ativo ? Qt::Checked : Qt::Unchecked);
  }
  grdCadastros->setRowCount(static_cast<int>(m_u.Cadastros.size()));
  for (int i = 0; i < static_cast<int>(m_u.Cadastros.size()); ++i) {
    const TDireitoCadastro& d = m_u.Cadastros[i];
    grdCadastros->setItem(i, 0, new QTableWidgetItem(Q(d.Modulo)));
    grdCadastros->setItem(i, 1, new QTableWidgetItem(Q(d.Descricao)));
    const bool v[] = {d.Incluir, d.Alterar, d.Deletar, d.Relatorio, d.Detalhes, d.Outros};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(v[c] ? "Livre" : "Bloqueado");
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(v[c] ? Qt::Checked : Qt::Unchecked);
      grdCadastros->setItem(i, 2 + c, item);
    }
  }
  MostraListas();
}

void TfrmUsuarios::MostraListas()
{
  std::vector<QStringList> l;
  for (const auto& e : m_u.Especiais) l.push_back({QString::number(e.Codigo), Q(e.Descricao)});
  Linhas(grdEspeciais, l);
  l.clear();
  for (const auto& m : m_u.Modelos) l.push_back({QString::number(m.Codigo), Q(m.Descricao)});
  Linhas(grdModelos, l);
  l.clear();
  for (const auto& a : m_u.Atalhos) l.push_back({QString::number(a.Ordem), Q(a.Descricao)});
  Linhas(grdAtalhos, l);
  l.clear();
  for (const auto& k : m_u.AtalhosTecla) l.push_back({Q(k.IDMenu), Q(k.Tecla)});
  Linhas(grdAtalhosTecla, l);
  l.clear();
  for (const auto& c : m_u.CFOPs) l.push_back({QString::number(c.Codigo), Q(c.Descricao)});
  Linhas(grdCFOPs, l);
  l.clear();
  for (const auto& o : m_u.Operacoes) l.push_back({QString::number(o.Codigo), Q(o.Descricao)});
  Linhas(grdOperacoes, l);
}

void TfrmUsuarios::LeRegistro()
{
  m_u.Usuario = S(edUsuario->text());
  m_u.Senha = S(edSenha->text());
  m_u.CodigoSeguranca = S(edCodSeguranca->text());
  m_u.IDPessoa = edIDPessoa->text().toInt();
  m_u.NomePessoa = S(edPessoa->text());
  m_u.DiasVencimento = edDias->text().toInt();
  m_u.ModeloPadrao = edModeloPadrao->text().toInt() > 0 ? edModeloPadrao->text().toInt() : -1;
  m_u.Admin = rbAdminSim->isChecked() ? "Sim" : "Não";
  for (auto& [coluna, caixa] : m_flags) m_u.Flags[coluna] = caixa->isChecked() ? 1 : 0;
  for (int i = 0; i < lstMenu->count() && i < static_cast<int>(m_u.Menu.size()); ++i)
    m_u.Menu[i].Ativo = lstMenu->item(i)->checkState() == Qt::Checked;
  for (int i = 0; i < grdCadastros->rowCount() && i < static_cast<int>(m_u.Cadastros.size()); ++i) {
    TDireitoCadastro& d = m_u.Cadastros[i];
    bool* v[] = {&d.Incluir, &d.Alterar, &d.Deletar, &d.Relatorio, &d.Detalhes, &d.Outros};
    for (int c = 0; c < 6; ++c) *v[c] = grdCadastros->item(i, 2 + c)->checkState() == Qt::Checked;
  }
}

void TfrmUsuarios::RecebeBusca(const TSelecaoBusca& s)
{
  auto campo = [&s](const std::string& nome) {
    for (const TEscrita& e : s.Escritas)
      if (e.Destino == nome && !e.Valor.IsNull()) return e.Valor.AsString();
    return std::string();
  };
  auto linha = [&s](const char* coluna) {
    const auto it = s.Linha.find(coluna);
    return it == s.Linha.end() || it->second.IsNull() ? std::string() : it->second.AsString();
  };
  switch (s.Busca) {
  case TTipoBusca::tOperacao:
    if (campo("recBuscaOperacoes.CODIGO").empty()) return;
    recBuscaOperacoes.OnClear();
    recBuscaOperacoes.CODIGO = campo("recBuscaOperacoes.CODIGO");
    recBuscaOperacoes.DESCRICAO = campo("recBuscaOperacoes.DESCRICAO");
    edOperacao->setText(Q(recBuscaOperacoes.CODIGO));
    edtDescOperacoes->setText(Q(recBuscaOperacoes.DESCRICAO));
    edOperacao->setFocus();
    break;
  case TTipoBusca::tbCFOP:
    if (campo("recBuscaCFOP.CODIGO").empty()) return;
    recBuscaCFOP.OnClear();
    recBuscaCFOP.CODIGO = campo("recBuscaCFOP.CODIGO");
    recBuscaCFOP.CFOP = campo("recBuscaCFOP.CFOP");
    recBuscaCFOP.DESCRICAO = campo("recBuscaCFOP.DESCRICAO");
    edCFOP->setText(Q(recBuscaCFOP.CODIGO));
    edtDescCFOP->setText(Q(recBuscaCFOP.DESCRICAO));
    edCFOP->setFocus();
    break;
  case TTipoBusca::tbPermissoesEspeciais:
    if (campo("PermissaoEspecial.CODIGO").empty()) return;
    PermissaoEspecial.OnClear();
    PermissaoEspecial.CODIGO = campo("PermissaoEspecial.CODIGO");
    PermissaoEspecial.DESCRICAO = campo("PermissaoEspecial.DESCRICAO");
    // The add button writes "code - description" itself: the box beside the code holds the right's name.
    edPermissao->setText(Q(PermissaoEspecial.CODIGO));
    edPermissaoDescricao->setText(Q(linha("DESCRICAO")));
    edPermissao->setFocus();
    break;
  default:
    break;
  }
}
