// The invoice form's payment page on screen: the operation list, the amount with its add and
// remove buttons, the payment rows, the instalments group with its plan combo, grid and due-date
// picker, and the kind totals with the change; and the windows the payments open by default (card
// brand and card data dialogs, the card payment manager, the PIX QR screen).

#include "invoices/uNF.h"
#include "invoices/uNFTelaComum.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"

#include "platform/ui/Dates.h"
#include "core/payments/uQRCODE.h"
#include "core/payments/uRotinasPIX.h"
#include "core/payments/uRotinasTEF.h"

#include "registers/search/uBuscas.h"

#include "sales/counter/uFechaPDVLogic.h"
#include "sales/counter/uNFCartao.h"
#include "sales/counter/uOperacoesBandeiraNF.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

using nftela::Poe;
using nftela::Q;

std::string CampoDaColuna(ui::TDBGrid* grade, int coluna)
{
  const auto& colunas = grade->Model().Columns();
  return coluna >= 0 && coluna < static_cast<int>(colunas.size()) ? colunas[static_cast<size_t>(coluna)].FieldName
                                                                   : std::string();
}


} // namespace

void TfrmNF::CriaOperacoes(ui::TPanel* p, QGridLayout* g)
{
  auto* esquerda = new QWidget(p);
  auto* le = new QVBoxLayout(esquerda);
  le->setContentsMargins(0, 0, 0, 0);
  le->addWidget(new ui::TLabel(esquerda, "lbOperacoes", QString::fromUtf8("Selecione as operações:")));
  dblbOperacoes->setParent(esquerda);
  le->addWidget(dblbOperacoes, 1);
  le->addWidget(new ui::TLabel(esquerda, "lbValorOP", QString::fromUtf8("Valor da Operação:")));
  edValorOP = new ui::TEdit(esquerda, "edValorOP");
  edValorOP->setFixedWidth(100);
  edValorOP->setAlignment(Qt::AlignRight);
  edValorOP->setText("0,00");
  le->addWidget(edValorOP);
  auto* linha = new QWidget(esquerda);
  auto* ll = new QHBoxLayout(linha);
  ll->setContentsMargins(0, 0, 0, 0);
  btnAddMulti = new ui::TBitBtn(linha, "btnAddMulti", "Adicionar");
  btnRemoveMulti = new ui::TBitBtn(linha, "btnRemoveMulti", "Re&mover");
  // Enter in the amount adds; the buttons answer their keys without taking the focus.
  btnAddMulti->setFocusPolicy(Qt::NoFocus);
  btnRemoveMulti->setFocusPolicy(Qt::NoFocus);
  ll->addWidget(btnAddMulti);
  ll->addWidget(btnRemoveMulti);
  ll->addStretch(1);
  le->addWidget(linha);
  dbgOperacoes = new ui::TDBGrid(esquerda, "dbgOperacoes");
  dbgOperacoes->SetColumns({{"DESCRICAO", "OPERAÇÃO", 125, true, "", true},
                            {"VALORTOTAL", "VALOR", 70, true, "#,##0.00", true}});
  dbgOperacoes->SetTitleClickSorts(false);
  dblbOperacoes->setFixedWidth(215);
  dbgOperacoes->setFixedWidth(215);
  le->addWidget(dbgOperacoes, 1);

  auto* direita = new QWidget(p);
  auto* ld = new QVBoxLayout(direita);
  ld->setContentsMargins(0, 0, 0, 0);
  auto* lp = static_cast<QVBoxLayout*>(gbParcelas->layout());
  gbParcelas->setParent(direita);
  dbgFaturas = new ui::TDBGrid(gbParcelas, "dbgFaturas");
  dbgFaturas->SetColumns({{"PARCELA", "PARCELA", 55, true, "", true},
                          {"VENCIMENTO", "VENCIMENTO", 80, true, "dd/mm/yyyy", false},
                          {"VALOR", "VALOR", 70, true, "#,##0.00", false},
                          {"OBS", "OBSERVAÇÕES", 90, true, "", false}});
  // The number, date and value of every instalment in sight; the note scrolls.
  dbgFaturas->setMinimumWidth(270);
  gbParcelas->setMaximumWidth(320);
  dbgFaturas->SetTitleClickSorts(false);
  dbgFaturas->SetEditable(true);
  lp->addWidget(dbgFaturas, 1);
  DateTimePicker1 = new QDateEdit(dbgFaturas);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat("dd/MM/yyyy");
  DateTimePicker1->setVisible(false);
  ld->addWidget(gbParcelas, 1);
  auto* gbTotal = new ui::TGroupBox(direita, "gbTotalDetalhado");
  gbTotal->setTitle("Total Detalhado");
  auto* lt = new QGridLayout(gbTotal);
  const std::pair<const char*, const char*> totais[] = {
      {"Dinheiro:", "dbedDinheiro"},       {"Prazo:", "dbedPrazo"},         {"Cartão Débito:", "dbedDebito"},
      {"Cartão Crédito:", "dbedCredito"},  {"Outros e C.C:", "dbedCorrente"}, {"Troco:", "edTroco"}};
  int fila = 0;
  for (const auto& [rotulo, nome] : totais) {
    auto* e = new ui::TEdit(gbTotal, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(80);
    e->setAlignment(Qt::AlignRight);
    m_totaisPagamento[nome] = e;
    lt->addWidget(new ui::TLabel(gbTotal, {}, QString::fromUtf8(rotulo)), fila, 0);
    lt->addWidget(e, fila, 1);
    ++fila;
  }
  gbTotal->setMaximumWidth(320);
  gbTotal->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  ld->addWidget(gbTotal);
  ld->addStretch(0);
  gbParcelas->setVisible(false);
  g->addWidget(esquerda, 0, 0);
  g->addWidget(direita, 0, 1);
}

void TfrmNF::LigaOperacoes()
{
  TfrmNFLogic& l = *m_logic;
  // The windows of other areas the payments open, unless the caller put its own; the form takes the
  // keyboard back when each closes.
  TfrmNFLogic::TPagamentos& pg = l.Pagamentos;
  const TNFContexto& ctx = l.Contexto();
  if (!pg.EscolheBandeira)
    pg.EscolheBandeira = [this, &ctx](int operacao) {
      TdmConnection& dm = *ctx.dm;
      const TBandeiraEscolhida escolha =
          EscolheBandeiraNF(this, dm.FDConnection1, &dm.FDTransaction1, ctx.Mensagem, operacao);
      activateWindow();
      return escolha;
    };
  if (!pg.DadosCartao)
    pg.DadosCartao = [this](db::ClientDataSet& linha) {
      TfrmNFCartao dialogo(this, linha);
      dialogo.ShowModal();
      activateWindow();
    };
  if (!pg.EfetuaTEF)
    pg.EfetuaTEF = [&ctx](int gerenciador, int documento, Currency valor) {
      const std::optional<TREVuTEFDTipo> tipo = TipoGerenciadorTEF(gerenciador);
      if (!tipo)
        throw Exception("TEF não inicializado.");
      std::string saida;
      return EfetuaTEF(*ctx.dm, *tipo, documento, saida, valor);
    };
  // The bank of a bank payment and, with several PIX accounts, the key are chosen in the search
  // form over the invoice.
  TBuscasTela buscas;
  buscas.dm = ctx.dm;
  buscas.Mensagem = ctx.Mensagem;
  buscas.Config = ctx.Config ? &ctx.Config->fdqConfig : nullptr;
  buscas.Contexto = m_tela;
  buscas.Contexto.Empresa = ctx.Empresa;
  buscas.IDFuncionario = ctx.IDFuncionario;
  if (!pg.EscolheBanco)
    pg.EscolheBanco = [this, buscas] {
      const int banco = EscolheBancoBusca(this, buscas, TTipoRetorno::trNOTAFISCAL);
      activateWindow();
      return banco;
    };
  if (!pg.EscolheContaPix)
    pg.EscolheContaPix = [this, buscas](TDadosPIX& dados) {
      const bool escolheu = EscolheChavePixBusca(this, buscas, TTipoRetorno::trPixNF, dados);
      activateWindow();
      return escolheu;
    };
  if (!pg.MostraQRCode)
    pg.MostraQRCode = [this, &ctx, &pg](TDadosPIX& dados) {
      if (!pg.PSP)
        return;
      TfrmQRCODE qr(*ctx.dm, *pg.PSP, dados, "NOTAFISCAL", 0, this);
      qr.ShowModal();
      activateWindow();
    };

  QObject::connect(dblbOperacoes, &QListWidget::currentItemChanged, this,
                   Guarda([this](QListWidgetItem* item, QListWidgetItem*) {
                     if (item)
                       m_logic->SelecionaOperacao(item->data(Qt::UserRole).toInt());
                   }));
  QObject::connect(edValorOP, &QLineEdit::textEdited, this,
                   Guarda([this](const QString& t) { m_logic->Tela.Totais["edValorOP"] = t.toStdString(); }));
  QObject::connect(btnAddMulti, &QPushButton::clicked, this,
                   Guarda([this] { Executa([this] { m_logic->AdicionaOperacao(); }); }));
  QObject::connect(btnRemoveMulti, &QPushButton::clicked, this,
                   Guarda([this] { Executa([this] { m_logic->RemoveOperacao(); }); }));
  QObject::connect(cbParcelas, qOverload<int>(&QComboBox::activated), this, Guarda([this](int i) {
    Executa([this, i] { m_logic->cbParcelasClick(cbParcelas->itemData(i).toInt()); });
  }));
  QObject::connect(dbgFaturas, &QAbstractItemView::doubleClicked, this, Guarda([this](const QModelIndex& i) {
    Executa([this, i] { m_logic->dbgFaturasDblClick(i.row() + 1, i.column(), CampoDaColuna(dbgFaturas, i.column())); });
  }));
  QObject::connect(DateTimePicker1, &QDateEdit::editingFinished, this, Guarda([this] {
    if (!DateTimePicker1->isVisible())
      return;
    const QDate d = DateTimePicker1->date();
    Executa([this, d] { m_logic->DateTimePicker1Change(ui::FromQDate(d)); });
  }));
}

void TfrmNF::LigaDadosOperacoes()
{
  dsOperacaoNF = std::make_unique<ui::TDataSource>(m_logic->dmDataSets().cdsOperacaoNF);
  dbgOperacoes->SetDataSource(dsOperacaoNF.get());
  dsFaturaNF = std::make_unique<ui::TDataSource>(m_logic->dmDataSets().cdsFaturaNF);
  dbgFaturas->SetDataSource(dsFaturaNF.get());
}

void TfrmNF::SoltaDadosOperacoes()
{
  dbgOperacoes->SetDataSource(nullptr);
  dsOperacaoNF.reset();
  dbgFaturas->SetDataSource(nullptr);
  dsFaturaNF.reset();
}

bool TfrmNF::Operacoes(QObject* watched, QEvent* event)
{
  auto executa = [this](const std::function<void()>& passo) {
    try {
      Executa(passo);
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
  };
  if (SaidaDoCampo(event) && watched == dbgFaturas) {
    // The cell's editor and the picker take the focus from the grid: that is no exit.
    if (QWidget* novo = QApplication::focusWidget(); !(novo && dbgFaturas->isAncestorOf(novo)))
      executa([this] { m_logic->dbgFaturasExit(); });
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* tecla = static_cast<QKeyEvent*>(event);
  const int k = tecla->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (watched == dblbOperacoes && enter) {
    // The amount still open, which the edit did not take while it had the focus.
    const auto valor = m_logic->Tela.Totais.find("edValorOP");
    if (valor != m_logic->Tela.Totais.end())
      edValorOP->setText(Q(valor->second));
    edValorOP->setFocus();
    edValorOP->selectAll();
    return true;
  }
  if (watched == edValorOP && enter) {
    m_logic->Tela.Totais["edValorOP"] = edValorOP->text().toStdString();
    executa([this] { m_logic->AdicionaOperacao(); });
    return true;
  }
  if (watched == cbParcelas && enter) {
    const int i = cbParcelas->currentIndex();
    executa([this, i] {
      if (i >= 0)
        m_logic->cbParcelasClick(cbParcelas->itemData(i).toInt());
      m_logic->Tela.Foco = "dbgFaturas";
    });
    return true;
  }
  if (watched == dbgFaturas && QApplication::focusWidget() == dbgFaturas) {
    if (enter) {
      const int coluna = dbgFaturas->currentIndex().column();
      executa([this, coluna] { m_logic->dbgFaturasKeyPress(CampoDaColuna(dbgFaturas, coluna)); });
      return true;
    }
    if (k == Qt::Key_Down || k == Qt::Key_Insert)
      executa([this] { m_logic->dbgFaturasKeyDown(); });
    // F3 on a due date: the picker over its cell, as a double click.
    if (k == Qt::Key_F3) {
      const QModelIndex i = dbgFaturas->currentIndex();
      executa([this, i] {
        m_logic->dbgFaturasDblClick(i.row() + 1, i.column(), CampoDaColuna(dbgFaturas, i.column()));
      });
      return true;
    }
    return false;
  }
  if (watched == DateTimePicker1 || (DateTimePicker1 && DateTimePicker1->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
    if (enter) {
      const QDate d = DateTimePicker1->date();
      executa([this, d] { m_logic->DateTimePicker1Change(ui::FromQDate(d)); });
      return true;
    }
    if (k == Qt::Key_Escape) {
      m_logic->TelaPagamentos.PickerVisivel = false;
      MostraTela();
      dbgFaturas->setFocus();
      return true;
    }
  }
  return false;
}

void TfrmNF::MostraOperacoes()
{
  const TfrmNFLogic::TTelaPagamentos& t = m_logic->TelaPagamentos;
  const auto valor = m_logic->Tela.Totais.find("edValorOP");
  const std::string aberto = valor == m_logic->Tela.Totais.end() ? std::string("0,00") : valor->second;
  // The amount is shown anew when the routine just run moves the focus away from it (an operation
  // added from the amount leaves what is still open).
  const std::string& foco = m_logic->Tela.Foco;
  if (!foco.empty() && foco != "edValorOP")
    edValorOP->setText(Q(aberto));
  else
    Poe(edValorOP, aberto);
  const std::pair<const char*, const std::string*> totais[] = {
      {"dbedDinheiro", &t.dbedDinheiro}, {"dbedPrazo", &t.dbedPrazo},       {"dbedDebito", &t.dbedDebito},
      {"dbedCredito", &t.dbedCredito},   {"dbedCorrente", &t.dbedCorrente}, {"edTroco", &t.edTroco}};
  for (const auto& [nome, texto] : totais)
    Poe(m_totaisPagamento[nome], *texto);
  gbParcelas->setVisible(t.gbParcelasVisivel);
  {
    const QSignalBlocker bloqueio(cbParcelas);
    cbParcelas->clear();
    db::ClientDataSet& pv = m_logic->fdqPlanoVenda();
    if (pv.Active())
      for (int r = 1; r <= pv.RecordCount(); ++r) {
        const int id = pv.ValueAt(r, "ID").IsNull() ? 0 : pv.ValueAt(r, "ID").AsInteger();
        cbParcelas->addItem(Q(pv.ValueAt(r, "DESCRICAO").IsNull() ? std::string() : pv.ValueAt(r, "DESCRICAO").AsString()),
                            id);
        if (id == t.cbParcelas)
          cbParcelas->setCurrentIndex(cbParcelas->count() - 1);
      }
  }
  // The picker stands over the due date of its row.
  if (t.PickerVisivel && t.PickerLinha >= 1) {
    const QRect celula = dbgFaturas->visualRect(dbgFaturas->model()->index(t.PickerLinha - 1, 1));
    DateTimePicker1->setGeometry(celula.translated(dbgFaturas->viewport()->pos()).adjusted(0, -2, 30, 2));
    DateTimePicker1->setDate(ui::ToQDate(t.PickerData));
    if (!DateTimePicker1->isVisible()) {
      DateTimePicker1->setVisible(true);
      DateTimePicker1->raise();
      DateTimePicker1->setFocus();
    }
  } else if (DateTimePicker1->isVisible()) {
    DateTimePicker1->setVisible(false);
  }
}
