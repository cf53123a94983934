#pragma once

// The check every test run makes of what its screens showed (platform/ui/ScreenLog.h): no message
// in English, no details box left empty, no window larger than a 1024x768 screen. Each test program
// that links the screen fixtures installs it before its first test (ScreenChecksInstall.cpp), and a
// record that breaks a rule fails the test that made it, naming the window or dialog and the text.

#include "platform/ui/ScreenLog.h"

#include <string>
#include <vector>

namespace quelvar::testing {

// The English words in `text` that no Portuguese text has ("not", "found", "operation", "the", ...),
// each once, in the order met. Words in capitals are left out: codes and names ("TO", "IN") are
// written so. A text with two or more of them is English.
std::vector<std::string> EnglishWords(const std::string& text);

// What `record` shows that no user may meet, one line each ("" none): a message, caption or details
// box on screen in English, a details box on screen with nothing in it, a window larger than `width`
// x `height`.
std::vector<std::string> ScreenProblems(const ui::TScreenRecord& record, int width = 1024, int height = 768);

// Makes every record that ScreenProblems finds fault with a failure of the running test. Returns
// true; later calls do nothing more.
bool InstallScreenChecks();

} // namespace quelvar::testing
