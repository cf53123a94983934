#include "platform/db/Fields.h"

#include <cctype>

namespace db {

const char* FieldTypeName(TFieldType t) noexcept
{
    switch (t) {
    case TFieldType::ftUnknown: return "ftUnknown";
    case TFieldType::ftString: return "ftString";
    case TFieldType::ftFixedChar: return "ftFixedChar";
    case TFieldType::ftSmallint: return "ftSmallint";
    case TFieldType::ftInteger: return "ftInteger";
    case TFieldType::ftLargeint: return "ftLargeint";
    case TFieldType::ftBCD: return "ftBCD";
    case TFieldType::ftFloat: return "ftFloat";
    case TFieldType::ftDate: return "ftDate";
    case TFieldType::ftTime: return "ftTime";
    case TFieldType::ftDateTime: return "ftDateTime";
    case TFieldType::ftMemo: return "ftMemo";
    case TFieldType::ftBlob: return "ftBlob";
    case TFieldType::ftBoolean: return "ftBoolean";
    }
    return "ftUnknown";
}

TParam& TParam::AsBlob(std::string bytes)
{
    m_value = Variant(std::move(bytes));
    m_assigned = true;
    m_isBlob = true;
    return *this;
}

TParam& TParam::Value(Variant v)
{
    m_value = std::move(v);
    m_assigned = true;
    m_isBlob = false;
    return *this;
}

void TParam::Unassign() noexcept
{
    m_value = Variant();
    m_assigned = false;
    m_isBlob = false;
}

bool SameName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

} // namespace db
