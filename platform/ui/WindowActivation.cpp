#include "platform/ui/WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

const char* const kNome = "quelvarWindowActivation";

class TWindowActivation : public QObject {
public:
    explicit TWindowActivation(QApplication* app) : QObject(app)
    {
        setObjectName(QLatin1String(kNome));
        app->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
        // Only the window that had the keyboard hands it on.
        QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != w) return false;
        QPointer<QWidget> baixo = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // Once the window is gone, as a window manager answers the window's unmapping.
        QTimer::singleShot(0, this, [baixo] { ActivateWindowUnder(baixo); });
        return false;
    }
};

} // namespace

void ActivateWindowUnder(QWidget* under)
{
    if (QApplication::activeWindow() || QApplication::activePopupWidget()) return;
    QWidget* alvo = QApplication::activeModalWidget();
    if (!alvo || !alvo->isVisible()) alvo = under && under->isVisible() ? under : nullptr;
    if (alvo) alvo->activateWindow();
}

void InstallWindowActivation()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (app->findChild<QObject*>(QLatin1String(kNome), Qt::FindDirectChildrenOnly)) return;
    new TWindowActivation(app);
}

} // namespace ui
