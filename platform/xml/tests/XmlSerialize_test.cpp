#include "platform/xml/XmlInternal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace xml;

namespace xml_serialize_teste {


namespace {

// The document (a root alone) as libxml2's own writer gives it.
std::string Libxml(const TXmlDocument& doc) { return SerializeWithLibxml(doc.Root().Handle()); }

struct SerializeCase {
    const char* name;
    const char* xml;
};

void PrintTo(const SerializeCase& c, std::ostream* os) { *os << c.name; }

// What the program writes out must be what libxml2 wrote before: stored files and signed texts are
// compared byte for byte.
const SerializeCase kCases[] = {
    {"invoice", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\"><ide>"
                "<cUF>35</cUF><vazio/></ide><xNome>A &amp; B &lt;C&gt; \"D\" 'E'</xNome></infNFe></NFe>"},
    {"prefixes_and_blanks", "<a:r xmlns:a=\"urn:a\" xmlns=\"urn:d\" xmlns:xsi=\"urn:xsi\">\n  <a:s xsi:k=\"1\" k='2'/>\n"
                            "  <t xmlns=\"\"/>\n</a:r>"},
    {"attribute_characters", "<r a=\"tab&#9;nl&#10;cr&#13;q&quot;lt&lt;gt&gt;amp&amp;apos'\">cr&#13;tab\tgt&gt;</r>"},
    {"accents_without_declared_encoding", "<r xNome=\"Ação São João\" e=\"€ 😀\"><x>Ç ü € 😀</x></r>"},
    {"accents_with_declared_encoding",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r xNome=\"Ação São João\"><x>Ç ü € 😀</x></r>"},
    {"comments_inside", "<r><!-- nota --><s/><!--x--></r>"},
    {"cdata_goes_to_libxml2", "<r><![CDATA[x < y & z]]></r>"},
    {"processing_instruction_goes_to_libxml2", "<r><?pi data?></r>"},
    {"quote_in_namespace_goes_to_libxml2", "<r xmlns:q='urn:&quot;q'><q:s/></r>"},
};

class Serialization : public ::testing::TestWithParam<SerializeCase> {};

TEST_P(Serialization, IsLibxml2sToTheByte) {
    const TXmlDocument doc = TXmlDocument::Parse(GetParam().xml);
    EXPECT_EQ(doc.Xml(false), Libxml(doc)) << GetParam().xml;
    const TXmlNode inner = doc.Root().Children().empty() ? doc.Root() : doc.Root().Children().front();
    EXPECT_EQ(inner.OuterXml(), SerializeWithLibxml(inner.Handle())) << GetParam().xml;
}

INSTANTIATE_TEST_SUITE_P(Casos, Serialization, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Serialization, OfADocumentBuiltInMemory) {
    TXmlDocument doc;
    TXmlNode nfe = doc.CreateRoot("NFe", "http://www.portalfiscal.inf.br/nfe");
    TXmlNode inf = nfe.AddChild("infNFe", "http://www.portalfiscal.inf.br/nfe");
    inf.SetAttribute("Id", "NFe1");
    inf.SetAttribute("xObs", "Pão & café \"já\"\n");
    inf.AddChild("xNome", "http://www.portalfiscal.inf.br/nfe", "Padaria & Café <Sol>\r");
    inf.AddChild("vazio");
    nfe.AddChild("Signature", "http://www.w3.org/2000/09/xmldsig#").AddChild("SignedInfo");

    EXPECT_EQ(doc.Xml(false), Libxml(doc));
    EXPECT_EQ(doc.Xml(false),
              "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" xObs=\"P&#xE3;o &amp; caf&#xE9; "
              "&quot;j&#xE1;&quot;&#10;\"><xNome>Padaria &amp; Café &lt;Sol&gt;&#13;</xNome><vazio/></infNFe>"
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature></NFe>");
}

} // namespace

}  // namespace xml_serialize_teste
