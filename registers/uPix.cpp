#include "registers/uPix.h"

#include "core/payments/uQRCODE.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

TfrmPixLogic::TMostraQRCode QRPadrao(TdmConnection& dm, TDMPSP& psp)
{
  return [&dm, &psp](TDadosPIX& dados) {
    TfrmQRCODE qr(dm, psp, dados, "AVULSO", 0);
    return qr.ShowModal();
  };
}

} // namespace

TfrmPix::TfrmPix(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, std::function<void()> escolhePagador,
                 TfrmPixLogic::TMostraQRCode mostraQR, TfrmPixLogic::TEscolheConta escolheConta, QWidget* owner)
    : ui::TForm(owner, "frmPix"),
      m_dm(dm),
      m_logic(dm, psp, dados, mostraQR ? std::move(mostraQR) : QRPadrao(dm, psp), std::move(escolheConta)),
      m_escolhePagador(std::move(escolhePagador))
{
  SetCaption("Cobrança PIX");
  SetEnterMovesFocus(true);
  auto* root = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  edValor = new ui::TEdit(this, "edValor");
  edValor->setMaxLength(14);
  edValor->setFixedWidth(140);
  campos->addRow("Valor (R$):", edValor);
  edDescricao = new ui::TEdit(this, "edDescricao");
  edDescricao->setMaxLength(140);
  campos->addRow("Descrição:", edDescricao);
  auto* pagador = new QHBoxLayout;
  edPessoa = new ui::TEdit(this, "edPessoa");
  edPessoa->setReadOnly(true);
  btnPessoa = new ui::TBitBtn(this, "btnPessoa", "&Pagador [F3]");
  pagador->addWidget(edPessoa, 1);
  pagador->addWidget(btnPessoa);
  campos->addRow("Pagador:", pagador);
  edChavePix = new ui::TEdit(this, "edChavePix");
  edChavePix->setReadOnly(true);
  edChavePix->setFocusPolicy(Qt::NoFocus);
  campos->addRow("Chave PIX:", edChavePix);
  // The account the key search chose, empty until one is.
  for (const char* nome : {"lbBanco", "lbNomeRazao", "lbCPFCNPJ"}) campos->addRow(new ui::TLabel(this, nome, QString()));
  root->addLayout(campos);
  root->addStretch(1);
  auto* botoes = new QHBoxLayout;
  btnGerar = new ui::TBitBtn(this, "btnGerar", "&Gerar PIX [F2]");
  auto* btnFechar = new ui::TBitBtn(this, "btnFechar", "&Fechar [Esc]");
  botoes->addStretch(1);
  botoes->addWidget(btnGerar);
  botoes->addWidget(btnFechar);
  root->addLayout(botoes);
  connect(btnGerar, &QPushButton::clicked, this, Guarda([this] { btnGerarClick(); }));
  connect(btnFechar, &QPushButton::clicked, this, Guarda([this] { Close(); }));
  connect(btnPessoa, &QPushButton::clicked, this, Guarda([this] {
            if (m_escolhePagador) m_escolhePagador();
            // The picker was on top: the keys come back here.
            activateWindow();
            MostraPagador();
          }));
  resize(520, 250);
}

void TfrmPix::FormShow()
{
  btnPessoa->setVisible(static_cast<bool>(m_escolhePagador));
  MostraPagador();
  edValor->setFocus();
}

void TfrmPix::MostraChavePix(const std::vector<TEscrita>& escritas)
{
  for (const TEscrita& e : escritas) {
    if (e.Tipo != TTipoEscrita::Texto) continue;
    const QString texto = Q(e.Valor.IsNull() ? std::string() : e.Valor.AsString());
    if (e.Destino == "edChavePix") edChavePix->setText(texto);
    else if (auto* l = findChild<QLabel*>(QString::fromStdString(e.Destino)); l && e.Destino.rfind("lb", 0) == 0)
      l->setText(texto);
  }
}

void TfrmPix::MostraPagador() { edPessoa->setText(Q(m_logic.NomePagador())); }

void TfrmPix::btnGerarClick()
{
  // An empty box is no amount: the logic asks for one.
  Currency valor;
  const std::string texto = Trim(edValor->text().toStdString());
  if (!texto.empty() && !Currency::TryParse(texto, valor)) {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "O valor \"" + edValor->text().toStdString() + "\" não é válido!");
    edValor->setFocus();
    edValor->selectAll();
    return;
  }
  const bool recebido = m_logic.GeraPix(valor, edDescricao->text().toStdString());
  // The QR screen was on top: the charge form takes the keyboard back for the next charge.
  activateWindow();
  if (!recebido) {
    edValor->setFocus();
    return;
  }
  m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "PIX recebido com sucesso!");
  edValor->clear();
  edDescricao->clear();
  m_logic.LimpaPagador();
  MostraPagador();
  edValor->setFocus();
}

void TfrmPix::ReportaErro(const std::exception& e) noexcept { m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what()); }
