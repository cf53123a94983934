#include "sales/counter/uProdutoNaoEncontrado.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

TfrmProdutoNaoEncontrado* frmProdutoNaoEncontrado = nullptr;

TfrmProdutoNaoEncontrado::TfrmProdutoNaoEncontrado(QWidget* owner) : ui::TForm(owner, "frmProdutoNaoEncontrado") {
  frmProdutoNaoEncontrado = this;
  SetCaption("Produto não encontrado");
  // Esc is the "&Não" button.
  SetEscCloses(false);
  auto* layout = new QVBoxLayout(this);
  auto* pnTopo = new ui::TPanel(this, "pnTopo");
  auto* topo = new QHBoxLayout(pnTopo);
  auto* imagem = new QLabel(pnTopo);
  imagem->setObjectName("Image1");
  imagem->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
  topo->addWidget(imagem);
  auto* texto = new ui::TLabel(pnTopo, "lbMensagem", "Produto Inválido! Deseja continuar com a venda?");
  QFont f = texto->font();
  f.setPointSize(14);
  f.setBold(true);
  texto->setFont(f);
  texto->setWordWrap(true);
  texto->setMinimumWidth(300);
  topo->addWidget(texto, 1);
  layout->addWidget(pnTopo);
  auto* botoes = new QHBoxLayout;
  btnSim = new ui::TBitBtn(this, "btnSim", "&Sim");
  btnNao = new ui::TBitBtn(this, "btnNao", "&Não");
  for (QPushButton* b : {btnSim, btnNao}) {
    b->setMinimumSize(160, 56);
    b->setFont(f);
    botoes->addWidget(b);
  }
  layout->addLayout(botoes);
  connect(btnSim, &QPushButton::clicked, this, Guarda([this] { Close(); }));
  connect(btnNao, &QPushButton::clicked, this, Guarda([this] { btnNaoClick(); }));
  // The window is as large as its text and buttons need, and keeps that size.
  adjustSize();
  SetResizable(false);
}

TfrmProdutoNaoEncontrado::~TfrmProdutoNaoEncontrado() {
  if (frmProdutoNaoEncontrado == this) frmProdutoNaoEncontrado = nullptr;
}

void TfrmProdutoNaoEncontrado::FormShow() {
  btnNao->setFocus();
  if (LiberaTecladoMouse) LiberaTecladoMouse();
  // The cashier who scans without looking hears that the code was not taken.
  Alerta ? Alerta() : TocaSom();
}

void TfrmProdutoNaoEncontrado::btnNaoClick() {
  Alerta ? Alerta() : TocaSom();
  Close();
}

void TfrmProdutoNaoEncontrado::FormKeyDown(QKeyEvent* event, bool& handled) {
  switch (event->key()) {
    case Qt::Key_Escape:
      btnNaoClick();
      handled = true;
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Each arrow goes back one control, as Shift+Tab does.
      focusNextPrevChild(false);
      handled = true;
      break;
    default:
      break;
  }
}
