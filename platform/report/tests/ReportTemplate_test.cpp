#include "platform/report/ReportTemplate.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Lotes">
  <page size="A4" orientation="landscape" margins="5,6,7,8"/>
  <dataset name="LOTES"/>
  <dataset name="ITENS"><sql>SELECT * FROM ITEM WHERE EMPRESA = :IDEMPRESA</sql></dataset>
  <variable name="TITULO" type="String" value="'Lotes'"/>
  <reportTitle height="12"><text name="Titulo" left="0" top="0" width="100" height="8" size="14" bold="true" align="center">[TITULO]</text></reportTitle>
  <masterData name="Master" dataset="LOTES" height="6">
    <groupHeader condition='[LOTES."GRUPO"]' height="7">
      <text left="0" top="0" width="50" height="6">Grupo [LOTES."GRUPO"]</text>
      <groupFooter height="6"><text name="SomaGrupo" left="0" top="0" width="50" height="6" format="#,##0.00">[SUM(LOTES."VALOR")]</text></groupFooter>
    </groupHeader>
    <text left="0" top="0" width="50" height="6" valign="center" wrap="false">[LOTES."NOME"]</text>
    <barcode name="Barras" kind="itf" left="60" top="0" width="80" height="6" text='[LOTES."BARRAS"]'/>
    <detailData dataset="ITENS" link="IDLOTE=ID" height="5">
      <line left="0" top="5" width="100" height="0" pen="0.1"/>
      <footer height="4"/>
    </detailData>
  </masterData>
  <pageFooter height="8"><text left="0" top="0" width="100" height="6" align="right">Página [Page#] de [TotalPages#]</text></pageFooter>
</report>)";

TEST(ReportTemplateParse, ReadsPageBandsObjectsAndDataSets)
{
    TReportTemplate t = TReportTemplate::Parse(kTemplate);
    EXPECT_EQ(t.Name, "Lotes");
    EXPECT_DOUBLE_EQ(t.Page.Width, 297);  // landscape swaps A4
    EXPECT_DOUBLE_EQ(t.Page.Height, 210);
    EXPECT_DOUBLE_EQ(t.Page.MarginLeft, 5);
    EXPECT_DOUBLE_EQ(t.Page.MarginBottom, 8);
    ASSERT_EQ(t.DataSets.size(), 2u);
    EXPECT_TRUE(t.DataSets[0].Sql.empty());
    EXPECT_EQ(t.DataSets[1].Sql, "SELECT * FROM ITEM WHERE EMPRESA = :IDEMPRESA");
    ASSERT_EQ(t.Variables.size(), 1u);
    EXPECT_EQ(t.Variables[0].Value, "'Lotes'");
    ASSERT_EQ(t.Bands.size(), 3u);
    const TReportBand& master = t.Bands[1];
    EXPECT_EQ(master.Kind, TBandKind::MasterData);
    ASSERT_EQ(master.Children.size(), 2u);
    EXPECT_EQ(master.Children[0].Kind, TBandKind::GroupHeader);
    EXPECT_EQ(master.Children[0].Condition, "[LOTES.\"GRUPO\"]");
    EXPECT_EQ(master.Children[0].Children.at(0).Kind, TBandKind::GroupFooter);
    EXPECT_EQ(master.Children[1].MasterLink, "IDLOTE=ID");
    EXPECT_EQ(master.Children[1].Children.at(0).Kind, TBandKind::Footer);
    TReportObject* titulo = t.FindObject("titulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(titulo->Font.Bold);
    EXPECT_DOUBLE_EQ(titulo->Font.Size, 14);
    EXPECT_EQ(titulo->HAlign, THAlign::Center);
    EXPECT_EQ(titulo->Text, "[TITULO]");
    TReportObject* barras = t.FindObject("Barras");
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->Barcode, TBarcodeKind::ITF);
    EXPECT_EQ(barras->Text, "[LOTES.\"BARRAS\"]");
    EXPECT_EQ(t.FindObject("SomaGrupo")->DisplayFormat, "#,##0.00");
    EXPECT_NE(t.FindBand("master"), nullptr);
}

TEST(ReportTemplateParse, WritingAndReadingBackKeepsTheTemplate)
{
    TReportTemplate t = TReportTemplate::Parse(kTemplate);
    TReportTemplate back = TReportTemplate::Parse(t.ToXml());
    EXPECT_EQ(back.ToXml(), t.ToXml());
    EXPECT_EQ(back.FindObject("SomaGrupo")->Text, "[SUM(LOTES.\"VALOR\")]");
    EXPECT_EQ(back.Bands[1].Children[1].MasterLink, "IDLOTE=ID");
    EXPECT_DOUBLE_EQ(back.Page.MarginTop, 6);
}

struct TBadCase {
    const char* Xml;
    const char* MessagePart;
};

std::ostream& operator<<(std::ostream& os, const TBadCase& c) { return os << c.Xml; }

class ReportTemplateFaults : public ::testing::TestWithParam<TBadCase> {};

TEST_P(ReportTemplateFaults, ThrowNamingTheFault)
{
    try {
        TReportTemplate::Parse(GetParam().Xml);
        FAIL() << "no exception";
    } catch (const EReportError& e) {
        EXPECT_NE(e.Message().find(GetParam().MessagePart), std::string::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTemplateFaults, ::testing::Values(
    TBadCase{"<relatorio/>", "root element"},
    TBadCase{"<report><bogus/></report>", "unknown element <bogus>"},
    TBadCase{"<report>\n<masterData height=\"5\"/></report>", "linha 2"},
    TBadCase{"<report><masterData dataset=\"A\" height=\"x\"/></report>", "not a number"},
    TBadCase{"<report><groupHeader height=\"5\"/></report>", "group header needs a condition"},
    TBadCase{"<report><summary height=\"5\"><detailData dataset=\"A\"/></summary></report>", "cannot be inside"},
    TBadCase{"<report><page size=\"B7\"/></report>", "unknown page size"},
    TBadCase{"<report><page width=\"20\" margins=\"10,0,10,0\"/></report>", "narrower than its margins"},
    TBadCase{"<report><reportTitle height=\"5\"><barcode kind=\"pdf417\"/></reportTitle></report>", "barcode kind"},
    TBadCase{"<!DOCTYPE report [<!ENTITY x \"y\">]><report>&x;</report>", "DTDs and entities"},
    TBadCase{"<report><reportTitle height=\"5\">", "linha"}));

// Colours are #RRGGBB and nothing else; bands nested deeper than any report needs are refused
// before the reading runs out of stack.
TEST(ReportTemplateParse, BadColoursAndDeepNestingAreReportErrors)
{
    std::string deep = "<report>";
    for (int i = 0; i < 5000; ++i) deep += i ? "<detailData dataset=\"A\">" : "<masterData dataset=\"A\">";
    const struct {
        const char* name;
        std::string xml;
        const char* message;
    } cases[] = {
        {"letters", "<report><summary height=\"5\"><text color=\"#GGGGGG\">x</text></summary></report>", "color=\"#GGGGGG\" must be #RRGGBB"},
        {"a letter at the end", "<report><summary height=\"5\"><text color=\"#12345z\">x</text></summary></report>", "must be #RRGGBB"},
        {"a sign", "<report><summary height=\"5\"><line color=\"#-12345\"/></summary></report>", "must be #RRGGBB"},
        {"no hash", "<report><summary height=\"5\"><line color=\"0000FF\"/></summary></report>", "must be #RRGGBB"},
        {"a number beyond any number", "<report><summary height=\"1e999\"/></report>", "not a number"},
        {"5,000 nested bands", deep, "nested more than 32 deep"},
    };
    for (const auto& c : cases) {
        try {
            TReportTemplate::Parse(c.xml);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EReportError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
        }
    }
    const TReportTemplate t = TReportTemplate::Parse("<report><summary height=\"5\"><line color=\"#0a1B2c\"/></summary></report>");
    EXPECT_EQ(t.Bands[0].Objects[0].Color, 0x0A1B2Cu);
}

TEST(ReportTemplateFiles, MissingFileIsNotFoundAndBadFileNamesItself)
{
    std::string dir = reporttest::OutputDir("ReportTemplateFiles");
    try {
        TReportTemplate::LoadFromFile(dir + "nada.qrt");
        FAIL();
    } catch (const EReportNotFound& e) {
        EXPECT_EQ(e.Path(), dir + "nada.qrt");
    }
    WriteFileBytes(dir + "ruim.qrt", "<report><x/></report>");
    try {
        TReportTemplate::LoadFromFile(dir + "ruim.qrt");
        FAIL();
    } catch (const EReportError& e) {
        EXPECT_NE(e.Message().find("ruim.qrt"), std::string::npos) << e.Message();
    }
    WriteFileBytes(dir + "bom.qrt", "<report><page width=\"80\" height=\"0\"/></report>");
    TReportTemplate t = LoadTemplateSetting(dir + "bom.qrt");
    EXPECT_EQ(t.Name, "bom"); // a template without a name takes its file's
    EXPECT_DOUBLE_EQ(LoadTemplateSetting("  <report><page size=\"Receipt48\"/></report>").Page.Width, 48);
}

} // namespace
