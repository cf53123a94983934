#pragma once

// Inside the report folder only: the band layout behind TReport::Prepare().

#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExpression.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class TLayout;

// What the program gave the report besides its template and data.
struct TLayoutInput {
    struct TVar {
        Variant Value;
        TExpression Expr;
        bool IsExpr = false;
    };
    std::map<std::string, TVar> Vars; // by upper-case name
    std::map<std::string, TReport::TFunction> Functions;
    std::function<void(TReportObject&)> BeforePrint;
    // The layout running now (for Evaluate() from a handler), or null.
    TLayout* Active = nullptr;
    int Depth = 0; // guards variables that refer to themselves

    bool HasVariable(std::string_view name) const noexcept;
    void SetValue(std::string_view name, Variant v);
    void SetExpression(std::string_view name, std::string_view expression);
    // Throws EReportError for an unknown variable.
    Variant VariableValue(std::string_view name);
    Variant EvaluateOutside(std::string_view expression);
};

// Lays the template out over `data`; a template that shows TotalPages is laid out twice, the
// first pass counting the pages.
TPreparedReport RunLayout(const TReportTemplate& tmpl, std::vector<TReportTable>& data, TLayoutInput& input, ITextMeasurer& measurer);

// The layout's expression scope, exposed for TReport::Evaluate().
class TLayout {
public:
    virtual ~TLayout() = default;
    virtual Variant EvaluateText(std::string_view expression) = 0;
};

} // namespace report
