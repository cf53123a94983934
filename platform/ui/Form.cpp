#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>

namespace ui {

TForm::TForm(QWidget* owner, const QString& name) : QDialog(owner)
{
    setObjectName(name);
    setWindowFlag(Qt::Window, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The form sees every key of its controls first, whoever has the focus.
    qApp->installEventFilter(this);
}

TForm::~TForm()
{
    if (qApp) qApp->removeEventFilter(this);
}

int TForm::ShowModal()
{
    m_modalResult = mrNone;
    m_closing = false;
    const int r = exec();
    return m_modalResult != mrNone ? m_modalResult : (r == QDialog::Accepted ? mrOk : mrCancel);
}

void TForm::Show()
{
    m_modalResult = mrNone;
    m_closing = false;
    show();
    raise();
    activateWindow();
}

void TForm::Close() { close(); }

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && isVisible()) close();
}

void TForm::ApplyUserWindowState(bool openMaximized)
{
    SetWindowState(openMaximized ? m_designedState : TWindowState::wsNormal);
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized) return TWindowState::wsMinimized;
    if (s & Qt::WindowMaximized) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == TWindowState::wsMaximized) s |= Qt::WindowMaximized;
    if (state == TWindowState::wsMinimized) s |= Qt::WindowMinimized;
    setWindowState(s);
}

void TForm::SetResizable(bool resizable)
{
    setSizeGripEnabled(resizable);
    setWindowFlag(Qt::WindowMaximizeButtonHint, resizable);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void TForm::OnKey(int key, std::function<void()> handler, Qt::KeyboardModifiers modifiers)
{
    m_keys[{key, static_cast<int>(modifiers)}] = std::move(handler);
}

void TForm::Release()
{
    hide();
    deleteLater();
}

void TForm::FormKeyDown(QKeyEvent*, bool&) {}

namespace {

// Enter belongs to the control in these: a new line in a memo, a click on a button, the choice of an
// open list.
bool KeepsEnter(QObject* w)
{
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractButton*>(w)) return true;
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->view() && c->view()->isVisible();
    return false;
}

} // namespace

bool TForm::HandleKey(QKeyEvent* event)
{
    bool handled = false;
    FormKeyDown(event, handled);
    if (handled) return true;
    const int mods = static_cast<int>(event->modifiers() & ~Qt::KeypadModifier);
    auto it = m_keys.find({event->key(), mods});
    if (it != m_keys.end() && it->second) {
        it->second();
        return true;
    }
    if (event->key() == Qt::Key_Escape && m_escCloses) {
        SetModalResult(mrCancel);
        if (isVisible()) close();
        return true;
    }
    if (m_enterMovesFocus && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == 0) {
        QWidget* f = focusWidget();
        if (f && KeepsEnter(f)) return false;
        focusNextChild();
        return true;
    }
    return false;
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only keys meant for this form's own controls; a dialog opened over it has its own.
        if (w && w->window() == this) {
            m_filtered = event;
            if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // A key a control left unused comes up here after the filter has seen it already.
    const bool seen = event == m_filtered;
    m_filtered = nullptr;
    if (!seen && HandleKey(event)) return;
    // QDialog's own Esc and Enter handling would close the form behind the dispatch above.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    if (m_modalResult == mrNone) m_modalResult = mrCancel;
    event->accept();
    // Hides the form and ends exec() of a modal show.
    QDialog::done(m_modalResult == mrOk ? QDialog::Accepted : QDialog::Rejected);
}

void TForm::reject()
{
    // Esc and the window's close button go through Close() so FormCloseQuery/FormClose run.
    close();
}

void TForm::done(int result)
{
    if (m_modalResult == mrNone) m_modalResult = result == QDialog::Accepted ? mrOk : mrCancel;
    close();
}

TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui
