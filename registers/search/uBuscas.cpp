#include "registers/search/uBuscas.h"

#include "core/routines/uValidacoes.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/Dates.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

TfrmBuscas* frmBuscas = nullptr;

namespace {

const std::map<std::string, std::string> kTitulos = {
    {"CODIGO", "Código"}, {"ID", "Código"}, {"NOME", "Nome"}, {"APELIDO", "Apelido"}, {"CPFCNPJ", "CPF/CNPJ"},
    {"RGIE", "RG/IE"}, {"ENDERECO", "Endereço"}, {"FONE01", "Telefone"}, {"FONE02", "Telefone 2"},
    {"PESSOAFISICAJURIDICA", "F/J"}, {"EMAIL", "E-mail"}, {"APOLICE", "Apólice"}, {"ESTADO", "UF"},
    {"CTE_RNTRC", "RNTRC"}, {"DESCRICAO", "Descrição"}, {"CIDADE", "Cidade"}, {"PLACA", "Placa"},
    {"CODIGOGERENCIAL", "Cód. Gerencial"}, {"UNIDADE", "Un."}, {"PRECO", "Preço"}, {"ESTOQUE", "Estoque"},
    {"PRECOPRAZO", "Preço a Prazo"}, {"PRECOATACADO", "Preço Atacado"}, {"CODIGOBARRAS", "Cód. Barras"},
    {"CODIGONCM", "NCM"}, {"NCM", "NCM"}, {"VALOR", "Valor"}, {"PERCENTUAL", "%"}, {"DATA", "Data"},
    {"HORA", "Hora"}, {"PROPRIETARIO", "Proprietário"}, {"RACA", "Raça"}, {"ESPECIE", "Espécie"},
    {"PESO", "Peso"}, {"PELAGEM", "Pelagem"}, {"SEXO", "Sexo"}, {"NASCIMENTO", "Nascimento"}, {"OBS", "Obs."},
    {"VIVO", "Vivo"}, {"NUMDCB", "DCB"}, {"DESCRICAODCB", "Descrição"}, {"CCLASS_COD", "Classificação"},
    {"CCLASS_DESC", "Descrição"}, {"CST_COD", "CST"}, {"CST_DESCR", "Descrição do CST"},
    {"TIPO_ALIQUOTA_COD", "Tipo Alíq."}, {"TIPO_ALIQUOTA_DESC", "Tipo de Alíquota"},
    {"DFES_RELACIONADOS", "Documentos"}, {"NUM_ANEXO", "Anexo"}, {"ATIVO", "Ativo"}, {"FRETE", "Frete"},
    {"CHAVEPIX", "Chave PIX"}, {"BANCONOME", "Banco"}, {"TIPOPSP", "PSP"}, {"TIPOCHAVE", "Tipo de Chave"},
    {"RAZAOSOCIAL", "Razão Social"}, {"CNPJ", "CNPJ"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"},
    {"DOCUMENTO", "Documento"}, {"DATAENTRADA", "Data"}, {"NOMEPESSOA", "Nome"}, {"VALORPRODUTO", "Valor Produtos"},
    {"VALORTOTAL", "Valor Total"}, {"CHAVENFE", "Chave"}, {"DESTINATARIO", "Destinatário"}, {"CAIXA", "Caixa"},
    {"DATAABERTURA", "Abertura"}, {"DATAFECHAMENTO", "Fechamento"}, {"CFOP", "CFOP"}, {"OBSERVACAO", "Observação"},
    {"DATAHORA", "Data Lançamento"}, {"DATAI", "Data Inicial"}, {"DATAF", "Data Final"}, {"STATUS", "Status"},
    {"DATALANCAMENTO", "Lançamento"}, {"MODELO", "Modelo"}, {"SERIE", "Série"}, {"NUMEROORDEM", "Remessa"},
    {"QUANTIDADE", "Quantidade"}, {"BANCO", "Banco"}, {"DESCOPERACAO", "Operação"}, {"HISTORICO", "Histórico"},
    {"DIALANCAMENTO", "Dia"}, {"GRUPO", "Grupo"},
};

// Draws the list: the kind's red columns, CPF/CNPJ and phone numbers formatted by their own digits
// (each row by its own length, so a company's CNPJ is not cut to a person's CPF).
class TBuscaDelegate : public QStyledItemDelegate {
public:
  TBuscaDelegate(ui::TDBGrid* grid, const TfrmBuscasLogic& logic) : QStyledItemDelegate(grid), m_grid(grid), m_logic(logic) {}

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
  {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto& colunas = m_grid->Model().Columns();
    if (index.column() < 0 || index.column() >= static_cast<int>(colunas.size())) return;
    const std::string& campo = colunas[static_cast<size_t>(index.column())].FieldName;
    for (const TColunaBusca& c : m_logic.Colunas()) {
      if (c.Campo != campo) continue;
      if (c.Vermelho) option->palette.setColor(QPalette::Text, Qt::red);
      if (c.Mascara == TMascaraBusca::CPFCNPJ)
        option->text = QString::fromStdString(FormataCPFCNPJ(option->text.toStdString()));
      else if (c.Mascara == TMascaraBusca::Telefone)
        option->text = QString::fromStdString(FormataTelefone(option->text.toStdString()));
    }
  }

private:
  ui::TDBGrid* m_grid;
  const TfrmBuscasLogic& m_logic;
};

// Milliseconds since the program started: the search timer's clock.
int64_t Agora()
{
  static QElapsedTimer relogio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return relogio.elapsed();
}

TDateTime DeQDate(const QDate& d, bool fimDoDia)
{
  const TDateTime t = ui::FromQDate(d);
  return fimDoDia ? EndOfTheDay(t) : t;
}

TfrmBuscasLogic CriaLogica(const TBuscasTela& t)
{
  if (!t.dm || !t.Mensagem) throw Exception("TfrmBuscas: the search form needs the connection and the messages");
  return TfrmBuscasLogic(*t.dm, *t.Mensagem, t.Config, t.Contexto.Empresa, t.LocalEstoque);
}

} // namespace

std::string TituloColunaBusca(const std::string& campo)
{
  const auto it = kTitulos.find(campo);
  return it == kTitulos.end() ? campo : it->second;
}

TfrmBuscas::TfrmBuscas(QWidget* owner, const TBuscasTela& tela)
    : ui::TForm(owner, "frmBuscas"), m_tela(tela),
      m_logic(CriaLogica(tela)), dsConsulta(m_logic.cdsConsulta)
{
  m_logic.AbreCadastro = m_tela.AbreCadastro;
  m_logic.IdentificaConsumidor = m_tela.IdentificaConsumidor;
  Constroi();
  Liga();
}

TfrmBuscas::~TfrmBuscas()
{
  if (frmBuscas == this) frmBuscas = nullptr;
}

void TfrmBuscas::Constroi()
{
  SetCaption(msgbuscas::CaptionPadrao);
  SetResizable(true);
  resize(782, 528);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  ABRIRCADASTROS1 = MainMenu1->addAction("ABRIR CADASTROS");
  ABRIRCADASTROS1->setObjectName("ABRIRCADASTROS1");
  raiz->setMenuBar(MainMenu1);

  pnSuperio = new ui::TPanel(this, "pnSuperio");
  pnSuperio->setFixedHeight(112);
  auto* hs = new QHBoxLayout(pnSuperio);
  auto* pesquisa = new QVBoxLayout;
  Label13 = new ui::TLabel(pnSuperio, "Label13", "Digite a Pesquisa:");
  QFont negrito = Label13->font();
  negrito.setBold(true);
  Label13->setFont(negrito);
  pesquisa->addWidget(Label13);
  edPesquisa = new ui::TEdit(pnSuperio, "edPesquisa");
  edPesquisa->SetUpperCase(true);
  edPesquisa->setFixedWidth(409);
  QFont grande = edPesquisa->font();
  grande.setPixelSize(16);
  edPesquisa->setFont(grande);
  pesquisa->addWidget(edPesquisa);
  auto* datas = new QHBoxLayout;
  auto data = [this](const char* nomeRotulo, const char* rotulo, const char* nome, ui::TLabel*& lb, QDateEdit*& ed) {
    lb = new ui::TLabel(pnSuperio, nomeRotulo, rotulo);
    ed = new QDateEdit(pnSuperio);
    ed->setObjectName(nome);
    ed->setDisplayFormat("dd/MM/yyyy");
    ed->setCalendarPopup(true);
  };
  data("lbDataI", "Data Inicial:", "dtDataI", lbDataI, dtDataI);
  data("lbDataF", "Data Final:", "dtDataF", lbDataF, dtDataF);
  for (QWidget* w : std::initializer_list<QWidget*>{lbDataI, dtDataI, lbDataF, dtDataF}) datas->addWidget(w);
  datas->addStretch(1);
  pesquisa->addLayout(datas);
  pesquisa->addStretch(1);
  hs->addLayout(pesquisa);
  hs->addStretch(1);
  btnInfCliente = new ui::TBitBtn(pnSuperio, "btnInfCliente", "[F5] Identifica Cliente");
  hs->addWidget(btnInfCliente, 0, Qt::AlignBottom);
  imSelecionar = new ui::TBitBtn(pnSuperio, "imSelecionar", "&Selecionar");
  hs->addWidget(imSelecionar, 0, Qt::AlignBottom);
  raiz->addWidget(pnSuperio);

  dbgConsulta = new ui::TDBGrid(this, "dbgConsulta");
  dbgConsulta->SetDataSource(&dsConsulta);
  dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgConsulta->setItemDelegate(new TBuscaDelegate(dbgConsulta, m_logic));
  raiz->addWidget(dbgConsulta, 1);

  tmPesquisa = new QTimer(this);
  tmPesquisa->setObjectName("tmPesquisa");
  tmPesquisa->setSingleShot(true);
}

void TfrmBuscas::Liga()
{
  edPesquisa->installEventFilter(this);
  connect(edPesquisa, &QLineEdit::textEdited, this, Guarda([this](const QString& t) { m_logic.SetTexto(t.toStdString()); }));
  LigaPesquisa(edPesquisa, dbgConsulta);
  LigaPesquisa(dtDataI, dbgConsulta);
  LigaPesquisa(dtDataF, dbgConsulta);
  connect(tmPesquisa, &QTimer::timeout, this, Guarda([this] {
    if (m_logic.tmPesquisaTimer(Agora())) MostraLista();
    else if (m_logic.ProximoDisparo() >= 0) tmPesquisa->start(static_cast<int>(std::max<int64_t>(1, m_logic.ProximoDisparo() - Agora())));
  }));
  auto mudouData = [this](bool inicial) {
    return Guarda([this, inicial](const QDate& d) {
      if (inicial) m_logic.dtDataIChange(DeQDate(d, false));
      else m_logic.dtDataFChange(DeQDate(d, true));
      MostraLista();
    });
  };
  connect(dtDataI, &QDateEdit::dateChanged, this, mudouData(true));
  connect(dtDataF, &QDateEdit::dateChanged, this, mudouData(false));
  connect(imSelecionar, &QPushButton::clicked, this, Guarda([this] { Seleciona(); }));
  connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, Guarda([this] { Seleciona(); }));
  connect(btnInfCliente, &QPushButton::clicked, this, Guarda([this] {
    m_logic.btnInfClienteClick();
    MostraLista();
    if (m_logic.Fechar) Encerra();
  }));
  connect(ABRIRCADASTROS1, &QAction::triggered, this, Guarda([this] {
    m_logic.ABRIRCADASTROS1Click();
    MostraLista();
  }));
  connect(dbgConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarda([this](int coluna) {
    const auto& colunas = dbgConsulta->Model().Columns();
    if (coluna >= 0 && coluna < static_cast<int>(colunas.size()))
      m_logic.dbgConsultaTitleClick(colunas[static_cast<size_t>(coluna)].FieldName);
  }));
  dbgConsulta->SetTitleClickSorts(false);
  OnKey(Qt::Key_F5, [this] {
    if (btnInfCliente->isVisible()) btnInfCliente->click();
  });
}

void TfrmBuscas::SetTexto(const std::string& texto)
{
  m_logic.SetTexto(texto);
  const QSignalBlocker b(edPesquisa);
  edPesquisa->setText(QString::fromStdString(m_logic.edPesquisa));
}

std::string TfrmBuscas::NomeLayout() const
{
  std::string caption;
  for (char c : Trim(m_logic.Caption))
    if (c != '/' && c != ' ') caption += c;
  return caption + std::to_string(m_tela.IDFuncionario) + caption;
}

void TfrmBuscas::FormShow()
{
  try {
    {
      const QSignalBlocker b1(dtDataI);
      const QSignalBlocker b2(dtDataF);
      m_logic.AbreTela(Now());
      dtDataI->setDate(ui::ToQDate(m_logic.dtDataI));
      dtDataF->setDate(ui::ToQDate(m_logic.dtDataF));
    }
    SetCaption(QString::fromStdString(m_logic.Caption));
    SetDesignedWindowState(m_logic.Maximizada ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal);
    dtDataI->setVisible(m_logic.DatasVisiveis);
    dtDataF->setVisible(m_logic.DatasVisiveis);
    lbDataI->setVisible(m_logic.RotulosDatasVisiveis);
    lbDataF->setVisible(m_logic.RotulosDatasVisiveis);
    btnInfCliente->setVisible(m_logic.InfClienteVisivel);
    ABRIRCADASTROS1->setVisible(m_logic.AbrirCadastrosVisivel && static_cast<bool>(m_tela.AbreCadastro));
    MostraLista();
    TContextoTela ctx = m_tela.Contexto;
    ctx.NomeLayout = NomeLayout();
    ConfiguraTela(*this, true, false, true, true, ctx);
    tmPesquisa->stop();
    edPesquisa->setVisible(!m_logic.EscondePesquisa());
    Label13->setVisible(!m_logic.EscondePesquisa());
    if (m_logic.EscondePesquisa()) dbgConsulta->setFocus();
    else edPesquisa->setFocus();
  } catch (const std::exception& e) {
    ReportaErro(e);
  }
}

void TfrmBuscas::FormClose()
{
  tmPesquisa->stop();
  try {
    TContextoTela ctx = m_tela.Contexto;
    ctx.NomeLayout = NomeLayout();
    GravaLayoutGrid(*this, ctx);
  } catch (const Exception&) {
    // A layout that cannot be written is not worth keeping the user from closing.
  }
  if (frmBuscas == this) frmBuscas = nullptr;
}

void TfrmBuscas::MostraLista()
{
  // The columns follow the kind's statement; a search that lists the same columns keeps the layout
  // the user gave them.
  const auto& defs = m_logic.cdsConsulta.FieldDefs();
  std::vector<std::string> nomes;
  for (const auto& d : defs) nomes.push_back(d.Name);
  std::vector<std::string> atuais;
  for (const auto& c : dbgConsulta->Model().Columns()) atuais.push_back(c.FieldName);
  if (nomes == atuais) return;
  std::vector<ui::TGridColumn> colunas;
  std::vector<std::string> vistos;
  for (const std::string& nome : nomes) {
    ui::TGridColumn c{nome, TituloColunaBusca(nome), 100};
    // A column repeated by the statement (the vehicle's and its owner's) shows once; the register's
    // internal columns a "SELECT *" brings along (no caption of their own) stay out of sight.
    c.Visible = std::find(vistos.begin(), vistos.end(), nome) == vistos.end() && kTitulos.count(nome) > 0;
    vistos.push_back(nome);
    for (const TColunaBusca& k : m_logic.Colunas()) {
      if (k.Campo != nome) continue;
      if (k.Largura > 0) c.Width = k.Largura;
      c.DisplayFormat = k.Formato;
      c.Visible = c.Visible && k.Visivel;
    }
    colunas.push_back(std::move(c));
  }
  dbgConsulta->SetColumns(std::move(colunas));
}

void TfrmBuscas::Seleciona()
{
  tmPesquisa->stop();
  m_logic.Seleciona();
  if (m_logic.Fechar) Encerra();
}

void TfrmBuscas::Encerra()
{
  SetModalResult(ui::mrCancel);
  Close();
}

void TfrmBuscas::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier &&
      (focusWidget() == edPesquisa || focusWidget() == dbgConsulta || focusWidget() == dtDataI || focusWidget() == dtDataF)) {
    handled = true;
    Seleciona();
  } else if (event->key() == Qt::Key_Escape) {
    handled = true;
    m_logic.Cancela();
    Encerra();
  }
}

bool TfrmBuscas::eventFilter(QObject* watched, QEvent* event)
{
  // Each key released in the search edit enables the timer; keys released meanwhile do not postpone it.
  if (watched == edPesquisa && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    try {
      m_logic.edPesquisaKeyUp(Agora());
      if (m_logic.ProximoDisparo() >= 0 && !tmPesquisa->isActive())
        tmPesquisa->start(static_cast<int>(std::max<int64_t>(0, m_logic.ProximoDisparo() - Agora())));
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
  }
  return ui::TForm::eventFilter(watched, event);
}

void TfrmBuscas::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_tela.Mensagem->MostraMensagem(eMSG::MSG_ERR, msgbuscas::Solicitacao, {}, e.what());
  } catch (...) {
  }
}

int MostraBuscas(QWidget* owner, const TBuscasTela& tela, TTipoBusca busca, TTipoRetorno retorno,
                 std::function<void(const TSelecaoBusca&)> seleciona, TOrigemBusca origem, const std::string& texto, int id)
{
  if (!frmBuscas) frmBuscas = new TfrmBuscas(owner, tela);
  TfrmBuscas* form = frmBuscas;
  TfrmBuscasLogic& l = form->Logic();
  l.TipoBusca = busca;
  l.TipoRetorno = retorno;
  l.ID = id;
  l.Origem = std::move(origem);
  l.OnSeleciona = std::move(seleciona);
  if (!texto.empty()) form->SetTexto(texto);
  const int resultado = form->ShowModal();
  form->Release();
  if (frmBuscas == form) frmBuscas = nullptr;
  return resultado;
}

int EscolheBancoBusca(QWidget* owner, const TBuscasTela& tela, TTipoRetorno retorno)
{
  int banco = 0;
  MostraBuscas(owner, tela, TTipoBusca::tBancos, retorno, [&banco](const TSelecaoBusca& s) {
    if (const std::optional<int> id = IDBancoEscolhido(s)) banco = *id;
  });
  return banco;
}

bool EscolheChavePixBusca(QWidget* owner, const TBuscasTela& tela, TTipoRetorno retorno, TDadosPIX& dados,
                          const std::function<void(const TSelecaoBusca&)>& escolhido)
{
  bool escolheu = false;
  MostraBuscas(owner, tela, TTipoBusca::tbChavePix, retorno, [&](const TSelecaoBusca& s) {
    escolheu = RecebeDadosPIX(s, dados);
    if (escolheu && escolhido) escolhido(s);
  });
  return escolheu;
}
