// The counter's keyboard: the key map of the screen, the code box's Enter and the keys held while a
// code is handled, so that none typed at the counter is lost or comes out of its order.

#include "sales/counter/uPDV.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The virtual-key code of a Qt key press (0 for keys the counter does not name).
int CodigoVirtual(const QKeyEvent& e) {
  const int k = e.key();
  if (e.modifiers() & Qt::KeypadModifier && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return TfrmPDVLogic::VK_F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Home: return TfrmPDVLogic::VK_HOME;
    default: return 0;
  }
}

}  // namespace

void TfrmPDV::CodigoEditado(const QString& texto) {
  m_logic.edCodProdutoChange(texto.toStdString());
  Timer1->start();
  MostraTela();
}

// Watches the keys and the windows of the whole application for the form while it handles a code.
class TfrmPDV::TRetencao : public QObject {
public:
  explicit TRetencao(TfrmPDV& form) : QObject(&form), m_form(form) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return m_form.RetemTecla(watched, event); }

private:
  TfrmPDV& m_form;
};

void TfrmPDV::edCodProdutoEnter() {
  Timer1->stop();
  // The keys of the scanner's next code wait until this one is done, and then go to the code box
  // in their order. A code given back from the held keys is handled with the hold already on.
  if (!m_retencao) m_retencao = new TRetencao(*this);
  const bool retem = !m_tratandoCodigo;
  if (retem) {
    m_tratandoCodigo = true;
    qApp->installEventFilter(m_retencao);
  }
  struct TFim {
    TfrmPDV& f;
    bool retem;
    ~TFim() {
      if (!retem) return;
      f.m_tratandoCodigo = false;
      f.m_codigoEmCurso = false;
      f.m_janelas.clear();
      f.m_soltasNaJanela.clear();
      qApp->removeEventFilter(f.m_retencao);
    }
  };
  {
    TFim fim{*this, retem};
    if (m_logic.Cancela) {
      m_logic.EntraCancelamento();
    } else {
      // A second Enter of the scanner waits until this one is done.
      edCodProduto->setEnabled(false);
      m_logic.EntraCodigo();
    }
    MostraTela();
    FocoCodigo();
  }
  DevolveTeclas();
}

bool TfrmPDV::RetemTecla(QObject* watched, QEvent* event) {
  if (!m_tratandoCodigo) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  const QEvent::Type tipo = event->type();
  if (tipo == QEvent::Show) {
    if (w && w->isWindow() && w != this && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
      // A modal window blocks the counter, and the keys that still come to the counter in the moment
      // before that window has the keyboard are dropped: the scanner's next code would lose a digit.
      // While the counter handles a code it blocks its own window itself (its keys held, its clicks
      // ignored), and a window it opens shows without blocking it; the last one open takes the clicks.
      if (w->isModal()) {
        w->setWindowModality(Qt::NonModal);
        w->activateWindow();
      }
      m_janelas.emplace_back(w);
      // This filter sees the keys before the new window's own.
      qApp->installEventFilter(m_retencao);
    }
    return false;
  }
  const bool tecla = tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease;
  const bool mouse = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease ||
                     tipo == QEvent::MouseButtonDblClick || tipo == QEvent::Wheel;
  if (!tecla && !mouse) return false;
  // A key of the keyboard comes first to the window it was typed at, before the program's other
  // filters (the main window's drops a repeated key); one the program sends comes to a control.
  QWidget* janela = w ? w->window() : nullptr;
  if (auto* nativa = qobject_cast<QWindow*>(watched))
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->windowHandle() == nativa) janela = t;
  if (!janela) return false;
  QWidget* topo = nullptr;
  bool aberta = false;
  for (auto it = m_janelas.rbegin(); it != m_janelas.rend(); ++it) {
    if (*it && (*it)->isVisible() && !topo) topo = *it;
    if (*it == janela) aberta = true;
  }
  // Under the last window open only the counter's keys count, as under a modal window.
  if (mouse) return janela == this || (aberta && janela != topo);
  const auto* k = static_cast<QKeyEvent*>(event);
  const bool caractere = k->text().size() == 1 && k->text()[0].isPrint() && !k->text()[0].isSpace() &&
                         !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  auto retem = [&] {
    if (tipo == QEvent::KeyPress) {
      m_teclasRetidas.push_back(
          std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), false, k->count()));
      m_codigoEmCurso = caractere;
    }
    return true;
  };
  if (janela == this) return retem();
  if (!aberta) return false;
  if (janela != topo) return true;
  // A question the handling opened has buttons, no box to type in: a digit or letter that reaches it
  // is the scanner going on with its next code, and so is the Enter that ends a code held so far.
  // They wait for the counter with the others, and the question waits for the cashier's own answer.
  if (tipo == QEvent::KeyRelease) {
    const auto solta = std::find(m_soltasNaJanela.begin(), m_soltasNaJanela.end(), k->key());
    if (solta == m_soltasNaJanela.end()) return false;
    m_soltasNaJanela.erase(solta);
    return true;
  }
  const bool pergunta = qobject_cast<QAbstractButton*>(janela->focusWidget()) != nullptr;
  if (pergunta && (caractere || (enter && m_codigoEmCurso))) {
    m_soltasNaJanela.push_back(k->key());
    return retem();
  }
  m_codigoEmCurso = false;
  return false;
}

void TfrmPDV::DevolveTeclas() {
  // An Enter among them handles its code, whose own held keys go after the rest.
  if (m_devolvendo || m_tratandoCodigo) return;
  m_devolvendo = true;
  struct TFim {
    bool& b;
    ~TFim() { b = false; }
  } fim{m_devolvendo};
  const QPointer<TfrmPDV> eu(this);
  while (eu && !m_teclasRetidas.empty()) {
    std::unique_ptr<QKeyEvent> press = std::move(m_teclasRetidas.front());
    m_teclasRetidas.pop_front();
    // A key that closed the counter leaves the rest to nobody.
    if (!isVisible()) {
      m_teclasRetidas.clear();
      break;
    }
    QKeyEvent release(QEvent::KeyRelease, press->key(), press->modifiers(), press->text());
    QApplication::sendEvent(edCodProduto, press.get());
    if (eu) QApplication::sendEvent(edCodProduto, &release);
  }
}

bool TfrmPDV::CodigoComFoco() const { return focusWidget() == edCodProduto && edCodProduto->isEnabled(); }

void TfrmPDV::FocoCodigo() {
  edCodProduto->setEnabled(true);
  // A dialog that closed can leave no window active (nothing gives the activation back to the window
  // under it): the counter takes it again, so that the next key reaches it, unless a dialog is up.
  if (isVisible() && QApplication::activeWindow() != this && !QApplication::activePopupWidget()) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this) activateWindow();
  }
  edCodProduto->setFocus();
  edCodProduto->end(false);
}

void TfrmPDV::FormKeyDown(QKeyEvent* event, bool& handled) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Esc asks to close the counter, once.
    handled = true;
    Close();
    return;
  }
  // Enter on a row of the search list takes that product.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && gridProdutos->hasFocus()) {
    handled = true;
    gridProdutosEscolhe();
    return;
  }
  if (event->key() == Qt::Key_Down && CodigoComFoco() && gridProdutos->isVisible()) {
    handled = true;
    gridProdutos->setFocus();
    if (!gridProdutos->currentIndex().isValid()) gridProdutos->selectRow(0);
    return;
  }
  const int tecla = CodigoVirtual(*event);
  if (tecla == 0) return;
  const Qt::KeyboardModifiers m = event->modifiers();
  const TShiftPDV shift{(m & Qt::ControlModifier) != 0, (m & Qt::ShiftModifier) != 0, (m & Qt::AltModifier) != 0};
  if (!CodigoComFoco() && !shift.Ctrl && !shift.Alt && TfrmPDVLogic::TeclaVaiParaCodigo(tecla)) {
    // A key typed away from the code box starts a new code there, as typed into it: the screen's
    // logic hears of it like of any other text typed there. Enter and Backspace act in the box.
    const char c = TfrmPDVLogic::CaractereDaTecla(tecla);
    FocoCodigo();
    if (c) {
      edCodProduto->setText(QString(QChar(c)));
      CodigoEditado(edCodProduto->text());
    }
    edCodProduto->end(false);
    handled = true;
    if (tecla == 13 || tecla == 8) {
      QKeyEvent press(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
      QKeyEvent release(QEvent::KeyRelease, event->key(), event->modifiers(), event->text());
      QApplication::sendEvent(edCodProduto, &press);
      QApplication::sendEvent(edCodProduto, &release);
      return;
    }
  }
  TEstadoTeclasPDV e;
  e.CodigoComFoco = CodigoComFoco();
  e.lbSangriaVisivel = !lbSangria->isHidden();
  e.lbSuprimentoVisivel = !lbSuprimento->isHidden();
  e.lbReservasVisivel = !lbReservas->isHidden();
  e.lbGavetaVisivel = !lbGaveta->isHidden();
  e.lbFechaCaixaVisivel = !lbFechaCaixa->isHidden();
  e.lbMenuVisivel = !lbMenu->isHidden();
  e.btnF11Visivel = !btnF11->isHidden();
  const std::vector<TAcaoPDV> acoes = TfrmPDVLogic::AcoesDaTecla(tecla, shift, e);
  if (acoes.empty()) return;
  handled = true;
  for (TAcaoPDV a : acoes) {
    try {
      Executa(a);
    } catch (const std::exception& ex) {
      ReportaErro(ex);
    }
  }
}

