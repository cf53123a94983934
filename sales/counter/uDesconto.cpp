#include "sales/counter/uDesconto.h"

#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QRegularExpressionValidator>

TfrmDesconto* frmDesconto = nullptr;

TfrmDesconto::TfrmDesconto(QWidget* owner, IChamadorDesconto& chamador, db::ClientDataSet& nf,
                           db::ClientDataSet& produtos, db::ClientDataSet& servicos, int descontoPercentual,
                           IMensagem* mensagem)
    : ui::TForm(owner, "frmDesconto"), m_logic(chamador, nf, produtos, servicos, descontoPercentual, mensagem) {
  frmDesconto = this;
  SetCaption("Descontos");
  SetResizable(false);
  auto* g = new QGridLayout(this);
  int l = 0;
  auto campo = [&](const char* nome, const char* rotulo, ui::TLabel** lb = nullptr) {
    auto* r = new ui::TLabel(this, QString("lb") + nome, rotulo);
    auto* e = new ui::TEdit(this, nome);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), e));
    r->setBuddy(e);
    g->addWidget(r, l, 0);
    g->addWidget(e, l, 1);
    ++l;
    if (lb) *lb = r;
    return e;
  };
  edDescProdutos = campo("edDescProdutos", "Desc. Prod:");
  edPercentual = campo("edPercentual", "&Percentual:");
  edValor = campo("edValor", "&Valor:");
  edValorItem = campo("edValorItem", "Valor Produtos: ", &lbValorItem);
  edValorTotal = campo("edValorTotal", "Valor NF:");
  for (ui::TEdit* e : {edDescProdutos, edValorItem, edValorTotal}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  btnZerar = new ui::TBitBtn(this, "btnZerar", "&Zerar");
  g->addWidget(btnZerar, l, 1);
  setFixedSize(340, 230);
  auto le = [this] {
    m_logic.edPercentual = edPercentual->text().toStdString();
    m_logic.edValor = edValor->text().toStdString();
  };
  connect(edPercentual, &QLineEdit::textEdited, this, Guarda([this, le] {
            le();
            m_logic.edPercentualChange(true);
            Mostra();
          }));
  connect(edValor, &QLineEdit::textEdited, this, Guarda([this, le] {
            le();
            m_logic.edValorChange(true);
            Mostra();
          }));
  for (ui::TEdit* e : {edPercentual, edValor})
    connect(e, &QLineEdit::editingFinished, this, Guarda([this, le] {
              if (m_mostrando) return;
              le();
              m_logic.SaiCaixa();
              Mostra();
            }));
  connect(btnZerar, &QPushButton::clicked, this, Guarda([this] {
            if (m_logic.Zerar()) Close();
          }));
  // Enter in the percentage goes to the value; in the value it closes the dialog.
  connect(edPercentual, &QLineEdit::returnPressed, this, Guarda([this] { edValor->setFocus(); }));
  connect(edValor, &QLineEdit::returnPressed, this, Guarda([this] { Close(); }));
}

TfrmDesconto::~TfrmDesconto() {
  if (frmDesconto == this) frmDesconto = nullptr;
}

void TfrmDesconto::SetValorItem(const std::string& rotulo, const std::string& valor) {
  lbValorItem->setText(QString::fromStdString(rotulo));
  m_logic.edValor = edValor->text().isEmpty() ? m_logic.edValor : edValor->text().toStdString();
  m_logic.SetValorItem(valor);
  Mostra();
}

void TfrmDesconto::FormShow() {
  m_logic.Abre();
  Mostra();
  (edPercentual->isReadOnly() ? edValor : edPercentual)->setFocus();
}

void TfrmDesconto::FormClose() { m_logic.Fecha(); }

void TfrmDesconto::Mostra() {
  m_mostrando = true;
  auto poe = [](ui::TEdit* e, const std::string& t) {
    if (e->text().toStdString() != t) e->setText(QString::fromStdString(t));
  };
  poe(edDescProdutos, m_logic.edDescProdutos);
  poe(edPercentual, m_logic.edPercentual);
  poe(edValor, m_logic.edValor);
  poe(edValorItem, m_logic.edValorItem);
  poe(edValorTotal, m_logic.edValorTotal);
  edPercentual->setReadOnly(m_logic.edPercentualSomenteLeitura);
  edPercentual->setFocusPolicy(m_logic.edPercentualSomenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
  m_mostrando = false;
}
