#include "registers/products/uProdutos.h"

#include "registers/search/uBuscas.h"

#include "core/startup/uDMConfig.h"
#include "core/routines/uDatabaseRoutines.h"
#include "core/startup/uMorvConfig.h"
#include "core/screens/uSenhaConfiguracao.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/screens/uPermissoes.h"
#include "core/documents/uRetornaCadastros.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>


namespace {

// The list's columns with their titles, in the order the list shows them; prices and stocks with the
// company's decimals.
std::vector<ui::TGridColumn> ColunasLista(const TfrmProdutosLogic& logic)
{
  std::vector<ui::TGridColumn> colunas = {{"CODIGO", "CÓDIGO", 70},
          {"CODIGOGERENCIAL", "CÓD. INTERNO", 90},
          {"DESCRICAO", "DESCRIÇÃO", 320},
          {"UNIDADE", "UN", 45},
          {"UNIDADEENTRADA", "UN SAÍDA", 60},
          {"PRECO", "PREÇO", 85, true, "#,##0.00"},
          {"PRECOPRAZO", "PREÇO PRAZO", 85, true, "#,##0.00"},
          {"PRECOATACADO", "PREÇO ATACADO", 95, true, "#,##0.00"},
          {"ESTOQUETOTAL", "ESTOQUE", 75, true, "#,##0.00"},
          {"CUSTOVENDA", "CUSTO REPOSIÇÃO", 100, true, "#,##0.00"},
          {"CUSTOMEDIO", "CUSTO MÉDIO", 85, true, "#,##0.00"},
          {"CUSTOORIGINAL", "CUSTO ORIGINAL", 95, true, "#,##0.00"},
          {"CODIGOBARRAS", "CÓD. BARRAS", 110},
          {"MARCA", "MARCA", 110},
          {"GRUPO", "GRUPO", 110},
          {"SUBGRUPO", "SUB-GRUPO", 110},
          {"NOMEFORNECEDOR", "FORNECEDOR", 150},
          {"LOCALESTOQUE", "LOCALIZAÇÃO", 90},
          {"CODBALANCA", "CÓD. BALANÇA", 85},
          {"NCMSTRING", "NCM", 75},
          {"FATOR", "FATOR", 60, true, "#,##0.00"},
          {"CEST", "CEST", 70},
          {"APLICACAO", "APLICAÇÃO", 150},
          {"ESTOQUE_MINIMO", "EST. MÍNIMO", 80, true, "#,##0.00"},
          {"ESTOQUE_MAXIMO", "EST. MÁXIMO", 80, true, "#,##0.00"},
          {"CST_CODIGO", "CST", 45},
          {"DESCRICAOLONGA", "DESCRIÇÃO LONGA", 180},
          {"ULTIMACOMPRA", "ÚLTIMA COMPRA", 90, true, "dd/mm/yyyy"},
          {"ULTIMAVENDA", "ÚLTIMA VENDA", 90, true, "dd/mm/yyyy"},
          {"DATACADASTRO", "CADASTRO", 90, true, "dd/mm/yyyy"},
          {"USERNAMECADASTRO", "USUÁRIO", 70},
          {"DESCRICAOMOEDA", "MOEDA", 160},
          {"MARGEMLUCRO", "MARGEM 1", 70, true, "#,##0.00"},
          {"MARGEMLUCRO2", "MARGEM 2", 70, true, "#,##0.00"},
          {"MARGEM1PP", "LUCRO PRAZO M1", 90, true, "#,##0.00"},
          {"MARGEM2PP", "LUCRO PRAZO M2", 90, true, "#,##0.00"},
          {"MARGEM1PA", "LUCRO ATACADO M1", 100, true, "#,##0.00"},
          {"MARGEM2PA", "LUCRO ATACADO M2", 100, true, "#,##0.00"}};
  for (ui::TGridColumn& c : colunas) {
    const std::string& f = c.FieldName;
    if (f == "PRECO" || f == "PRECOPRAZO" || f == "PRECOATACADO" || f == "CUSTOMEDIO" || f == "CUSTOVENDA")
      c.DisplayFormat = logic.FormatoPreco();
    else if (f == "ESTOQUE" || f == "ESTOQUETOTAL")
      c.DisplayFormat = logic.FormatoEstoque();
  }
  return colunas;
}

QColor CorQt(const TCor& c, const QPalette& p)
{
  switch (c.Tipo) {
  case TTipoCor::ctTextoJanela: return p.color(QPalette::WindowText);
  case TTipoCor::ctTextoCinza: return p.color(QPalette::Disabled, QPalette::WindowText);
  case TTipoCor::ctRGB: break;
  }
  return QColor((c.RGB >> 16) & 0xFF, (c.RGB >> 8) & 0xFF, c.RGB & 0xFF);
}

// Every second row in money green, the font in the colour of the row's stock, the current row on
// yellow.
class TCorDelegate : public QStyledItemDelegate {
public:
  TCorDelegate(QObject* parent, const TfrmProdutosLogic& logic, const ui::TDBGrid& grid)
      : QStyledItemDelegate(parent), m_logic(logic), m_grid(grid)
  {
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    QStyleOptionViewItem o(option);
    const bool selecionada = option.state & QStyle::State_Selected;
    if (!selecionada && index.row() % 2 == 1) painter->fillRect(option.rect, QColor(192, 220, 192));
    const int rec = const_cast<ui::TDBGrid&>(m_grid).Model().RecNoOfRow(index.row());
    if (rec > 0 && !m_logic.SemCoresNaLista()) {
      const TCorLinha cor = m_logic.CorLinha(rec, selecionada, Now());
      o.palette.setColor(QPalette::Text, CorQt(cor.Fonte, option.palette));
      o.palette.setColor(QPalette::HighlightedText, CorQt(cor.Fonte, option.palette));
      if (cor.Selecionada) {
        painter->fillRect(option.rect, QColor(255, 255, 0));
        o.state &= ~QStyle::State_Selected;
      }
    }
    QStyledItemDelegate::paint(painter, o, index);
  }

private:
  const TfrmProdutosLogic& m_logic;
  const ui::TDBGrid& m_grid;
};

TProdutosSetup SetupCompleto(const TProdutosTela& t)
{
  TProdutosSetup s = t.Setup;
  s.dm = t.Cadastro.dm;
  s.Mensagem = t.Cadastro.Mensagem;
  s.Relatorio = t.Cadastro.Relatorio;
  s.Usuario = t.Cadastro.Contexto.User;
  s.Empresa = t.Cadastro.Contexto.Empresa;
  return s;
}

// The tabs of the record panel after the first, with their captions.
const std::pair<const char*, const char*> kAbas[] = {
    {"tsPrecos", "[F4] - Preços / Custo"},    {"tsTributacao", "[F5] - Tributação / Fiscal"},
    {"tsGerencial", "[F6] - Gerencial"},      {"tsTransportador", "[F7] - Transportadora"},
    {"tsSimilares", "[F8] - Similares "},     {"tsGrade", "[F9] - Itens Grade"},
    {"tsMedidas", "[F12] - Pesos e Medidas"}, {"tsPacote", "Pacote de Produtos"},
    {"tsFormula", "Fórmula"},                 {"tbsFoto", "[F10] - Foto"},
    {"tsMedicamento", "Medicamento"}};

} // namespace

TfrmProdutos::TfrmProdutos(QWidget* owner, const TProdutosTela& tela, const std::string& tipoProduto,
                           produtos::TTipoRetorno tipoRetorno, produtos::TTipoBusca tipoBusca, IRecebeProduto* chamador)
    : TfrmCadastro(owner, "frmProdutos", "Cadastro de Produtos",
                   std::make_unique<TfrmProdutosLogic>(SetupCompleto(tela), tipoProduto, tipoRetorno, tipoBusca),
                   tela.Cadastro, {}),
      m_produtos(static_cast<TfrmProdutosLogic&>(Logic())), m_telaProdutos(tela)
{
  dbgConsulta->SetColumns(ColunasLista(m_produtos));
  m_produtos.Chamador = chamador;
  m_tela.AtrasoPesquisa = m_produtos.TelaProdutos().AtrasoPesquisa;
  ConstroiPesquisa();
  ConstroiAbas();
  LigaPrecos();
}

TfrmProdutos::~TfrmProdutos() = default;

void TfrmProdutos::ConstroiPesquisa()
{
  auto* raiz = qobject_cast<QVBoxLayout*>(pnConsulta->layout());
  rgTipo = new ui::TRadioGroup(pnConsulta, "rgTipo");
  rgTipo->setTitle("Tipo de Busca ");
  rgTipo->SetItems({"Si&mples", "De&talhada"});
  rgTipo->SetItemIndex(0);
  rgTipo->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : rgTipo->findChildren<QWidget*>()) w->setFocusPolicy(Qt::ClickFocus);
  if (auto* topo = qobject_cast<QHBoxLayout*>(raiz->itemAt(0)->layout())) topo->insertWidget(1, rgTipo);

  gbPesquisaDetalhada = new ui::TGroupBox(pnConsulta, "gbPesquisaDetalhada");
  gbPesquisaDetalhada->setTitle(" Pesquisa Detalhada ");
  auto* g = new QGridLayout(gbPesquisaDetalhada);
  auto edit = [this](const char* nome, int largura) {
    auto* e = new ui::TEdit(gbPesquisaDetalhada, nome);
    e->SetUpperCase(true);
    if (largura > 0) e->setMaximumWidth(largura);
    return e;
  };
  auto rotulo = [this, g](const char* texto, int linha, int coluna) {
    g->addWidget(new ui::TLabel(gbPesquisaDetalhada, {}, texto), linha, coluna, Qt::AlignRight);
  };
  edDescrilonga = edit("edDescrilonga", 0);
  edLocal = edit("edLocal", 160);
  edAplicacao = edit("edAplicacao", 0);
  edGrupo = edit("edGrupo", 60);
  edGrupoDescricao = edit("edGrupoDescricao", 0);
  edSubGrupo = edit("edSubGrupo", 60);
  edSubGrupoDescricao = edit("edSubGrupoDescricao", 0);
  edMarca = edit("edMarca", 60);
  edMarcaDescricao = edit("edMarcaDescricao", 0);
  for (ui::TEdit* d : {edGrupoDescricao, edSubGrupoDescricao, edMarcaDescricao}) {
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
  }
  cbTipo = new QComboBox(gbPesquisaDetalhada);
  cbTipo->setObjectName("cbTipo");
  for (const std::string& t : TiposItem()) cbTipo->addItem(QString::fromStdString(t));
  edCodNCM = edit("edCodNCM", 90);
  edCodNCM->setMaxLength(8);
  edBuscaCST = edit("edBuscaCST", 60);
  edPesquisaFornecedor = edit("edPesquisaFornecedor", 60);
  edPesquisaNomeFornecedor = edit("edPesquisaNomeFornecedor", 0);
  edPesquisaNomeFornecedor->setReadOnly(true);
  edPesquisaNomeFornecedor->setFocusPolicy(Qt::NoFocus);
  btnPesquisar = new ui::TBitBtn(gbPesquisaDetalhada, "btnPesquisar", "Pes&quisar");
  rotulo("Descrição Longa:", 0, 0);
  g->addWidget(edDescrilonga, 0, 1, 1, 2);
  rotulo("Localização:", 0, 3);
  g->addWidget(edLocal, 0, 4);
  rotulo("Grupo:", 1, 0);
  g->addWidget(edGrupo, 1, 1);
  g->addWidget(edGrupoDescricao, 1, 2);
  rotulo("Sub-Grupo:", 1, 3);
  g->addWidget(edSubGrupo, 1, 4);
  g->addWidget(edSubGrupoDescricao, 1, 5);
  rotulo("Marca/Linha:", 2, 0);
  g->addWidget(edMarca, 2, 1);
  g->addWidget(edMarcaDescricao, 2, 2);
  rotulo("Tipo de Item", 2, 3);
  g->addWidget(cbTipo, 2, 4, 1, 2);
  rotulo("Detalhe / Aplicação:", 3, 0);
  g->addWidget(edAplicacao, 3, 1, 1, 2);
  rotulo("NCM :", 3, 3);
  g->addWidget(edCodNCM, 3, 4);
  rotulo("CST :", 3, 5);
  g->addWidget(edBuscaCST, 3, 6);
  rotulo("Fornecedor/Fabricante:", 4, 0);
  g->addWidget(edPesquisaFornecedor, 4, 1);
  g->addWidget(edPesquisaNomeFornecedor, 4, 2, 1, 3);
  g->addWidget(btnPesquisar, 4, 6);
  raiz->insertWidget(1, gbPesquisaDetalhada);
  gbPesquisaDetalhada->hide();

  gbDataReserva = new ui::TGroupBox(pnConsulta, "gbDataReserva");
  gbDataReserva->setTitle(" Data Reserva ");
  auto* hr = new QHBoxLayout(gbDataReserva);
  dtIniLocacao = new QDateTimeEdit(QDateTime::currentDateTime(), gbDataReserva);
  dtIniLocacao->setObjectName("dtIniLocacao");
  dtFimLocacao = new QDateTimeEdit(QDateTime::currentDateTime(), gbDataReserva);
  dtFimLocacao->setObjectName("dtFimLocacao");
  hr->addWidget(new ui::TLabel(gbDataReserva, {}, "Inicio:"));
  hr->addWidget(dtIniLocacao);
  hr->addWidget(new ui::TLabel(gbDataReserva, {}, "Fim:"));
  hr->addWidget(dtFimLocacao);
  if (auto* topo = qobject_cast<QHBoxLayout*>(raiz->itemAt(0)->layout())) topo->insertWidget(2, gbDataReserva);

  dbgConsulta->setItemDelegate(new TCorDelegate(dbgConsulta, m_produtos, *dbgConsulta));
  dbgConsulta->SetTitleClickSorts(false);
  dbgConsulta->horizontalHeader()->setSectionsClickable(true);

  connect(rgTipo, &ui::TRadioGroup::Clicked, this, Guarda([this] { PesquisaExtra(); }));
  // Spaces as wildcards: a typed space ends the text with "%", and the text is kept trimmed.
  connect(edPesquisa, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
            if (m_produtos.Config("PROD_PREENCHELIKEESPACO") != 1 || rgTipo->ItemIndex() != 0) return;
            const QString novo = t.endsWith(QLatin1Char(' ')) ? t.trimmed() + QLatin1Char('%') : t.trimmed();
            if (novo == t) return;
            edPesquisa->setText(novo);
            edPesquisa->setCursorPosition(static_cast<int>(novo.size()));
          }));
  connect(btnPesquisar, &QPushButton::clicked, this, Guarda([this] { Pesquisa(); }));
  connect(dbgConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarda([this](int secao) {
            const auto& colunas = dbgConsulta->Model().Columns();
            if (secao < 0 || secao >= static_cast<int>(colunas.size())) return;
            LeFiltros();
            m_produtos.OrdenaPorTitulo(colunas[static_cast<size_t>(secao)].FieldName);
          }));
  connect(edPesquisaFornecedor, &QLineEdit::textChanged, this, Guarda([this] { PesquisaFornecedor(); }));
  connect(edPesquisaFornecedor, &QLineEdit::editingFinished, this, Guarda([this] { Pesquisa(); }));
  LigaDescricao(edGrupo, edGrupoDescricao, "GRUPO");
  LigaDescricao(edSubGrupo, edSubGrupoDescricao, "\"SUB-GRUPO\"");
  LigaDescricao(edMarca, edMarcaDescricao, "MARCA");
  for (QWidget* w : {static_cast<QWidget*>(edPesquisa), static_cast<QWidget*>(edPesquisaFornecedor),
                     static_cast<QWidget*>(dbgConsulta)})
    w->installEventFilter(this);
}

void TfrmProdutos::LigaDescricao(ui::TEdit* codigo, ui::TEdit* nome, const char* tabela)
{
  connect(codigo, &QLineEdit::textChanged, this, Guarda([this, codigo, nome, tabela] {
            const std::string sql = std::string("SELECT DESCRICAO FROM ") + tabela + " WHERE ID = :ID";
            bool ok = false;
            const int id = codigo->text().trimmed().toInt(&ok);
            std::string texto;
            if (ok) {
              std::unique_ptr<db::Query> q =
                  AbreConsulta(m_tela.dm->FDConnection1, &m_tela.dm->FDTransaction1, sql, {Variant(id)});
              if (!q->Eof()) texto = q->FieldByName("DESCRICAO").AsString();
            }
            nome->setText(QString::fromStdString(texto));
            nome->home(false);
          }));
}

void TfrmProdutos::ConstroiAgrupadores(QWidget* aba, QFormLayout* f)
{
  auto* g = new ui::TGroupBox(aba, "gbAgrupadores");
  g->setTitle("Agrupadores");
  auto* linhas = new QFormLayout(g);
  auto linha = [this, g, linhas](const char* rotulo, const char* nome, const char* tabela, ui::TEdit*& codigo,
                                 ui::TEdit*& descricao) {
    codigo = new ui::TEdit(g, nome);
    codigo->setMaximumWidth(80);
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), codigo));
    codigo->setToolTip("F3 pesquisa");
    descricao = new ui::TEdit(g, QString(nome) + "Descricao");
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
    descricao->setMinimumWidth(280);
    auto* h = new QHBoxLayout;
    h->addWidget(codigo);
    h->addWidget(descricao);
    h->addStretch(1);
    linhas->addRow(new ui::TLabel(g, QString("lb") + nome, rotulo), h);
    LigaDescricao(codigo, descricao, tabela);
    codigo->installEventFilter(this);
  };
  linha("Marca/Linha:", "edCadMarca", "MARCA", edCadMarca, edCadMarcaDescricao);
  linha("Grupo:", "edCadGrupo", "GRUPO", edCadGrupo, edCadGrupoDescricao);
  linha("Sub-Grupo:", "edCadSubGrupo", "\"SUB-GRUPO\"", edCadSubGrupo, edCadSubGrupoDescricao);
  f->addRow(g);
}

void TfrmProdutos::PesquisaNCM()
{
  TMetDiversos r;
  RetornaNCMVigente(*m_tela.dm, edNCM->text().trimmed().toStdString(), r);
  db::ClientDataSet& c = m_produtos.cdsCadProdutos;
  if (m_produtos.EmEdicao()) c.FieldByName("NCM").AsInteger(r.ID);
  edNCMDescri->setText(QString::fromStdString(r.Descricao));
  edNCMDescri->home(false);
}

void TfrmProdutos::MostraNCM()
{
  db::ClientDataSet& c = m_produtos.cdsCadProdutos;
  const int codigo = c.Active() && !c.FieldByName("NCM").IsNull() ? c.FieldByName("NCM").AsInteger() : 0;
  std::string ncm;
  std::unique_ptr<db::Query> q = AbreConsulta(m_tela.dm->FDConnection1, &m_tela.dm->FDTransaction1,
                                              "SELECT N.NCM FROM NCM N WHERE N.CODIGO = :CODIGO", {Variant(codigo)});
  if (!q->Eof()) ncm = Trim(q->FieldByName("NCM").AsString());
  q.reset();
  // An NCM no longer in force shows no description: the product needs another one.
  TMetDiversos r;
  if (!ncm.empty()) RetornaNCMVigente(*m_tela.dm, ncm, r);
  const QSignalBlocker b(edNCM);
  edNCM->setText(QString::fromStdString(ncm));
  edNCMDescri->setText(r.ID == codigo ? QString::fromStdString(r.Descricao) : QString());
  edNCMDescri->home(false);
}

void TfrmProdutos::ConstroiAbas()
{
  tsBasicos->setObjectName("tsBasicos");
  pcCadastro->setTabText(pcCadastro->indexOf(tsBasicos), "[F2] - Dados Básicos");
  auto liga = [this](auto* e, const char* campo) {
    e->SetDataSource(&dsCad);
    e->SetDataField(campo);
    return e;
  };
  auto* codigo = liga(new ui::TDBEdit(tsBasicos, "dbedCodigo"), "CODIGO");
  codigo->SetReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  AdicionaCampo("Código Automático:", codigo);
  dbedDescricao = liga(new ui::TDBEdit(tsBasicos, "dbedDescricao"), "DESCRICAO");
  dbedDescricao->SetCharCase(ui::TEditCharCase::ecUpperCase);
  dbedDescricao->setMinimumWidth(420);
  AdicionaCampo("Descrição:", dbedDescricao);
  AdicionaCampo("Código Interno:", liga(new ui::TDBEdit(tsBasicos, "dbedCodigoGerencial"), "CODIGOGERENCIAL"));
  AdicionaCampo("Barras:", liga(new ui::TDBEdit(tsBasicos, "dbedCodigoBarras"), "CODIGOBARRAS"));
  AdicionaCampo("UN: Saída:", liga(new ui::TDBEdit(tsBasicos, "dbedUnSaida"), "UNSAIDA"));
  AdicionaCampo("UN Entrada:", liga(new ui::TDBEdit(tsBasicos, "dbedUnEntrada"), "UNIDADE"));
  AdicionaCampo("UN Tributada:", liga(new ui::TDBEdit(tsBasicos, "dbedUnTributada"), "UNTRIBUTADA"));
  AdicionaCampo("Fator UN:", liga(new ui::TDBCurrencyEdit(tsBasicos, "dbedFator"), "FATORCONVERSAO"));
  AdicionaCampo("Fator Tributo:", liga(new ui::TDBCurrencyEdit(tsBasicos, "dbedFatorTributado"), "FATORUNTRIBUTADA"));
  // The stock a new product starts with (an adjustment on save).
  edESTOQUE = new ui::TEdit(tsBasicos, "edESTOQUE");
  edESTOQUE->setMaximumWidth(120);
  edESTOQUE->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*(,[0-9]{0,4})?"), edESTOQUE));
  flBasicos->addRow(new ui::TLabel(tsBasicos, "lbESTOQUE", "ESTOQUE :"), edESTOQUE);
  auto* sub = new ui::TGroupBox(tsBasicos, "gbSubProdutos");
  sub->setTitle("Sub-Produtos e Detalhes");
  auto* hs = new QHBoxLayout(sub);
  const std::pair<const char*, std::pair<const char*, const char*>> marcas[] = {
      {"cbMatrizPacote", {"Matriz de Pacote", "PACOTE"}},   {"cbMatrizGrade", {"Matriz de Grade", "GRADE_PAI"}},
      {"cbControleLote", {"Controlado por LOTE", "CONTROLELOTE"}}, {"cbMedicamento", {"Medicamento", "MEDICAMENTO"}},
      {"cbExame", {"Exame", "EXAME"}}};
  for (const auto& [nome, par] : marcas) {
    auto* c = liga(new ui::TDBCheckBox(sub, nome), par.second);
    c->setText(par.first);
    c->SetValues(Variant(1), Variant(0));
    hs->addWidget(c);
  }
  flBasicos->addRow(sub);
  auto* outros = new ui::TGroupBox(tsBasicos, "gbOutrosDados");
  outros->setTitle(" Outros dados ");
  auto* fo = new QFormLayout(outros);
  fo->addRow("Peso Unidade:", liga(new ui::TDBCurrencyEdit(outros, "dbedPeso"), "PESO"));
  fo->addRow("Descrição Longa:", liga(new ui::TDBEdit(outros, "dbedDescricaoLonga"), "DESCRICAOALONGADA"));
  fo->addRow("Localização:", liga(new ui::TDBEdit(outros, "dbedLocalizacao"), "LOCACAO"));
  auto* aplicacao = liga(new ui::TDBMemo(outros, "dbmAplicacao"), "APLICACAO");
  aplicacao->setMaximumHeight(60);
  fo->addRow("Aplicação / Dados Técnicos:", aplicacao);
  fo->addRow("Quantidade Embalagem:", liga(new ui::TDBCurrencyEdit(outros, "dbedEmbalagem"), "QUANTIDADEEMBALAGEM"));
  flBasicos->addRow(outros);

  for (const auto& [nome, caption] : kAbas) {
    ui::TTabSheet* aba = pcCadastro->AddPage(nome, caption);
    auto* f = new QFormLayout(aba);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const std::string n = nome;
    if (n == "tsPrecos") {
      delete f;
      ConstroiPrecos(aba);
    } else if (n == "tsTributacao") {
      auto* tributacao = liga(new ui::TDBEdit(aba, "dbedTributacao"), "TRIBUTACAO");
      edTributacaoDescricao = new ui::TEdit(aba, "edTributacaoDescricao");
      auto* ht = new QHBoxLayout;
      ht->addWidget(tributacao);
      ht->addWidget(edTributacaoDescricao);
      f->addRow("Tributação:", ht);
      connect(tributacao, &QLineEdit::textChanged, this, Guarda([this, tributacao] {
                TMetTributacao r;
                bool ok = false;
                const int codigo = tributacao->text().trimmed().toInt(&ok);
                if (ok) RetornaTributacao(*m_tela.dm, codigo, r);
                edTributacaoDescricao->setText(QString::fromStdString(r.Descricao));
                edTributacaoDescricao->home(false);
              }));
      // The NCM is typed as its eight digits; the product keeps the code of its row in force.
      edNCM = new ui::TEdit(aba, "edNCM");
      edNCM->setMaxLength(8);
      edNCM->setMaximumWidth(100);
      edNCM->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,8}"), edNCM));
      edNCM->setToolTip("F3 pesquisa");
      edNCM->installEventFilter(this);
      auto* codigoNCM = liga(new ui::TDBEdit(aba, "dbedNCM"), "NCM");
      codigoNCM->SetReadOnly(true);
      codigoNCM->setFocusPolicy(Qt::NoFocus);
      // The row's code is the program's own: the user sees the eight digits and the description.
      codigoNCM->hide();
      edNCMDescri = new ui::TEdit(aba, "edNCMDescri");
      auto* hn = new QHBoxLayout;
      hn->addWidget(edNCM);
      hn->addWidget(codigoNCM);
      hn->addWidget(edNCMDescri);
      f->addRow("NCM:", hn);
      for (ui::TEdit* d : {edTributacaoDescricao, edNCMDescri}) {
        d->setReadOnly(true);
        d->setFocusPolicy(Qt::NoFocus);
        d->setMinimumWidth(300);
      }
      connect(edNCM, &QLineEdit::textChanged, this, Guarda([this] { PesquisaNCM(); }));
      cbTipoProduto = new QComboBox(aba);
      cbTipoProduto->setObjectName("cbTipoProduto");
      for (const std::string& t : TiposItem()) cbTipoProduto->addItem(QString::fromStdString(t));
      f->addRow(new ui::TLabel(aba, "lbTipoProduto", "Tipo Produto:"), cbTipoProduto);
      f->addRow(new ui::TLabel(aba, "lbCodigoANP", "Código ANP:"), liga(new ui::TDBEdit(aba, "dbedCodigoANP"), "CODIGOANP"));
      cbLubrificante = new QComboBox(aba);
      cbLubrificante->setObjectName("cbLubrificante");
      cbLubrificante->addItems({"Sim", "Nao"});
      f->addRow(new ui::TLabel(aba, "lbLubrificante", "Lubrificante:"), cbLubrificante);
      f->addRow("Código Serviço:", liga(new ui::TDBEdit(aba, "dbedCodigoServico"), "CODIGOSERVICO"));
      f->addRow(new ui::TLabel(aba, "lbBeneficio", "Cód. Benefício:"), liga(new ui::TDBEdit(aba, "dbedBeneficio"), "CODIGOBENEFICIO"));
      f->addRow(new ui::TLabel(aba, "lbCEST", "CEST:"), liga(new ui::TDBEdit(aba, "dbedCEST"), "CEST"));
      for (const auto& [nomeC, texto, campo] : {std::tuple{"cbTributacaoSuperior", "Utilizar tributação apenas do cadastro!", "TRIBUTACAOSUPERIOR"},
                                                 std::tuple{"cbIsentoIPI", "IPI Isento em tributação especial!", "ISENTOIPI"}}) {
        auto* c = liga(new ui::TDBCheckBox(aba, nomeC), campo);
        c->setText(texto);
        c->SetValues(Variant(1), Variant(0));
        f->addRow(c);
      }
    } else if (n == "tsGerencial") {
      ConstroiAgrupadores(aba, f);
      for (const auto& [nomeC, texto, campo] : {std::tuple{"cbLojaVirtual", "Loja Virtual", "LOJAVIRTUAL"},
                                                 std::tuple{"cbDelivery", "Delivery/Pedidos", "DELIVERY"},
                                                 std::tuple{"cbControlaEstoque", "Controla Estoque", "CONTROLAESTOQUE"},
                                                 std::tuple{"cbPermiteMudarValor", "Permite alterar valor produto", "PERMITEMUDARVALOR"}}) {
        auto* c = liga(new ui::TDBCheckBox(aba, nomeC), campo);
        c->setText(texto);
        c->SetValues(Variant(1), Variant(0));
        f->addRow(c);
      }
      for (const auto& [nomeC, texto, campo] : {std::tuple{"cbBalancaCheckout", "Balança de Checkout", "BALANCACHECKOUT"},
                                                 std::tuple{"cbVendaUnitaria", "Venda Unitária", "BALANCAUNIDADE"}}) {
        auto* c = liga(new ui::TDBCheckBox(aba, nomeC), campo);
        c->setText(texto);
        c->SetValues(Variant(1), Variant(0));
        f->addRow(c);
      }
      f->addRow("Código da Balança:", liga(new ui::TDBEdit(aba, "dbedBalanca"), "CODIGOBALANCA"));
      f->addRow("Dias Vencimento:", liga(new ui::TDBEdit(aba, "dbedValidadeBalanca"), "VALIDADEBALANCA"));
      f->addRow("Percentual p/ Comissão:", liga(new ui::TDBCurrencyEdit(aba, "dbedComissao"), "COMISSAO"));
    } else if (n == "tsTransportador") {
      auto* t = liga(new ui::TDBRadioGroup(aba, "rgTipagem"), "TIPAGEM");
      t->setTitle(" Tipagem do Produto ");
      t->SetItems({"Combustível", "Lubrificantes", "Pneu", "Motor", "Lataria", "Outros"},
                  {Variant("CO"), Variant("LU"), Variant("PN"), Variant("MO"), Variant("LA"), Variant("OU")});
      f->addRow(t);
    } else if (n == "tsMedidas") {
      for (const auto& [nomeC, texto, campo] :
           {std::tuple{"dbedCor", "Cor:", "D_COR"}, std::tuple{"dbedAltura", "Altura:", "D_ALTURA"},
            std::tuple{"dbedLargura", "Largura:", "D_LARGURA"}, std::tuple{"dbedProfundidade", "Profundidade:", "D_PROFUNDIDADE"},
            std::tuple{"dbedCapacidade", "Capacidade:", "D_CAPACIDADE"}, std::tuple{"dbedTamanho", "Tamanho:", "D_TAMANHO"}})
        f->addRow(texto, liga(new ui::TDBEdit(aba, nomeC), campo));
    } else if (n == "tsPacote") {
      auto* c = liga(new ui::TDBCheckBox(aba, "cbPacoteExato"), "PACOTEEXATO");
      c->setText("Pacote Exato");
      c->SetValues(Variant(1), Variant(0));
      f->addRow(c);
    } else if (n == "tsFormula") {
      auto* c = liga(new ui::TDBCheckBox(aba, "cbIndustrializaNaVenda"), "INDUSTRIALIZANAVENDA");
      c->setText("Industrializa na venda.");
      c->SetValues(Variant(1), Variant(0));
      f->addRow(c);
    } else if (n == "tbsFoto") {
      f->addRow("Origem da Imagem:", liga(new ui::TDBEdit(aba, "dbedFotoStr"), "FOTOSTR"));
      f->addRow("Endereço na web:", liga(new ui::TDBEdit(aba, "dbedFotoUrl"), "FOTOURL"));
    } else if (n == "tsMedicamento") {
      f->addRow("Nome de Apresentação", liga(new ui::TDBEdit(aba, "dbedApresentacao"), "DRUG_APRESENTACAO"));
      f->addRow("Número de Registro", liga(new ui::TDBEdit(aba, "dbedNumeroRegistro"), "DRUG_NUMEROREGISTRO"));
      f->addRow("Preço Máximo", liga(new ui::TDBCurrencyEdit(aba, "dbedPrecoMaximo"), "DRUG_PRECOMAXIMO"));
      f->addRow("DCB", liga(new ui::TDBEdit(aba, "dbedDCB"), "IDTABDCB"));
      auto* controlado = liga(new ui::TDBCheckBox(aba, "cbControlado"), "DRUG_CONTROLADO");
      controlado->setText("Controlado");
      controlado->SetValues(Variant(1), Variant(0));
      f->addRow(controlado);
      auto* classe = liga(new ui::TDBRadioGroup(aba, "rgClasse"), "DRUG_CLASSE");
      classe->setTitle("Classe");
      classe->SetItems({"Antimicrobiano", "Controle Especial", "Outros"}, {Variant("A"), Variant("E"), Variant("N")});
      f->addRow(classe);
    } else {
      // The similar products, the grade items: edited with their own lists.
      f->addRow(new ui::TLabel(aba, {}, "Os itens desta aba são mantidos pelas telas de similares e de grade."));
    }
  }
  // The hidden options' gate on the basic tab.
  tsBasicos->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* gerencial = new QAction("Gerencial", tsBasicos);
  gerencial->setObjectName("Gerencial1");
  tsBasicos->addAction(gerencial);
  connect(gerencial, &QAction::triggered, this, Guarda([this] { Gerencial(); }));
}

void TfrmProdutos::ConstroiPrecos(QWidget* aba)
{
  auto* h = new QHBoxLayout(aba);
  auto grupo = [this, aba, h](const char* nome, const char* titulo) {
    auto* g = new ui::TGroupBox(aba, nome);
    g->setTitle(titulo);
    auto* f = new QFormLayout(g);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    h->addWidget(g, 0, Qt::AlignTop);
    return std::pair{g, f};
  };
  auto preco = [this](QWidget* pai, QFormLayout* f, const char* nome, const char* rotulo, TCampoPreco campo,
                      const char* formato, bool editavel = true) {
    auto* e = new ui::TDBCurrencyEdit(pai, nome);
    e->SetDataSource(&dsCad);
    e->SetDataField(NomeCampoPreco(campo));
    e->SetDisplayFormat(formato);
    if (!editavel) {
      e->SetReadOnly(true);
      e->setFocusPolicy(Qt::NoFocus);
    }
    f->addRow(new ui::TLabel(pai, QString("lb") + nome, rotulo), e);
    QString r = rotulo;
    m_produtos.DefineRotulo(NomeCampoPreco(campo), r.remove(QLatin1Char(':')).trimmed().toUpper().toStdString());
    m_precos.emplace_back(e, campo);
    return e;
  };
  using C = TCampoPreco;
  auto [custos, fc] = grupo("gbCustos", "  Custos  ");
  preco(custos, fc, "dbedCustoReposicao", "Custo Compra:", C::CUSTOREPOSICAO, "#,###0.0000");
  preco(custos, fc, "dbedCustoICMS", "% ICMS:", C::CUSTOICMS, "#,##0.00");
  preco(custos, fc, "dbedCustoIPI", "% IPI:", C::CUSTOIPI, "#,##0.00");
  preco(custos, fc, "dbedCustoOutrosTributos", "% Outros Tribut.:", C::CUSTOTRIBUTOS, "#,##0.00");
  preco(custos, fc, "dbedCustoOutros", "% Outros Custos:", C::CUSTOOUTROS, "#,##0.00");
  preco(custos, fc, "DBEdit14", "% Total Outros Custos:", C::MVAENTRADA, "#,##0.00", false);
  preco(custos, fc, "dbedCusto", "Custo Venda:", C::CUSTOVENDA, "#,###0.000", false);
  dbedCustoMedio = new ui::TDBCurrencyEdit(custos, "dbedCustoMedio");
  dbedCustoMedio->SetDataSource(&dsCad);
  dbedCustoMedio->SetDataField("CUSTOMEDIO");
  dbedCustoMedio->SetDisplayFormat("#,###0.000");
  fc->addRow(new ui::TLabel(custos, "lbCustoMedio", "Custo Médio:"), dbedCustoMedio);
  auto [precos, fp] = grupo("gbPrecos", " Preços ");
  preco(precos, fp, "dbedMargem1", "Margem Lucro (1):", C::MARGEMLUCRO, "#,##0.00");
  preco(precos, fp, "dbedMargem2", "Margem Lucro (2):", C::MARGEMLUCRO2, "#,##0.00");
  preco(precos, fp, "dbedValor", "Preço:", C::PRECO, "#,####0.0000");
  auto* desconto = new ui::TDBCurrencyEdit(precos, "dbedDescontoMaximo");
  desconto->SetDataSource(&dsCad);
  desconto->SetDataField("DESCONTOMAXIMO");
  desconto->SetDisplayFormat("#,##0.00");
  fp->addRow(new ui::TLabel(precos, "lbDescontoMaximo", "Desconto Máximo:"), desconto);
  auto* pacote = new ui::TDBCurrencyEdit(precos, "dbedQuantidadePacote");
  pacote->SetDataSource(&dsCad);
  pacote->SetDataField("QUANTIDADEPACOTE");
  pacote->SetDisplayFormat("#,##0.00");
  fp->addRow(new ui::TLabel(precos, "lbQuantidadePacote", "Qtde. Pack:"), pacote);
  auto [outros, fo] = grupo("gbOutrosPrecos", "Outros Preços ");
  preco(outros, fo, "dbedPrazo", "Preço a Prazo:", C::PRECOPRAZO, "#,###0.000");
  preco(outros, fo, "dbedLPrazo1", "Lucro Prazo M1:", C::MARGEM1PP, "#,##0.00");
  preco(outros, fo, "dbedLPrazo2", "Lucro Prazo M2:", C::MARGEM2PP, "#,##0.00");
  preco(outros, fo, "dbedAtacado", "Preço a Atacado:", C::PRECOATACADO, "#,###0.000");
  preco(outros, fo, "dbedLAtacado1", "Lucro Atacado M1:", C::MARGEM1PA, "#,##0.00");
  preco(outros, fo, "dbedLAtacado2", "Lucro Atacado M2:", C::MARGEM2PA, "#,##0.00");
  h->addStretch(1);
  // The average cost is shown once the access code of the hidden options is given.
  dbedCustoMedio->hide();
  Find<QWidget>("lbCustoMedio")->hide();
}

TCampoPreco TfrmProdutos::CampoDoControle(const QWidget* w) const
{
  for (const auto& [e, campo] : m_precos)
    if (e == w) return campo;
  return TCampoPreco::Nenhum;
}

void TfrmProdutos::LigaPrecos()
{
  for (const auto& [e, campo] : m_precos) {
    e->installEventFilter(this);
    const TCampoPreco c = campo;
    connect(e, &QLineEdit::textEdited, this, Guarda([this, c](const QString& t) {
              if (!m_produtos.EmEdicao()) return;
              m_produtos.Precos().Digita(c, t.toStdString());
              m_produtos.GuardaPrecos();
            }));
  }
}

bool TfrmProdutos::SaiPreco(ui::TDBCurrencyEdit* edit)
{
  const TCampoPreco campo = CampoDoControle(edit);
  const std::string texto = Trim(edit->text().toStdString());
  if (!texto.empty() && !TDecimal::Le(texto)) {
    // The field does not take the text: the edit keeps the focus for the user to mend it (said once
    // while the focus is on its way back).
    if (m_devolveFoco == edit) return false;
    m_devolveFoco = edit;
    m_produtos.RecusaValor(NomeCampoPreco(campo), edit->text().toStdString());
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
    return false;
  }
  m_produtos.Precos().Sai(campo, CampoDoControle(QApplication::focusWidget()));
  m_produtos.GuardaPrecos();
  return true;
}

bool TfrmProdutos::eventFilter(QObject* watched, QEvent* event)
{
  try {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn && CampoDoControle(w) != TCampoPreco::Nenhum) {
      if (w == m_devolveFoco) m_devolveFoco = nullptr;
      m_produtos.Precos().Foco = CampoDoControle(w);
    } else if (event->type() == QEvent::FocusOut && CampoDoControle(w) != TCampoPreco::Nenhum) {
      if (m_produtos.EmEdicao()) SaiPreco(static_cast<ui::TDBCurrencyEdit*>(w));
    } else if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (watched == edPesquisa && k->modifiers() == Qt::NoModifier) {
        if (k->key() == Qt::Key_Up) {
          dbgConsulta->setFocus();
          return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
          Pesquisa();
          if (m_produtos.TipoRetorno == produtos::TTipoRetorno::trpPAFPDV) return true;
        }
      } else if (k->key() == Qt::Key_F3 && k->modifiers() == Qt::NoModifier &&
                 (watched == edCadMarca || watched == edCadGrupo || watched == edCadSubGrupo || watched == edNCM)) {
        // The search writes the code and its description into the record's boxes.
        if (watched == edCadMarca) BuscaCadastro(::TTipoBusca::tProdutoMarca, ::TTipoRetorno::trCadastraProduto, edCadMarca);
        else if (watched == edCadGrupo)
          BuscaCadastro(::TTipoBusca::tProdutoGrupo, ::TTipoRetorno::trCadastraProduto, edCadGrupo);
        else if (watched == edCadSubGrupo)
          BuscaCadastro(::TTipoBusca::tProdutoSubGrupo, ::TTipoRetorno::trCadastraProduto, edCadSubGrupo);
        else BuscaCadastro(::TTipoBusca::tNCM, ::TTipoRetorno::trCadastraProduto, edNCM);
        return true;
      } else if (watched == edPesquisaFornecedor && k->modifiers() == Qt::NoModifier) {
        if (k->key() == Qt::Key_F3) {
          BuscaFornecedor();
          return true;
        }
        if (k->key() == Qt::Key_Down) {
          dbgConsulta->setFocus();
          return true;
        }
      }
    }
  } catch (const std::exception& e) {
    ReportaErro(e);
  }
  return TfrmCadastro::eventFilter(watched, event);
}

void TfrmProdutos::PesquisaExtra()
{
  for (ui::TEdit* e : {edDescrilonga, edAplicacao, edLocal}) e->clear();
  const bool detalhada = rgTipo->ItemIndex() == 1;
  gbPesquisaDetalhada->setVisible(detalhada);
  edPesquisa->setFocus();
}

void TfrmProdutos::LeFiltros()
{
  TFiltroProdutos& f = m_produtos.Filtro;
  auto t = [](const ui::TEdit* e) { return e->text().toStdString(); };
  f.Detalhada = rgTipo->ItemIndex() == 1;
  f.DescricaoLonga = t(edDescrilonga);
  f.Localizacao = t(edLocal);
  f.Aplicacao = t(edAplicacao);
  f.Grupo = t(edGrupo);
  f.GrupoEscolhido = !edGrupoDescricao->text().isEmpty();
  f.SubGrupo = t(edSubGrupo);
  f.Marca = t(edMarca);
  f.MarcaEscolhida = !edMarcaDescricao->text().isEmpty();
  f.TipoItem = cbTipo->currentIndex();
  f.NCM = t(edCodNCM);
  f.CST = t(edBuscaCST);
  f.Fornecedor = t(edPesquisaFornecedor);
  auto data = [](const QDateTimeEdit* e) {
    const QDate d = e->date();
    return EncodeDate(d.year(), d.month(), d.day());
  };
  f.DataReservaInicio = data(dtIniLocacao);
  f.DataReservaFim = data(dtFimLocacao);
}

void TfrmProdutos::Pesquisa()
{
  tmPesquisa->stop();
  if (m_produtos.VemNota) return;
  LeFiltros();
  m_produtos.Pesquisa(edPesquisa->text().toStdString(), m_produtos.VarColuna, m_produtos.VarColunaOrdem, false);
}

void TfrmProdutos::PesquisaAbertura()
{
  if (m_produtos.VemNota) {
    // The document's alteration is over: back to the document.
    SetModalResult(ui::mrOk);
    return;
  }
  AplicaTela();
  if (!m_produtos.PesquisaNaAbertura()) return;
  LeFiltros();
  m_produtos.Pesquisa({}, m_produtos.VarColuna, m_produtos.VarColunaOrdem, true);
}

bool TfrmProdutos::AbreParaAlterar(int codigo)
{
  m_produtos.VemNota = true;
  m_produtos.AbreTela();
  AplicaTela();
  {
    const QSignalBlocker b(edPesquisa);
    edPesquisa->setText(QString::number(codigo));
  }
  m_produtos.Ativo = 1;
  m_produtos.Pesquisa(std::to_string(codigo), "CODIGO", "", false);
  if (!m_produtos.fdqProdutos.Active() || !m_produtos.fdqProdutos.Locate("CODIGO", {Variant(codigo)})) return false;
  btnAlterar->click();
  return m_produtos.Tela() == TTelaCadastro::tcCadastro;
}

void TfrmProdutos::FormShow()
{
  if (!m_produtos.VemNota) {
    TfrmCadastro::FormShow();
    return;
  }
  ConfiguraTela(*this, true, false, true, true, m_tela.Contexto);
  MostraEstado();
  QWidget* foco = m_produtos.Config("PROD_FOCUSDESCRICAO") != 0 ? static_cast<QWidget*>(dbedDescricao)
                                                                 : Find<QWidget>("dbedCodigoGerencial");
  if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
}

void TfrmProdutos::PesquisaFornecedor()
{
  bool ok = false;
  const int codigo = edPesquisaFornecedor->text().trimmed().toInt(&ok);
  std::string nome;
  std::unique_ptr<db::Query> q = AbreConsulta(m_tela.dm->FDConnection1, &m_tela.dm->FDTransaction1,
                                              "SELECT * FROM PESSOAS WHERE CODIGO = :PARAM AND FORNECEDOR = 1 ORDER BY 1",
                                              {Variant(ok ? codigo : 0)});
  if (!q->Eof()) nome = q->FieldByName("NOME").AsString();
  edPesquisaNomeFornecedor->setText(QString::fromStdString(nome));
}

void TfrmProdutos::BuscaFornecedor()
{
  BuscaCadastro(::TTipoBusca::tbFornecedor, ::TTipoRetorno::trConsultaProduto, edPesquisaFornecedor);
}

void TfrmProdutos::BuscaCadastro(::TTipoBusca busca, ::TTipoRetorno retorno, QWidget* foco)
{
  TBuscasTela t;
  t.dm = m_tela.dm;
  t.Mensagem = m_tela.Mensagem;
  t.Config = m_telaProdutos.Buscas.Config;
  t.Contexto = m_tela.Contexto;
  t.IDFuncionario = m_telaProdutos.Buscas.IDFuncionario;
  t.LocalEstoque = m_telaProdutos.Setup.LocalEstoque;
  MostraBuscas(this, t, busca, retorno, [this](const TSelecaoBusca& s) {
    for (const TEscrita& e : s.Escritas) {
      if (e.Tipo != TTipoEscrita::Texto) continue;
      if (auto* w = Find<QLineEdit>(QString::fromStdString(e.Destino)))
        w->setText(QString::fromStdString(e.Valor.IsNull() ? std::string() : e.Valor.AsString()));
    }
  });
  foco->setFocus();
}

void TfrmProdutos::AplicaTela()
{
  const TTelaProdutos& t = m_produtos.TelaProdutos();
  SetCaption(QString::fromStdString(t.Caption));
  const auto& colunas = dbgConsulta->Model().Columns();
  for (size_t i = 0; i < colunas.size(); ++i)
    dbgConsulta->setColumnHidden(static_cast<int>(i), t.ColunasOcultas.count(colunas[i].FieldName) > 0);
  for (const auto& [nome, visivel] : t.Visivel) {
    const QString n = QString::fromStdString(nome);
    if (ui::TTabSheet* aba = pcCadastro->Page(n)) pcCadastro->setTabVisible(pcCadastro->indexOf(aba), visivel);
    else if (QWidget* w = Find<QWidget>(n)) {
      w->setVisible(visivel);
      // A field of a form row goes with its caption.
      if (auto* linhas = w->parentWidget() ? qobject_cast<QFormLayout*>(w->parentWidget()->layout()) : nullptr)
        if (QWidget* rotulo = linhas->labelForField(w)) rotulo->setVisible(visivel);
    }
  }
  for (const auto& [nome, habilitado] : t.Habilitado)
    if (QWidget* w = Find<QWidget>(QString::fromStdString(nome))) w->setEnabled(habilitado);
  if (auto* sub = Find<QGroupBox>("gbSubProdutos")) sub->setTitle(QString::fromStdString(t.CaptionSubProdutos));
  rgTipo->SetItemIndex(t.TipoBusca);
  gbPesquisaDetalhada->setVisible(t.TipoBusca == 1);
  const bool pacoteServico = m_produtos.TipoProduto == "S";
  pcCadastro->setTabText(pcCadastro->indexOf(pcCadastro->Page("tsPacote")),
                         pacoteServico ? "Pacote de Serviços" : "Pacote de Produtos");
  if (auto* c = Find<QCheckBox>("cbMatrizPacote")) c->setText(pacoteServico ? "Pacote de Serviços" : "Matriz de Pacote");
}

void TfrmProdutos::MostraEstadoRegistro()
{
  // The listing and detail of products have screens of their own, not here yet; "Apagar [F7]"
  // stands as the user's rights set it.
  for (QWidget* w : {static_cast<QWidget*>(btnImprimir), static_cast<QWidget*>(btnInformacao)}) w->hide();
}

void TfrmProdutos::MostraCampos()
{
  m_produtos.AplicarConfiguracaoCadProdutos();
  AplicaTela();
  pcCadastro->SetActivePage(tsBasicos);
  const db::ClientDataSet& c = m_produtos.cdsCadProdutos;
  if (!c.Active()) return;
  auto& cds = const_cast<db::ClientDataSet&>(c);
  const std::string tipo = cds.FieldByName("TIPOPRODUTO").IsNull() ? "00" : Trim(cds.FieldByName("TIPOPRODUTO").AsString());
  bool ok = false;
  const int indice = QString::fromStdString(TfrmProdutosLogic::BuscaTipo(tipo)).toInt(&ok);
  cbTipoProduto->setCurrentIndex(ok ? indice : 0);
  const int lubrificante = cds.FieldByName("LUBRIFICANTE").IsNull() ? 1 : cds.FieldByName("LUBRIFICANTE").AsInteger();
  cbLubrificante->setCurrentIndex(lubrificante == 0 ? 0 : 1);
  // The stock box serves a new product only: an altered one changes its stock by adjustments.
  const bool novo = c.State() == db::TDataSetState::dsInsert;
  edESTOQUE->setText(novo ? "0" : "");
  // The grouping boxes show the row's codes ("0" for a new product), each with its description.
  for (const auto& [caixa, campo] : {std::pair{edCadMarca, "MARCA"}, std::pair{edCadGrupo, "GRUPO"},
                                     std::pair{edCadSubGrupo, "SUBGRUPO"}}) {
    const db::TClientField& f = cds.FieldByName(campo);
    caixa->setText(f.IsNull() ? QString("0") : QString::number(f.AsInteger()));
  }
  MostraNCM();
  edESTOQUE->setVisible(novo);
  Find<QWidget>("lbESTOQUE")->setVisible(novo);
}

void TfrmProdutos::AposGravar()
{
  const std::string filtro = std::exchange(m_produtos.FiltroAposGravar, std::string());
  if (!filtro.empty()) {
    edPesquisa->setText(QString::fromStdString(filtro));
    Pesquisa();
    // The new product's name is chosen in the search: the next search is typed over it.
    edPesquisa->selectAll();
  }
  // The list stands on the stored product.
  db::ClientDataSet& lista = m_produtos.fdqProdutos;
  if (m_produtos.IDProduto > 0 && lista.Active() && lista.Locate("CODIGO", {Variant(m_produtos.IDProduto)}))
    dbgConsulta->selectRow(lista.RecNo() - 1);
}

void TfrmProdutos::LeCampos()
{
  db::ClientDataSet& c = m_produtos.cdsCadProdutos;
  if (!c.Active()) return;
  c.FieldByName("TIPOPRODUTO").AsString(TfrmProdutosLogic::BuscaTipo(std::to_string(cbTipoProduto->currentIndex())));
  c.FieldByName("LUBRIFICANTE").AsInteger(cbLubrificante->currentIndex());
  m_produtos.EstoqueInicial = edESTOQUE->isHidden() ? std::string() : edESTOQUE->text().toStdString();
  // The grouping codes as typed (0 when not a number).
  for (const auto& [caixa, campo] : {std::pair{edCadMarca, "MARCA"}, std::pair{edCadGrupo, "GRUPO"},
                                     std::pair{edCadSubGrupo, "SUBGRUPO"}}) {
    bool ok = false;
    const int codigo = caixa->text().trimmed().toInt(&ok);
    c.FieldByName(campo).AsInteger(ok ? codigo : 0);
  }
}

QWidget* TfrmProdutos::PrimeiroCampo() const
{
  return dbedDescricao;
}

bool TfrmProdutos::ConfirmaAbandono()
{
  return m_tela.Mensagem->MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente sair do cadastro sem salvar?") == MsgSim;
}

void TfrmProdutos::Gerencial()
{
  bool ok = false;
  const QString codigo = QInputDialog::getText(this, "Senha de liberação", "Senha", QLineEdit::Password, {}, &ok);
  if (!ok) return;
  if (!m_produtos.Gerencial1Click(codigo.toStdString())) return;
  dbedCustoMedio->show();
  Find<QWidget>("lbCustoMedio")->show();
}

void TfrmProdutos::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const int k = event->key();
  if (event->modifiers() == Qt::NoModifier && m_produtos.Tela() == TTelaCadastro::tcCadastro) {
    const std::pair<int, const char*> abas[] = {{Qt::Key_F2, "tsBasicos"},      {Qt::Key_F4, "tsPrecos"},
                                                {Qt::Key_F5, "tsTributacao"},   {Qt::Key_F6, "tsGerencial"},
                                                {Qt::Key_F7, "tsTransportador"}, {Qt::Key_F8, "tsSimilares"},
                                                {Qt::Key_F9, "tsGrade"},        {Qt::Key_F10, "tbsFoto"},
                                                {Qt::Key_F12, "tsMedidas"}};
    for (const auto& [tecla, nome] : abas) {
      if (k != tecla) continue;
      handled = true;
      ui::TTabSheet* aba = pcCadastro->Page(nome);
      if (aba && pcCadastro->isTabVisible(pcCadastro->indexOf(aba))) {
        pcCadastro->SetActivePage(aba);
        // The tab's first control that takes the focus.
        for (QWidget* w = aba->nextInFocusChain(); w && w != aba; w = w->nextInFocusChain())
          if (aba->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(aba) &&
              !qobject_cast<QScrollArea*>(w)) {  // the tab's scroller is no field
            w->setFocus();
            break;
          }
      }
      return;
    }
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
      QWidget* f = focusWidget();
      const QString aba = pcCadastro->currentWidget() ? pcCadastro->currentWidget()->objectName() : QString();
      if (aba != "tsGrade" && aba != "tsPacote" && qobject_cast<QLineEdit*>(f)) {
        handled = true;
        focusNextPrevChild(k == Qt::Key_Down);
        return;
      }
    }
  } else if (event->modifiers() == Qt::NoModifier && m_produtos.Tela() == TTelaCadastro::tcConsulta &&
             k == Qt::Key_F11 && !m_produtos.ModoSelecao()) {
    // Clonar [F11]: a new product with the listed one's values.
    handled = true;
    db::ClientDataSet& lista = m_produtos.fdqProdutos;
    if (!m_produtos.Direitos().Incluir || !lista.Active() || lista.IsEmpty()) return;
    m_produtos.ClonaProduto(lista.ValueAt(lista.RecNo(), "CODIGO").AsInteger());
    MostraEstado();
    if (m_produtos.Tela() != TTelaCadastro::tcCadastro) return;
    MostraCampos();
    dbedDescricao->setFocus();
    return;
  } else if (event->modifiers() == Qt::NoModifier && m_produtos.Tela() == TTelaCadastro::tcConsulta && k == Qt::Key_F2) {
    handled = true;
    if (m_produtos.ModoSelecao()) return;
    if (rgTipo->ItemIndex() == 1 && edPesquisa->hasFocus()) edAplicacao->setFocus();
    else edPesquisa->setFocus();
    return;
  }
  TfrmCadastro::FormKeyDown(event, handled);
}

int MostraProdutos(QWidget* owner, const TCadastroTela& tela, const std::string& tipoProduto,
                   produtos::TTipoRetorno tipoRetorno, IRecebeProduto* chamador)
{
  if (!tela.dm) throw Exception("MostraProdutos: no connection");
  // Wrong access codes in a row wait longer for as long as the program runs.
  static TSenhaConfiguracao senha = TSenhaConfiguracao::DoArquivo(MorvConfigPath());
  TDMConfig config(*tela.dm);
  config.CarregaConfigEmpresa(tela.Contexto.Empresa);
  TProdutosTela t;
  t.Cadastro = tela;
  t.Setup.Config = &config.fdqConfig;
  t.Setup.Senha = &senha;
  t.Buscas.Config = &config.fdqConfig;
  t.Setup.Industria = ConfigInteiro(&config.fdqConfig, "INDUSTRIA") == 1;
  tela.dm->AbreConexao();
  std::unique_ptr<db::Query> q = AbreConsulta(tela.dm->FDConnection1, &tela.dm->FDTransaction1,
                                              "SELECT IDPESSOA FROM USUARIOS WHERE CODIGO = :CODIGO",
                                              {Variant(tela.Contexto.User)});
  if (!q->Eof() && !q->FieldByName("IDPESSOA").IsNull()) t.Setup.IDFuncionario = q->FieldByName("IDPESSOA").AsInteger();
  t.Buscas.IDFuncionario = t.Setup.IDFuncionario;
  // The special rights of activation (72) and of the zeroing adjustment (99).
  std::unique_ptr<TPermissoesEspeciais> permissoes;
  if (auto* mensagem = dynamic_cast<TMensagem*>(tela.Mensagem)) {
    q = AbreConsulta(tela.dm->FDConnection1, &tela.dm->FDTransaction1,
                     "SELECT PERMITESEMSENHA FROM USUARIOS WHERE CODIGO = :CODIGO", {Variant(tela.Contexto.User)});
    const bool semSenha = !q->Eof() && !q->FieldByName("PERMITESEMSENHA").IsNull() &&
                          q->FieldByName("PERMITESEMSENHA").AsInteger() == 1;
    permissoes = std::make_unique<TPermissoesEspeciais>(
        *tela.dm, *mensagem,
        TUsuarioPermissao{tela.Contexto.User, t.Setup.IDFuncionario, tela.Contexto.Empresa, semSenha});
    t.Setup.VerificaPermissaoEspecial = [p = permissoes.get()](int codigo) { return p->VerificaPermissaoEspecial(codigo); };
  }
  q = AbreConsulta(tela.dm->FDConnection1, &tela.dm->FDTransaction1,
                   "SELECT FIRST 1 ID FROM LOCALESTOQUE WHERE IDEMPRESA = :EMPRESA AND ATIVO = 1 ORDER BY ID",
                   {Variant(tela.Contexto.Empresa)});
  if (!q->Eof()) t.Setup.LocalEstoque = q->FieldByName("ID").AsInteger();
  q.reset();
  TfrmProdutos form(owner, t, tipoProduto, tipoRetorno, produtos::TTipoBusca::tbproNenhum, chamador);
  return form.ShowModal();
}
