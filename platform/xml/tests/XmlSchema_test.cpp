#include "platform/xml/XmlSchema.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <string>

using namespace xml;

namespace {

const std::string kSchemas = QUELVAR_SHARED_DIR "/schemas/nfe_v4_0/";

std::string Fixture() {
    return ReadFileBytes(QUELVAR_SOURCE_DIR "/platform/xml/tests/data/nfe_minima.xml");
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto at = s.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture lacks " + from);
    return s.replace(at, from.size(), to);
}

TEST(XmlSchema, SmallInvoicePassesTheOfficialSchema) {
    TXmlSchema schema(kSchemas + "nfe_v4.00.xsd");
    auto problems = schema.Validate(Fixture());
    for (const auto& p : problems) ADD_FAILURE() << p.Line << " " << p.Path << ": " << p.Message;
    EXPECT_TRUE(problems.empty());
}

TEST(XmlSchema, BrokenInvoiceGivesEveryErrorWithItsPath) {
    TXmlSchema schema(kSchemas + "nfe_v4.00.xsd");
    const struct {
        const char* from;
        const char* to;
        const char* path;   // path of the first problem
        int line;
    } cases[] = {
        {"<cUF>35</cUF>", "<cUF>XX</cUF>", "/NFe/infNFe/ide/cUF", 1},
        {"<natOp>VENDA</natOp>", "", "/NFe/infNFe/ide/mod", 1},
        {"<vNF>10.00</vNF>", "<vNF>10,00</vNF>", "/NFe/infNFe/total/ICMSTot/vNF", 1},
        {"<emit><CNPJ>12345678000195</CNPJ>", "\n\n<emit><CNPJ>123</CNPJ>", "/NFe/infNFe/emit/CNPJ", 3},
        {"<det nItem=\"1\">", "<det nItem=\"0\">", "/NFe/infNFe/det", 1},
    };
    for (const auto& c : cases) {
        auto problems = schema.Validate(Replace(Fixture(), c.from, c.to));
        ASSERT_FALSE(problems.empty()) << c.to;
        EXPECT_EQ(problems.front().Path, c.path) << c.to << ": " << problems.front().Message;
        EXPECT_EQ(problems.front().Line, c.line) << c.to;
        EXPECT_FALSE(problems.front().Message.empty());
    }
    // Two faults give two problems, in document order.
    std::string two = Replace(Replace(Fixture(), "<cUF>35</cUF>", "<cUF>XX</cUF>"), "<vNF>10.00</vNF>", "<vNF>x</vNF>");
    auto problems = schema.Validate(two);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Path, "/NFe/infNFe/ide/cUF");
    EXPECT_EQ(problems[1].Path, "/NFe/infNFe/total/ICMSTot/vNF");
}

TEST(XmlSchema, ServiceMessageAndMissingSchema) {
    const std::string ok =
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
        "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    EXPECT_TRUE(ValidateXml(ok, kSchemas + "consStatServ_v4.00.xsd").empty());
    auto bad = ValidateXml(Replace(ok, "STATUS", "STATUS2"), kSchemas + "consStatServ_v4.00.xsd");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].Path, "/consStatServ/xServ");
    EXPECT_THROW(TXmlSchema(kSchemas + "nope.xsd"), EFOpenError);
    EXPECT_THROW(ValidateXml("<a", kSchemas + "consStatServ_v4.00.xsd"), EXmlError);
}

} // namespace
