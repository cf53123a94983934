#pragma once

// The link between one client dataset and the controls that show it (the program's ds... data
// sources). The data source listens to the dataset and passes every change on to its controls, so
// several controls follow one dataset, whoever changes it: the screen may call the dataset directly
// (Open, Edit, a filter, ApplyUpdates) and set its own handlers on it. The state calls here are
// the dataset's, kept for screens that go through the data source.

#include "platform/db/ClientDataSet.h"

#include <string_view>
#include <vector>

namespace ui {

// What a control is told.
enum class TDataEvent {
    deDataSetChanged, // the rows shown changed as a whole (see db::TDataSetChange): show everything again
    deRecordChanged,  // a field of the current row changed (Field says which)
    deScrolled,       // the current row moved
    deStateChanged,   // browse/edit/insert changed
    deUpdateRecord    // about to post: copy what the control holds into the field
};

class TDataSource;

// A control's side of the link. Registers on construction and leaves on destruction.
class TDataLink {
public:
    explicit TDataLink(TDataSource* source = nullptr);
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    // Moves the link to `source` (null detaches it) and shows the new data.
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const noexcept { return m_source; }
    // The dataset of the source, or null.
    db::ClientDataSet* DataSet() const noexcept;

    // Called for every event of the source; `field` is set for deRecordChanged.
    virtual void DataEvent(TDataEvent event, db::TClientField* field) = 0;

private:
    friend class TDataSource;
    TDataSource* m_source = nullptr;
};

class TDataSource {
public:
    // Follows `dataSet`, which must outlive the data source, as one listener among others; the
    // dataset's own handlers are left to the screen.
    explicit TDataSource(db::ClientDataSet& dataSet);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    db::ClientDataSet& DataSet() const noexcept { return m_dataSet; }
    // True when the controls may put the dataset into Edit when the user types (default true).
    bool AutoEdit() const noexcept { return m_autoEdit; }
    void SetAutoEdit(bool on) noexcept { m_autoEdit = on; }

    // The dataset's calls of the same names (the controls hear of them from the dataset). Each
    // throws what the dataset throws. A post, also the one before moving, first has every control
    // copy its pending text into its field.
    void Edit();
    void Post();
    void Cancel();
    void Append();
    void Insert();
    void Delete();
    void First();
    void Last();
    void Next();
    void Prior();
    void SetRecNo(int recNo);
    bool Locate(std::string_view fields, const std::vector<Variant>& values, db::TLocateOptions options = {});
    // Asks every control to copy its pending text into its field (as a post does), without posting.
    void UpdateRecord();
    // Tells every control to show everything again (the controls already hear of the dataset's
    // changes: this is for a screen that changed what they show by other means, as AutoEdit).
    void DataSetChanged();

    // The value of field `field` (index) in grid row `recNo` (1-based) without moving the dataset:
    // the dataset's visible rows (see ClientDataSet::ValueAt), then the new row while inserting.
    // Throws EDatabaseError when out of range.
    const Variant& ValueAt(int recNo, int field) const;
    // The rows a grid shows: the dataset's visible rows, plus the new row while inserting.
    int RowCount() const noexcept;

private:
    friend class TDataLink;
    void Notify(TDataEvent event, db::TClientField* field = nullptr);

    db::ClientDataSet& m_dataSet;
    std::vector<TDataLink*> m_links;
    db::TSubscription m_subscription;
    bool m_autoEdit = true;
};

} // namespace ui
