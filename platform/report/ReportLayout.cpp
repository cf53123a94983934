#include "platform/report/ReportLayout.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <limits>
#include <unordered_map>

namespace report {

namespace {

// A scope with variables and functions only (before or outside a layout).
class TPlainScope : public IExpressionScope {
public:
    explicit TPlainScope(TLayoutInput& in) : m_in(in) {}
    Variant FieldValue(std::string_view ds, std::string_view field) override
    {
        throw EReportError("Campo " + std::string(ds) + "." + std::string(field) + " lido fora da impressão");
    }
    Variant Identifier(std::string_view name) override { return m_in.VariableValue(name); }
    Variant CallFunction(std::string_view name, const std::vector<Variant>& args) override
    {
        auto it = m_in.Functions.find(UpperCase(name));
        if (it == m_in.Functions.end()) throw EReportError("Função " + std::string(name) + " desconhecida");
        return it->second(args);
    }
    Variant AggregateValue(const TAggregate& a) override { throw EReportError(a.Function + " fora de uma banda"); }

private:
    TLayoutInput& m_in;
};

struct TAcc {
    const TAggregate* Agg = nullptr;
    std::string DataSet; // upper case
    Variant Sum;
    Variant Min, Max;
    int64_t Count = 0;
    bool PageScope = false; // sums of the page footer: added once the row's page is known
    void Reset() { Sum = Variant(); Min = Variant(); Max = Variant(); Count = 0; }
};

struct TTableState {
    TReportTable* Table = nullptr;
    int Row = -1;
};

struct TBandOut {
    double Height = 0;
    std::vector<TDrawItem> Items; // relative to the band's top left
};

const TReportBand* FindChild(const TReportBand& b, TBandKind k)
{
    for (const auto& c : b.Children)
        if (c.Kind == k) return &c;
    return nullptr;
}

class TLayoutRun : public TLayout, public IExpressionScope {
public:
    TLayoutRun(const TReportTemplate& t, std::vector<TReportTable>& data, TLayoutInput& in, ITextMeasurer& m)
        : m_t(t), m_in(in), m_measurer(m)
    {
        for (auto& table : data) m_tables[UpperCase(table.Name)] = TTableState{&table, table.Rows.empty() ? -1 : 0};
        for (const auto& b : t.Bands) {
            if (b.Kind == TBandKind::PageHeader) m_pageHeader = &b;
            else if (b.Kind == TBandKind::PageFooter) m_pageFooter = &b;
            else if (b.Kind == TBandKind::ReportTitle) m_title = &b;
            else if (b.Kind == TBandKind::Summary) m_summary = &b;
        }
        RegisterAggregates(t.Bands);
    }

    TPreparedReport Run(int totalPages)
    {
        m_totalPages = totalPages;
        m_out = TPreparedReport{};
        m_out.Name = m_t.Name;
        m_page = 0;
        for (auto& [k, s] : m_tables) s.Row = s.Table->Rows.empty() ? -1 : 0;
        for (auto& a : m_accs) a.second.Reset();
        m_continuous = m_t.Page.Height <= 0;
        m_width = m_t.Page.Width - m_t.Page.MarginLeft - m_t.Page.MarginRight;
        BeginPage(false);
        m_out.Caption = Trim(m_t.Caption);
        if (m_title) {
            const size_t antes = m_out.Pages.empty() ? 0 : m_out.Pages.back().Items.size();
            PrintBand(*m_title);
            if (m_out.Caption.empty() && !m_out.Pages.empty()) m_out.Caption = TitleText(m_out.Pages.back().Items, antes);
        }
        if (m_pageHeader) PrintBand(*m_pageHeader);
        for (const auto& b : m_t.Bands)
            if (b.Kind == TBandKind::MasterData) ProcessData(b, nullptr);
        if (m_summary) PrintBand(*m_summary);
        EndPage();
        return std::move(m_out);
    }

    // ---- IExpressionScope
    Variant FieldValue(std::string_view ds, std::string_view field) override
    {
        auto it = m_tables.find(UpperCase(ds));
        if (it == m_tables.end()) throw EReportError("Dataset " + std::string(ds) + " não encontrado no relatório");
        int f = it->second.Table->FieldIndex(field);
        if (f < 0) throw EReportError("Campo " + std::string(field) + " não encontrado no dataset " + std::string(ds));
        int row = it->second.Row;
        if (row < 0 || row >= static_cast<int>(it->second.Table->Rows.size())) return Variant();
        return it->second.Table->Rows[static_cast<size_t>(row)][static_cast<size_t>(f)];
    }
    Variant Identifier(std::string_view name) override
    {
        std::string u = UpperCase(name);
        if (u == "PAGE#" || u == "PAGE") return Variant(m_page);
        if (u == "TOTALPAGES#" || u == "TOTALPAGES") return Variant(m_totalPages);
        if (u == "LINE#" || u == "LINE") return Variant(m_line);
        return m_in.VariableValue(name);
    }
    Variant CallFunction(std::string_view name, const std::vector<Variant>& args) override
    {
        return TPlainScope(m_in).CallFunction(name, args);
    }
    Variant AggregateValue(const TAggregate& a) override
    {
        auto it = m_accs.find(&a);
        if (it == m_accs.end()) throw EReportError(a.Function + " em um objeto alterado durante a impressão");
        const TAcc& acc = it->second;
        if (a.Function == "COUNT") return Variant(static_cast<long long>(acc.Count));
        if (a.Function == "MIN") return acc.Min;
        if (a.Function == "MAX") return acc.Max;
        Variant sum = acc.Sum.IsNull() ? Variant(0) : acc.Sum;
        if (a.Function == "AVG") {
            if (acc.Count == 0) return Variant(0);
            if (sum.Type() == TVarType::Double) return Variant(sum.AsFloat() / static_cast<double>(acc.Count));
            return Variant(Currency::DivideInt(sum.AsCurrency(), acc.Count, TRoundingMode::HalfUp));
        }
        return sum;
    }

    Variant EvaluateText(std::string_view expression) override { return TExpression::Parse(expression).Evaluate(*this); }

private:
    // ---- aggregates
    void RegisterAggregates(const std::vector<TReportBand>& bands)
    {
        std::string firstMaster;
        for (const auto& b : bands)
            if (b.Kind == TBandKind::MasterData) { firstMaster = b.DataSet; break; }
        for (const auto& b : bands) RegisterBand(b, b.Kind == TBandKind::MasterData ? b.DataSet : firstMaster, &b, firstMaster);
    }
    // `scope`: the band whose start resets the aggregates of `b`'s objects.
    void RegisterBand(const TReportBand& b, const std::string& defaultDs, const TReportBand* scope, const std::string& firstMaster)
    {
        for (const auto& o : b.Objects) {
            for (const std::string* text : {&o.Text, &o.PrintIf}) {
                for (const auto& part : Parts(*text)) {
                    if (!part.IsExpression) continue;
                    for (const TAggregate* a : part.Expression.Aggregates()) AddAcc(a, defaultDs, scope, o.Name);
                }
            }
            if (!o.Bands.empty()) {
                std::string sub;
                for (const auto& sb : o.Bands)
                    if (sb.Kind == TBandKind::MasterData) { sub = sb.DataSet; break; }
                for (const auto& sb : o.Bands) RegisterBand(sb, sb.Kind == TBandKind::MasterData ? sb.DataSet : sub, &sb, sub);
            }
        }
        for (const auto& c : b.Children) {
            if (c.Kind == TBandKind::GroupHeader) {
                RegisterBand(c, b.DataSet, &c, firstMaster); // the group footer is a child of its header
            } else if (c.Kind == TBandKind::GroupFooter) {
                RegisterBand(c, defaultDs, scope, firstMaster);
            } else if (c.Kind == TBandKind::Footer) {
                RegisterBand(c, b.DataSet, &b, firstMaster);
            } else {
                RegisterBand(c, c.DataSet, &c, firstMaster);
            }
        }
    }
    void AddAcc(const TAggregate* a, const std::string& defaultDs, const TReportBand* scope, const std::string& objectName)
    {
        TAcc acc;
        acc.Agg = a;
        acc.DataSet = a->DataSet.empty() ? UpperCase(defaultDs) : a->DataSet;
        if (acc.DataSet.empty()) throw EReportError(a->Function + " do objeto " + objectName + " sem dataset");
        acc.PageScope = scope == m_pageFooter && scope != nullptr;
        m_accs[a] = acc;
        m_byDataSet[acc.DataSet].push_back(&m_accs[a]);
        m_byScope[scope].push_back(&m_accs[a]);
    }
    void ResetScope(const TReportBand* scope)
    {
        auto it = m_byScope.find(scope);
        if (it != m_byScope.end())
            for (TAcc* a : it->second) a->Reset();
    }
    void Accumulate(const std::string& dataSet, bool pageScope)
    {
        auto it = m_byDataSet.find(UpperCase(dataSet));
        if (it == m_byDataSet.end()) return;
        for (TAcc* a : it->second) {
            if (a->PageScope != pageScope) continue;
            ++a->Count;
            if (!a->Agg->Argument) continue;
            Variant v = a->Agg->Argument->Evaluate(*this);
            if (v.IsNull()) continue;
            a->Sum = AddValues(a->Sum, v);
            if (a->Min.IsNull() || Compare(v, a->Min) < 0) a->Min = v;
            if (a->Max.IsNull() || Compare(v, a->Max) > 0) a->Max = v;
        }
    }
    static int Compare(const Variant& a, const Variant& b)
    {
        if (a.IsNumeric() && b.IsNumeric()) {
            if (a.Type() != TVarType::Double && b.Type() != TVarType::Double) return a.AsCurrency() < b.AsCurrency() ? -1 : (a.AsCurrency() > b.AsCurrency() ? 1 : 0);
            return a.AsFloat() < b.AsFloat() ? -1 : (a.AsFloat() > b.AsFloat() ? 1 : 0);
        }
        if (a.Type() == TVarType::String || b.Type() == TVarType::String) return a.AsString().compare(b.AsString());
        return a.AsFloat() < b.AsFloat() ? -1 : (a.AsFloat() > b.AsFloat() ? 1 : 0);
    }

    // ---- text
    const std::vector<TTextPart>& Parts(const std::string& text)
    {
        auto it = m_parts.find(text);
        if (it != m_parts.end()) return it->second;
        return m_parts.emplace(text, ParseTemplateText(text)).first->second;
    }
    std::string EvalText(const std::string& text, const std::string& format)
    {
        const auto& parts = Parts(text);
        if (parts.size() == 1 && !parts[0].IsExpression) return parts[0].Literal;
        std::string out;
        for (const auto& p : parts) out += p.IsExpression ? FormatReportValue(p.Expression.Evaluate(*this), format) : p.Literal;
        return out;
    }
    // A condition or group expression, written bare or with [brackets] ("[A."X"] <> 4"): the
    // brackets are read as parentheses.
    const TExpression& Condition(const std::string& text)
    {
        auto it = m_conditions.find(text);
        if (it != m_conditions.end()) return it->second;
        std::string e;
        char quote = 0;
        for (char c : text) {
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '[') {
                c = '(';
            } else if (c == ']') {
                c = ')';
            }
            e += c;
        }
        return m_conditions.emplace(text, TExpression::Parse(e)).first->second;
    }
    // Empty is true.
    bool EvalCondition(const std::string& text)
    {
        if (Trim(text).empty()) return true;
        return Condition(text).Evaluate(*this).AsBoolean();
    }
    std::string GroupKey(const std::string& condition) { return Condition(condition).Evaluate(*this).AsString(); }

    // ---- bands
    // The text of items[from...] printed in the largest font (the first of those), trimmed.
    static std::string TitleText(const std::vector<TDrawItem>& items, size_t from)
    {
        const TDrawItem* best = nullptr;
        for (size_t i = from; i < items.size(); ++i) {
            const TDrawItem& it = items[i];
            if (it.Kind != TDrawKind::Text || Trim(it.Text).empty()) continue;
            if (!best || it.Font.Size > best->Font.Size) best = &it;
        }
        std::string text = best ? best->Text : std::string();
        for (char& c : text)
            if (c == '\r' || c == '\n') c = ' ';
        return Trim(text);
    }

    TBandOut BuildBand(const TReportBand& band, double width)
    {
        TBandOut out;
        out.Height = band.Height;
        for (const auto& tmplObject : band.Objects) {
            if (!tmplObject.Visible) continue;
            if (!tmplObject.PrintIf.empty() && !EvalCondition(tmplObject.PrintIf)) continue;
            TReportObject o = tmplObject;
            if (m_in.BeforePrint) m_in.BeforePrint(o);
            if (!o.Visible) continue;
            TDrawItem it;
            it.Name = o.Name;
            it.X = o.Left;
            it.Y = o.Top;
            it.W = o.Width;
            it.H = o.Height;
            it.Font = o.Font;
            it.HAlign = o.HAlign;
            it.VAlign = o.VAlign;
            it.WordWrap = o.WordWrap;
            it.Frame = o.Frame;
            it.LineWidth = o.LineWidth;
            it.Color = o.Color;
            it.KeepAspect = o.KeepAspect;
            switch (o.Kind) {
            case TObjectKind::Text:
                it.Kind = TDrawKind::Text;
                it.Text = EvalText(o.Text, o.DisplayFormat);
                if (o.Stretch || band.Stretch) {
                    double h = m_measurer.TextHeight(it.Text, o.Font, o.Width, o.WordWrap);
                    if (h > it.H) it.H = h;
                }
                break;
            case TObjectKind::Line: it.Kind = TDrawKind::Line; break;
            case TObjectKind::Rect: it.Kind = TDrawKind::Rect; break;
            case TObjectKind::Image: {
                it.Kind = TDrawKind::Image;
                if (!o.Picture.empty()) {
                    it.Image = std::make_shared<const std::string>(o.Picture);
                } else {
                    std::string file = Trim(EvalText(o.Text, ""));
                    if (file.empty()) continue;
                    CountOutsideRead();
                    std::string path = ResolvePath(file);
                    if (!FileExists(path)) continue;
                    auto cached = m_images.find(path);
                    if (cached == m_images.end()) cached = m_images.emplace(path, std::make_shared<const std::string>(ReadFileBytes(path))).first;
                    it.Image = cached->second;
                }
                break;
            }
            case TObjectKind::Barcode: {
                it.Kind = TDrawKind::Barcode;
                std::string data = Trim(EvalText(o.Text, ""));
                if (data.empty()) continue;
                try {
                    it.Bars = std::make_shared<const TBarcodePattern>(EncodeBarcode(o.Barcode, data));
                } catch (const EReportError& e) {
                    throw EReportError("Objeto " + o.Name + ": " + e.Message());
                }
                it.Text = o.ShowText ? it.Bars->HumanText : std::string();
                break;
            }
            case TObjectKind::QRCode: {
                it.Kind = TDrawKind::QRCode;
                std::string data = EvalText(o.Text, "");
                if (Trim(data).empty()) continue;
                it.QR = std::make_shared<const TQRMatrix>(EncodeQRCode(data));
                break;
            }
            case TObjectKind::SubReport: {
                std::vector<TDrawItem> items;
                double h = LayoutFlat(o.Bands, o.Width, items);
                for (auto& sub : items) {
                    sub.X += o.Left;
                    sub.Y += o.Top;
                    out.Items.push_back(std::move(sub));
                }
                if (o.Top + h > out.Height) out.Height = o.Top + h;
                continue;
            }
            }
            (void)width;
            if (it.Y + it.H > out.Height && (o.Stretch || band.Stretch)) out.Height = it.Y + it.H;
            out.Items.push_back(std::move(it));
        }
        return out;
    }

    bool ShouldPrint(const TReportBand& band)
    {
        return band.Visible && (band.PrintIf.empty() || EvalCondition(band.PrintIf));
    }

    // `placed` runs once the band's page is known, before it is placed.
    void PrintBand(const TReportBand& band, const std::function<void()>& placed = {})
    {
        if (!ShouldPrint(band)) return;
        if (band.StartNewPage && !m_flat && !m_pageEmpty) NewPage();
        TBandOut b = BuildBand(band, m_flat ? m_flatWidth : m_width);
        Emit(b, placed);
    }

    void Emit(TBandOut& b, const std::function<void()>& placed = {})
    {
        if (m_flat) {
            if (placed) placed();
            for (auto& it : b.Items) {
                it.Y += m_flatY;
                m_flat->push_back(std::move(it));
            }
            m_flatY += b.Height;
            return;
        }
        if (!m_continuous && !m_pageEmpty && m_y + b.Height > m_bottom + 1e-9) NewPage();
        if (placed) placed();
        TPreparedPage& page = m_out.Pages.back();
        for (auto& it : b.Items) {
            it.X += m_t.Page.MarginLeft;
            it.Y += m_y;
            page.Items.push_back(std::move(it));
        }
        m_y += b.Height;
        if (b.Height > 0) m_pageEmpty = false;
    }

    // Lays bands out one under another without pages (sub-reports); returns the height.
    double LayoutFlat(const std::vector<TReportBand>& bands, double width, std::vector<TDrawItem>& items)
    {
        auto* savedFlat = m_flat;
        double savedY = m_flatY, savedW = m_flatWidth;
        m_flat = &items;
        m_flatY = 0;
        m_flatWidth = width;
        for (const auto& b : bands) ResetScope(&b); // each print of the sub-report sums afresh
        for (const auto& b : bands) {
            if (b.Kind == TBandKind::MasterData) ProcessData(b, nullptr);
            else PrintBand(b);
        }
        double h = m_flatY;
        m_flat = savedFlat;
        m_flatY = savedY;
        m_flatWidth = savedW;
        return h;
    }

    void BeginPage(bool header)
    {
        TPreparedPage p;
        p.Width = m_t.Page.Width;
        p.Height = m_continuous ? 0 : m_t.Page.Height;
        m_out.Pages.push_back(std::move(p));
        ++m_page;
        m_y = m_t.Page.MarginTop;
        m_pageEmpty = true;
        double footer = m_pageFooter ? m_pageFooter->Height : 0;
        m_bottom = m_continuous ? std::numeric_limits<double>::max() : m_t.Page.Height - m_t.Page.MarginBottom - footer;
        if (m_pageFooter) ResetScope(m_pageFooter);
        if (header && m_pageHeader) {
            PrintBand(*m_pageHeader);
            m_pageEmpty = true;
        }
    }

    void EndPage()
    {
        if (m_pageFooter && ShouldPrint(*m_pageFooter)) {
            TBandOut b = BuildBand(*m_pageFooter, m_width);
            double y = m_continuous ? m_y : m_t.Page.Height - m_t.Page.MarginBottom - m_pageFooter->Height;
            TPreparedPage& page = m_out.Pages.back();
            for (auto& it : b.Items) {
                it.X += m_t.Page.MarginLeft;
                it.Y += y;
                page.Items.push_back(std::move(it));
            }
            if (m_continuous) m_y += b.Height;
        }
        if (m_continuous) m_out.Pages.back().Height = m_y + m_t.Page.MarginBottom;
    }

    void NewPage()
    {
        EndPage();
        BeginPage(true);
    }

    TTableState& Table(const TReportBand& band)
    {
        auto it = m_tables.find(UpperCase(band.DataSet));
        if (it == m_tables.end()) throw EReportError("Dataset " + band.DataSet + " não encontrado no relatório");
        return it->second;
    }

    std::vector<int> LinkedRows(const TReportBand& detail, const TReportBand* master, TTableState& st)
    {
        std::vector<int> rows;
        int n = static_cast<int>(st.Table->Rows.size());
        std::vector<std::pair<int, Variant>> pairs;
        if (master && !Trim(detail.MasterLink).empty()) {
            for (const std::string& link : SplitString(detail.MasterLink, ';')) {
                auto eq = link.find('=');
                if (eq == std::string::npos) throw EReportError("Ligação mestre-detalhe inválida: " + detail.MasterLink);
                std::string df = Trim(link.substr(0, eq)), mf = Trim(link.substr(eq + 1));
                int idx = st.Table->FieldIndex(df);
                if (idx < 0) throw EReportError("Campo " + df + " não encontrado no dataset " + detail.DataSet);
                pairs.emplace_back(idx, FieldValue(master->DataSet, mf));
            }
        }
        for (int r = 0; r < n; ++r) {
            bool ok = true;
            for (const auto& [idx, v] : pairs)
                if (!(st.Table->Rows[static_cast<size_t>(r)][static_cast<size_t>(idx)] == v)) { ok = false; break; }
            if (ok) rows.push_back(r);
        }
        return rows;
    }

    void ProcessData(const TReportBand& band, const TReportBand* master)
    {
        TTableState& st = Table(band);
        std::vector<int> rows = LinkedRows(band, master, st);
        std::vector<const TReportBand*> groups, details;
        const TReportBand* footer = nullptr;
        for (const auto& c : band.Children) {
            if (c.Kind == TBandKind::GroupHeader) groups.push_back(&c);
            else if (c.Kind == TBandKind::DetailData) details.push_back(&c);
            else if (c.Kind == TBandKind::Footer) footer = &c;
        }
        ResetScope(&band);
        std::vector<std::vector<std::string>> keys(groups.size(), std::vector<std::string>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            st.Row = rows[r];
            for (size_t g = 0; g < groups.size(); ++g) keys[g][r] = GroupKey(groups[g]->Condition);
        }
        int savedLine = m_line;
        for (size_t r = 0; r < rows.size(); ++r) {
            st.Row = rows[r];
            m_line = static_cast<int>(r) + 1;
            size_t open = groups.size();
            for (size_t g = 0; g < groups.size(); ++g)
                if (r == 0 || keys[g][r] != keys[g][r - 1]) { open = g; break; }
            for (size_t g = open; g < groups.size(); ++g) {
                ResetScope(groups[g]);
                PrintBand(*groups[g]);
            }
            // A row whose band does not print is left out of the sums and has no details.
            if (ShouldPrint(band)) {
                Accumulate(band.DataSet, false);
                PrintBand(band, [&] { Accumulate(band.DataSet, true); });
                for (const TReportBand* d : details) ProcessData(*d, &band);
            }
            st.Row = rows[r];
            m_line = static_cast<int>(r) + 1;
            size_t close = groups.size();
            for (size_t g = 0; g < groups.size(); ++g)
                if (r + 1 == rows.size() || keys[g][r] != keys[g][r + 1]) { close = g; break; }
            for (size_t g = groups.size(); g-- > close;)
                if (const TReportBand* gf = FindChild(*groups[g], TBandKind::GroupFooter)) PrintBand(*gf);
        }
        if (footer) PrintBand(*footer);
        m_line = savedLine;
        if (!rows.empty()) st.Row = rows.front();
    }

    const TReportTemplate& m_t;
    TLayoutInput& m_in;
    ITextMeasurer& m_measurer;
    std::map<std::string, TTableState> m_tables;
    std::map<const TAggregate*, TAcc> m_accs;
    std::map<std::string, std::vector<TAcc*>> m_byDataSet;
    std::map<const TReportBand*, std::vector<TAcc*>> m_byScope;
    std::unordered_map<std::string, std::vector<TTextPart>> m_parts;
    std::unordered_map<std::string, TExpression> m_conditions;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> m_images;
    const TReportBand* m_pageHeader = nullptr;
    const TReportBand* m_pageFooter = nullptr;
    const TReportBand* m_title = nullptr;
    const TReportBand* m_summary = nullptr;
    TPreparedReport m_out;
    int m_page = 0, m_totalPages = 0, m_line = 0;
    bool m_continuous = false, m_pageEmpty = true;
    double m_width = 0, m_y = 0, m_bottom = 0;
    std::vector<TDrawItem>* m_flat = nullptr;
    double m_flatY = 0, m_flatWidth = 0;
};

} // namespace

// ------------------------------------------------------------------------------------ variables

bool TLayoutInput::HasVariable(std::string_view name) const noexcept { return Vars.count(UpperCase(name)) != 0; }

void TLayoutInput::SetValue(std::string_view name, Variant v)
{
    TVar& var = Vars[UpperCase(name)];
    var.Value = std::move(v);
    var.IsExpr = false;
    var.Expr = TExpression();
}

void TLayoutInput::SetExpression(std::string_view name, std::string_view expression)
{
    TVar& var = Vars[UpperCase(name)];
    var.Expr = TExpression::Parse(expression);
    var.IsExpr = true;
    var.Value = Variant();
}

Variant TLayoutInput::VariableValue(std::string_view name)
{
    auto it = Vars.find(UpperCase(name));
    if (it == Vars.end()) throw EReportError("Variável " + std::string(name) + " não encontrada no relatório");
    if (!it->second.IsExpr) return it->second.Value;
    if (Depth > 16) throw EReportError("A variável " + std::string(name) + " refere-se a si mesma");
    ++Depth;
    try {
        Variant v;
        if (Active) v = dynamic_cast<IExpressionScope*>(Active) ? it->second.Expr.Evaluate(*dynamic_cast<IExpressionScope*>(Active)) : Variant();
        else {
            TPlainScope scope(*this);
            v = it->second.Expr.Evaluate(scope);
        }
        --Depth;
        return v;
    } catch (...) {
        --Depth;
        throw;
    }
}

Variant TLayoutInput::EvaluateOutside(std::string_view expression)
{
    TPlainScope scope(*this);
    return TExpression::Parse(expression).Evaluate(scope);
}

namespace {

bool UsesPageCount(const std::vector<TReportBand>& bands)
{
    for (const auto& b : bands) {
        for (const auto& o : b.Objects)
            if (ContainsText(o.Text, "TOTALPAGES") || ContainsText(o.PrintIf, "TOTALPAGES") || UsesPageCount(o.Bands)) return true;
        if (ContainsText(b.PrintIf, "TOTALPAGES") || UsesPageCount(b.Children)) return true;
    }
    return false;
}

} // namespace

TPreparedReport RunLayout(const TReportTemplate& tmpl, std::vector<TReportTable>& data, TLayoutInput& input, ITextMeasurer& measurer)
{
    TLayoutRun run(tmpl, data, input, measurer);
    TLayout* saved = input.Active;
    input.Active = &run;
    try {
        // Only a template that shows the page count needs a first pass to count the pages.
        TPreparedReport result = run.Run(0);
        if (UsesPageCount(tmpl.Bands)) result = run.Run(static_cast<int>(result.Pages.size()));
        input.Active = saved;
        return result;
    } catch (...) {
        input.Active = saved;
        throw;
    }
}

} // namespace report
