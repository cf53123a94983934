#include "devices/transport/REVuTagProcessor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

// A processor as a printer owns it: <b> and <n> simple tags, <code> and <ignorar_tags> blocks.
// Simple tags become "[B]"/"[N]", blocks "{" + decoded content + "}"; pieces are recorded.
struct TPrinterTags {
    TREVuTagProcessor p;
    std::vector<std::string> pieces;
    int blockCalls = 0;

    TPrinterTags()
    {
        p.AddTags({"b", "N"}, {"Negrito", "Normal"}, false);
        p.AddTags({"code", "ignorar_tags"}, {"Código de barras"}, true);
        p.OnTraduzirTag = [](const std::string& tag, std::string& out) { out = tag == "<b>" ? "[B]" : "[N]"; };
        p.OnTraduzirTagBloco = [this](const std::string&, const std::string& content, std::string& out) {
            ++blockCalls;
            out = "{" + content + "}";
        };
        p.OnAdicionarBlocoResposta = [this](const std::string& piece) { pieces.push_back(piece); };
    }
};

} // namespace

struct TDecodeCase {
    const char* text;
    const char* result;
    std::vector<std::string> pieces;
};

std::ostream& operator<<(std::ostream& os, const TDecodeCase& c) { return os << "text \"" << c.text << "\""; }

class TagDecoding : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(TagDecoding, SplitsTextAndTagsAndCallsBack)
{
    const TDecodeCase& c = GetParam();
    TPrinterTags t;
    EXPECT_EQ(t.p.DecodificarTagsFormatacao(c.text), c.result);
    EXPECT_EQ(t.pieces, c.pieces);
    // The processor is ready for the next text: the pieces are reported again.
    t.pieces.clear();
    t.p.DecodificarTagsFormatacao(c.text);
    EXPECT_EQ(t.pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Table, TagDecoding, ::testing::Values(
    TDecodeCase{"", "", {}},
    TDecodeCase{"plain text", "plain text", {"plain text"}},
    TDecodeCase{"a<B>b<n>", "a[B]b[N]", {"a", "[B]", "b", "[N]"}},
    TDecodeCase{"x<Xyz>y", "x<xyz>y", {"x", "<xyz>", "y"}},
    TDecodeCase{"total <b", "total <b", {"total <b"}},
    TDecodeCase{"a<<b>c", "a<[B]c", {"a<", "[B]", "c"}},
    TDecodeCase{"a > b <b>", "a > b [B]", {"a > b ", "[B]"}},
    TDecodeCase{"<code>1<B>2</code>z", "{1[B]2}z", {"{1[B]2}", "z"}},
    TDecodeCase{"<CODE>78912</Code>", "{78912}", {"{78912}"}},
    TDecodeCase{"<code>unclosed <b>", "unclosed [B]", {"unclosed ", "[B]"}},
    TDecodeCase{"<code><code>in</code>out</code>", "{in}out</code>", {"{in}", "out", "</code>"}},
    TDecodeCase{"<ignorar_tags><b>x</b></ignorar_tags>!", "<b>x</b>!", {"<b>x</b>", "!"}},
    TDecodeCase{"<code></code>", "{}", {"{}"}}));

TEST(TagProcessor, SwitchedOffReturnsTheTextWithoutCallbacks)
{
    TPrinterTags t;
    t.p.TraduzirTags = false;
    EXPECT_EQ(t.p.DecodificarTagsFormatacao("a<b>c<code>1</code>"), "a<b>c<code>1</code>");
    EXPECT_TRUE(t.pieces.empty());
    EXPECT_EQ(t.blockCalls, 0);
}

TEST(TagProcessor, IgnoringTagsDropsSimpleOnesAndKeepsRawBlocks)
{
    TPrinterTags t;
    t.p.IgnorarTags = true;
    EXPECT_EQ(t.p.DecodificarTagsFormatacao("a<b>c<code>1<n>2</code><Xyz>"), "ac1<n>2<xyz>");
    EXPECT_EQ(t.blockCalls, 0);
}

TEST(TagProcessor, ABlockHandlerThatKeepsTheResultPassesTheRawContent)
{
    TPrinterTags t;
    std::string seen;
    t.p.OnTraduzirTagBloco = [&](const std::string&, const std::string& decoded, std::string&) { seen = decoded; };
    EXPECT_EQ(t.p.DecodificarTagsFormatacao("<code>1<b>2</code>"), "1<b>2");
    EXPECT_EQ(seen, "1[B]2");
    // Without handlers tags vanish and blocks keep their content.
    TREVuTagProcessor bare;
    bare.AddTags({"b"}, {}, false);
    bare.AddTags({"code"}, {}, true);
    EXPECT_EQ(bare.DecodificarTagsFormatacao("<b>x<code>y<b></code>"), "xy<b>");
}

TEST(TagProcessor, ACallbackFailurePropagatesAndLeavesTheProcessorUsable)
{
    TPrinterTags t;
    t.p.OnTraduzirTag = [](const std::string&, std::string&) { throw Exception("printer gone"); };
    EXPECT_THROW(t.p.DecodificarTagsFormatacao("<code>a<b></code>"), Exception);
    t.p.OnTraduzirTag = nullptr;
    t.pieces.clear();
    EXPECT_EQ(t.p.DecodificarTagsFormatacao("x<b>y"), "xy");
    EXPECT_EQ(t.pieces, (std::vector<std::string>{"x", "y"}));
}

TEST(TagList, NamesAreStoredLowerCaseWithOneBracketEach)
{
    const std::pair<const char*, const char*> cases[] = {
        {"b", "<b>"}, {"  B  ", "<b>"}, {"<c> ", "<c>"}, {"<ad>", "<ad>"}, {"qr>", "<qr>"}, {"</b", "</b>"},
    };
    for (const auto& [in, out] : cases) {
        TREVuTag tag;
        tag.SetNome(in);
        EXPECT_EQ(tag.Nome(), out) << in;
        EXPECT_EQ(tag.Tamanho(), static_cast<int>(std::string(out).size()));
    }
}

TEST(TagList, KeepsRegistrationOrderAndListsWithHelp)
{
    TPrinterTags t;
    TREVuTags& tags = t.p.Tags();
    ASSERT_EQ(tags.Count(), 4);
    for (int i = 0; i < tags.Count(); ++i)
        EXPECT_EQ(tags[i].Sequencia, i + 1);
    EXPECT_EQ(tags.AcharTag("<N>"), &tags[1]);
    EXPECT_EQ(tags.AcharTag("n"), nullptr);
    EXPECT_THROW(tags[4], EListError);

    TStringList list;
    list.Add("old line");
    t.p.RetornarTags(list, true);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "<b> - Negrito");
    EXPECT_EQ(list[2], "<code> - Bloco - Código de barras");
    EXPECT_EQ(list[3], "<ignorar_tags> - Bloco - ");
    t.p.RetornarTags(list, false);
    EXPECT_EQ(list.Text(), "<b>\r\n<n>\r\n<code>\r\n<ignorar_tags>\r\n");
}
