#include "platform/report/tests/ReportTestSupport.h"

#include "platform/rtl/Paths.h"

#include <QApplication>

#include <cstdlib>

namespace reporttest {

void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "quelvar_report_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives for the whole test program
}

std::string OutputDir(const std::string& name)
{
    std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/report/" + name + "/";
    ForceDirectories(dir);
    return dir;
}

} // namespace reporttest
