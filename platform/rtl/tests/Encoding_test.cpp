#include "platform/rtl/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodePageCase {
    const char* win1252;
    const char* utf8;
};

TEST(Encoding, Win1252AndUtf8RoundTrip) {
    const CodePageCase cases[] = {
        {"abc", "abc"},
        {"a\xE7\xE3o", "ação"},
        {"S\xC3O PAULO", "SÃO PAULO"},
        {"\x80 10,00", "€ 10,00"},
        {"\x93x\x94 \x96 \x85", "“x” – …"},
        {"\x8A\x9A\x8E\x9E\x9F", "ŠšŽžŸ"},
        {"\xFF\xA0\xB0", "ÿ\u00A0°"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // undefined bytes survive
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(c.win1252), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.win1252) << c.utf8;
        EXPECT_TRUE(IsValidUtf8(c.utf8)) << c.utf8;
        EXPECT_TRUE(FitsWin1252(c.utf8)) << c.utf8;
    }
}

TEST(Encoding, CharactersWithoutAByteAreReplaced) {
    const CodePageCase cases[] = {
        {"?", "中"}, {"a?b", "a\U0001F600b"}, {"?x", "\xC3x"}, {"??", "\xC0\xAF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.win1252) << c.win1252;
        EXPECT_FALSE(FitsWin1252(c.utf8)) << c.win1252;
    }
    EXPECT_EQ(Utf8ToWin1252("中", '_'), "_");
}

TEST(Encoding, IsValidUtf8RefusesMalformedSequences) {
    const char* bad[] = {
        "\xC3",               // cut short
        "\xE7\xE3o",          // Windows-1252 text
        "\xC0\xAF",           // overlong "/"
        "\xE0\x80\xAF",       // overlong
        "\xED\xA0\x80",       // a surrogate
        "\xF4\x90\x80\x80",   // above U+10FFFF
        "\x80",               // a lone continuation byte
        "\xFF",
    };
    for (const char* s : bad) EXPECT_FALSE(IsValidUtf8(s)) << testing::PrintToString(std::string(s));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(IsValidUtf8(""));
}

}  // namespace
