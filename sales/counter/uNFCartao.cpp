#include "sales/counter/uNFCartao.h"

#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QVBoxLayout>

TfrmNFCartao* frmNFCartao = nullptr;

TfrmNFCartao::TfrmNFCartao(QWidget* owner, db::ClientDataSet& destino)
    : ui::TForm(owner, "frmNFCartao"), m_logic(destino) {
  frmNFCartao = this;
  SetCaption("Dados do Recebimento em Cartão Débito/Crédito");
  SetResizable(false);
  SetEnterMovesFocus(true);
  auto* v = new QVBoxLayout(this);
  auto* lb = new ui::TLabel(this, "lbBandeira", "&Bandeira:");
  cbBandeira = new QComboBox(this);
  cbBandeira->setObjectName("cbBandeira");
  lb->setBuddy(cbBandeira);
  for (const TBandeiraCartao& b : BandeirasCartao()) cbBandeira->addItem(QString::fromUtf8(b.Nome), b.Codigo);
  auto* lbAut = new ui::TLabel(this, "lbAutorizacao", "Código Autorização");
  edAutorizacao = new ui::TEdit(this, "edAutorizacao");
  lbAut->setVisible(false);
  edAutorizacao->setVisible(false);
  btnOK = new ui::TBitBtn(this, "btnOK", "&OK");
  for (QWidget* w : {static_cast<QWidget*>(lb), static_cast<QWidget*>(cbBandeira), static_cast<QWidget*>(lbAut),
                     static_cast<QWidget*>(edAutorizacao), static_cast<QWidget*>(btnOK)})
    v->addWidget(w);
  setFixedSize(360, 150);
  connect(btnOK, &QPushButton::clicked, this, Guarda([this] {
            m_logic.cbBandeira = cbBandeira->currentIndex();
            m_logic.edAutorizacao = edAutorizacao->text().toUpper().toStdString();
            m_logic.Confirma();
            SetModalResult(ui::mrOk);
          }));
}

TfrmNFCartao::~TfrmNFCartao() {
  if (frmNFCartao == this) frmNFCartao = nullptr;
}

void TfrmNFCartao::FormShow() {
  if (LiberaTecladoMouse) LiberaTecladoMouse();
  m_logic.Abre();
  cbBandeira->setCurrentIndex(m_logic.cbBandeira);
  edAutorizacao->clear();
  cbBandeira->setFocus();
}
