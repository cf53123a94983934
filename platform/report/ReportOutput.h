#pragma once

// Outputs of a prepared report: PDF files, PNG pages and the printer.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportService.h"

#include <string>
#include <vector>

namespace report {

// Writes the pages to the PDF file `fileName` (its folder is created), each page at its own
// size. Throws EReportError naming the file when it cannot be written or there are no pages.
void ExportPdf(const TPreparedReport& report, const std::string& fileName, const TPdfInfo& info = {});
// The PDF as bytes.
std::string ExportPdfBytes(const TPreparedReport& report, const TPdfInfo& info = {});
// Writes one PNG per page at `dpi` dots per inch, named base + "-" + page number + ".png", and
// returns the names. Throws EReportError naming the file that could not be written.
std::vector<std::string> ExportPng(const TPreparedReport& report, const std::string& baseName, int dpi = 150);
// Prints through the system's print queue on options.Printer (empty: the default printer), or
// into options.OutputFile as PDF; ignores Preview and ShowDialog (the preview window handles
// those). Throws EReportError naming the printer when it is unknown or cannot print.
void PrintReport(const TPreparedReport& report, const TPrintOptions& options);
// The names of the system's printers and of its default printer (empty when there is none).
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();

} // namespace report
