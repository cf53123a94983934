#include "registers/products/uAjustePrecos.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dates.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using V = TValorAjuste;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The list moves with Enter to the next column (past the last one to the next row's first) and with
// Shift+Enter to the previous one, as the user goes through a row's values.
class TListaAjuste : public QTableWidget {
public:
  using QTableWidget::QTableWidget;

  // Takes the value of a cell still being typed into its item.
  void Confirma()
  {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !editor->isVisible() || editor->parentWidget() != viewport()) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

protected:
  void keyPressEvent(QKeyEvent* e) override
  {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && rowCount() > 0) {
      const bool volta = e->modifiers() & Qt::ShiftModifier;
      e->accept();
      // A cell being typed hands its value over (queued by the delegate) before the move.
      if (state() == EditingState) QMetaObject::invokeMethod(this, [this, volta] { Avanca(volta); }, Qt::QueuedConnection);
      else Avanca(volta);
      return;
    }
    QTableWidget::keyPressEvent(e);
  }

private:
  void Avanca(bool volta)
  {
    if (rowCount() == 0) return;
    int l = std::max(currentRow(), 0), c = currentColumn();
    do {
      c += volta ? -1 : 1;
      if (c >= columnCount()) c = 0, l = std::min(l + 1, rowCount() - 1);
      if (c < 0) c = columnCount() - 1, l = std::max(l - 1, 0);
    } while (isColumnHidden(c));
    setCurrentCell(l, c);
  }
};

std::string Formata(const TDecimal& d)
{
  if (!d.Definido()) return "0,00";
  return FormatCurr("#,##0.00", d.Arredonda(4).Moeda());
}

bool Inicia(const char* campo, const char* prefixo) { return std::string_view(campo).starts_with(prefixo); }

// What typing a value of `campo` drives in the row's recalculation.
std::string CampoDigitado(std::string_view campo)
{
  if (campo == "PRECOVENDA" || campo == "PRECOPRAZO" || campo == "PRECOATACADO") return "PRECO";
  if (campo == "MARGEMLUCRO" || campo == "MARGEMPP1" || campo == "MARGEMPA1") return "MARGEM1";
  if (campo == "MARGEMLUCRO2" || campo == "MARGEMPP2" || campo == "MARGEMPA2") return "MARGEM2";
  return {};
}

} // namespace

const std::vector<TColunaLista>& ColunasLista()
{
  static const std::vector<TColunaLista> c = {
      {"IDPRODUTOS", V::Nenhum, false, "Código"},
      {"DESCRICAO", V::Nenhum, false, "Descrição"},
      {"OLDMEDIO", V::CUSTOMEDIO, true, "Atual C. Médio"},
      {"CUSTOMEDIO", V::CUSTOMEDIO, false, "Novo C.Médio"},
      {"OLDCUSTOREPOSICAO", V::CUSTOREPOSICAO, true, "Antigo C.Reposição"},
      {"CUSTOREPOSICAO", V::CUSTOREPOSICAO, false, "Novo C. Compra"},
      {"OLDCUSTOICMS", V::CUSTOICMS, true, "Antigo % ICMS"},
      {"CUSTOICMS", V::CUSTOICMS, false, "Novo % ICMS"},
      {"OLDCUSTOIPI", V::CUSTOIPI, true, "Antigo % IPI"},
      {"CUSTOIPI", V::CUSTOIPI, false, "Novo % IPI"},
      {"OLDCUSTOTRIBUTOS", V::CUSTOTRIBUTOS, true, "Antigo % Outros Trib."},
      {"CUSTOTRIBUTOS", V::CUSTOTRIBUTOS, false, "Novo % Outros Trib."},
      {"OLDCUSTOOUTROS", V::CUSTOOUTROS, true, "Antigo % Outros Custos"},
      {"CUSTOOUTROS", V::CUSTOOUTROS, false, "Novo % Outros Custos"},
      {"OLDCUSTOVENDA", V::CUSTOVENDA, true, "Antigo C.Venda"},
      {"CUSTOVENDA", V::CUSTOVENDA, false, "Novo C.Venda", true},
      {"OLDMARGEM", V::MARGEMLUCRO, true, "Antiga Margem à Vista (Por Dentro)"},
      {"MARGEMLUCRO", V::MARGEMLUCRO, false, "Nova Margem à Vista (Por Dentro)"},
      {"OLDMARGEM2", V::MARGEMLUCRO2, true, "Antiga Margem à Vista (Por Fora)"},
      {"MARGEMLUCRO2", V::MARGEMLUCRO2, false, "Nova Margem à Vista (Por Fora)"},
      {"OLDMVAENTRADA", V::MVAENTRADA, true, "Antigo T. Outros Custos."},
      {"MVAENTRADA", V::MVAENTRADA, false, "Novo Total Outros Custos", true},
      {"OLDVENDA", V::PRECOVENDA, true, "Antigo Preço AVista"},
      {"PRECOVENDA", V::PRECOVENDA, false, "Novo Preço AVista"},
      {"OLDPRAZO", V::PRECOPRAZO, true, "Antigo Preço APrazo"},
      {"PRECOPRAZO", V::PRECOPRAZO, false, "Novo Preço APrazo"},
      {"OLDATACADO", V::PRECOATACADO, true, "Antigo Preço Atacado"},
      {"PRECOATACADO", V::PRECOATACADO, false, "Novo Preço Atacado"},
      {"CODIGOGERENCIAL", V::Nenhum, false, "Código Gerencial"},
      {"CST_CODIGO", V::Nenhum, false, "CST/CSON"},
      {"MARGEMPP1", V::MARGEMPP1, false, "Nova Margem Prazo (Por Dentro)"},
      {"MARGEMPP2", V::MARGEMPP2, false, "Nova Margem Prazo (Por Fora)"},
      {"OLDMARGEMPP1", V::MARGEMPP1, true, "Antiga Margem Prazo (Por Dentro)"},
      {"OLDMARGEMPP2", V::MARGEMPP2, true, "Antiga Margem Prazo (Por Fora)"},
      {"MARGEMPA1", V::MARGEMPA1, false, "Nova Margem Atacado (Por Dentro)"},
      {"MARGEMPA2", V::MARGEMPA2, false, "Nova Margem Atacado (Por Fora)"},
      {"OLDMARGEMPA1", V::MARGEMPA1, true, "Antiga Margem Atacado (Por Dentro)"},
      {"OLDMARGEMPA2", V::MARGEMPA2, true, "Antiga Margem Atacado (Por Fora)"},
  };
  return c;
}

bool ColunaVisivel(const TColunaLista& c, const std::function<int(const char*)>& config)
{
  const std::string_view campo = c.Campo;
  if (config("PROD_AJUSTEPRECOREDUZIDO") == 1)
    return campo == "IDPRODUTOS" || campo == "DESCRICAO" || campo == "OLDVENDA" || campo == "PRECOVENDA" ||
           campo == "CODIGOGERENCIAL" || campo == "CST_CODIGO";
  const bool margem2 = config("CAD_MARGEM1") != 0;  // the company types the margin "por fora"
  if (c.Valor == V::MARGEMLUCRO) return !margem2;
  if (c.Valor == V::MARGEMLUCRO2) return margem2;
  auto grupo = [&](V v1, V v2, const char* chave) {
    if (c.Valor != v1 && c.Valor != v2) return std::optional<bool>();
    if (config(chave) != 1) return std::optional<bool>(false);
    return std::optional<bool>(c.Valor == (margem2 ? v2 : v1));
  };
  if (auto v = grupo(V::MARGEMPP1, V::MARGEMPP2, "PROD_AJUSTAPRAZO")) return *v;
  if (auto v = grupo(V::MARGEMPA1, V::MARGEMPA2, "PROD_AJUSTEATACADO")) return *v;
  return true;
}

TfrmAjustePrecos::TfrmAjustePrecos(QWidget* owner, TAjustePrecosTela tela)
    : ui::TForm(owner, "frmAjustePrecos"), m_tela(std::move(tela)), m_logic(m_tela.Ajuste)
{
  SetCaption(QString::fromUtf8("Ajuste de Preços e Custos"));
  SetResizable(true);
  SetEnterMovesFocus(true);
  auto* raiz = new QVBoxLayout(this);
  m_paineis = new QStackedWidget(this);
  raiz->addWidget(m_paineis);

  // The search panel.
  pnConsulta = new ui::TPanel(this, "pnConsulta");
  auto* gc = new QGridLayout(pnConsulta);
  edPesquisa = new ui::TEdit(pnConsulta, "edPesquisa");
  auto data = [&](const char* nome) {
    auto* d = new QDateEdit(pnConsulta);
    d->setObjectName(nome);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    d->setFixedWidth(110);
    return d;
  };
  dtDataI = data("dtDataI");
  dtDataF = data("dtDataF");
  gc->addWidget(new ui::TLabel(pnConsulta, {}, "Pesquisa:"), 0, 0);
  gc->addWidget(edPesquisa, 0, 1);
  gc->addWidget(new ui::TLabel(pnConsulta, {}, "Data Inicial:"), 0, 2);
  gc->addWidget(dtDataI, 0, 3);
  gc->addWidget(new ui::TLabel(pnConsulta, {}, "Data Final:"), 0, 4);
  gc->addWidget(dtDataF, 0, 5);
  dbgConsulta = new QTableWidget(0, 4, pnConsulta);
  dbgConsulta->setObjectName("dbgConsulta");
  dbgConsulta->setHorizontalHeaderLabels({QString::fromUtf8("CÓDIGO"), "Data", "Hora", QString::fromUtf8("FUNCIONÁRIO")});
  dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
  dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgConsulta->setSortingEnabled(false);
  dbgConsulta->horizontalHeader()->setStretchLastSection(true);
  dbgConsulta->verticalHeader()->hide();
  gc->addWidget(dbgConsulta, 1, 0, 1, 7);
  auto* botoesC = new QHBoxLayout;
  btnIncluir = new ui::TBitBtn(pnConsulta, "btnIncluir", "&Incluir");
  btnDelete = new ui::TBitBtn(pnConsulta, "btnDelete", "Apaga&r");
  botoesC->addWidget(btnIncluir);
  botoesC->addWidget(btnDelete);
  botoesC->addStretch(1);
  gc->addLayout(botoesC, 2, 0, 1, 7);
  gc->setColumnStretch(6, 1);
  m_paineis->addWidget(pnConsulta);

  // The edit panel.
  pnCadastro = new ui::TPanel(this, "pnCadastro");
  auto* ge = new QVBoxLayout(pnCadastro);
  lbMensagem = new ui::TLabel(pnCadastro, "lbMensagem",
                              QString::fromUtf8("*ANTES DE GRAVAR OBSERVE BEM SE O PREÇO ESTÁ CONFORME O DESEJADO, POIS "
                                                "INDIFERENTE DO QUE FOR DIGITADO, O PRODUTO SEMPRE FICARÁ COM O PREÇO "
                                                "AQUI APLICADO"));
  lbMensagem->setWordWrap(true);
  lbMensagem->setStyleSheet("QLabel { color: red; background: black; font-weight: bold; padding: 2px; }");
  ge->addWidget(lbMensagem);
  auto* importa = new QHBoxLayout;
  btnGrupo = new ui::TBitBtn(pnCadastro, "btnGrupo", "&A - Grupo");
  btnSubGrupo = new ui::TBitBtn(pnCadastro, "btnSubGrupo", "&B - Sub-Grupo");
  btnMarca = new ui::TBitBtn(pnCadastro, "btnMarca", "&M - Marca");
  importa->addWidget(new ui::TLabel(pnCadastro, {}, "Busca por Produto:"));
  importa->addWidget(btnGrupo);
  importa->addWidget(btnSubGrupo);
  importa->addWidget(btnMarca);
  importa->addStretch(1);
  ge->addLayout(importa);
  const auto& colunas = ColunasLista();
  dbgProdutos = new TListaAjuste(0, static_cast<int>(colunas.size()), pnCadastro);
  dbgProdutos->setObjectName("dbgProdutos");
  QStringList titulos;
  for (const auto& c : colunas) titulos << QString::fromUtf8(c.Titulo);
  dbgProdutos->setHorizontalHeaderLabels(titulos);
  dbgProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgProdutos->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  dbgProdutos->verticalHeader()->hide();
  ge->addWidget(dbgProdutos, 1);
  auto* botoesE = new QHBoxLayout;
  imGravar = new ui::TBitBtn(pnCadastro, "imGravar", "&Gravar");
  imCancela = new ui::TBitBtn(pnCadastro, "imCancela", "&Cancela");
  botoesE->addStretch(1);
  botoesE->addWidget(imGravar);
  botoesE->addWidget(imCancela);
  ge->addLayout(botoesE);
  m_paineis->addWidget(pnCadastro);

  auto config = [this](const char* nome) { return m_logic.Config(nome); };
  for (size_t i = 0; i < colunas.size(); ++i) dbgProdutos->setColumnHidden(int(i), !ColunaVisivel(colunas[i], config));

  setTabOrder(edPesquisa, dtDataI);
  setTabOrder(dtDataI, dtDataF);
  setTabOrder(dtDataF, dbgConsulta);
  setTabOrder(dbgConsulta, btnIncluir);
  setTabOrder(btnIncluir, btnDelete);
  setTabOrder(btnGrupo, btnSubGrupo);
  setTabOrder(btnSubGrupo, btnMarca);
  setTabOrder(btnMarca, dbgProdutos);
  setTabOrder(dbgProdutos, imGravar);
  setTabOrder(imGravar, imCancela);
  LigaPesquisa(edPesquisa, dbgConsulta);

  QObject::connect(edPesquisa, &QLineEdit::textEdited, this, Guarda([this](const QString& s) {
                     const int pos = edPesquisa->cursorPosition();
                     edPesquisa->setText(s.toUpper());
                     edPesquisa->setCursorPosition(pos);
                     Pesquisa();
                   }));
  QObject::connect(dtDataI, &QDateEdit::editingFinished, this, Guarda([this] { Pesquisa(); }));
  QObject::connect(dtDataF, &QDateEdit::editingFinished, this, Guarda([this] { Pesquisa(); }));
  QObject::connect(btnIncluir, &QPushButton::clicked, this, Guarda([this] {
                     Avanca();
                     Novo();
                   }));
  QObject::connect(btnDelete, &QPushButton::clicked, this, Guarda([this] { Deletar(); }));
  QObject::connect(btnGrupo, &QPushButton::clicked, this, Guarda([this] { Importa(TTipoBusca::tProdutoGrupo); }));
  QObject::connect(btnSubGrupo, &QPushButton::clicked, this, Guarda([this] { Importa(TTipoBusca::tProdutoSubGrupo); }));
  QObject::connect(btnMarca, &QPushButton::clicked, this, Guarda([this] { Importa(TTipoBusca::tProdutoMarca); }));
  QObject::connect(imGravar, &QPushButton::clicked, this, Guarda([this] { Gravar(); }));
  QObject::connect(imCancela, &QPushButton::clicked, this, Guarda([this] {
                     AbreTela();
                     Pesquisa();
                   }));
  QObject::connect(dbgProdutos, &QTableWidget::cellChanged, this, Guarda([this](int l, int c) { Digitado(l, c); }));
  resize(1000, 600);
}

void TfrmAjustePrecos::FormShow()
{
  // Opened over a filled adjustment, the list is what the user came to see.
  if (m_preparado) {
    dbgProdutos->setFocus();
    return;
  }
  AbreTela();
  Pesquisa();
}

void TfrmAjustePrecos::AbreTela()
{
  m_paineis->setCurrentWidget(pnConsulta);
  int a = 0, m = 0, d = 0;
  DecodeDate(Date(), a, m, d);
  const QDate inicio(a, m, 1);
  dtDataI->setDate(inicio);
  dtDataF->setDate(inicio.addMonths(1).addDays(-1));
  edPesquisa->setFocus();
}

void TfrmAjustePrecos::Pesquisa()
{
  m_consulta = m_logic.Pesquisa(edPesquisa->text().toStdString(), ui::FromQDate(dtDataI->date()),
                                ui::FromQDate(dtDataF->date()));
  dbgConsulta->setRowCount(static_cast<int>(m_consulta.size()));
  for (int l = 0; l < static_cast<int>(m_consulta.size()); ++l) {
    const auto& c = m_consulta[l];
    const QString textos[] = {QString::number(c.ID), Q(c.DATA), Q(c.HORA), Q(c.NOME)};
    for (int k = 0; k < 4; ++k) {
      auto* item = new QTableWidgetItem(textos[k]);
      if (k == 1 || k == 2) item->setTextAlignment(Qt::AlignCenter);
      // Even rows in money green, as the register's lists.
      if (l % 2 == 1) item->setBackground(QColor(192, 220, 192));
      dbgConsulta->setItem(l, k, item);
    }
  }
  if (!m_consulta.empty()) dbgConsulta->setCurrentCell(0, 0);
}

void TfrmAjustePrecos::Avanca()
{
  m_paineis->setCurrentWidget(pnCadastro);
}

void TfrmAjustePrecos::Novo()
{
  m_logic.Novo();
  MostraItens();
  btnGrupo->setFocus();
}

void TfrmAjustePrecos::Prepara(const TAjustePrecosLogic& ajuste)
{
  m_preparado = true;
  Avanca();
  m_logic.Novo();
  m_logic.Itens = ajuste.Itens;
  MostraItens();
}

void TfrmAjustePrecos::MostraItens()
{
  m_mostrando = true;
  dbgProdutos->setRowCount(static_cast<int>(m_logic.Itens.size()));
  m_mostrando = false;
  for (int l = 0; l < static_cast<int>(m_logic.Itens.size()); ++l) MostraLinha(l);
  if (!m_logic.Itens.empty() && dbgProdutos->currentRow() < 0) {
    int c = 0;
    while (dbgProdutos->isColumnHidden(c)) ++c;
    dbgProdutos->setCurrentCell(0, c);
  }
}

void TfrmAjustePrecos::MostraLinha(int linha)
{
  m_mostrando = true;
  struct TFim {
    bool& b;
    ~TFim() { b = false; }
  } fim{m_mostrando};
  const TItemAjuste& it = m_logic.Itens[linha];
  const auto& colunas = ColunasLista();
  const TDecimal& custo = it.N(V::CUSTOVENDA);
  for (int k = 0; k < static_cast<int>(colunas.size()); ++k) {
    const TColunaLista& c = colunas[k];
    const std::string_view campo = c.Campo;
    QString texto;
    if (campo == "IDPRODUTOS") texto = QString::number(it.IDPRODUTOS);
    else if (campo == "DESCRICAO") texto = Q(it.DESCRICAO);
    else if (campo == "CODIGOGERENCIAL") texto = Q(it.CODIGOGERENCIAL);
    else if (campo == "CST_CODIGO") texto = Q(it.CST_CODIGO);
    else texto = Q(Formata(c.Antigo ? it.A(c.Valor) : it.N(c.Valor)));
    // The cells are kept and rewritten: replacing the one being typed would take its editor away
    // while the value is still being handed over.
    QTableWidgetItem* item = dbgProdutos->item(linha, k);
    if (!item) {
      item = new QTableWidgetItem;
      dbgProdutos->setItem(linha, k, item);
    }
    item->setText(texto);
    const bool leitura = c.Valor == V::Nenhum || c.Antigo || c.Leitura;
    if (leitura) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (c.Valor != V::Nenhum) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Old values in red; costs and margins blue on money green; prices on orange, red when they do
    // not rise above the sale cost.
    if (c.Antigo) item->setForeground(QColor(255, 0, 0));
    if (!c.Antigo && c.Valor != V::Nenhum) {
      if (Inicia(c.Campo, "PRECO")) {
        const TDecimal& v = it.N(c.Valor);
        const bool abaixo = v.Definido() && custo.Definido() && v > TDecimal() && v <= custo;
        item->setBackground(abaixo ? QColor(255, 0, 0) : QColor(255, 135, 15));
        item->setForeground(Qt::black);
      } else {
        item->setForeground(QColor(0, 0, 255));
        item->setBackground(QColor(192, 220, 192));
      }
    }
  }
}

void TfrmAjustePrecos::Digitado(int linha, int coluna)
{
  if (m_mostrando || linha < 0 || linha >= static_cast<int>(m_logic.Itens.size())) return;
  const TColunaLista& c = ColunasLista()[coluna];
  if (c.Valor == V::Nenhum || c.Antigo || c.Leitura) return;
  TItemAjuste& it = m_logic.Itens[linha];
  const std::optional<TDecimal> v = TDecimal::Le(dbgProdutos->item(linha, coluna)->text().toStdString());
  // A text that is no number leaves the value as it was.
  if (v) {
    it.N(c.Valor) = *v;
    const std::string campo = CampoDigitado(c.Campo);
    const TRegrasPreco regras = m_logic.Regras();
    switch (c.Valor) {
    case V::CUSTOREPOSICAO:
    case V::CUSTOICMS:
    case V::CUSTOIPI:
    case V::CUSTOTRIBUTOS:
    case V::CUSTOOUTROS:
    case V::CUSTOVENDA:
    case V::MVAENTRADA:
      CalculaMVACDA(it, regras);
      break;
    case V::MARGEMLUCRO:
    case V::MARGEMLUCRO2:
      CalculaCDA(it, regras, campo);
      break;
    case V::PRECOPRAZO:
    case V::MARGEMPP1:
    case V::MARGEMPP2:
      CalculaPPrazoCDA(it, regras, campo);
      break;
    case V::PRECOATACADO:
    case V::MARGEMPA1:
    case V::MARGEMPA2:
      CalculaAtacadoCDA(it, regras, campo);
      break;
    case V::PRECOVENDA:
      CalculaPPrazoCDA(it, regras, m_logic.Config("PROD_MARGEMAPRAZOFIXA") == 1 ? "MARGEM1" : "PRECO");
      CalculaAtacadoCDA(it, regras, m_logic.Config("PROD_MARGEMATACADOFIXA") == 1 ? "MARGEM1" : "PRECO");
      CalculaCDA(it, regras, campo);
      break;
    default:
      break;
    }
  }
  MostraLinha(linha);
}

void TfrmAjustePrecos::Importa(TTipoBusca busca)
{
  const int id = m_tela.Busca ? m_tela.Busca(busca) : 0;
  activateWindow();
  m_logic.Atual = std::max(dbgProdutos->currentRow(), 0);
  if (busca == TTipoBusca::tProdutoGrupo) m_logic.BuscaGrupo(id);
  else if (busca == TTipoBusca::tProdutoSubGrupo) m_logic.BuscaSubGrupo(id);
  else m_logic.BuscaMarca(id);
  MostraItens();
  dbgProdutos->setFocus();
}

void TfrmAjustePrecos::Gravar()
{
  // A value still being typed in the list counts.
  static_cast<TListaAjuste*>(dbgProdutos)->Confirma();
  const int resposta = m_tela.Ajuste.Mensagem->MostraMensagem(
      eMSG::CONF_OTHER, "ANTES DE GRAVAR OBSERVE BEM SE O PREÇO ESTÁ CONFORME O DESEJADO! \nPOIS INDIFERENTE DO QUE "
                        "FOR DIGITADO, O PRODUTO SEMPRE FICARÁ COM O PREÇO AQUI APLICADO!\n\nConfirma os valores?");
  if (resposta != MsgSim) return;
  m_logic.Grava();
  if (m_preparado) {
    SetModalResult(ui::mrOk);
    return;
  }
  AbreTela();
  Pesquisa();
}

void TfrmAjustePrecos::Deletar()
{
  IMensagem& msg = *m_tela.Ajuste.Mensagem;
  const int linha = dbgConsulta->currentRow();
  if (m_consulta.empty() || linha < 0) {
    msg.MostraMensagem(eMSG::INF_OTHER, "Não existe registro para excluir!");
    return;
  }
  if (msg.MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente excluir o cadastro?") != MsgSim) return;
  m_logic.Deleta(m_consulta[linha].ID);
  Pesquisa();
  dbgConsulta->setFocus();
}

int MostraAjustePrecos(QWidget* owner, TAjustePrecosTela tela)
{
  auto* form = new TfrmAjustePrecos(owner, std::move(tela));
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}

int MostraAjustePrecosPreparado(QWidget* owner, TAjustePrecosTela tela, const TAjustePrecosLogic& ajuste)
{
  auto* form = new TfrmAjustePrecos(owner, std::move(tela));
  form->Prepara(ajuste);
  const int resultado = form->ShowModal();
  form->Release();
  return resultado;
}
