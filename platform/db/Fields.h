#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace db {

// The kind of a column, of a query field or of a client dataset field.
enum class TFieldType {
    ftUnknown,
    ftString,     // VARCHAR
    ftFixedChar,  // CHAR (trailing blanks are dropped when read)
    ftSmallint,
    ftInteger,
    ftLargeint,   // BIGINT
    ftBCD,        // NUMERIC/DECIMAL with decimals: read exactly as Currency
    ftFloat,      // FLOAT, DOUBLE PRECISION
    ftDate,
    ftTime,
    ftDateTime,   // TIMESTAMP
    ftMemo,       // text BLOB
    ftBlob,       // binary BLOB
    ftBoolean
};

// The name of a field type ("ftString", ...), for messages.
const char* FieldTypeName(TFieldType t) noexcept;

// One named parameter of a query. Setting it with one of the As... calls (or Clear() for NULL)
// marks it as given; executing a query with a parameter never given throws EDatabaseError naming it.
// The value is converted to the type the statement expects when the query runs.
class TParam {
public:
    explicit TParam(std::string name) : m_name(std::move(name)) {}

    // The name, upper case, without the colon.
    const std::string& Name() const noexcept { return m_name; }

    TParam& AsInteger(int v) { return Value(Variant(v)); }
    TParam& AsInt64(int64_t v) { return Value(Variant(static_cast<long long>(v))); }
    // Text (UTF-8); never spliced into SQL, so quotes and ';' are stored as they are.
    TParam& AsString(std::string v) { return Value(Variant(std::move(v))); }
    // Money: sent to a NUMERIC/DECIMAL column as its scaled integer, rounded half up to its decimals.
    TParam& AsCurrency(Currency v) { return Value(Variant(v)); }
    TParam& AsFloat(double v) { return Value(Variant(v)); }
    TParam& AsDate(TDateTime v) { return Value(Variant::Date(v)); }
    TParam& AsTime(TDateTime v) { return Value(Variant::Time(v)); }
    TParam& AsDateTime(TDateTime v) { return Value(Variant(v)); }
    TParam& AsBoolean(bool v) { return Value(Variant(v)); }
    // Bytes for a BLOB column (binary or text).
    TParam& AsBlob(std::string bytes);
    // Any value; a null Variant sends NULL.
    TParam& Value(Variant v);
    // Sends NULL (and counts as given).
    TParam& Clear() { return Value(Variant()); }

    // The value given (null when none or NULL).
    const Variant& Value() const noexcept { return m_value; }
    bool IsNull() const noexcept { return m_value.IsNull(); }
    // True once a value (or NULL) was given.
    bool Assigned() const noexcept { return m_assigned; }
    // True when the value was given with AsBlob().
    bool IsBlob() const noexcept { return m_isBlob; }
    // Forgets the value: the parameter is no longer given.
    void Unassign() noexcept;

private:
    std::string m_name;
    Variant m_value;
    bool m_assigned = false;
    bool m_isBlob = false;
};

// Compares two names the way the database does for unquoted names (ASCII case-insensitive).
bool SameName(std::string_view a, std::string_view b) noexcept;

} // namespace db
