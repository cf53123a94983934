#include "platform/rtl/Currency.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

struct TextToCurrencyCase {
    const char* text;
    int64_t raw;
};

TEST(Currency, ParseReadsPtBrAndInvariantText) {
    const TextToCurrencyCase cases[] = {
        {"1234567890.1234", 12345678901234},
        {"1.234.567.890,1234", 12345678901234},
        {"-0.0001", -1},
        {"-0,0001", -1},
        {"1.234,56", 12345600},
        {"1,234.56", 12345600},
        {"1234,5", 12345000},
        {"-1234.5", -12345000},
        {"1.234.567", 12345670000},  // repeated "." is thousands
        {"1.234", 12340},            // a lone "." is decimal
        {"  +7  ", 70000},
        {",5", 5000},
        {"0", 0},
        {"0.00005", 1},   // beyond four decimals: half up
        {"-0.00005", -1},
        {"0.00004", 0},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::Parse(c.text).Raw(), c.raw) << c.text;
    }
}

TEST(Currency, ParseRejectsWhatIsNotANumber) {
    const char* bad[] = {"", "  ", "-", "abc", "12a", "1,2,3.4.5", "1.23.456", "12,34,5", "922337203685477.5808",
                         "1..2", "1 234", "--1", "R$ 10"};
    for (const char* text : bad) {
        EXPECT_THROW(Currency::Parse(text), EConvertError) << "'" << text << "'";
        Currency c = 7;
        EXPECT_FALSE(Currency::TryParse(text, c)) << text;
        EXPECT_EQ(c, Currency(7)) << text;
    }
}

TEST(Currency, ToStringIsInvariantAndDropsTrailingZeros) {
    const TextToCurrencyCase cases[] = {{"1234567890.1234", 12345678901234}, {"-0.0001", -1}, {"0", 0},
                               {"1234.5", 12345000}, {"-12", -120000}, {"0.05", 500},
                               {"-922337203685477.5808", INT64_MIN}, {"922337203685477.5807", INT64_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::FromRaw(c.raw).ToString(), c.text) << c.raw;
    }
}

struct RoundCase {
    const char* value;
    int decimals;
    TRoundingMode mode;
    const char* expected;
};

TEST(Currency, RoundToHonoursEachMode) {
    using M = TRoundingMode;
    const RoundCase cases[] = {
        {"0.005", 2, M::HalfUp, "0.01"},    {"0.005", 2, M::HalfEven, "0"},
        {"0.015", 2, M::HalfEven, "0.02"},  {"0.025", 2, M::HalfEven, "0.02"},
        {"-0.005", 2, M::HalfUp, "-0.01"},  {"-0.005", 2, M::HalfEven, "0"},
        {"-0.015", 2, M::HalfEven, "-0.02"}, {"0.0051", 2, M::HalfEven, "0.01"},
        {"0.0049", 2, M::HalfUp, "0"},      {"1.2301", 2, M::Up, "1.24"},
        {"-1.2301", 2, M::Up, "-1.24"},     {"1.2399", 2, M::Truncate, "1.23"},
        {"-1.2399", 2, M::Truncate, "-1.23"}, {"2.5", 0, M::HalfEven, "2"},
        {"3.5", 0, M::HalfEven, "4"},       {"2.5", 0, M::HalfUp, "3"},
        {"1.2345", 3, M::HalfUp, "1.235"},  {"1.2345", 3, M::HalfEven, "1.234"},
        {"1.2345", 4, M::HalfUp, "1.2345"}, {"99.995", 2, M::HalfUp, "100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::Parse(c.value).RoundTo(c.decimals, c.mode).ToString(), c.expected)
            << c.value << " to " << c.decimals << " mode " << static_cast<int>(c.mode);
    }
}

struct BinaryCase {
    const char* a;
    const char* b;
    TRoundingMode mode;
    const char* expected;
};

TEST(Currency, MultiplyAndDivideAreExactThenRounded) {
    using M = TRoundingMode;
    const BinaryCase mul[] = {
        {"0.0001", "0.5", M::HalfUp, "0.0001"},    {"0.0001", "0.5", M::HalfEven, "0"},
        {"0.0003", "0.5", M::HalfEven, "0.0002"},  {"-0.0001", "0.5", M::HalfUp, "-0.0001"},
        {"1234567890.1234", "1000", M::HalfUp, "1234567890123.4"},
        {"3.3333", "3", M::HalfUp, "9.9999"},      {"12.99", "2.5", M::HalfUp, "32.475"},
        {"900000000000", "10000", M::HalfUp, nullptr},  // overflow
    };
    for (const auto& c : mul) {
        const Currency a = Currency::Parse(c.a), b = Currency::Parse(c.b);
        if (!c.expected) {
            EXPECT_THROW(Currency::Multiply(a, b, c.mode), EConvertError) << c.a << " * " << c.b;
            continue;
        }
        EXPECT_EQ(Currency::Multiply(a, b, c.mode).ToString(), c.expected) << c.a << " * " << c.b;
    }
    const BinaryCase div[] = {
        {"10", "3", M::HalfUp, "3.3333"},     {"20", "3", M::HalfUp, "6.6667"},
        {"20", "3", M::Truncate, "6.6666"},   {"-20", "3", M::HalfUp, "-6.6667"},
        {"0.0001", "2", M::HalfUp, "0.0001"}, {"0.0001", "2", M::HalfEven, "0"},
        {"0.0003", "2", M::HalfEven, "0.0002"}, {"1", "-8", M::HalfUp, "-0.125"},
        {"1234567890.1234", "0.0001", M::HalfUp, "12345678901234"},
    };
    for (const auto& c : div) {
        EXPECT_EQ(Currency::Divide(Currency::Parse(c.a), Currency::Parse(c.b), c.mode).ToString(), c.expected)
            << c.a << " / " << c.b;
    }
    EXPECT_THROW(Currency::Divide(Currency(1), Currency(), M::HalfUp), EZeroDivide);
    EXPECT_THROW(Currency(1) / 0, EZeroDivide);
}

TEST(Currency, ArithmeticIsExactAndOverflowThrows) {
    // Ten centavos added a thousand times is exactly one hundred (a double drifts).
    Currency sum;
    for (int i = 0; i < 1000; ++i) sum += Currency::Parse("0.1");
    EXPECT_EQ(sum, Currency(100));
    EXPECT_EQ((Currency::Parse("1234567890.1234") - Currency::Parse("0.1234")).ToString(), "1234567890");
    EXPECT_EQ(-Currency::Parse("0.0001"), Currency::FromRaw(-1));
    EXPECT_EQ(Currency::Parse("2.5") * 3, Currency::Parse("7.5"));
    EXPECT_EQ(Currency(10) / 4, Currency::Parse("2.5"));
    EXPECT_EQ(Currency(2) / 3, Currency::Parse("0.6667"));  // "/" rounds half up
    EXPECT_LT(Currency::Parse("-0.0001"), Currency());
    EXPECT_GT(Currency::Parse("0.0001"), Currency());

    EXPECT_THROW(Currency::MaxValue() + Currency::FromRaw(1), EConvertError);
    EXPECT_THROW(Currency::MinValue() - Currency::FromRaw(1), EConvertError);
    EXPECT_THROW(-Currency::MinValue(), EConvertError);
    EXPECT_THROW(Currency::MaxValue() * 2, EConvertError);
    EXPECT_THROW(Currency(static_cast<int64_t>(1000000000000000)), EConvertError);
    Currency c = Currency::MaxValue();
    EXPECT_THROW(c += Currency(1), EConvertError);
    EXPECT_EQ(c, Currency::MaxValue()) << "a failed addition must leave the value alone";
}

struct ScaledCase {
    int64_t unscaled;
    int scale;
    TRoundingMode mode;
    int64_t raw;
};

TEST(Currency, FromScaledAndToScaledConvertNumericColumns) {
    using M = TRoundingMode;
    const ScaledCase cases[] = {
        {12345, 2, M::HalfUp, 1234500},       {-1, 4, M::HalfUp, -1},
        {123456, 6, M::HalfUp, 1235},          {123450, 6, M::HalfEven, 1234},
        {-123450, 6, M::HalfUp, -1235},        {7, 0, M::HalfUp, 70000},
        {1, 18, M::Up, 1},                     {1, 18, M::HalfUp, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::FromScaled(c.unscaled, c.scale, c.mode).Raw(), c.raw) << c.unscaled << "e-" << c.scale;
    }
    EXPECT_EQ(Currency::Parse("12.345").ToScaled(2, M::HalfUp), 1235);
    EXPECT_EQ(Currency::Parse("12.345").ToScaled(2, M::HalfEven), 1234);
    EXPECT_EQ(Currency::Parse("-12.345").ToScaled(2, M::HalfUp), -1235);
    EXPECT_EQ(Currency::Parse("1.5").ToScaled(6), 1500000);
    EXPECT_THROW(Currency::FromScaled(INT64_MAX, 0), EConvertError);
    EXPECT_THROW(Currency::FromScaled(1, 19), EConvertError);
    EXPECT_THROW(Currency::MaxValue().ToScaled(18), EConvertError);
}

TEST(Currency, FromDoubleUsesTheDecimalTheDoubleStandsFor) {
    using M = TRoundingMode;
    struct Case { double v; M mode; const char* expected; };
    const Case cases[] = {
        {1.005, M::HalfUp, "1.005"},     {0.1 + 0.2, M::HalfUp, "0.3"},
        {0.00005, M::HalfUp, "0.0001"},  {0.00005, M::HalfEven, "0"},
        {-0.00005, M::HalfUp, "-0.0001"}, {1234567890.1234, M::HalfUp, "1234567890.1234"},
        {-2.5, M::HalfUp, "-2.5"},       {0.0, M::HalfUp, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Currency::FromDouble(c.v, c.mode).ToString(), c.expected) << c.v;
    }
    EXPECT_THROW(Currency::FromDouble(1e300), EConvertError);
    EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_DOUBLE_EQ(Currency::Parse("1234.5678").ToDouble(), 1234.5678);
}

}  // namespace
