#include "platform/testing/ui/KeyboardWalk.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/ui/Application.h"
#include "platform/rtl/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>

namespace quelvar::testing {

namespace {

std::string S(const QString& s) { return s.toStdString(); }

std::string Join(const std::vector<std::string>& parts, const char* glue)
{
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : glue) + p;
    return out;
}

std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// The key a name of Do stands for, with its modifiers; throws on a name the walk does not know.
std::pair<Qt::Key, Qt::KeyboardModifiers> Key(const std::string& token)
{
    Qt::KeyboardModifiers mods;
    std::string name = token;
    for (;;) {
        if (name.rfind("Ctrl+", 0) == 0) mods |= Qt::ControlModifier, name.erase(0, 5);
        else if (name.rfind("Alt+", 0) == 0) mods |= Qt::AltModifier, name.erase(0, 4);
        else if (name.rfind("Shift+", 0) == 0) mods |= Qt::ShiftModifier, name.erase(0, 6);
        else break;
    }
    static const std::map<std::string, Qt::Key> names = {
        {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},     {"Tab", Qt::Key_Tab},           {"Backtab", Qt::Key_Backtab},
        {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},      {"Left", Qt::Key_Left},         {"Right", Qt::Key_Right},
        {"Home", Qt::Key_Home},    {"End", Qt::Key_End},        {"PgUp", Qt::Key_PageUp},       {"PgDown", Qt::Key_PageDown},
        {"Space", Qt::Key_Space},  {"Delete", Qt::Key_Delete},  {"Backspace", Qt::Key_Backspace}};
    if (auto it = names.find(name); it != names.end()) {
        // Shift+Tab reaches a control as Backtab, as the keyboard sends it.
        if (it->second == Qt::Key_Tab && (mods & Qt::ShiftModifier)) return {Qt::Key_Backtab, mods};
        return {it->second, mods};
    }
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) return {static_cast<Qt::Key>(Qt::Key_F1 + n - 1), mods};
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return {static_cast<Qt::Key>(std::toupper(static_cast<unsigned char>(name[0]))), mods};
    throw EControlNotFound("The walk knows no key <" + token + ">");
}

// The Alt letter of a caption ("&Gravar" gives 'G'), or 0.
QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

} // namespace

TWalkProbes ScriptedProbes(TScriptedMessages& seam)
{
    TWalkProbes p;
    auto lidas = std::make_shared<size_t>(0);
    p.Messages = [&seam, lidas] {
        std::vector<std::string> out;
        const auto& shown = seam.Shown();
        for (; *lidas < shown.size(); ++*lidas) {
            const TShownMessage& m = shown[*lidas];
            switch (m.Call) {
            case TShownMessage::TCall::Message: {
                static const char* const kinds[] = {"ERR", "WAR", "INF", "OK"};
                out.push_back(std::string(kinds[static_cast<int>(m.Kind)]) + " " + m.Text);
                break;
            }
            case TShownMessage::TCall::Question: out.push_back("CONF " + m.Text); break;
            case TShownMessage::TCall::Prompt: out.push_back("PEDE " + m.Text); break;
            case TShownMessage::TCall::Wait:
            case TShownMessage::TCall::CloseWait: break;
            }
        }
        return out;
    };
    p.Answer = [&seam](const std::vector<std::string>& answers) {
        for (const std::string& a : answers) {
            if (a == "Sim") seam.AnswerYes();
            else if (a == "Não") seam.AnswerNo();
            else if (a == "Fechar") seam.AnswerClose();
            else seam.AnswerText(a);
        }
    };
    p.PendingAnswers = [&seam] { return seam.DropAnswers(); };
    return p;
}

std::vector<std::string> SharedAltLetters(const QWidget& form)
{
    std::map<QChar, std::vector<std::string>> owners;
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->window() == &form && b->isVisible())
            if (const QChar c = Mnemonic(b->text()); !c.isNull()) owners[c].push_back(S(b->objectName()));
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->window() == &form && l->isVisible() && l->buddy())
            if (const QChar c = Mnemonic(l->text()); !c.isNull()) owners[c].push_back(S(l->objectName()));
    for (QTabBar* t : form.findChildren<QTabBar*>()) {
        if (t->window() != &form || !t->isVisible()) continue;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                if (const QChar c = Mnemonic(t->tabText(i)); !c.isNull())
                    owners[c].push_back(S(t->parentWidget() ? t->parentWidget()->objectName() : t->objectName()) + "/" +
                                        S(t->tabText(i).remove(QLatin1Char('&')).trimmed()));
    }
    std::vector<std::string> out;
    for (const auto& [c, names] : owners)
        if (names.size() > 1) out.push_back(S(QString(c)) + ": " + Join(names, ", "));
    return out;
}

std::vector<std::string> ButtonsOutside(const QWidget& form)
{
    std::vector<std::string> out;
    const QRect inside = form.rect();
    // A button on a page that scrolls is reached by scrolling: only its scroll area must lie inside.
    auto scrolls = [](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (auto* a = qobject_cast<const QScrollArea*>(w->parentWidget()); a && a->viewport() == w) return true;
        return false;
    };
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
        if (b->window() != &form || !b->isVisible() || scrolls(b)) continue;
        const QRect r(b->mapTo(&form, QPoint(0, 0)), b->size());
        if (!inside.contains(r)) out.push_back(S(b->objectName()));
    }
    return out;
}

std::vector<std::string> ScreenFit(const QWidget& form, QSize screen)
{
    std::vector<std::string> out;
    auto larger = [&](const char* what, QSize s) {
        if (s.width() > screen.width() || s.height() > screen.height())
            out.push_back(std::string(what) + " " + std::to_string(s.width()) + "x" + std::to_string(s.height()));
    };
    larger("smallest size", form.minimumSizeHint().expandedTo(form.minimumSize()));
    larger("size", form.size());
    auto shown = [&](const QWidget* w) { return w->window() == &form && w->isVisible(); };
    for (QScrollArea* a : form.findChildren<QScrollArea*>())
        if (shown(a) && a->horizontalScrollBar()->isVisible()) out.push_back(S(a->objectName()) + " scrolls sideways");
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && shown(b) && b->width() < b->sizeHint().width())
            out.push_back(S(b->objectName().isEmpty() ? b->text() : b->objectName()) + " cut");
    for (QTabBar* t : form.findChildren<QTabBar*>())
        if (shown(t) && t->width() < t->sizeHint().width())
            out.push_back(S(t->parentWidget() ? t->parentWidget()->objectName() : t->objectName()) + " tabs cut");
    return out;
}

TKeyboardWalk::TKeyboardWalk(QWidget& form, TWalkProbes probes, std::string folder, int width, int height)
    : m_form(form), m_windows(std::make_unique<TWindowManager>(form)), m_probes(std::move(probes)),
      m_folder(std::string(QUELVAR_TEST_OUTPUT) + "/" + folder + "/"), m_width(width), m_height(height)
{
    EnsureApplication();
    ForceDirectories(m_folder);
    // Pictures of failed steps are of this run only.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(m_folder, ec))
        if (f.path().filename().string().rfind("passo-", 0) == 0) std::filesystem::remove(f.path(), ec);
    m_form.resize(width, height);
    m_form.show();
    m_form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&m_form, 5000))
        throw Exception("Form '" + S(m_form.objectName()) + "' did not come on screen");
    TFormDriver::Process();
    // A form that opens maximised takes the whole screen: here the screen is width x height, whatever
    // the offscreen platform's own.
    if (m_form.windowState() & Qt::WindowMaximized) {
        m_form.setWindowState(m_form.windowState() & ~Qt::WindowMaximized);
        m_form.resize(width, height);
        TFormDriver::Process();
    }
    // What the form said while it opened belongs to no step.
    if (m_probes.Messages) m_probes.Messages();
    m_focus = QApplication::focusWidget();
}

TKeyboardWalk::~TKeyboardWalk() = default;

void TKeyboardWalk::Picture(const std::string& name, bool active) const
{
    TFormDriver::Process();
    QWidget* w = active && QApplication::activeWindow() ? QApplication::activeWindow() : &m_form;
    const QPixmap png = w->grab();
    if (png.isNull() || !png.save(QString::fromStdString(m_folder + name), "PNG"))
        throw EFCreateError("Cannot write the picture " + m_folder + name);
}

namespace {

// One key of Do as the keyboard sends it: the key, the modifiers held and the text it types.
struct TStroke {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    QString Text;
};

// The keys and typed characters of a Do text, in order. Throws EControlNotFound on a name the
// walk does not know or a "<" left open.
std::vector<TStroke> Strokes(const std::string& text)
{
    std::vector<TStroke> out;
    const QString all = QString::fromStdString(text);
    qsizetype i = 0;
    while (i < all.size()) {
        if (all.mid(i, 3) == QStringLiteral("<<>")) {
            out.push_back({Qt::Key_Less, Qt::NoModifier, QStringLiteral("<")});
            i += 3;
        } else if (all[i] == QLatin1Char('<')) {
            const qsizetype end = all.indexOf(QLatin1Char('>'), i);
            if (end < 0) throw EControlNotFound("Unclosed key in \"" + text + "\"");
            QString name = all.mid(i + 1, end - i - 1);
            // "<Tab*3>": the key pressed three times.
            int times = 1;
            if (const qsizetype star = name.lastIndexOf(QLatin1Char('*')); star > 0) {
                bool ok = false;
                times = name.mid(star + 1).toInt(&ok);
                if (!ok || times < 1) throw EControlNotFound("Bad repeat in \"" + text + "\"");
                name.truncate(star);
            }
            const auto [key, mods] = Key(name.toStdString());
            // The text the keyboard gives with the key: Enter's carriage return, a letter's own.
            QString typed;
            if (const char c = QTest::keyToAscii(key); c && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
                typed = QString(QChar::fromLatin1(c));
            for (int n = 0; n < times; ++n) out.push_back({key, mods, typed});
            i = end + 1;
        } else {
            // An accented letter's key is its capital's Latin-1 code, as the keyboard reports it.
            const QChar c = all[i];
            const QChar capital = c.toUpper();
            const auto key = capital.unicode() < 256 ? static_cast<Qt::Key>(capital.unicode()) : Qt::Key_unknown;
            out.push_back({key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)});
            ++i;
        }
    }
    return out;
}

// Sends one key as the keyboard does, through the window system: the modifiers pressed, the key
// pressed and released, the modifiers released. Each event goes to the window that has the focus
// when it arrives and from there, as Qt routes a real key, through the shortcuts to the focused
// control; a window that a modal dialog blocks gets none, and with no window active the key is lost.
void Tecla(const TStroke& s)
{
    auto envia = [](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
        if (QGuiApplication::focusWindow()) qt_handleKeyEvent(nullptr, type, key, mods, text);
    };
    static const std::pair<Qt::KeyboardModifier, Qt::Key> modificadores[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    Qt::KeyboardModifiers presos;
    for (const auto& [m, k] : modificadores)
        if (s.Mods & m) envia(QEvent::KeyPress, k, presos, {}), presos |= m;
    envia(QEvent::KeyPress, s.Key, s.Mods, s.Text);
    envia(QEvent::KeyRelease, s.Key, s.Mods, s.Text);
    for (auto it = std::rbegin(modificadores); it != std::rend(modificadores); ++it)
        if (s.Mods & it->first) envia(QEvent::KeyRelease, it->second, presos, {}), presos &= ~it->first;
}

// One key of a burst, queued on the application behind the events already waiting.
class TQueuedKey : public QEvent {
public:
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    explicit TQueuedKey(TStroke stroke) : QEvent(Kind()), Stroke(std::move(stroke)) {}
    TStroke Stroke;
};

class TBurstReceiver : public QObject {
public:
    int Pending = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != TQueuedKey::Kind()) return QObject::event(e);
        --Pending;
        Tecla(static_cast<TQueuedKey*>(e)->Stroke);
        return true;
    }
};

} // namespace

// What the window manager does on a real screen, which the offscreen platform leaves undone: when
// the active window closes, the window under it (the topmost dialog still open, else the walked
// form) becomes active. It comes as the system's own event, behind the keys already sent.
class TKeyboardWalk::TWindowManager : public QObject {
public:
    explicit TWindowManager(QWidget& form) : m_form(form) { qApp->installEventFilter(this); }
    ~TWindowManager() override { qApp->removeEventFilter(this); }

    // True while a Run works its steps.
    bool Running = false;
    // How the focus last arrived while no Run was working (Qt::NoFocusReason: it did not move).
    Qt::FocusReason Outside = Qt::NoFocusReason;
    // The test clicked while no Run was working (what the program did then moved the focus).
    bool Clicked = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !Running) Outside = static_cast<QFocusEvent*>(event)->reason();
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && !Running)
            Clicked = true;
        if (event->type() != QEvent::Hide) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
        QWindow* ativa = QGuiApplication::focusWindow();
        if (ativa && ativa != w->windowHandle()) return false;
        QWidget* proxima = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w && t->isVisible() && t->windowType() != Qt::Popup && t->windowType() != Qt::ToolTip &&
                t->windowModality() != Qt::NonModal)
                proxima = t;
        if (!proxima && m_form.isVisible() && &m_form != w) proxima = &m_form;
        if (proxima) proxima->activateWindow();
        return false;
    }

private:
    QWidget& m_form;
};

std::vector<std::string> TKeyboardWalk::Problems(const TWalkStep& step, const std::vector<std::string>& shown)
{
    std::vector<std::string> p;
    const std::string messages = Join(shown, " | ");
    if (messages != step.Message) p.push_back("messages \"" + messages + "\", expected \"" + step.Message + "\"");
    if (!step.Focus.empty()) {
        QWidget* f = QApplication::focusWidget();
        const std::string focus = f ? S(f->objectName()) : "(none)";
        if (focus != step.Focus) p.push_back("focus on \"" + focus + "\", expected \"" + step.Focus + "\"");
    }
    if (!step.Page.empty()) {
        QWidget* page = S(m_form.objectName()) == step.Page ? &m_form : m_form.findChild<QWidget*>(QString::fromStdString(step.Page));
        if (!page) p.push_back("no control \"" + step.Page + "\"");
        else if (!page->isVisible()) p.push_back("\"" + step.Page + "\" is not visible");
    }
    if (step.Row && m_probes.Row) {
        const std::string row = m_probes.Row();
        if (row != *step.Row) p.push_back("stored row \"" + row + "\", expected \"" + *step.Row + "\"");
    }
    if (m_probes.PendingAnswers)
        if (const size_t n = m_probes.PendingAnswers(); n > 0) p.push_back(std::to_string(n) + " answer(s) not asked for");
    if (m_form.isVisible()) {
        if (m_form.width() > m_width || m_form.height() > m_height)
            p.push_back("the window is " + std::to_string(m_form.width()) + "x" + std::to_string(m_form.height()) +
                        ", larger than the screen");
        if (auto out = ButtonsOutside(m_form); !out.empty()) p.push_back("buttons outside the window: " + Join(out, ", "));
        if (auto shared = SharedAltLetters(m_form); !shared.empty()) p.push_back("shared Alt letters: " + Join(shared, "; "));
    }
    return p;
}

// One Run: its steps worked from the event loop, so that a step's keys can open a modal dialog and
// the next keys (of the step or of a later one) answer it, as they would on a screen. Zero timers do
// the work, a little at each turn of whichever event loop runs: the walk's own, or a dialog's opened
// by a key. Qt fires no timer again while its own timeout runs, so each turn in progress has one
// more timer running for the loop a dialog may open inside it.
class TKeyboardWalk::TRun {
public:
    TRun(TKeyboardWalk& walk, const std::vector<TWalkStep>& steps) : m_walk(walk), m_steps(steps)
    {
        // Every Do is read first: a key the walk does not know stops the walk before any is sent.
        for (const TWalkStep& step : steps) m_strokes.push_back(Strokes(step.Do));
        // The dialogs open before the Run (the one the walk may be on, and those under it).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowModality() != Qt::NonModal) m_modaisAntes.push_back(w);
        if (QWidget* w = QApplication::activeModalWidget()) m_modaisAntes.push_back(w);
    }

    // Runs every step; true when all held.
    bool Exec()
    {
        if (m_steps.empty()) return true;
        Runs().push_back(this);
        m_nivelBase = QThread::currentThread()->loopLevel();
        Start();
        Timers(1);
        First();
        // The walk may have ended already, inside a dialog its first key opened.
        if (!m_done) m_loop.exec();
        Runs().pop_back();
        m_timers.clear();
        return m_ok;
    }

private:
    const TWalkStep& Step() const { return m_steps[m_index]; }

    void Start()
    {
        ++m_walk.m_step;
        m_problems.clear();
        m_next = 0;
        m_posted = false;
        m_altWaited = false;
        m_hold = QDeadlineTimer(0);
        // Between Runs the test may click, as a person does, but not put the focus anywhere itself.
        if (QWidget* f = QApplication::focusWidget(); m_walk.m_focus && f != m_walk.m_focus &&
                                                      m_walk.m_windows->Outside != Qt::MouseFocusReason &&
                                                      !m_walk.m_windows->Clicked)
            m_problems.push_back("the focus was moved to \"" + (f ? S(f->objectName()) : std::string("(none)")) +
                                 "\" before the step, not by its keys (it was on \"" + S(m_walk.m_focus->objectName()) + "\")");
        if (!Step().Answer.empty() && m_walk.m_probes.Answer) m_walk.m_probes.Answer(Split(Step().Answer, '|'));
        m_before = ui::UnhandledCount();
        m_clock.start();
    }

    // Keeps `n` zero timers running.
    void Timers(size_t n)
    {
        while (m_timers.size() < n) {
            auto t = std::make_unique<QTimer>();
            QObject::connect(t.get(), &QTimer::timeout, [this] { Beat(); });
            t->start(0);
            m_timers.push_back(std::move(t));
        }
    }

    // The Runs working, the innermost last: a walk that a test starts inside a dialog another walk's
    // key opened works alone until it ends, as a second person at the keyboard would.
    static std::vector<TRun*>& Runs()
    {
        static std::vector<TRun*> runs;
        return runs;
    }

    // The Run's first key is pressed at once, before what waits runs: what the test queued before
    // the Run to act once that key is handled (a walk of the dialog the key opens, started from a
    // zero timer) comes after it, as on a screen where the key is already down. The keys after it
    // wait for the screen to settle.
    void First()
    {
        if (Step().Burst || m_strokes[m_index].empty() || !QGuiApplication::focusWindow()) return;
        m_niveis.push_back(QThread::currentThread()->loopLevel());
        Timers(m_niveis.size() + 1);
        const TStroke k = m_strokes[m_index][m_next++];
        if (k.Mods & Qt::AltModifier) m_hold = QDeadlineTimer(150);
        m_primeira = true;
        Tecla(k);
        m_primeira = false;
        m_niveis.pop_back();
    }

    // A dialog (or popup) opened since the Run began is on screen.
    bool DialogOpen() const
    {
        QWidget* modal = QApplication::activeModalWidget();
        return QApplication::activePopupWidget() ||
               (modal && modal != &m_walk.m_form &&
                std::find(m_modaisAntes.begin(), m_modaisAntes.end(), modal) == m_modaisAntes.end());
    }

    // Whether the step's keys are done with: not while a key's handling is still to come back from a
    // dialog its keys opened and that has closed (the step is over once the key's work is, as on a
    // screen), nor, at the Run's last step, while such a dialog is open: the test answers it, with a
    // walk of its own started from a timer or a message hook, and the step is over once it has.
    bool KeysDone() const
    {
        // The walk's own loop runs one level above the caller's (the first key is pressed below
        // it): there, every key has come back.
        if (QThread::currentThread()->loopLevel() <= m_nivelBase + (m_primeira ? 0 : 1)) return true;
        return DialogOpen() && m_index + 1 < m_steps.size();
    }

    // A turn of an event loop. Inside a turn in progress, only a loop opened within it (a dialog's)
    // may act: the walk's own settling turns the loop at the same level.
    void Beat()
    {
        const int nivel = QThread::currentThread()->loopLevel();
        if (m_done || Runs().back() != this || (!m_niveis.empty() && nivel <= m_niveis.back())) return;
        m_niveis.push_back(nivel);
        Timers(m_niveis.size() + 1);
        Tick();
        m_niveis.pop_back();
    }

    // A visible button is held down, as an Alt letter leaves it until its click.
    static bool ButtonDown()
    {
        const QWidgetList all = QApplication::allWidgets();
        return std::any_of(all.begin(), all.end(), [](QWidget* w) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            return b && b->isDown() && b->isVisible();
        });
    }

    // Lets what is pending run, as the screen settles between a person's keys. A dialog that the
    // program opens meanwhile runs its own loop, in which the walk goes on.
    void Settle() { TFormDriver::Process(); }

    // Settles; false when the walk went on meanwhile (in a dialog the program opened while it
    // settled), so that this turn has nothing left to do.
    bool Settled()
    {
        const int passo = m_walk.m_step;
        const size_t next = m_next;
        Settle();
        return !m_done && passo == m_walk.m_step && next == m_next;
    }

    void Tick()
    {
        if (m_clock.elapsed() > 10000) {
            // A key that opened a dialog the rest never closes would hold the walk for good: the keys
            // left are dropped, the dialogs closed, and the step fails.
            m_problems.push_back("the step's keys were not all delivered and settled within 10 s");
            QCoreApplication::removePostedEvents(&m_receiver);
            m_receiver.Pending = 0;
            CloseDialogs();
            Finish();
            return;
        }
        if (!m_hold.hasExpired()) return;
        // A button an Alt letter pressed is down until its animated click lands (later than its
        // 100 ms on a busy machine).
        if (ButtonDown()) return;
        const std::vector<TStroke>& strokes = m_strokes[m_index];
        const bool alt = std::any_of(strokes.begin(), strokes.end(), [](const TStroke& k) { return bool(k.Mods & Qt::AltModifier); });
        if (Step().Burst) {
            // All at once, as a scanner sends them: queued together behind what is waiting, each
            // delivered in its turn, while the program's own timers and queued events run as they
            // would; the step ends when each is delivered and what they started has settled.
            if (!m_posted) {
                m_posted = true;
                for (const TStroke& k : strokes) {
                    ++m_receiver.Pending;
                    QCoreApplication::postEvent(&m_receiver, new TQueuedKey(k));
                }
                return;
            }
            if (m_receiver.Pending > 0) return;
            // A button's Alt letter presses it as an animated click, which lands 100 ms later.
            if (alt && !m_altWaited) {
                m_altWaited = true;
                m_hold = QDeadlineTimer(150);
                return;
            }
            if (Settled() && KeysDone()) Finish();
            return;
        }
        // As a person types: each key once the screen has settled from the one before, so the window
        // a key opened is active and its control has the focus when the next key comes.
        if (!Settled()) return;
        if (m_next >= strokes.size()) {
            if (KeysDone()) Finish();
            return;
        }
        const TStroke k = strokes[m_next++];
        if (k.Mods & Qt::AltModifier) m_hold = QDeadlineTimer(150);
        Tecla(k);
    }

    // Checks the step, then starts the next one at once (nothing runs in between).
    void Finish()
    {
        const TWalkStep& step = Step();
        if (ui::UnhandledCount() != m_before) m_problems.push_back("an exception reached the application object");
        const std::vector<std::string> shown = m_walk.m_probes.Messages ? m_walk.m_probes.Messages() : std::vector<std::string>{};
        for (std::string& problem : m_walk.Problems(step, shown)) m_problems.push_back(std::move(problem));
        // A dialog the keys left open is what the step shows.
        const bool dialogo = QApplication::activeModalWidget() && QApplication::activeModalWidget() != &m_walk.m_form;
        if (!step.Png.empty()) m_walk.Picture(step.Png, dialogo);
        m_walk.m_focus = QApplication::focusWidget();
        if (!m_problems.empty()) {
            m_ok = false;
            char name[32];
            std::snprintf(name, sizeof name, "passo-%02d-falhou.png", m_walk.m_step);
            m_walk.Picture(name, dialogo);
            ADD_FAILURE() << S(m_walk.m_form.objectName()) << ", step " << m_walk.m_step << " \"" << step.Do << "\":\n  "
                          << Join(m_problems, "\n  ");
        }
        if (++m_index < m_steps.size()) {
            Start();
            return;
        }
        m_done = true;
        // The walk ends where its keys left the screen; a dialog they opened and never closed would
        // keep the test inside it, so it is closed and the walk fails.
        if (CloseDialogs()) {
            m_ok = false;
            ADD_FAILURE() << S(m_walk.m_form.objectName()) << ": a dialog the walk's keys opened is still open after its last step";
        }
        m_loop.quit();
    }

    // Closes the modal dialogs opened since the Run began; true when there was one.
    bool CloseDialogs()
    {
        bool houve = false;
        for (int tentativas = 0; tentativas < 20; ++tentativas) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &m_walk.m_form ||
                std::find(m_modaisAntes.begin(), m_modaisAntes.end(), modal) != m_modaisAntes.end())
                break;
            houve = true;
            modal->close();
            if (modal == QApplication::activeModalWidget()) modal->hide();
        }
        return houve;
    }

    TKeyboardWalk& m_walk;
    const std::vector<TWalkStep>& m_steps;
    std::vector<std::vector<TStroke>> m_strokes;
    std::vector<QPointer<QWidget>> m_modaisAntes;
    size_t m_index = 0;
    size_t m_next = 0;
    bool m_posted = false;
    bool m_altWaited = false;
    bool m_done = false;
    bool m_ok = true;
    int m_before = 0;
    std::vector<int> m_niveis; // the loop level of each turn in progress
    int m_nivelBase = 0;       // the loop level Exec was called at
    bool m_primeira = false;   // the Run's first key is being handled
    std::vector<std::string> m_problems;
    QDeadlineTimer m_hold;
    QElapsedTimer m_clock;
    TBurstReceiver m_receiver;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    QEventLoop m_loop;
};

bool TKeyboardWalk::Run(const std::vector<TWalkStep>& steps)
{
    TRun run(*this, steps);
    m_windows->Running = true;
    const bool ok = run.Exec();
    m_windows->Running = false;
    m_windows->Outside = Qt::NoFocusReason;
    m_windows->Clicked = false;
    return ok;
}

} // namespace quelvar::testing
