#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/AutoSelect.h"
#include "platform/ui/ScreenLog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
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
    InstallAutoSelect();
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
    // Changing a window flag hides a visible window: change them only when they differ, and show the
    // window again if it was on screen.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowMaximizeButtonHint, resizable);
    flags.setFlag(Qt::WindowMinimizeButtonHint, false);
    if (flags != windowFlags()) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible) show();
    }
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

void TForm::LigaPesquisa(QWidget* edit, QAbstractItemView* list)
{
    if (!edit || !list) return;
    m_pesquisas[edit] = list;
    if (!m_voltaPesquisa[list]) m_voltaPesquisa[list] = edit;
}

void TForm::ReportaErro(const std::exception& e) noexcept { ReportUnhandled(e); }

namespace {

// Enter belongs to the control in these: a new line in a memo, the choice of an open list, the
// activation of a list's row.
bool KeepsEnter(QObject* w)
{
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w)) return true;
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->view() && c->view()->isVisible();
    // The editor of a grid's cell: Enter keeps the value typed there.
    for (QObject* p = w ? w->parent() : nullptr; p; p = p->parent())
        if (qobject_cast<QAbstractItemView*>(p)) return true;
    return false;
}

// The function key a caption shows between brackets ("&Incluir [F4]" gives Qt::Key_F4), or 0.
int TeclaDoTexto(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\[F([0-9]{1,2})\\]"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return 0;
    const int n = m.captured(1).toInt();
    return n >= 1 && n <= 24 ? Qt::Key_F1 + n - 1 : 0;
}

} // namespace

QAbstractButton* TForm::BotaoDaTecla(int key) const
{
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->window() == this && b->isVisible() && b->isEnabled() && TeclaDoTexto(b->text()) == key) return b;
    return nullptr;
}

bool TForm::HandleKey(QKeyEvent* event)
{
    bool handled = false;
    try {
        FormKeyDown(event, handled);
    } catch (const std::exception& e) {
        ReportaErro(e);
        return true;
    }
    if (handled) return true;
    const int key = event->key();
    const int mods = static_cast<int>(event->modifiers() & ~Qt::KeypadModifier);
    auto it = m_keys.find({key, mods});
    if (it != m_keys.end() && it->second) {
        try {
            it->second();
        } catch (const std::exception& e) {
            ReportaErro(e);
        }
        return true;
    }
    QWidget* f = focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown || enter) && mods == 0) {
        auto p = m_pesquisas.find(f);
        if (p != m_pesquisas.end() && p->second->isVisible() && p->second->isEnabled()) {
            QAbstractItemView* list = p->second;
            if (list->model() && list->model()->rowCount() > 0) {
                m_voltaPesquisa[list] = f;
                list->setFocus(Qt::TabFocusReason);
                if (!list->currentIndex().isValid()) list->setCurrentIndex(list->model()->index(0, 0));
                return true;
            }
            // A list with no rows is no place for the focus: a search text keeps it, chosen, so that
            // the next search is typed over it (a date of the search goes on to the next field).
            if (auto* e = qobject_cast<QLineEdit*>(f)) {
                e->selectAll();
                return true;
            }
        }
    }
    if (key == Qt::Key_Up && mods == 0) {
        // Up on the list's first row (or in a list left with no rows) goes back to its search box.
        auto v = m_voltaPesquisa.find(f);
        auto* list = qobject_cast<QAbstractItemView*>(f);
        if (v != m_voltaPesquisa.end() && v->second && list &&
            (!list->model() || list->model()->rowCount() == 0 || list->currentIndex().row() <= 0)) {
            QWidget* edit = v->second;
            if (edit->isVisible() && edit->isEnabled()) {
                edit->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    if (mods == 0 && key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        if (QAbstractButton* b = BotaoDaTecla(key)) {
            b->click();
            return true;
        }
    }
    if (key == Qt::Key_Escape && m_escCloses) {
        try {
            if (EmEdicao()) {
                if (ConfirmaAbandono()) AbandonaEdicao();
                return true;
            }
        } catch (const std::exception& e) {
            ReportaErro(e);
            return true;
        }
        SetModalResult(mrCancel);
        if (isVisible()) close();
        return true;
    }
    if (enter && mods == 0) {
        // A push button pressed with Enter answers as to a click, whatever the form does with Enter.
        if (auto* b = qobject_cast<QPushButton*>(f); b && b->isEnabled()) {
            b->click();
            return true;
        }
        if (!m_enterMovesFocus) return false;
        if (f && KeepsEnter(f)) return false;
        focusNextChild();
        return true;
    }
    return false;
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize && isVisible()) NotaJanela();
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
    if (!event->spontaneous()) {
        try {
            FormShow();
        } catch (const std::exception& e) {
            ReportaErro(e);
        }
    }
    QDialog::showEvent(event);
    NotaJanela();
    if (isWindow() && (windowState() & Qt::WindowMaximized)) QTimer::singleShot(100, this, [this] { CobreTela(); });
}

void TForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible() && isWindow() && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(100, this, [this] { CobreTela(); });
}

void TForm::CobreTela()
{
    // Only the X window system runs without a window manager; elsewhere the system maximises.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (!isVisible() || !(windowState() & Qt::WindowMaximized) || (windowState() & Qt::WindowMinimized)) return;
    QScreen* tela = screen();
    if (!tela) return;
    const QRect livre = tela->availableGeometry();
    const QRect agora = frameGeometry();
    if (agora.width() * 10 >= livre.width() * 9 && agora.height() * 10 >= livre.height() * 9) return;
    setGeometry(livre);
}

void TForm::NotaJanela() const
{
    TScreenRecord r;
    r.Kind = TScreenRecord::TKind::Window;
    r.Source = objectName().toStdString();
    r.Text = windowTitle().toStdString();
    r.Width = width();
    r.Height = height();
    NoteScreen(r);
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool fecha = true;
    try {
        // The window's close button while a record is being edited asks as Esc does.
        if (!m_closing && EmEdicao() && !ConfirmaAbandono()) fecha = false;
        else fecha = FormCloseQuery();
    } catch (const std::exception& e) {
        ReportaErro(e);
        fecha = false;
    }
    if (!fecha) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        m_closing = true;
        try {
            FormClose();
        } catch (const std::exception& e) {
            ReportaErro(e);
        }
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
