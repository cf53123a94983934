// Compiled into every test program that links the screen fixtures (an interface source of
// quelvar_testing_ui): what its screens show is checked in every test, from the first one on.

#include "platform/testing/ui/ScreenChecks.h"

namespace {

[[maybe_unused]] const bool g_screenChecks = quelvar::testing::InstallScreenChecks();

} // namespace
