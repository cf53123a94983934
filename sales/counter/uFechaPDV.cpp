#include "sales/counter/uFechaPDV.h"

#include "sales/counter/uFechaPDVComum.h"
#include "sales/counter/uOperacoesBandeiraNF.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uFormSetup.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

TfrmFechaPDV* frmFechaPDV = nullptr;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Digits, the comma (and the thousands dot of a value shown) only.
void SoValor(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), e));
  e->setAlignment(Qt::AlignRight);
}

ui::TEdit* Campo(QWidget* pai, QGridLayout* g, int linha, int coluna, const char* nome, const char* rotulo,
                 bool valor = true) {
  auto* l = new ui::TLabel(pai, QString("lb") + nome, rotulo);
  auto* e = new ui::TEdit(pai, nome);
  l->setBuddy(e);
  if (valor) {
    SoValor(e);
    e->setMinimumWidth(110);
  }
  g->addWidget(l, linha, coluna);
  g->addWidget(e, linha, coluna + 1);
  return e;
}

void Seleciona(QComboBox* c, int chave) {
  const int i = c->findData(chave);
  c->setCurrentIndex(i);
}

int Chave(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

void Texto(QLineEdit* e, const std::string& t) {
  if (e->text() != Q(t)) e->setText(Q(t));
}

void Vermelho(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  p.setColor(QPalette::Text, Qt::red);
  w->setPalette(p);
}

// The instalment value typed in the grid: the editor takes digits and the comma, starts from the
// value as shown, and hands what was typed to `grava` (the row's RecNo and the text) instead of
// writing the field itself, so the later instalments share the rest.
class TValorParcela : public QStyledItemDelegate {
public:
  TValorParcela(ui::TDBGrid* grade, std::function<void(int, const std::string&)> grava)
      : QStyledItemDelegate(grade), m_grade(grade), m_grava(std::move(grava)) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w)) SoValor(e);
    return w;
  }
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(indice.data(Qt::DisplayRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const override {
    auto* e = qobject_cast<QLineEdit*>(editor);
    const int recNo = m_grade->Model().RecNoOfRow(indice.row());
    if (e && recNo > 0) m_grava(recNo, S(e->text()));
  }

private:
  ui::TDBGrid* m_grade;
  std::function<void(int, const std::string&)> m_grava;
};

// The grid column showing field `campo`, or -1.
int ColunaDoCampo(ui::TDBGrid* grade, const char* campo) {
  const auto& colunas = grade->Model().Columns();
  for (size_t i = 0; i < colunas.size(); ++i)
    if (colunas[i].FieldName == campo) return static_cast<int>(i);
  return -1;
}

}  // namespace

TfrmFechaPDV::TfrmFechaPDV(QWidget* owner, TfrmPDVLogic& pdv) : ui::TForm(owner, "frmFechaPDV"), m_logic(pdv) {
  frmFechaPDV = this;
  SetCaption("EFETUE O PAGAMENTO");
  SetResizable(false);
  // Single border, no title-bar buttons: only Esc and the cancel button leave.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetEscCloses(false);
  SetEnterMovesFocus(true);

  auto* raiz = new QVBoxLayout(this);
  pcPrincipal = new ui::TPageControl(this, "pcPrincipal");
  tsPagamento = pcPrincipal->AddPage("tsPagamento", "F1 - Pagamento");
  tsOutros = pcPrincipal->AddPage("tsOutros", "F2 - Observação e Outros ");
  raiz->addWidget(pcPrincipal, 1);
  auto* colunas = new QHBoxLayout(tsPagamento);
  auto* esquerda = new QWidget(tsPagamento);
  auto* direita = new QWidget(tsPagamento);
  colunas->addWidget(esquerda, 5);
  colunas->addWidget(direita, 4);
  CriaEsquerda(esquerda);
  CriaDireita(direita);
  CriaOutros(tsOutros);

  auto* botoes = new QHBoxLayout;
  btnGravar = new ui::TBitBtn(this, "btnGravar", "Confirmar [F12]");
  btnSair = new ui::TBitBtn(this, "btnSair", "Cancelar [ESC]");
  for (QPushButton* b : {btnGravar, btnSair}) {
    b->setMinimumHeight(40);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  connect(btnGravar, &QPushButton::clicked, this, Guarda([this] { Confirmar(); }));
  connect(btnSair, &QPushButton::clicked, this, Guarda([this] { Sair(); }));
  setFixedSize(1000, 700);
}

TfrmFechaPDV::~TfrmFechaPDV() {
  if (frmFechaPDV == this) frmFechaPDV = nullptr;
}

void TfrmFechaPDV::CriaEsquerda(QWidget* pai) {
  auto* v = new QVBoxLayout(pai);
  v->setContentsMargins(0, 0, 0, 0);
  auto* lbOp = new ui::TLabel(pai, "lbOperacoes", "Selecione uma operação");
  v->addWidget(lbOp);
  dblbOperacoes = new QListWidget(pai);
  dblbOperacoes->setObjectName("dblbOperacoes");
  dblbOperacoes->setMaximumHeight(130);
  lbOp->setBuddy(dblbOperacoes);
  v->addWidget(dblbOperacoes);
  auto* linha = new QHBoxLayout;
  auto* lbValor = new ui::TLabel(pai, "lbValorOP", "Valor");
  edValorOP = new ui::TEdit(pai, "edValorOP");
  SoValor(edValorOP);
  edValorOP->setMinimumWidth(180);
  QFont f = edValorOP->font();
  f.setPointSize(16);
  f.setBold(true);
  edValorOP->setFont(f);
  lbValor->setBuddy(edValorOP);
  btnAddMulti = new ui::TBitBtn(pai, "btnAddMulti", "&Adicionar");
  btnRemoveOperacao = new ui::TBitBtn(pai, "btnRemoveOperacao", "&Remover [Ctrl+Del]");
  linha->addWidget(lbValor);
  linha->addWidget(edValorOP, 1);
  linha->addWidget(btnAddMulti);
  linha->addWidget(btnRemoveOperacao);
  v->addLayout(linha);
  dbgOperacoes = new ui::TDBGrid(pai, "dbgOperacoes");
  dbgOperacoes->setFocusPolicy(Qt::ClickFocus);
  dbgOperacoes->setMaximumHeight(150);
  v->addWidget(dbgOperacoes);
  gbParcelas = new ui::TGroupBox(pai, "gbParcelas");
  gbParcelas->setTitle(" Parcelas [Alt + P] ");
  auto* p = new QVBoxLayout(gbParcelas);
  cbParcelas = new QComboBox(gbParcelas);
  cbParcelas->setObjectName("cbParcelas");
  p->addWidget(cbParcelas);
  dbgParcelas = new ui::TDBGrid(gbParcelas, "dbgParcelas");
  p->addWidget(dbgParcelas);
  DateTimePicker1 = new QDateEdit(gbParcelas);
  DateTimePicker1->setObjectName("DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setVisible(false);
  p->addWidget(DateTimePicker1);
  v->addWidget(gbParcelas, 1);
  // Without instalments the column stays at the top instead of spreading its rows apart.
  v->addStretch(0);

  dsOperacao = std::make_unique<ui::TDataSource>(m_logic.PDV().cdsOperacaoNF);
  dbgOperacoes->SetDataSource(dsOperacao.get());
  dbgOperacoes->SetColumns({{"DESCRICAO", "OPERAÇÃO", 270}, {"VALORTOTAL", "VALOR", 110, true, "#,##0.00"}});
  dsFatura = std::make_unique<ui::TDataSource>(m_logic.PDV().cdsFaturaNF);
  dbgParcelas->SetDataSource(dsFatura.get());
  // Only the value is typed over; the due date has its picker.
  dbgParcelas->SetColumns({{"PARCELA", "PARCELA", 80, true, "", true},
                           {"VENCIMENTO", "VENCIMENTO", 130, true, "dd/mm/yyyy", true},
                           {"VALOR", "VALOR", 130, true, "#,##0.00"}});
  dbgParcelas->SetEditable(true);
  dbgParcelas->SetTitleClickSorts(false);
  // The instalments change once the editor has closed: the grid is rebuilt under it otherwise.
  dbgParcelas->setItemDelegate(new TValorParcela(dbgParcelas, [this](int recNo, const std::string& texto) {
    m_parcelaDigitada = std::make_pair(recNo, texto);
    QTimer::singleShot(0, this, Guarda([this] { AplicaParcelaDigitada(); }));
  }));

  connect(dblbOperacoes, &QListWidget::currentRowChanged, this, Guarda([this](int linha) {
            if (m_mostrando || linha < 0) return;
            m_logic.SelecionaOperacao(dblbOperacoes->item(linha)->data(Qt::UserRole).toInt());
          }));
  connect(dblbOperacoes, &QListWidget::itemActivated, this, Guarda([this] { edValorOP->setFocus(); }));
  connect(edValorOP, &QLineEdit::textEdited, this, Guarda([this] { Executa([this] { m_logic.edValorOPChange(); }); }));
  connect(btnAddMulti, &QPushButton::clicked, this, Guarda([this] { Executa([this] { m_logic.AdicionaOperacao(); }); }));
  connect(btnRemoveOperacao, &QPushButton::clicked, this,
          Guarda([this] { Executa([this] { m_logic.RemoveOperacao(); }); }));
  connect(cbParcelas, qOverload<int>(&QComboBox::activated), this,
          Guarda([this] { Executa([this] { m_logic.PlanoEscolhido(Chave(cbParcelas)); }); }));
  connect(dbgParcelas, &QAbstractItemView::doubleClicked, this,
          Guarda([this](const QModelIndex& i) { MostraDataParcela(i); }));
  connect(DateTimePicker1, &QDateEdit::editingFinished, this, Guarda([this] {
            db::ClientDataSet& f = m_logic.PDV().cdsFaturaNF;
            if (m_logic.varIndex < 1 || m_logic.varIndex > f.RecordCount()) return;
            f.SetRecNo(m_logic.varIndex);
            const QDate d = DateTimePicker1->date();
            fechapdv::Poe(f, "VENCIMENTO", Variant::Date(EncodeDate(d.year(), d.month(), d.day())));
            f.Post();
            DateTimePicker1->setVisible(false);
            dbgParcelas->setFocus();
          }));
}

void TfrmFechaPDV::CriaDireita(QWidget* pai) {
  auto* g = new QGridLayout(pai);
  g->setContentsMargins(0, 0, 0, 0);
  int l = 0;
  auto combo = [&](const char* nome, const char* rotulo, ui::TLabel** rot = nullptr) {
    auto* lb = new ui::TLabel(pai, QString("lb") + nome, rotulo);
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    lb->setBuddy(c);
    g->addWidget(lb, l, 0);
    g->addWidget(c, l, 1, 1, 3);
    if (rot) *rot = lb;
    ++l;
    return c;
  };
  dblcVendedor = combo("dblcVendedor", "Vendedor [F8]:");
  dblcEntregador = combo("dblcEntregador", "Entregador [F9]:", &lbEntregador);
  cbModelo2 = combo("cbModelo2", "Modelo [F7]:");
  rgDesconto = new ui::TRadioGroup(pai, "rgDesconto");
  rgDesconto->setTitle(" Desconto [F3] ");
  rgDesconto->SetItems({"%", "R$"});
  g->addWidget(rgDesconto, l, 0, 1, 2);
  auto* lbDesc = new ui::TLabel(pai, "lbDesconto", "[F4]Desconto:");
  edDesconto = new ui::TEdit(pai, "edDesconto");
  SoValor(edDesconto);
  lbDesc->setBuddy(edDesconto);
  g->addWidget(lbDesc, l, 2);
  g->addWidget(edDesconto, l, 3);
  ++l;
  edEntrega = Campo(pai, g, l, 0, "edEntrega", "[F5]Taxa Entrega:");
  edServico = Campo(pai, g, l, 2, "edServico", "[F6]Taxa Serviço:");
  lbServico = findChild<ui::TLabel*>("lbedServico");
  ++l;
  lbCouvert = new ui::TLabel(pai, "lbCouvert", "Couvert:");
  edCouvert = new ui::TEdit(pai, "edCouvert");
  SoValor(edCouvert);
  lbCouvert->setBuddy(edCouvert);
  g->addWidget(lbCouvert, l, 0);
  g->addWidget(edCouvert, l, 1);
  edQtdeCouvert = Campo(pai, g, l, 2, "edQtdeCouvert", "Pessoas:");
  ++l;
  edValorUnitCouvert = Campo(pai, g, l, 2, "edValorUnitCouvert", "Por pessoa:");
  ++l;
  edTotal = Campo(pai, g, l, 0, "edTotal", "Valor Produtos:");
  edTroco = Campo(pai, g, l, 2, "edTroco", "Troco:");
  ++l;
  edLiquidoTotal = Campo(pai, g, l, 0, "edLiquidoTotal", "Valor Líquido:");
  lbBaseDesconto = new ui::TLabel(pai, "lbBaseDesconto", "Base Calc.: 0,00");
  g->addWidget(lbBaseDesconto, l, 2, 1, 2);
  ++l;
  for (ui::TEdit* e : {edTotal, edTroco, edLiquidoTotal}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(150);
    QFont f = e->font();
    f.setPointSize(14);
    f.setBold(true);
    e->setFont(f);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{findChild<QWidget*>("lbedEntrega"), lbCouvert, edEntrega, edServico,
                                                     edCouvert, edTroco, findChild<QWidget*>("lbedTroco")})
    if (w) Vermelho(w);

  GroupBox1 = new ui::TGroupBox(pai, "GroupBox1");
  GroupBox1->setTitle(" DIVIDIR TOTAIS ");
  auto* d = new QGridLayout(GroupBox1);
  edDivComQtde = Campo(GroupBox1, d, 0, 0, "edDivComQtde", "Pessoas:");
  edDivComVLUN = Campo(GroupBox1, d, 0, 2, "edDivComVLUN", "Por pessoa:");
  edDivComVLTOTAL = Campo(GroupBox1, d, 1, 0, "edDivComVLTOTAL", "Total:");
  btnDividirTotais = new ui::TBitBtn(GroupBox1, "btnDividirTotais", "&Dividir");
  d->addWidget(btnDividirTotais, 1, 2, 1, 2);
  g->addWidget(GroupBox1, l, 0, 1, 4);
  g->setRowStretch(l + 1, 1);

  auto chaveCombo = [this](QComboBox* c, int TTelaFechaPDV::*campo) {
    connect(c, qOverload<int>(&QComboBox::activated), this, Guarda([this, c, campo] {
              if (m_mostrando) return;
              m_logic.Tela().*campo = Chave(c);
              if (c == dblcRepresentante) m_logic.ObservacaoAlterada();
            }));
  };
  chaveCombo(dblcVendedor, &TTelaFechaPDV::dblcVendedor);
  chaveCombo(dblcEntregador, &TTelaFechaPDV::dblcEntregador);
  connect(cbModelo2, qOverload<int>(&QComboBox::activated), this,
          Guarda([this] { Executa([this] { m_logic.ModeloDaCaixa(S(cbModelo2->currentData().toString())); }); }));
  connect(rgDesconto, &ui::TRadioGroup::Clicked, this, Guarda([this](int i) { m_logic.Tela().rgDesconto = i; }));
  auto liga = [this](ui::TEdit* e, std::function<void()> muda, std::function<void()> sai) {
    if (muda) connect(e, &QLineEdit::textEdited, this, Guarda([this, muda] { Executa(muda); }));
    if (sai)
      connect(e, &QLineEdit::editingFinished, this, Guarda([this, e, sai] {
                if (m_mostrando || !e->isModified()) return;
                e->setModified(false);
                Executa(sai);
              }));
  };
  liga(edDesconto, {}, [this] { m_logic.edDescontoExit(); });
  liga(edEntrega, [this] { m_logic.edEntregaChange(); }, [this] { m_logic.edEntregaExit(); });
  liga(edServico, [this] { m_logic.edServicoChange(); }, [this] { m_logic.edServicoExit(); });
  liga(edCouvert, [this] { m_logic.edCouvertChange(true, false); }, [this] { m_logic.edCouvertExit(); });
  liga(edQtdeCouvert, [this] { m_logic.edQtdeCouvertChange(); }, [this] { m_logic.edQtdeCouvertExit(); });
  liga(edValorUnitCouvert, [this] { m_logic.edValorUnitCouvertChange(true); },
       [this] { m_logic.edValorUnitCouvertExit(); });
  liga(edDivComQtde, [this] { m_logic.edDivComQtdeChange(); }, {});
  connect(btnDividirTotais, &QPushButton::clicked, this, Guarda([this] { Executa([this] { m_logic.DividirTotais(); }); }));
}

void TfrmFechaPDV::CriaOutros(QWidget* pai) {
  auto* g = new QGridLayout(pai);
  auto* lbObs = new ui::TLabel(pai, "lbObservacao", "Observação:");
  dbmmObservacao = new QPlainTextEdit(pai);
  dbmmObservacao->setObjectName("dbmmObservacao");
  dbmmObservacao->setTabChangesFocus(true);
  lbObs->setBuddy(dbmmObservacao);
  g->addWidget(lbObs, 0, 0);
  g->addWidget(dbmmObservacao, 0, 1, 1, 3);
  btnAddObs = new ui::TBitBtn(pai, "btnAddObs", "Adicionar &Observação");
  g->addWidget(btnAddObs, 1, 1);
  dbedRequisitante = Campo(pai, g, 2, 0, "dbedRequisitante", "Requisitante:", false);
  auto* lbLocal = new ui::TLabel(pai, "lbLocalEntrega", "Local de entrega:");
  dbmmLocalEntrega = new QPlainTextEdit(pai);
  dbmmLocalEntrega->setObjectName("dbmmLocalEntrega");
  dbmmLocalEntrega->setTabChangesFocus(true);
  dbmmLocalEntrega->setMaximumHeight(70);
  lbLocal->setBuddy(dbmmLocalEntrega);
  g->addWidget(lbLocal, 3, 0);
  g->addWidget(dbmmLocalEntrega, 3, 1, 1, 3);
  dbedPlaca = Campo(pai, g, 4, 0, "dbedPlaca", "Placa:", false);
  dbedKM = Campo(pai, g, 4, 2, "dbedKM", "KM:");
  auto* lbRep = new ui::TLabel(pai, "lbRepresentante", "Representante:");
  dblcRepresentante = new QComboBox(pai);
  dblcRepresentante->setObjectName("dblcRepresentante");
  lbRep->setBuddy(dblcRepresentante);
  g->addWidget(lbRep, 5, 0);
  g->addWidget(dblcRepresentante, 5, 1, 1, 3);
  rgEntrega = new ui::TRadioGroup(pai, "rgEntrega");
  rgEntrega->setTitle(" Envia para Entrega ");
  rgEntrega->SetItems({"Não", "Sim"});
  g->addWidget(rgEntrega, 6, 1);
  g->setRowStretch(7, 1);
  for (QLineEdit* e : {static_cast<QLineEdit*>(dbedRequisitante), static_cast<QLineEdit*>(dbedPlaca)})
    connect(e, &QLineEdit::textEdited, this, Guarda([this] { Le(); m_logic.ObservacaoAlterada(); }));
  connect(dbedKM, &QLineEdit::textEdited, this, Guarda([this] { Le(); m_logic.ObservacaoAlterada(); }));
  for (QPlainTextEdit* m : {dbmmObservacao, dbmmLocalEntrega})
    connect(m, &QPlainTextEdit::textChanged, this, Guarda([this] {
              if (m_mostrando) return;
              Le();
              m_logic.ObservacaoAlterada();
            }));
  connect(rgEntrega, &ui::TRadioGroup::Clicked, this, Guarda([this] { Le(); m_logic.ObservacaoAlterada(); }));
  connect(dblcRepresentante, qOverload<int>(&QComboBox::activated), this,
          Guarda([this] { Le(); m_logic.ObservacaoAlterada(); }));
  connect(btnAddObs, &QPushButton::clicked, this, Guarda([this] { Executa([this] { m_logic.AdicionaObservacao(); }); }));
}

void TfrmFechaPDV::PreencheListas() {
  m_mostrando = true;
  dblbOperacoes->clear();
  db::ClientDataSet& ops = m_logic.Operacoes();
  for (int i = 1; ops.Active() && i <= ops.RecordCount(); ++i) {
    auto* item = new QListWidgetItem(Q(ops.ValueAt(i, "DESCRICAO").AsString()), dblbOperacoes);
    item->setData(Qt::UserRole, ops.ValueAt(i, "IDOPERACAO").AsInteger());
  }
  auto lista = [](QComboBox* c, db::ClientDataSet& cds, const char* chave, const char* texto) {
    c->clear();
    for (int i = 1; cds.Active() && i <= cds.RecordCount(); ++i)
      c->addItem(Q(cds.ValueAt(i, texto).AsString()), cds.ValueAt(i, chave).AsInteger());
  };
  lista(dblcVendedor, m_logic.fdqVendedor, "CODIGO", "NOME");
  lista(dblcEntregador, m_logic.fdqEntregador, "CODIGO", "NOME");
  lista(dblcRepresentante, m_logic.fdqRepresentante, "CODIGO", "NOME");
  cbModelo2->clear();
  db::ClientDataSet& modelos = m_logic.PDV().fdqModelo;
  for (int i = 1; modelos.Active() && i <= modelos.RecordCount(); ++i)
    cbModelo2->addItem(Q(modelos.ValueAt(i, "CONCATENATION").AsString()), Q(modelos.ValueAt(i, "MODELO").AsString()));
  m_mostrando = false;
}

void TfrmFechaPDV::Mostra() {
  m_mostrando = true;
  const TTelaFechaPDV& t = m_logic.Tela();
  Texto(edValorOP, t.edValorOP);
  Texto(edDesconto, t.edDesconto);
  Texto(edEntrega, t.edEntrega);
  Texto(edServico, t.edServico);
  Texto(edCouvert, t.edCouvert);
  Texto(edQtdeCouvert, t.edQtdeCouvert);
  Texto(edValorUnitCouvert, t.edValorUnitCouvert);
  Texto(edTotal, t.edTotal);
  Texto(edTroco, t.edTroco);
  Texto(edLiquidoTotal, t.edLiquidoTotal);
  lbBaseDesconto->setText(Q(t.lbBaseDesconto));
  Texto(edDivComQtde, t.edDivComQtde);
  Texto(edDivComVLUN, t.edDivComVLUN);
  Texto(edDivComVLTOTAL, t.edDivComVLTOTAL);
  rgDesconto->SetItemIndex(t.rgDesconto);
  rgEntrega->SetItemIndex(t.rgEntrega);
  if (S(dbmmObservacao->toPlainText()) != t.dbmmObservacao) dbmmObservacao->setPlainText(Q(t.dbmmObservacao));
  if (S(dbmmLocalEntrega->toPlainText()) != t.dbmmLocalEntrega) dbmmLocalEntrega->setPlainText(Q(t.dbmmLocalEntrega));
  Texto(dbedRequisitante, t.dbedRequisitante);
  Texto(dbedPlaca, t.dbedPlaca);
  Texto(dbedKM, t.dbedKM);
  Seleciona(dblcVendedor, t.dblcVendedor);
  Seleciona(dblcEntregador, t.dblcEntregador);
  Seleciona(dblcRepresentante, t.dblcRepresentante);
  cbModelo2->setCurrentIndex(cbModelo2->findData(Q(t.cbModelo2)));
  for (int i = 0; i < dblbOperacoes->count(); ++i)
    if (dblbOperacoes->item(i)->data(Qt::UserRole).toInt() == t.dblbOperacoes) dblbOperacoes->setCurrentRow(i);
  // The plan box lists the plans the operations chose.
  cbParcelas->clear();
  db::ClientDataSet& planos = m_logic.fdqPlanoVenda;
  for (int i = 1; planos.Active() && i <= planos.RecordCount(); ++i)
    cbParcelas->addItem(Q(planos.ValueAt(i, "DESCRICAO").AsString()), planos.ValueAt(i, "ID").AsInteger());
  Seleciona(cbParcelas, t.cbParcelas);
  gbParcelas->setVisible(t.gbParcelasVisivel);
  edDesconto->setEnabled(t.edDescontoHabilitado);
  edEntrega->setEnabled(t.EntregaHabilitado);
  edServico->setEnabled(t.ServicoHabilitado);
  for (ui::TEdit* e : {edCouvert, edQtdeCouvert, edValorUnitCouvert}) e->setEnabled(t.CouvertHabilitado);
  edServico->setReadOnly(t.edServicoSomenteLeitura);
  edServico->setVisible(t.edServicoVisivel);
  if (lbServico) lbServico->setVisible(t.edServicoVisivel);
  for (QWidget* w : {static_cast<QWidget*>(lbCouvert), static_cast<QWidget*>(edCouvert),
                     static_cast<QWidget*>(edQtdeCouvert), static_cast<QWidget*>(edValorUnitCouvert),
                     findChild<QWidget*>("lbedQtdeCouvert"), findChild<QWidget*>("lbedValorUnitCouvert")})
    if (w) w->setVisible(t.CouvertVisivel);
  for (ui::TEdit* e : {edCouvert, edQtdeCouvert, edValorUnitCouvert}) e->setReadOnly(t.CouvertSomenteLeitura);
  dblcEntregador->setVisible(t.EntregadorVisivel);
  lbEntregador->setVisible(t.EntregadorVisivel);
  dblcVendedor->setEnabled(t.dblcVendedorHabilitado);
  btnGravar->setEnabled(t.btnGravarHabilitado);
  btnSair->setEnabled(t.btnSairHabilitado);
  m_mostrando = false;
}

void TfrmFechaPDV::Le() {
  if (m_mostrando) return;
  TTelaFechaPDV& t = m_logic.Tela();
  t.edValorOP = S(edValorOP->text());
  t.edDesconto = S(edDesconto->text());
  t.edEntrega = S(edEntrega->text());
  t.edServico = S(edServico->text());
  t.edCouvert = S(edCouvert->text());
  t.edQtdeCouvert = S(edQtdeCouvert->text());
  t.edValorUnitCouvert = S(edValorUnitCouvert->text());
  t.edDivComQtde = S(edDivComQtde->text());
  t.rgDesconto = rgDesconto->ItemIndex() < 0 ? 0 : rgDesconto->ItemIndex();
  t.rgEntrega = rgEntrega->ItemIndex() < 0 ? 0 : rgEntrega->ItemIndex();
  t.dbmmObservacao = S(dbmmObservacao->toPlainText());
  t.dbmmLocalEntrega = S(dbmmLocalEntrega->toPlainText());
  t.dbedRequisitante = S(dbedRequisitante->text());
  t.dbedPlaca = S(dbedPlaca->text());
  t.dbedKM = S(dbedKM->text());
  t.dblcVendedor = Chave(dblcVendedor);
  t.dblcEntregador = Chave(dblcEntregador);
  t.dblcRepresentante = Chave(dblcRepresentante);
}

void TfrmFechaPDV::Executa(const std::function<void()>& acao) {
  if (m_mostrando) return;
  Le();
  acao();
  Mostra();
  const std::string foco = m_logic.TomaFoco();
  if (!foco.empty() && !m_logic.GravaDireto) {
    QWidget* w = findChild<QWidget*>(Q(foco));
    if (w == dbmmObservacao) pcPrincipal->setCurrentWidget(tsOutros);
    // A radio group takes the focus on its chosen item.
    if (auto* g = dynamic_cast<ui::TRadioGroup*>(w)) {
      for (QWidget* b : g->findChildren<QWidget*>())
        if (b->focusPolicy() != Qt::NoFocus && b->isVisible()) {
          w = b;
          if (auto* r = qobject_cast<QAbstractButton*>(b); r && r->isChecked()) break;
        }
    }
    if (w && w->isVisible() && w->isEnabled()) {
      w->setFocus();
      // As Tab would: what the cashier types replaces the value proposed.
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
  }
}

void TfrmFechaPDV::FormShow() {
  m_podeFechar = false;
  Executa([this] {
    m_logic.Abre();
    PreencheListas();
  });
  pcPrincipal->setCurrentWidget(tsPagamento);
  // The credit questions wait until the dialog is on screen.
  QTimer::singleShot(0, this, Guarda([this] {
                       bool ok = false;
                       Executa([this, &ok] { ok = m_logic.AposMostrar(); });
                       if (ok) {
                         m_podeFechar = true;
                         SetModalResult(ui::mrOk);
                       }
                     }));
}

void TfrmFechaPDV::FechaEdicaoParcela(bool grava) {
  QWidget* foco = QApplication::focusWidget();
  if (foco && foco != dbgParcelas && dbgParcelas->isAncestorOf(foco)) {
    QAbstractItemDelegate* d = dbgParcelas->itemDelegate();
    if (grava) Q_EMIT d->commitData(foco);
    Q_EMIT d->closeEditor(foco, grava ? QAbstractItemDelegate::SubmitModelCache : QAbstractItemDelegate::RevertModelCache);
  }
  AplicaParcelaDigitada();
}

void TfrmFechaPDV::AplicaParcelaDigitada() {
  if (!m_parcelaDigitada) return;
  const auto [recNo, texto] = *m_parcelaDigitada;
  m_parcelaDigitada.reset();
  Executa([this, recNo = recNo, texto = texto] { m_logic.ValorParcelaDigitado(recNo, texto); });
}

void TfrmFechaPDV::Confirmar() {
  if (!btnGravar->isEnabled() || m_logic.FGravando) return;
  // The instalment being typed counts before the sale is checked.
  FechaEdicaoParcela(true);
  pcPrincipal->setCurrentWidget(tsPagamento);
  bool ok = false;
  {
    ui::TWaitCursor espera;
    setEnabled(false);
    Executa([this, &ok] { ok = m_logic.Confirma(); });
    setEnabled(true);
  }
  if (ok) {
    m_podeFechar = true;
    SetModalResult(ui::mrOk);
    return;
  }
  // A card payment's window may have taken the front: the terminal can ask for the dialog back.
  if (TdmConnection* dm = m_logic.PDV().Contexto().dm; dm && dm->MorvParametros.ForcaFocusTEF) {
    raise();
    activateWindow();
  }
  btnGravar->setFocus();
}

void TfrmFechaPDV::Sair() {
  if (!m_logic.PodeCancelar()) return;
  // A value still being typed over an instalment goes with the payment.
  m_parcelaDigitada.reset();
  m_podeFechar = true;
  SetModalResult(ui::mrCancel);
}

bool TfrmFechaPDV::FormCloseQuery() {
  // The title bar and Alt+F4 do nothing: only the confirmation, Esc and the cancel button close.
  return m_podeFechar && (!m_logic.FGravando || ModalResult() == ui::mrOk);
}

void TfrmFechaPDV::FormClose() {
  m_logic.Fecha();
  try {
    TContextoTela ctx;
    ctx.User = m_logic.PDV().Contexto().User;
    GravaLayoutGrid(*this, ctx);
  } catch (const std::exception& e) {
    if (IMensagem* m = m_logic.PDV().Contexto().Mensagem) m->GravaLog("GravaLayoutGrid", e.what());
  }
  if (frmFechaPDV == this) frmFechaPDV = nullptr;
}

void TfrmFechaPDV::ReportaErro(const std::exception& e) noexcept {
  if (dynamic_cast<const EAbort*>(&e)) return;  // an abort is no error
  try {
    if (IMensagem* m = m_logic.PDV().Contexto().Mensagem)
      m->MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
  } catch (...) {
  }
}

void TfrmFechaPDV::MostraDataParcela(const QModelIndex& i) {
  if (!i.isValid()) return;
  m_logic.varIndex = i.row() + 1;
  const bool data = i.column() == ColunaDoCampo(dbgParcelas, "VENCIMENTO");
  DateTimePicker1->setVisible(data);
  if (data) {
    const TDateTime d = m_logic.PDV().cdsFaturaNF.ValueAt(i.row() + 1, "VENCIMENTO").AsDateTime();
    DateTimePicker1->setDate(QDate(YearOf(d), MonthOf(d), DayOf(d)));
    DateTimePicker1->setFocus();
  }
}

void TfrmFechaPDV::FormKeyDown(QKeyEvent* event, bool& handled) {
  const int k = event->key();
  const Qt::KeyboardModifiers m = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  handled = true;
  auto foca = [this](QWidget* w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
  };
  // A value typed over an instalment: Enter hands it on, Esc takes it back; typing on another column
  // of the row types over its value.
  QWidget* foco = QApplication::focusWidget();
  if (foco && foco != dbgParcelas && dbgParcelas->isAncestorOf(foco) && m == Qt::NoModifier) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
      FechaEdicaoParcela(k != Qt::Key_Escape);
      return;
    }
  }
  // Enter on the grid itself: the due date's picker on the due-date column, none elsewhere; the
  // arrows move between its columns there, not to the next field.
  if (foco == dbgParcelas && m == Qt::NoModifier && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
    MostraDataParcela(dbgParcelas->currentIndex());
    return;
  }
  if (foco == dbgParcelas && m == Qt::NoModifier && (k == Qt::Key_Left || k == Qt::Key_Right)) {
    handled = false;
    return;
  }
  if (foco == dbgParcelas && m == Qt::NoModifier && !event->text().isEmpty() &&
      QStringLiteral("0123456789,").contains(event->text())) {
    const int coluna = ColunaDoCampo(dbgParcelas, "VALOR");
    const QModelIndex atual = dbgParcelas->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    if (coluna >= 0 && linha < dbgParcelas->model()->rowCount() && atual.column() != coluna)
      dbgParcelas->setCurrentIndex(dbgParcelas->model()->index(linha, coluna));
    handled = false;
    return;
  }
  if (k == Qt::Key_P && m == Qt::AltModifier) {
    if (gbParcelas->isVisible()) foca(cbParcelas);
    return;
  }
  if (k == Qt::Key_Delete && m == Qt::ControlModifier) {
    foca(dblbOperacoes);
    Executa([this] { m_logic.RemoveOperacao(); });
    return;
  }
  if (k == Qt::Key_Delete && m == Qt::NoModifier && QApplication::focusWidget() == dblbOperacoes) {
    Executa([this] { m_logic.RemoveOperacao(); });
    return;
  }
  if (m != Qt::NoModifier) {
    handled = false;
    return;
  }
  switch (k) {
    case Qt::Key_Left: focusNextPrevChild(false); break;
    case Qt::Key_Right: focusNextPrevChild(true); break;
    case Qt::Key_Escape: Sair(); break;
    case Qt::Key_F1: pcPrincipal->setCurrentWidget(tsPagamento); foca(dblbOperacoes); break;
    case Qt::Key_F2:
      pcPrincipal->setCurrentWidget(tsOutros);
      foca(dbmmObservacao);
      break;
    case Qt::Key_F3:
      Executa([this] { m_logic.AlternaTipoDesconto(); });
      break;
    case Qt::Key_F4:
      if (edDesconto->isEnabled() || m_logic.Config().PDV_PERMITEDESCONTO == 0) Executa([this] { m_logic.LiberaDesconto(); });
      break;
    case Qt::Key_F5: foca(edEntrega); break;
    case Qt::Key_F6: Executa([this] { m_logic.LiberaServico(); }); break;
    case Qt::Key_F7: Executa([this] { m_logic.ProximoModelo(); }); break;
    case Qt::Key_F8: Executa([this] { m_logic.ProximoVendedor(); }); break;
    case Qt::Key_F9: Executa([this] { m_logic.ProximoEntregador(); }); break;
    case Qt::Key_F12: Confirmar(); break;
    default: handled = false; break;
  }
}

bool TfrmFechaPDV::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edDesconto && !m_mostrando && !edDesconto->isEnabled() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    try {
      Executa([this] { m_logic.edDescontoClick(); });
    } catch (const std::exception& e) {
      ReportaErro(e);
    }
  }
  return ui::TForm::eventFilter(watched, event);
}

int MostraFechaPDV(QWidget* owner, TfrmPDVLogic& pdv, bool gravaDireto, std::function<bool()> validaVenda) {
  auto* f = new TfrmFechaPDV(owner, pdv);
  TfrmFechaPDVLogic& l = f->Logic();
  l.GravaDireto = gravaDireto;
  l.ValidaVenda = std::move(validaVenda);
  l.EscolheBandeira = [f, &pdv](int operacao) {
    TFDConnectionMorv& c = pdv.ConexaoVenda();
    return EscolheBandeiraNF(f, c.FDConnection(), &c.FDTransaction(), pdv.Contexto().Mensagem, operacao);
  };
  if (const auto& escolhe = pdv.Contexto().EscolheBanco)
    l.EscolheBanco = [f, &escolhe] {
      const int banco = escolhe();
      // The dialog takes the keys back from the search.
      f->activateWindow();
      return banco;
    };
  const int r = f->ShowModal();
  f->Release();
  // The counter takes the keys again where the dialog left them.
  if (owner) owner->activateWindow();
  return r;
}
