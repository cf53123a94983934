#pragma once

#include "platform/db/Fields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class Connection;
class Query;
class Transaction;
class ClientDataSet;
class TClientField;
struct TListenerRegistry;

// The definition of one field of a client dataset.
struct TFieldDef {
    std::string Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;   // characters of a text field
    int Scale = 0;  // decimals of an ftBCD field (at most 4)
    // False for a column the dataset computes or that the table does not have: never written back.
    bool InUpdate = true;
    // The field starts read-only (see TClientField::ReadOnly).
    bool ReadOnly = false;
};

// Where a row stands against what was loaded or last applied.
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// One field of a client dataset: reads the current row (the edit buffer while editing) and writes
// it while the dataset is in Edit or Insert. Setting a value converts it to the field's type (an
// ftBCD field keeps Currency rounded half up to its decimals) and calls the change handlers.
class TClientField {
public:
    const std::string& FieldName() const noexcept;
    TFieldType DataType() const noexcept;
    int Size() const noexcept;
    int Scale() const noexcept;
    int Index() const noexcept { return m_index; }
    // A read-only field refuses every setter (the screens' controls show it locked); the flag starts
    // from the field definition and may be switched at any time, as while the program itself fills
    // a locked column. It holds until the dataset is next created or opened.
    bool ReadOnly() const noexcept { return m_readOnly; }
    void ReadOnly(bool on) noexcept { m_readOnly = on; }

    bool IsNull() const;
    const Variant& Value() const;
    int AsInteger() const { return Value().AsInteger(); }
    int64_t AsInt64() const { return Value().AsInt64(); }
    std::string AsString() const { return Value().AsString(); }
    Currency AsCurrency() const { return Value().AsCurrency(); }
    double AsFloat() const { return Value().AsFloat(); }
    TDateTime AsDateTime() const { return Value().AsDateTime(); }
    bool AsBoolean() const { return Value().AsBoolean(); }

    // Each setter throws EDatabaseError when the dataset is not in Edit or Insert, the field is
    // read-only ("Field 'X' cannot be modified"), or the value does not convert to the field's type.
    void SetValue(const Variant& v);
    void AsInteger(int v) { SetValue(Variant(v)); }
    void AsInt64(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
    void AsString(std::string v) { SetValue(Variant(std::move(v))); }
    void AsCurrency(Currency v) { SetValue(Variant(v)); }
    void AsFloat(double v) { SetValue(Variant(v)); }
    void AsDateTime(TDateTime v) { SetValue(Variant(v)); }
    void AsBoolean(bool v) { SetValue(Variant(v)); }
    void Clear() { SetValue(Variant()); }

    ClientDataSet& DataSet() const noexcept { return *m_dataSet; }

private:
    friend class ClientDataSet;
    TClientField(ClientDataSet* ds, int index, bool readOnly) : m_dataSet(ds), m_index(index), m_readOnly(readOnly) {}
    ClientDataSet* m_dataSet;
    int m_index;
    bool m_readOnly;
};

// A read-only view of one row, given to the filter predicate.
class TRecordView {
public:
    // The value of field `name`; throws EDatabaseError "Field 'X' not found".
    const Variant& operator[](std::string_view name) const;
    const Variant& Value(int index) const { return (*m_values)[static_cast<size_t>(index)]; }

private:
    friend class ClientDataSet;
    TRecordView(const ClientDataSet* ds, const std::vector<Variant>* values) : m_dataSet(ds), m_values(values) {}
    const ClientDataSet* m_dataSet;
    const std::vector<Variant>* m_values;
};

// Options of Locate().
struct TLocateOptions {
    bool CaseInsensitive = false;
    bool PartialKey = false; // text fields match when they start with the value
};

// Why the visible rows changed as a whole.
enum class TDataSetChange {
    dcOpened,      // CreateDataSet() or Open(): new fields and rows
    dcClosed,      // Close()
    dcFiltered,    // SetFilter()
    dcSorted,      // SetIndexFieldNames()
    dcRowsChanged  // a row begun, kept, dropped or deleted (Append, Insert, Post, Cancel, Delete), or CancelUpdates()
};

// What one listener of a client dataset hears; any member may be left empty. Listeners are called
// in the order they subscribed. A notice that a listener throws from still reaches the other
// listeners, and the first exception is then thrown again by the call that caused it (the change
// itself stays done); Cancel(), Close() and CancelUpdates(), which cannot fail, drop such
// exceptions. UpdateRecord and BeforePost may throw to refuse the post: the listeners after the
// one that threw are not asked and the edit stays.
struct TDataSetEvents {
    // After a field's value was set (also from inside another listener).
    std::function<void(TClientField&)> FieldChanged;
    // After the current row moved to another row.
    std::function<void(ClientDataSet&)> Scrolled;
    // After State() changed.
    std::function<void(ClientDataSet&)> StateChanged;
    // After the visible rows changed as a whole (see TDataSetChange); told before StateChanged and
    // Scrolled of the same call.
    std::function<void(ClientDataSet&, TDataSetChange)> DataSetChanged;
    // Post() is starting: controls write what they hold and have not written yet into the fields.
    std::function<void(ClientDataSet&)> UpdateRecord;
    // Post() is about to keep the row, after every UpdateRecord.
    std::function<void(ClientDataSet&)> BeforePost;
};

// A listener's hold on a dataset: moving it moves the hold; destroying it (or Unsubscribe())
// stops the calls, also from inside a notice. It may outlive the dataset.
class TSubscription {
public:
    TSubscription() noexcept = default;
    TSubscription(TSubscription&& other) noexcept;
    TSubscription& operator=(TSubscription&& other) noexcept;
    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;
    ~TSubscription();

    // Stops the calls now; does nothing when not subscribed.
    void Unsubscribe() noexcept;
    // True while the listener is subscribed to a dataset that still exists.
    bool Subscribed() const noexcept;

private:
    friend class ClientDataSet;
    TSubscription(std::weak_ptr<TListenerRegistry> registry, uint64_t id) noexcept : m_registry(std::move(registry)), m_id(id) {}
    std::weak_ptr<TListenerRegistry> m_registry;
    uint64_t m_id = 0;
};

// Rows held in memory, loaded from a query or created empty, edited by the screens and applied back
// to one table by its key fields. Navigation sees the rows that are not deleted and that pass the
// filter, in the order of IndexFieldNames (else in the order they were loaded or added). Moving to
// another row while editing posts the edit first. Any number of listeners follow it (Subscribe).
class ClientDataSet {
public:
    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    // Makes an empty, active dataset with these fields (a pending edit is dropped). Throws
    // EDatabaseError for a repeated name, an ftBCD scale above 4 or an IndexFieldNames field that is
    // not among them; the dataset is then left as it was.
    void CreateDataSet(std::vector<TFieldDef> defs);
    // Runs `query` (with its parameters as set), copies its fields and all its rows, closes it and
    // places the dataset on the first row. Rows start unmodified. Throws what Query::Open() throws,
    // or what CreateDataSet() throws for the query's fields; the dataset is then left as it was.
    void Open(Query& query);
    // Drops rows and fields; the filter and IndexFieldNames stay for the next opening.
    void Close() noexcept;
    bool Active() const noexcept;
    TDataSetState State() const noexcept;

    const std::vector<TFieldDef>& FieldDefs() const noexcept;
    int FieldCount() const noexcept;
    // Throws EDatabaseError "Field 'X' not found".
    TClientField& FieldByName(std::string_view name);
    TClientField* FindField(std::string_view name) noexcept;
    TClientField& Fields(int index);
    // The index of field `name` or -1.
    int FieldIndex(std::string_view name) const noexcept;

    void First();
    void Next();
    void Prior();
    void Last();
    // True after Next() from the last row (and on an empty dataset).
    bool Eof() const noexcept;
    // True after Prior() from the first row (and on an empty dataset).
    bool Bof() const noexcept;
    // 1-based position of the current row among the visible rows; 0 when there is none.
    int RecNo() const noexcept;
    // Moves to the visible row `recNo` (1-based); throws EDatabaseError when out of range.
    void SetRecNo(int recNo);
    // Visible rows.
    int RecordCount() const noexcept;
    bool IsEmpty() const noexcept { return RecordCount() == 0; }

    // The value of field `field` (index or name) in visible row `recNo` (1-based), without moving:
    // the current row while editing reads the edit buffer, as its fields do; a new row being
    // inserted is not among the visible rows. The reference holds until the dataset next changes.
    // Throws EDatabaseError for a row or field out of range or a field not found.
    const Variant& ValueAt(int recNo, int field) const;
    const Variant& ValueAt(int recNo, std::string_view field) const;

    // Orders the visible rows by these fields (names separated by ';', as "NOME;CODIGO"), each
    // ascending: nulls first, numbers and dates by value, text by its letters without accents or
    // case, then with accents, then with case; rows alike keep the order they were loaded or
    // added. An empty text restores that order. Posts a pending edit first; the current row stays
    // current (its RecNo may change). Throws EDatabaseError for a field not found, and leaves the
    // order as it was. Kept across Close(); checked again when the dataset is next opened.
    void SetIndexFieldNames(std::string_view fields);
    const std::string& IndexFieldNames() const noexcept;

    // Moves to the first visible row whose fields (names separated by ';') equal `values` and returns
    // true; returns false and stays put when none does. Throws EDatabaseError for an unknown field or
    // a count of values unlike the count of fields.
    bool Locate(std::string_view fields, const std::vector<Variant>& values, TLocateOptions options = {});

    // Starts editing the current row. Throws EDatabaseError on an empty dataset.
    void Edit();
    // Starts a new row at the end (Append) or before the current row (Insert); fields start null.
    void Append();
    void Insert();
    // Keeps the edit: a new row becomes inserted, an edited unmodified row becomes modified (its
    // loaded values kept for the key of the update). Asks the UpdateRecord, then the BeforePost
    // listeners first (which may throw to refuse; the edit then stays). Does nothing in browse
    // state. Throws EDatabaseError when called again from inside one of those listeners.
    void Post();
    // Drops the edit or the new row.
    void Cancel() noexcept;
    // Deletes the current row: an inserted row goes at once; another row is kept as deleted for
    // ApplyUpdates(). Throws EDatabaseError on an empty dataset.
    void Delete();

    // The status of the current row.
    TUpdateStatus UpdateStatus() const;
    // Rows inserted, modified or deleted since loading or the last successful apply.
    int ChangeCount() const noexcept;

    // Only rows for which `predicate` returns true are visible (an empty function shows all). The
    // dataset goes to its first visible row.
    void SetFilter(std::function<bool(const TRecordView&)> predicate);
    bool Filtered() const noexcept;

    // The exact sum of an integer or ftBCD field over the visible rows (nulls count as 0). Throws
    // EDatabaseError for other kinds of fields.
    Currency Sum(std::string_view field) const;

    // Adds a listener (see TDataSetEvents); it is called until the returned hold is destroyed or
    // unsubscribed. The handlers must not outlive what they capture: keep the hold beside it.
    [[nodiscard]] TSubscription Subscribe(TDataSetEvents events);

    // The dataset's own single handlers, one listener each: setting one again replaces it in its
    // place among the listeners; an empty function removes it.
    // Called after any field's value is set (also from inside another handler).
    void OnFieldChange(std::function<void(TClientField&)> handler);
    // Called after field `name`'s value is set, before every FieldChanged listener. Throws
    // EDatabaseError "Field 'X' not found".
    void OnChange(std::string_view field, std::function<void(TClientField&)> handler);
    // Called by Post() before the row is kept (a BeforePost listener).
    void BeforePost(std::function<void(ClientDataSet&)> handler);
    // Called after the current row changed (a Scrolled listener).
    void AfterScroll(std::function<void(ClientDataSet&)> handler);

    // Writes the deleted, modified and inserted rows to `table` in one transaction of `connection`:
    // DELETE and UPDATE find their row by the loaded values of `keyFields`, UPDATE sets the changed
    // fields only, INSERT writes the fields that are not null. A statement that fails, or an UPDATE or
    // DELETE that finds no row, rolls everything back and throws EDatabaseError naming the table and
    // the key values of the row; the change log is then kept. On success the log is merged (every
    // row becomes unmodified). Posts a pending edit first. Field names must be plain identifiers
    // (checked); so must the table's, unless it is a table or view of the database written exactly as
    // its metadata stores it (as SUB-GRUPO), which is then quoted. Throws EDatabaseError for any other
    // name, before anything is written.
    void ApplyUpdates(Connection& connection, const std::string& table, const std::vector<std::string>& keyFields);
    // The same inside the caller's active transaction, for a save that writes several datasets: does
    // not commit or roll back and leaves the log as it is; call MergeChangeLog() after the commit.
    void ApplyUpdates(Transaction& transaction, const std::string& table, const std::vector<std::string>& keyFields);
    // Makes every row unmodified and forgets deleted rows.
    void MergeChangeLog() noexcept;
    // Undoes every change since loading or the last merge.
    void CancelUpdates() noexcept;

    // The rows with their change log as they stand (a pending edit is not part of it), to go back to
    // with RestoreSavePoint when a piece of work over several rows fails half-way. The dataset must
    // be active; the copy belongs to the caller.
    class TSavePoint;
    std::shared_ptr<const TSavePoint> SavePoint() const;
    // Drops a pending edit and puts back the rows, their change log and the current row of `point`
    // (taken from this dataset with the same fields). Cannot fail.
    void RestoreSavePoint(const TSavePoint& point) noexcept;

    class Impl;

private:
    friend class TClientField;
    friend class TRecordView;
    std::unique_ptr<Impl> m_impl;
};

} // namespace db
