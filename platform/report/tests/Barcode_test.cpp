#include "platform/report/Barcode.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

int Runs(const std::vector<bool>& m)
{
    int runs = 0;
    for (size_t i = 0; i < m.size(); ++i)
        if (i == 0 || m[i] != m[i - 1]) ++runs;
    return runs;
}

TEST(BarcodeShapes, WidthsFollowEachSymbology)
{
    struct {
        TBarcodeKind Kind;
        const char* Text;
        size_t Modules;
    } cases[] = {
        {TBarcodeKind::ITF, "12", 4 + 18 + 5},                  // start, one pair (2 wide + 3 narrow each), stop
        {TBarcodeKind::ITF, "00190000090281913600966281313017196170000012", 4 + 22 * 18 + 5},
        {TBarcodeKind::EAN13, "789100031550", 95},
        {TBarcodeKind::Code128, "AB", 11 * 4 + 13},             // start B, A, B, check, stop
        {TBarcodeKind::Code128, "123456", 11 * 5 + 13},         // start C, 12, 34, 56, check
        {TBarcodeKind::Code128, "A1234", 11 * 6 + 13},          // start B, A, code C, 12, 34, check
        {TBarcodeKind::Code128, "12345", 11 * 6 + 13},          // start C, 12, 34, code B, 5, check
    };
    for (const auto& c : cases) {
        TBarcodePattern p = EncodeBarcode(c.Kind, c.Text);
        EXPECT_EQ(p.Modules.size(), c.Modules) << c.Text;
        EXPECT_TRUE(p.Modules.front()) << c.Text;
        EXPECT_TRUE(p.Modules.back()) << c.Text;
    }
    // Every Code 128 symbol is three bars and three spaces.
    TBarcodePattern ab = EncodeCode128("AB");
    EXPECT_EQ(Runs(ab.Modules), 4 * 6 + 7);
}

TEST(BarcodeEAN13, CheckDigitIsAddedOrVerified)
{
    struct {
        const char* Twelve;
        int Check;
    } cases[] = {{"789100031550", 7}, {"400638133393", 1}, {"000000000000", 0}, {"590123412345", 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(EAN13CheckDigit(c.Twelve), c.Check) << c.Twelve;
        EXPECT_EQ(EncodeEAN13(c.Twelve).HumanText, std::string(c.Twelve) + std::to_string(c.Check)) << c.Twelve;
    }
}

TEST(BarcodeFaults, BadTextsAreRefusedWithTheText)
{
    struct {
        TBarcodeKind Kind;
        std::string Text;
    } cases[] = {
        {TBarcodeKind::ITF, "123"}, {TBarcodeKind::ITF, "12a4"}, {TBarcodeKind::ITF, ""},
        {TBarcodeKind::EAN13, "7891000315508"}, {TBarcodeKind::EAN13, "12345"}, {TBarcodeKind::EAN13, "78910003155x"},
        {TBarcodeKind::Code128, ""}, {TBarcodeKind::Code128, "tab\there"}, {TBarcodeKind::Code128, "ção"},
    };
    for (const auto& c : cases) {
        try {
            EncodeBarcode(c.Kind, c.Text);
            ADD_FAILURE() << "accepted " << c.Text;
        } catch (const EReportError& e) {
            if (!c.Text.empty() && c.Text.find('\t') == std::string::npos) {
                EXPECT_NE(e.Message().find(c.Text), std::string::npos) << e.Message();
            }
        }
    }
    EXPECT_THROW(EncodeQRCode(""), EReportError);
    EXPECT_THROW(EncodeQRCode(std::string(8000, 'x')), EReportError);
}

TEST(BarcodeQR, MatrixHasFinderPatterns)
{
    TQRMatrix m = EncodeQRCode("QUELVAR");
    ASSERT_EQ(m.Size, 21); // version 1
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(m.Dark(i, 0));
        EXPECT_TRUE(m.Dark(0, i));
        EXPECT_TRUE(m.Dark(m.Size - 1 - i, 0));
        EXPECT_TRUE(m.Dark(0, m.Size - 1 - i));
    }
    EXPECT_FALSE(m.Dark(7, 7));
}

// Every kind drawn in a PDF reads back with zbarimg as the text it was given.
TEST(BarcodeDecode, DrawnCodesDecodeToTheirInput)
{
    reporttest::EnsureApp();
    std::string printable;
    for (char c = 33; c <= 126; ++c) printable += c;
    printable.insert(40, " ");
    struct TCase {
        const char* Object;
        std::string Text;
        std::string Expected; // zbarimg's line
    };
    const std::string boleto = "23793381286000782713695000063305975520000370000";
    const std::string chave = "35240112345678000195550010000012341000012348";
    const std::string pix = "00020126580014br.gov.bcb.pix0136chave-pix@exemplo.com.br5204000053039865802BR5913Pão de Açúcar6009SAO PAULO62070503***6304ABCD";
    std::vector<TCase> cases = {
        {"itf", boleto.substr(0, 44), "I2/5:" + boleto.substr(0, 44)},
        {"code128", chave, "CODE-128:" + chave},
        {"texto", printable, "CODE-128:" + printable},
        {"ean", "789100031550", "EAN-13:7891000315507"},
        {"qr", pix, ""}, // read below as bytes: zbarimg guesses the charset of its text output
    };
    TReportTable t;
    t.Name = "B";
    std::vector<Variant> row;
    for (const auto& c : cases) {
        t.Fields.push_back(c.Object);
        row.push_back(Variant(c.Text));
    }
    t.AddRow(row);
    TReport r;
    r.LoadFromText(R"(<report name="Barras"><page size="A4" margins="10,10,10,10"/>
      <masterData dataset="B" height="250">
        <barcode kind="itf" left="20" top="0" width="103" height="13" text='[B."itf"]'/>
        <barcode kind="code128" left="20" top="30" width="100" height="13" text='[B."code128"]'/>
        <barcode kind="code128" left="0" top="60" width="190" height="15" text='[B."texto"]'/>
        <barcode kind="ean13" left="20" top="95" width="40" height="20" showText="true" text='[B."ean"]'/>
        <qrcode left="20" top="130" width="60" height="60" text='[B."qr"]'/>
      </masterData></report>)");
    r.SetDataSet(t);
    r.Prepare();
    std::string pdf = reporttest::OutputDir("BarcodeDecode") + "barcodes.pdf";
    ExportPdf(r.Prepared(), pdf);
    std::string decoded = reporttest::DecodePdfSymbols(pdf, 1, 400);
    for (const auto& c : cases)
        if (!c.Expected.empty()) {
            EXPECT_NE(decoded.find(c.Expected + "\n"), std::string::npos) << c.Object << "\n" << decoded;
        }
    std::string qr = reporttest::DecodePdfQrBytes(pdf, 1, 400);
    EXPECT_EQ(qr, pix); // UTF-8 bytes, no byte-order mark
}

} // namespace
