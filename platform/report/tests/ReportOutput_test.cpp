#include "platform/report/ReportOutput.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/Report.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/TestDatabase.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace report;

namespace {

constexpr int kLots = 6;         // two per group A, B, C
constexpr int kItemsPerLot = 8;

Currency ItemValue(int lot, int item) { return Currency::Parse(std::to_string(lot * 100 + item) + ".25"); }

void BuildLots(db::Connection& c)
{
    db::Query q(c);
    q.SQL("CREATE TABLE LOTE (ID INTEGER NOT NULL PRIMARY KEY, EMPRESA INTEGER, GRUPO VARCHAR(10), NOME VARCHAR(40))");
    q.ExecSQL();
    q.SQL("CREATE TABLE ITEM (ID INTEGER NOT NULL PRIMARY KEY, IDLOTE INTEGER, EMPRESA INTEGER, DESCRICAO VARCHAR(60), VALOR NUMERIC(15,2))");
    q.ExecSQL();
    q.SQL("INSERT INTO LOTE (ID, EMPRESA, GRUPO, NOME) VALUES (:ID, 1, :GRUPO, :NOME)");
    for (int l = 1; l <= kLots; ++l) {
        q.ParamByName("ID").AsInteger(l);
        q.ParamByName("GRUPO").AsString(std::string(1, static_cast<char>('A' + (l - 1) / 2)));
        q.ParamByName("NOME").AsString("Lote " + std::to_string(l));
        q.ExecSQL();
    }
    q.SQL("INSERT INTO ITEM (ID, IDLOTE, EMPRESA, DESCRICAO, VALOR) VALUES (:ID, :LOTE, :EMPRESA, :DESCRICAO, :VALOR)");
    int id = 0;
    for (int l = 1; l <= kLots; ++l)
        for (int i = 1; i <= kItemsPerLot; ++i) {
            q.ParamByName("ID").AsInteger(++id);
            q.ParamByName("LOTE").AsInteger(l);
            q.ParamByName("EMPRESA").AsInteger(1);
            q.ParamByName("DESCRICAO").AsString("Item " + std::to_string(l) + "-" + std::to_string(i));
            q.ParamByName("VALOR").AsCurrency(ItemValue(l, i));
            q.ExecSQL();
        }
    // An item of another company, which the report's SQL must leave out.
    q.ParamByName("ID").AsInteger(++id);
    q.ParamByName("LOTE").AsInteger(1);
    q.ParamByName("EMPRESA").AsInteger(2);
    q.ParamByName("DESCRICAO").AsString("Item de outra empresa");
    q.ParamByName("VALOR").AsCurrency(Currency(999));
    q.ExecSQL();
}

const char* kLotsTemplate = R"(<report name="Lotes por grupo">
  <page size="A4" margins="10,10,10,10"/>
  <dataset name="LOTES"/>
  <dataset name="ITENS"><sql>SELECT IDLOTE, DESCRICAO, VALOR FROM ITEM WHERE EMPRESA = :MORV_IDEMPRESA ORDER BY ID</sql></dataset>
  <reportTitle height="10"><text width="190" height="8" size="14" bold="true" align="center">Lotes da empresa [MORV_IDEMPRESA]</text></reportTitle>
  <pageHeader height="6"><text width="100" height="5" bold="true">Descrição</text><text left="140" width="50" height="5" bold="true" align="right">Valor</text>
    <line left="0" top="5.5" width="190" height="0"/></pageHeader>
  <masterData dataset="LOTES" height="6">
    <groupHeader condition='[LOTES."GRUPO"]' height="7"><text width="100" height="6" bold="true">Grupo [LOTES."GRUPO"]</text>
      <groupFooter height="7"><text width="190" height="6" bold="true" align="right">Total do grupo [LOTES."GRUPO"]: [FormatFloat('#,##0.00', SUM(ITENS."VALOR", ITENS))]</text></groupFooter>
    </groupHeader>
    <text left="2" width="100" height="6">[LOTES."NOME"]</text>
    <detailData dataset="ITENS" link="IDLOTE=ID" height="5">
      <text left="6" width="100" height="5">[ITENS."DESCRICAO"]</text>
      <text left="140" width="50" height="5" align="right" format="#,##0.00">[ITENS."VALOR"]</text>
      <footer height="6"><text left="6" width="184" height="5" align="right">Subtotal [LOTES."NOME"]: [FormatFloat('#,##0.00', SUM(ITENS."VALOR"))]</text></footer>
    </detailData>
  </masterData>
  <summary height="8"><text width="190" height="6" bold="true" align="right">Total geral: [FormatMoney(SUM(ITENS."VALOR", ITENS))]</text></summary>
  <pageFooter height="8"><text width="190" height="6" align="center">Página [Page#] de [TotalPages#]</text></pageFooter>
</report>)";

// Master rows from a client dataset over the database, detail rows from the template's SQL.
TEST(ReportPdf, MasterDetailOverADatabaseShowsRowsGroupSumsAndPages)
{
    reporttest::EnsureApp();
    quelvar::testing::TTestDatabase tdb("report-lotes", BuildLots);
    db::Connection conn(tdb.Params());
    conn.Connect();
    db::Query q(conn);
    q.SQL("SELECT ID, GRUPO, NOME FROM LOTE WHERE EMPRESA = :EMPRESA ORDER BY GRUPO, ID");
    q.ParamByName("EMPRESA").AsInteger(1);
    db::ClientDataSet lotes;
    lotes.Open(q);

    TReport r;
    r.SetConnection(&conn);
    r.SetVariable("MORV_IDEMPRESA", Variant(1));
    r.LoadFromText(kLotsTemplate);
    r.SetDataSet("LOTES", lotes);
    r.Prepare();
    std::string pdf = reporttest::OutputDir("ReportPdf") + "lotes.pdf";
    ExportPdf(r.Prepared(), pdf, {"Lotes", "Quelvar", "", ""});
    std::string text = reporttest::PdfText(pdf);

    EXPECT_NE(text.find("Página 1 de 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Página 2 de 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("outra empresa"), std::string::npos);
    Currency total;
    Currency groups[3];
    for (int l = 1; l <= kLots; ++l) {
        Currency lot;
        for (int i = 1; i <= kItemsPerLot; ++i) {
            std::string item = "Item " + std::to_string(l) + "-" + std::to_string(i) + "\n";
            EXPECT_NE(text.find(item), std::string::npos) << item;
            EXPECT_NE(text.find(FormatCurr("#,##0.00", ItemValue(l, i))), std::string::npos);
            lot += ItemValue(l, i);
        }
        std::string sub = "Subtotal Lote " + std::to_string(l) + ": " + FormatCurr("#,##0.00", lot);
        EXPECT_NE(text.find(sub), std::string::npos) << sub << "\n" << text;
        total += lot;
        groups[(l - 1) / 2] += lot;
    }
    for (int g = 0; g < 3; ++g) {
        std::string sum = std::string("Total do grupo ") + static_cast<char>('A' + g) + ": " + FormatCurr("#,##0.00", groups[g]);
        EXPECT_NE(text.find(sum), std::string::npos) << sum << "\n" << text;
    }
    for (const char* g : {"Grupo A", "Grupo B", "Grupo C"}) EXPECT_NE(text.find(g), std::string::npos) << g;
    EXPECT_NE(text.find("Total geral: R$ " + FormatCurr("#,##0.00", total)), std::string::npos) << text;
}

const char* kReceipt = R"(<report name="Cupom">
  <page width="%W%" height="0" margins="2,3,2,3"/>
  <reportTitle height="6"><text width="%IW%" height="5" bold="true" align="center">CUPOM</text></reportTitle>
  <masterData dataset="I" height="4" stretch="true">
    <text width="%DW%" height="4" size="7" stretch="true">[I."DESCR"]</text>
    <text left="%VL%" width="14" height="4" size="7" align="right" format="0.00">[I."VALOR"]</text>
  </masterData>
  <summary height="6"><line width="%IW%" height="0"/><text top="1" width="%IW%" height="5" align="right">TOTAL [FormatFloat('0.00', SUM(I."VALOR"))]</text></summary>
</report>)";

std::string ReceiptTemplate(int width)
{
    std::string t = kReceipt;
    auto put = [&](const std::string& key, int v) { t = StringReplace(t, key, std::to_string(v), 1); };
    int inner = width - 4;
    put("%W%", width);
    put("%IW%", inner);
    put("%DW%", inner - 15);
    put("%VL%", inner - 14);
    return t;
}

class ReceiptWidths : public ::testing::TestWithParam<int> {};

// A roll template renders to the roll's width, its page as long as its content.
TEST_P(ReceiptWidths, RollWidthAndGrowingLength)
{
    reporttest::EnsureApp();
    const int width = GetParam();
    TReportTable t;
    t.Name = "I";
    t.Fields = {"DESCR", "VALOR"};
    t.AddRow({Variant("ARROZ TIPO 1 5KG"), Variant(Currency::Parse("25.9"))});
    t.AddRow({Variant("REFRIGERANTE COLA GARRAFA PET DOIS LITROS SABOR ORIGINAL SEM ACUCAR"), Variant(Currency::Parse("9.99"))});
    t.AddRow({Variant("PAO FRANCES"), Variant(Currency::Parse("0.75"))});
    TReport r;
    r.LoadFromText(ReceiptTemplate(width));
    r.SetDataSet(t);
    const TPreparedReport& p = r.Prepare();
    ASSERT_EQ(p.Pages.size(), 1u);
    for (const auto& it : p.Pages[0].Items) EXPECT_LE(it.X + it.W, width - 2 + 1e-9) << it.Text;

    std::string dir = reporttest::OutputDir("ReceiptWidths");
    std::string pdf = dir + "cupom-" + std::to_string(width) + "mm.pdf";
    ExportPdf(p, pdf);
    double w = 0, h = 0;
    reporttest::PdfPageSizeMm(pdf, w, h);
    EXPECT_NEAR(w, width, 0.5);
    EXPECT_NEAR(h, p.Pages[0].Height, 0.5);
    EXPECT_GT(h, 3 + 6 + 3 * 4 + 6 + 3); // the long description took more than one line
    std::string text = reporttest::PdfText(pdf);
    for (const char* word : {"CUPOM", "REFRIGERANTE", "ORIGINAL", "ACUCAR", "PAO FRANCES", "TOTAL 36,64"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;

    // At a thermal printer's 203 dpi the page is the roll's dot width.
    auto files = ExportPng(p, dir + "cupom-" + std::to_string(width) + "mm", 203);
    ASSERT_EQ(files.size(), 1u);
    QImage img(QString::fromStdString(files[0]));
    EXPECT_EQ(img.width(), static_cast<int>(width * 203 / 25.4 + 0.5));
}

INSTANTIATE_TEST_SUITE_P(Rolls, ReceiptWidths, ::testing::Values(48, 80));

TEST(ReportPrint, PrintingToAFileAndUnknownPrinters)
{
    reporttest::EnsureApp();
    TReport r;
    r.LoadFromText(R"(<report name="Teste"><reportTitle height="10"><text width="100" height="8">Impresso pela fila</text></reportTitle></report>)");
    r.Prepare();
    std::string file = reporttest::OutputDir("ReportPrint") + "impresso.pdf";
    DeleteFile(file);
    TPrintOptions o;
    o.OutputFile = file;
    o.Copies = 2;
    PrintReport(r.Prepared(), o);
    EXPECT_NE(reporttest::PdfText(file).find("Impresso pela fila"), std::string::npos);

    TPrintOptions unknown;
    unknown.Printer = "Impressora que nao existe";
    try {
        PrintReport(r.Prepared(), unknown);
        FAIL();
    } catch (const EReportError& e) {
        // No printer at all, or this one missing: either way the message says so.
        EXPECT_TRUE(e.Message().find("Impressora que nao existe") != std::string::npos ||
                    e.Message().find("Nenhuma impressora") != std::string::npos) << e.Message();
    }
}

TEST(ReportOutputs, UnpreparedReportIsRefused)
{
    reporttest::EnsureApp();
    TPreparedReport empty;
    EXPECT_THROW(ExportPdf(empty, reporttest::OutputDir("ReportOutputs") + "x.pdf"), EReportError);
    EXPECT_THROW(ExportPdfBytes(empty), EReportError);
    EXPECT_THROW(ExportPng(empty, reporttest::OutputDir("ReportOutputs") + "x"), EReportError);
}

} // namespace
