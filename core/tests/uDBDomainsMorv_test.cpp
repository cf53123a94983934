#include "core/persistence/uDBDomainsMorv.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// --- Strings: Value cuts to Size, asVariant keeps the text whole ---------------------------------

struct StringCase {
  const char* name;
  int size;
  std::function<void(TFieldString&)> write;
  const char* value;     // what Value reads
  const char* asString;  // what asString / asVariant read
};

TEST(TFieldString, SizeCutsValueButNotTheVariant)
{
  const StringCase cases[] = {
      {"Value longer than Size", 3, [](TFieldString& d) { d.SetValue("ABCDE"); }, "ABC", "ABC"},
      {"asVariant longer than Size", 3, [](TFieldString& d) { d.SetasVariant(Variant("ABCDE")); }, "ABC", "ABCDE"},
      {"Size 0 stores nothing", 0, [](TFieldString& d) { d.SetValue("ABC"); }, "", ""},
      {"cut counts characters, not bytes", 4, [](TFieldString& d) { d.SetValue("AÇÃOX"); }, "AÇÃO", "AÇÃO"},
      {"a number through the variant", 10, [](TFieldString& d) { d.SetasVariant(Variant(12)); }, "12", "12"},
      {"null variant stores the empty text", 10, [](TFieldString& d) { d.SetasVariant(Variant()); }, "", ""},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFieldString d;
    d.SetSize(static_cast<uint16_t>(c.size));
    c.write(d);
    EXPECT_FALSE(d.isNull());
    EXPECT_EQ(d.Value(), c.value);
    EXPECT_EQ(d.asString(), c.asString);
    EXPECT_EQ(d.asVariant().AsString(), c.asString);
    EXPECT_EQ(d.asVariant().Type(), TVarType::String);
  }
}

// --- Null flag: every write makes the domain non-null, except a null variant on dates -----------

struct NullCase {
  const char* name;
  std::function<std::unique_ptr<TFieldTypeDomain>()> make;
  std::function<void(TFieldTypeDomain&)> write;
  bool nullAfter;
};

template <class D, class F>
std::function<void(TFieldTypeDomain&)> As(F f)
{
  return [f](TFieldTypeDomain& d) { f(static_cast<D&>(d)); };
}

template <class D>
std::function<std::unique_ptr<TFieldTypeDomain>()> Make()
{
  return [] { return std::make_unique<D>(); };
}

TEST(TFieldTypeDomain, WritesMakeTheDomainNonNull)
{
  const NullCase cases[] = {
      {"integer 0", Make<TFieldInteger>(), As<TFieldInteger>([](TFieldInteger& d) { d.SetValue(0); }), false},
      {"empty text", Make<TFieldString>(), As<TFieldString>([](TFieldString& d) { d.SetValue(""); }), false},
      {"currency 0", Make<TFieldCurrency>(), As<TFieldCurrency>([](TFieldCurrency& d) { d.SetValue(Currency()); }), false},
      {"zero date", Make<TFieldDate>(), As<TFieldDate>([](TFieldDate& d) { d.SetValue(TDateTime()); }), false},
      {"empty blob", Make<TFieldBlob>(), As<TFieldBlob>([](TFieldBlob& d) { d.SetValue(""); }), false},
      {"null variant on integer", Make<TFieldInteger>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, false},
      {"null variant on currency", Make<TFieldCurrency>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, false},
      {"null variant on blob", Make<TFieldBlob>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, false},
      {"null variant on date-time", Make<TFieldDateTime>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, true},
      {"null variant on date", Make<TFieldDate>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, true},
      {"null variant on time", Make<TFieldTime>(), [](TFieldTypeDomain& d) { d.SetasVariant(Variant()); }, true},
  };
  for (const NullCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    EXPECT_TRUE(d->isNull()) << "a new domain is null";
    c.write(*d);
    EXPECT_EQ(d->isNull(), c.nullAfter);
  }
}

TEST(TFieldDateTime, NullVariantKeepsValueAndFlag)
{
  TFieldDateTime d;
  const TDateTime t = EncodeDateTime(2023, 12, 25, 10, 30, 0, 0);
  d.SetValue(t);
  d.SetasVariant(Variant());
  EXPECT_FALSE(d.isNull());
  EXPECT_EQ(d.Value(), t);
}

TEST(TFieldTypeDomain, ClearingTheKeyFlagAlsoClearsNotNull)
{
  TFieldInteger d;
  d.SetisPK(true);
  EXPECT_TRUE(d.isNotNull());
  d.SetisPK(false);
  EXPECT_FALSE(d.isNotNull());
  d.SetisNotNull(true);
  EXPECT_TRUE(d.isNotNull());
  EXPECT_FALSE(d.isPK());
}

// --- Values that do not fit ----------------------------------------------------------------------

struct RefusedCase {
  const char* name;
  std::function<std::unique_ptr<TFieldTypeDomain>()> make;
  Variant value;
};

TEST(TFieldTypeDomain, ConversionsThatDoNotFitThrowAndLeaveTheDomainAlone)
{
  const RefusedCase cases[] = {
      {"integer from text", Make<TFieldInteger>(), Variant("doze")},
      {"integer past 32 bits", Make<TFieldInteger>(), Variant(static_cast<long long>(3000000000LL))},
      {"currency from text", Make<TFieldCurrency>(), Variant("R$ muito")},
      {"date from text", Make<TFieldDate>(), Variant("31/02/20x3")},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    EXPECT_THROW(d->SetasVariant(c.value), EConvertError);
    EXPECT_TRUE(d->isNull());
  }
}

struct CurrencyCase {
  Variant in;
  const char* raw;  // Currency::ToString of what is kept
};

// A float rounds half to even at the fourth decimal, as the run-time converts it; text rounds half up.
TEST(TFieldCurrency, KeepsFourDecimals)
{
  const CurrencyCase cases[] = {
      {Variant(1.23456), "1.2346"},
      {Variant(1.00005), "1"},
      {Variant(1.00015), "1.0002"},
      {Variant("0,00005"), "0.0001"},
      {Variant("1.234,56789"), "1234.5679"},
      {Variant(Currency::Parse("-0,0001")), "-0.0001"},
      {Variant(7), "7"},
  };
  for (const CurrencyCase& c : cases) {
    SCOPED_TRACE(c.in);
    TFieldCurrency d;
    d.SetasVariant(c.in);
    EXPECT_EQ(d.Value().ToString(), c.raw);
    EXPECT_EQ(d.asVariant().Type(), TVarType::Currency);
  }
}

TEST(TFieldInteger, FractionsRoundHalfToEven)
{
  TFieldInteger d;
  d.SetasVariant(Variant(2.5));
  EXPECT_EQ(d.Value(), 2);
  d.SetasVariant(Variant(3.5));
  EXPECT_EQ(d.Value(), 4);
  d.SetasVariant(Variant("-17"));
  EXPECT_EQ(d.Value(), -17);
}

// --- Text forms ----------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::function<std::unique_ptr<TFieldTypeDomain>()> make;
  const char* asString;
  const char* asSQL;
};

TEST(TFieldTypeDomain, DisplayTextAndSqlLiteral)
{
  const TDateTime natal = EncodeDateTime(2023, 12, 25, 10, 30, 5, 0);
  auto text = [](const char* v) {
    return [v] {
      auto d = std::make_unique<TFieldString>();
      d->SetSize(60);
      d->SetValue(v);
      return std::unique_ptr<TFieldTypeDomain>(std::move(d));
    };
  };
  auto with = [](auto make, auto set) {
    return [make, set] {
      auto d = make();
      set(*d);
      return std::unique_ptr<TFieldTypeDomain>(std::move(d));
    };
  };
  const TextCase cases[] = {
      {"quote doubled", text("O'Hara"), "O'Hara", "'O''Hara'"},
      {"integer", with([] { return std::make_unique<TFieldInteger>(); }, [](TFieldInteger& d) { d.SetValue(-42); }),
       "-42", "-42"},
      {"currency with the decimal comma",
       with([] { return std::make_unique<TFieldCurrency>(); },
            [](TFieldCurrency& d) { d.SetValue(Currency::Parse("1234,5")); }),
       "1234,5", "1234,5"},
      {"date-time", with([] { return std::make_unique<TFieldDateTime>(); }, [&](TFieldDateTime& d) { d.SetValue(natal); }),
       "25/12/2023 10:30:05", "'25.12.2023 10:30:05'"},
      {"date", with([] { return std::make_unique<TFieldDate>(); }, [&](TFieldDate& d) { d.SetValue(natal); }),
       "25/12/2023", "'25.12.2023'"},
      {"time", with([] { return std::make_unique<TFieldTime>(); }, [&](TFieldTime& d) { d.SetValue(natal); }),
       "10:30:05", "'10:30:05'"},
      {"blob not quoted", with([] { return std::make_unique<TFieldBlob>(); }, [](TFieldBlob& d) { d.SetValue("a'b"); }),
       "a'b", "a'b"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    EXPECT_EQ(d->asString(), c.asString);
    EXPECT_EQ(d->asSQL(), c.asSQL);
  }
}

TEST(TFieldTypeDomain, DatesAndTimesGiveTheirDayNumberAsVariant)
{
  const TDateTime t = EncodeDateTime(2024, 2, 29, 18, 0, 0, 0);
  TFieldDate date;
  date.SetValue(t);
  TFieldTime time;
  time.SetValue(t);
  TFieldDateTime dt;
  dt.SetValue(t);
  EXPECT_EQ(date.asVariant().Type(), TVarType::Double);
  EXPECT_DOUBLE_EQ(date.asVariant().AsFloat(), t.Value());
  EXPECT_EQ(time.asVariant().Type(), TVarType::Double);
  EXPECT_EQ(dt.asVariant().Type(), TVarType::DateTime);
  EXPECT_EQ(dt.asVariant().AsDateTime(), t);
}

TEST(TFieldTypeDomain, ResetGivesTheStateOfANewDomain)
{
  TFieldString d;
  d.SetSize(10);
  d.SetisPK(true);
  d.SetisSearchField(true);
  d.SetdisplayLabel("Nome");
  d.SetdisplayWidth(30);
  d.SetValue("ABC");
  d.Reset();
  EXPECT_TRUE(d.isNull());
  EXPECT_FALSE(d.isPK());
  EXPECT_FALSE(d.isNotNull());
  EXPECT_FALSE(d.isSearchField());
  EXPECT_EQ(d.displayLabel(), "");
  EXPECT_EQ(d.displayWidth(), 0);
  EXPECT_EQ(d.Size(), 0);
  EXPECT_EQ(d.asString(), "");
}

} // namespace
