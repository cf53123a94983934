#pragma once

// The link between one client dataset and the controls that show it (the program's ds... data
// sources). The data source takes over the dataset's field-change, scroll and before-post handlers
// and passes them on to every control and to the handlers given here, so several controls can
// follow one dataset. Screens change the dataset's state through the data source (Edit, Post,
// Append, ...) so that every control hears of it; after changing the dataset directly (Open, a
// filter, ApplyUpdates) they call DataSetChanged().

#include "platform/db/ClientDataSet.h"

#include <functional>
#include <vector>

namespace ui {

// What a control is told.
enum class TDataEvent {
    deDataSetChanged, // rows, fields or the filter changed: show everything again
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
    // Follows `dataSet`, which must outlive the data source. Replaces the dataset's OnFieldChange,
    // AfterScroll and BeforePost handlers: give handlers to the data source instead.
    explicit TDataSource(db::ClientDataSet& dataSet);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    db::ClientDataSet& DataSet() const noexcept { return m_dataSet; }
    // True when the controls may put the dataset into Edit when the user types (default true).
    bool AutoEdit() const noexcept { return m_autoEdit; }
    void SetAutoEdit(bool on) noexcept { m_autoEdit = on; }

    // The dataset's state calls, told to every control. Each throws what the dataset throws.
    void Edit();
    // Asks every control to copy its pending text into its field, then posts.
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
    // Asks every control to copy its pending text into its field (as Post() does), without posting.
    void UpdateRecord();
    // Tells every control that the dataset changed behind the data source's back.
    void DataSetChanged();

    // The value of field `field` (index) in visible row `recNo` (1-based), without moving the
    // dataset: rows other than the current one come from a copy the data source keeps, taken while
    // browsing; the current row reads its field (the edit buffer while editing). Throws
    // EDatabaseError when out of range.
    const Variant& ValueAt(int recNo, int field);
    // The rows a grid shows: the dataset's visible rows, plus the new row while inserting.
    int RowCount() const noexcept;

    // Handlers called after the controls heard of the event, in the order given.
    void OnFieldChange(std::function<void(db::TClientField&)> handler);
    void AfterScroll(std::function<void(db::ClientDataSet&)> handler);
    void BeforePost(std::function<void(db::ClientDataSet&)> handler);

private:
    friend class TDataLink;
    void Notify(TDataEvent event, db::TClientField* field = nullptr);
    void TakeSnapshot();
    template <class F>
    void Changing(F&& call);

    db::ClientDataSet& m_dataSet;
    std::vector<TDataLink*> m_links;
    std::vector<std::function<void(db::TClientField&)>> m_onFieldChange;
    std::vector<std::function<void(db::ClientDataSet&)>> m_afterScroll;
    std::vector<std::function<void(db::ClientDataSet&)>> m_beforePost;
    std::vector<std::vector<Variant>> m_rows;
    bool m_snapshotValid = false;
    bool m_quiet = false;   // controls wait for the end of a change
    bool m_walking = false; // the snapshot is moving the dataset: nobody hears of it
    bool m_autoEdit = true;
    Variant m_null;
};

} // namespace ui
