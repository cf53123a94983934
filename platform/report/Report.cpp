#include "platform/report/Report.h"

#include "platform/report/ReportExpression.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPaint.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

namespace report {

EReportNotFound::EReportNotFound(std::string message, std::string path)
    : EReportError(std::move(message)), m_path(std::move(path))
{
}

namespace {

TReportTable Snapshot(const std::string& name, db::ClientDataSet& ds)
{
    TReportTable t;
    t.Name = name;
    for (const auto& d : ds.FieldDefs()) t.Fields.push_back(d.Name);
    if (!ds.Active()) return t;
    int saved = ds.RecNo();
    ds.First();
    while (!ds.Eof()) {
        std::vector<Variant> row;
        row.reserve(t.Fields.size());
        for (int i = 0; i < ds.FieldCount(); ++i) row.push_back(ds.Fields(i).Value());
        t.Rows.push_back(std::move(row));
        ds.Next();
    }
    if (saved > 0) ds.SetRecNo(saved);
    return t;
}

} // namespace

class TReport::Impl {
public:
    struct TBinding {
        std::string Name;
        db::ClientDataSet* DataSet = nullptr;
        TReportTable Table;
    };

    TReportTemplate Template;
    bool HasTemplate = false;
    std::vector<TBinding> Bindings;
    db::Connection* Connection = nullptr;
    TLayoutInput Input; // variables, functions, handler
    std::shared_ptr<ITextMeasurer> Measurer;
    TPreparedReport Result;

    TBinding* FindBinding(std::string_view name)
    {
        for (auto& b : Bindings)
            if (SameText(b.Name, name)) return &b;
        return nullptr;
    }

    TReportTable RunSql(const TTemplateDataSet& d)
    {
        CountOutsideRead();
        if (!Connection) throw EReportError("O dataset " + d.Name + " do relatório usa SQL e não há conexão");
        db::Query q(*Connection);
        q.SQL(d.Sql);
        for (auto& p : q.Params()) {
            if (!Input.HasVariable(p.Name()))
                throw EReportError("O parâmetro :" + p.Name() + " do dataset " + d.Name + " não tem variável do relatório");
            p.Value(Input.VariableValue(p.Name()));
        }
        q.Open();
        TReportTable t;
        t.Name = d.Name;
        for (int i = 0; i < q.FieldCount(); ++i) t.Fields.push_back(q.Fields(i).FieldName());
        while (!q.Eof()) {
            std::vector<Variant> row;
            row.reserve(t.Fields.size());
            for (int i = 0; i < q.FieldCount(); ++i) row.push_back(q.Fields(i).AsVariant());
            t.Rows.push_back(std::move(row));
            q.Next();
        }
        q.Close();
        return t;
    }

    std::vector<TReportTable> CollectData()
    {
        std::vector<TReportTable> data;
        for (auto& b : Bindings) data.push_back(b.DataSet ? Snapshot(b.Name, *b.DataSet) : b.Table);
        for (const auto& d : Template.DataSets) {
            if (FindBinding(d.Name)) continue;
            if (Trim(d.Sql).empty()) throw EReportError("O dataset " + d.Name + " do relatório não foi informado");
            data.push_back(RunSql(d));
        }
        return data;
    }
};

TReport::TReport() : m_impl(std::make_unique<Impl>()) {}
TReport::~TReport() = default;

void TReport::Clear()
{
    auto functions = m_impl->Input.Functions;
    auto connection = m_impl->Connection;
    auto measurer = m_impl->Measurer;
    m_impl = std::make_unique<Impl>();
    m_impl->Input.Functions = std::move(functions);
    m_impl->Connection = connection;
    m_impl->Measurer = std::move(measurer);
}

void TReport::LoadFromFile(const std::string& path) { LoadTemplate(TReportTemplate::LoadFromFile(path)); }
void TReport::LoadFromText(std::string_view xml) { LoadTemplate(TReportTemplate::Parse(xml)); }

void TReport::LoadTemplate(TReportTemplate tmpl)
{
    for (const auto& v : tmpl.Variables) {
        if (m_impl->Input.HasVariable(v.Name)) continue;
        if (Trim(v.Value).empty()) m_impl->Input.SetValue(v.Name, Variant());
        else m_impl->Input.SetExpression(v.Name, v.Value);
    }
    m_impl->Template = std::move(tmpl);
    m_impl->HasTemplate = true;
}

TReportTemplate& TReport::Template() noexcept { return m_impl->Template; }

TReportObject& TReport::ObjectByName(std::string_view name)
{
    TReportObject* o = m_impl->Template.FindObject(name);
    if (!o) throw EReportError("Objeto " + std::string(name) + " não existe no relatório");
    return *o;
}

void TReport::SetDataSet(std::string_view name, db::ClientDataSet& dataSet)
{
    Impl::TBinding* b = m_impl->FindBinding(name);
    if (!b) b = &m_impl->Bindings.emplace_back();
    b->Name = std::string(name);
    b->DataSet = &dataSet;
    b->Table = {};
}

void TReport::SetDataSet(TReportTable table)
{
    Impl::TBinding* b = m_impl->FindBinding(table.Name);
    if (!b) b = &m_impl->Bindings.emplace_back();
    b->Name = table.Name;
    b->DataSet = nullptr;
    b->Table = std::move(table);
}

void TReport::SetConnection(db::Connection* connection) noexcept { m_impl->Connection = connection; }

void TReport::SetVariable(std::string_view name, Variant value) { m_impl->Input.SetValue(name, std::move(value)); }
void TReport::SetVariableExpression(std::string_view name, std::string_view expression) { m_impl->Input.SetExpression(name, expression); }
Variant TReport::Variable(std::string_view name) { return m_impl->Input.VariableValue(name); }
bool TReport::HasVariable(std::string_view name) const noexcept { return m_impl->Input.HasVariable(name); }

void TReport::AddFunction(std::string_view name, TFunction function) { m_impl->Input.Functions[UpperCase(name)] = std::move(function); }
void TReport::OnBeforePrint(std::function<void(TReportObject&)> handler) { m_impl->Input.BeforePrint = std::move(handler); }

Variant TReport::Evaluate(std::string_view expression)
{
    if (m_impl->Input.Active) return m_impl->Input.Active->EvaluateText(expression);
    return m_impl->Input.EvaluateOutside(expression);
}

void TReport::SetTextMeasurer(std::shared_ptr<ITextMeasurer> measurer) { m_impl->Measurer = std::move(measurer); }

const TPreparedReport& TReport::Prepare(bool append)
{
    if (!m_impl->HasTemplate) throw EReportError("Nenhum modelo de relatório carregado");
    if (!m_impl->Measurer) m_impl->Measurer = MakeFontMeasurer();
    std::vector<TReportTable> data = m_impl->CollectData();
    TPreparedReport pages = RunLayout(m_impl->Template, data, m_impl->Input, *m_impl->Measurer);
    if (!append) m_impl->Result = TPreparedReport{};
    m_impl->Result.Name = m_impl->Template.Name;
    // Reports appended to one preview keep the first one's caption.
    if (m_impl->Result.Caption.empty()) m_impl->Result.Caption = pages.Caption;
    for (auto& p : pages.Pages) m_impl->Result.Pages.push_back(std::move(p));
    return m_impl->Result;
}

const TPreparedReport& TReport::Prepared() const noexcept { return m_impl->Result; }

} // namespace report
