#pragma once

// Helpers of the report tests: the Qt application, output folders and outside tools.

#include "platform/testing/OutsideTools.h"

#include <string>

namespace reporttest {

// Makes sure a QApplication exists (offscreen when no platform is set).
void EnsureApp();
// QUELVAR_TEST_OUTPUT + "/report/" + name + "/", created.
std::string OutputDir(const std::string& name);
// The outside programs, shared with the other folders' tests.
using quelvar::testing::DecodePdfQrBytes;
using quelvar::testing::DecodePdfSymbols;
using quelvar::testing::PdfPageSizeMm;
using quelvar::testing::PdfText;
using quelvar::testing::Quote;
using quelvar::testing::Run;

} // namespace reporttest
