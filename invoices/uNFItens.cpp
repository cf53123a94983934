// The invoice form's item grid, services page and totals area on screen: the widgets, their
// signals into the rules and the copy of the rules' state back onto them.

#include "invoices/uNF.h"
#include "invoices/uNFTelaComum.h"
#include "invoices/uNFDesconto.h"

#include "core/persistence/uDataSets.h"

#include "sales/counter/uDesconto.h"

#include "platform/db/ClientDataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using nftela::Poe;
using nftela::Q;

// Draws the grids' rows: every other row tinted, and the columns that act as buttons ("Apagar",
// "TRIBUTAÇÃO") drawn as push buttons.
class TDesenhoGrade : public QStyledItemDelegate {
public:
  TDesenhoGrade(ui::TDBGrid* grade, std::map<std::string, QString> botoes)
      : QStyledItemDelegate(grade), m_grade(grade), m_botoes(std::move(botoes))
  {
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const auto& colunas = m_grade->Model().Columns();
    const std::string campo =
        index.column() < static_cast<int>(colunas.size()) ? colunas[static_cast<size_t>(index.column())].FieldName : "";
    const bool selecionada = option.state & QStyle::State_Selected;
    if (index.row() % 2 == 1 && !selecionada)
      painter->fillRect(option.rect, QColor(192, 220, 192));
    const auto botao = m_botoes.find(campo);
    if (botao == m_botoes.end()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionButton b;
    b.rect = option.rect.adjusted(1, 1, -1, -1);
    b.text = botao->second;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.palette = option.palette;
    b.palette.setColor(QPalette::ButtonText, option.palette.color(QPalette::ButtonText));
    QApplication::style()->drawControl(QStyle::CE_PushButton, &b, painter);
  }

private:
  ui::TDBGrid* m_grade;
  std::map<std::string, QString> m_botoes;
};

// The field of the grid's current column ("" when none).
std::string CampoAtual(ui::TDBGrid* grade)
{
  const int coluna = grade->currentIndex().column();
  const auto& colunas = grade->Model().Columns();
  return coluna >= 0 && coluna < static_cast<int>(colunas.size()) ? colunas[static_cast<size_t>(coluna)].FieldName
                                                                   : std::string();
}

} // namespace

std::function<void(TfrmNFLogic&, const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&)>
DialogoDescontoNF(QWidget* owner)
{
  return [owner](TfrmNFLogic& logica, const std::string& tipo, const std::string& rotulo, const std::string& valorItem,
                 const std::string& percentual, const std::string& valor) {
    TdmDataSets& d = logica.dmDataSets();
    TChamadorDescontoNF chamador(logica);
    db::ClientDataSet& config = logica.Contexto().Config->fdqConfig;
    const db::TClientField* f = config.Active() && !config.IsEmpty() ? config.FindField("NFE_DESCONTOPERCENTUAL") : nullptr;
    const int permite = f && !f->IsNull() ? f->AsInteger() : 0;
    TfrmDesconto dialogo(owner, chamador, d.cdsNF, d.cdsProdutosNF, d.cdsServicosNF, permite,
                         logica.Contexto().Mensagem);
    dialogo.Logic().Tipo = tipo;
    dialogo.Logic().edPercentual = percentual;
    dialogo.Logic().edValor = valor;
    dialogo.SetValorItem(rotulo, valorItem);
    dialogo.ShowModal();
    chamador.Devolve();
  };
}

void TfrmNF::CriaServicos(ui::TPanel* p)
{
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  auto* linha = new ui::TPanel(p, "pnLinhaServico");
  auto* g = new QGridLayout(linha);
  g->setContentsMargins(4, 4, 4, 4);
  g->setHorizontalSpacing(4);
  dblcMecanico = new QComboBox(linha);
  dblcMecanico->setObjectName("dblcMecanico");
  dblcMecanico->setMinimumContentsLength(14);
  dblcMecanico->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto edit = [linha](const char* nome, int largura, bool direita = true) {
    auto* e = new ui::TEdit(linha, nome);
    if (largura > 0)
      e->setFixedWidth(largura);
    if (direita)
      e->setAlignment(Qt::AlignRight);
    return e;
  };
  edCodServico = edit("edCodServico", 70, false);
  edDescricaoServico = edit("edDescricaoServico", 0, false);
  edDescricaoServico->setEnabled(false);
  edDescricaoServico->setMinimumWidth(150);
  edQuantidadeServico = edit("edQuantidadeServico", 70);
  edUndServico = edit("edUndServico", 80);
  edDescontoServico = edit("edDescontoServico", 60);
  rgDescontoServico = new ui::TRadioGroup(linha, "rgDescontoServico");
  rgDescontoServico->setTitle("Desc.");
  rgDescontoServico->SetItems({"%", "R$"});
  rgDescontoServico->setFocusPolicy(Qt::NoFocus);
  for (QWidget* filho : rgDescontoServico->findChildren<QWidget*>())
    filho->setFocusPolicy(Qt::NoFocus);
  edTotalServico = edit("edTotalServico", 80);
  btnAddServico = new ui::TBitBtn(linha, "btnAddServico", "+");
  btnAddServico->setFixedWidth(28);
  const std::pair<const char*, QWidget*> campos[] = {
      {"Resp. Serviço:", dblcMecanico}, {"Código", edCodServico},        {"Descrição", edDescricaoServico},
      {"Quantidade", edQuantidadeServico}, {"Valor Unitário", edUndServico}, {"Desconto %", edDescontoServico},
      {"", rgDescontoServico},          {"Valor Total", edTotalServico}, {"", btnAddServico}};
  // Two rows: who and what, then the values, so that the line fits beside the totals.
  int coluna = 0, fila = 0;
  for (const auto& [rotulo, w] : campos) {
    if (w == edQuantidadeServico) {
      coluna = 0;
      fila = 2;
    }
    g->addWidget(new ui::TLabel(linha, {}, QString::fromUtf8(rotulo)), fila, coluna);
    g->addWidget(w, fila + 1, coluna, 1, w == edDescricaoServico ? 4 : 1);
    coluna += w == edDescricaoServico ? 4 : 1;
  }
  g->setColumnStretch(6, 1);
  l->addWidget(linha);
  dbgServico = new ui::TDBGrid(p, "dbgServico");
  dbgServico->SetColumns({{"IDFUNCIONARIO", "Apagar", 60, true, "", true},
                          {"CODIGOSERVICO", "Código", 70, true, "", true},
                          {"DESCRICAO", "Descrição", 260, true, "", true},
                          {"QUANTIDADE", "Quantidade", 80, true, "#,##0.00", true},
                          {"VALORUNITARIO", "Valor Unitário", 90, true, "#,##0.00", true},
                          {"VALORTOTAL", "Valor Total", 90, true, "#,##0.00", true}});
  dbgServico->SetTitleClickSorts(false);
  dbgServico->setItemDelegate(new TDesenhoGrade(dbgServico, {{"IDFUNCIONARIO", "Apagar"}}));
  l->addWidget(dbgServico, 1);
  auto* rodape = new ui::TPanel(p, "pnDescServico");
  auto* lr = new QHBoxLayout(rodape);
  lr->setContentsMargins(4, 2, 4, 2);
  lr->addStretch(1);
  edValorDescServico = new ui::TEdit(rodape, "edValorDescServico");
  edPercentualDescServico = new ui::TEdit(rodape, "edPercentualDescServico");
  edPercentualDescServico->setReadOnly(true);
  for (auto [rotulo, e] : {std::pair{"Desc R$:", edValorDescServico}, std::pair{"Desc %:", edPercentualDescServico}}) {
    e->setFixedWidth(80);
    e->setAlignment(Qt::AlignRight);
    e->setText("0,00");
    lr->addWidget(new ui::TLabel(rodape, {}, QString::fromUtf8(rotulo)));
    lr->addWidget(e);
  }
  l->addWidget(rodape);
}

void TfrmNF::CriaTotais(QWidget* pai, QVBoxLayout* l)
{
  auto caixa = [&](const char* rotulo, const char* nome, bool digitavel) {
    auto* linha = new QWidget(pai);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    auto* r = new ui::TLabel(linha, {}, QString::fromUtf8(rotulo));
    r->setFixedWidth(72);
    h->addWidget(r);
    auto* e = new ui::TEdit(linha, nome);
    e->setAlignment(Qt::AlignRight);
    e->setText("0,00");
    e->setReadOnly(!digitavel);
    if (!digitavel)
      e->setFocusPolicy(Qt::NoFocus);
    h->addWidget(e, 1);
    m_totais[nome] = e;
    l->addWidget(linha);
    return e;
  };
  caixa("PRODUTOS:", "dbedTotalProdutos", false);
  caixa("SERVIÇOS:", "dbedTotalServicos", false);
  caixa("Desc R$:", "dbedTotalDescontos", true);
  caixa("Desc %:", "dbedTotalDescontoPercentual", false);
  caixa("Itens:", "dbedTotalItens", false);
  caixa("TOTAL:", "dbedTotalNF", false);
  l->addWidget(new ui::TLabel(pai, {}, QString::fromUtf8(" Outros Valores ")));
  caixa("Frete:", "dbedTotalFrete", true);
  caixa("Seguro:", "dbedTotalSeguro", true);
  caixa("Outros:", "dbedTotalOutros", true);
  l->addWidget(new ui::TLabel(pai, {}, QString::fromUtf8("TRIBUTOS E OUTROS")));
  const std::pair<const char*, const char*> tributos[] = {
      {"Base ICMS:", "dbedTotalBaseICMS"},     {"ICMS:", "dbedTotalValorICMS"},
      {"Base ST:", "dbedTotalBaseICMSST"},     {"ICMS ST:", "dbedTotalValorICMSST"},
      {"Base PIS:", "dbedTotalBasePis"},       {"PIS:", "dbedTotalValorPIS"},
      {"Base COFINS:", "dbedTotalBaseCofins"}, {"COFINS:", "dbedTotalValorCofins"},
      {"Base IPI:", "dbedTotalBaseIPI"},       {"IPI:", "dbedTotalValorIPI"}};
  for (const auto& [rotulo, nome] : tributos)
    caixa(rotulo, nome, false);
  cbSomaICMS = new QCheckBox(QString::fromUtf8("Soma ICMS ao total da Nota"), pai);
  cbSomaICMS->setObjectName("cbSomaICMS");
  cbSomaICMS->setVisible(false);
  l->addWidget(cbSomaICMS);
}

void TfrmNF::CriaBotoesGrade(QWidget* pai, QHBoxLayout* l)
{
  btnSubir = new ui::TBitBtn(pai, "btnSubir", QString::fromUtf8("▲ S&ubir"));
  btnDescer = new ui::TBitBtn(pai, "btnDescer", QString::fromUtf8("▼ D&escer"));
  BitBtn9 = new ui::TBitBtn(pai, "BitBtn9", QString::fromUtf8("Atualizar &Preços"));
  rgQuantidadeTributadaManual = new ui::TRadioGroup(pai, "rgQuantidadeTributadaManual");
  rgQuantidadeTributadaManual->setTitle(QString::fromUtf8("Quantidade Tributada Manual"));
  rgQuantidadeTributadaManual->SetItems({"Sim", "Não"});
  rgQuantidadeTributadaManual->SetItemIndex(1);
  for (QWidget* w : std::initializer_list<QWidget*>{btnSubir, btnDescer, BitBtn9, rgQuantidadeTributadaManual}) {
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* filho : w->findChildren<QWidget*>())
      filho->setFocusPolicy(Qt::NoFocus);
    l->addWidget(w);
  }
  l->addStretch(1);
}

void TfrmNF::LigaItens()
{
  dbgProdutos->setItemDelegate(
      new TDesenhoGrade(dbgProdutos, {{"IDTANQUE", "Apagar"}, {"LANCATRIBUTACAO", QString::fromUtf8("TRIBUTAÇÃO")}}));
  // The options side by side, so that they take one line.
  for (ui::TRadioGroup* g : {rgQuantidadeTributadaManual, rgDescontoServico})
    if (auto* caixa = qobject_cast<QBoxLayout*>(g->layout()))
      caixa->setDirection(QBoxLayout::LeftToRight);
  auto clique = [this](QAbstractButton* b, void (TfrmNFLogic::*rotina)()) {
    QObject::connect(b, &QAbstractButton::clicked, this,
                     Guarda([this, rotina] { Executa([this, rotina] { (m_logic.get()->*rotina)(); }); }));
  };
  clique(btnSubir, &TfrmNFLogic::btnSubirClick);
  clique(btnDescer, &TfrmNFLogic::btnDescerClick);
  clique(BitBtn9, &TfrmNFLogic::AtualizaPrecos);
  clique(btnAddServico, &TfrmNFLogic::InsereServicos);
  QObject::connect(dbgProdutos, &QAbstractItemView::doubleClicked, this, Guarda([this] {
    Executa([this] { m_logic->dbgProdutosDblClick(CampoAtual(dbgProdutos)); });
  }));
  QObject::connect(dbgProdutos, &QAbstractItemView::clicked, this,
                   Guarda([this] { Executa([this] { m_logic->dbgProdutosCellClick(); }); }));
  QObject::connect(dbgServico, &QAbstractItemView::doubleClicked, this, Guarda([this] {
    Executa([this] { m_logic->dbgServicoDblClick(CampoAtual(dbgServico)); });
  }));
  QObject::connect(rgQuantidadeTributadaManual, &ui::TRadioGroup::Clicked, this,
                   Guarda([this](int i) { m_logic->Tela.QuantidadeTributadaManual = i; }));
  QObject::connect(rgDescontoServico, &ui::TRadioGroup::Clicked, this,
                   Guarda([this](int i) { m_logic->Tela.DescontoServicoTipo = i; }));
  QObject::connect(cbSomaICMS, &QCheckBox::clicked, this, Guarda([this](bool marcado) {
    m_logic->Tela.SomaICMS = marcado;
    Executa([this] { m_logic->CalculaTotalNF(); });
  }));
  QObject::connect(cbFrete, qOverload<int>(&QComboBox::activated), this,
                   Guarda([this](int i) { Executa([this, i] { m_logic->cbFreteClick(i); }); }));
  QObject::connect(dblcMecanico, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    m_logic->Tela.MecanicoChave = i >= 0 ? dblcMecanico->itemData(i).toInt() : 0;
    m_logic->Tela.MecanicoNome = i > 0 ? dblcMecanico->itemText(i).toStdString() : std::string();
  }));
  // The services line: the code looks the service up; the values follow one another.
  QObject::connect(edCodServico, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    m_logic->Tela.CodServico = t.toStdString();
    Executa([this] { m_logic->PesquisaServico(); });
  }));
  auto valor = [this](ui::TEdit* e, std::string TTelaNF::*campo, TFocoValor foco) {
    QObject::connect(e, &QLineEdit::textEdited, this, Guarda([this, campo, foco](const QString& t) {
      m_logic->Tela.*campo = t.toStdString();
      m_logic->FocoServico = foco;
      Executa([this] { m_logic->CalculaValoresServicos(); });
    }));
  };
  valor(edQuantidadeServico, &TTelaNF::QuantidadeServico, TFocoValor::Quantidade);
  valor(edUndServico, &TTelaNF::UndServico, TFocoValor::Unitario);
  valor(edTotalServico, &TTelaNF::TotalServico, TFocoValor::Total);
  QObject::connect(edDescontoServico, &QLineEdit::textEdited, this,
                   Guarda([this](const QString& t) { m_logic->Tela.DescontoServico = t.toStdString(); }));
  QObject::connect(edValorDescServico, &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    Executa([this, t] { m_logic->edValorDescServicoChange(t.toStdString()); });
  }));
  // The header's value fields and the products discount.
  for (const char* nome : {"dbedTotalFrete", "dbedTotalSeguro", "dbedTotalOutros"}) {
    const std::string campo = nome;
    QObject::connect(m_totais[nome], &QLineEdit::textEdited, this, Guarda([this, campo](const QString& t) {
      m_logic->Tela.Totais[campo] = t.toStdString();
      Executa([this, campo, t] { m_logic->ValorCabecalhoChange(campo, t.toStdString()); });
    }));
  }
  QObject::connect(m_totais["dbedTotalDescontos"], &QLineEdit::textEdited, this, Guarda([this](const QString& t) {
    m_logic->Tela.Totais["dbedTotalDescontos"] = t.toStdString();
    Executa([this, t] { m_logic->dbedTotalDescontosChange(t.toStdString()); });
  }));
}

bool TfrmNF::Itens(QObject* watched, QEvent* event)
{
  auto executa = [this](const std::function<void()>& passo) {
    try {
      Executa(passo);
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
  };
  if (SaidaDoCampo(event)) {
    for (const char* nome : {"dbedTotalFrete", "dbedTotalSeguro", "dbedTotalOutros"})
      if (watched == m_totais[nome]) {
        const std::string campo = nome, texto = m_totais[nome]->text().toStdString();
        executa([this, campo, texto] { m_logic->ValorCabecalhoExit(campo, texto); });
        return false;
      }
    // The same values typed on the page of other values, and the value outside the total there.
    const std::pair<const char*, const char*> outros[] = {{"dbedFrete", "dbedTotalFrete"},
                                                          {"dbedSeguro", "dbedTotalSeguro"},
                                                          {"dbedOutrosValores", "dbedTotalOutros"},
                                                          {"dbedForaTotal", "dbedForaTotal"}};
    for (const auto& [nome, campo] : outros)
      if (auto* e = qobject_cast<QLineEdit*>(watched); e && watched->objectName() == QLatin1String(nome)) {
        const std::string c = campo, texto = e->text().toStdString();
        executa([this, c, texto] { m_logic->ValorCabecalhoExit(c, texto); });
        return false;
      }
    if (watched == m_totais["dbedTotalDescontos"])
      executa([this] { m_logic->dbedTotalDescontosExit(); });
    else if (watched == edValorDescServico)
      executa([this] { m_logic->edValorDescServicoExit(); });
    else if (watched == dbgProdutos) {
      auto* foco = static_cast<QFocusEvent*>(event);
      // The cell's editor takes the focus from the grid while a value is typed: that is no exit.
      if (QWidget* novo = QApplication::focusWidget(); !(novo && dbgProdutos->isAncestorOf(novo)) &&
                                                       foco->reason() != Qt::OtherFocusReason)
        executa([this] { m_logic->dbgProdutosExit(); });
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == m_totais["dbedTotalDescontos"] || watched == m_totais["dbedTotalDescontoPercentual"])
      executa([this] { m_logic->DescontoProdutosDblClick(false); });
    else if (watched == edValorDescServico || watched == edPercentualDescServico)
      executa([this, watched] { m_logic->DescontoServicosDblClick(watched == edPercentualDescServico); });
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* tecla = static_cast<QKeyEvent*>(event);
  const int k = tecla->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  // While a cell is typed its editor has the focus: the keys it leaves reach the grid as well.
  if (watched == dbgProdutos && QApplication::focusWidget() == dbgProdutos) {
    // Enter on a row does what a double click on its cell does; the arrows first take the value typed.
    if (enter) {
      executa([this] { m_logic->dbgProdutosDblClick(CampoAtual(dbgProdutos)); });
      return true;
    }
    const int vk = k == Qt::Key_Left ? 37 : k == Qt::Key_Up ? 38 : k == Qt::Key_Right ? 39 : k == Qt::Key_Down ? 40 : 0;
    if (vk)
      executa([this, vk] { m_logic->dbgProdutosKeyDown(vk, CampoAtual(dbgProdutos)); });
    return false;
  }
  if (watched == dbgServico && enter && QApplication::focusWidget() == dbgServico) {
    executa([this] { m_logic->dbgServicoDblClick(CampoAtual(dbgServico)); });
    return true;
  }
  if (enter && (watched == btnAddServico)) {
    btnAddServico->click();
    return true;
  }
  return false;
}

void TfrmNF::MostraItens()
{
  const TTelaNF& t = m_logic->Tela;
  Poe(edCodServico, t.CodServico);
  Poe(edDescricaoServico, t.DescricaoServico);
  Poe(edQuantidadeServico, t.QuantidadeServico);
  Poe(edUndServico, t.UndServico);
  Poe(edDescontoServico, t.DescontoServico);
  Poe(edTotalServico, t.TotalServico);
  Poe(edValorDescServico, t.ValorDescServico);
  Poe(edPercentualDescServico, t.PercentualDescServico);
  rgDescontoServico->SetItemIndex(t.DescontoServicoTipo);
  rgQuantidadeTributadaManual->SetItemIndex(t.QuantidadeTributadaManual);
  for (const auto& [nome, e] : m_totais) {
    const auto texto = t.Totais.find(nome);
    if (texto != t.Totais.end())
      Poe(e, texto->second);
  }
  cbSomaICMS->setVisible(t.SomaICMSVisivel);
  cbSomaICMS->setChecked(t.SomaICMS);
  // The employees who do services, with "none" first.
  db::ClientDataSet& pessoas = m_logic->dmDataSets().fdqOPServico;
  const int linhas = pessoas.Active() ? pessoas.RecordCount() : 0;
  if (dblcMecanico->count() != linhas + 1) {
    dblcMecanico->clear();
    dblcMecanico->addItem("", 0);
    for (int r = 1; r <= linhas; ++r) {
      const Variant& apelido = pessoas.ValueAt(r, "APELIDO");
      const Variant& nome = pessoas.ValueAt(r, "NOME");
      const std::string texto = !apelido.IsNull() && !apelido.AsString().empty() ? apelido.AsString()
                                : nome.IsNull()                                   ? std::string()
                                                                                  : nome.AsString();
      dblcMecanico->addItem(Q(texto), pessoas.ValueAt(r, "CODIGO").AsInteger());
    }
  }
  const int indice = dblcMecanico->findData(t.MecanicoChave);
  dblcMecanico->setCurrentIndex(indice < 0 ? 0 : indice);
}
