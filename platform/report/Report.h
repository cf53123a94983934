#pragma once

// The report engine: a template, the datasets bound to it by name, variables and functions;
// Prepare() lays the bands out into pages, which ReportOutput.h writes to PDF, PNG or a printer.

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportService.h"
#include "platform/report/ReportTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
}

namespace report {

// Measures text for stretching objects: the height in millimetres that `text` takes in `font`
// when wrapped (or not) within `width` millimetres.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual double TextHeight(const std::string& text, const TReportFont& font, double width, bool wordWrap) = 0;
};

// A report being built and run. One thread at a time.
class TReport {
public:
    using TFunction = std::function<Variant(const std::vector<Variant>&)>;

    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // Drops the template, datasets, variables and the prepared pages; registered functions and
    // the connection stay.
    void Clear();
    // Loads a template file (EReportNotFound when missing), a template text, or a template made
    // in code. The template's variables are set to their values; variables already set by the
    // program keep the program's value.
    void LoadFromFile(const std::string& path);
    void LoadFromText(std::string_view xml);
    void LoadTemplate(TReportTemplate tmpl);
    // The loaded template (objects may be changed before Prepare()).
    TReportTemplate& Template() noexcept;
    // The object `name` of the template; throws EReportError naming it when there is none.
    TReportObject& ObjectByName(std::string_view name);

    // Binds a client dataset to the template's dataset `name` (any case). Its visible rows are
    // read at Prepare(), so the program may fill it after binding; the dataset must outlive
    // Prepare(), and its current row is restored afterwards.
    void SetDataSet(std::string_view name, db::ClientDataSet& dataSet);
    // Binds rows held by the report itself under table.Name.
    void SetDataSet(TReportTable table);
    // The connection for the template's SQL datasets (must outlive Prepare()).
    void SetConnection(db::Connection* connection) noexcept;

    // Sets a report variable (any case) to a value.
    void SetVariable(std::string_view name, Variant value);
    // Sets a report variable to an expression, evaluated when read ("'S'" is the text S).
    // Throws EReportError for a faulty expression.
    void SetVariableExpression(std::string_view name, std::string_view expression);
    // The value of a variable; throws EReportError for an unknown name.
    Variant Variable(std::string_view name);
    bool HasVariable(std::string_view name) const noexcept;

    // Registers a function (name in any case) that expressions may call.
    void AddFunction(std::string_view name, TFunction function);
    // Called before each object is printed with a copy the handler may change (Visible, Text,
    // Picture); field values of the current rows are readable through Evaluate(). A template that
    // shows TotalPages is laid out twice, and the handler then runs in both passes.
    void OnBeforePrint(std::function<void(TReportObject&)> handler);
    // Evaluates an expression against the current state of the report (while preparing: the
    // current rows). Throws EReportError.
    Variant Evaluate(std::string_view expression);

    // The measurer used for stretching (by default one on Qt's font metrics).
    void SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer);

    // Lays the report out. With `append`, the pages are added after those of the last
    // preparation (several documents in one print). Throws EReportError: no template, a dataset
    // neither bound nor given SQL, SQL without a connection, a faulty expression or barcode; and
    // what the database throws for an SQL dataset. The previous pages are kept on failure.
    const TPreparedReport& Prepare(bool append = false);
    // The pages of the last preparation.
    const TPreparedReport& Prepared() const noexcept;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace report
