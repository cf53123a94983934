#include "platform/rtl/Variant.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Variant, NullReadsAsZeroEmptyAndFalse) {
    const Variant v;
    EXPECT_TRUE(v.IsNull());
    EXPECT_EQ(v.Type(), TVarType::Null);
    EXPECT_EQ(v.AsInteger(), 0);
    EXPECT_EQ(v.AsFloat(), 0.0);
    EXPECT_EQ(v.AsCurrency(), Currency());
    EXPECT_EQ(v.AsString(), "");
    EXPECT_FALSE(v.AsBoolean());
    EXPECT_EQ(v.AsDateTime(), TDateTime());
    EXPECT_EQ(v, Variant::Null());
    EXPECT_FALSE(v == Variant(0));
    EXPECT_FALSE(Variant("") == v);
}

struct TextCase {
    Variant value;
    const char* text;
};

TEST(Variant, AsStringWritesEachKindAsTheProgramShowsIt) {
    const TextCase cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(-42), "-42"},
        {Variant(static_cast<int64_t>(9000000000)), "9000000000"},
        {Variant(12.5), "12,5"},
        {Variant(0.1), "0,1"},
        {Variant(Currency::Parse("1234.5")), "1234,5"},
        {Variant(Currency::Parse("-0.0001")), "-0,0001"},
        {Variant(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)), "05/03/2024 14:07:09"},
        {Variant(EncodeDate(2024, 3, 5)), "05/03/2024"},
        {Variant::Date(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)), "05/03/2024"},
        {Variant::Time(EncodeTime(14, 7, 9, 0)), "14:07:09"},
        {Variant("ação"), "ação"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.AsString(), c.text) << c.value;
    }
    EXPECT_EQ(Variant(12.5).AsString(TFormatSettings::Invariant()), "12.5");
}

struct NumberCase {
    Variant value;
    int64_t asInt;
    double asFloat;
    const char* asCurrency;
};

TEST(Variant, NumericConversions) {
    const NumberCase cases[] = {
        {Variant("12,5"), 12, 12.5, "12.5"},          // half to even
        {Variant("13,5"), 14, 13.5, "13.5"},
        {Variant("12.5"), 12, 12.5, "12.5"},
        {Variant("1.234,56"), 1235, 1234.56, "1234.56"},
        {Variant(" -7 "), -7, -7.0, "-7"},
        {Variant(2.5), 2, 2.5, "2.5"},
        {Variant(-2.5), -2, -2.5, "-2.5"},
        {Variant(3.7), 4, 3.7, "3.7"},
        {Variant(Currency::Parse("2.5")), 2, 2.5, "2.5"},
        {Variant(Currency::Parse("3.5")), 4, 3.5, "3.5"},
        {Variant(true), -1, -1.0, "-1"},
        {Variant(false), 0, 0.0, "0"},
        {Variant(7), 7, 7.0, "7"},
        {Variant("0,00005"), 0, 0.00005, "0.0001"},  // text beyond four decimals rounds half up
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.AsInt64(), c.asInt) << c.value;
        EXPECT_DOUBLE_EQ(c.value.AsFloat(), c.asFloat) << c.value;
        EXPECT_EQ(c.value.AsCurrency().ToString(), c.asCurrency) << c.value;
    }
}

TEST(Variant, FailedConversionsThrowNamingValueAndKind) {
    const Variant bad[] = {Variant("abc"), Variant("12x"), Variant(""), Variant("1,2,3.4")};
    for (const auto& v : bad) {
        EXPECT_THROW(v.AsInteger(), EConvertError) << v;
        EXPECT_THROW(v.AsFloat(), EConvertError) << v;
        EXPECT_THROW(v.AsCurrency(), EConvertError) << v;
        EXPECT_THROW(v.AsDateTime(), EConvertError) << v;
    }
    try {
        Variant("abc").AsInteger();
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("abc"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("Integer"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(Variant(static_cast<int64_t>(3000000000)).AsInteger(), EConvertError);
    EXPECT_THROW(Variant(1e300).AsCurrency(), EConvertError);
    EXPECT_THROW(Variant("talvez").AsBoolean(), EConvertError);
}

TEST(Variant, BooleanAndDateConversions) {
    struct Case { Variant v; bool expected; };
    const Case bools[] = {{Variant("true"), true}, {Variant("FALSE"), false}, {Variant("0"), false},
                          {Variant("-1"), true}, {Variant(0.0), false}, {Variant(Currency::Parse("0.0001")), true},
                          {Variant(2), true}};
    for (const auto& c : bools) EXPECT_EQ(c.v.AsBoolean(), c.expected) << c.v;

    EXPECT_EQ(Variant("05/03/2024").AsDateTime(), EncodeDate(2024, 3, 5));
    EXPECT_EQ(Variant("05/03/2024 14:07:09").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    EXPECT_EQ(Variant("2024-03-05T14:07:09").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    EXPECT_EQ(Variant(45356.5).AsDateTime(), EncodeDateTime(2024, 3, 5, 12, 0, 0, 0));
    EXPECT_EQ(Variant(EncodeDate(2024, 3, 5)).AsInteger(), 45356);
}

TEST(Variant, EqualityComparesAcrossNumericKinds) {
    struct Case { Variant a, b; bool equal; };
    const Case cases[] = {
        {Variant(1), Variant(1.0), true},
        {Variant(1), Variant(Currency(1)), true},
        {Variant(Currency::Parse("0.1")), Variant(0.1), true},
        {Variant("12,5"), Variant(12.5), true},
        {Variant("12,5"), Variant(Currency::Parse("12.5")), true},
        {Variant("abc"), Variant(1), false},
        {Variant("abc"), Variant("ABC"), false},
        {Variant("abc"), Variant("abc"), true},
        {Variant(static_cast<int64_t>(INT64_MAX)), Variant(static_cast<int64_t>(INT64_MAX)), true},
        {Variant(static_cast<int64_t>(INT64_MAX)), Variant(static_cast<int64_t>(INT64_MAX - 1)), false},
        {Variant(true), Variant(-1), true},
        {Variant(true), Variant(1), false},
        {Variant(EncodeDate(2024, 3, 5)), Variant::Date(EncodeDate(2024, 3, 5)), true},
        {Variant("05/03/2024"), Variant(EncodeDate(2024, 3, 5)), true},
        {Variant(2), Variant(3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a << " == " << c.b;
        EXPECT_EQ(c.b == c.a, c.equal) << c.b << " == " << c.a;
    }
}

}  // namespace
