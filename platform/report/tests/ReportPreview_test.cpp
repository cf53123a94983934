#include "platform/report/ReportPreview.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/rtl/Paths.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(ReportPreviewLogic, NavigationAndZoomStayInRange)
{
    struct {
        int Pages;
        std::vector<char> Steps; // f first, p prior, n next, l last, + zoom in, - zoom out
        int Page;
        int Zoom;
        const char* Caption;
    } cases[] = {
        {3, {}, 1, 100, "Página 1 de 3"},
        {3, {'n', 'n', 'n', 'n'}, 3, 100, "Página 3 de 3"},
        {3, {'l', 'p', 'p', 'p'}, 1, 100, "Página 1 de 3"},
        {5, {'l', 'f', 'n'}, 2, 100, "Página 2 de 5"},
        {1, {'+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+'}, 1, 400, "Página 1 de 1"},
        {1, {'-', '-', '-', '-', '-'}, 1, 25, "Página 1 de 1"},
        {0, {'n', 'l'}, 0, 100, "Nenhuma página"},
    };
    for (const auto& c : cases) {
        TReportPreviewLogic l(c.Pages);
        for (char s : c.Steps) {
            if (s == 'f') l.First();
            if (s == 'p') l.Prior();
            if (s == 'n') l.Next();
            if (s == 'l') l.Last();
            if (s == '+') l.ZoomIn();
            if (s == '-') l.ZoomOut();
        }
        EXPECT_EQ(l.CurrentPage(), c.Page) << c.Caption;
        EXPECT_EQ(l.Zoom(), c.Zoom) << c.Caption;
        EXPECT_EQ(l.PageCaption(), c.Caption);
    }
    EXPECT_EQ(TReportPreviewLogic::SuggestedFileName("Vendas 01/2025"), "Vendas 01_2025.pdf");
    EXPECT_EQ(TReportPreviewLogic::SuggestedFileName(""), "relatorio.pdf");
}

TEST(ReportPreviewWindow, ButtonsMoveThroughPagesAndSaveWritesThePdf)
{
    reporttest::EnsureApp();
    TReportTable t{"L", {"N"}, {}};
    for (int i = 1; i <= 60; ++i) t.AddRow({Variant(i)});
    TReport r;
    r.LoadFromText(R"(<report name="Prévia"><page size="A5"/><masterData dataset="L" height="10"><text width="50" height="8">linha [L."N"]</text></masterData></report>)");
    r.SetDataSet(t);
    const TPreparedReport& p = r.Prepare();
    ASSERT_GE(p.Pages.size(), 3u);
    TfrmReportPreview form(p, {});
    form.Show();
    auto* caption = form.Find<QLabel>("lblPagina");
    auto* next = form.Find<QPushButton>("btnProxima");
    auto* last = form.Find<QPushButton>("btnUltima");
    auto* image = form.Find<QLabel>("imgPagina");
    ASSERT_TRUE(caption && next && last && image);
    const QString total = QString::number(p.Pages.size());
    EXPECT_EQ(caption->text(), "Página 1 de " + total);
    EXPECT_FALSE(form.Find<QPushButton>("btnAnterior")->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(caption->text(), "Página 2 de " + total);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(caption->text(), "Página " + total + " de " + total);
    EXPECT_FALSE(next->isEnabled());
    int width = image->pixmap().width();
    QTest::mouseClick(form.Find<QPushButton>("btnZoomMais"), Qt::LeftButton);
    EXPECT_GT(image->pixmap().width(), width);
    std::string pdf = reporttest::OutputDir("ReportPreviewWindow") + "previa.pdf";
    form.SavePdf(pdf);
    EXPECT_NE(reporttest::PdfText(pdf).find("linha 60"), std::string::npos);
    form.close();
}

// The preview is titled by what the report calls itself (the template's caption, else the text its
// title band prints largest), never by the template's name, and opens within a 1024x768 screen.
TEST(ReportPreviewWindow, TitledByTheReportsCaptionAndFitsTheScreen)
{
    reporttest::EnsureApp();
    const struct {
        const char* Xml;
        const char* Title;
    } cases[] = {
        {R"(<report name="cad_cidades" caption="Cidades Cadastradas"><page size="A4"/>)"
         R"(<reportTitle height="10"><text width="90" height="8" size="14">Listagem</text></reportTitle></report>)",
         "Cidades Cadastradas"},
        {R"(<report name="cad_cidades"><page size="A4"/><reportTitle height="14">)"
         R"(<text width="90" height="5" size="7">Emitido em 02/01/2025</text>)"
         R"(<text top="5" width="90" height="8" size="14">Listagem de
Cidades</text></reportTitle></report>)",
         "Listagem de Cidades"},
        {R"(<report name="cad_cidades"><page size="A4"/><pageHeader height="8"><text width="50" height="8">Código</text></pageHeader></report>)",
         "Visualização de impressão"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        TReport r;
        r.LoadFromText(c.Xml);
        TfrmReportPreview form(r.Prepare(), {});
        form.Show();
        EXPECT_EQ(form.Caption().toStdString(), c.Title);
        EXPECT_LE(form.width(), 1024);
        EXPECT_LE(form.height(), 768);
        form.close();
    }
}

} // namespace
