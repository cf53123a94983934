#pragma once

// The base of the program's forms (Tfrm... classes): a top-level window created by its owner, shown
// modally or not, and released by one routine. Controls carry the program's component names as their
// objectName, so tests and saved layouts find them by name.

#include <QDialog>
#include <QPointer>

#include <exception>
#include <functional>
#include <map>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QAbstractItemView;
class QKeyEvent;

namespace ui {

enum class TWindowState { wsNormal, wsMaximized, wsMinimized };

// The results a modal form returns (the values the program compares with).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

class TForm : public QDialog {
    Q_OBJECT
public:
    // A form owned by `owner` (may be null) with the component name `name`. The form is not shown.
    explicit TForm(QWidget* owner = nullptr, const QString& name = {});
    ~TForm() override;

    // The component name (objectName).
    QString Name() const { return objectName(); }
    // The caption (window title).
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Shows the form modally and returns its modal result when it closes (mrCancel when closed by
    // Esc or the window's close button).
    int ShowModal();
    // Shows the form without blocking.
    void Show();
    // Asks the form to close: FormCloseQuery() may refuse; FormClose() runs before it hides.
    void Close();
    // Sets the result and, while shown modally, closes the form.
    void SetModalResult(int result);
    int ModalResult() const noexcept { return m_modalResult; }

    // The state the form was designed with; ApplyUserWindowState() starts from it.
    void SetDesignedWindowState(TWindowState state)
    {
        m_designedState = state;
        SetWindowState(state);
    }
    TWindowState DesignedWindowState() const noexcept { return m_designedState; }
    // The user's preference for opening forms maximised: false makes the form normal; true keeps
    // the designed state.
    void ApplyUserWindowState(bool openMaximized);
    // The state the form is in (or will open in when not shown yet).
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // A resizable form has a sizeable border and only the maximise icon; a fixed one neither.
    void SetResizable(bool resizable);

    // Enter (and the keypad's Enter) moves the focus to the next control instead of reaching the
    // control, except in multi-line edits and lists (a list answers Enter with its activated
    // signal); on a push button it presses the button. Off by default.
    void SetEnterMovesFocus(bool on) noexcept { m_enterMovesFocus = on; }
    bool EnterMovesFocus() const noexcept { return m_enterMovesFocus; }
    // Esc closes the form with mrCancel; while EmEdicao() it asks first (ConfirmaAbandono) and, on
    // yes, AbandonaEdicao() runs instead of the close. On by default.
    void SetEscCloses(bool on) noexcept { m_escCloses = on; }
    // Runs `handler` when `key` (a Qt::Key, with `modifiers`) is pressed anywhere in the form,
    // before the focused control sees it. A later call for the same key replaces the handler. What
    // the handler throws is shown (ReportaErro).
    void OnKey(int key, std::function<void()> handler, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Down, Page Down or Enter in `edit` moves the focus into `list` (on its first row when none is
    // current) when the list has rows: the search box of a list hands over to the list. Up on the
    // list's first row, or in the list once it has no rows, gives the focus back to the search box
    // it came from (the first one linked to it when several are).
    void LigaPesquisa(QWidget* edit, QAbstractItemView* list);

    // A function key printed on a button's caption ("&Incluir [F4]") answers: the key presses the
    // visible, enabled button that shows it. Returns the button, or null when none shows the key.
    QAbstractButton* BotaoDaTecla(int key) const;

    // `handler` (taking the signal's arguments, or none) wrapped so that an exception it throws is
    // shown through ReportaErro and the form stays as it is: every slot a form connects goes through it.
    template <class F>
    auto Guarda(F handler)
    {
        return [this, handler](auto&&... args) -> void {
            try {
                if constexpr (std::is_invocable_v<const F&, decltype(args)...>) handler(std::forward<decltype(args)>(args)...);
                else handler();
            } catch (const std::exception& e) {
                ReportaErro(e);
            }
        };
    }
    // Shows an exception that an event handler of the form let through. Default: the program's
    // error handler (ui::ReportUnhandled). Must not throw.
    virtual void ReportaErro(const std::exception& e) noexcept;

    // The child with component name `name` and type T, or null.
    template <class T = QWidget>
    T* Find(const QString& name) const { return findChild<T*>(name); }

    // Releases the form: hides it and deletes it once its pending events are handled. Safe to call
    // from the form's own handlers.
    void Release();

protected:
    // Called before the form is first painted, at each show.
    virtual void FormShow() {}
    // Called when a close was asked; return false to keep the form open.
    virtual bool FormCloseQuery() { return true; }
    // Called when the form closes (after FormCloseQuery() agreed), before it hides.
    virtual void FormClose() {}
    // Called for every key pressed in the form before the dispatch above; set `handled` to stop it.
    virtual void FormKeyDown(QKeyEvent* event, bool& handled);
    // True while the user holds typed work that closing would drop (a record being edited).
    virtual bool EmEdicao() const { return false; }
    // Asks whether the typed work may be dropped (default: yes). The form's question, default No.
    virtual bool ConfirmaAbandono() { return true; }
    // Drops the typed work and goes back to where the user came from (Esc while EmEdicao()).
    virtual void AbandonaEdicao() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    bool HandleKey(QKeyEvent* event);
    // Tells the screen log the form's caption and size (see ScreenLog.h).
    void NotaJanela() const;
    // A maximised window that no window manager made as large as the screen (an X display with
    // none) takes the screen's free area itself, so its menu and buttons are not cut off.
    void CobreTela();

    int m_modalResult = mrNone;
    TWindowState m_designedState = TWindowState::wsNormal;
    bool m_enterMovesFocus = false;
    bool m_escCloses = true;
    bool m_closing = false;
    QEvent* m_filtered = nullptr;
    std::map<QObject*, QAbstractItemView*> m_pesquisas;
    std::map<QObject*, QPointer<QWidget>> m_voltaPesquisa; // list -> the search box that handed over
    std::map<std::pair<int, int>, std::function<void()>> m_keys;
};

// Releases the form held by `form` and sets the variable to null first; null is accepted.
template <class T>
void ReleaseForm(T*& form)
{
    T* f = form;
    form = nullptr;
    if (f) f->Release();
}

// Shows the wait cursor over the whole program for the lifetime of the object; nests.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace ui
