#include "platform/xml/XmlInternal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace xml;

namespace xml_canonical_teste {

namespace {

std::string Fast(const TXmlDocument& doc, TXmlNode top, TXmlNode excluded) {
    std::string out;
    CanonicalizeInto(doc.Handle(), top.Handle(), excluded.Handle(), TC14NMode::Inclusive10, false, {},
                     [&](std::string_view piece) { out.append(piece); });
    return out;
}

std::string Libxml(const TXmlDocument& doc, TXmlNode top, TXmlNode excluded) {
    std::string out;
    CanonicalizeWithLibxml(doc.Handle(), top.Handle(), excluded.Handle(), TC14NMode::Inclusive10, false, {},
                           [&](std::string_view piece) { out.append(piece); });
    return out;
}

// The element at `path` below the root ("" is the root; "*" is the whole document).
TXmlNode At(const TXmlDocument& doc, const std::string& path) {
    if (path == "*") return {};
    return path.empty() ? doc.Root() : doc.Root().FindPath(path);
}

struct CanonicalCase {
    const char* name;
    const char* xml;
    const char* top;       // path of the subtree
    const char* excluded;  // path of the subtree left out, "" for none
};

// Every case must come out byte for byte as libxml2's own canonical writer makes it: the signature
// digests made here are checked by other programs on that form.
const CanonicalCase kCases[] = {
    {"invoice_subtree",
     "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\"><ide><cUF>35</cUF></ide>"
     "<emit><xNome>A &amp; B &lt;C&gt; \"D\" 'E'</xNome><vazio/></emit></infNFe><Signature "
     "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature></NFe>",
     "infNFe", ""},
    {"whole_document_without_its_signature",
     "<evento xmlns=\"urn:e\" versao=\"1.00\"><a>1</a>\n  <Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
     "<SignatureValue/></Signature>\n</evento>",
     "*", "Signature"},
    {"subtree_without_a_nested_signature",
     "<r xmlns=\"urn:r\"><inf Id=\"x\"><b>1</b><Signature xmlns=\"urn:s\"><v>2</v></Signature><c>3</c></inf></r>",
     "inf", "inf/Signature"},
    {"signed_info_under_another_default",
     "<NFe xmlns=\"urn:nfe\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><infNFe/>"
     "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#x\"/></SignedInfo>"
     "</Signature></NFe>",
     "Signature/SignedInfo", ""},
    {"prefixes_repeated_changed_and_sorted",
     "<a:r xmlns:z=\"urn:z\" xmlns:a=\"urn:a\" xmlns=\"urn:d\"><a:s xmlns:a=\"urn:a\" xmlns:b=\"urn:b\">"
     "<t xmlns:a=\"urn:other\" a:k=\"1\" b:k=\"2\" z:k=\"3\" k=\"0\"/></a:s></a:r>",
     "", ""},
    {"default_namespace_undone",
     "<r xmlns=\"urn:d\"><s xmlns=\"\"><t xmlns=\"\"/><u xmlns=\"urn:u\"><v xmlns=\"\"/></u></s></r>", "", ""},
    {"undone_default_at_the_top_of_the_subtree",
     "<r xmlns=\"urn:d\"><s xmlns=\"\"><t>1</t></s></r>", "s", ""},
    {"attribute_and_text_characters",
     "<r a=\"tab&#9;nl&#10;cr&#13;q&quot;lt&lt;gt&gt;amp&amp;apos'\">cr&#13;tab\tgt&gt;lt&lt;</r>", "", ""},
    {"cdata_and_comments",
     "<!--before--><r><![CDATA[x < y & z > w]]><!--inside--><s/></r><!--after-->", "*", ""},
    {"accented_text_and_attributes",
     "<r xNome=\"Ação São João\"><x>Ç ü € 😀</x></r>", "", ""},
    {"inherited_xml_attributes_go_to_libxml2",
     "<r xml:lang=\"pt\"><s xml:space=\"preserve\"><t/></s></r>", "s", ""},
    {"processing_instruction_goes_to_libxml2", "<r><?pi data?><s/></r>", "", ""},
};

void PrintTo(const CanonicalCase& c, std::ostream* os) { *os << c.name; }

class CanonicalForm : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalForm, IsLibxml2sToTheByte) {
    const CanonicalCase& c = GetParam();
    const TXmlDocument doc = TXmlDocument::Parse(c.xml);
    const TXmlNode top = At(doc, c.top);
    const TXmlNode excluded = *c.excluded ? doc.Root().FindPath(c.excluded) : TXmlNode();
    ASSERT_TRUE(std::string(c.top) == "*" || top) << c.top;
    ASSERT_TRUE(!*c.excluded || excluded) << c.excluded;
    EXPECT_EQ(Fast(doc, top, excluded), Libxml(doc, top, excluded)) << c.xml;
}

INSTANTIATE_TEST_SUITE_P(Casos, CanonicalForm, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanonicalForm, OfADocumentBuiltInMemory) {
    TXmlDocument doc;
    TXmlNode nfe = doc.CreateRoot("NFe", "http://www.portalfiscal.inf.br/nfe");
    TXmlNode inf = nfe.AddChild("infNFe", "http://www.portalfiscal.inf.br/nfe");
    inf.SetAttribute("versao", "4.00");
    inf.SetAttribute("Id", "NFe1");
    inf.AddChild("xNome", "http://www.portalfiscal.inf.br/nfe", "Padaria & Café <Sol>");
    TXmlNode sig = nfe.AddChild("Signature", "http://www.w3.org/2000/09/xmldsig#");
    sig.AddChild("SignedInfo", "http://www.w3.org/2000/09/xmldsig#").SetAttribute("Id", "s\"1\"");

    EXPECT_EQ(Fast(doc, inf, {}), "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id=\"NFe1\" versao=\"4.00\">"
                                  "<xNome>Padaria &amp; Café &lt;Sol&gt;</xNome></infNFe>");
    const struct {
        TXmlNode top, excluded;
    } cases[] = {{inf, {}}, {sig.FindChild("SignedInfo"), {}}, {{}, sig}, {nfe, inf}};
    for (const auto& c : cases) EXPECT_EQ(Fast(doc, c.top, c.excluded), Libxml(doc, c.top, c.excluded));
}

} // namespace

}  // namespace xml_canonical_teste
