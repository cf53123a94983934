#pragma once

// Inside the report folder only: drawing prepared pages with Qt, shared by the outputs and the
// preview window.

#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

#include <memory>

class QPainter;
class QFont;

namespace report {

// The measurer on Qt's font metrics (needs a QGuiApplication).
std::shared_ptr<ITextMeasurer> MakeFontMeasurer();
// Draws `page` on `painter`, whose device has `dotsPerMm` dots per millimetre from its top left.
void PaintPage(const TPreparedPage& page, QPainter& painter, double dotsPerMm);
// The Qt font of a report font (point size as given).
QFont MakeFont(const TReportFont& font);
// Throws EReportError when no QGuiApplication exists (fonts and painting need one).
void RequireGuiApplication();

} // namespace report

class QPrinter;

namespace report {
// Paints every page on a printer set up by the caller (printer name, copies, dialog).
void PrintOn(const TPreparedReport& report, QPrinter& printer);
}
