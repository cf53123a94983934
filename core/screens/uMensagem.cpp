#include "core/screens/uMensagem.h"

#include "platform/ui/AutoSelect.h"
#include "platform/ui/ScreenLog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Botao(QWidget* parent, const char* name, const std::string& caption, int width = 120)
{
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setFixedSize(width, 51);
  return b;
}

// The picture of the kind: a coloured disc with its sign, drawn with lines and ASCII characters
// only, so it looks the same whatever fonts the computer has.
QPixmap DesenhaSinal(const std::string& imagem, const QColor& cor)
{
  constexpr int lado = 110;
  QPixmap pm(lado, lado);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(cor);
  p.drawEllipse(0, 0, lado, lado);
  QPen traco(Qt::white, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(traco);
  p.setBrush(Qt::NoBrush);
  auto letra = [&](const char* c) {
    QFont f("DejaVu Sans");
    f.setPixelSize(66);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QString::fromLatin1(c));
  };
  if (imagem == "im1") {
    p.drawLine(36, 36, 74, 74);
    p.drawLine(74, 36, 36, 74);
  } else if (imagem == "im0") {
    letra("!");
  } else if (imagem == "im2") {
    letra("?");
  } else if (imagem == "im3") {
    letra("i");
  } else if (imagem == "im4") {
    p.drawPolyline(QPolygon({QPoint(32, 57), QPoint(49, 74), QPoint(79, 38)}));
  } else if (imagem == "im5") {
    traco.setWidth(6);
    p.setPen(traco);
    p.drawLine(35, 28, 75, 28);
    p.drawLine(35, 82, 75, 82);
    p.drawPolygon(QPolygon({QPoint(39, 28), QPoint(71, 28), QPoint(55, 55)}));
    p.drawPolygon(QPolygon({QPoint(55, 55), QPoint(71, 82), QPoint(39, 82)}));
  } else if (imagem == "im7") {
    // a pencil
    traco.setWidth(13);
    p.setPen(traco);
    p.drawLine(42, 68, 72, 38);
    traco.setWidth(5);
    p.setPen(traco);
    p.drawPolygon(QPolygon({QPoint(33, 77), QPoint(37, 64), QPoint(46, 73)}));
  } else {
    // a key: the ring, the shaft and two teeth
    traco.setWidth(8);
    p.setPen(traco);
    p.drawEllipse(QPoint(38, 55), 13, 13);
    p.drawLine(51, 55, 82, 55);
    p.drawLine(74, 55, 74, 67);
    p.drawLine(82, 55, 82, 64);
  }
  return pm;
}

// The dialog's own look. A style sheet of the window that owns it (the log-in's white labels, say)
// would otherwise reach its controls: rules of a widget's own sheet win over inherited ones, so each
// control kind the dialog has is given every property an owner might set.
const char* const kEstilo =
    "QWidget#frmMensagem { background: white; border: 1px solid #808080; }"
    "QWidget#pnFundo, QWidget#Panel1, QWidget#pnMsgExtendida { background: white; }"
    "QLabel { color: black; background: transparent; padding: 0px; font-size: 10pt; }"
    "QLabel#lbMsg { font-weight: bold; }"
    "QLabel#pnTiraAlerta2 { color: white; font-weight: bold; }"
    "QLineEdit { color: black; background: white; border: 1px solid #808080; padding: 0px 4px;"
    "  font-family: 'DejaVu Sans'; font-size: 18pt; font-weight: bold; }"
    "QPushButton { color: black; padding: 0px; font-size: 10pt; font-weight: bold; }"
    "QPlainTextEdit { color: black; background: white; padding: 0px; font-size: 9pt; }";

} // namespace

TfrmMensagem::TfrmMensagem(QWidget* owner, const TPedidoMensagem& p,
                           std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)> botao)
    : ui::TForm(owner, "frmMensagem"), iMsgTypeNo(p.Tipo), m_pedido(p), m_botao(std::move(botao))
{
  const TMensagemLayout& l = p.Layout;
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  SetCaption(Q(l.Caption));
  SetEscCloses(false);
  SetEnterMovesFocus(true);
  setMinimumSize(550, 300);
  resize(556, l.AlturaCliente < 300 ? 300 : l.AlturaCliente);
  setStyleSheet(kEstilo);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  auto* titulo = new QLabel(Q(l.Cabecalho), this);
  titulo->setObjectName("pnTiraAlerta2");
  titulo->setFixedHeight(27);
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setStyleSheet(QString("background: %1;").arg(l.Cor.empty() ? "#4A4A4A" : Q(l.Cor)));
  root->addWidget(titulo);

  auto* fundo = new QWidget(this);
  fundo->setObjectName("pnFundo");
  auto* fl = new QHBoxLayout(fundo);
  auto* imagem = new QLabel(fundo);
  imagem->setObjectName("imMsgStatus");
  imagem->setFixedSize(110, 110);
  imagem->setPixmap(DesenhaSinal(l.Imagem, QColor(l.Cor.empty() ? "#4A4A4A" : Q(l.Cor))));
  fl->addWidget(imagem, 0, Qt::AlignVCenter);
  auto* centro = new QVBoxLayout;
  lbMsg = new QLabel(Q(p.Mensagem), fundo);
  lbMsg->setObjectName("lbMsg");
  lbMsg->setWordWrap(true);
  lbMsg->setTextFormat(Qt::PlainText);
  lbMsg->setMinimumWidth(380);
  centro->addWidget(lbMsg);
  auto edit = [&](const char* name) {
    auto* e = new QLineEdit(fundo);
    e->setObjectName(name);
    e->setFixedSize(380, 40);
    return e;
  };
  edUsuario = edit("edUsuario");
  edEdit = edit("edEdit");
  edData = edit("edData");
  edData->setInputMask("99/99/9999;_");
  edUsuario->setVisible(l.VerUsuario);
  edEdit->setVisible(l.VerEdit);
  edData->setVisible(l.VerData);
  if (l.EditSenha) edEdit->setEchoMode(QLineEdit::Password);
  // A proposed text comes selected when the box is entered (the form layer's rule for value edits),
  // so that what is typed replaces it and an arrow key keeps it to be mended.
  edEdit->setText(Q(l.TextoEdit));
  ui::SelectOnEntry(*edEdit);
  QObject::connect(edUsuario, &QLineEdit::textEdited, edUsuario, [this](const QString& t) {
    const int pos = edUsuario->cursorPosition();
    edUsuario->setText(t.toUpper());
    edUsuario->setCursorPosition(pos);
  });
  auto rotulo = [&](const char* name, const std::string& texto, QLineEdit* caixa) {
    auto* r = new QLabel(Q(texto), fundo);
    r->setObjectName(name);
    r->setBuddy(caixa);
    r->setVisible(!texto.empty());
    return r;
  };
  QLabel* lbUsuario = rotulo("lbUsuario", l.RotuloUsuario, edUsuario);
  QLabel* lbEdit = rotulo("lbEdit", l.RotuloEdit, edEdit);
  if (l.EditNoTopo) centro->addWidget(lbEdit), centro->addWidget(edEdit);
  centro->addWidget(lbUsuario);
  centro->addWidget(edUsuario);
  if (!l.EditNoTopo) centro->addWidget(lbEdit), centro->addWidget(edEdit);
  centro->addWidget(edData);
  centro->addStretch();
  fl->addLayout(centro, 1);
  root->addWidget(fundo, 1);

  auto* barra = new QWidget(this);
  barra->setObjectName("Panel1");
  auto* bl = new QHBoxLayout(barra);
  lbDetalhes = new QLabel(l.DetalhesAbertos ? "<a href='#'>Ocultar detalhamento de mensagem</a>"
                                            : "<a href='#'>Exibir detalhamento de mensagem</a>",
                          barra);
  lbDetalhes->setObjectName("lbDetalhes");
  lbDetalhes->setVisible(l.LinkDetalhes);
  QObject::connect(lbDetalhes, &QLabel::linkActivated, this, [this] { lbDetalhesClick(); });
  bl->addWidget(lbDetalhes);
  bl->addStretch();
  btSim = Botao(barra, "btSim", l.CaptionSim);
  btNao = Botao(barra, "btNao", l.CaptionNao);
  btOk = Botao(barra, "btOk", l.CaptionOk, l.Espera ? 165 : 120);
  btSim->setVisible(l.VerSim);
  btNao->setVisible(l.VerNao);
  btOk->setVisible(l.VerOk);
  bl->addWidget(btSim);
  bl->addWidget(btNao);
  bl->addWidget(btOk);
  root->addWidget(barra);
  QObject::connect(btSim, &QPushButton::clicked, this, [this] { Pressiona(TBotaoMensagem::btSim); });
  QObject::connect(btNao, &QPushButton::clicked, this, [this] { Pressiona(TBotaoMensagem::btNao); });
  QObject::connect(btOk, &QPushButton::clicked, this, [this] { Pressiona(TBotaoMensagem::btOk); });

  pnMsgExtendida = new QWidget(this);
  pnMsgExtendida->setObjectName("pnMsgExtendida");
  pnMsgExtendida->setFixedHeight(120);
  auto* dl = new QVBoxLayout(pnMsgExtendida);
  auto* memo = new QPlainTextEdit(Q(p.Detalhes), pnMsgExtendida);
  memo->setObjectName("mmMsgExtendida");
  memo->setReadOnly(true);
  dl->addWidget(memo);
  pnMsgExtendida->setVisible(l.DetalhesAbertos);
  root->addWidget(pnMsgExtendida);
  if (l.Espera) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

TTextosMensagem TfrmMensagem::Textos() const
{
  TTextosMensagem t;
  t.edEdit = edEdit->text().toStdString();
  t.edUsuario = edUsuario->text().toStdString();
  t.edData = edData->text().toStdString();
  return t;
}

void TfrmMensagem::Pressiona(TBotaoMensagem b)
{
  if (m_pedido.Layout.Espera) return;  // "Aguarde..." does nothing
  TEfeitoBotao e = m_botao ? m_botao(b, Textos()) : TEfeitoBotao{true, {}};
  if (e.Fecha) {
    SetModalResult(b == TBotaoMensagem::btSim ? ui::mrYes : b == TBotaoMensagem::btNao ? ui::mrNo : ui::mrCancel);
    return;
  }
  if (!e.Dica.empty()) {
    lbMsg->setText(Q(e.Dica));
    lbMsg->setStyleSheet("color: red;");
    (iMsgTypeNo == eMSG::MSG_INPUT_DATE ? edData : edEdit)->setFocus();
  }
}

void TfrmMensagem::lbDetalhesClick()
{
  const bool abrir = !pnMsgExtendida->isVisible();
  pnMsgExtendida->setVisible(abrir);
  lbDetalhes->setText(abrir ? "<a href='#'>Ocultar detalhamento de mensagem</a>"
                            : "<a href='#'>Exibir detalhamento de mensagem</a>");
  resize(width(), abrir ? 360 : 300);
}

void TfrmMensagem::FormShow()
{
  // A text of several lines (a release naming its reasons) takes the height it needs above the
  // boxes instead of being cut.
  if (QLayout* l = layout()) {
    l->activate();
    const int altura = l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : l->totalSizeHint().height();
    if (altura > height()) resize(width(), altura);
  }
  ui::TScreenRecord nota;
  nota.Source = "frmMensagem";
  nota.Text = lbMsg->text().toStdString();
  nota.Title = m_pedido.Layout.Caption;
  nota.Details = m_pedido.Detalhes;
  nota.DetailsShown = !pnMsgExtendida->isHidden();
  ui::NoteScreen(nota);
  if (m_pedido.FocoSim && btSim->isVisible()) btSim->setFocus();
  else if (edUsuario->isVisible()) edUsuario->setFocus();
  else if (edEdit->isVisible()) edEdit->setFocus();
  else if (edData->isVisible()) edData->setFocus();
  else if (btNao->isVisible()) btNao->setFocus();
  else if (btSim->isVisible()) btSim->setFocus();
  else btOk->setFocus();
  raise();
  activateWindow();
}

void TfrmMensagem::FormKeyDown(QKeyEvent* event, bool& handled)
{
  if (event->key() == Qt::Key_Escape) {
    handled = true;
    if (m_pedido.Layout.Cancel) Pressiona(*m_pedido.Layout.Cancel);
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == edEdit &&
      m_pedido.Layout.ConfirmaEdit) {
    handled = true;
    Pressiona(*m_pedido.Layout.ConfirmaEdit);
  }
}

// --- TRespondeMensagemTela ------------------------------------------------------------------------

// Swallows keyboard and mouse input to every window of the program while set.
class TRespondeMensagemTela::TBloqueio : public QObject {
public:
  bool Ativo = false;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (!Ativo) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return QObject::eventFilter(watched, event);
    }
  }
};

TRespondeMensagemTela::TRespondeMensagemTela() : m_bloqueio(std::make_unique<TBloqueio>())
{
  if (qApp) qApp->installEventFilter(m_bloqueio.get());
  DefineBloqueioEntrada([this](bool b) { m_bloqueio->Ativo = b; });
}

TRespondeMensagemTela::~TRespondeMensagemTela()
{
  DefineBloqueioEntrada(nullptr);
  FechaEspera();
  if (qApp) qApp->removeEventFilter(m_bloqueio.get());
}

void TRespondeMensagemTela::Modal(const TPedidoMensagem& pedido,
                                  const std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)>& botao)
{
  TfrmMensagem dlg(QApplication::activeWindow(), pedido, botao);
  if (OnMostrado) {
    QTimer::singleShot(0, &dlg, [this, &dlg] { OnMostrado(dlg); });
  }
  dlg.ShowModal();
}

void TRespondeMensagemTela::Espera(const TPedidoMensagem& pedido)
{
  auto* dlg = new TfrmMensagem(nullptr, pedido);
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  m_abertos.push_back(dlg);
  dlg->Show();
  QApplication::processEvents();
}

void TRespondeMensagemTela::FechaEspera() noexcept
{
  try {
    for (QPointer<TfrmMensagem>& p : m_abertos)
      if (p) p->Release();
    m_abertos.clear();
  } catch (...) {
  }
}
