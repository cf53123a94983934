#include "core/screens/uLogin.h"

#include "platform/ui/Controls.h"

#include "platform/rtl/Exception.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TMensagem& Exige(TMensagem* mensagem)
{
  if (!mensagem) throw Exception("TfrmLogin: no message routine given");
  return *mensagem;
}

} // namespace

TfrmLogin::TfrmLogin(TLoginSetup setup, QWidget* owner)
    : ui::TForm(owner, "frmLogin"), m_mensagem(Exige(setup.Mensagem)), m_logic(std::move(setup))
{
  SetCaption("Quelvar");
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(901, 501);
  SetEscCloses(false);
  SetEnterMovesFocus(true);
  setStyleSheet("QDialog#frmLogin { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0B3D6B, stop:1 #1F7BC0); }"
                // ">": the form's own controls only, never the dialogs it owns
                "QDialog#frmLogin > QLabel { color: white; } QLabel#lbTitulo { font-size: 28pt; font-weight: bold; }"
                "QDialog#frmLogin > QLineEdit, QDialog#frmLogin > QComboBox { font-size: 14pt; padding: 4px; }"
                "QDialog#frmLogin > QPushButton { font-size: 12pt; font-weight: bold; padding: 8px 18px; }");

  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(60, 40, 60, 40);
  auto* marca = new QVBoxLayout;
  auto* titulo = new QLabel("Quelvar", this);
  titulo->setObjectName("lbTitulo");
  marca->addStretch();
  marca->addWidget(titulo);
  marca->addWidget(new QLabel("Gestão e ponto de venda", this));
  marca->addStretch();
  root->addLayout(marca, 1);

  auto* col = new QVBoxLayout;
  col->addStretch();
  col->addWidget(new QLabel("Banco de dados", this));
  cbEmpresas = new QComboBox(this);
  cbEmpresas->setObjectName("cbEmpresas");
  col->addWidget(cbEmpresas);
  col->addWidget(new QLabel("Usuário", this));
  edLogin = new ui::TEdit(this, "edLogin");
  edLogin->SetUpperCase(true);
  col->addWidget(edLogin);
  col->addWidget(new QLabel("Senha", this));
  edPassword = new ui::TEdit(this, "edPassword");
  edPassword->SetUpperCase(true);
  edPassword->setEchoMode(QLineEdit::Password);
  col->addWidget(edPassword);
  auto* botoes = new QHBoxLayout;
  auto* imLogin = new QPushButton("Entrar", this);
  imLogin->setObjectName("imLogin");
  auto* imSair = new QPushButton("Sair", this);
  imSair->setObjectName("imSair");
  auto* imConfig = new QPushButton("Banco de dados...", this);
  imConfig->setObjectName("imConfig");
  imConfig->setVisible(false);
  botoes->addWidget(imConfig);
  botoes->addStretch();
  botoes->addWidget(imSair);
  botoes->addWidget(imLogin);
  col->addLayout(botoes);
  col->addStretch();
  root->addLayout(col, 1);

  QObject::connect(imLogin, &QPushButton::clicked, this, Guarda([this] { imLoginClick(); }));
  QObject::connect(imSair, &QPushButton::clicked, this, Guarda([this] { imSairClick(); }));
  QObject::connect(imConfig, &QPushButton::clicked, this, Guarda([this] {
    if (OnConfig) OnConfig();
  }));
  OnKey(Qt::Key_Escape, [this] { imSairClick(); });
  OnKey(Qt::Key_F11, [this, imConfig] { imConfig->setVisible(static_cast<bool>(OnConfig)); });
  CarregaBanco();
}

void TfrmLogin::FormKeyDown(QKeyEvent* event, bool& handled)
{
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && focusWidget() == edPassword) {
    handled = true;
    imLoginClick();
  }
}

void TfrmLogin::ReportaErro(const std::exception& e) noexcept
{
  try {
    m_mensagem.Mostra(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", {}, e.what());
  } catch (...) {
  }
}

void TfrmLogin::CarregaBanco()
{
  cbEmpresas->clear();
  TfrmLoginLogic::TListaPerfis l = m_logic.CarregaBanco();
  for (const TPerfilBanco& p : l.Perfis) cbEmpresas->addItem(QString::fromStdString(p.Legenda), p.Numero);
  cbEmpresas->setCurrentIndex(l.Selecionado);
  edLogin->setText(QString::fromStdString(l.Usuario));
}

void TfrmLogin::FormShow()
{
  edPassword->setFocus();
}

void TfrmLogin::imLoginClick()
{
  const int perfil = cbEmpresas->currentIndex() < 0 ? -1 : cbEmpresas->currentData().toInt();
  if (perfil < 0) {
    // No profile: the road cannot reach a database.
    m_logic.Entra(0, edLogin->text().toStdString(), edPassword->text().toStdString());
    return;
  }
  const int falhasAntes = m_logic.Falhas();
  switch (m_logic.Entra(perfil, edLogin->text().toStdString(), edPassword->text().toStdString())) {
  case TResultadoLogin::rlEntrou:
    SetWindowState(ui::TWindowState::wsMinimized);
    if (OnEntrou) OnEntrou(*this);
    break;
  case TResultadoLogin::rlEncerra:
    imSairClick();
    break;
  case TResultadoLogin::rlFalhou:
    if (m_logic.Falhas() > falhasAntes) {
      edPassword->selectAll();
      edPassword->setFocus();
    }
    break;
  }
}

void TfrmLogin::imSairClick()
{
  if (OnEncerra) OnEncerra();
  Close();
}

std::string TfrmLogin::Usuario() const
{
  return edLogin->text().toUpper().toStdString();
}
