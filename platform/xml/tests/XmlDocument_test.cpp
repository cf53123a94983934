#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

using namespace xml;

namespace {

struct TRoundTrip {
    const char* input;
    const char* written;  // nullptr: the input itself
};

TEST(XmlDocument, WritesExactlyWhatWasRead) {
    const TRoundTrip cases[] = {
        {"<a><b>1</b><c x=\"1\" y=\"2\"/></a>", nullptr},
        {"<a>\n  <b> x  y </b>\n</a>", nullptr},                 // whitespace is kept, none added
        {"<a>S\xC3\x83O PAULO a\xC3\xA7\xC3\xA3o</a>", nullptr},  // UTF-8 stays UTF-8, not &#...;
        {"<a>x &amp; y &lt; z</a>", nullptr},
        {"<a t='q'/>", "<a t=\"q\"/>"},
        {"<a></a>", "<a/>"},
        {"<a>&#233;&#x41;</a>", "<a>\xC3\xA9" "A</a>"},
        {"<a><![CDATA[<x>&]]></a>", nullptr},
        {"<a><!--c--><?pi d?></a>", nullptr},
        {"<n:a xmlns:n=\"urn:n\" xmlns=\"urn:d\"><b/><n:c/></n:a>", nullptr},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7\xE3o</a>", "<a>\xC3\xA7\xC3\xA3o</a>"},
    };
    for (const auto& c : cases) {
        TXmlDocument doc = TXmlDocument::Parse(c.input);
        EXPECT_EQ(doc.Xml(false), c.written ? c.written : c.input) << c.input;
        EXPECT_EQ(doc.Xml(true), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                     (c.written ? c.written : c.input)) << c.input;
    }
}

TEST(XmlDocument, BadTextIsAnErrorNamingTheLine) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"<a><b></a>", 1},
        {"<a>\n<b>\n</c></a>", 3},
        {"", 1},
        {"<a>&nbsp;</a>", 1},  // an entity no DTD declares
        {"<a/><b/>", 1},
    };
    for (const auto& c : cases) {
        try {
            TXmlDocument::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EXmlRefused&) {
            ADD_FAILURE() << "refused instead of invalid: " << c.text;
        } catch (const EXmlError& e) {
            EXPECT_NE(e.Message().find("linha " + std::to_string(c.line)), std::string::npos)
                << c.text << " -> " << e.Message();
        }
    }
}

// A listener on 127.0.0.1 that tells whether anybody connected to it.
class TTrap {
public:
    TTrap() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_fd, 4);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~TTrap() { close(m_fd); }
    int Port() const { return m_port; }
    bool Reached() const {
        pollfd p{m_fd, POLLIN, 0};
        return poll(&p, 1, 50) > 0;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(XmlDocument, RefusesDoctypesEntitiesAndHugeTexts) {
    TTrap trap;
    const std::string url = "http://127.0.0.1:" + std::to_string(trap.Port()) + "/x";
    const std::string cases[] = {
        "<!DOCTYPE a SYSTEM \"" + url + ".dtd\"><a/>",
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + url + "\">]><a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><a/>",
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
        "<!DOCTYPE a [<!ENTITY x \"xx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>",
        "<!DOCTYPE a><a/>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE a PUBLIC \"-//x//y\" \"" + url + "\"><a/>",
    };
    for (const auto& text : cases) {
        EXPECT_THROW(TXmlDocument::Parse(text), EXmlRefused) << text;
        EXPECT_FALSE(trap.Reached()) << "network reached by " << text;
    }
    // A fragment added to a document follows the same rules.
    TXmlDocument doc = TXmlDocument::Parse("<a/>");
    EXPECT_THROW(doc.Root().AppendXml(cases[1]), EXmlError);
    EXPECT_FALSE(trap.Reached());
}

TEST(XmlDocument, SizeLimitCountsBytes) {
    TXmlParseOptions small;
    small.MaxBytes = 10;
    EXPECT_NO_THROW(TXmlDocument::Parse("<a>12</a>", small));      // 9 bytes
    EXPECT_NO_THROW(TXmlDocument::Parse("<a>123</a>", small));     // 10 bytes
    EXPECT_THROW(TXmlDocument::Parse("<a>1234</a>", small), EXmlRefused);
}

TEST(XmlNode, FindsChildrenAttributesAndNamespaces) {
    TXmlDocument doc = TXmlDocument::Parse(
        "<NFe xmlns=\"urn:nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><cUF>35</cUF><cNF> 12 </cNF></ide>"
        "<det nItem=\"1\"/><det nItem=\"2\"/></infNFe>"
        "<Signature xmlns=\"urn:ds\"><SignatureValue>AB</SignatureValue></Signature></NFe>");
    TXmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), "NFe");
    EXPECT_EQ(root.NamespaceURI(), "urn:nfe");
    TXmlNode inf = root.FindChild("infNFe");
    ASSERT_TRUE(inf);
    EXPECT_EQ(inf.Attribute("Id"), "NFe1");
    EXPECT_TRUE(inf.HasAttribute("versao"));
    EXPECT_FALSE(inf.HasAttribute("x"));
    EXPECT_EQ(inf.Attribute("x"), "");
    EXPECT_EQ(root.FindPath("infNFe/ide/cNF").Text(), " 12 ");
    EXPECT_TRUE(root.FindPath("infNFe/ide/nope").IsNull());
    EXPECT_TRUE(root.FindChild("infNFe", "urn:other").IsNull());
    EXPECT_TRUE(root.FindChild("Signature", "urn:ds"));
    EXPECT_EQ(root.FindChild("Signature").NamespaceURI(), "urn:ds");
    EXPECT_EQ(inf.Children("det").size(), 2u);
    EXPECT_EQ(inf.Children().size(), 3u);
    EXPECT_EQ(inf.Children("det")[1].Attribute("nItem"), "2");
    EXPECT_EQ(root.FindById("NFe1"), inf);
    EXPECT_TRUE(root.FindById("NFe2").IsNull());
    EXPECT_EQ(inf.Parent(), root);
    EXPECT_EQ(inf.NextSibling().Name(), "Signature");
    EXPECT_EQ(inf.LookupNamespace(""), "urn:nfe");
    EXPECT_EQ(TXmlNode().FindChild("x"), TXmlNode());
}

TEST(XmlNode, BuildsDocumentsInTheRightNamespaces) {
    TXmlDocument doc;
    TXmlNode root = doc.CreateRoot("NFe", "urn:nfe");
    TXmlNode inf = root.AddChild("infNFe");
    inf.SetAttribute("Id", "NFe1");
    inf.AddChild("xNome", "", "A & B <C> \xC3\xA7");
    TXmlNode sig = root.AddChild("Signature", "urn:ds");
    sig.AddChild("SignatureValue");
    TXmlNode p = root.AddChild("p:x", "urn:p");
    p.AddChild("p:y");
    EXPECT_EQ(doc.Xml(false),
              "<NFe xmlns=\"urn:nfe\"><infNFe Id=\"NFe1\"><xNome>A &amp; B &lt;C&gt; \xC3\xA7</xNome></infNFe>"
              "<Signature xmlns=\"urn:ds\"><SignatureValue/></Signature>"
              "<p:x xmlns:p=\"urn:p\"><p:y/></p:x></NFe>");
    EXPECT_EQ(inf.NamespaceURI(), "urn:nfe");
    EXPECT_EQ(sig.FindChild("SignatureValue").NamespaceURI(), "urn:ds");
    EXPECT_THROW(root.AddChild("q:z"), EXmlError);  // an undeclared prefix

    // A fragment is read in the context of its parent: it joins the namespace in scope.
    TXmlNode added = inf.AppendXml("<dest><CNPJ>1</CNPJ></dest>");
    EXPECT_EQ(added.Name(), "dest");
    EXPECT_EQ(added.FindChild("CNPJ").NamespaceURI(), "urn:nfe");
    EXPECT_EQ(inf.OuterXml(),
              "<infNFe Id=\"NFe1\"><xNome>A &amp; B &lt;C&gt; \xC3\xA7</xNome><dest><CNPJ>1</CNPJ></dest></infNFe>");
    added.Remove();
    EXPECT_TRUE(added.IsNull());
    EXPECT_TRUE(inf.FindChild("dest").IsNull());
    inf.FindChild("xNome").SetText("novo");
    EXPECT_EQ(inf.FindChild("xNome").Text(), "novo");
}

// Element names given from storage that changes between calls (one buffer rewritten, names of
// the same length at the same address) each name their own element; a moved document keeps its names.
TEST(XmlNode, NamesFromReusedStorageAreTheirOwn) {
    TXmlDocument doc;
    TXmlNode root = doc.CreateRoot("r");
    char nome[8] = {};
    const char* const kNomes[] = {"vProd", "vDesc", "vProd", "xProd", "vSeg", "vProd"};
    std::string esperado = "<r>";
    for (const char* n : kNomes) {
        std::strncpy(nome, n, sizeof nome - 1);
        root.AddChild(std::string_view(nome, std::strlen(nome)));
        esperado += "<" + std::string(n) + "/>";
    }
    TXmlDocument movido = std::move(doc);
    movido.Root().AddChild("vProd");
    EXPECT_EQ(movido.Xml(false), esperado + "<vProd/></r>");
}

// Short texts are kept inside their node: every length around that room reads, writes, is
// replaced, joined and freed like a long one (the memory checker run of this binary sees the frees).
TEST(XmlNode, TextsOfEveryLengthAroundTheShortOnes) {
    const std::string kTextos[] = {"", "1", "A&B", std::string(14, 'x'), std::string(15, 'y'), std::string(16, 'z'),
                                   std::string(17, 'w'), "12345678901234<", "Ação à vista & cia <ltda>"};
    for (const std::string& texto : kTextos) {
        SCOPED_TRACE("[" + texto + "]");
        TXmlDocument doc;
        TXmlNode root = doc.CreateRoot("r", "urn:r");
        TXmlNode a = root.AddChild("a", "", texto);
        EXPECT_EQ(a.Text(), texto);
        TXmlDocument lido = TXmlDocument::Parse(doc.Xml());
        EXPECT_EQ(lido.Root().FindChild("a").Text(), texto);
        // An empty text is still a child: the element is written open and closed.
        if (texto.empty())
            EXPECT_EQ(doc.Xml(false), "<r xmlns=\"urn:r\"><a></a></r>");
        else
            EXPECT_EQ(doc.Xml(), lido.Xml());
        EXPECT_EQ(doc.Canonicalize(TC14NMode::Inclusive10), lido.Canonicalize(TC14NMode::Inclusive10));
        // Replaced by a longer and a shorter text, then by the same one again.
        a.SetText(texto + std::string(20, '-'));
        EXPECT_EQ(a.Text(), texto + std::string(20, '-'));
        a.SetText("0");
        EXPECT_EQ(a.Text(), "0");
        a.SetText(texto);
        EXPECT_EQ(a.OuterXml(), texto.empty() ? "<a></a>" : lido.Root().FindChild("a").OuterXml());
        // A fragment read after it, the element removed, another added in its place.
        root.AppendXml("<b>" + std::string(30, 'b') + "</b>");
        a.Remove();
        root.AddChild("c", "", texto);
        EXPECT_EQ(root.FindChild("c").Text(), texto);
        EXPECT_EQ(root.FindChild("b").NextSibling().Name(), "c");
        EXPECT_EQ(root.FindChild("c").Parent(), root);
    }
}

TEST(XmlDocument, CanonicalFormsOfASubtree) {
    const char* text =
        "<?xml version=\"1.0\"?><a:root xmlns:a=\"urn:a\" xmlns=\"urn:d\" xmlns:b=\"urn:b\">"
        "<inf z=\"2\" Id=\"x\" b:k='1'><c/><!--n--><d>t&#x20;&amp;</d></inf></a:root>";
    TXmlDocument doc = TXmlDocument::Parse(text);
    TXmlNode inf = doc.Root().FindChild("inf");
    const struct {
        TC14NMode mode;
        bool comments;
        const char* expected;
    } cases[] = {
        {TC14NMode::Inclusive10, false,
         "<inf xmlns=\"urn:d\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" Id=\"x\" z=\"2\" b:k=\"1\"><c></c><d>t &amp;</d></inf>"},
        {TC14NMode::Inclusive10, true,
         "<inf xmlns=\"urn:d\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" Id=\"x\" z=\"2\" b:k=\"1\"><c></c><!--n--><d>t &amp;</d></inf>"},
        {TC14NMode::Exclusive10, false,
         "<inf xmlns=\"urn:d\" xmlns:b=\"urn:b\" Id=\"x\" z=\"2\" b:k=\"1\"><c></c><d>t &amp;</d></inf>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc.Canonicalize(c.mode, inf, c.comments), c.expected)
            << static_cast<int>(c.mode) << " comments " << c.comments;

    EXPECT_EQ(doc.Canonicalize(TC14NMode::Exclusive10, inf, false, {"a"}),
              "<inf xmlns=\"urn:d\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" Id=\"x\" z=\"2\" b:k=\"1\"><c></c><d>t &amp;</d></inf>");
    EXPECT_EQ(CanonicalizeXml("<?xml version=\"1.0\"?><r  b='2' a=\"1\"/>", TC14NMode::Inclusive10),
              "<r a=\"1\" b=\"2\"></r>");
}

} // namespace
