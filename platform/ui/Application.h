#pragma once

// The program's application object: Qt's, with what every screen relies on. No exception leaves an
// event handler: one that a form did not catch itself is handed to the error handler (which shows
// it) and the program goes on. Qt's own texts (standard buttons, the edits' context menus, the file
// dialogs) are in Portuguese. An edit entered by the keyboard selects its text (AutoSelect.h), and on
// an X display without a window manager the window under a closed one becomes active
// (WindowActivation.h).

#include <QApplication>

#include <exception>
#include <functional>

namespace ui {

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Builds the application as QApplication does and loads Qt's Brazilian Portuguese texts.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Delivers the event as Qt does; an exception thrown while it is handled is passed to the error
    // handler (see SetUnhandledError) instead of ending the program.
    bool notify(QObject* receiver, QEvent* event) override;

    // From now on the stop signals (see platform/rtl/StopSignals.h: the program blocks them first
    // thing) end the program's event loops, the open dialogs' included, as closing them would; the
    // program then ends as after its last screen. Again, it does nothing.
    void QuitOnStopSignals();
};

// What the program does with an exception that reached the application object: shows it (the
// program's message dialog sets this up). Without a handler the exception is written to stderr.
// The handler must not throw.
void SetUnhandledError(std::function<void(const std::exception&)> handler);
// Passes `e` to the error handler (or stderr). Never throws.
void ReportUnhandled(const std::exception& e) noexcept;
// How many exceptions reached the application object since the program started (tests read it).
int UnhandledCount() noexcept;

// Loads Qt's Brazilian Portuguese catalogue ("qtbase_pt_BR") from Qt's translations folder into the
// running application; false when it is not installed (Qt then speaks English). Loads it once.
bool LoadQtTranslations();

} // namespace ui
