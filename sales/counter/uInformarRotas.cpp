#include "sales/counter/uInformarRotas.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QVBoxLayout>

TfrmInformarRotas* frmInformarRotas = nullptr;

TfrmInformarRotas::TfrmInformarRotas(QWidget* owner, TdmConnection& dm, TvarROTAS& rotas)
    : ui::TForm(owner, "frmInformarRotas"), m_logic(dm, rotas) {
  frmInformarRotas = this;
  SetCaption("ROTAS");
  SetResizable(false);
  auto* v = new QVBoxLayout(this);
  auto* lb = new ui::TLabel(this, "lbRota", "&Rota:");
  cbRotas = new QComboBox(this);
  cbRotas->setObjectName("cbRotas");
  lb->setBuddy(cbRotas);
  lbFrete = new ui::TLabel(this, "lbFrete", "");
  QFont f = lbFrete->font();
  f.setPointSize(14);
  f.setBold(true);
  lbFrete->setFont(f);
  btnConfirma = new ui::TBitBtn(this, "btnConfirma", "&Confirmar");
  btnConfirma->setDefault(true);
  btnConfirma->setAutoDefault(true);
  for (QWidget* w : {static_cast<QWidget*>(lb), static_cast<QWidget*>(cbRotas), static_cast<QWidget*>(lbFrete),
                     static_cast<QWidget*>(btnConfirma)})
    v->addWidget(w);
  setFixedSize(380, 170);
  connect(cbRotas, qOverload<int>(&QComboBox::currentIndexChanged), this, Guarda([this](int i) {
            if (i < 0) return;
            m_logic.EscolheRota(cbRotas->itemData(i).toInt());
            lbFrete->setText(QString::fromStdString(m_logic.lbFrete));
          }));
  auto confirma = [this] {
    m_logic.Confirma();
    SetModalResult(ui::mrOk);
  };
  connect(btnConfirma, &QPushButton::clicked, this, Guarda(confirma));
  OnKey(Qt::Key_Return, confirma);
  OnKey(Qt::Key_Enter, confirma);
}

TfrmInformarRotas::~TfrmInformarRotas() {
  if (frmInformarRotas == this) frmInformarRotas = nullptr;
}

void TfrmInformarRotas::FormShow() {
  m_logic.Abre();
  Mostra();
  cbRotas->setFocus();
}

void TfrmInformarRotas::Mostra() {
  const QSignalBlocker b(cbRotas);
  cbRotas->clear();
  db::ClientDataSet& r = m_logic.cdsRotas;
  for (int i = 1; i <= r.RecordCount(); ++i)
    cbRotas->addItem(QString::fromStdString(r.ValueAt(i, "DESCRICAO").AsString()), r.ValueAt(i, "ID").AsInteger());
  cbRotas->setCurrentIndex(cbRotas->findData(m_logic.cbRotas));
  lbFrete->setText(QString::fromStdString(m_logic.lbFrete));
}
