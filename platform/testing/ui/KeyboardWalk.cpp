#include "platform/testing/ui/KeyboardWalk.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/ui/Application.h"
#include "platform/rtl/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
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

QWidget* Target(QWidget& form)
{
    if (QWidget* f = QApplication::focusWidget()) return f;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return &form;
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
    : m_form(form), m_probes(std::move(probes)), m_folder(std::string(QUELVAR_TEST_OUTPUT) + "/" + folder + "/"),
      m_width(width), m_height(height)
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
}

void TKeyboardWalk::Picture(const std::string& name, bool active) const
{
    TFormDriver::Process();
    QWidget* w = active && QApplication::activeWindow() ? QApplication::activeWindow() : &m_form;
    const QPixmap png = w->grab();
    if (png.isNull() || !png.save(QString::fromStdString(m_folder + name), "PNG"))
        throw EFCreateError("Cannot write the picture " + m_folder + name);
}

void TKeyboardWalk::Type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* w = Target(m_form);
        if (c.unicode() < 128) {
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        } else {
            // An accented letter: its key is the capital's Latin-1 code, as the keyboard reports it.
            const QChar capital = c.toUpper();
            const auto key = capital.unicode() < 256 ? static_cast<Qt::Key>(capital.unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
        }
    }
}

namespace {

// One key of a burst, queued on the application: it goes to the control that has the focus when the
// event loop comes to it, not to the one that had it when the burst was sent.
class TQueuedKey : public QEvent {
public:
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }
    TQueuedKey(Qt::Key key, Qt::KeyboardModifiers mods, QString text)
        : QEvent(Kind()), Key(key), Mods(mods), Text(std::move(text)) {}
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    QString Text;
};

class TBurstReceiver : public QObject {
public:
    explicit TBurstReceiver(QWidget& form) : m_form(form) {}
    int Pending = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != TQueuedKey::Kind()) return QObject::event(e);
        const auto* k = static_cast<TQueuedKey*>(e);
        --Pending;
        QWidget* w = Focus();
        QKeyEvent press(QEvent::KeyPress, k->Key, k->Mods, k->Text);
        QKeyEvent release(QEvent::KeyRelease, k->Key, k->Mods, k->Text);
        QApplication::sendEvent(w, &press);
        // The press may have closed the control (a dialog's Enter): the release goes to what has the
        // focus now.
        QApplication::sendEvent(Focus(), &release);
        return true;
    }

    // Where a key goes now: a dialog that came up takes the keys, as the window the system makes
    // active, even before its own focus settled.
    QWidget* Focus() const
    {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* f = QApplication::focusWidget();
        if (modal && !(f && modal->isAncestorOf(f)) && f != modal) return modal->focusWidget() ? modal->focusWidget() : modal;
        // A dialog just closed: its window gets the keys back at the control that had them before,
        // as the system gives a window its focus back when it is active again.
        if (!f && !modal && m_form.focusWidget()) return m_form.focusWidget();
        return Target(m_form);
    }

private:
    QWidget& m_form;
};

// The keys and typed characters of a Do text, in order.
std::vector<TQueuedKey*> BurstKeys(const std::string& text)
{
    std::vector<TQueuedKey*> out;
    const QString all = QString::fromStdString(text);
    qsizetype i = 0;
    while (i < all.size()) {
        if (all.mid(i, 3) == QStringLiteral("<<>")) {
            out.push_back(new TQueuedKey(Qt::Key_Less, Qt::NoModifier, QStringLiteral("<")));
            i += 3;
        } else if (all[i] == QLatin1Char('<')) {
            const qsizetype end = all.indexOf(QLatin1Char('>'), i);
            if (end < 0) throw EControlNotFound("Unclosed key in \"" + text + "\"");
            const auto [key, mods] = Key(all.mid(i + 1, end - i - 1).toStdString());
            QString typed;
            if (key == Qt::Key_Return) typed = QStringLiteral("\r");
            else if (key == Qt::Key_Space) typed = QStringLiteral(" ");
            out.push_back(new TQueuedKey(key, mods, typed));
            i = end + 1;
        } else {
            const QChar c = all[i];
            const QChar capital = c.toUpper();
            const auto key = capital.unicode() < 256 ? static_cast<Qt::Key>(capital.unicode()) : Qt::Key_unknown;
            out.push_back(new TQueuedKey(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)));
            ++i;
        }
    }
    return out;
}

} // namespace

void TKeyboardWalk::Keys(const std::string& text, bool burst)
{
    if (burst) {
        // All at once, as a scanner sends them; then the loop runs until each has been delivered and
        // what they started has settled.
        TBurstReceiver receiver(m_form);
        for (TQueuedKey* k : BurstKeys(text)) {
            ++receiver.Pending;
            QCoreApplication::postEvent(&receiver, k);
        }
        // A key that opened a dialog the rest never closes would hold the walk for good: after 10 s the
        // keys left are dropped and the dialogs closed, and the step fails.
        bool expirou = false;
        QTimer vigia;
        vigia.setSingleShot(true);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            expirou = true;
            QCoreApplication::removePostedEvents(&receiver);
            receiver.Pending = 0;
            while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        vigia.start(10000);
        while (receiver.Pending > 0) QTest::qWait(5);
        if (expirou) throw Exception("A burst of keys was not delivered within 10 s: \"" + text + "\"");
        // The window manager gives the form its activation back when a dialog it opened has closed.
        if (!QApplication::activeWindow() && m_form.isVisible()) m_form.activateWindow();
        TFormDriver::Process();
        return;
    }

    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 3, "<<>") == 0) {
            Type(QStringLiteral("<"));
            i += 3;
        } else if (text[i] == '<') {
            const size_t end = text.find('>', i);
            if (end == std::string::npos) throw EControlNotFound("Unclosed key in \"" + text + "\"");
            const auto [key, mods] = Key(text.substr(i + 1, end - i - 1));
            QTest::keyClick(Target(m_form), key, mods);
            // A button's Alt letter presses it as an animated click, which lands 100 ms later.
            if (mods & Qt::AltModifier) QTest::qWait(150);
            i = end + 1;
        } else {
            const size_t end = text.find('<', i);
            const std::string typed = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            Type(QString::fromStdString(typed));
            i = end == std::string::npos ? text.size() : end;
        }
        TFormDriver::Process();
    }
}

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

bool TKeyboardWalk::Run(const std::vector<TWalkStep>& steps)
{
    bool ok = true;
    for (const TWalkStep& step : steps) {
        ++m_step;
        const std::string where = "step " + std::to_string(m_step) + " \"" + step.Do + "\"";
        if (!step.Answer.empty() && m_probes.Answer) m_probes.Answer(Split(step.Answer, '|'));
        const int before = ui::UnhandledCount();
        std::vector<std::string> problems;
        try {
            Keys(step.Do, step.Burst);
        } catch (const EControlNotFound&) {
            throw;
        } catch (const std::exception& e) {
            problems.push_back(std::string("an exception left an event handler (the program would end): ") + e.what());
        }
        if (ui::UnhandledCount() != before) problems.push_back("an exception reached the application object");
        const std::vector<std::string> shown = m_probes.Messages ? m_probes.Messages() : std::vector<std::string>{};
        for (std::string& problem : Problems(step, shown)) problems.push_back(std::move(problem));
        if (!step.Png.empty()) Picture(step.Png);
        if (problems.empty()) continue;
        ok = false;
        char name[32];
        std::snprintf(name, sizeof name, "passo-%02d-falhou.png", m_step);
        Picture(name);
        ADD_FAILURE() << S(m_form.objectName()) << ", " << where << ":\n  " << Join(problems, "\n  ");
    }
    return ok;
}

} // namespace quelvar::testing
