#include "platform/rtl/Variant.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace {

[[noreturn]] void CannotConvert(const Variant& v, const char* kind) {
    throw EConvertError("Could not convert variant of type (" + std::string(VarTypeName(v.Type())) + ") value '" +
                        v.AsString() + "' into type (" + kind + ")");
}

// Half-to-even rounding of a double to an integer, with a range check.
bool RoundDouble(double d, int64_t& out) {
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return false;
    const double f = std::floor(d);
    const double diff = d - f;
    int64_t r = static_cast<int64_t>(f);
    if (diff > 0.5 || (diff == 0.5 && r % 2 != 0)) ++r;
    out = r;
    return true;
}

// Text to a number: "," decimal, then "." decimal, then with thousands separators.
bool ParseNumberText(const std::string& s, double& out) {
    if (TryStrToFloat(s, out, TFormatSettings::PtBR()) || TryStrToFloat(s, out, TFormatSettings::Invariant()))
        return true;
    Currency c;
    if (Currency::TryParse(s, c)) {
        out = c.ToDouble();
        return true;
    }
    return false;
}

}  // namespace

const char* VarTypeName(TVarType t) noexcept {
    switch (t) {
    case TVarType::Null: return "Null";
    case TVarType::Boolean: return "Boolean";
    case TVarType::Integer: return "Integer";
    case TVarType::Double: return "Double";
    case TVarType::Currency: return "Currency";
    case TVarType::DateTime: return "Date";
    case TVarType::Date: return "Date";
    case TVarType::Time: return "Time";
    case TVarType::String: return "String";
    }
    return "Unknown";
}

Variant::Variant(bool v) noexcept : m_type(TVarType::Boolean), m_int(v ? 1 : 0) {}
Variant::Variant(int v) noexcept : m_type(TVarType::Integer), m_int(v) {}
Variant::Variant(long v) noexcept : m_type(TVarType::Integer), m_int(v) {}
Variant::Variant(long long v) noexcept : m_type(TVarType::Integer), m_int(static_cast<int64_t>(v)) {}
Variant::Variant(double v) noexcept : m_type(TVarType::Double), m_double(v) {}
Variant::Variant(Currency v) noexcept : m_type(TVarType::Currency), m_int(v.Raw()) {}
Variant::Variant(TDateTime v) noexcept : m_type(TVarType::DateTime), m_double(v.Value()) {}
Variant::Variant(std::string v) noexcept : m_type(TVarType::String), m_string(std::move(v)) {}
Variant::Variant(std::string_view v) : m_type(TVarType::String), m_string(v) {}
Variant::Variant(const char* v) : m_type(TVarType::String), m_string(v ? v : "") {}

Variant Variant::Date(TDateTime v) noexcept {
    Variant r(v);
    r.m_type = TVarType::Date;
    return r;
}

Variant Variant::Time(TDateTime v) noexcept {
    Variant r(v);
    r.m_type = TVarType::Time;
    return r;
}

bool Variant::IsNumeric() const noexcept {
    return m_type == TVarType::Integer || m_type == TVarType::Double || m_type == TVarType::Currency;
}

bool Variant::AsBoolean() const {
    switch (m_type) {
    case TVarType::Null: return false;
    case TVarType::Boolean:
    case TVarType::Integer:
    case TVarType::Currency: return m_int != 0;
    case TVarType::Double:
    case TVarType::DateTime:
    case TVarType::Date:
    case TVarType::Time: return m_double != 0;
    case TVarType::String: {
        if (SameText(Trim(m_string), "true")) return true;
        if (SameText(Trim(m_string), "false")) return false;
        double d;
        if (ParseNumberText(m_string, d)) return d != 0;
        CannotConvert(*this, "Boolean");
    }
    }
    return false;
}

int64_t Variant::AsInt64() const {
    switch (m_type) {
    case TVarType::Null: return 0;
    case TVarType::Boolean: return m_int ? -1 : 0;
    case TVarType::Integer: return m_int;
    case TVarType::Currency: return Currency::FromRaw(m_int).Round(TRoundingMode::HalfEven);
    case TVarType::Double:
    case TVarType::DateTime:
    case TVarType::Date:
    case TVarType::Time: {
        int64_t r;
        if (!RoundDouble(m_double, r)) CannotConvert(*this, "Int64");
        return r;
    }
    case TVarType::String: {
        int64_t r;
        if (TryStrToInt64(m_string, r)) return r;
        double d;
        if (ParseNumberText(m_string, d) && RoundDouble(d, r)) return r;
        CannotConvert(*this, "Int64");
    }
    }
    return 0;
}

int Variant::AsInteger() const {
    int64_t v;
    try {
        v = AsInt64();
    } catch (const EConvertError&) {
        CannotConvert(*this, "Integer");
    }
    if (v > INT32_MAX || v < INT32_MIN) CannotConvert(*this, "Integer");
    return static_cast<int>(v);
}

double Variant::AsFloat() const {
    switch (m_type) {
    case TVarType::Null: return 0;
    case TVarType::Boolean: return m_int ? -1.0 : 0.0;
    case TVarType::Integer: return static_cast<double>(m_int);
    case TVarType::Currency: return Currency::FromRaw(m_int).ToDouble();
    case TVarType::Double:
    case TVarType::DateTime:
    case TVarType::Date:
    case TVarType::Time: return m_double;
    case TVarType::String: {
        double d;
        if (ParseNumberText(m_string, d)) return d;
        CannotConvert(*this, "Double");
    }
    }
    return 0;
}

Currency Variant::AsCurrency() const {
    switch (m_type) {
    case TVarType::Null: return Currency();
    case TVarType::Boolean: return m_int ? Currency(-1) : Currency();
    case TVarType::Integer: return Currency(static_cast<long>(m_int));
    case TVarType::Currency: return Currency::FromRaw(m_int);
    case TVarType::Double:
    case TVarType::DateTime:
    case TVarType::Date:
    case TVarType::Time:
        try {
            return Currency::FromDouble(m_double, TRoundingMode::HalfEven);
        } catch (const EConvertError&) {
            CannotConvert(*this, "Currency");
        }
    case TVarType::String: {
        Currency c;
        if (Currency::TryParse(m_string, c)) return c;
        double d;
        if (ParseNumberText(m_string, d)) {
            try {
                return Currency::FromDouble(d, TRoundingMode::HalfEven);
            } catch (const EConvertError&) {
            }
        }
        CannotConvert(*this, "Currency");
    }
    }
    return Currency();
}

TDateTime Variant::AsDateTime() const {
    switch (m_type) {
    case TVarType::Null: return TDateTime();
    case TVarType::String: {
        TDateTime t;
        if (TryStrToDateTime(m_string, t) || TryISO8601ToDate(m_string, t) || TryStrToTime(m_string, t)) return t;
        CannotConvert(*this, "Date");
    }
    default: return TDateTime(AsFloat());
    }
}

std::string Variant::AsString() const { return AsString(TFormatSettings::PtBR()); }

std::string Variant::AsString(const TFormatSettings& fs) const {
    switch (m_type) {
    case TVarType::Null: return "";
    case TVarType::Boolean: return m_int ? "True" : "False";
    case TVarType::Integer: return IntToStr(m_int);
    case TVarType::Currency: return CurrToStr(Currency::FromRaw(m_int), fs);
    case TVarType::Double: return FloatToStr(m_double, fs);
    case TVarType::DateTime: return DateTimeToStr(TDateTime(m_double), fs);
    case TVarType::Date: return DateToStr(TDateTime(m_double), fs);
    case TVarType::Time: return TimeToStr(TDateTime(m_double), fs);
    case TVarType::String: return m_string;
    }
    return "";
}

bool Variant::operator==(const Variant& o) const {
    if (IsNull() || o.IsNull()) return IsNull() && o.IsNull();
    const auto isDate = [](TVarType t) { return t == TVarType::DateTime || t == TVarType::Date || t == TVarType::Time; };
    if (m_type == TVarType::String && o.m_type == TVarType::String) return m_string == o.m_string;
    try {
        if (m_type == TVarType::String || o.m_type == TVarType::String) {
            const Variant& str = m_type == TVarType::String ? *this : o;
            const Variant& other = m_type == TVarType::String ? o : *this;
            if (other.m_type == TVarType::Boolean) return str.AsBoolean() == other.AsBoolean();
            if (isDate(other.m_type)) return str.AsDateTime() == other.AsDateTime();
            if (other.m_type == TVarType::Integer || other.m_type == TVarType::Currency)
                return str.AsCurrency() == other.AsCurrency();
            return str.AsFloat() == other.AsFloat();
        }
        if (m_type == TVarType::Integer && o.m_type == TVarType::Integer) return m_int == o.m_int;
        if (m_type == TVarType::Boolean || o.m_type == TVarType::Boolean) return AsInt64() == o.AsInt64() && AsFloat() == o.AsFloat();
        if (m_type == TVarType::Double || o.m_type == TVarType::Double || isDate(m_type) || isDate(o.m_type))
            return AsFloat() == o.AsFloat();
        return AsCurrency() == o.AsCurrency();
    } catch (const EConvertError&) {
        return false;
    }
}

std::ostream& operator<<(std::ostream& os, const Variant& v) {
    return os << VarTypeName(v.Type()) << "(" << v.AsString() << ")";
}
