#include "platform/report/ReportServiceImpl.h"

#include "platform/report/PdfSecurity.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/rtl/Paths.h"

namespace report {

TReportService::TReportService(std::function<void(TReport&)> setup) : m_setup(std::move(setup)) {}
TReportService::~TReportService() = default;

void TReportService::PrepareJob(const TReportJob& job, TReport& report) const
{
    report.Clear();
    if (m_setup) m_setup(report);
    for (const auto& [name, value] : job.Variables) report.SetVariable(name, value);
    report.LoadTemplate(LoadTemplateSetting(job.Template));
    for (const auto& t : job.Tables) report.SetDataSet(t);
    for (const auto& [name, visible] : job.Visible) report.ObjectByName(name).Visible = visible;
    for (const auto& [name, bytes] : job.Pictures) report.ObjectByName(name).Picture = bytes;
    report.Prepare();
    for (const TReportJob& next : job.AppendedJobs) {
        for (const auto& [name, value] : next.Variables) report.SetVariable(name, value);
        report.LoadTemplate(LoadTemplateSetting(next.Template));
        for (const auto& t : next.Tables) report.SetDataSet(t);
        for (const auto& [name, visible] : next.Visible) report.ObjectByName(name).Visible = visible;
        for (const auto& [name, bytes] : next.Pictures) report.ObjectByName(name).Picture = bytes;
        report.Prepare(true);
    }
}

void TReportService::ExportPdf(const TReportJob& job, const std::string& fileName)
{
    TReport report;
    PrepareJob(job, report);
    if (!PdfNeedsEncryption(job.Pdf)) {
        report::ExportPdf(report.Prepared(), fileName, job.Pdf);
        return;
    }
    // Encrypted in memory first, so that no unprotected copy ever reaches the disk.
    const std::string bytes = EncryptPdf(ExportPdfBytes(report.Prepared(), job.Pdf), job.Pdf);
    const std::string folder = ExtractFilePath(fileName);
    try {
        if (!folder.empty()) ForceDirectories(folder);
        WriteFileBytes(fileName, bytes);
    } catch (const Exception& e) {
        throw EReportError("Não foi possível gravar o PDF " + fileName + ": " + e.Message());
    }
}

std::string TReportService::PdfBytes(const TReportJob& job)
{
    TReport report;
    PrepareJob(job, report);
    std::string bytes = ExportPdfBytes(report.Prepared(), job.Pdf);
    return PdfNeedsEncryption(job.Pdf) ? EncryptPdf(bytes, job.Pdf) : bytes;
}

void TReportService::Print(const TReportJob& job, const TPrintOptions& options)
{
    TReport report;
    PrepareJob(job, report);
    if (options.Preview || options.ShowDialog) ShowReportWindow(report.Prepared(), options);
    else PrintReport(report.Prepared(), options);
}

} // namespace report
