#include "registers/people/uPessoas.h"

#include "registers/lookups/uConsultaCNPJ.h"
#include "registers/search/uBuscas.h"

#include "registers/people/uPessoasDados.h"

#include "core/routines/uConversoes.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/documents/uRelatorio.h"
#include "core/documents/uRetornaCadastros.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

TfrmPessoas* frmPessoas = nullptr;

namespace {

constexpr const char* kSintegra = "http://www.sintegra.gov.br";

QString Q(const std::string& s)
{
  return QString::fromStdString(s);
}

std::string S(const QString& s)
{
  return s.toStdString();
}

// The list's columns; those the company hides (CLI_MOSTRA...) stay out of sight.
std::vector<ui::TGridColumn> ColunasPessoas(db::ClientDataSet* config)
{
  auto mostra = [config](const char* c) { return ConfigInteiro(config, c) == 1; };
  return {{"CODIGO", "CÓDIGO", 70},
          {"NOME", "NOME", 260},
          {"APELIDO", "APELIDO/FANTASIA", 180, mostra("CLI_MOSTRAAPELIDO")},
          {"CPFCNPJ", "CPF/CNPJ", 120},
          {"ENDERECO", "ENDEREÇO", 200, mostra("CLI_MOSTRAENDERECO")},
          {"NUMERORUA", "Nº", 50, mostra("CLI_MOSTRANUMERO")},
          {"BAIRRO", "BAIRRO", 120, mostra("CLI_MOSTRABAIRRO")},
          {"COMPLEMENTO", "COMPLEMENTO", 120, mostra("CLI_MOSTRACOMPLE")},
          {"CEP", "CEP", 80, mostra("CLI_MOSTRACEP")},
          {"CIDADE_1", "CIDADE", 140, mostra("CLI_MOSTRACIDADE")},
          {"ESTADO", "UF", 40, mostra("CLI_MOSTRAUF")},
          {"CXPOSTAL", "CX. POSTAL", 70, mostra("CLI_MOSTRACX")},
          {"FONE01", "FONE 01", 110, mostra("CLI_MOSTRAFONE01")},
          {"FONE02", "FONE 02", 110, mostra("CLI_MOSTRAFONE02")},
          {"FONE03", "FONE 03", 110, mostra("CLI_MOSTRAFONE03")},
          {"FONE04", "FONE 04", 110, mostra("CLI_MOSTRAFONE04")},
          {"CELULAR", "CELULAR", 110, mostra("CLI_MOSTRACELULAR")},
          {"CONTATO", "CONTATO", 120, mostra("CLI_MOSTRACONTATO")}};
}

TCadastroTela Exige(const TPessoasTela& t)
{
  if (!t.Cadastros) throw Exception("TfrmPessoas: the registers data module is required");
  TCadastroTela c = t.Cadastro;
  c.AtrasoPesquisa = ConfigInteiro(t.Config, "CLI_DELAYBUSCA");
  return c;
}

// A grid of "caption control" pairs laid out in `colunas` columns.
class TGrade {
public:
  TGrade(QWidget* pai, int colunas) : m_pai(pai), m_g(new QGridLayout(pai)), m_colunas(colunas)
  {
    m_g->setContentsMargins(6, 2, 6, 2);
    m_g->setVerticalSpacing(2);
  }
  template <class W>
  W* Add(const QString& caption, W* w, int largura = 1)
  {
    if (m_col + largura > m_colunas) Quebra();
    auto* l = new ui::TLabel(m_pai, "lb" + w->objectName(), caption);
    l->setBuddy(w->focusProxy() ? w->focusProxy() : w);
    m_g->addWidget(l, m_linha, m_col * 2, Qt::AlignRight);
    // A field of one column stays narrow, so that three fit across the screen.
    if (largura == 1 && qobject_cast<QLineEdit*>(w)) w->setMaximumWidth(220);
    m_g->addWidget(w, m_linha, m_col * 2 + 1, 1, largura * 2 - 1);
    m_col += largura;
    if (m_col >= m_colunas) Quebra();
    return w;
  }
  void Linha(QWidget* w)
  {
    if (m_col) Quebra();
    m_g->addWidget(w, m_linha, 0, 1, m_colunas * 2);
    Quebra();
  }
  void Quebra()
  {
    m_col = 0;
    ++m_linha;
  }
  void Fim() { m_g->setRowStretch(m_linha + 1, 1); m_g->setColumnStretch(m_colunas * 2, 1); }
  QGridLayout* Layout() const { return m_g; }

private:
  QWidget* m_pai;
  QGridLayout* m_g;
  int m_colunas;
  int m_linha = 0;
  int m_col = 0;
};

// A data-aware edit of field `campo`, and a check box storing 1 or 0.
ui::TDBEdit* Edit(ui::TDataSource& ds, QWidget* pai, const char* nome, const char* campo)
{
  auto* e = new ui::TDBEdit(pai, nome);
  e->SetDataSource(&ds);
  e->SetDataField(campo);
  return e;
}

ui::TDBCheckBox* Caixa(ui::TDataSource& ds, QWidget* pai, const char* nome, const char* caption, const char* campo)
{
  auto* c = new ui::TDBCheckBox(pai, nome);
  c->setText(caption);
  c->SetValues(Variant(1), Variant(0));
  c->SetDataSource(&ds);
  c->SetDataField(campo);
  return c;
}

// The radio buttons of a group in `colunas` columns (the form's groups are laid out across, to fit
// the screen).
void Colunas(QGroupBox* g, int colunas)
{
  const QList<QRadioButton*> botoes = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  delete g->layout();
  auto* l = new QGridLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  l->setVerticalSpacing(0);
  for (int i = 0; i < botoes.size(); ++i) l->addWidget(botoes[i], i / colunas, i % colunas);
}

// Check boxes in `colunas` columns, in one row of a grid.
QWidget* Caixas(QWidget* pai, const std::vector<QWidget*>& caixas, int colunas)
{
  auto* w = new QWidget(pai);
  auto* l = new QGridLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setVerticalSpacing(0);
  for (size_t i = 0; i < caixas.size(); ++i) l->addWidget(caixas[i], static_cast<int>(i) / colunas, static_cast<int>(i) % colunas);
  return w;
}

// A page's content that scrolls when the window is smaller than it.
QWidget* Rolagem(ui::TTabSheet* pagina)
{
  auto* v = new QVBoxLayout(pagina);
  v->setContentsMargins(0, 0, 0, 0);
  auto* r = new QScrollArea(pagina);
  r->setObjectName("sb" + pagina->objectName().mid(2));
  r->setWidgetResizable(true);
  r->setFrameShape(QFrame::NoFrame);
  auto* w = new QWidget(r);
  r->setWidget(w);
  v->addWidget(r);
  return w;
}

// The choices of a list: a first empty line ("" none), then the rows' key and text.
void Preenche(QComboBox* cb, const db::ClientDataSet& lista, const char* chave, const char* texto, const Variant& atual,
              bool vazio = true)
{
  const QSignalBlocker b(cb);
  cb->clear();
  if (vazio) cb->addItem(QString());
  if (lista.Active())
    for (int r = 1; r <= lista.RecordCount(); ++r)
      cb->addItem(Q(lista.ValueAt(r, texto).IsNull() ? std::string() : lista.ValueAt(r, texto).AsString()),
                  lista.ValueAt(r, chave).AsInteger());
  int i = vazio ? 0 : -1;
  if (!atual.IsNull())
    for (int k = 0; k < cb->count(); ++k)
      if (cb->itemData(k).isValid() && cb->itemData(k).toInt() == atual.AsInteger()) i = k;
  cb->setCurrentIndex(i);
}

Variant Escolha(const QComboBox* cb)
{
  const QVariant d = cb->currentData();
  return d.isValid() ? Variant(d.toInt()) : Variant();
}

} // namespace

TfrmPessoas::TfrmPessoas(QWidget* owner, const TPessoasTela& tela)
    : TfrmCadastro(owner, "frmPessoas", "Cadastro de Pessoas",
                   std::make_unique<TfrmPessoasLogic>(*tela.Cadastro.dm, *tela.Cadastros, *tela.Cadastro.Mensagem,
                                                      *tela.Cadastro.Relatorio, tela.Cadastro.Contexto.User,
                                                      tela.Cadastro.Contexto.Empresa, tela.Config,
                                                      &tela.Cadastro.dm->REVuCEP1),
                   Exige(tela), ColunasPessoas(tela.Config)),
      m_tp(tela), m_pessoas(static_cast<TfrmPessoasLogic&>(Logic())), dsPlano(m_pessoas.cdsPlano),
      dsBonus(tela.Cadastros->cdsBonus), dsTributacao(m_pessoas.cdsTributacao)
{
  m_pessoas.ReplicaCadastroBancos = tela.ReplicaCadastroBancos;
  m_pessoas.VerificaPermissaoEspecial = tela.VerificaPermissaoEspecial;
  m_pessoas.IDFuncionario = tela.IDFuncionario;
  try {
    m_pessoas.PastaFotos = TRelatorio(*tela.Cadastro.dm).ShowArquivos() + "Relatorios/Pessoas/";
  } catch (const std::exception&) {
    m_pessoas.PastaFotos = "Relatorios/Pessoas/";
  }
  if (tela.Cadastro.dm->configini)
    m_pessoas.OrdemLista = tela.Cadastro.dm->configini->ReadString("PESSOAS", "ORDEM", "CODIGO");
  ConstroiConsulta();
  ConstroiBasicos();
  ConstroiPaginas();
  Liga();
}

TfrmPessoas::~TfrmPessoas()
{
  if (frmPessoas == this) frmPessoas = nullptr;
}

void TfrmPessoas::ConstroiConsulta()
{
  auto* filtros = new ui::TPanel(pnConsulta, "pnSuperio");
  auto* h = new QHBoxLayout(filtros);
  h->setContentsMargins(0, 0, 0, 0);
  rgPessoas = new ui::TRadioGroup(filtros, "rgPessoas");
  rgPessoas->setTitle(" Tipos de Pessoas ");
  rgPessoas->SetItems({"Todos", "Clientes", "Fornecedores", "Funcionários", "Transportador", "Vendedor", "CPF na Nota",
                       "Representantes", "Operadora"});
  rgTipo = new ui::TRadioGroup(filtros, "rgTipo");
  rgTipo->setTitle(" Tipos de Pesquisa ");
  rgTipo->SetItems({"Tudo*", "Nome", "Código", "CPF/CNPJ", "RG/IE", "Cidade", "Vendedor"});
  rgTipoBusca = new ui::TRadioGroup(filtros, "rgTipoBusca");
  rgTipoBusca->setTitle("Tipo de Busca ");
  rgTipoBusca->SetItems({"Simples", "Detalhada"});
  Colunas(rgPessoas, 3);
  Colunas(rgTipo, 3);
  Colunas(rgTipoBusca, 2);
  for (ui::TRadioGroup* g : {rgPessoas, rgTipo}) h->addWidget(g);
  // The kind of search and the two lists stand one above the other, so that the row stays narrower
  // than the screen.
  auto* lados = new QWidget(filtros);
  auto* vl = new QVBoxLayout(lados);
  vl->setContentsMargins(0, 0, 0, 0);
  vl->setSpacing(0);
  vl->addWidget(rgTipoBusca);
  auto* f = new QFormLayout;
  vl->addLayout(f);
  dblcClassificacaoFrente = new QComboBox(lados);
  dblcClassificacaoFrente->setObjectName("dblcClassificacaoFrente");
  dblcVendedorFrente = new QComboBox(lados);
  dblcVendedorFrente->setObjectName("dblcVendedorFrente");
  for (QComboBox* c : {dblcClassificacaoFrente, dblcVendedorFrente}) c->setMinimumWidth(160);
  f->setRowWrapPolicy(QFormLayout::WrapAllRows);
  f->setVerticalSpacing(0);
  auto limpa = [&](QComboBox* c, const char* nome) {
    auto* w = new QWidget(lados);
    auto* hl = new QHBoxLayout(w);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(c);
    auto* b = new ui::TBitBtn(w, nome, "✕");
    b->setToolTip("Limpar");
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(28);
    hl->addWidget(b);
    return std::pair{w, b};
  };
  auto [wc, bc] = limpa(dblcClassificacaoFrente, "Image3");
  auto [wv, bv] = limpa(dblcVendedorFrente, "Image4");
  f->addRow("Classificação:", wc);
  f->addRow("Vendedor:", wv);
  h->addWidget(lados);
  h->addStretch(1);
  connect(bc, &QPushButton::clicked, this, Guarda([this] {
    dblcClassificacaoFrente->setCurrentIndex(0);
  }));
  connect(bv, &QPushButton::clicked, this, Guarda([this] { dblcVendedorFrente->setCurrentIndex(0); }));

  gbPesquisaDetalhada = new ui::TGroupBox(pnConsulta, "gbPesquisaDetalhada");
  gbPesquisaDetalhada->setTitle(" Pesquisa ");
  auto* hd = new QHBoxLayout(gbPesquisaDetalhada);
  auto campo = [&](const char* rotulo, QWidget* w) {
    hd->addWidget(new ui::TLabel(gbPesquisaDetalhada, QString("lb") + w->objectName(), rotulo));
    hd->addWidget(w);
  };
  edEndereco1 = new ui::TEdit(gbPesquisaDetalhada, "edEndereco1");
  edBairro1 = new ui::TEdit(gbPesquisaDetalhada, "edBairro1");
  for (ui::TEdit* e : {edEndereco1, edBairro1}) e->SetUpperCase(true);
  edTel1 = new ui::TEdit(gbPesquisaDetalhada, "edTel1");
  edTel1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9()\\- ]{0,16}"), edTel1));
  edDataUltimaCompra = new QLineEdit(gbPesquisaDetalhada);
  edDataUltimaCompra->setObjectName("edDataUltimaCompra");
  edDataUltimaCompra->setInputMask("99/99/9999;_");
  edDataUltimaCompra->setMaximumWidth(100);
  campo("Endereço:", edEndereco1);
  campo("Bairro:", edBairro1);
  campo("Telefone:", edTel1);
  campo("Data Última Compra", edDataUltimaCompra);
  auto* limpar = new ui::TBitBtn(gbPesquisaDetalhada, "btnLimpas", "Li&mpar");
  auto* pesquisar = new ui::TBitBtn(gbPesquisaDetalhada, "btnPesquisar", "Pes&quisar");
  hd->addWidget(limpar);
  hd->addWidget(pesquisar);
  connect(limpar, &QPushButton::clicked, this, Guarda([this] {
    for (QLineEdit* e : {static_cast<QLineEdit*>(edEndereco1), static_cast<QLineEdit*>(edBairro1),
                         static_cast<QLineEdit*>(edTel1), edDataUltimaCompra})
      e->clear();
  }));
  connect(pesquisar, &QPushButton::clicked, this, Guarda([this] { PesquisaTela(); }));

  auto* detalhe = new ui::TGroupBox(pnConsulta, "GroupBox10");
  detalhe->setTitle("Detalhe do Cliente");
  auto* vd = new QVBoxLayout(detalhe);
  ListBox1 = new QListWidget(detalhe);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFocusPolicy(Qt::NoFocus);
  ListBox1->setMaximumHeight(80);
  vd->addWidget(ListBox1);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  Incluir1 = MainMenu1->addAction("&I - INCLUIR");
  Incluir1->setObjectName("Incluir1");
  Alterar1 = MainMenu1->addAction("&A - ALTERAR");
  Alterar1->setObjectName("Alterar1");
  layout()->setMenuBar(MainMenu1);
  MainMenu1->hide();
  // The hidden buttons of the upper group do the work, as they do outside the picker.
  connect(Incluir1, &QAction::triggered, this, Guarda([this] { btnIncluir->click(); }));
  connect(Alterar1, &QAction::triggered, this, Guarda([this] { btnAlterar->click(); }));

  // "Relatórios [F9]": the person's prints, beside the list's own.
  btnRelatorios = new ui::TBitBtn(pnInferior, "btnRelatorios", "Relatórios [F9]");
  qobject_cast<QHBoxLayout*>(pnInferior->layout())->insertWidget(1, btnRelatorios);
  pmRelatorios = new QMenu(this);
  pmRelatorios->setObjectName("pmRelatorios");
  std::map<std::string, QMenu*> grupos;
  for (const TRelatorioPessoa& r : RelatoriosPessoa()) {
    QMenu* m = pmRelatorios;
    if (*r.Grupo) {
      QMenu*& g = grupos[r.Grupo];
      if (!g) g = pmRelatorios->addMenu(r.Grupo);
      m = g;
    }
    QAction* a = m->addAction(r.Caption);
    a->setObjectName(r.Nome);
    const std::string nome = r.Nome;
    connect(a, &QAction::triggered, this, Guarda([this, nome] { m_pessoas.RelatorioPessoa(nome); }));
  }
  connect(btnRelatorios, &QPushButton::clicked, this, Guarda([this] { MostraRelatorios(); }));

  auto* v = qobject_cast<QVBoxLayout*>(pnConsulta->layout());
  v->insertWidget(1, filtros);
  v->insertWidget(2, gbPesquisaDetalhada);
  v->insertWidget(4, detalhe);
}

void TfrmPessoas::ConstroiBasicos()
{
  // The first page is laid out by groups, as the register's users know it.
  QWidget* campos = tsBasicos->findChild<QWidget*>("pnCampos");
  auto* raiz = new QVBoxLayout;
  flBasicos->addRow(raiz);
  auto ed = [this](QWidget* pai, const char* nome, const char* campo) { return Edit(dsCad, pai, nome, campo); };
  auto radio = [this](QWidget* pai, const char* nome, const char* titulo, const char* campo,
                      std::vector<std::string> itens, std::vector<Variant> valores) {
    auto* r = new ui::TDBRadioGroup(pai, nome);
    r->setTitle(titulo);
    r->SetItems(itens, std::move(valores));
    r->SetDataSource(&dsCad);
    r->SetDataField(campo);
    return r;
  };
  auto check = [this](QWidget* pai, const char* nome, const char* caption, const char* campo) {
    return Caixa(dsCad, pai, nome, caption, campo);
  };

  auto* topo = new QHBoxLayout;
  auto* tipo = new ui::TGroupBox(campos, "gbTipoPessoa");
  tipo->setTitle(" Tipo Pessoa ");
  auto* gt = new QGridLayout(tipo);
  cbCliente = new QCheckBox("Cliente", tipo);
  cbCliente->setObjectName("cbCliente");
  cbFornecedor = new QCheckBox("Fornecedor", tipo);
  cbFornecedor->setObjectName("cbFornecedor");
  cbFuncionario = new QCheckBox("Funcioná&rio", tipo);
  cbFuncionario->setObjectName("cbFuncionario");
  gt->addWidget(cbCliente, 0, 0);
  gt->addWidget(cbFornecedor, 1, 0);
  gt->addWidget(cbFuncionario, 2, 0);
  gt->addWidget(check(tipo, "dbcbRepresentante", "Representante", "REPRESENTANTE"), 0, 1);
  gt->addWidget(check(tipo, "dbcbTransportador", "Transportador", "TRANSPORTADOR"), 1, 1);
  gt->addWidget(check(tipo, "dbcbMotorista", "Motorista", "MOTORISTA"), 2, 1);
  gt->addWidget(check(tipo, "dbcbOperadora", "Operadora Cartão", "OPERADORACARTAO"), 3, 1);
  topo->addWidget(tipo);
  // The person's choices in three rows of groups, each group's options across, so that the row stays
  // narrower than the screen.
  auto* escolhas = new QGridLayout;
  escolhas->setSpacing(4);
  auto poe = [&](QGroupBox* g, int linha, int coluna, int largura = 1) {
    Colunas(g, static_cast<int>(g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).size()));
    escolhas->addWidget(g, linha, coluna, 1, largura);
  };
  rgFisicaJuridica = radio(campos, "rgFisicaJuridica", " Fisica / Jurídica ", "PESSOAFISICAJURIDICA",
                           {"Fisica", "Jurídica"}, {Variant("F"), Variant("J")});
  poe(rgFisicaJuridica, 0, 0);
  poe(radio(campos, "rgConsumidorFinal", " Consumidor Final?", "CONSUMIDORFINAL", {"Não", "Sim"},
            {Variant(0), Variant(1)}),
      0, 1);
  poe(radio(campos, "rgContribuinteIPI", " Contribuinte IPI", "CONTRIBUINTEIPI", {"Sim", "Não"},
            {Variant(1), Variant(0)}),
      1, 0);
  rgSexo = radio(campos, "rgSexo", " Sexo ", "SEXO", {"Masculino", "Feminino", "Outro"},
                 {Variant("M"), Variant("F"), Variant("O")});
  poe(rgSexo, 2, 0, 2);
  dbrgContribuinte = new ui::TRadioGroup(campos, "dbrgContribuinte");
  dbrgContribuinte->setTitle(" Contribuinte ICMS ");
  dbrgContribuinte->SetItems({"Sim", "Não", "Isento"});
  poe(dbrgContribuinte, 1, 1);
  topo->addLayout(escolhas);
  topo->addStretch(1);
  raiz->addLayout(topo);

  auto* principal = new ui::TGroupBox(campos, "gbPrincipal");
  principal->setTitle(" Principal ");
  TGrade gp(principal, 2);
  dbedNome = gp.Add("Nome:", ed(principal, "dbedNome", "NOME"), 2);
  gp.Add("Apelido:", ed(principal, "dbedApelido", "APELIDO"));
  lbApelido = principal->findChild<ui::TLabel*>("lbdbedApelido");
  dbedCPF = gp.Add("CPF:", ed(principal, "dbedCPF", "CPFCNPJ"));
  dbedCPF->SetDigitos(14);
  lbCPF = principal->findChild<ui::TLabel*>("lbdbedCPF");
  dbedRG = gp.Add("RG/ Doc[1] Estrangeiro", ed(principal, "dbedRG", "RGIE"));
  lbRG = principal->findChild<ui::TLabel*>("lbdbedRG");
  gp.Add("SSP / Doc[2] Estrangeiro", ed(principal, "dbedOrigem", "ORIGEMRG"));
  gp.Add("Fone 01:", ed(principal, "dbedFone01", "FONE01"))->SetDigitos(16);
  dtNascimento = new QLineEdit(principal);
  dtNascimento->setObjectName("dtNascimento");
  dtNascimento->setInputMask("99/99/9999;_");
  dtNascimento->setMaximumWidth(100);
  gp.Add("Nascim:", dtNascimento);
  lbNascimento = principal->findChild<ui::TLabel*>("lbdtNascimento");
  dblcClassificacao = new QComboBox(principal);
  dblcClassificacao->setObjectName("dblcClassificacao");
  gp.Add("Classificação:", dblcClassificacao);
  dblcVendedor = new QComboBox(principal);
  dblcVendedor->setObjectName("dblcVendedor");
  gp.Add("Vendedor:", dblcVendedor);
  auto* rota = ed(principal, "edCadRotas", "IDROTAS");
  rota->SetReadOnly(true);
  gp.Add("Rota:", rota);
  edCadRotasDescricao = new ui::TEdit(principal, "edCadRotasDescricao");
  edCadRotasDescricao->setReadOnly(true);
  edCadRotasDescricao->setFocusPolicy(Qt::NoFocus);
  gp.Add("", edCadRotasDescricao);
  auto* botoes = new QWidget(principal);
  auto* hb = new QHBoxLayout(botoes);
  hb->setContentsMargins(0, 0, 0, 0);
  auto* btnRota = new ui::TBitBtn(botoes, "btnRotas", "Rota...");
  btnSintegra = new ui::TBitBtn(botoes, "btnSintegra", "S&integra");
  btnReceita = new ui::TBitBtn(botoes, "btnReceita", "Baixar cadastro da Receita Federal");
  auto* remCl = new ui::TBitBtn(botoes, "btnRemoveClassificacao", "Remove Classificação");
  auto* remVd = new ui::TBitBtn(botoes, "btnRemoveVendedor", "Remover Vendedor");
  for (QPushButton* b : {static_cast<QPushButton*>(btnRota), static_cast<QPushButton*>(btnSintegra),
                         static_cast<QPushButton*>(btnReceita), static_cast<QPushButton*>(remCl),
                         static_cast<QPushButton*>(remVd)})
    hb->addWidget(b);
  hb->addStretch(1);
  gp.Linha(botoes);
  gp.Fim();
  raiz->addWidget(principal);
  for (const char* n : {"dbedNome", "dbedApelido", "dbedOrigem"})
    principal->findChild<ui::TDBEdit*>(n)->SetCharCase(ui::TEditCharCase::ecUpperCase);
  connect(remCl, &QPushButton::clicked, this, Guarda([this] { dblcClassificacao->setCurrentIndex(0); }));
  connect(remVd, &QPushButton::clicked, this, Guarda([this] { dblcVendedor->setCurrentIndex(0); }));
  connect(btnRota, &QPushButton::clicked, this, Guarda([this] { Busca(static_cast<int>(TTipoBusca::tRotas), static_cast<int>(TTipoRetorno::trCliForn)); }));
  connect(btnSintegra, &QPushButton::clicked, this, Guarda([this] {
    std::string url = kSintegra;
    if (m_tp.Cadastro.dm->configini) url = m_tp.Cadastro.dm->configini->ReadString("PESSOAS", "SINTEGRA", kSintegra);
    if (m_tp.AbreNavegador) m_tp.AbreNavegador(url);
    else QDesktopServices::openUrl(QUrl(Q(url)));
  }));
  connect(btnReceita, &QPushButton::clicked, this, Guarda([this] {
    LeCampos();
    m_pessoas.BaixarReceita([this] {
      TConsultaCNPJTela t;
      t.Mensagem = m_tp.Cadastro.Mensagem;
      t.Contexto = m_tp.Cadastro.Contexto;
      t.Configuracao = m_tp.Cadastro.dm->configini.get();
      t.Secret = &m_tp.Cadastro.dm->Secret();
      auto* f = new TfrmConsultaCNPJ(this, t);
      const std::string doc = Trim(m_pessoas.cdsCad.FieldByName("CPFCNPJ").AsString());
      if (doc.size() == 14)
        if (auto* e = f->findChild<QLineEdit*>("editCNPJ")) e->setText(Q(doc));
      f->ShowModal();
      f->Release();
    });
    MostraCampos();
  }));

  auto* endereco = new ui::TGroupBox(campos, "gbEndereco");
  endereco->setTitle(" Dados Endereço ");
  TGrade ge(endereco, 3);
  dbedEndereco = ge.Add("Endereço:", ed(endereco, "dbedEndereco", "ENDERECO"), 2);
  dbedNumero = ge.Add("Numero:", ed(endereco, "dbedNumero", "NUMERORUA"));
  dbedBairro = ge.Add("Bairro:", ed(endereco, "dbedBairro", "BAIRRO"));
  ge.Add("Complemento:", ed(endereco, "dbedComplemento", "COMPLEMENTO"));
  auto* cep = new QWidget(endereco);
  auto* hc = new QHBoxLayout(cep);
  hc->setContentsMargins(0, 0, 0, 0);
  dbedCEP = ed(cep, "dbedCEP", "CEP");
  dbedCEP->SetDigitos(8);
  auto* buscar = new ui::TBitBtn(cep, "btnBuscarCEP", "&Buscar");
  hc->addWidget(dbedCEP);
  hc->addWidget(buscar);
  cep->setObjectName("pnCEP");
  cep->setFocusProxy(dbedCEP);
  ge.Add("CE&P:", cep);
  auto* cidade = new QWidget(endereco);
  auto* hci = new QHBoxLayout(cidade);
  hci->setContentsMargins(0, 0, 0, 0);
  auto* cod = ed(cidade, "dbedCidadeID", "CIDADE");
  cod->SetReadOnly(true);
  cod->setFocusPolicy(Qt::NoFocus);
  cod->setMaximumWidth(70);
  edCidade = new ui::TEdit(cidade, "edCidade");
  edCidade->setReadOnly(true);
  edCidade->setToolTip("F3 procura a cidade");
  auto* btnCidade = new ui::TBitBtn(cidade, "btnCidade", "...");
  btnCidade->setMaximumWidth(32);
  hci->addWidget(cod);
  hci->addWidget(edCidade, 1);
  hci->addWidget(btnCidade);
  cidade->setObjectName("pnCidade");
  cidade->setFocusProxy(edCidade);
  ge.Add("Cidade:", cidade, 2);
  ge.Fim();
  raiz->addWidget(endereco);
  for (ui::TDBEdit* e : endereco->findChildren<ui::TDBEdit*>()) e->SetCharCase(ui::TEditCharCase::ecUpperCase);
  connect(buscar, &QPushButton::clicked, this, Guarda([this] {
    m_pessoas.BuscarCEP();
    edCidade->setText(Q(m_pessoas.edCidade));
  }));
  connect(btnCidade, &QPushButton::clicked, this, Guarda([this] {
    Busca(static_cast<int>(TTipoBusca::tCidades), static_cast<int>(TTipoRetorno::trCliForn));
  }));

  auto* obs = new ui::TGroupBox(campos, "gbObservacoes");
  obs->setTitle(" Observações E Referências Comerciais");
  auto* ho = new QHBoxLayout(obs);
  auto* memo = new ui::TDBMemo(obs, "dbmRestricao");
  memo->SetDataSource(&dsCad);
  memo->SetDataField("RESTRICAOMOTIVO");
  memo->setMaximumHeight(80);
  ho->addWidget(memo, 1);
  auto* orgao = radio(obs, "rgOrgaoGoverno", "Orgão Governo", "TPENTEGOV", {"Nenhum", "Federal", "Estadual", "DF", "Municipal"},
                      {Variant(0), Variant(1), Variant(2), Variant(3), Variant(4)});
  Colunas(orgao, 2);
  ho->addWidget(orgao);
  pnFoto = new ui::TPanel(obs, "pnFoto");
  auto* vf = new QVBoxLayout(pnFoto);
  imFoto = new ui::TLabel(pnFoto, "imFoto");
  imFoto->setFixedSize(100, 70);
  imFoto->setAlignment(Qt::AlignCenter);
  imFoto->setFrameShape(QFrame::Box);
  vf->addWidget(imFoto);
  auto* hf = new QHBoxLayout;
  auto* localizar = new ui::TBitBtn(pnFoto, "btnLocalizar", "Locali&zar");
  auto* remover = new ui::TBitBtn(pnFoto, "btnRemoverImagem", "Remover Imagem");
  btnCamera = new ui::TBitBtn(pnFoto, "btnCamera", "📷");
  btnCamera->setVisible(m_tp.Camera != nullptr);
  hf->addWidget(localizar);
  hf->addWidget(remover);
  hf->addWidget(btnCamera);
  vf->addLayout(hf);
  ho->addWidget(pnFoto);
  raiz->addWidget(obs);
  connect(localizar, &QPushButton::clicked, this, Guarda([this] {
    const std::string arquivo = m_tp.EscolheArquivoFoto
                                    ? m_tp.EscolheArquivoFoto()
                                    : S(QFileDialog::getOpenFileName(this, "Localizar", {}, "Imagens (*.png *.jpg *.jpeg *.bmp)"));
    if (arquivo.empty()) return;
    if (QImage(Q(arquivo)).isNull()) {
      m_tp.Cadastro.Mensagem->MostraMensagem(eMSG::MSG_ERR, "Não foi possível abrir a imagem " + arquivo);
      return;
    }
    m_pessoas.EscolheFoto(arquivo);
    MostraFoto();
  }));
  connect(remover, &QPushButton::clicked, this, Guarda([this] {
    m_pessoas.RemoveFoto();
    MostraFoto();
  }));
  connect(btnCamera, &QPushButton::clicked, this, Guarda([this] {
    const QImage foto = m_tp.Camera->Captura(this);
    if (foto.isNull()) return;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    std::filesystem::create_directories(S(pasta));
    const QString arquivo = pasta + "/" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".jpg";
    if (!foto.save(arquivo, "JPG", 90)) throw Exception("Não foi possível gravar a foto em " + S(arquivo));
    m_pessoas.EscolheFoto(S(arquivo));
    MostraFoto();
  }));
  m_pessoas.DefineRotulo("NOME", "NOME");
  m_abas[0] = tsBasicos;
}

void TfrmPessoas::ConstroiPaginas()
{
  // Eight tabs do not fit across the screen in the form's font: their captions are written a little
  // smaller and without the blanks around them, and when all eight show the longer ones are
  // shortened rather than hidden behind scroll arrows.
  pcCadastro->setUsesScrollButtons(false);
  pcCadastro->setElideMode(Qt::ElideRight);
  QFont abas = pcCadastro->tabBar()->font();
  abas.setPointSizeF(abas.pointSizeF() * 0.85);
  pcCadastro->tabBar()->setFont(abas);
  auto ed = [this](QWidget* pai, const char* nome, const char* campo) { return Edit(dsCad, pai, nome, campo); };
  auto check = [this](QWidget* pai, const char* nome, const char* caption, const char* campo) {
    return Caixa(dsCad, pai, nome, caption, campo);
  };
  auto combo = [](QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(200);
    return c;
  };
  struct TCampo {
    const char* caption;
    const char* nome;
    const char* campo;
  };
  auto campos = [&](TGrade& g, QWidget* pai, std::initializer_list<TCampo> lista) {
    for (const TCampo& c : lista) g.Add(c.caption, ed(pai, c.nome, c.campo));
  };

  // 1: contacts.
  m_abas[1] = pcCadastro->AddPage("tsContato", " Dados Con&tato ");
  {
    QWidget* w = Rolagem(m_abas[1]);
    TGrade g(w, 2);
    campos(g, w, {{"Nome de Contato:", "dbedContato", "CONTATO"}, {"Fone 02:", "dbedFone02", "FONE02"},
                  {"Fone 03:", "dbedFone03", "FONE03"}, {"Fone 04:", "dbedFone04", "FONE04"},
                  {"Celular\\WhatsApp:", "dbedCelular", "CELULAR"}, {"Emails: ", "dbedEmail", "EMAIL"},
                  {"Site:", "dbedSite", "HOMEPAGE"}, {"Skype:", "dbedSkype", "MSN"}});
    for (const char* n : {"dbedFone02", "dbedFone03", "dbedFone04", "dbedCelular"}) w->findChild<ui::TDBEdit*>(n)->SetDigitos(16);
    for (const char* n : {"dbedEmail", "dbedSite"}) w->findChild<ui::TDBEdit*>(n)->SetCharCase(ui::TEditCharCase::ecLowerCase);
    g.Fim();
  }
  // 2: family and work.
  m_abas[2] = pcCadastro->AddPage("tsFamiliares", "Dados &Familiares / Trabalho");
  {
    QWidget* w = Rolagem(m_abas[2]);
    auto* v = new QVBoxLayout(w);
    auto* filiacao = new ui::TGroupBox(w, "gbFiliacao");
    filiacao->setTitle(" Filiação ");
    TGrade gf(filiacao, 3);
    campos(gf, filiacao, {{"Nome do Pai:", "dbedPai", "NOMEPAI"}, {"Nome do Mãe:", "dbedMae", "NOMEMAE"}});
    rgEstadoCivil = new ui::TDBRadioGroup(filiacao, "rgEstadoCivil");
    rgEstadoCivil->setTitle(" Estado Civil ");
    rgEstadoCivil->SetItems({"Solteiro", "Casado"}, {Variant("S"), Variant("C")});
    rgEstadoCivil->SetDataSource(&dsCad);
    rgEstadoCivil->SetDataField("ESTADOCIVIL");
    Colunas(rgEstadoCivil, 2);
    gf.Linha(rgEstadoCivil);
    v->addWidget(filiacao);
    auto* trab = new ui::TGroupBox(w, "gbTrabalho");
    trab->setTitle("Dados do Local de Trabalho");
    TGrade gt(trab, 3);
    campos(gt, trab, {{"Razão Social:", "dbedTrabRazao", "TRAB_RAZAOSOCIAL"}, {"Fantasia:", "dbedTrabFantasia", "TRAB_FANTASIA"},
                      {"CNPJ:", "dbedTrabCNPJ", "TRAB_CNPJ"}, {"I.E:", "dbedTrabIE", "TRAB_IE"},
                      {"Endereço:", "dbedTrabEndereco", "TRAB_ENDERECO"}, {"Bairro:", "dbedTrabBairro", "TRAB_BAIRRO"},
                      {"Cidade/UF:", "dbedTrabCidade", "TRAB_CIDADEUF"}, {"Nº:", "dbedTrabNumero", "TRAB_NUMERO"},
                      {"Salário:", "dbedSalario", "SALARIO"}, {"Profissão:", "dbedProfissao", "PROFISSAO"},
                      {"Tempo de Trabalho:", "dbedTempo", "TEMPOTRABALHO"}});
    v->addWidget(trab);
    gbConjuge = new ui::TGroupBox(w, "gbConjuge");
    gbConjuge->setTitle(" Conjuge ");
    TGrade gc(gbConjuge, 3);
    campos(gc, gbConjuge, {{"Conjuge:", "dbedConjuge", "CONJUGE"}, {"Profissão:", "dbedConjProfissao", "CONJ_PROFISSAO"},
                           {"CPF:", "dbedConjCPF", "CONJ_CPF"}, {"RG:", "dbedConjRG", "CONJ_RG"},
                           {"Local Trab:", "dbedConjLocal", "CONJ_LOCALTRAB"}, {"Salário:", "dbedConjSalario", "CONJ_SALARIO"},
                           {"Func. desde:", "dbedConjTempo", "CONJ_TEMPOTRABALHO"}});
    auto* nasc = new ui::TDBDateEdit(gbConjuge, "dbedConjNascimento");
    nasc->SetDataSource(&dsCad);
    nasc->SetDataField("CONJ_NASCIMENTO");
    gc.Add("Nascimento:", nasc);
    gbConjuge->findChild<ui::TDBEdit*>("dbedConjCPF")->SetDigitos(11);
    v->addWidget(gbConjuge);
    v->addStretch(1);
  }
  // 3: other data.
  m_abas[3] = pcCadastro->AddPage("tsOutros", " &Outros Dados ");
  {
    QWidget* w = Rolagem(m_abas[3]);
    auto* v = new QVBoxLayout(w);
    auto* outras = new ui::TGroupBox(w, "gbOutras");
    outras->setTitle(" Outras Informações ");
    TGrade go(outras, 3);
    campos(go, outras, {{"Suframa:", "dbedSuframa", "SUFRAMA"}, {"Inscrição ST:", "dbedIEST", "IESUSTITUTO"},
                        {"RNTRC:", "dbedRNTRC", "CTE_RNTRC"}, {"Inscrição Municipal:", "dbedIM", "INSCRICAOMUNICIPAL"},
                        {"Apólice:", "dbedApolice", "APOLICE"}});
    for (const char* n : {"dbedIEST", "dbedIM", "dbedApolice"}) outras->findChild<ui::TDBEdit*>(n)->SetDigitos(14);
    v->addWidget(outras);
    auto* fiscais = new ui::TGroupBox(w, "gbFiscais");
    fiscais->setTitle("Outros Dados Fiscais/Gerenciais");
    TGrade gfi(fiscais, 2);
    auto* trib = new QWidget(fiscais);
    auto* ht = new QHBoxLayout(trib);
    ht->setContentsMargins(0, 0, 0, 0);
    auto* codTrib = ed(trib, "dbedTributacao", "TRIBUTACAO");
    codTrib->SetReadOnly(true);
    codTrib->setFocusPolicy(Qt::NoFocus);
    codTrib->setMaximumWidth(60);
    edDescricao = new ui::TEdit(trib, "edDescricao");
    edDescricao->setToolTip("F2 procura a tributação");
    auto* btnTrib = new ui::TBitBtn(trib, "btnTributacao", "...");
    btnTrib->setMaximumWidth(32);
    ht->addWidget(codTrib);
    ht->addWidget(edDescricao, 1);
    ht->addWidget(btnTrib);
    gfi.Add("Tributação:", trib, 2);
    connect(btnTrib, &QPushButton::clicked, this, Guarda([this] { AbreTributacao(); }));
    gfi.Linha(check(fiscais, "dbcbIBPT", "Imprime IBPT/XML", "MOSTRAIMPOSTOIBPT"));
    gfi.Linha(check(fiscais, "dbcbUsaBarras", "Usa código de barras na importação Entrada/Saída", "USABARRAS"));
    gfi.Linha(check(fiscais, "dbcbImportaDescricao", "Usa Descricao e Código na importação Entrada/Saída", "IMPORTAPRODDESCRICAO"));
    gfi.Add("Valor de Serviços / Percentual Comissão:", ed(fiscais, "dbedValorServico", "VALORSERVICO"));
    rgRegime = new ui::TRadioGroup(fiscais, "rgRegime");
    rgRegime->setTitle(" Regime Tributário ");
    rgRegime->SetItems({"Não sei", "Simples", "Lucro Real", "Presumido", "MEI"});
    Colunas(rgRegime, 5);
    gfi.Linha(rgRegime);
    auto* idweb = ed(fiscais, "dbedIDWeb", "IDPESSOASWEB");
    idweb->SetReadOnly(true);
    gfi.Add("ID Web:", idweb);
    auto* sinc = check(fiscais, "dbcbSincronizado", "Sincronizado", "SINCRONIZADO");
    sinc->SetReadOnly(true);
    gfi.Linha(sinc);
    gfi.Add("Digite a observação:", ed(fiscais, "dbedObsVenda", "OBSERVACAONAVENDA"), 2);
    gfi.Linha(check(fiscais, "dbcbObsDAV", "Observação nos DAVs", "OBSDAV"));
    gfi.Linha(check(fiscais, "dbcbObsNF", "Observação na Nota Fiscal", "OBSNF"));
    v->addWidget(fiscais);
    v->addStretch(1);
  }
  // 4: commercial data.
  m_abas[4] = pcCadastro->AddPage("tsComercializacao", " Dados de Co&mercialização ");
  {
    QWidget* w = Rolagem(m_abas[4]);
    TGrade g(w, 2);
    auto* bloq = new ui::TDBRadioGroup(w, "rgBloqueado");
    bloq->setTitle(" Cliente Bloqueado Independente de débitos ");
    bloq->SetItems({"Sim", "Não"}, {Variant(1), Variant(0)});
    bloq->SetDataSource(&dsCad);
    bloq->SetDataField("BLOQUEARVENDA");
    Colunas(bloq, 2);
    g.Linha(bloq);
    auto* limite = new ui::TDBCurrencyEdit(w, "dbedLimite");
    limite->SetDataSource(&dsCad);
    limite->SetDataField("LIMITECREDITO");
    g.Add("Limite de Crédito:", limite);
    auto* parcela = new ui::TDBCurrencyEdit(w, "dbedParcela");
    parcela->SetDataSource(&dsCad);
    parcela->SetDataField("PARCELAMAXIMA");
    g.Add("Valor Máximo Parcela:", parcela);
    g.Add("Carência Bloqueio:", ed(w, "dbedCarencia", "DIASAPOSVENCIDO"));
    std::vector<QWidget*> caixas;
    for (auto [n, c, f] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"dbcbBloqueiaDebito", "Bloquear houver débitos (não pede senha)", "BLOQUEIADEBITO"},
             {"dbcbMsgDebito", "Exibir mensagem de débitos vencidos", "MSGDEBITO"},
             {"dbcbBloqueiaLimite", "Bloquear exceder o limíte (não pede senha)", "BLOQUEIALIMITE"},
             {"dbcbMsgLimite", "Exibir mensagem com saldo de limite", "MSGLIMITE"},
             {"dbcbLimiteSenha", "Bloquear exceder o limíte (pede senha)", "BLOQUEIALIMITESENHA"},
             {"dbcbDebitoSenha", "Bloquear houver débitos (pede senha)", "BLOQUEIADEBITOSENHA"},
             {"dbcbAtacado", "Preço Atacado?", "ATACADO"},
             {"dbcbPagaComissao", "Paga Comissão", "PAGACOMISSAO"},
             {"dbcbCPFNota", "Cliente \"CPF na Nota\"", "CPFNOTA"},
             {"dbcbUltimaVenda", "Mostra Ultima Venda", "MOSTRAULTIMAVENDA"},
             {"dbcbNaoConcatena", "Não concatena descrição longa na NFE", "NAOCONCATENADESCRIPROD"}})
      caixas.push_back(check(w, n, c, f));
    g.Linha(Caixas(w, caixas, 2));
    auto* planos = new ui::TGroupBox(w, "gbPlanos");
    planos->setTitle("Planos de Venda Específicos");
    auto* hp = new QHBoxLayout(planos);
    dblcPlanoVenda = combo(planos, "dblcPlanoVenda");
    auto* add = new ui::TBitBtn(planos, "btnAddPlano", "+");
    auto* del = new ui::TBitBtn(planos, "btnDelPlano", "-");
    auto* grade = new ui::TDBGrid(planos, "dbgPlano");
    grade->SetDataSource(&dsPlano);
    grade->SetColumns({{"DESCRICAO", "PLANO DE VENDA", 260}});
    grade->setMaximumHeight(80);
    hp->addWidget(dblcPlanoVenda);
    hp->addWidget(add);
    hp->addWidget(del);
    hp->addWidget(grade, 1);
    g.Linha(planos);
    connect(add, &QPushButton::clicked, this, Guarda([this] {
      m_pessoas.AdicionaPlano(Escolha(dblcPlanoVenda), S(dblcPlanoVenda->currentText()));
    }));
    connect(del, &QPushButton::clicked, this, Guarda([this] {
      if (m_pessoas.cdsPlano.Active() && !m_pessoas.cdsPlano.IsEmpty()) m_pessoas.cdsPlano.Delete();
      dblcPlanoVenda->setFocus();
    }));
    g.Add("Mensagem na venda:", ed(w, "dbedMensagemVenda", "REFERENCIACOMERCIAL"), 2);
    dblcOperacao = g.Add("Operação Específica", combo(w, "dblcOperacao"));
    dblcListaPreco = g.Add("Lista de Preços", combo(w, "dblcListaPreco"));
    cbModelo = g.Add(" Configuração de MODELO ", combo(w, "cbModelo"));
    auto codigoNome = [&](const char* caption, ui::TEdit*& cod, const char* nCod, ui::TEdit*& nome, const char* nNome,
                          QWidget* pai, TGrade& gr) {
      auto* linha = new QWidget(pai);
      auto* hl = new QHBoxLayout(linha);
      hl->setContentsMargins(0, 0, 0, 0);
      cod = new ui::TEdit(linha, nCod);
      cod->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), cod));
      cod->setMaximumWidth(80);
      nome = new ui::TEdit(linha, nNome);
      nome->setReadOnly(true);
      nome->setFocusPolicy(Qt::NoFocus);
      auto* b = new ui::TBitBtn(linha, QString("btn") + QString(nCod).mid(5), "...");
      b->setMaximumWidth(32);
      hl->addWidget(cod);
      hl->addWidget(nome, 1);
      hl->addWidget(b);
      gr.Add(caption, linha, 2);
      return b;
    };
    auto* bf = codigoNome("FIADOR", edCodFiador, "edCodFiador", edDescFiador, "edDescFiador", w, g);
    auto* br = codigoNome("REPRESENTANTE", edCodRepresentante, "edCodRepresentante", edDescRepresentante,
                          "edDescRepresentante", w, g);
    connect(bf, &QPushButton::clicked, this, Guarda([this] {
      Busca(static_cast<int>(TTipoBusca::tPessoas), static_cast<int>(TTipoRetorno::trPessoaFiador));
    }));
    connect(br, &QPushButton::clicked, this, Guarda([this] {
      Busca(static_cast<int>(TTipoBusca::tbPessoasRepresentante), static_cast<int>(TTipoRetorno::trPessoaRepresentante));
    }));
    g.Linha(check(w, "dbcbFidelidade", "Calcula em programa de fidelidade", "USAFIDELIDADE"));
    dblcFidelidade = g.Add("Fidelidade:", combo(w, "dblcFidelidade"));
    g.Fim();

    // 5: employee.
    m_abas[5] = pcCadastro->AddPage("tsFuncionario", " Dados F&uncionário ");
    QWidget* wf = Rolagem(m_abas[5]);
    TGrade gf(wf, 4);
    gf.Add("Percentual Comissão:", ed(wf, "dbedComissao", "COMISSAO"));
    std::vector<QWidget*> caixasF;
    for (auto [n, c, f] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"dbcbOpServico", "Executa serviços para a empresa?", "OPSERVICO"},
             {"dbcbConsultor", "Consultor Técnico?", "CONSULTOR"},
             {"dbcbEntrega", "Entrega Mercadorias / Identifid (Combustíveis)", "ENTREGAPECAS"},
             {"dbcbVendedor", "Vendedor?", "VENDEDOR"},
             {"dbcbComissaoTotal", "Comissão Total na Venda", "COMISSAOTOTALNAVENDA"},
             {"dbcbMinhasVendas", "Mostra apenas as próprias vendas", "MOSTRAAPAENASMINHASVENDAS"}})
      caixasF.push_back(check(wf, n, c, f));
    gf.Linha(Caixas(wf, caixasF, 3));
    auto* bs = codigoNome("SUPERVISOR", edCodSupervisor, "edCodSupervisor", edNomeSupervisor, "edNomeSupervisor", wf, gf);
    connect(bs, &QPushButton::clicked, this, Guarda([this] {
      Busca(static_cast<int>(TTipoBusca::tbFuncionarios), static_cast<int>(TTipoRetorno::trCliForn));
    }));
    auto* folha = new ui::TGroupBox(wf, "gbFolha");
    folha->setTitle(" Dados Folha / ESocial ");
    TGrade gfo(folha, 3);
    dblcAgenteNocivo = gfo.Add("Agente Nocivo:", combo(folha, "dblcAgenteNocivo"));
    auto* bc = codigoNome("Categoria:", edCodCategoria, "edCodCategoria", edNomeCategoria, "edNomeCategoria", folha, gfo);
    connect(bc, &QPushButton::clicked, this, Guarda([this] {
      Busca(static_cast<int>(TTipoBusca::tCategoriaTrabalhador), static_cast<int>(TTipoRetorno::trCliForn));
    }));
    campos(gfo, folha, {{"Horas Mensais:", "dbedHoras", "TOTALHORASMENSAIS"}, {"Código Ponto:", "dbedPonto", "IDIDENTIFID"},
                        {"Salário Base:", "dbedSalarioBase", "ES_SALARIOBASE"}, {"NIS/PIS:", "dbedPIS", "ES_PIS"}});
    auto* adm = new ui::TDBDateEdit(folha, "dbedAdmissao");
    adm->SetDataSource(&dsCad);
    adm->SetDataField("ES_DATAINICIO");
    gfo.Add("Data Admissão:", adm);
    gf.Linha(folha);
    const char* dias[] = {" Segunda-feira ", " Terça-feira ", " Quarta-feira ", " Quinta-feira ", " Sexta-feira ",
                          " Sábado ", " Domingo"};
    auto* semana = new QWidget(wf);
    auto* gs = new QGridLayout(semana);
    gs->setContentsMargins(0, 0, 0, 0);
    for (int d = 0; d < 7; ++d) {
      auto* gd = new ui::TGroupBox(semana, QString("gbDia%1").arg(d + 1));
      gd->setTitle(dias[d]);
      auto* gg = new QGridLayout(gd);
      gg->addWidget(new QLabel("Primeiro:", gd), 0, 0);
      gg->addWidget(new QLabel("Segundo:", gd), 1, 0);
      for (int k = 0; k < 4; ++k) {
        auto* h = new QLineEdit(gd);
        h->setObjectName(QString("m%1").arg(d * 4 + k + 1));
        h->setInputMask("99:99:99;_");
        h->setMaximumWidth(70);
        m_horas[static_cast<size_t>(d * 4 + k)] = h;
        gg->addWidget(h, k / 2, 1 + k % 2);
      }
      gs->addWidget(gd, d / 4, d % 4);
    }
    gf.Linha(semana);
    gf.Fim();
  }
  // 6: bonus ranges.
  m_abas[6] = pcCadastro->AddPage("tsBonus", " Bô&nus  ");
  {
    QWidget* w = Rolagem(m_abas[6]);
    auto* v = new QVBoxLayout(w);
    auto* linha = new QHBoxLayout;
    auto valor = [&](const char* caption, ui::TEdit*& e, const char* nome) {
      linha->addWidget(new QLabel(caption, w));
      e = new ui::TEdit(w, nome);
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]{0,15}"), e));
      e->setMaximumWidth(110);
      linha->addWidget(e);
    };
    valor("Valor Inicial", edValorInicial, "edValorInicial");
    valor("Valor Final", edValorFinal, "edValorFinal");
    valor("Percentual Bônus", edPercentual, "edPercentual");
    auto* add = new ui::TBitBtn(w, "btnAddBonus", "+");
    auto* del = new ui::TBitBtn(w, "btnDelBonus", "-");
    linha->addWidget(add);
    linha->addWidget(del);
    linha->addStretch(1);
    v->addLayout(linha);
    auto* grade = new ui::TDBGrid(w, "dbgBonus");
    grade->SetDataSource(&dsBonus);
    grade->SetColumns({{"VALORINICIAL", "VALOR INICIAL", 120, true, "#,##0.00"},
                       {"VALORFINAL", "VALOR FINAL", 120, true, "#,##0.00"},
                       {"PERCENTUAL", "PERCENTUAL", 100, true, "#,##0.00"}});
    v->addWidget(grade, 1);
    auto limpa = [this] {
      for (ui::TEdit* e : {edValorInicial, edValorFinal, edPercentual}) e->clear();
    };
    connect(add, &QPushButton::clicked, this, Guarda([this, limpa] {
      auto valor = [](ui::TEdit* e) { return TextoParaMoeda(S(e->text())); };
      if (m_pessoas.AdicionaBonus(valor(edValorInicial), valor(edValorFinal), valor(edPercentual))) limpa();
    }));
    connect(del, &QPushButton::clicked, this, Guarda([this, limpa] {
      if (m_pessoas.Cadastros().cdsBonus.Active() && !m_pessoas.Cadastros().cdsBonus.IsEmpty())
        m_pessoas.Cadastros().cdsBonus.Delete();
      limpa();
    }));
    for (ui::TEdit* e : {edValorInicial, edValorFinal, edPercentual})
      connect(e, &QLineEdit::editingFinished, this, Guarda([e] {
        if (!e->text().isEmpty()) e->setText(Q(FormatCurr("#,##0.00", TextoParaMoeda(S(e->text())))));
      }));
  }
  // 7: monthly fee.
  m_abas[7] = pcCadastro->AddPage("tsMensalidades", " M&ensalidades ");
  {
    QWidget* w = Rolagem(m_abas[7]);
    auto* v = new QVBoxLayout(w);
    auto* dup = new ui::TGroupBox(w, "gbDuplicatas");
    dup->setTitle("  Duplicatas  ");
    TGrade g(dup, 3);
    cbPlanoVendaDLP = g.Add("Plano de Venda", combo(dup, "cbPlanoVendaDLP"));
    edValorCobDPL = g.Add("Valor de Cobrança", new ui::TEdit(dup, "edValorCobDPL"));
    edValorCobDPL->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]{0,15}"), edValorCobDPL));
    edDiaCobDPL = g.Add("Dia de Vencimento", new ui::TEdit(dup, "edDiaCobDPL"));
    edDiaCobDPL->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), edDiaCobDPL));
    for (ui::TEdit* e : {edValorCobDPL, edDiaCobDPL}) e->setMaximumWidth(110);
    auto* limpar = new ui::TBitBtn(dup, "btnLimparDPL", "&Limpar");
    g.Linha(limpar);
    g.Fim();
    v->addWidget(dup);
    v->addStretch(1);
    connect(limpar, &QPushButton::clicked, this, Guarda([this] {
      cbPlanoVendaDLP->setCurrentIndex(0);
      edValorCobDPL->setText("0,00");
      edDiaCobDPL->setText("0");
    }));
    connect(edValorCobDPL, &QLineEdit::editingFinished, this, Guarda([this] {
      edValorCobDPL->setText(Q(FormatCurr("#,##0.00", TextoParaMoeda(S(edValorCobDPL->text())))));
    }));
  }

  // The tax-rule lookup panel over the register panel.
  pnBuscaTributacao = new ui::TPanel(this, "pnBuscaTributacao");
  auto* vt = new QVBoxLayout(pnBuscaTributacao);
  edBuscaTributacao = new ui::TEdit(pnBuscaTributacao, "edBuscaTributacao");
  edBuscaTributacao->SetUpperCase(true);
  vt->addWidget(new ui::TLabel(pnBuscaTributacao, "lbBuscaTributacao", "Tributação:"));
  vt->addWidget(edBuscaTributacao);
  dbgBuscaTributacao = new ui::TDBGrid(pnBuscaTributacao, "dbgBuscaTributacao");
  dbgBuscaTributacao->SetDataSource(&dsTributacao);
  dbgBuscaTributacao->SetColumns({{"CST", "CST", 60}, {"DESCRICAO", "DESCRIÇÃO", 400}});
  dbgBuscaTributacao->setSelectionBehavior(QAbstractItemView::SelectRows);
  vt->addWidget(dbgBuscaTributacao, 1);
  auto* ht = new QHBoxLayout;
  auto* cancelar = new ui::TBitBtn(pnBuscaTributacao, "btnCancelarTributacao", "&Cancelar");
  auto* confirmar = new ui::TBitBtn(pnBuscaTributacao, "btnConfirmarTributacao", "C&onfirmar");
  ht->addStretch(1);
  ht->addWidget(cancelar);
  ht->addWidget(confirmar);
  vt->addLayout(ht);
  pnBuscaTributacao->hide();
  LigaPesquisa(edBuscaTributacao, dbgBuscaTributacao);
  connect(edBuscaTributacao, &QLineEdit::textChanged, this,
          Guarda([this](const QString& t) { m_pessoas.PesquisaTributacao(S(t)); }));
  connect(confirmar, &QPushButton::clicked, this, Guarda([this] { ConfirmaBusca(); }));
  connect(cancelar, &QPushButton::clicked, this, Guarda([this] { CancelaBusca(); }));
  connect(dbgBuscaTributacao, &QAbstractItemView::doubleClicked, this, Guarda([this] { ConfirmaBusca(); }));
  for (int i = 0; i < pcCadastro->count(); ++i) pcCadastro->setTabText(i, pcCadastro->tabText(i).trimmed());
}

void TfrmPessoas::Liga()
{
  auto filtro = [this] {
    if (m_mostrando) return;
    PesquisaTela();
    edPesquisa->setFocus();
  };
  connect(rgPessoas, &ui::TRadioGroup::Clicked, this, Guarda(filtro));
  connect(rgTipo, &ui::TRadioGroup::Clicked, this, Guarda(filtro));
  connect(rgTipoBusca, &ui::TRadioGroup::Clicked, this, Guarda([this] {
    gbPesquisaDetalhada->setVisible(rgTipoBusca->ItemIndex() == 1);
    if (!m_mostrando) PesquisaTela();
  }));
  connect(dblcClassificacaoFrente, &QComboBox::currentIndexChanged, this, Guarda(filtro));
  connect(dblcVendedorFrente, &QComboBox::currentIndexChanged, this, Guarda(filtro));
  for (QLineEdit* e : {static_cast<QLineEdit*>(edEndereco1), static_cast<QLineEdit*>(edBairro1),
                       static_cast<QLineEdit*>(edTel1), edDataUltimaCompra})
    connect(e, &QLineEdit::textChanged, this, Guarda([this, e] {
      LeFiltros();
      // Typing in the address or district searches as the search text does.
      const bool busca = e == edEndereco1 || e == edBairro1;
      if (busca && !edPesquisa->text().isEmpty() && !tmPesquisa->isActive()) tmPesquisa->start(std::max(1, m_tela.AtrasoPesquisa));
    }));
  connect(dbgConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarda([this] {
    ListBox1->clear();
    for (const std::string& l : m_pessoas.Detalhes()) ListBox1->addItem(Q(l));
    if (ListBox1->count()) ListBox1->setCurrentRow(ListBox1->count() - 1);
  }));
  connect(cbCliente, &QCheckBox::toggled, this, Guarda([this](bool on) {
    m_pessoas.cbCliente = on;
    MostraAbas();
  }));
  connect(cbFuncionario, &QCheckBox::toggled, this, Guarda([this](bool on) {
    m_pessoas.cbFuncionario = on;
    MostraAbas();
  }));
  connect(dbrgContribuinte, &ui::TRadioGroup::Clicked, this, Guarda([this](int i) {
    m_pessoas.dbrgContribuinteClick(static_cast<TContribuinteICMS>(i));
    MostraRotulos();
  }));
  connect(rgEstadoCivil->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this,
          Guarda([this] { gbConjuge->setVisible(rgEstadoCivil->ItemIndex() == 1); }));
  connect(rgFisicaJuridica->findChild<QButtonGroup*>(), &QButtonGroup::idClicked, this, Guarda([this] {
    if (rgFisicaJuridica->ItemIndex() == 1 && rgSexo->ItemIndex() != 2 && m_logic->cdsCad.Active() &&
        m_logic->cdsCad.State() != db::TDataSetState::dsBrowse)
      m_logic->cdsCad.FieldByName("SEXO").AsString("O");
    MostraRotulos();
  }));
  // Leaving the document empty stores the placeholder of a person without one.
  connect(dbedCPF, &QLineEdit::editingFinished, this, Guarda([this] {
    if (!dbedCPF->text().isEmpty() || !m_logic->cdsCad.Active() || m_logic->cdsCad.State() == db::TDataSetState::dsBrowse)
      return;
    m_logic->cdsCad.FieldByName("CPFCNPJ").AsString(CPFCNPJVazio(m_pessoas.Juridica() ? "J" : "F"));
  }));
  connect(edCodFiador, &QLineEdit::textChanged, this,
          Guarda([this](const QString& t) { edDescFiador->setText(Q(m_pessoas.NomeFiador(S(t)))); }));
  connect(edCodRepresentante, &QLineEdit::textChanged, this, Guarda([this](const QString& t) {
    const std::string nome = m_pessoas.NomeFiador(S(t));
    if (!nome.empty()) edDescRepresentante->setText(Q(nome));
  }));
  connect(edCodSupervisor, &QLineEdit::textChanged, this,
          Guarda([this](const QString& t) { edNomeSupervisor->setText(Q(m_pessoas.NomeSupervisor(S(t)))); }));
}

void TfrmPessoas::FormClose()
{
  TfrmCadastro::FormClose();
  if (frmPessoas == this) frmPessoas = nullptr;
}

void TfrmPessoas::PesquisaTela()
{
  LeFiltros();
  Pesquisa();
}

void TfrmPessoas::LeFiltros()
{
  m_pessoas.rgPessoas = std::max(0, rgPessoas->ItemIndex());
  m_pessoas.rgTipo = std::max(0, rgTipo->ItemIndex());
  m_pessoas.rgTipoBusca = std::max(0, rgTipoBusca->ItemIndex());
  m_pessoas.Classificacao = Escolha(dblcClassificacaoFrente);
  m_pessoas.Vendedor = Escolha(dblcVendedorFrente);
  m_pessoas.edEndereco1 = S(edEndereco1->text());
  m_pessoas.edBairro1 = S(edBairro1->text());
  m_pessoas.edTel1 = S(edTel1->text());
  TDateTime data;
  if (TryStrToDate(S(edDataUltimaCompra->text()), data)) m_pessoas.DataUltimaCompra = data;
  else m_pessoas.DataUltimaCompra.reset();
}

void TfrmPessoas::MostraEstadoRegistro()
{
  const QSignalBlocker b1(rgPessoas), b2(rgTipoBusca);
  m_mostrando = true;
  if (m_logic->Tela() == TTelaCadastro::tcConsulta) {
    rgPessoas->SetItemIndex(m_pessoas.rgPessoas);
    rgTipoBusca->SetItemIndex(m_pessoas.rgTipoBusca);
    if (rgTipo->ItemIndex() < 0) rgTipo->SetItemIndex(0);
    gbPesquisaDetalhada->setVisible(m_pessoas.rgTipoBusca == 1);
    Preenche(dblcClassificacaoFrente, m_pessoas.ListaClassificacao.cds, "ID", "DESCRICAO", Escolha(dblcClassificacaoFrente));
    Preenche(dblcVendedorFrente, m_pessoas.Cadastros().Vendedor.cds, "CODIGO", "NOME", Escolha(dblcVendedorFrente));
  }
  pnFoto->setVisible(ConfigInteiro(m_tp.Config, "CLI_UTILIZA_FOTO") == 1);
  btnRelatorios->setVisible(m_logic->Direitos().Relatorio);
  const bool picker = m_logic->ModoSelecao() && m_logic->Tela() == TTelaCadastro::tcConsulta;
  MainMenu1->setVisible(picker);
  Incluir1->setVisible(picker && m_logic->Direitos().Incluir);
  Alterar1->setVisible(picker && m_logic->Direitos().Alterar);
  m_mostrando = false;
}

void TfrmPessoas::AposGravar()
{
  const std::string nome = std::exchange(m_pessoas.FiltroAposGravar, std::string());
  if (!nome.empty()) {
    edPesquisa->setText(Q(nome));
    Pesquisa();
  }
}

void TfrmPessoas::MostraAbas()
{
  for (int i = 0; i < 8; ++i) pcCadastro->setTabVisible(pcCadastro->indexOf(m_abas[static_cast<size_t>(i)]), m_pessoas.AbaVisivel(i));
}

void TfrmPessoas::MostraRotulos()
{
  const bool pj = m_pessoas.Juridica();
  lbApelido->setText(pj ? "Fantasia:" : "Apelido:");
  lbCPF->setText(pj ? "CNPJ:" : "CPF:");
  lbRG->setText(pj || m_pessoas.ICMS == TContribuinteICMS::Sim ? "Inscrição Estadual:" : "RG:");
  lbNascimento->setText(pj ? "Abertura:" : "Nascim:");
  btnSintegra->setVisible(pj);
  btnReceita->setVisible(pj);
  rgSexo->setVisible(!pj);
}

void TfrmPessoas::MostraFoto()
{
  QPixmap p;
  const std::string arquivo = m_pessoas.varOrigemFOTOSTR;
  if (!arquivo.empty() && std::filesystem::exists(arquivo)) p.load(Q(arquivo));
  if (p.isNull()) imFoto->clear();
  else imFoto->setPixmap(p.scaled(imFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmPessoas::MostraCampos()
{
  TfrmPessoasLogic& l = m_pessoas;
  const QSignalBlocker b1(cbCliente), b2(cbFuncionario), b3(edCodFiador), b4(edCodRepresentante), b5(edCodSupervisor);
  cbCliente->setChecked(l.cbCliente);
  cbFornecedor->setChecked(l.cbFornecedor);
  cbFuncionario->setChecked(l.cbFuncionario);
  dbrgContribuinte->SetItemIndex(static_cast<int>(l.ICMS));
  dtNascimento->setText(l.dtNascimento ? Q(DateToStr(*l.dtNascimento)) : QString());
  Preenche(dblcClassificacao, l.ListaClassificacao.cds, "ID", "DESCRICAO", l.dblcClassificacao);
  Preenche(dblcVendedor, l.Cadastros().Vendedor.cds, "CODIGO", "NOME", l.dblcVendedor);
  Preenche(dblcOperacao, l.ListaOperacao.cds, "CODIGO", "DESCRICAO", l.dblcOperacao, false);
  Preenche(dblcListaPreco, l.ListaPreco.cds, "ID", "DESCRICAO", l.dblcListaPreco);
  Preenche(cbModelo, l.ListaModelo.cds, "CODIGO", "DESCRICAO", l.cbModelo);
  Preenche(dblcFidelidade, l.ListaFidelidade.cds, "ID", "DESCRICAO", l.dblcFidelidade);
  Preenche(dblcAgenteNocivo, l.ListaAgenteNocivo.cds, "CODIGO", "DESCRICAO", l.dblcAgenteNocivo);
  Preenche(cbPlanoVendaDLP, l.Cadastros().PlanoVenda.cds, "ID", "DESCRICAO", l.cbPlanoVendaDLP);
  Preenche(dblcPlanoVenda, l.Cadastros().PlanoVenda.cds, "ID", "DESCRICAO", Variant());
  edCidade->setText(Q(l.edCidade));
  edDescricao->setText(Q(l.edDescricao));
  edCodFiador->setText(Q(l.edCodFiador));
  edDescFiador->setText(Q(l.NomeFiador(l.edCodFiador)));
  edCodRepresentante->setText(Q(l.edCodRepresentante));
  edDescRepresentante->setText(Q(l.NomeFiador(l.edCodRepresentante)));
  edCodSupervisor->setText(Q(l.edCodSupervisor));
  edNomeSupervisor->setText(l.edCodSupervisor.empty() ? QString() : Q(l.NomeSupervisor(l.edCodSupervisor)));
  edCodCategoria->setText(Q(l.edCodCategoria));
  edNomeCategoria->setText(Q(l.edNomeCategoria));
  edValorCobDPL->setText(Q(l.edValorCobDPL));
  edDiaCobDPL->setText(Q(l.edDiaCobDPL));
  for (size_t i = 0; i < m_horas.size(); ++i) m_horas[i]->setText(Q(l.Horas[i]));
  rgRegime->SetItemIndex(l.rgRegime);
  edCadRotasDescricao->setText("Geral");
  if (l.cdsCad.Active() && !l.cdsCad.FieldByName("IDROTAS").IsNull() && l.cdsCad.FieldByName("IDROTAS").AsInteger() > 0) {
    TvarROTAS rota;
    RetornaRota(*m_tp.Cadastro.dm, l.cdsCad.FieldByName("IDROTAS").AsInteger(), rota);
    edCadRotasDescricao->setText(Q(rota.DESCRICAO));
  }
  gbConjuge->setVisible(rgEstadoCivil->ItemIndex() == 1);
  MostraAbas();
  MostraRotulos();
  MostraFoto();
}

void TfrmPessoas::LeCampos()
{
  TfrmPessoasLogic& l = m_pessoas;
  l.cbCliente = cbCliente->isChecked();
  l.cbFornecedor = cbFornecedor->isChecked();
  l.cbFuncionario = cbFuncionario->isChecked();
  l.ICMS = static_cast<TContribuinteICMS>(std::max(0, dbrgContribuinte->ItemIndex()));
  // A date left blank (or not a date) stores none.
  TDateTime data;
  if (TryStrToDate(S(dtNascimento->text()), data))
    l.dtNascimento = data;
  else
    l.dtNascimento.reset();
  l.dblcClassificacao = Escolha(dblcClassificacao);
  l.dblcVendedor = Escolha(dblcVendedor);
  l.dblcOperacao = Escolha(dblcOperacao);
  l.dblcListaPreco = Escolha(dblcListaPreco);
  l.cbModelo = Escolha(cbModelo);
  l.dblcFidelidade = Escolha(dblcFidelidade);
  l.dblcAgenteNocivo = Escolha(dblcAgenteNocivo);
  l.cbPlanoVendaDLP = Escolha(cbPlanoVendaDLP);
  l.edCidade = S(edCidade->text());
  l.edDescricao = S(edDescricao->text());
  l.edCodFiador = S(edCodFiador->text());
  l.edCodRepresentante = S(edCodRepresentante->text());
  l.edCodSupervisor = S(edCodSupervisor->text());
  l.edCodCategoria = S(edCodCategoria->text());
  l.edValorCobDPL = S(edValorCobDPL->text());
  l.edDiaCobDPL = S(edDiaCobDPL->text());
  for (size_t i = 0; i < m_horas.size(); ++i) l.Horas[i] = S(m_horas[i]->text());
  l.rgRegime = std::max(0, rgRegime->ItemIndex());
}

QWidget* TfrmPessoas::PrimeiroCampo() const
{
  return dbedNome;
}

void TfrmPessoas::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool semMods = event->modifiers() == Qt::NoModifier;
  if (semMods && event->key() == Qt::Key_F3 && focusWidget() == edCidade && m_logic->Tela() == TTelaCadastro::tcCadastro) {
    handled = true;
    Busca(static_cast<int>(TTipoBusca::tCidades), static_cast<int>(TTipoRetorno::trCliForn));
    return;
  }
  if (semMods && event->key() == Qt::Key_F2 && focusWidget() == edDescricao && m_logic->Tela() == TTelaCadastro::tcCadastro) {
    handled = true;
    AbreTributacao();
    return;
  }
  if (semMods && event->key() == Qt::Key_F9 && m_logic->Tela() == TTelaCadastro::tcConsulta &&
      btnRelatorios->isVisible()) {
    handled = true;
    MostraRelatorios();
    return;
  }
  TfrmCadastro::FormKeyDown(event, handled);
}

void TfrmPessoas::MostraRelatorios()
{
  // Under its button: the menu also opens from F9, where there is no mouse position to go by.
  pmRelatorios->popup(btnRelatorios->mapToGlobal(QPoint(0, btnRelatorios->height())));
}

void TfrmPessoas::AbreTributacao()
{
  LeCampos();
  AbreBusca(pnBuscaTributacao);
  edBuscaTributacao->setText(edDescricao->text());
  m_pessoas.PesquisaTributacao(S(edBuscaTributacao->text()));
  edBuscaTributacao->setFocus();
}

void TfrmPessoas::ConfirmaBusca()
{
  m_pessoas.ConfirmaTributacao();
  FechaBusca();
  edDescricao->setText(Q(m_pessoas.edDescricao));
  edDescricao->setFocus();
}

void TfrmPessoas::CancelaBusca()
{
  FechaBusca();
  edDescricao->setFocus();
}

void TfrmPessoas::Busca(int tipoBusca, int tipoRetorno)
{
  LeCampos();
  TBuscasTela t;
  t.dm = m_tp.Cadastro.dm;
  t.Mensagem = m_tp.Cadastro.Mensagem;
  t.Config = m_tp.Config;
  t.Contexto = m_tp.Cadastro.Contexto;
  t.AbreCadastro = m_tp.AbreCadastro;
  MostraBuscas(this, t, static_cast<TTipoBusca>(tipoBusca), static_cast<TTipoRetorno>(tipoRetorno),
               [this](const TSelecaoBusca& s) { AplicaEscritas(s.Escritas); });
}

void TfrmPessoas::AplicaEscritas(const std::vector<TEscrita>& escritas)
{
  QWidget* foco = nullptr;
  for (const TEscrita& e : escritas) {
    const std::string valor = e.Valor.IsNull() ? std::string() : e.Valor.AsString();
    switch (e.Tipo) {
    case TTipoEscrita::Campo: {
      // The edited person's fields are named after its dataset ("cdsCadPessoasCIDADE").
      const std::string prefixo = "cdsCadPessoas";
      if (e.Destino.rfind(prefixo, 0) == 0 && m_logic->cdsCad.Active())
        m_logic->cdsCad.FieldByName(e.Destino.substr(prefixo.size())).SetValue(e.Valor);
      break;
    }
    case TTipoEscrita::Texto:
      if (e.Destino == "edCadRotas" && m_logic->cdsCad.Active()) {
        m_logic->cdsCad.FieldByName("IDROTAS").AsInteger(StrToIntDef(valor, 0));
      } else if (auto* w = findChild<QLineEdit*>(Q(e.Destino))) {
        w->setText(Q(valor));
      }
      break;
    case TTipoEscrita::Foco:
    case TTipoEscrita::FocoSePossivel:
      if (!foco) foco = findChild<QWidget*>(Q(e.Destino));
      break;
    default: break;
    }
  }
  LeCampos();
  if (foco) foco->setFocus();
}

bool SelecionaPessoaUsuario(QWidget* owner, const TPessoasTela& tela, int& codigo, std::string& nome)
{
  return SelecionaPessoa(owner, tela, TRetornoPessoa::trcUsuarios, codigo, nome);
}

bool SelecionaPessoa(QWidget* owner, const TPessoasTela& tela, TRetornoPessoa retorno, int& codigo, std::string& nome)
{
  bool escolheu = false;
  MostraPessoas(owner, tela, retorno, [&](const TSelecaoPessoa& s) {
    const auto c = s.Linha.find("CODIGO");
    const auto n = s.Linha.find("NOME");
    if (c == s.Linha.end() || c->second.IsNull()) return;
    codigo = c->second.AsInteger();
    nome = n == s.Linha.end() || n->second.IsNull() ? std::string() : n->second.AsString();
    escolheu = true;
  });
  return escolheu;
}

int MostraPessoas(QWidget* owner, const TPessoasTela& tela, TRetornoPessoa retorno,
                  std::function<void(const TSelecaoPessoa&)> seleciona, TTipoBuscaPessoa tipo)
{
  auto* form = new TfrmPessoas(owner, tela);
  frmPessoas = form;
  form->Pessoas().TipoRetorno = retorno;
  form->Pessoas().TipoBuscaPessoa = tipo;
  form->Pessoas().OnSeleciona = std::move(seleciona);
  const int resultado = form->ShowModal();
  form->Release();
  if (frmPessoas == form) frmPessoas = nullptr;
  return resultado;
}
