#include "core/payments/uQRCODE.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TfrmQRCODE::TfrmQRCODE(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, const std::string& origem, int idOrigem,
                       QWidget* owner)
    : ui::TForm(owner, "frmQRCODE"), m_dm(dm), m_logic(dm, psp, dados, origem, idOrigem)
{
  SetCaption("Pagamento PIX");
  auto* root = new QVBoxLayout(this);
  lbValor = new QLabel(this);
  lbValor->setObjectName("lbValor");
  lbValor->setAlignment(Qt::AlignCenter);
  QFont grande = lbValor->font();
  grande.setPointSize(18);
  grande.setBold(true);
  lbValor->setFont(grande);
  root->addWidget(lbValor);
  imgQRCode = new QLabel(this);
  imgQRCode->setObjectName("imgQRCode");
  imgQRCode->setAlignment(Qt::AlignCenter);
  imgQRCode->setFixedSize(320, 320);
  root->addWidget(imgQRCode, 0, Qt::AlignHCenter);
  lbTempo = new QLabel(this);
  lbTempo->setObjectName("lbTempo");
  lbTempo->setAlignment(Qt::AlignCenter);
  root->addWidget(lbTempo);
  lbStatus = new QLabel(this);
  lbStatus->setObjectName("lbStatus");
  lbStatus->setAlignment(Qt::AlignCenter);
  root->addWidget(lbStatus);
  auto* botoes = new QHBoxLayout;
  btnConfirmar = new QPushButton("C&onfirmar [F2]", this);
  btnConfirmar->setObjectName("btnConfirmar");
  btnCancelar = new QPushButton("&Cancelar [Esc]", this);
  btnCancelar->setObjectName("btnCancelar");
  botoes->addStretch(1);
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  root->addLayout(botoes);
  tmVerifica = new QTimer(this);
  tmVerifica->setObjectName("tmVerifica");
  tmVerifica->setInterval(3000);
  connect(tmVerifica, &QTimer::timeout, this, Guarda([this] { tmVerificaTimer(); }));
  connect(btnConfirmar, &QPushButton::clicked, this, Guarda([this] {
            if (m_logic.Confirma()) Fecha();
          }));
  connect(btnCancelar, &QPushButton::clicked, this, Guarda([this] { reject(); }));
  resize(420, 520);
}

void TfrmQRCODE::SetIntervalo(int ms) { tmVerifica->setInterval(ms); }

void TfrmQRCODE::FormShow()
{
  const QImage img = m_logic.Inicia();
  imgQRCode->setPixmap(QPixmap::fromImage(img).scaled(imgQRCode->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
  lbValor->setText(Q(m_logic.ValorTexto()));
  btnConfirmar->setVisible(!m_logic.Dinamico());
  if (m_logic.Dinamico()) tmVerifica->start();
  Atualiza();
  (m_logic.Dinamico() ? btnCancelar : btnConfirmar)->setFocus();
}

void TfrmQRCODE::Atualiza()
{
  lbTempo->setText(Q(m_logic.TempoTexto()));
  switch (m_logic.Estado()) {
  case TEstadoQRCODE::eqAguardando:
    lbStatus->setText(m_logic.Dinamico() ? "Aguardando o pagamento..." : "Confira o recebimento e confirme.");
    break;
  case TEstadoQRCODE::eqAprovado: lbStatus->setText("PIX recebido!"); break;
  case TEstadoQRCODE::eqExpirado: lbStatus->setText("Tempo do PIX esgotado."); break;
  case TEstadoQRCODE::eqCancelado: lbStatus->setText("PIX cancelado."); break;
  }
}

void TfrmQRCODE::tmVerificaTimer()
{
  m_logic.Verifica();
  Atualiza();
  if (m_logic.Estado() != TEstadoQRCODE::eqAguardando) Fecha();
}

void TfrmQRCODE::Fecha()
{
  tmVerifica->stop();
  Atualiza();
  SetModalResult(m_logic.ModalResult());
}

bool TfrmQRCODE::EmEdicao() const { return m_logic.Estado() == TEstadoQRCODE::eqAguardando; }

bool TfrmQRCODE::ConfirmaAbandono()
{
  return m_dm.Mensagem().MostraMensagem(eMSG::MSG_CONF, "Deseja cancelar o recebimento do PIX?") == MsgSim;
}

void TfrmQRCODE::AbandonaEdicao()
{
  m_logic.Cancela();
  Fecha();
}

void TfrmQRCODE::ReportaErro(const std::exception& e) noexcept
{
  m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
}
