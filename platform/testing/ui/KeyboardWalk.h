#pragma once

// A keyboard walk: a screen test written as the table of what a cashier does, step by step, and of
// what must hold after each step. It runs on the real widgets of a form shown offscreen at 1024x768
// and types as a person does: every key goes through the window system to the window that has the
// focus and on to its focused control (shortcuts and Alt letters included; a window blocked by a
// modal dialog gets none), the focus moves only by the keys that move it, and nothing is clicked.
// Where a window manager would make a window active (a dialog closed over the form), the walk does.
//
//   TKeyboardWalk walk(form, probes, "registers/Cidades");
//   walk.Run({
//       {.Do = "<F4>", .Focus = "dbeCidade", .Page = "pnCadastro"},
//       {.Do = "maringa<Enter>", .Focus = "dbeCEP"},
//       {.Do = "<Alt+G>", .Focus = "dbeCEP", .Message = "INF_OTHER O campo CEP é obrigatório!",
//        .Row = ""},
//       {.Do = "87000000<Alt+G>", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
//        .Row = "MARINGA|87000-000", .Png = "gravado.png"},
//       {.Do = "<Esc>", .Answer = "Não", .Focus = "dbeCidade"},
//   });
//
// Each step, with its fields in this order (designated initializers must keep it):
// - Do: what the user does. Text is typed key by key into whatever has the focus; a key stands between
//   "<" and ">": Enter, Esc, Tab, Backtab, Up, Down, Left, Right, Home, End, PgUp, PgDown, Backspace,
//   Delete, Space, F1 to F12, or a letter or digit, with any of "Ctrl+", "Alt+", "Shift+" before it
//   ("<Alt+G>", "<Shift+Tab>", "<Ctrl+A>"), and "*" and a count after it to press it that many
//   times ("<Shift+Tab*3>"). "<<>" types a "<".
// - Answer: the answers to the questions and prompts the step makes the screen ask, in order,
//   separated by "|" ("Sim", "Não", "Fechar" or a typed text). Every answer must be used.
// - Focus: the component name of the control that must have the focus afterwards ("" not checked).
// - Page: the component name of a control that must be visible afterwards, such as the panel in
//   front ("" not checked).
// - Message: always checked: the messages the step showed, in order, joined with " | " as the probe
//   writes them ("" for none).
// - Row: when set, what the probe reads of the stored row afterwards ("" for no row).
// - Png: when set, a picture of the form afterwards, kept under build/test-output/<folder>/.
// - Burst: the keys of Do arrive as a scanner sends them: all queued at once, with no wait between
//   them, each delivered in its turn to the window active then, while the program's own timers and
//   queued events (a dialog becoming active included) run as they would, behind the keys already
//   sent. Without it each key is delivered and its effects settled before the next, as a person
//   types.
//
// The steps run from the event loop, so a key that opens a modal dialog leaves it open and the next
// keys (of the step or of the next one) answer it. A step is over once its keys' work is: when a key
// is still to come back from a dialog it opened, the step waits; at a Run's last step it waits for
// that dialog to be answered by the test (a walk of the dialog started from a zero timer queued
// before the Run, or from a message hook; the Run's first key is pressed before such a timer runs).
// A walk started while another works has the keyboard alone until it ends.
//
// After every step the walk also checks what no screen may do: let an exception reach the
// application (the program would have ended), grow larger than 1024x768 or put a visible button
// outside the window, and give two visible buttons or tabs the same Alt letter; and that the test
// itself did not move the focus between steps (a step starts where the keys of the last one left
// it, where the form put it when it opened, or where a click between Runs and what the program did
// with it put it). A failing step is
// reported with its number and Do, and a picture of it is kept ("passo-NN-falhou.png"; those of an
// earlier run are removed when the walk starts, so give each walk a folder of its own).

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelvar::testing {

struct TWalkStep {
    std::string Do;
    std::string Answer;
    std::string Focus;
    std::string Page;
    std::string Message;
    std::optional<std::string> Row;
    std::string Png;
    bool Burst = false;
};

// How the walk sees what lies behind the screen; each may be left empty when the walk does not use it.
struct TWalkProbes {
    // The messages shown since the last call, one text each ("INF_OTHER Registro inserido com sucesso!").
    std::function<std::vector<std::string>()> Messages;
    // Queues the answers of the next questions and prompts, in order.
    std::function<void(const std::vector<std::string>&)> Answer;
    // The answers queued that no question used (they are dropped).
    std::function<size_t()> PendingAnswers;
    // The stored row the steps check, read from the database.
    std::function<std::string()> Row;
};

class TKeyboardWalk {
public:
    // Shows `form` at `width` x `height` and waits until it is on screen; pictures go under
    // build/test-output/`folder`/. The form must outlive the walk.
    TKeyboardWalk(QWidget& form, TWalkProbes probes, std::string folder, int width = 1024, int height = 768);
    ~TKeyboardWalk();
    TKeyboardWalk(const TKeyboardWalk&) = delete;
    TKeyboardWalk& operator=(const TKeyboardWalk&) = delete;

    // Runs the steps in order, reporting every failed expectation as a test failure; returns false
    // when one failed. A walk may be run in several parts.
    bool Run(const std::vector<TWalkStep>& steps);

    QWidget& Form() const noexcept { return m_form; }
    // The steps run so far (numbering goes on across Run calls).
    int StepsRun() const noexcept { return m_step; }
    // Saves a picture of the form (or of the window that has the focus, when `active`) as `name`.
    void Picture(const std::string& name, bool active = false) const;

private:
    class TWindowManager;
    class TRun;
    std::vector<std::string> Problems(const TWalkStep& step, const std::vector<std::string>& shown);

    QWidget& m_form;
    std::unique_ptr<TWindowManager> m_windows;
    QPointer<QWidget> m_focus; // where the last step (or the opening) left the focus
    TWalkProbes m_probes;
    std::string m_folder;
    int m_width;
    int m_height;
    int m_step = 0;
};

class TScriptedMessages;
// The probes of a walk over the scripted message answerer (no Row: the test adds its own): each
// message as its kind and text, "ERR", "WAR", "INF" or "OK" for a notice, "CONF" for a question,
// "PEDE" for a prompt ("ERR Senha Errada!"); the answers "Sim", "Não", "Fechar" or a typed text.
TWalkProbes ScriptedProbes(TScriptedMessages& seam);

// The Alt letters shared by two or more visible buttons or tabs of `form`, as "A: btnAlterar, btnApagar".
std::vector<std::string> SharedAltLetters(const QWidget& form);
// The visible buttons of `form` that lie partly outside it (those on a page that scrolls are reached
// by scrolling, and are not counted).
std::vector<std::string> ButtonsOutside(const QWidget& form);
// What keeps `form`, as it is now laid out, from fitting a screen of `screen`: a smallest size or a
// size larger than the screen, a visible scroll area that scrolls sideways, a visible check box or
// radio button narrower than its text, a visible tab bar narrower than its tabs. An offscreen
// picture shows the whole form whatever the screen, so a walk asks for this where it matters.
std::vector<std::string> ScreenFit(const QWidget& form, QSize screen = QSize(1024, 768));

} // namespace quelvar::testing
