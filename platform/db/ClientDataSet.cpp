#include "platform/db/ClientDataSetImpl.h"

namespace db {

TSubscription::TSubscription(TSubscription&& other) noexcept
    : m_registry(std::move(other.m_registry)), m_id(std::exchange(other.m_id, 0))
{
}

TSubscription& TSubscription::operator=(TSubscription&& other) noexcept
{
    if (this != &other) {
        Unsubscribe();
        m_registry = std::move(other.m_registry);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

TSubscription::~TSubscription() { Unsubscribe(); }

void TSubscription::Unsubscribe() noexcept
{
    if (auto r = m_registry.lock()) r->Remove(m_id);
    m_registry.reset();
    m_id = 0;
}

bool TSubscription::Subscribed() const noexcept { return m_id != 0 && !m_registry.expired(); }

// ------------------------------------------------------------------------------------------- Impl

// ------------------------------------------------------------------------------------ TClientField

const std::string& TClientField::FieldName() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Name; }
TFieldType TClientField::DataType() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].DataType; }
int TClientField::Size() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Size; }
int TClientField::Scale() const noexcept { return m_dataSet->m_impl->defs[static_cast<size_t>(m_index)].Scale; }

const Variant& TClientField::Value() const
{
    ClientDataSet::Impl& d = *m_dataSet->m_impl;
    if (d.Editing()) return d.buffer[static_cast<size_t>(m_index)];
    if (d.cur < 0 || d.cur >= static_cast<int>(d.visible.size())) return d.nullValue;
    return d.rows[d.visible[static_cast<size_t>(d.cur)]]->values[static_cast<size_t>(m_index)];
}

bool TClientField::IsNull() const { return Value().IsNull(); }

void TClientField::SetValue(const Variant& v)
{
    ClientDataSet::Impl& d = *m_dataSet->m_impl;
    if (!d.Editing()) throw EDatabaseError("Dataset not in edit or insert mode (field '" + FieldName() + "')");
    if (m_readOnly) throw EDatabaseError("Field '" + FieldName() + "' cannot be modified");
    d.buffer[static_cast<size_t>(m_index)] = Coerce(d.defs[static_cast<size_t>(m_index)], v);
    std::exception_ptr err;
    auto it = d.onChange.find(m_index);
    if (it != d.onChange.end()) {
        // Held here: the handler may replace itself.
        const auto handler = it->second;
        try {
            (*handler)(*this);
        } catch (...) {
            err = std::current_exception();
        }
    }
    d.Tell(err, [&](TDataSetEvents& ev) {
        if (ev.FieldChanged) ev.FieldChanged(*this);
    });
    ClientDataSet::Impl::Raise(err);
}

// ------------------------------------------------------------------------------------- TRecordView

const Variant& TRecordView::operator[](std::string_view name) const
{
    int i = m_dataSet->FieldIndex(name);
    if (i < 0) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return (*m_values)[static_cast<size_t>(i)];
}

// ----------------------------------------------------------------------------------- ClientDataSet

ClientDataSet::ClientDataSet() : m_impl(std::make_unique<Impl>(this)) {}
ClientDataSet::~ClientDataSet() = default;

bool ClientDataSet::Impl::Less(size_t a, size_t b) const
{
    for (size_t k : indexFields) {
        const int c = CompareValues(rows[a]->values[k], rows[b]->values[k], defs[k].DataType);
        if (c != 0) return c < 0;
    }
    return a < b;
}

void ClientDataSet::Impl::Rebuild()
{
    visible.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->status == TUpdateStatus::usDeleted || !Passes(i)) continue;
        visible.push_back(i);
    }
    if (!indexFields.empty()) std::sort(visible.begin(), visible.end(), [this](size_t a, size_t b) { return Less(a, b); });
}

void ClientDataSet::Impl::RequireActive() const
{
    if (state == TDataSetState::dsInactive) throw EDatabaseError("Dataset is not open");
}

void ClientDataSet::Impl::PlaceFirst() noexcept
{
    cur = visible.empty() ? -1 : 0;
    bof = true;
    eof = visible.empty();
}

std::vector<size_t> ClientDataSet::Impl::ResolveIndex(const std::vector<std::string>& names, const std::vector<TFieldDef>& over) const
{
    std::vector<size_t> out;
    for (const std::string& n : names) {
        auto it = std::find_if(over.begin(), over.end(), [&](const TFieldDef& d) { return SameName(d.Name, n); });
        if (it == over.end()) throw EDatabaseError("Field '" + n + "' not found (IndexFieldNames \"" + indexText + "\")");
        out.push_back(static_cast<size_t>(it - over.begin()));
    }
    return out;
}

void ClientDataSet::Impl::Activate(std::vector<TFieldDef> newDefs, std::vector<std::unique_ptr<TRow>> newRows)
{
    for (size_t i = 0; i < newDefs.size(); ++i) {
        if (newDefs[i].DataType == TFieldType::ftBCD && (newDefs[i].Scale < 0 || newDefs[i].Scale > 4))
            throw EDatabaseError("Field '" + newDefs[i].Name + "': ftBCD takes 0 to 4 decimals");
        for (size_t k = 0; k < i; ++k)
            if (SameName(newDefs[k].Name, newDefs[i].Name)) throw EDatabaseError("Field '" + newDefs[i].Name + "' defined twice");
    }
    std::vector<size_t> index = ResolveIndex(indexNames, newDefs);

    const TDataSetState before = state;
    defs = std::move(newDefs);
    fields.clear();
    for (size_t i = 0; i < defs.size(); ++i) fields.emplace_back(new TClientField(self, static_cast<int>(i), defs[i].ReadOnly));
    rows = std::move(newRows);
    buffer.clear();
    indexFields = std::move(index);
    state = TDataSetState::dsBrowse;
    std::exception_ptr err;
    try {
        Rebuild();
    } catch (...) {
        // The filter refused the new rows: the dataset is open with none shown.
        visible.clear();
        err = std::current_exception();
    }
    // Listeners find the dataset on its first row from the first notice on.
    PlaceFirst();
    TellChanged(TDataSetChange::dcOpened, err);
    TellState(before, err);
    TellScrolled(err);
    Raise(err);
}

void ClientDataSet::Impl::SetSlot(uint64_t& id, TDataSetEvents events, bool empty)
{
    if (empty) {
        listeners->Remove(id);
        id = 0;
    } else {
        id = listeners->Replace(id, std::move(events));
    }
}

void ClientDataSet::CreateDataSet(std::vector<TFieldDef> defs) { m_impl->Activate(std::move(defs), {}); }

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
    m_impl->Activate(std::move(defs), std::move(rows));
}

void ClientDataSet::Close() noexcept
{
    Impl& d = *m_impl;
    const TDataSetState before = d.state;
    d.defs.clear();
    d.fields.clear();
    d.rows.clear();
    d.visible.clear();
    d.buffer.clear();
    d.indexFields.clear();
    d.cur = -1;
    d.eof = d.bof = true;
    d.state = TDataSetState::dsInactive;
    if (before == TDataSetState::dsInactive) return;
    std::exception_ptr dropped;
    d.TellChanged(TDataSetChange::dcClosed, dropped);
    d.TellState(before, dropped);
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
    d.PlaceFirst();
    d.Scrolled();
}

void ClientDataSet::Last()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.cur = static_cast<int>(d.visible.size()) - 1;
    d.eof = true;
    d.bof = d.visible.empty();
    d.Scrolled();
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
        d.Scrolled();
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
        d.Scrolled();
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
    d.Scrolled();
}

const Variant& ClientDataSet::ValueAt(int recNo, int field) const
{
    const Impl& d = *m_impl;
    if (field < 0 || field >= FieldCount()) throw EDatabaseError("Field index " + std::to_string(field) + " out of range");
    if (recNo < 1 || recNo > static_cast<int>(d.visible.size()))
        throw EDatabaseError("Record " + std::to_string(recNo) + " out of range");
    if (d.state == TDataSetState::dsEdit && recNo - 1 == d.cur) return d.buffer[static_cast<size_t>(field)];
    return d.rows[d.visible[static_cast<size_t>(recNo - 1)]]->values[static_cast<size_t>(field)];
}

const Variant& ClientDataSet::ValueAt(int recNo, std::string_view field) const
{
    const int i = FieldIndex(field);
    if (i < 0) throw EDatabaseError("Field '" + std::string(field) + "' not found");
    return ValueAt(recNo, i);
}

void ClientDataSet::SetIndexFieldNames(std::string_view fields)
{
    Impl& d = *m_impl;
    std::vector<std::string> names = SplitFields(fields);
    const std::string oldText = std::exchange(d.indexText, std::string(fields));
    std::vector<size_t> index;
    try {
        if (d.state != TDataSetState::dsInactive) index = d.ResolveIndex(names, d.defs);
        Post();
    } catch (...) {
        d.indexText = oldText;
        throw;
    }
    d.indexNames = std::move(names);
    if (d.state == TDataSetState::dsInactive) return;
    const bool hasCurrent = d.cur >= 0 && d.cur < static_cast<int>(d.visible.size());
    const size_t current = hasCurrent ? d.visible[static_cast<size_t>(d.cur)] : 0;
    d.indexFields = std::move(index);
    std::exception_ptr err;
    try {
        d.Rebuild();
    } catch (...) {
        // A filter that throws: show what it let through so far.
        err = std::current_exception();
    }
    if (hasCurrent) {
        auto it = std::find(d.visible.begin(), d.visible.end(), current);
        d.cur = it != d.visible.end() ? static_cast<int>(it - d.visible.begin()) : (d.visible.empty() ? -1 : 0);
    }
    d.TellChanged(TDataSetChange::dcSorted, err);
    Impl::Raise(err);
}

const std::string& ClientDataSet::IndexFieldNames() const noexcept { return m_impl->indexText; }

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
            d.Scrolled();
            return true;
        }
    }
    return false;
}

void ClientDataSet::Edit()
{
    Impl& d = *m_impl;
    d.RequireActive();
    if (d.Editing()) return;
    if (d.visible.empty()) throw EDatabaseError("Cannot edit an empty dataset");
    d.buffer = d.rows[d.visible[static_cast<size_t>(d.cur)]]->values;
    d.state = TDataSetState::dsEdit;
    std::exception_ptr err;
    d.TellState(TDataSetState::dsBrowse, err);
    Impl::Raise(err);
}

void ClientDataSet::Append()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.buffer.assign(d.defs.size(), Variant());
    d.insertAt = d.rows.size();
    d.state = TDataSetState::dsInsert;
    std::exception_ptr err;
    d.TellChanged(TDataSetChange::dcRowsChanged, err);
    d.TellState(TDataSetState::dsBrowse, err);
    Impl::Raise(err);
}

void ClientDataSet::Insert()
{
    Impl& d = *m_impl;
    d.RequireActive();
    Post();
    d.buffer.assign(d.defs.size(), Variant());
    d.insertAt = d.visible.empty() ? d.rows.size() : d.visible[static_cast<size_t>(d.cur)];
    d.state = TDataSetState::dsInsert;
    std::exception_ptr err;
    d.TellChanged(TDataSetChange::dcRowsChanged, err);
    d.TellState(TDataSetState::dsBrowse, err);
    Impl::Raise(err);
}

void ClientDataSet::Post()
{
    Impl& d = *m_impl;
    if (!d.Editing()) return;
    if (d.posting) throw EDatabaseError("Post called again while the row is being posted");
    d.posting = true;
    try {
        d.Ask([&](TDataSetEvents& ev) {
            if (ev.UpdateRecord) ev.UpdateRecord(*this);
        });
        d.Ask([&](TDataSetEvents& ev) {
            if (ev.BeforePost) ev.BeforePost(*this);
        });
    } catch (...) {
        d.posting = false;
        throw;
    }
    d.posting = false;
    // A listener may have cancelled the edit.
    if (!d.Editing()) return;

    const TDataSetState before = d.state;
    size_t rowIndex = 0;
    if (before == TDataSetState::dsEdit) {
        rowIndex = d.visible[static_cast<size_t>(d.cur)];
        TRow& r = *d.rows[rowIndex];
        r.values = std::move(d.buffer);
        if (r.status == TUpdateStatus::usUnmodified) r.status = TUpdateStatus::usModified;
        d.visible.erase(d.visible.begin() + d.cur);
    } else {
        auto r = std::make_unique<TRow>();
        r->values = std::move(d.buffer);
        r->original.assign(d.defs.size(), Variant());
        r->status = TUpdateStatus::usInserted;
        rowIndex = d.insertAt;
        d.rows.insert(d.rows.begin() + static_cast<std::ptrdiff_t>(rowIndex), std::move(r));
        for (size_t& v : d.visible)
            if (v >= rowIndex) ++v;
    }
    d.buffer.clear();
    d.state = TDataSetState::dsBrowse;

    // The kept row takes its place in the order; the filter may hide it.
    std::exception_ptr err;
    bool shown = false;
    try {
        shown = d.Passes(rowIndex);
    } catch (...) {
        err = std::current_exception();
    }
    if (shown) {
        auto at = std::lower_bound(d.visible.begin(), d.visible.end(), rowIndex, [&](size_t a, size_t b) { return d.Less(a, b); });
        const auto pos = at - d.visible.begin();
        d.visible.insert(at, rowIndex);
        d.cur = static_cast<int>(pos);
    } else {
        d.cur = std::min<int>(d.cur, static_cast<int>(d.visible.size()) - 1);
        if (d.cur < 0 && !d.visible.empty()) d.cur = 0;
    }
    d.eof = d.visible.empty();
    d.bof = d.visible.empty();
    d.TellChanged(TDataSetChange::dcRowsChanged, err);
    d.TellState(before, err);
    Impl::Raise(err);
}

void ClientDataSet::Cancel() noexcept
{
    Impl& d = *m_impl;
    if (!d.Editing()) return;
    const TDataSetState before = d.state;
    d.buffer.clear();
    d.state = TDataSetState::dsBrowse;
    std::exception_ptr dropped;
    d.TellChanged(TDataSetChange::dcRowsChanged, dropped);
    d.TellState(before, dropped);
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
    const size_t rowIndex = d.visible[static_cast<size_t>(d.cur)];
    d.visible.erase(d.visible.begin() + d.cur);
    if (d.rows[rowIndex]->status == TUpdateStatus::usInserted) {
        d.rows.erase(d.rows.begin() + static_cast<std::ptrdiff_t>(rowIndex));
        for (size_t& v : d.visible)
            if (v > rowIndex) --v;
    } else {
        d.rows[rowIndex]->status = TUpdateStatus::usDeleted;
    }
    d.cur = std::min<int>(d.cur, static_cast<int>(d.visible.size()) - 1);
    d.eof = d.bof = d.visible.empty();
    std::exception_ptr err;
    d.TellChanged(TDataSetChange::dcRowsChanged, err);
    d.TellScrolled(err);
    Impl::Raise(err);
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
    std::exception_ptr err;
    try {
        d.Rebuild();
    } catch (...) {
        err = std::current_exception();
    }
    d.PlaceFirst();
    d.TellChanged(TDataSetChange::dcFiltered, err);
    d.TellScrolled(err);
    Impl::Raise(err);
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

TSubscription ClientDataSet::Subscribe(TDataSetEvents events)
{
    return TSubscription(m_impl->listeners, m_impl->listeners->Add(std::move(events)));
}

void ClientDataSet::OnFieldChange(std::function<void(TClientField&)> handler)
{
    const bool empty = !handler;
    m_impl->SetSlot(m_impl->onFieldChangeId, TDataSetEvents{.FieldChanged = std::move(handler)}, empty);
}

void ClientDataSet::OnChange(std::string_view field, std::function<void(TClientField&)> handler)
{
    int i = FieldIndex(field);
    if (i < 0) throw EDatabaseError("Field '" + std::string(field) + "' not found");
    if (handler) m_impl->onChange[i] = std::make_shared<std::function<void(TClientField&)>>(std::move(handler));
    else m_impl->onChange.erase(i);
}

void ClientDataSet::BeforePost(std::function<void(ClientDataSet&)> handler)
{
    const bool empty = !handler;
    m_impl->SetSlot(m_impl->beforePostId, TDataSetEvents{.BeforePost = std::move(handler)}, empty);
}

void ClientDataSet::AfterScroll(std::function<void(ClientDataSet&)> handler)
{
    const bool empty = !handler;
    m_impl->SetSlot(m_impl->afterScrollId, TDataSetEvents{.Scrolled = std::move(handler)}, empty);
}

void ClientDataSet::MergeChangeLog() noexcept
{
    Impl& d = *m_impl;
    // The visible rows stay as they are: only the indices of the rows after a forgotten one move.
    std::vector<size_t> moved(d.rows.size());
    size_t kept = 0;
    for (size_t i = 0; i < d.rows.size(); ++i) {
        moved[i] = kept;
        if (d.rows[i]->status != TUpdateStatus::usDeleted) ++kept;
    }
    for (size_t& v : d.visible) v = moved[v];
    if (d.state == TDataSetState::dsInsert) d.insertAt = d.insertAt < d.rows.size() ? moved[d.insertAt] : kept;
    std::erase_if(d.rows, [](const std::unique_ptr<TRow>& r) { return r->status == TUpdateStatus::usDeleted; });
    for (auto& r : d.rows) {
        r->status = TUpdateStatus::usUnmodified;
        r->original = r->values;
    }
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
    try {
        d.Rebuild();
    } catch (...) {
        // A filter that throws shows nothing; the call cannot fail.
        d.visible.clear();
    }
    d.PlaceFirst();
    d.bof = d.visible.empty();
    std::exception_ptr dropped;
    d.TellChanged(TDataSetChange::dcRowsChanged, dropped);
}

class ClientDataSet::TSavePoint {
public:
    std::vector<TRow> rows;
    int recNo = 0;
};

std::shared_ptr<const ClientDataSet::TSavePoint> ClientDataSet::SavePoint() const
{
    const Impl& d = *m_impl;
    d.RequireActive();
    auto p = std::make_shared<TSavePoint>();
    p->rows.reserve(d.rows.size());
    for (const auto& r : d.rows) p->rows.push_back(*r);
    p->recNo = RecNo();
    return p;
}

void ClientDataSet::RestoreSavePoint(const TSavePoint& point) noexcept
{
    Impl& d = *m_impl;
    Cancel();
    if (d.state == TDataSetState::dsInactive) return;
    d.rows.clear();
    for (const TRow& r : point.rows) d.rows.push_back(std::make_unique<TRow>(r));
    try {
        d.Rebuild();
    } catch (...) {
        d.visible.clear();
    }
    d.PlaceFirst();
    if (point.recNo >= 1 && point.recNo <= static_cast<int>(d.visible.size())) d.cur = point.recNo - 1;
    d.bof = d.visible.empty();
    d.eof = d.visible.empty();
    std::exception_ptr dropped;
    d.TellChanged(TDataSetChange::dcRowsChanged, dropped);
}

} // namespace db
