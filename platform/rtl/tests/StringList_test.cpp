#include "platform/rtl/StringList.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const TStringList& l) { return l.Items(); }

TEST(TStringList, NameValuePairs) {
    TStringList l;
    l.Add("SERVIDOR=localhost");
    l.Add("Banco=C:\\dados\\morv.fdb");
    l.Add("sem separador");
    l.Add("VAZIO=");
    EXPECT_EQ(l.Values("servidor"), "localhost");
    EXPECT_EQ(l.Values("BANCO"), "C:\\dados\\morv.fdb");
    EXPECT_EQ(l.Values("VAZIO"), "");
    EXPECT_EQ(l.Values("ausente"), "");
    EXPECT_EQ(l.IndexOfName("banco"), 1);
    EXPECT_EQ(l.IndexOfName("sem separador"), -1);
    EXPECT_EQ(l.Names(1), "Banco");
    EXPECT_EQ(l.ValueFromIndex(1), "C:\\dados\\morv.fdb");
    EXPECT_EQ(l.Names(2), "");

    l.SetValue("banco", "x.fdb");
    EXPECT_EQ(l[1], "banco=x.fdb") << "the line is replaced in place";
    l.SetValue("NOVO", "1");
    EXPECT_EQ(l[l.Count() - 1], "NOVO=1");
    l.SetValue("servidor", "");
    EXPECT_EQ(l.IndexOfName("SERVIDOR"), -1) << "an empty value removes the line";
    l.CaseSensitive = true;
    EXPECT_EQ(l.IndexOfName("NOVO"), l.Count() - 1);
    EXPECT_EQ(l.IndexOfName("novo"), -1);
}

struct DelimCase {
    const char* text;
    std::vector<std::string> items;
};

TEST(TStringList, CommaTextReadsQuotesAndBlanks) {
    const DelimCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a b,c", {"a", "b", "c"}},                       // a blank separates too
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"  a ,  b  ", {"a", "b"}},
        {"\"\",x", {"", "x"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetCommaText(c.text);
        EXPECT_EQ(Lines(l), c.items) << "'" << c.text << "'";
    }
}

TEST(TStringList, CommaTextAndDelimitedTextRoundTrip) {
    const std::vector<std::string> items[] = {
        {"a", "b c", "d,e", "f\"g", ""},
        {"12,50", "SÃO PAULO"},
        {"x"},
    };
    for (const auto& it : items) {
        TStringList l;
        for (const auto& s : it) l.Add(s);
        TStringList back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(Lines(back), it) << l.CommaText();

        l.Delimiter = '|';
        l.StrictDelimiter = true;
        TStringList strict;
        strict.Delimiter = '|';
        strict.StrictDelimiter = true;
        strict.SetDelimitedText(l.DelimitedText());
        EXPECT_EQ(Lines(strict), it) << l.DelimitedText();
    }
    TStringList l;
    l.Add("a b");
    l.Add("c");
    EXPECT_EQ(l.CommaText(), "\"a b\",c");
    l.Delimiter = ';';
    l.StrictDelimiter = true;
    EXPECT_EQ(l.DelimitedText(), "a b;c") << "strict: blanks need no quotes";
    TStringList s;
    s.Delimiter = ';';
    s.StrictDelimiter = true;
    s.SetDelimitedText("a b; c;");
    EXPECT_EQ(Lines(s), (std::vector<std::string>{"a b", " c", ""}));
}

TEST(TStringList, TextSplitsEveryLineEnd) {
    const DelimCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}}, {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"", {}},              {"\n", {""}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetText(c.text);
        EXPECT_EQ(Lines(l), c.items) << testing::PrintToString(std::string(c.text));
    }
    TStringList l;
    l.SetText("a\nb");
    EXPECT_EQ(l.Text(), "a\r\nb\r\n");
}

TEST(TStringList, SortedListsKeepOrderAndHandleDuplicates) {
    TStringList l;
    l.SetSorted(true);
    for (const char* s : {"pera", "Banana", "abacaxi", "banana", "uva"}) l.Add(s);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"abacaxi", "Banana", "pera", "uva"})) << "dupIgnore ignoring case";
    EXPECT_EQ(l.IndexOf("UVA"), 3);
    EXPECT_EQ(l.IndexOf("kiwi"), -1);
    EXPECT_THROW(l.Insert(0, "x"), EListError);
    l.Duplicates = TDuplicates::dupError;
    EXPECT_THROW(l.Add("PERA"), EListError);
    l.Duplicates = TDuplicates::dupAccept;
    EXPECT_EQ(l.Add("PERA"), 3);
    EXPECT_EQ(l.Count(), 5);

    TStringList u;
    EXPECT_THROW(u[0], EListError);
    EXPECT_THROW(u.Delete(0), EListError);
    u.Add("b");
    u.Insert(0, "a");
    u.Insert(2, "c");
    EXPECT_EQ(Lines(u), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_THROW(u.Insert(4, "x"), EListError);
}

TEST(TStringList, FilesKeepTheirText) {
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/TStringList.FilesKeepTheirText";
    std::filesystem::create_directories(dir);
    const std::string ansi = dir + "/ansi.txt";
    WriteFileBytes(ansi, "S\xC3O PAULO\r\nA\xC7\xDA" "CAR\r\n");
    TStringList l;
    l.LoadFromFile(ansi);
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"SÃO PAULO", "AÇÚCAR"}));
    EXPECT_EQ(l.LoadedEncoding(), TTextEncoding::Win1252);

    const std::string bom = dir + "/bom.txt";
    l.SaveToFile(bom, TTextEncoding::Utf8Bom);
    EXPECT_EQ(ReadFileBytes(bom), "\xEF\xBB\xBFSÃO PAULO\r\nAÇÚCAR\r\n");
    TStringList back;
    back.LoadFromFile(bom);
    EXPECT_EQ(Lines(back), Lines(l));
    EXPECT_EQ(back.LoadedEncoding(), TTextEncoding::Utf8Bom);
    l.SaveToFile(ansi, TTextEncoding::Win1252);
    EXPECT_EQ(ReadFileBytes(ansi), "S\xC3O PAULO\r\nA\xC7\xDA" "CAR\r\n");

    EXPECT_THROW(l.LoadFromFile(dir + "/missing.txt"), EFOpenError);
}

}  // namespace
