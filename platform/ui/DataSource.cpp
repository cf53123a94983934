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
    m_subscription = m_dataSet.Subscribe({
        .FieldChanged = [this](db::TClientField& f) { Notify(TDataEvent::deRecordChanged, &f); },
        .Scrolled = [this](db::ClientDataSet&) { Notify(TDataEvent::deScrolled); },
        .StateChanged = [this](db::ClientDataSet&) { Notify(TDataEvent::deStateChanged); },
        .DataSetChanged = [this](db::ClientDataSet&, db::TDataSetChange) { Notify(TDataEvent::deDataSetChanged); },
        .UpdateRecord = [this](db::ClientDataSet&) { Notify(TDataEvent::deUpdateRecord); },
    });
}

TDataSource::~TDataSource()
{
    for (TDataLink* l : m_links) l->m_source = nullptr;
}

void TDataSource::Notify(TDataEvent event, db::TClientField* field)
{
    // A control may detach itself (or another) while being told.
    const std::vector<TDataLink*> links = m_links;
    for (TDataLink* l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end()) l->DataEvent(event, field);
}

void TDataSource::Edit() { m_dataSet.Edit(); }
void TDataSource::Post() { m_dataSet.Post(); }
void TDataSource::Cancel() { m_dataSet.Cancel(); }
void TDataSource::Append() { m_dataSet.Append(); }
void TDataSource::Insert() { m_dataSet.Insert(); }
void TDataSource::Delete() { m_dataSet.Delete(); }
void TDataSource::First() { m_dataSet.First(); }
void TDataSource::Last() { m_dataSet.Last(); }
void TDataSource::Next() { m_dataSet.Next(); }
void TDataSource::Prior() { m_dataSet.Prior(); }
void TDataSource::SetRecNo(int recNo) { m_dataSet.SetRecNo(recNo); }

bool TDataSource::Locate(std::string_view fields, const std::vector<Variant>& values, db::TLocateOptions options)
{
    return m_dataSet.Locate(fields, values, options);
}

void TDataSource::UpdateRecord() { Notify(TDataEvent::deUpdateRecord); }

void TDataSource::DataSetChanged()
{
    Notify(TDataEvent::deDataSetChanged);
    Notify(TDataEvent::deStateChanged);
}

int TDataSource::RowCount() const noexcept
{
    if (!m_dataSet.Active()) return 0;
    return m_dataSet.RecordCount() + (m_dataSet.State() == db::TDataSetState::dsInsert ? 1 : 0);
}

const Variant& TDataSource::ValueAt(int recNo, int field) const
{
    if (m_dataSet.State() == db::TDataSetState::dsInsert && recNo == RowCount()) {
        if (field < 0 || field >= m_dataSet.FieldCount())
            throw db::EDatabaseError("Field index " + std::to_string(field) + " out of range");
        return m_dataSet.Fields(field).Value();
    }
    return m_dataSet.ValueAt(recNo, field);
}

} // namespace ui
