#include "platform/ui/DataSource.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <string>

namespace ui {

// ----------------------------------------------------------------------------------------- TDataLink

TDataLink::TDataLink(TDataSource* source) { SetDataSource(source); }

TDataLink::~TDataLink()
{
    if (m_source) std::erase(m_source->m_links, this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (m_source == source) return;
    if (m_source) std::erase(m_source->m_links, this);
    m_source = source;
    if (m_source) m_source->m_links.push_back(this);
}

db::ClientDataSet* TDataLink::DataSet() const noexcept { return m_source ? &m_source->DataSet() : nullptr; }

// --------------------------------------------------------------------------------------- TDataSource

TDataSource::TDataSource(db::ClientDataSet& dataSet) : m_dataSet(dataSet)
{
    m_dataSet.OnFieldChange([this](db::TClientField& f) {
        if (m_walking) return;
        if (!m_quiet) Notify(TDataEvent::deRecordChanged, &f);
        for (auto& h : m_onFieldChange) h(f);
    });
    m_dataSet.AfterScroll([this](db::ClientDataSet& ds) {
        if (m_walking) return;
        if (!m_quiet) Notify(TDataEvent::deScrolled);
        for (auto& h : m_afterScroll) h(ds);
    });
    m_dataSet.BeforePost([this](db::ClientDataSet& ds) {
        for (auto& h : m_beforePost) h(ds);
    });
}

TDataSource::~TDataSource()
{
    for (TDataLink* l : m_links) l->m_source = nullptr;
    m_dataSet.OnFieldChange({});
    m_dataSet.AfterScroll({});
    m_dataSet.BeforePost({});
}

void TDataSource::Notify(TDataEvent event, db::TClientField* field)
{
    // A control may detach itself while being told.
    std::vector<TDataLink*> links = m_links;
    for (TDataLink* l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end()) l->DataEvent(event, field);
}

void TDataSource::TakeSnapshot()
{
    m_rows.clear();
    m_snapshotValid = false;
    if (!m_dataSet.Active() || m_dataSet.State() != db::TDataSetState::dsBrowse) return;
    const int recNo = m_dataSet.RecNo();
    const bool eof = m_dataSet.Eof(), bof = m_dataSet.Bof();
    const int fields = m_dataSet.FieldCount();
    m_walking = true;
    try {
        m_rows.reserve(static_cast<size_t>(m_dataSet.RecordCount()));
        for (int r = 1; r <= m_dataSet.RecordCount(); ++r) {
            m_dataSet.SetRecNo(r);
            std::vector<Variant> row;
            row.reserve(static_cast<size_t>(fields));
            for (int f = 0; f < fields; ++f) row.push_back(m_dataSet.Fields(f).Value());
            m_rows.push_back(std::move(row));
        }
        if (recNo > 0) {
            m_dataSet.SetRecNo(recNo);
            if (bof) m_dataSet.Prior();
            if (eof) m_dataSet.Next();
        }
    } catch (...) {
        m_walking = false;
        m_rows.clear();
        throw;
    }
    m_walking = false;
    m_snapshotValid = true;
}

template <class F>
void TDataSource::Changing(F&& call)
{
    // Controls hear of the change once it is complete, not from the middle of it.
    m_quiet = true;
    try {
        call();
    } catch (...) {
        m_quiet = false;
        m_snapshotValid = false;
        Notify(TDataEvent::deDataSetChanged);
        throw;
    }
    m_quiet = false;
}

void TDataSource::Edit()
{
    if (!m_snapshotValid) TakeSnapshot();
    const auto before = m_dataSet.State();
    m_dataSet.Edit();
    if (m_dataSet.State() != before) Notify(TDataEvent::deStateChanged);
}

void TDataSource::UpdateRecord() { Notify(TDataEvent::deUpdateRecord); }

void TDataSource::Post()
{
    if (m_dataSet.State() != db::TDataSetState::dsEdit && m_dataSet.State() != db::TDataSetState::dsInsert) return;
    UpdateRecord();
    Changing([&] { m_dataSet.Post(); });
    m_snapshotValid = false;
    Notify(TDataEvent::deDataSetChanged);
    Notify(TDataEvent::deStateChanged);
}

void TDataSource::Cancel()
{
    const auto before = m_dataSet.State();
    m_dataSet.Cancel();
    if (before == db::TDataSetState::dsInsert) m_snapshotValid = false;
    Notify(TDataEvent::deDataSetChanged);
    if (m_dataSet.State() != before) Notify(TDataEvent::deStateChanged);
}

void TDataSource::Append()
{
    Post();
    if (!m_snapshotValid) TakeSnapshot();
    m_dataSet.Append();
    Notify(TDataEvent::deDataSetChanged);
    Notify(TDataEvent::deStateChanged);
}

void TDataSource::Insert()
{
    Post();
    if (!m_snapshotValid) TakeSnapshot();
    m_dataSet.Insert();
    Notify(TDataEvent::deDataSetChanged);
    Notify(TDataEvent::deStateChanged);
}

void TDataSource::Delete()
{
    const auto before = m_dataSet.State();
    Changing([&] { m_dataSet.Delete(); });
    m_snapshotValid = false;
    Notify(TDataEvent::deDataSetChanged);
    if (m_dataSet.State() != before) Notify(TDataEvent::deStateChanged);
}

namespace {

template <class F>
void Moving(TDataSource& source, db::ClientDataSet& ds, F&& move)
{
    // Navigation posts a pending edit first: let the controls hand over their text before it does.
    const bool editing = ds.State() != db::TDataSetState::dsBrowse;
    if (editing) source.Post();
    move();
}

} // namespace

void TDataSource::First() { Moving(*this, m_dataSet, [&] { m_dataSet.First(); }); }
void TDataSource::Last() { Moving(*this, m_dataSet, [&] { m_dataSet.Last(); }); }
void TDataSource::Next() { Moving(*this, m_dataSet, [&] { m_dataSet.Next(); }); }
void TDataSource::Prior() { Moving(*this, m_dataSet, [&] { m_dataSet.Prior(); }); }
void TDataSource::SetRecNo(int recNo) { Moving(*this, m_dataSet, [&] { m_dataSet.SetRecNo(recNo); }); }

bool TDataSource::Locate(std::string_view fields, const std::vector<Variant>& values, db::TLocateOptions options)
{
    bool found = false;
    Moving(*this, m_dataSet, [&] { found = m_dataSet.Locate(fields, values, options); });
    return found;
}

void TDataSource::DataSetChanged()
{
    m_snapshotValid = false;
    Notify(TDataEvent::deDataSetChanged);
    Notify(TDataEvent::deStateChanged);
}

int TDataSource::RowCount() const noexcept
{
    if (!m_dataSet.Active()) return 0;
    return m_dataSet.RecordCount() + (m_dataSet.State() == db::TDataSetState::dsInsert ? 1 : 0);
}

const Variant& TDataSource::ValueAt(int recNo, int field)
{
    if (recNo < 1 || recNo > RowCount() || field < 0 || field >= m_dataSet.FieldCount())
        throw db::EDatabaseError("Row " + std::to_string(recNo) + ", field " + std::to_string(field) + " out of range");
    const auto state = m_dataSet.State();
    const bool inserting = state == db::TDataSetState::dsInsert;
    if (inserting && recNo == RowCount()) return m_dataSet.Fields(field).Value();
    if (state == db::TDataSetState::dsEdit && recNo == m_dataSet.RecNo()) return m_dataSet.Fields(field).Value();
    if (state == db::TDataSetState::dsBrowse) {
        if (recNo == m_dataSet.RecNo()) return m_dataSet.Fields(field).Value();
        if (!m_snapshotValid) TakeSnapshot();
    }
    // While editing, a copy taken before the edit began is still right for the other rows.
    if (!m_snapshotValid || static_cast<size_t>(recNo) > m_rows.size()) return m_null;
    return m_rows[static_cast<size_t>(recNo - 1)][static_cast<size_t>(field)];
}

void TDataSource::OnFieldChange(std::function<void(db::TClientField&)> handler) { m_onFieldChange.push_back(std::move(handler)); }
void TDataSource::AfterScroll(std::function<void(db::ClientDataSet&)> handler) { m_afterScroll.push_back(std::move(handler)); }
void TDataSource::BeforePost(std::function<void(db::ClientDataSet&)> handler) { m_beforePost.push_back(std::move(handler)); }

} // namespace ui
