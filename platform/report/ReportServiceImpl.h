#pragma once

// The report engine behind IReportService, given by the program to the libraries without Qt.

#include "platform/report/ReportService.h"

#include <functional>

namespace report {

class TReport;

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
    void PrepareJob(const TReportJob& job, TReport& report) const;

private:
    std::function<void(TReport&)> m_setup;
};

} // namespace report
