#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(FormatFloat, WritesPtBrSeparatorsAndRoundsHalfAwayFromZero) {
    const FloatCase cases[] = {
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"#,##0.00", -0.001, "0,00"},        // no sign on a value that rounds to zero
        {"0.00", 1.005, "1,01"},             // the decimal value, not the binary one
        {"0.00", 2.675, "2,68"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", 0.125, "0,13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.##", 1.5, "1,5"},
        {"0.##", 1, "1"},
        {"0.0#", 1, "1,0"},
        {"#.##", 0, ""},
        {"#0.000", 0.0005, "0,001"},
        {"000", 7, "007"},
        {"00", 1234, "1234"},
        {"00000-000", 12345678, "12345-678"},  // postal code
        {"00000-000", 1234567, "01234-567"},
        {"R$ #,##0.00", 10, "R$ 10,00"},
        {"#,##0.00 '%'", 12.5, "12,50 %"},
        {"0.00\"kg\"", 3, "3,00kg"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1.234,50"},
        {"0.00;-0.00;'zero'", 0, "zero"},
        {"0.00;-0.00;'zero'", 0.001, "zero"},
        {"0.00;;'zero'", -1, "-1,00"},       // an empty section falls back to the first
        {"#,##0", 1234567890123.0, "1.234.567.890.123"},
        {"#,##0.0000", 0.00015, "0,0002"},
        {"", 12.5, "12,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << "FormatFloat('" << c.pattern << "', " << c.value << ")";
    }
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, TFormatSettings::Invariant()), "1,234.50");
}

struct CurrCase {
    const char* pattern;
    const char* value;
    const char* expected;
};

TEST(FormatCurr, FormatsExactlyWithoutDoubles) {
    const CurrCase cases[] = {
        {"#,##0.00", "1234567890.1234", "1.234.567.890,12"},
        {"#,##0.0000", "1234567890.1234", "1.234.567.890,1234"},
        {"#,##0.00", "922337203685477.5807", "922.337.203.685.477,58"},
        {"#,##0.00", "-922337203685477.5808", "-922.337.203.685.477,58"},
        {"0.00", "0.005", "0,01"},
        {"0.00", "-0.005", "-0,01"},
        {"0.00", "0.0049", "0,00"},
        {"0.0000", "-0.0001", "-0,0001"},
        {"0.000", "-0.0001", "0,000"},
        {"#,##0.00;-#,##0.00;'-'", "0", "-"},
        {"", "-1234.5", "-1234,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCurr(c.pattern, Currency::Parse(c.value)), c.expected) << "FormatCurr('" << c.pattern << "', " << c.value << ")";
    }
}

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
    const FloatCase cases[] = {
        {"", 12.5, "12,5"}, {"", 0.1 + 0.2, "0,3"}, {"", -3, "-3"}, {"", 1e20, "1E20"},
        {"", 1.5e-7, "1,5E-7"}, {"", 123456789012345.0, "123456789012345"}, {"", 0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
    EXPECT_EQ(FloatToStrFixed(2.675, 2), "2,68");
    EXPECT_EQ(FloatToStrFixed(1234.5, 0), "1235");
    EXPECT_EQ(CurrToStr(Currency::Parse("-0.0001")), "-0,0001");
}

struct IntCase {
    const char* text;
    bool ok;
    int64_t value;
};

TEST(StrToInt, ReadsWholeNumbersOrFallsBack) {
    const IntCase cases[] = {
        {"42", true, 42},       {" -42 ", true, -42},   {"+7", true, 7},        {"0x1F", true, 31},
        {"$ff", true, 255},     {"007", true, 7},       {"", false, 0},         {"12a", false, 0},
        {"1.5", false, 0},      {"2147483647", true, 2147483647}, {"2147483648", false, 0},
        {"-2147483648", true, -2147483648LL}, {"- 1", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << "'" << c.text << "'";
        if (!c.ok) {
            EXPECT_THROW(StrToInt(c.text), EConvertError) << c.text;
        }
    }
    EXPECT_EQ(StrToInt64Def("9223372036854775807", 0), INT64_MAX);
    EXPECT_EQ(StrToInt64Def("-9223372036854775808", 0), INT64_MIN);
    EXPECT_EQ(StrToInt64Def("9223372036854775808", -1), -1);
}

TEST(StrToFloatAndCurr, UseTheSettingsSeparators) {
    struct Case { const char* text; bool ok; double value; };
    const Case floats[] = {
        {"12,5", true, 12.5},   {"-0,25", true, -0.25}, {"1,5E3", true, 1500}, {" 3 ", true, 3},
        {"12.5", false, 0},     {"1.234,5", false, 0},  {"", false, 0},        {"1,2,3", false, 0},
        {"e5", false, 0},       {"1e", false, 0},
    };
    for (const auto& c : floats) {
        EXPECT_EQ(StrToFloatDef(c.text, -1), c.ok ? c.value : -1) << "'" << c.text << "'";
        if (!c.ok) {
            EXPECT_THROW(StrToFloat(c.text), EConvertError) << c.text;
        }
    }
    EXPECT_EQ(StrToFloatDef("12.5", -1, TFormatSettings::Invariant()), 12.5);

    struct CCase { const char* text; const char* expected; };
    const CCase currs[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"-0,0001", "-0.0001"}, {"1.234.567", "1234567"},
        {"12.5", nullptr},       {"1.23,4", nullptr},    {"1,2,3", nullptr},     {"abc", nullptr}, {"", nullptr},
    };
    for (const auto& c : currs) {
        const Currency got = StrToCurrDef(c.text, Currency(-1));
        EXPECT_EQ(got.ToString(), c.expected ? c.expected : "-1") << "'" << c.text << "'";
    }
    EXPECT_THROW(StrToCurr("x"), EConvertError);
}

TEST(RoundTo, FloatsRoundOnTheirDecimalValue) {
    using M = TRoundingMode;
    struct Case { double v; int decimals; M mode; double expected; };
    const Case cases[] = {
        {1.005, 2, M::HalfUp, 1.01},     {1.005, 2, M::HalfEven, 1.0},   {1.015, 2, M::HalfEven, 1.02},
        {-1.005, 2, M::HalfUp, -1.01},   {2.5, 0, M::HalfEven, 2},       {3.5, 0, M::HalfEven, 4},
        {1.2341, 3, M::Up, 1.235},       {1.2349, 3, M::Truncate, 1.234}, {12.3456789, 4, M::HalfUp, 12.3457},
        {0.1 + 0.2, 1, M::HalfUp, 0.3},  {9.9995, 3, M::HalfUp, 10.0},  {1.00501, 2, M::HalfEven, 1.01},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTo(c.v, c.decimals, c.mode), c.expected) << c.v << " to " << c.decimals << " mode " << static_cast<int>(c.mode);
    }
    EXPECT_EQ(RoundTo(Currency::Parse("0.005"), 2, M::HalfEven), Currency());
}

struct StrCase {
    std::string got;
    const char* expected;
    const char* what;
};

TEST(StringHelpers, CountCharactersNotBytes) {
    const StrCase cases[] = {
        {Trim("  \t ação \r\n"), "ação", "Trim"},
        {TrimLeft("  a "), "a ", "TrimLeft"},
        {TrimRight("  a "), "  a", "TrimRight"},
        {UpperCase("ação x"), "AçãO X", "UpperCase leaves accents"},
        {AnsiUpperCase("ação ÿ"), "AÇÃO Ÿ", "AnsiUpperCase"},
        {AnsiLowerCase("AÇÃO"), "ação", "AnsiLowerCase"},
        {LowerCase("ABC"), "abc", "LowerCase"},
        {Copy("ação", 2, 2), "çã", "Copy in the middle"},
        {Copy("abc", 0, 2), "ab", "Copy index below 1"},
        {Copy("abc", 3, 10), "c", "Copy past the end"},
        {Copy("abc", 4, 1), "", "Copy after the end"},
        {Copy("abc", 2, 0), "", "Copy no count"},
        {Copy("abc", 2), "bc", "Copy to the end"},
        {LeftStr("ação", 2), "aç", "LeftStr"},
        {RightStr("ação", 2), "ão", "RightStr"},
        {Delete("ação", 2, 2), "ao", "Delete"},
        {StringReplace("a.b.c", ".", ",", rfNone), "a,b.c", "StringReplace first"},
        {StringReplace("a.b.c", ".", "", rfReplaceAll), "abc", "StringReplace all"},
        {StringReplace("Ação e AÇÃO", "ação", "x", rfReplaceAll | rfIgnoreCase), "x e x", "StringReplace ignoring case"},
        {StringReplace("aaa", "a", "aa", rfReplaceAll), "aaaaaa", "replacement holds the pattern"},
        {StringReplace("abc", "", "x", rfReplaceAll), "abc", "empty pattern"},
        {PadLeft("7", 3, '0'), "007", "PadLeft"},
        {PadLeft("ção", 5), "  ção", "PadLeft counts characters"},
        {PadRight("ção", 5, '.'), "ção..", "PadRight"},
        {PadLeft("12345", 3), "123", "PadLeft cuts a longer text to its first characters"},
        {PadRight("açaí!", 4, ' '), "açaí", "PadRight cuts by characters"},
        {PadLeft("abc", 0), "", "PadLeft to nothing"},
        {OnlyNumber("12.345.678/0001-90"), "12345678000190", "OnlyNumber"},
        {OnlyNumber("a١b"), "", "OnlyNumber ASCII only"},
        {QuotedStr("d'agua"), "'d''agua'", "QuotedStr"},
        {StringOfChar('-', 3), "---", "StringOfChar"},
        {DupeString("ab", 2), "abab", "DupeString"},
        {IntToHex(255, 4), "00FF", "IntToHex"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    struct PosCase { const char* sub; const char* s; int offset; int expected; };
    const PosCase positions[] = {
        {"b", "abc", 1, 2}, {"ç", "ação", 1, 2}, {"o", "ação", 1, 4}, {"x", "abc", 1, 0},
        {"", "abc", 1, 0},  {"a", "aba", 2, 3},  {"a", "aba", 4, 0},  {"abcd", "abc", 1, 0},
    };
    for (const auto& p : positions) EXPECT_EQ(Pos(p.sub, p.s, p.offset), p.expected) << p.sub << " in " << p.s << " from " << p.offset;
    EXPECT_EQ(Length("ação"), 4);
    EXPECT_EQ(Length("\xFF\xFE"), 2) << "broken bytes count one each";
    EXPECT_EQ(Copy("a\xFFz", 2, 1), "\xFF");
    EXPECT_TRUE(SameText("AÇÃO", "ação"));
    EXPECT_FALSE(SameText("acao", "ação"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_TRUE(StartsText("MORV", "morvconfig.ini"));
    EXPECT_TRUE(EndsText(".INI", "morvconfig.ini"));
    EXPECT_FALSE(StartsStr("MORV", "morvconfig"));
    EXPECT_TRUE(ContainsText("Pão de Açúcar", "AÇÚ"));
    EXPECT_EQ(SplitString("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
}

TEST(StrToBool, ReadsWordsAndNumbers) {
    struct Case { const char* text; int expected; };  // -1: refused
    const Case cases[] = {{"True", 1}, {"false", 0}, {"1", 1}, {"0", 0}, {"-1", 1}, {"sim", -1}, {"", -1}};
    for (const auto& c : cases) {
        if (c.expected < 0) {
            EXPECT_THROW(StrToBool(c.text), EConvertError) << c.text;
            EXPECT_TRUE(StrToBoolDef(c.text, true)) << c.text;
        } else {
            EXPECT_EQ(StrToBool(c.text), c.expected == 1) << c.text;
        }
    }
    EXPECT_EQ(BoolToStr(true), "True");
    EXPECT_EQ(BoolToStr(true, false), "-1");
}

}  // namespace

namespace {

struct FormatCase {
    const char* format;
    std::vector<Variant> args;
    const char* expected;
};

TEST(Format, FillsPlaceholdersByTheRunTimesRules) {
    const FormatCase cases[] = {
        {"Metodo %s nao Implementado ", {Variant("Enviar")}, "Metodo Enviar nao Implementado "},
        {"%s: Bearer %s", {Variant("Authorization"), Variant("abc")}, "Authorization: Bearer abc"},
        {"%d itens", {Variant(12)}, "12 itens"},
        {"%.5d", {Variant(-42)}, "-00042"},
        {"%5d|%-5d|", {Variant(7), Variant(7)}, "    7|7    |"},
        {"%x %.4X", {Variant(255), Variant(255)}, "FF 00FF"},
        {"%f", {Variant(2.675)}, "2,68"},
        {"%.3f", {Variant(Currency::Parse("1.0005"))}, "1,001"},
        {"%.0f", {Variant(2.5)}, "3"},
        {"%n", {Variant(1234567.891)}, "1.234.567,89"},
        {"%m", {Variant(Currency::Parse("1234.5"))}, "R$ 1.234,50"},
        {"%m", {Variant(Currency::Parse("-1234.5"))}, "-R$ 1.234,50"},
        {"%.2e", {Variant(1234.5)}, "1,2E+003"},
        {"%g", {Variant(12.5)}, "12,5"},
        {"%.3s|%6s", {Variant("abcdef"), Variant("ção")}, "abc|   ção"},
        {"%1:s %0:s %s", {Variant("a"), Variant("b")}, "b a b"},
        {"100%%", {}, "100%"},
        {"%s", {Variant(12.5)}, "12,5"},
        {"%d", {Variant(static_cast<int64_t>(9000000000))}, "9000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(Format("%.2f", {Variant(2.5)}, TFormatSettings::Invariant()), "2.50");
}

TEST(Format, RefusesMissingOrWrongArguments) {
    const FormatCase cases[] = {
        {"%s %s", {Variant("a")}, nullptr}, {"%d", {Variant("12")}, nullptr}, {"%d", {Variant(1.5)}, nullptr},
        {"%f", {Variant("x")}, nullptr},    {"%q", {Variant(1)}, nullptr},     {"abc %", {Variant(1)}, nullptr},
        {"%5:s", {Variant("a")}, nullptr},
    };
    for (const auto& c : cases) {
        try {
            Format(c.format, c.args);
            ADD_FAILURE() << "no exception for " << c.format;
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(c.format), std::string::npos) << e.Message();
        }
    }
}

}  // namespace

namespace {

TEST(RemoveAccents, AccentedLatinLettersBecomeTheirBaseLetterAndNothingElseChanges) {
    const std::pair<std::string, std::string> cases[] = {
        {"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "aaeouaoaeioucuAAEOUAOAEIOUCU"},
        {"São João, Ação; Pôr-do-sol", "Sao Joao, Acao; Por-do-sol"},
        {"ÄÅÈËÌÎÏÑÒÖÙÛÝ äåèëìîïñòöùûýÿ", "AAEEIIINOOUUY aaeeiiinoouuyy"},
        {"Łódź Ščěpán Ővári Żółć Ÿ", "Łodz Scepan Ovari Zołc Y"},
        {"ß Æ æ Ø ø Œ Ð þ × ÷", "ß Æ æ Ø ø Œ Ð þ × ÷"},      // no base letter: kept
        {"º ª ° € ½ Ω ж 中", "º ª ° € ½ Ω ж 中"},          // not Latin letters: kept
        {"tab\tnl\ncr\r", "tab\tnl\ncr\r"},
        {"bad \xC3 byte \xA9", "bad \xC3 byte \xA9"},      // bytes that are not UTF-8 pass as they are
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RemoveAccents(text), expected);
    }
}

} // namespace
