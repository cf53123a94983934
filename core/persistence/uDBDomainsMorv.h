#pragma once
// The typed value holders of the row models: one domain per column of one row. The row model reads
// their flags to build its statements, binds their values as parameters and writes fetched values
// back into them; callers set and read the row through each domain's Value.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>

// What kind of value a domain holds; the row model binds parameters by it.
enum class TDomainKind { String, Integer, Currency, DateTime, Date, Time, Blob };

// The base of every column domain. A new domain has every flag off, an empty label, width 0 and a
// zero value, and is null.
class TFieldTypeDomain {
public:
  TFieldTypeDomain() = default;
  virtual ~TFieldTypeDomain();
  TFieldTypeDomain(const TFieldTypeDomain&) = delete;
  TFieldTypeDomain& operator=(const TFieldTypeDomain&) = delete;

  // True when the column belongs to the row's key.
  bool isPK() const noexcept { return FisPK; }
  // Stores `v` as the key flag and also as the not-null flag: clearing the key flag lets the
  // column accept null again, so a model that wants a non-key column to refuse null sets
  // isNotNull after isPK.
  void SetisPK(bool v) noexcept;
  // True when the row model refuses to write the column while it is null.
  bool isNotNull() const noexcept { return FisNotNull; }
  void SetisNotNull(bool v) noexcept { FisNotNull = v; }
  // True when the column is meant for searches (carried for screens; the row model ignores it).
  bool isSearchField() const noexcept { return FisSearchField; }
  void SetisSearchField(bool v) noexcept { FisSearchField = v; }
  // True when the holder has no value (its stored value is then kept but not used).
  bool isNull() const noexcept { return FisNull; }
  void SetisNull(bool v) noexcept { FisNull = v; }
  // Caption and width for displays.
  const std::string& displayLabel() const noexcept { return FDisplayLabel; }
  void SetdisplayLabel(std::string v) { FDisplayLabel = std::move(v); }
  int displayWidth() const noexcept { return FDisplayWidth; }
  void SetdisplayWidth(int v) noexcept { FDisplayWidth = v; }

  // The value as an SQL literal (for screens and callers that show a condition; the row model
  // itself always binds parameters).
  virtual std::string asSQL(const TFormatSettings& fs) const = 0;
  std::string asSQL() const { return asSQL(TFormatSettings::PtBR()); }
  // The stored value as a Variant of the domain's kind (strings uncut).
  virtual Variant asVariant() const = 0;
  // Converts `v` to the domain's value and stores it; see each class for how null is taken. Throws
  // EConvertError when `v` does not convert (text that is not a number, a number out of range);
  // the domain is then unchanged.
  virtual void SetasVariant(const Variant& v) = 0;
  // The value as display text with the given settings.
  virtual std::string asString(const TFormatSettings& fs) const = 0;
  std::string asString() const { return asString(TFormatSettings::PtBR()); }
  virtual TDomainKind Kind() const noexcept = 0;
  // Back to the state of a new domain (flags off, label empty, value zero) and null.
  virtual void Reset() noexcept;

protected:
  bool FisPK = false;
  bool FisNotNull = false;
  bool FisSearchField = false;
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
  bool FisNull = true;
};

// Text cut to Size characters. Size 0 reads and stores the empty text.
class TFieldString : public TFieldTypeDomain {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  // The first Size characters of the stored text.
  std::string Value() const;
  // Stores the first Size characters of `v` and makes the domain non-null.
  void SetValue(std::string_view v);
  uint16_t Size() const noexcept { return FSize; }
  void SetSize(uint16_t v) noexcept { FSize = v; }

  // The stored text between single quotes, each quote inside doubled.
  std::string asSQL(const TFormatSettings& fs) const override;
  // The whole stored text (as written through SetasVariant, not cut).
  Variant asVariant() const override;
  // Stores the text of `v` whole, without cutting to Size (a null Variant stores ""), and makes the
  // domain non-null.
  void SetasVariant(const Variant& v) override;
  // The whole stored text.
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::String; }
  void Reset() noexcept override;

private:
  uint16_t FSize = 0;
  std::string FValue;
};

// A signed 32-bit integer.
class TFieldInteger : public TFieldTypeDomain {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  int Value() const noexcept { return FValue; }
  // Stores `v` and makes the domain non-null.
  void SetValue(int v) noexcept;

  // The decimal digits.
  std::string asSQL(const TFormatSettings& fs) const override;
  Variant asVariant() const override;
  // A null Variant stores 0; a fraction rounds half to even; a value outside 32 bits or a text that
  // is not a number throws EConvertError. Makes the domain non-null.
  void SetasVariant(const Variant& v) override;
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::Integer; }
  void Reset() noexcept override;

private:
  int FValue = 0;
};

// An exact amount with four decimals.
class TFieldCurrency : public TFieldTypeDomain {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  Currency Value() const noexcept { return FValue; }
  void SetValue(Currency v) noexcept;

  // As asString: the general number form with the settings' decimal separator, not quoted.
  std::string asSQL(const TFormatSettings& fs) const override;
  Variant asVariant() const override;
  // A null Variant stores 0; a float with more than four decimals rounds half to even, text half up.
  // Throws EConvertError for text that is not a number or a value out of range. Makes the domain
  // non-null.
  void SetasVariant(const Variant& v) override;
  // The general number form ("1234,5", "0").
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::Currency; }
  void Reset() noexcept override;

private:
  Currency FValue;
};

// The shared part of the date and time domains: a null Variant written leaves value and null flag
// as they were.
class TFieldDateTimeBase : public TFieldTypeDomain {
public:
  TDateTime Value() const noexcept { return FValue; }
  // Stores `v` (also the zero date) and makes the domain non-null.
  void SetValue(TDateTime v) noexcept;
  // Ignores a null Variant; otherwise converts (text as dd/mm/yyyy or ISO 8601), stores and makes
  // the domain non-null. Throws EConvertError for text that is not a date.
  void SetasVariant(const Variant& v) override;
  void Reset() noexcept override;

protected:
  TDateTime FValue;
};

// Date and time.
class TFieldDateTime : public TFieldDateTimeBase {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  // The asString text with every "/" as ".", between single quotes.
  std::string asSQL(const TFormatSettings& fs) const override;
  // A DateTime Variant.
  Variant asVariant() const override;
  // The short date and the long time ("25/12/2023 10:30:00").
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::DateTime; }
};

// A date.
class TFieldDate : public TFieldDateTimeBase {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  // The asString text with every "/" as ".", between single quotes.
  std::string asSQL(const TFormatSettings& fs) const override;
  // The day number as a Double Variant.
  Variant asVariant() const override;
  // The short date ("25/12/2023").
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::Date; }
};

// A time of day.
class TFieldTime : public TFieldDateTimeBase {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  // The asString text between single quotes.
  std::string asSQL(const TFormatSettings& fs) const override;
  // The day number as a Double Variant.
  Variant asVariant() const override;
  // The long time ("10:30:00").
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::Time; }
};

// Text of any length (a BLOB column).
class TFieldBlob : public TFieldTypeDomain {
public:
  using TFieldTypeDomain::asSQL;
  using TFieldTypeDomain::asString;
  const std::string& Value() const noexcept { return FValue; }
  void SetValue(std::string v);

  // The stored text, not quoted.
  std::string asSQL(const TFormatSettings& fs) const override;
  Variant asVariant() const override;
  // Stores the text of `v` (a null Variant stores "") and makes the domain non-null.
  void SetasVariant(const Variant& v) override;
  std::string asString(const TFormatSettings& fs) const override;
  TDomainKind Kind() const noexcept override { return TDomainKind::Blob; }
  void Reset() noexcept override;

private:
  std::string FValue;
};
