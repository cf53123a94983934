#include "platform/ui/AutoSelect.h"

#include "platform/ui/DBControls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

namespace {

// The edit lost the focus to a window or popup over it; when the focus comes back it is a return,
// not an entry.
const char* const kSaiuPorJanela = "quelvarSaiuPorJanela";
const char* const kNome = "quelvarAutoSelect";
const char* const kMarcada = "quelvarSelecionaAoEntrar";

class TAutoSelect : public QObject {
public:
    explicit TAutoSelect(QApplication* app) : QObject(app)
    {
        setObjectName(QLatin1String(kNome));
        app->installEventFilter(this);
        // Qt tells of the new focus widget after the widget has handled its FocusIn, so the
        // selection made here is the last word (a money box first shows its value for typing).
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            QPointer<QLineEdit> edit = m_entrou;
            m_entrou = nullptr;
            if (edit && edit == now) edit->selectAll();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || OwnRule(edit) || !ValueEdit(edit)) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (event->type() == QEvent::FocusOut) {
            edit->setProperty(kSaiuPorJanela, reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
            return false;
        }
        const bool volta = edit->property(kSaiuPorJanela).toBool();
        edit->setProperty(kSaiuPorJanela, false);
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: m_entrou = edit; break;
        // A window that becomes active gives its focus widget the focus: the first time that is an
        // entry (a dialog opening on its edit), later a return.
        case Qt::ActiveWindowFocusReason: m_entrou = volta ? nullptr : edit; break;
        default: m_entrou = nullptr; break;
        }
        return false;
    }

private:
    // Spin boxes and combo boxes place the caret in their own edit.
    static bool OwnRule(const QLineEdit* edit)
    {
        const QWidget* p = edit->parentWidget();
        return p && (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p));
    }

    // A number, money, date or code edit (or one a form marked, or one whose figures stand to the
    // right): what it shows is a value to type over. A text edit keeps Qt's own rule (chosen by Tab, caret where the form put it otherwise),
    // so that a text proposed to be continued is continued.
    static bool ValueEdit(const QLineEdit* edit)
    {
        if (edit->property(kMarcada).toBool() || edit->validator() || !edit->inputMask().isEmpty()) return true;
        // The forms write their numbers to the right, as in a column of figures.
        if (edit->alignment() & Qt::AlignRight) return true;
        if (qobject_cast<const TDBDateEdit*>(edit) || qobject_cast<const TDBCurrencyEdit*>(edit)) return true;
        const auto* db = qobject_cast<const TDBEdit*>(edit);
        return db && !db->EditMask().Empty();
    }

    QPointer<QLineEdit> m_entrou;
};

} // namespace

void SelectOnEntry(QLineEdit& edit) { edit.setProperty(kMarcada, true); }

void InstallAutoSelect()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<QObject*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly)) return;
    new TAutoSelect(app);
}

} // namespace ui
