#include "menu/uAbreCaixa.h"

#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TfrmAbreCaixa::TfrmAbreCaixa(QWidget* owner, TfrmAbreCaixaLogic& logic, TMensagem& msg, TContextoTela contexto)
    : ui::TForm(owner, "frmAbreCaixa"), m_logic(logic), m_msg(msg), m_contexto(std::move(contexto))
{
  SetCaption(TfrmAbreCaixaLogic::Caption);
  // Wide enough for the company's caption the common set-up gives the form.
  setMinimumWidth(560);

  auto* root = new QVBoxLayout(this);
  auto* corpo = new ui::TGroupBox(this, "gbTroco");
  auto* campos = new QVBoxLayout(corpo);
  auto* lbTroco = new ui::TLabel(corpo, "lbTroco", "Digite o Troco Inicial");
  edTroco = new ui::TEdit(corpo, "edTroco");
  edTroco->setAlignment(Qt::AlignRight);
  edTroco->setMaxLength(18);
  QFont grande = edTroco->font();
  grande.setPointSize(grande.pointSize() + 6);
  grande.setBold(true);
  edTroco->setFont(grande);
  lbTroco->setBuddy(edTroco);
  campos->addWidget(lbTroco);
  campos->addWidget(edTroco);
  root->addWidget(corpo);

  auto* botoes = new QHBoxLayout;
  btnSair = new ui::TBitBtn(this, "btnSair", "&Sair");
  btnAbrir = new ui::TBitBtn(this, "btnAbrir", "&Abrir");
  botoes->addStretch();
  botoes->addWidget(btnSair);
  botoes->addWidget(btnAbrir);
  root->addLayout(botoes);
  setTabOrder(edTroco, btnAbrir);
  setTabOrder(btnAbrir, btnSair);

  QObject::connect(edTroco, &QLineEdit::editingFinished, this, Guarda([this] { edTrocoExit(); }));
  QObject::connect(btnAbrir, &QPushButton::clicked, this, Guarda([this] { btnAbrirClick(); }));
  QObject::connect(btnSair, &QPushButton::clicked, this, Guarda([this] { SetModalResult(ui::mrCancel); }));
}

void TfrmAbreCaixa::FormShow()
{
  ConfiguraTela(*this, false, false, false, false, m_contexto);
  edTroco->setText(QString::fromStdString(m_logic.TrocoProposto()));
  edTroco->selectAll();
  edTroco->setFocus();
}

void TfrmAbreCaixa::FormClose()
{
  try {
    GravaLayoutGrid(*this, m_contexto);
  } catch (const std::exception&) {
    // A layout that cannot be written is not worth keeping the user from closing.
  }
}

void TfrmAbreCaixa::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == edTroco) {
    handled = true;
    Guarda([this] { btnAbrirClick(); })();
  }
}

void TfrmAbreCaixa::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_msg.Mostra(eMSG::ERR_OTHER, "Não foi possível abrir o caixa!", {}, e.what());
  } catch (...) {
  }
}

void TfrmAbreCaixa::edTrocoExit()
{
  edTroco->setText(QString::fromStdString(TfrmAbreCaixaLogic::FormataTroco(edTroco->text().toStdString())));
}

void TfrmAbreCaixa::btnAbrirClick()
{
  edTrocoExit();
  switch (m_logic.Abrir(edTroco->text().toStdString())) {
  case TResultadoAbertura::raAberto:
    SetModalResult(ui::mrOk);
    break;
  case TResultadoAbertura::raEncerra:
    SetModalResult(ui::mrAbort);
    break;
  case TResultadoAbertura::raFalhou:
    edTroco->selectAll();
    edTroco->setFocus();
    break;
  }
}
