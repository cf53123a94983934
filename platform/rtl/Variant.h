#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// The kind of value a Variant holds. Date and Time are TDateTime values written as a date only
// or a time only.
enum class TVarType { Null, Boolean, Integer /* int64 */, Double, Currency, DateTime, Date, Time, String };

// A value of any of the program's basic kinds, as dataset fields and parameters carry them.
// Conversions follow the program's run-time rules:
//  - Null reads as 0, "", false, 1899-12-30.
//  - Boolean True is -1 as a number and "True" as text; a number is true when not 0; the texts
//    "true"/"false" (any case) or a number convert to Boolean.
//  - Double and Currency to an integer round half to even; out of range throws.
//  - Text to a number accepts "12,5", "12.5" and "1.234,56"; text to a date accepts the program's
//    dd/mm/yyyy (with an optional time) and ISO 8601.
//  - A number as text uses "," decimal without thousands ("12,5"); dates use dd/mm/yyyy hh:nn:ss.
// A conversion that fails throws EConvertError naming the value and the kind asked for.
class Variant {
public:
    // Null.
    Variant() noexcept = default;
    // A value of the matching kind (implicit, so calls read Format("%d", {12})): bool is Boolean,
    // the integers Integer, double Double, text String (UTF-8), TDateTime DateTime.
    Variant(bool v) noexcept;
    Variant(int v) noexcept;
    Variant(long v) noexcept;
    Variant(long long v) noexcept;
    Variant(double v) noexcept;
    Variant(Currency v) noexcept;
    Variant(TDateTime v) noexcept;
    Variant(std::string v) noexcept;
    Variant(std::string_view v);
    Variant(const char* v);

    // A date-only or a time-only value (kinds Date and Time).
    static Variant Date(TDateTime v) noexcept;
    static Variant Time(TDateTime v) noexcept;
    // Null, spelled out.
    static Variant Null() noexcept { return Variant(); }

    TVarType Type() const noexcept { return m_type; }
    bool IsNull() const noexcept { return m_type == TVarType::Null; }
    // True for Integer, Double and Currency.
    bool IsNumeric() const noexcept;

    // Conversions (see the class comment); each throws EConvertError when the value does not fit.
    bool AsBoolean() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    std::string AsString() const;
    // The value as text with the given settings.
    std::string AsString(const TFormatSettings& fs) const;

    // Same kind: same value (Date, Time and DateTime compare as dates; Integer, Double and Currency
    // compare by number). Null equals only Null. Text against a number or date compares after
    // converting the text; a text that does not convert is not equal.
    bool operator==(const Variant& other) const;

private:
    TVarType m_type = TVarType::Null;
    int64_t m_int = 0;     // Boolean (0/1), Integer, Currency raw
    double m_double = 0;   // Double, DateTime, Date, Time
    std::string m_string;  // String
};

// The name of a kind ("Integer", "String", ...), for messages.
const char* VarTypeName(TVarType t) noexcept;
// Writes the kind and AsString() (for test messages).
std::ostream& operator<<(std::ostream& os, const Variant& v);
