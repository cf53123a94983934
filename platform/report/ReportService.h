#pragma once

// What the libraries without Qt (fiscal documents, payments, devices) see of the report engine: they
// hand over named tables and variables and ask for a PDF or a print. No Qt type appears here; the
// engine in this folder implements IReportService (TReportService in ReportServiceImpl.h), and the
// program gives that object to the libraries that print.

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

// A failure of the report engine: a template that does not read, an unknown dataset, field,
// variable or function, a barcode text that cannot be encoded, an output that cannot be written.
class EReportError : public Exception {
public:
    using Exception::Exception;
};

// A template that is not found; Path() is the last place looked at.
class EReportNotFound : public EReportError {
public:
    EReportNotFound(std::string message, std::string path);
    // The last file name tried.
    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
};

// Rows handed to a report under a name ("Titulo", "LOTES"). Field names compare without regard
// to case; each row holds one value per field, in the order of Fields.
struct TReportTable {
    std::string Name;
    std::vector<std::string> Fields;
    std::vector<std::vector<Variant>> Rows;

    // Appends a row. Throws EReportError naming the table when the count of values is not the
    // count of fields. (Defined here: the libraries without the engine fill tables too.)
    void AddRow(std::vector<Variant> values)
    {
        if (values.size() != Fields.size())
            throw EReportError("Tabela " + Name + ": " + std::to_string(values.size()) + " valores para " +
                               std::to_string(Fields.size()) + " campos");
        Rows.push_back(std::move(values));
    }
    // The position of field `name`, or -1.
    int FieldIndex(std::string_view name) const noexcept
    {
        for (size_t i = 0; i < Fields.size(); ++i)
            if (SameText(Fields[i], name)) return static_cast<int>(i);
        return -1;
    }
};

// How a print reaches the printer.
struct TPrintOptions {
    // The printer's name as the system lists it; empty: the system's default printer.
    std::string Printer;
    int Copies = 1;
    // Show the print dialog before printing (needs a screen).
    bool ShowDialog = false;
    // Show the preview window instead of printing at once (needs a screen).
    bool Preview = false;
    // When not empty the print goes to this PDF file instead of a printer (tests, "print to file").
    std::string OutputFile;
};

// What a reader lets the user of a password-protected PDF do, as bits of TPdfInfo::Permissions
// (the bit values the PDF format gives them).
enum TPdfPermission : unsigned {
    pdfPermPrint = 1u << 2,        // print (at low quality unless pdfPermPrintHigh)
    pdfPermModify = 1u << 3,       // change the document
    pdfPermCopy = 1u << 4,         // copy or extract text and images
    pdfPermAnnotate = 1u << 5,     // add or change notes, fill forms
    pdfPermFillForms = 1u << 8,    // fill existing form fields
    pdfPermAccessibility = 1u << 9, // extract for accessibility (always granted: readers of AES-256 files ignore it)
    pdfPermAssemble = 1u << 10,    // insert, rotate or delete pages
    pdfPermPrintHigh = 1u << 11,   // print at full quality
    pdfPermAll = pdfPermPrint | pdfPermModify | pdfPermCopy | pdfPermAnnotate | pdfPermFillForms |
                 pdfPermAccessibility | pdfPermAssemble | pdfPermPrintHigh,
};

// The document information of a PDF and its protection.
struct TPdfInfo {
    std::string Title;
    std::string Author;   // also the creator
    std::string Subject;
    std::string Keywords;
    // The password asked to open the file. With both passwords empty the file is not encrypted.
    std::string UserPassword;
    // The password that lifts the permissions. Never equal to UserPassword (an error); empty with
    // a user password: a random one nobody knows, so the permissions cannot be lifted.
    std::string OwnerPassword;
    // TPdfPermission bits granted to whoever opens the file with the user password (only applied
    // when the file is encrypted).
    unsigned Permissions = pdfPermAll;
};

// One print asked for by a library.
struct TReportJob {
    // The template: a file path, or the template text itself (a text starting with "<").
    std::string Template;
    std::vector<TReportTable> Tables;
    // Report variables by name (any case), replacing the template's own values.
    std::vector<std::pair<std::string, Variant>> Variables;
    // Objects of the template shown (true) or hidden (false) by name, over the template's setting.
    std::map<std::string, bool> Visible;
    // Image bytes (PNG, JPEG, BMP) for picture objects of the template, by object name.
    std::map<std::string, std::string> Pictures;
    TPdfInfo Pdf;
    // Further documents laid out after this one into the same pages (a print of several invoices),
    // each with its own template, tables, variables, visibility and pictures; Pdf is this job's.
    std::vector<TReportJob> AppendedJobs;
};

// The report engine as the libraries without Qt use it. One job runs at a time per object.
class IReportService {
public:
    virtual ~IReportService() = default;
    // Renders the job and writes it to the PDF file `fileName` (its folder is created), encrypted
    // when job.Pdf has a password. Throws EReportError (EReportNotFound for a missing template
    // file; an owner password equal to the user password) before anything is written.
    virtual void ExportPdf(const TReportJob& job, const std::string& fileName) = 0;
    // Renders the job and returns the bytes of its PDF. Throws as ExportPdf.
    virtual std::string PdfBytes(const TReportJob& job) = 0;
    // Renders the job and prints it, or previews it, as `options` say. Throws as ExportPdf and
    // EReportError naming the printer when it cannot print.
    virtual void Print(const TReportJob& job, const TPrintOptions& options) = 0;
};

} // namespace report
