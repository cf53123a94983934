#pragma once

// The report engine behind IReportService, given by the program to the libraries without Qt.

#include "platform/report/ReportService.h"

#include <functional>
#include <memory>

namespace report {

class TReport;

// A job given again as it was (the print of a document and then its PDF copy, or the copy asked for
// twice) is laid out once: the service keeps the last job whose layout depends on nothing but the
// job (no setup, no clock, no file or database read while preparing it), with its PDF once rendered
// and the file it went to; the same PDF asked for the same file, unchanged since, is not written
// again.
class TReportService : public IReportService {
public:
    // `setup` (optional) is called on every report before the job's data goes in: the program
    // registers its standard functions and variables there.
    explicit TReportService(std::function<void(TReport&)> setup = {});
    ~TReportService() override;

    // As IReportService::ExportPdf.
    void ExportPdf(const TReportJob& job, const std::string& fileName) override;
    // As IReportService::PdfBytes.
    std::string PdfBytes(const TReportJob& job) override;
    // As IReportService::Print; Preview or ShowDialog open the preview window or the print dialog
    // (a QApplication is needed then).
    void Print(const TReportJob& job, const TPrintOptions& options) override;

    // Loads the job into `report` (template, tables, variables, visibility, pictures) and
    // prepares it. Throws as IReportService::ExportPdf.
    void PrepareJob(const TReportJob& job, TReport& report);

private:
    struct TLastJob;
    struct TParsed;
    // The job's prepared report: the kept one when `job` is laid out as the last, else a new one in
    // `own` (kept in turn when it depends on the job alone).
    TReport& Prepared(const TReportJob& job, std::unique_ptr<TReport>& own);
    // The bytes of the job's PDF, from the kept ones when they were rendered with the same PDF
    // information; `report` is the job's prepared report.
    std::string Render(const TReportJob& job, const TReport& report, bool& kept);

    std::function<void(TReport&)> m_setup;
    std::unique_ptr<TLastJob> m_last;
    std::unique_ptr<TParsed> m_parsed;
};

} // namespace report
