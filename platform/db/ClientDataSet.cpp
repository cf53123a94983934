#include "platform/db/ClientDataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace db {

namespace {

struct TRow {
    std::vector<Variant> values;
    std::vector<Variant> original;
    TUpdateStatus status = TUpdateStatus::usUnmodified;
};

bool SameValue(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    return a.Type() == b.Type() && a == b;
}

std::string UpperAscii(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsPlainIdentifier(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) return false;
    return true;
}

// An upper-case name is quoted so that a column called like a keyword still works; any other name is
// left for the server to upper-case.
std::string SqlName(const std::string& name)
{
    if (!IsPlainIdentifier(name)) throw EDatabaseError("'" + name + "' is not a plain table or field name");
    if (UpperAscii(name) == name) return "\"" + name + "\"";
    return name;
}

std::vector<std::string> SplitFields(std::string_view s)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(';', start);
        if (end == std::string_view::npos) end = s.size();
        std::string part(s.substr(start, end - start));
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

} // namespace

class ClientDataSet::Impl {
public:
    std::vector<TFieldDef> defs;
    std::vector<std::unique_ptr<TClientField>> fields;
    std::vector<std::unique_ptr<TRow>> rows;
    std::vector<size_t> visible; // indices into rows
    int cur = -1;                // index into visible
    bool eof = true;
    bool bof = true;
    TDataSetState state = TDataSetState::dsInactive;
    std::vector<Variant> buffer;
    size_t insertAt = 0;
    std::function<bool(const TRecordView&)> filter;
    std::function<void(TClientField&)> onFieldChange;
    std::map<int, std::function<void(TClientField&)>> onChange;
    std::function<void(ClientDataSet&)> beforePost;
    std::function<void(ClientDataSet&)> afterScroll;
    Variant nullValue;

    void Rebuild(ClientDataSet& ds);
    void RequireActive() const;
    void Scrolled(ClientDataSet& ds);
};

// ------------------------------------------------------------------------------------ TClientField

const std::string& TClientField::FieldName() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Name; }
TFieldType TClientField::DataType() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].DataType; }
int TClientField::Size() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Size; }
int TClientField::Scale() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Scale; }

const Variant& TClientField::Value() const
{
    ClientDataSet::Impl& d = *m_dataSet->m_impl;
    if (d.state == TDataSetState::dsEdit || d.state == TDataSetState::dsInsert) return d.buffer[static_cast<size_t>(m_index)];
    if (d.cur < 0 || d.cur >= static_cast<int>(d.visible.size())) return d.nullValue;
    return d.rows[d.visible[static_cast<size_t>(d.cur)]]->values[static_cast<size_t>(m_index)];
}

bool TClientField::IsNull() const { return Value().IsNull(); }

namespace {

Variant Coerce(const TFieldDef& def, const Variant& v)
{
    if (v.IsNull()) return v;
    try {
        switch (def.DataType) {
        case TFieldType::ftString:
        case TFieldType::ftFixedChar:
        case TFieldType::ftMemo:
        case TFieldType::ftBlob:
        case TFieldType::ftUnknown: return Variant(v.AsString());
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint: return Variant(static_cast<long long>(v.AsInt64()));
        case TFieldType::ftBCD: return Variant(v.AsCurrency().RoundTo(def.Scale, TRoundingMode::HalfUp));
        case TFieldType::ftFloat: return Variant(v.AsFloat());
        case TFieldType::ftDate: return Variant::Date(DateOf(v.AsDateTime()));
        case TFieldType::ftTime: return Variant::Time(TimeOf(v.AsDateTime()));
        case TFieldType::ftDateTime: return Variant(v.AsDateTime());
        case TFieldType::ftBoolean: return Variant(v.AsBoolean());
        }
    } catch (const EConvertError& e) {
        throw EDatabaseError("Field '" + def.Name + "': " + e.Message());
    }
    return v;
}

} // namespace

void TClientField::SetValue(const Variant& v)
{
    ClientDataSet::Impl& d = *m_dataSet->m_impl;
    if (d.state != TDataSetState::dsEdit && d.state != TDataSetState::dsInsert)
        throw EDatabaseError("Dataset not in edit or insert mode (field '" + FieldName() + "')");
    d.buffer[static_cast<size_t>(m_index)] = Coerce(d.defs[static_cast<size_t>(m_index)], v);
    auto it = d.onChange.find(m_index);
    if (it != d.onChange.end() && it->second) it->second(*this);
    if (d.onFieldChange) d.onFieldChange(*this);
}

// ------------------------------------------------------------------------------------- TRecordView

const Variant& TRecordView::operator[](std::string_view name) const
{
    int i = m_dataSet->FieldIndex(name);
    if (i < 0) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return (*m_values)[static_cast<size_t>(i)];
}

// ----------------------------------------------------------------------------------- ClientDataSet

ClientDataSet::ClientDataSet() : m_impl(std::make_unique<Impl>()) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::Impl::Rebuild(ClientDataSet& ds)
{
    visible.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRow& r = *rows[i];
        if (r.status == TUpdateStatus::usDeleted) continue;
        if (filter && !filter(TRecordView(&ds, &r.values))) continue;
        visible.push_back(i);
    }
}

void ClientDataSet::Impl::RequireActive() const
{
    if (state == TDataSetState::dsInactive) throw EDatabaseError("Dataset is not open");
}

void ClientDataSet::Impl::Scrolled(ClientDataSet& ds)
{
    if (afterScroll) afterScroll(ds);
}

void ClientDataSet::CreateDataSet(std::vector<TFieldDef> defs)
{
    Close();
    for (size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].DataType == TFieldType::ftBCD && (defs[i].Scale < 0 || defs[i].Scale > 4))
            throw EDatabaseError("Field '" + defs[i].Name + "': ftBCD takes 0 to 4 decimals");
        for (size_t k = 0; k < i; ++k)
            if (SameName(defs[k].Name, defs[i].Name)) throw EDatabaseError("Field '" + defs[i].Name + "' defined twice");
    }
    m_impl->defs = std::move(defs);
    for (size_t i = 0; i < m_impl->defs.size(); ++i)
        m_impl->fields.emplace_back(new TClientField(this, static_cast<int>(i)));
    m_impl->state = TDataSetState::dsBrowse;
    m_impl->Rebuild(*this);
    First();
}

void ClientDataSet::Open(Query& query)
{
    query.Open();
    std::vector<TFieldDef> defs;
    for (int i = 0; i < query.FieldCount(); ++i) {
        const TField& f = query.Fields(i);
        TFieldDef def{f.FieldName(), f.DataType(), f.Size(), f.Scale()};
        if (def.DataType == TFieldType::ftBCD && def.Scale > 4) def.DataType = TFieldType::ftFloat;
        defs.push_back(def);
    }
    std::vector<std::unique_ptr<TRow>> rows;
    try {
        while (!query.Eof()) {
            auto row = std::make_unique<TRow>();
            row->values.reserve(defs.size());
            for (int i = 0; i < query.FieldCount(); ++i) row->values.push_back(query.Fields(i).AsVariant());
            row->original = row->values;
            rows.push_back(std::move(row));
            query.Next();
        }
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();
    CreateDataSet(std::move(defs));
    m_impl->rows = std::move(rows);
    m_impl->Rebuild(*this);
    First();
}

void ClientDataSet::Close() noexcept
{
    Impl& d = *m_impl;
    d.defs.clear();
    d.fields.clear();
    d.rows.clear();
    d.visible.clear();
    d.buffer.clear();
    d.cur = -1;
    d.eof = d.bof = true;
    d.state = TDataSetState::dsInactive;
}

bool ClientDataSet::Active() const noexcept { return m_impl->state != TDataSetState::dsInactive; }
TDataSetState ClientDataSet::State() const noexcept { return m_impl->state; }
const std::vector<TFieldDef>& ClientDataSet::FieldDefs() const noexcept { return m_impl->defs; }
int ClientDataSet::FieldCount() const noexcept { return static_cast<int>(m_impl->defs.size()); }

int ClientDataSet::FieldIndex(std::string_view name) const noexcept
{
    for (size_t i = 0; i < m_impl->defs.size(); ++i)
        if (SameName(m_impl->defs[i].Name, name)) return static_cast<int>(i);
    return -1;
}

TClientField* ClientDataSet::FindField(std::string_view name) noexcept
{
    int i = FieldIndex(name);
    return i < 0 ? nullptr : m_impl->fields[static_cast<size_t>(i)].get();
}

TClientField& ClientDataSet::FieldByName(std::string_view name)
{
    TClientField* f = FindField(name);
    if (!f) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return *f;
}

TClientField& ClientDataSet::Fields(int index)
{
    if (index < 0 || index >= FieldCount()) throw EDatabaseError("Field index " + std::to_string(index) + " out of range");
    return *m_impl->fields[static_cast<size_t>(index)];
}

void ClientDataSet::First()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.cur = d.visible.empty() ? -1 : 0;
    d.bof = true;
    d.eof = d.visible.empty();
    d.Scrolled(*this);
}

void ClientDataSet::Last()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.cur = static_cast<int>(d.visible.size()) - 1;
    d.eof = true;
    d.bof = d.visible.empty();
    d.Scrolled(*this);
}

void ClientDataSet::Next()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    if (d.cur + 1 < static_cast<int>(d.visible.size())) {
        ++d.cur;
        d.bof = false;
        d.eof = false;
        d.Scrolled(*this);
    } else {
        d.eof = true;
    }
}

void ClientDataSet::Prior()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    if (d.cur > 0) {
        --d.cur;
        d.bof = false;
        d.eof = false;
        d.Scrolled(*this);
    } else {
        d.bof = true;
    }
}

bool ClientDataSet::Eof() const noexcept { return m_impl->eof; }
bool ClientDataSet::Bof() const noexcept { return m_impl->bof; }
int ClientDataSet::RecNo() const noexcept { return m_impl->visible.empty() ? 0 : m_impl->cur + 1; }
int ClientDataSet::RecordCount() const noexcept { return static_cast<int>(m_impl->visible.size()); }

void ClientDataSet::SetRecNo(int recNo)
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    if (recNo < 1 || recNo > static_cast<int>(d.visible.size()))
        throw EDatabaseError("Record " + std::to_string(recNo) + " out of range");
    d.cur = recNo - 1;
    d.bof = d.eof = false;
    d.Scrolled(*this);
}

bool ClientDataSet::Locate(std::string_view fields, const std::vector<Variant>& values, TLocateOptions options)
{
    Impl& d = *m_impl;
    d.RequireActive();
    std::vector<std::string> names = SplitFields(fields);
    if (names.size() != values.size())
        throw EDatabaseError("Locate: " + std::to_string(names.size()) + " fields and " + std::to_string(values.size()) + " values");
    std::vector<int> idx;
    for (const std::string& n : names) {
        int i = FieldIndex(n);
        if (i < 0) throw EDatabaseError("Field '" + n + "' not found");
        idx.push_back(i);
    }
    Post();
    for (size_t v = 0; v < d.visible.size(); ++v) {
        const TRow& r = *d.rows[d.visible[v]];
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const TFieldDef& def = d.defs[static_cast<size_t>(idx[k])];
            const Variant& have = r.values[static_cast<size_t>(idx[k])];
            const Variant& want = values[k];
            if (have.IsNull() || want.IsNull()) {
                all = have.IsNull() && want.IsNull();
                continue;
            }
            bool text = def.DataType == TFieldType::ftString || def.DataType == TFieldType::ftFixedChar ||
                        def.DataType == TFieldType::ftMemo;
            if (text) {
                std::string a = have.AsString(), b = want.AsString();
                if (options.CaseInsensitive) {
                    a = UpperAscii(a);
                    b = UpperAscii(b);
                }
                all = options.PartialKey ? a.compare(0, b.size(), b) == 0 : a == b;
            } else {
                try {
                    all = Coerce(def, want) == have;
                } catch (const EDatabaseError&) {
                    all = false;
                }
            }
        }
        if (all) {
            d.cur = static_cast<int>(v);
            d.bof = d.eof = false;
            d.Scrolled(*this);
            return true;
        }
    }
    return false;
}

void ClientDataSet::Edit()
{
    Impl& d = *m_impl;
    d.RequireActive();
    if (d.state == TDataSetState::dsEdit || d.state == TDataSetState::dsInsert) return;
    if (d.visible.empty()) throw EDatabaseError("Cannot edit an empty dataset");
    d.buffer = d.rows[d.visible[static_cast<size_t>(d.cur)]]->values;
    d.state = TDataSetState::dsEdit;
}

void ClientDataSet::Append()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.buffer.assign(d.defs.size(), Variant());
    d.insertAt = d.rows.size();
    d.state = TDataSetState::dsInsert;
}

void ClientDataSet::Insert()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.buffer.assign(d.defs.size(), Variant());
    d.insertAt = d.visible.empty() ? d.rows.size() : d.visible[static_cast<size_t>(d.cur)];
    d.state = TDataSetState::dsInsert;
}

void ClientDataSet::Post()
{
    Impl& d = *m_impl;
    if (d.state != TDataSetState::dsEdit && d.state != TDataSetState::dsInsert) return;
    if (d.beforePost) d.beforePost(*this);
    size_t rowIndex = 0;
    if (d.state == TDataSetState::dsEdit) {
        rowIndex = d.visible[static_cast<size_t>(d.cur)];
        TRow& r = *d.rows[rowIndex];
        r.values = std::move(d.buffer);
        if (r.status == TUpdateStatus::usUnmodified) r.status = TUpdateStatus::usModified;
    } else {
        auto r = std::make_unique<TRow>();
        r->values = std::move(d.buffer);
        r->original.assign(d.defs.size(), Variant());
        r->status = TUpdateStatus::usInserted;
        rowIndex = d.insertAt;
        d.rows.insert(d.rows.begin() + static_cast<std::ptrdiff_t>(rowIndex), std::move(r));
    }
    d.buffer.clear();
    d.state = TDataSetState::dsBrowse;
    d.Rebuild(*this);
    auto it = std::find(d.visible.begin(), d.visible.end(), rowIndex);
    if (it != d.visible.end()) {
        d.cur = static_cast<int>(it - d.visible.begin());
    } else {
        // The filter hides the row just kept.
        d.cur = std::min<int>(d.cur, static_cast<int>(d.visible.size()) - 1);
        if (d.cur < 0 && !d.visible.empty()) d.cur = 0;
    }
    d.eof = d.visible.empty();
    d.bof = d.visible.empty();
}

void ClientDataSet::Cancel() noexcept
{
    Impl& d = *m_impl;
    if (d.state != TDataSetState::dsEdit && d.state != TDataSetState::dsInsert) return;
    d.buffer.clear();
    d.state = TDataSetState::dsBrowse;
}

void ClientDataSet::Delete()
{
    Impl& d = *m_impl;
    d.RequireActive();
    if (d.state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (d.visible.empty()) throw EDatabaseError("Cannot delete from an empty dataset");
    size_t rowIndex = d.visible[static_cast<size_t>(d.cur)];
    if (d.rows[rowIndex]->status == TUpdateStatus::usInserted)
        d.rows.erase(d.rows.begin() + static_cast<std::ptrdiff_t>(rowIndex));
    else
        d.rows[rowIndex]->status = TUpdateStatus::usDeleted;
    d.Rebuild(*this);
    d.cur = std::min<int>(d.cur, static_cast<int>(d.visible.size()) - 1);
    d.eof = d.bof = d.visible.empty();
    d.Scrolled(*this);
}

TUpdateStatus ClientDataSet::UpdateStatus() const
{
    const Impl& d = *m_impl;
    if (d.state == TDataSetState::dsInsert) return TUpdateStatus::usInserted;
    if (d.visible.empty()) return TUpdateStatus::usUnmodified;
    return d.rows[d.visible[static_cast<size_t>(d.cur)]]->status;
}

int ClientDataSet::ChangeCount() const noexcept
{
    int n = 0;
    for (const auto& r : m_impl->rows)
        if (r->status != TUpdateStatus::usUnmodified) ++n;
    return n;
}

void ClientDataSet::SetFilter(std::function<bool(const TRecordView&)> predicate)
{
    Impl& d = *m_impl;
    Post();
    d.filter = std::move(predicate);
    if (d.state == TDataSetState::dsInactive) return;
    d.Rebuild(*this);
    First();
}

bool ClientDataSet::Filtered() const noexcept { return static_cast<bool>(m_impl->filter); }

Currency ClientDataSet::Sum(std::string_view field) const
{
    const Impl& d = *m_impl;
    int i = FieldIndex(field);
    if (i < 0) throw EDatabaseError("Field '" + std::string(field) + "' not found");
    TFieldType t = d.defs[static_cast<size_t>(i)].DataType;
    if (t != TFieldType::ftBCD && t != TFieldType::ftSmallint && t != TFieldType::ftInteger && t != TFieldType::ftLargeint)
        throw EDatabaseError("Field '" + std::string(field) + "' is not an exact number (" + FieldTypeName(t) + ")");
    Currency total;
    for (size_t r : d.visible) {
        const Variant& v = d.rows[r]->values[static_cast<size_t>(i)];
        if (!v.IsNull()) total += v.AsCurrency();
    }
    return total;
}

void ClientDataSet::OnFieldChange(std::function<void(TClientField&)> handler) { m_impl->onFieldChange = std::move(handler); }

void ClientDataSet::OnChange(std::string_view field, std::function<void(TClientField&)> handler)
{
    int i = FieldIndex(field);
    if (i < 0) throw EDatabaseError("Field '" + std::string(field) + "' not found");
    m_impl->onChange[i] = std::move(handler);
}

void ClientDataSet::BeforePost(std::function<void(ClientDataSet&)> handler) { m_impl->beforePost = std::move(handler); }
void ClientDataSet::AfterScroll(std::function<void(ClientDataSet&)> handler) { m_impl->afterScroll = std::move(handler); }

void ClientDataSet::MergeChangeLog() noexcept
{
    Impl& d = *m_impl;
    std::erase_if(d.rows, [](const std::unique_ptr<TRow>& r) { return r->status == TUpdateStatus::usDeleted; });
    for (auto& r : d.rows) {
        r->status = TUpdateStatus::usUnmodified;
        r->original = r->values;
    }
    if (d.state == TDataSetState::dsInactive) return;
    d.Rebuild(*this);
    d.cur = std::min<int>(std::max(d.cur, 0), static_cast<int>(d.visible.size()) - 1);
}

void ClientDataSet::CancelUpdates() noexcept
{
    Impl& d = *m_impl;
    Cancel();
    std::erase_if(d.rows, [](const std::unique_ptr<TRow>& r) { return r->status == TUpdateStatus::usInserted; });
    for (auto& r : d.rows) {
        r->status = TUpdateStatus::usUnmodified;
        r->values = r->original;
    }
    if (d.state == TDataSetState::dsInactive) return;
    d.Rebuild(*this);
    d.cur = d.visible.empty() ? -1 : 0;
    d.eof = d.bof = d.visible.empty();
}

void ClientDataSet::ApplyUpdates(Connection& connection, const std::string& table, const std::vector<std::string>& keyFields)
{
    Post();
    TTransactionScope scope(connection);
    ApplyUpdates(scope.GetTransaction(), table, keyFields);
    scope.Commit();
    MergeChangeLog();
}

void ClientDataSet::ApplyUpdates(Transaction& transaction, const std::string& table, const std::vector<std::string>& keyFields)
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    const std::string tableSql = SqlName(table);
    if (keyFields.empty()) throw EDatabaseError("ApplyUpdates of table " + table + ": no key fields given");
    std::vector<size_t> keys;
    for (const std::string& k : keyFields) {
        int i = FieldIndex(k);
        if (i < 0) throw EDatabaseError("ApplyUpdates of table " + table + ": key field '" + k + "' not found");
        keys.push_back(static_cast<size_t>(i));
    }
    std::vector<std::string> names;
    for (const TFieldDef& def : d.defs) names.push_back(def.InUpdate ? SqlName(def.Name) : std::string());

    std::map<std::string, std::unique_ptr<Query>> statements;
    auto queryFor = [&](const std::string& sql) -> Query& {
        auto& q = statements[sql];
        if (!q) {
            q = std::make_unique<Query>(transaction.GetConnection(), &transaction);
            q->SQL(sql);
        }
        return *q;
    };
    auto keyText = [&](const TRow& r) {
        const std::vector<Variant>& src = r.status == TUpdateStatus::usInserted ? r.values : r.original;
        std::string s;
        for (size_t k : keys) {
            if (!s.empty()) s += ", ";
            s += d.defs[k].Name + "=" + (src[k].IsNull() ? std::string("null") : src[k].AsString());
        }
        return s;
    };
    auto whereByKey = [&](std::string& sql) {
        sql += " WHERE ";
        for (size_t n = 0; n < keys.size(); ++n) {
            if (n) sql += " AND ";
            sql += SqlName(d.defs[keys[n]].Name) + " IS NOT DISTINCT FROM :K" + std::to_string(n);
        }
    };
    auto bindKeys = [&](Query& q, const TRow& r) {
        for (size_t n = 0; n < keys.size(); ++n) q.ParamByName("K" + std::to_string(n)).Value(r.original[keys[n]]);
    };

    auto applyRow = [&](const TRow& r) {
        if (r.status == TUpdateStatus::usDeleted) {
            std::string sql = "DELETE FROM " + tableSql;
            whereByKey(sql);
            Query& q = queryFor(sql);
            bindKeys(q, r);
            if (q.ExecSQL() == 0) throw EDatabaseError("no row was found to delete (changed or deleted by another user)");
        } else if (r.status == TUpdateStatus::usModified) {
            std::string sql = "UPDATE " + tableSql + " SET ";
            std::vector<size_t> changed;
            for (size_t i = 0; i < d.defs.size(); ++i) {
                if (names[i].empty() || SameValue(r.values[i], r.original[i])) continue;
                if (!changed.empty()) sql += ", ";
                sql += names[i] + " = :V" + std::to_string(i);
                changed.push_back(i);
            }
            if (changed.empty()) return;
            whereByKey(sql);
            Query& q = queryFor(sql);
            for (size_t i : changed) q.ParamByName("V" + std::to_string(i)).Value(r.values[i]);
            bindKeys(q, r);
            if (q.ExecSQL() == 0) throw EDatabaseError("no row was found to update (changed or deleted by another user)");
        } else if (r.status == TUpdateStatus::usInserted) {
            std::string cols, vals;
            std::vector<size_t> given;
            for (size_t i = 0; i < d.defs.size(); ++i) {
                if (names[i].empty() || r.values[i].IsNull()) continue;
                if (!given.empty()) {
                    cols += ", ";
                    vals += ", ";
                }
                cols += names[i];
                vals += ":V" + std::to_string(i);
                given.push_back(i);
            }
            std::string sql = given.empty() ? "INSERT INTO " + tableSql + " DEFAULT VALUES"
                                            : "INSERT INTO " + tableSql + " (" + cols + ") VALUES (" + vals + ")";
            Query& q = queryFor(sql);
            for (size_t i : given) q.ParamByName("V" + std::to_string(i)).Value(r.values[i]);
            q.ExecSQL();
        }
    };

    // Deletions first, so that a key freed by a deleted row can be taken by an inserted one.
    for (TUpdateStatus pass : {TUpdateStatus::usDeleted, TUpdateStatus::usModified, TUpdateStatus::usInserted}) {
        for (const auto& row : d.rows) {
            if (row->status != pass) continue;
            try {
                applyRow(*row);
            } catch (const EDatabaseError& e) {
                std::string where = "table " + table + ", row " + keyText(*row);
                if (dynamic_cast<const EConnectionLost*>(&e))
                    throw EConnectionLost(e.Message() + " (" + where + ")", e.GdsCode(), e.SqlCode(), e.FirebirdText());
                if (e.GdsCode() != 0)
                    throw EDatabaseError(e.Message() + " (" + where + ")", e.GdsCode(), e.SqlCode(), e.FirebirdText());
                throw EDatabaseError("ApplyUpdates of " + where + ": " + e.Message());
            }
        }
    }
}

} // namespace db
