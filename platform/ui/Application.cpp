#include "platform/ui/Application.h"

#include "platform/ui/AutoSelect.h"
#include "platform/ui/WindowActivation.h"
#include "platform/rtl/StopSignals.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QTranslator>

#include <atomic>
#include <iostream>
#include <mutex>

namespace ui {

namespace {

std::mutex g_mutex;
std::function<void(const std::exception&)> g_handler;
std::atomic<int> g_count{0};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    LoadQtTranslations();
    InstallAutoSelect();
    InstallWindowActivation();
}

TApplication::~TApplication() = default;

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportUnhandled(e);
    } catch (...) {
        ReportUnhandled(std::runtime_error("Erro desconhecido"));
    }
    return true;
}

void TApplication::QuitOnStopSignals()
{
    OnStopSignal([](int) {
        // The application of the moment (none once the program is past its screens); exit, not
        // quit: a window that would ask before closing does not hold the stop up.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
}

void SetUnhandledError(std::function<void(const std::exception&)> handler)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

void ReportUnhandled(const std::exception& e) noexcept
{
    ++g_count;
    std::function<void(const std::exception&)> handler;
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    try {
        if (handler) {
            handler(e);
            return;
        }
        std::cerr << "Erro não tratado: " << e.what() << "\n";
    } catch (...) {
    }
}

int UnhandledCount() noexcept { return g_count; }

bool LoadQtTranslations()
{
    static bool loaded = false;
    if (loaded) return true;
    if (!QCoreApplication::instance()) return false;
    // Lives as long as the application: the catalogue is read while Qt translates.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loaded = true;
    return true;
}

} // namespace ui
