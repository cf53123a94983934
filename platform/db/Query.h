#pragma once

#include "platform/db/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db {

class Connection;
class Transaction;

// One column of the current row of an open query (or the RETURNING values after ExecSQL()). Reading
// a value converts it the way the run-time converts Variants; reading a NULL gives 0, "", false or
// 1899-12-30. Lives as long as the query's statement (until SQL changes).
class TField {
public:
    // The column name (its alias); a repeated name gets "_1", "_2" ... in order.
    const std::string& FieldName() const noexcept { return m_name; }
    TFieldType DataType() const noexcept { return m_type; }
    // Characters for text, bytes for others.
    int Size() const noexcept { return m_size; }
    // Decimals of a NUMERIC/DECIMAL, 0 otherwise.
    int Scale() const noexcept { return m_scale; }

    bool IsNull() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    // Text (UTF-8); numbers as the run-time writes them, blobs as their bytes.
    std::string AsString() const;
    // Exact for NUMERIC/DECIMAL up to 4 decimals (from the scaled integer, never through a double).
    Currency AsCurrency() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    TDateTime AsDate() const { return DateOf(AsDateTime()); }
    TDateTime AsTime() const { return TimeOf(AsDateTime()); }
    bool AsBoolean() const;
    // The bytes of a BLOB (or the text of any other column).
    std::string AsBlob() const { return AsString(); }
    // The value in its own kind: Integer, Currency (NUMERIC up to 4 decimals), Double, String,
    // Date/Time/DateTime, Boolean or Null.
    Variant AsVariant() const;

private:
    friend class Query;
    std::string m_name;
    TFieldType m_type = TFieldType::ftUnknown;
    int m_size = 0;
    int m_scale = 0;
    // Where the value sits in the query's output message.
    unsigned m_sqlType = 0;
    int m_sqlScale = 0;
    unsigned m_length = 0;
    unsigned m_offset = 0;
    unsigned m_nullOffset = 0;
    const std::vector<unsigned char>* m_buffer = nullptr;
    const bool* m_hasRow = nullptr;
    std::string m_blob; // BLOB content of the current row, read when the row is fetched
};

// An SQL statement with :NAME parameters (case-insensitive; a name repeated in the text is one
// parameter). Quotes, comments and '::' are skipped when finding names; values are always bound, never
// spliced into the text. With no transaction, or one that is not active, each Open()/ExecSQL() runs in
// its own transaction, committed when the statement completes (for Open(): when the cursor reaches
// the end or is closed). The statement is prepared once and reused while SQL stays the same.
class Query {
public:
    // A query on `connection`, using `transaction` when given and active. Both must outlive it.
    explicit Query(Connection& connection, Transaction* transaction = nullptr);
    // Closes and releases the statement; never throws.
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Replaces the text: closes the query, drops the prepared statement and rebuilds Params() from
    // the new text (values of the old parameters are dropped).
    void SQL(std::string text);
    const std::string& SQL() const noexcept;

    // The parameter `name` (without ':', any case). Throws EDatabaseError "Parameter 'X' not found"
    // when the text has no such parameter.
    TParam& ParamByName(std::string_view name);
    // The parameter or nullptr.
    TParam* FindParam(std::string_view name) noexcept;
    // The parameters in order of first appearance.
    std::vector<TParam>& Params() noexcept;
    // Forgets all parameter values.
    void ClearParams() noexcept;

    // Prepares the statement (done by Open()/ExecSQL() when needed). Throws EDatabaseError.
    void Prepare();
    bool Prepared() const noexcept;
    // Closes and forgets the prepared statement.
    void Unprepare() noexcept;

    // Runs a SELECT (or a selectable procedure) and places the query on its first row. A closed
    // connection is connected first (so are Prepare() and ExecSQL()). Throws
    // EDatabaseError for SQL errors and for parameters never given; EConnectionLost when the
    // connection is gone.
    void Open();
    // Runs a statement that returns no cursor (INSERT/UPDATE/DELETE/DDL/EXECUTE PROCEDURE). Its
    // RETURNING or output values are then readable through the fields. Returns RowsAffected().
    int64_t ExecSQL();
    // Runs the statement as ExecSQL() does without asking the server how many rows it changed: one
    // trip to the server fewer, for a caller that does not need the count (RowsAffected() is then -1).
    // A statement that returns rows (a SELECT, a block that suspends) must return exactly one, read
    // with the execution in the same trip: none or more than one throw EDatabaseError.
    void Execute();
    // Rows inserted, changed or deleted by the last ExecSQL(); -1 after Execute().
    int64_t RowsAffected() const noexcept;

    // True from Open() until Close() (also once Eof, with the last row still readable).
    bool Active() const noexcept;
    // True when past the last row (an empty result is Eof at once).
    bool Eof() const noexcept;
    // Moves to the next row. Throws EDatabaseError when not active.
    void Next();
    // Closes the cursor (committing its own transaction in auto-commit). Never throws.
    void Close() noexcept;

    // Fields of the open statement.
    int FieldCount() const noexcept;
    const TField& Fields(int index) const;
    // Throws EDatabaseError "Field 'X' not found".
    const TField& FieldByName(std::string_view name) const;
    const TField* FindField(std::string_view name) const noexcept;

    Connection& GetConnection() const noexcept;
    Transaction* GetTransaction() const noexcept;
    // Takes another transaction for the next Open()/ExecSQL() (closes an open cursor).
    void SetTransaction(Transaction* transaction) noexcept;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Closes a query's cursor when the scope ends, for a query that outlives the scope (one a connection
// keeps prepared): no cursor of it stays open past the work that opened it.
class TCloseOnExit {
public:
    explicit TCloseOnExit(Query& query) noexcept : m_query(query) {}
    ~TCloseOnExit() { m_query.Close(); }
    TCloseOnExit(const TCloseOnExit&) = delete;
    TCloseOnExit& operator=(const TCloseOnExit&) = delete;

private:
    Query& m_query;
};

} // namespace db
