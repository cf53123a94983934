#include "core/persistence/uDBDomainsMorv.h"

#include "platform/rtl/SysUtils.h"

namespace {

std::string Quoted(std::string_view text)
{
  return "'" + StringReplace(text, "'", "''", rfReplaceAll) + "'";
}

std::string SlashesAsDots(const std::string& text)
{
  return StringReplace(text, "/", ".", rfReplaceAll);
}

} // namespace

// --- TFieldTypeDomain ---------------------------------------------------------------------------

TFieldTypeDomain::~TFieldTypeDomain() = default;

void TFieldTypeDomain::SetisPK(bool v) noexcept
{
  FisPK = v;
  FisNotNull = v;
}

void TFieldTypeDomain::Reset() noexcept
{
  FisPK = false;
  FisNotNull = false;
  FisSearchField = false;
  FDisplayLabel.clear();
  FDisplayWidth = 0;
  FisNull = true;
}

// --- TFieldString -------------------------------------------------------------------------------

std::string TFieldString::Value() const
{
  return LeftStr(FValue, FSize);
}

void TFieldString::SetValue(std::string_view v)
{
  FValue = LeftStr(v, FSize);
  FisNull = false;
}

std::string TFieldString::asSQL(const TFormatSettings&) const
{
  return Quoted(FValue);
}

Variant TFieldString::asVariant() const
{
  return Variant(FValue);
}

void TFieldString::SetasVariant(const Variant& v)
{
  FValue = v.AsString();
  FisNull = false;
}

std::string TFieldString::asString(const TFormatSettings&) const
{
  return FValue;
}

void TFieldString::Reset() noexcept
{
  TFieldTypeDomain::Reset();
  FSize = 0;
  FValue.clear();
}

// --- TFieldInteger ------------------------------------------------------------------------------

void TFieldInteger::SetValue(int v) noexcept
{
  FValue = v;
  FisNull = false;
}

std::string TFieldInteger::asSQL(const TFormatSettings&) const
{
  return IntToStr(FValue);
}

Variant TFieldInteger::asVariant() const
{
  return Variant(FValue);
}

void TFieldInteger::SetasVariant(const Variant& v)
{
  FValue = v.AsInteger();
  FisNull = false;
}

std::string TFieldInteger::asString(const TFormatSettings&) const
{
  return IntToStr(FValue);
}

void TFieldInteger::Reset() noexcept
{
  TFieldTypeDomain::Reset();
  FValue = 0;
}

// --- TFieldCurrency -----------------------------------------------------------------------------

void TFieldCurrency::SetValue(Currency v) noexcept
{
  FValue = v;
  FisNull = false;
}

std::string TFieldCurrency::asSQL(const TFormatSettings& fs) const
{
  return asString(fs);
}

Variant TFieldCurrency::asVariant() const
{
  return Variant(FValue);
}

void TFieldCurrency::SetasVariant(const Variant& v)
{
  FValue = v.AsCurrency();
  FisNull = false;
}

std::string TFieldCurrency::asString(const TFormatSettings& fs) const
{
  return CurrToStr(FValue, fs);
}

void TFieldCurrency::Reset() noexcept
{
  TFieldTypeDomain::Reset();
  FValue = Currency();
}

// --- Dates and times ----------------------------------------------------------------------------

void TFieldDateTimeBase::SetValue(TDateTime v) noexcept
{
  FValue = v;
  FisNull = false;
}

void TFieldDateTimeBase::SetasVariant(const Variant& v)
{
  if (v.IsNull()) return;
  FValue = v.AsDateTime();
  FisNull = false;
}

void TFieldDateTimeBase::Reset() noexcept
{
  TFieldTypeDomain::Reset();
  FValue = TDateTime();
}

std::string TFieldDateTime::asSQL(const TFormatSettings& fs) const
{
  return Quoted(SlashesAsDots(asString(fs)));
}

Variant TFieldDateTime::asVariant() const
{
  return Variant(FValue);
}

std::string TFieldDateTime::asString(const TFormatSettings& fs) const
{
  return FormatDateTime("ddddd tt", FValue, fs);
}

std::string TFieldDate::asSQL(const TFormatSettings& fs) const
{
  return Quoted(SlashesAsDots(asString(fs)));
}

Variant TFieldDate::asVariant() const
{
  return Variant(FValue.Value());
}

std::string TFieldDate::asString(const TFormatSettings& fs) const
{
  return DateToStr(FValue, fs);
}

std::string TFieldTime::asSQL(const TFormatSettings& fs) const
{
  return Quoted(asString(fs));
}

Variant TFieldTime::asVariant() const
{
  return Variant(FValue.Value());
}

std::string TFieldTime::asString(const TFormatSettings& fs) const
{
  return TimeToStr(FValue, fs);
}

// --- TFieldBlob ---------------------------------------------------------------------------------

void TFieldBlob::SetValue(std::string v)
{
  FValue = std::move(v);
  FisNull = false;
}

std::string TFieldBlob::asSQL(const TFormatSettings&) const
{
  return FValue;
}

Variant TFieldBlob::asVariant() const
{
  return Variant(FValue);
}

void TFieldBlob::SetasVariant(const Variant& v)
{
  FValue = v.AsString();
  FisNull = false;
}

std::string TFieldBlob::asString(const TFormatSettings&) const
{
  return FValue;
}

void TFieldBlob::Reset() noexcept
{
  TFieldTypeDomain::Reset();
  FValue.clear();
}
