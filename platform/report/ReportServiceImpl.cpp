#include "platform/report/ReportServiceImpl.h"

#include "platform/report/PdfSecurity.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTemplate.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace report {

namespace {

namespace fs = std::filesystem;

// The same value of the same kind, to the bit: what a layout prints from it is then the same.
bool SameValue(const Variant& a, const Variant& b)
{
    if (a.Type() != b.Type()) return false;
    switch (a.Type()) {
    case TVarType::Null: return true;
    case TVarType::Boolean: return a.AsBoolean() == b.AsBoolean();
    case TVarType::Integer: return a.AsInt64() == b.AsInt64();
    case TVarType::Currency: return a.AsCurrency() == b.AsCurrency();
    case TVarType::String: return a.AsString() == b.AsString();
    default: {
        const double x = a.AsFloat(), y = b.AsFloat();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    }
}

bool SameTables(const std::vector<TReportTable>& a, const std::vector<TReportTable>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t t = 0; t < a.size(); ++t) {
        if (a[t].Name != b[t].Name || a[t].Fields != b[t].Fields || a[t].Rows.size() != b[t].Rows.size()) return false;
        for (size_t r = 0; r < a[t].Rows.size(); ++r) {
            const auto& x = a[t].Rows[r];
            const auto& y = b[t].Rows[r];
            if (x.size() != y.size()) return false;
            for (size_t c = 0; c < x.size(); ++c)
                if (!SameValue(x[c], y[c])) return false;
        }
    }
    return true;
}

// Everything a layout is made of; the PDF information is not.
bool SameLayout(const TReportJob& a, const TReportJob& b)
{
    if (a.Template != b.Template || a.Visible != b.Visible || a.Pictures != b.Pictures ||
        a.Variables.size() != b.Variables.size() || a.AppendedJobs.size() != b.AppendedJobs.size() ||
        !SameTables(a.Tables, b.Tables))
        return false;
    for (size_t i = 0; i < a.Variables.size(); ++i)
        if (a.Variables[i].first != b.Variables[i].first || !SameValue(a.Variables[i].second, b.Variables[i].second))
            return false;
    for (size_t i = 0; i < a.AppendedJobs.size(); ++i)
        if (!SameLayout(a.AppendedJobs[i], b.AppendedJobs[i])) return false;
    return true;
}

bool SamePdfInfo(const TPdfInfo& a, const TPdfInfo& b)
{
    return a.Title == b.Title && a.Author == b.Author && a.Subject == b.Subject && a.Keywords == b.Keywords &&
           a.UserPassword == b.UserPassword && a.OwnerPassword == b.OwnerPassword && a.Permissions == b.Permissions;
}

// What tells a file written by us from one changed since.
struct TFileStamp {
    std::uintmax_t Size = 0;
    fs::file_time_type Time{};
    bool Valid = false;
    bool operator==(const TFileStamp& o) const { return Valid && o.Valid && Size == o.Size && Time == o.Time; }
};

TFileStamp StampOf(const std::string& fileName)
{
    std::error_code e1, e2;
    TFileStamp s;
    s.Size = fs::file_size(fileName, e1);
    s.Time = fs::last_write_time(fileName, e2);
    s.Valid = !e1 && !e2;
    return s;
}

} // namespace

struct TReportService::TLastJob {
    TReportJob Job;  // its Pdf: the information the kept bytes were rendered with
    std::unique_ptr<TReport> Report;
    std::string Pdf;  // empty until rendered
    std::string File;  // where the bytes went last
    TFileStamp Stamp;
};

// The templates given as text lately, parsed: a document's template comes back with each print.
struct TReportService::TParsed {
    static constexpr size_t kKept = 4;
    std::vector<std::pair<std::string, TReportTemplate>> Templates;  // most recent first

    TReportTemplate Load(const std::string& setting)
    {
        const std::string t = Trim(setting);
        if (t.empty() || t[0] != '<') return LoadTemplateSetting(t);
        for (size_t i = 0; i < Templates.size(); ++i) {
            if (Templates[i].first != t) continue;
            if (i > 0) std::rotate(Templates.begin(), Templates.begin() + static_cast<std::ptrdiff_t>(i),
                                   Templates.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return Templates.front().second;
        }
        TReportTemplate parsed = LoadTemplateSetting(t);
        Templates.emplace(Templates.begin(), t, parsed);
        if (Templates.size() > kKept) Templates.pop_back();
        return parsed;
    }
};

TReportService::TReportService(std::function<void(TReport&)> setup)
    : m_setup(std::move(setup)), m_parsed(std::make_unique<TParsed>())
{
}
TReportService::~TReportService() = default;

void TReportService::PrepareJob(const TReportJob& job, TReport& report)
{
    report.Clear();
    if (m_setup) m_setup(report);
    for (const auto& [name, value] : job.Variables) report.SetVariable(name, value);
    report.LoadTemplate(m_parsed->Load(job.Template));
    for (const auto& t : job.Tables) report.SetDataSet(t);
    for (const auto& [name, visible] : job.Visible) report.ObjectByName(name).Visible = visible;
    for (const auto& [name, bytes] : job.Pictures) report.ObjectByName(name).Picture = bytes;
    report.Prepare();
    for (const TReportJob& next : job.AppendedJobs) {
        for (const auto& [name, value] : next.Variables) report.SetVariable(name, value);
        report.LoadTemplate(m_parsed->Load(next.Template));
        for (const auto& t : next.Tables) report.SetDataSet(t);
        for (const auto& [name, visible] : next.Visible) report.ObjectByName(name).Visible = visible;
        for (const auto& [name, bytes] : next.Pictures) report.ObjectByName(name).Picture = bytes;
        report.Prepare(true);
    }
}

TReport& TReportService::Prepared(const TReportJob& job, std::unique_ptr<TReport>& own)
{
    if (m_last && SameLayout(m_last->Job, job)) return *m_last->Report;
    m_last.reset();
    auto report = std::make_unique<TReport>();
    const unsigned long antes = OutsideReads();
    PrepareJob(job, *report);
    if (m_setup || OutsideReads() != antes) {
        own = std::move(report);
        return *own;
    }
    m_last = std::make_unique<TLastJob>();
    m_last->Job = job;
    m_last->Report = std::move(report);
    return *m_last->Report;
}

std::string TReportService::Render(const TReportJob& job, const TReport& report, bool& kept)
{
    kept = m_last && m_last->Report.get() == &report;
    if (kept && !m_last->Pdf.empty() && SamePdfInfo(m_last->Job.Pdf, job.Pdf)) return m_last->Pdf;
    std::string bytes = ExportPdfBytes(report.Prepared(), job.Pdf);
    if (PdfNeedsEncryption(job.Pdf)) bytes = EncryptPdf(bytes, job.Pdf);
    if (kept) {
        m_last->Job.Pdf = job.Pdf;
        m_last->Pdf = bytes;
        m_last->File.clear();
    }
    return bytes;
}

void TReportService::ExportPdf(const TReportJob& job, const std::string& fileName)
{
    std::unique_ptr<TReport> own;
    TReport& report = Prepared(job, own);
    if (!m_last || m_last->Report.get() != &report) {
        // Not kept: straight into the file as ever.
        if (!PdfNeedsEncryption(job.Pdf)) {
            report::ExportPdf(report.Prepared(), fileName, job.Pdf);
            return;
        }
    } else if (!m_last->Pdf.empty() && SamePdfInfo(m_last->Job.Pdf, job.Pdf) && m_last->File == fileName &&
               StampOf(fileName) == m_last->Stamp) {
        return;  // that file holds these bytes already
    }
    // Encrypted in memory first, so that no unprotected copy ever reaches the disk.
    bool kept = false;
    const std::string bytes = Render(job, report, kept);
    const std::string folder = ExtractFilePath(fileName);
    if (!PdfNeedsEncryption(job.Pdf)) {
        // Into the file itself, as the PDF writer writes.
        if (!folder.empty()) ForceDirectories(folder);
        std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out || !FileExists(fileName)) throw EReportError("Não foi possível gravar o PDF " + fileName);
    } else {
        try {
            if (!folder.empty()) ForceDirectories(folder);
            WriteFileBytes(fileName, bytes);
        } catch (const Exception& e) {
            throw EReportError("Não foi possível gravar o PDF " + fileName + ": " + e.Message());
        }
    }
    if (kept && m_last) {
        m_last->File = fileName;
        m_last->Stamp = StampOf(fileName);
    }
}

std::string TReportService::PdfBytes(const TReportJob& job)
{
    std::unique_ptr<TReport> own;
    TReport& report = Prepared(job, own);
    bool kept = false;
    return Render(job, report, kept);
}

void TReportService::Print(const TReportJob& job, const TPrintOptions& options)
{
    std::unique_ptr<TReport> own;
    TReport& report = Prepared(job, own);
    if (options.Preview || options.ShowDialog) ShowReportWindow(report.Prepared(), options);
    else PrintReport(report.Prepared(), options);
}

} // namespace report
