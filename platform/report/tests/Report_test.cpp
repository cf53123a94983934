#include "platform/report/Report.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/db/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Texts of a page, one per line, in drawing order.
std::string PageText(const TPreparedPage& p)
{
    std::string out;
    for (const auto& it : p.Items)
        if (it.Kind == TDrawKind::Text) out += it.Text + "\n";
    return out;
}

std::string AllText(const TPreparedReport& r)
{
    std::string out;
    for (const auto& p : r.Pages) out += PageText(p);
    return out;
}

// Sales of three groups: A (2 rows), B (3 rows), C (1 row).
TReportTable Sales()
{
    TReportTable t;
    t.Name = "VENDAS";
    t.Fields = {"GRUPO", "NOME", "VALOR", "QTD"};
    struct {
        const char* G;
        const char* N;
        const char* V;
        int Q;
    } rows[] = {{"A", "a1", "10.10", 1}, {"A", "a2", "0.20", 2}, {"B", "b1", "5", 3},
                {"B", "b2", "7.33", 4}, {"B", "b3", "0.01", 5}, {"C", "c1", "100", 6}};
    for (const auto& r : rows) t.AddRow({Variant(r.G), Variant(r.N), Variant(Currency::Parse(r.V)), Variant(r.Q)});
    return t;
}

const char* kGrouped = R"(<report name="Vendas"><page size="A4" margins="10,10,10,10"/>
  <reportTitle height="10"><text left="0" top="0" width="100" height="8">Título [TITULO]</text></reportTitle>
  <masterData dataset="VENDAS" height="5">
    <groupHeader condition='[VENDAS."GRUPO"]' height="5">
      <text left="0" top="0" width="100" height="5">Grupo [VENDAS."GRUPO"]</text>
      <groupFooter height="5"><text left="0" top="0" width="100" height="5">Soma [VENDAS."GRUPO"] [FormatFloat('#,##0.00', SUM(VENDAS."VALOR"))] itens [COUNT()] máx [MAX(VENDAS."QTD")]</text></groupFooter>
    </groupHeader>
    <text left="0" top="0" width="100" height="5">[Line#] [VENDAS."NOME"] acumulado [SUM(VENDAS."VALOR")]</text>
    <footer height="5"><text left="0" top="0" width="100" height="5">Rodapé [SUM(VENDAS."QTD")] média [AVG(VENDAS."VALOR")]</text></footer>
  </masterData>
  <summary height="5"><text left="0" top="0" width="100" height="5">Geral [SUM(VENDAS."VALOR")]</text></summary>
</report>)";

TEST(ReportGroups, HeadersFootersAndSumsPerBand)
{
    reporttest::EnsureApp();
    TReport r;
    r.SetVariable("TITULO", Variant("Vendas do dia"));
    r.LoadFromText(kGrouped);
    r.SetDataSet(Sales());
    std::string text = AllText(r.Prepare());
    const char* expected =
        "Título Vendas do dia\n"
        "Grupo A\n1 a1 acumulado 10,1\n2 a2 acumulado 10,3\nSoma A 10,30 itens 2 máx 2\n"
        "Grupo B\n3 b1 acumulado 15,3\n4 b2 acumulado 22,63\n5 b3 acumulado 22,64\nSoma B 12,34 itens 3 máx 5\n"
        "Grupo C\n6 c1 acumulado 122,64\nSoma C 100,00 itens 1 máx 6\n"
        "Rodapé 21 média 20,44\n"
        "Geral 122,64\n";
    EXPECT_EQ(text, expected);
}

TEST(ReportGroups, TemplateVariableDoesNotOverrideTheProgram)
{
    reporttest::EnsureApp();
    TReport r;
    r.SetVariable("TITULO", Variant(7));
    r.LoadFromText(R"(<report><variable name="TITULO" value="'do modelo'"/><variable name="OUTRA" value="TITULO + 1"/>
      <reportTitle height="5"><text width="50" height="5">[TITULO]/[OUTRA]</text></reportTitle></report>)");
    EXPECT_EQ(AllText(r.Prepare()), "7/8\n");
    EXPECT_EQ(r.Variable("outra").AsInteger(), 8);
}

// Detail rows follow their master row; the detail footer sums each master's rows only.
TEST(ReportMasterDetail, DetailRowsAreLinkedToTheirMaster)
{
    reporttest::EnsureApp();
    TReportTable lotes;
    lotes.Name = "LOTES";
    lotes.Fields = {"ID", "NOME"};
    lotes.AddRow({Variant(1), Variant("L1")});
    lotes.AddRow({Variant(2), Variant("L2")});
    lotes.AddRow({Variant(3), Variant("L3 vazio")});
    TReportTable itens;
    itens.Name = "ITENS";
    itens.Fields = {"IDLOTE", "DESCR", "VALOR"};
    itens.AddRow({Variant(2), Variant("x"), Variant(Currency::Parse("1.5"))});
    itens.AddRow({Variant(1), Variant("y"), Variant(Currency::Parse("2"))});
    itens.AddRow({Variant(2), Variant("z"), Variant(Currency::Parse("3.25"))});
    TReport r;
    r.LoadFromText(R"(<report><page size="A4"/>
      <masterData dataset="LOTES" height="5"><text width="80" height="5">[LOTES."NOME"]</text>
        <detailData dataset="ITENS" link="IDLOTE=ID" height="5"><text width="80" height="5">- [ITENS."DESCR"] [ITENS."VALOR"]</text>
          <footer height="5"><text width="80" height="5">total [SUM(ITENS."VALOR")] de [COUNT()]</text></footer>
        </detailData>
      </masterData>
      <summary height="5"><text width="80" height="5">todos [SUM(ITENS."VALOR", ITENS)]</text></summary></report>)");
    r.SetDataSet(lotes);
    r.SetDataSet(itens);
    EXPECT_EQ(AllText(r.Prepare()),
              "L1\n- y 2\ntotal 2 de 1\nL2\n- x 1,5\n- z 3,25\ntotal 4,75 de 2\nL3 vazio\ntotal 0 de 0\ntodos 6,75\n");
}

// Page breaks: the header repeats, the footer sits at the bottom, page numbers count all pages.
TEST(ReportPages, BreaksRepeatHeadersAndNumberPages)
{
    reporttest::EnsureApp();
    TReportTable t;
    t.Name = "L";
    t.Fields = {"N"};
    for (int i = 1; i <= 100; ++i) t.AddRow({Variant(i)});
    TReport r;
    // 297 - 10 - 10 - 10 (footer) = 267 mm for bands: 7 header + 26 rows of 10 mm per page.
    r.LoadFromText(R"(<report><page size="A4" margins="10,10,10,10"/>
      <pageHeader height="7"><text width="50" height="5">Cabeçalho [Page#]</text></pageHeader>
      <masterData dataset="L" height="10"><text width="50" height="5">linha [L."N"]</text></masterData>
      <pageFooter height="10"><text width="50" height="5">Página [Page#] de [TotalPages#] soma [SUM(L."N")]</text></pageFooter></report>)");
    r.SetDataSet(t);
    const TPreparedReport& p = r.Prepare();
    ASSERT_EQ(p.Pages.size(), 4u);
    std::string first = PageText(p.Pages[0]);
    EXPECT_EQ(first.rfind("Cabeçalho 1\nlinha 1\n", 0), 0u) << first;
    EXPECT_NE(first.find("linha 26\nPágina 1 de 4 soma 351\n"), std::string::npos) << first;
    std::string second = PageText(p.Pages[1]);
    EXPECT_EQ(second.rfind("Cabeçalho 2\nlinha 27\n", 0), 0u) << second;
    EXPECT_NE(second.find("Página 2 de 4 soma 1027\n"), std::string::npos) << second; // 27..52
    EXPECT_NE(PageText(p.Pages[3]).find("linha 100\nPágina 4 de 4"), std::string::npos);
    // The footer is at the page's bottom margin.
    const TDrawItem& footer = p.Pages[0].Items.back();
    EXPECT_DOUBLE_EQ(footer.Y, 297 - 10 - 10);
}

TEST(ReportPages, AppendAddsThePagesOfAnotherPreparation)
{
    reporttest::EnsureApp();
    TReport r;
    r.LoadFromText(R"(<report><reportTitle height="5"><text width="50" height="5">doc [DOC] [Page#]/[TotalPages#]</text></reportTitle></report>)");
    r.SetVariable("DOC", Variant(1));
    r.Prepare();
    r.SetVariable("DOC", Variant(2));
    const TPreparedReport& p = r.Prepare(true);
    ASSERT_EQ(p.Pages.size(), 2u);
    EXPECT_EQ(PageText(p.Pages[0]), "doc 1 1/1\n");
    EXPECT_EQ(PageText(p.Pages[1]), "doc 2 1/1\n");
    EXPECT_EQ(r.Prepare().Pages.size(), 1u);
}

// Conditions, visibility, the before-print handler and functions of the program.
TEST(ReportObjects, PrintIfVisibilityAndBeforePrint)
{
    reporttest::EnsureApp();
    TReport r;
    r.LoadFromText(R"(<report><page width="80" height="0" margins="2,2,2,2"/>
      <masterData dataset="VENDAS" height="4" printIf='[VENDAS."QTD"] &lt;&gt; 4'>
        <text name="Nome" width="30" height="4">[VENDAS."NOME"]</text>
        <text name="Grande" width="30" height="4" printIf='VENDAS."VALOR" &gt; 50'>grande</text>
        <text name="Oculto" width="30" height="4" visible="false">nunca</text>
        <text name="Marca" width="30" height="4">[MARCA(VENDAS."NOME")]</text>
      </masterData></report>)");
    r.SetDataSet(Sales());
    r.AddFunction("marca", [](const std::vector<Variant>& a) { return Variant("<" + a.at(0).AsString() + ">"); });
    int seen = 0;
    r.OnBeforePrint([&](TReportObject& o) {
        if (o.Name == "Nome") {
            ++seen;
            if (r.Evaluate("VENDAS.\"GRUPO\"").AsString() == "B") o.Visible = false;
        }
    });
    EXPECT_EQ(AllText(r.Prepare()), "a1\n<a1>\na2\n<a2>\n<b1>\n<b3>\nc1\ngrande\n<c1>\n");
    EXPECT_EQ(seen, 5); // b2 (QTD 4) is skipped with its band
}

TEST(ReportObjects, StretchedTextGrowsItsBandAndARollGrowsItsPage)
{
    reporttest::EnsureApp();
    TReportTable t;
    t.Name = "T";
    t.Fields = {"S"};
    t.AddRow({Variant("curto")});
    t.AddRow({Variant(std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z'))});
    TReport r;
    r.LoadFromText(R"(<report><page width="48" height="0" margins="2,3,2,3"/>
      <masterData dataset="T" height="4"><text width="44" height="4" stretch="true" size="8">[T."S"]</text></masterData></report>)");
    r.SetDataSet(t);
    const TPreparedReport& p = r.Prepare();
    ASSERT_EQ(p.Pages.size(), 1u);
    const auto& items = p.Pages[0].Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_DOUBLE_EQ(items[0].H, 4);
    EXPECT_GT(items[1].H, 8); // three lines at least
    EXPECT_DOUBLE_EQ(items[1].Y, 3 + 4);
    EXPECT_NEAR(p.Pages[0].Height, 3 + 4 + items[1].H + 3, 1e-9);
}

TEST(ReportSubReport, SubReportBandsAreLaidInsideTheObject)
{
    reporttest::EnsureApp();
    TReport r;
    r.LoadFromText(R"(<report><page size="A4" margins="10,10,10,10"/>
      <reportTitle height="20"><text width="40" height="5">antes</text>
        <subreport left="50" top="2" width="80">
          <masterData dataset="VENDAS" height="6" printIf='[VENDAS."GRUPO"] = &apos;B&apos;'><text width="40" height="6">[VENDAS."NOME"]</text></masterData>
          <summary height="6"><text width="40" height="6">sub [SUM(VENDAS."QTD")]</text></summary>
        </subreport>
      </reportTitle>
      <summary height="5"><text width="40" height="5">depois</text></summary></report>)");
    r.SetDataSet(Sales());
    const TPreparedReport& p = r.Prepare();
    EXPECT_EQ(AllText(p), "antes\nb1\nb2\nb3\nsub 12\ndepois\n");
    const auto& items = p.Pages[0].Items;
    EXPECT_DOUBLE_EQ(items[1].X, 10 + 50);
    EXPECT_DOUBLE_EQ(items[1].Y, 10 + 2);
    EXPECT_DOUBLE_EQ(items[2].Y, 10 + 2 + 6);
    EXPECT_DOUBLE_EQ(items.back().Y, 10 + 2 + 4 * 6); // the title grew to hold the sub-report
}

TEST(ReportData, ClientDataSetRowsAreReadAtPrepareAndTheCursorKept)
{
    reporttest::EnsureApp();
    db::ClientDataSet ds;
    ds.CreateDataSet({{"LOTE", db::TFieldType::ftString, 10}, {"VALOR", db::TFieldType::ftBCD, 0, 2}});
    TReport r;
    r.LoadFromText(R"(<report><dataset name="LOTES"/><masterData dataset="LOTES" height="5"><text width="40" height="5">[LOTES."LOTE"]=[LOTES."VALOR"]</text></masterData>
      <summary height="5"><text width="40" height="5">[SUM(LOTES."VALOR")]</text></summary></report>)");
    r.SetDataSet("lotes", ds);
    for (auto [l, v] : {std::pair{"L1", "1.11"}, {"L2", "2.22"}, {"L3", "3.33"}}) {
        ds.Append();
        ds.FieldByName("LOTE").AsString(l);
        ds.FieldByName("VALOR").AsCurrency(Currency::Parse(v));
        ds.Post();
    }
    ds.SetRecNo(2);
    EXPECT_EQ(AllText(r.Prepare()), "L1=1,11\nL2=2,22\nL3=3,33\n6,66\n");
    EXPECT_EQ(ds.RecNo(), 2);
}

struct TFaultCase {
    const char* Name;
    const char* Xml;
    const char* MessagePart;
};

std::ostream& operator<<(std::ostream& os, const TFaultCase& c) { return os << c.Name; }

class ReportFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(ReportFaults, PrepareThrowsNamingTheCause)
{
    reporttest::EnsureApp();
    TReport r;
    r.LoadFromText(GetParam().Xml);
    r.SetDataSet(Sales());
    try {
        r.Prepare();
        FAIL() << "no exception";
    } catch (const EReportError& e) {
        EXPECT_NE(e.Message().find(GetParam().MessagePart), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(r.Prepared().Pages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportFaults, ::testing::Values(
    TFaultCase{"UnboundDataSet", R"(<report><dataset name="LOTES"/></report>)", "LOTES"},
    TFaultCase{"SqlWithoutConnection", R"(<report><dataset name="X"><sql>SELECT 1 FROM RDB$DATABASE</sql></dataset></report>)", "conexão"},
    TFaultCase{"BandOnUnknownDataSet", R"(<report><masterData dataset="NADA" height="5"/></report>)", "NADA"},
    TFaultCase{"UnknownField", R"(<report><masterData dataset="VENDAS" height="5"><text>[VENDAS."PRECO"]</text></masterData></report>)", "PRECO"},
    TFaultCase{"UnknownVariable", R"(<report><reportTitle height="5"><text>[SEMNOME]</text></reportTitle></report>)", "SEMNOME"},
    TFaultCase{"BadBarcode", R"(<report><masterData dataset="VENDAS" height="5"><barcode name="B1" kind="ean13" text='[VENDAS."NOME"]'/></masterData></report>)", "B1"},
    TFaultCase{"SumWithoutDataSet", R"(<report><summary height="5"><text>[SUM(1)]</text></summary></report>)", "sem dataset"},
    TFaultCase{"BadLink", R"(<report><masterData dataset="VENDAS" height="5"><detailData dataset="VENDAS" link="GRUPO" height="5"/></masterData></report>)", "GRUPO"}));

TEST(ReportFaultsOutside, NoTemplateAndUnknownObject)
{
    TReport r;
    EXPECT_THROW(r.Prepare(), EReportError);
    r.LoadFromText("<report/>");
    EXPECT_THROW(r.ObjectByName("Logo_1"), EReportError);
}

} // namespace
