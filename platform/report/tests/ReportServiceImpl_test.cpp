#include "platform/report/ReportServiceImpl.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/Report.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace report;

namespace {

// A boleto-like job as a library without Qt builds it: tables by name, variables, pictures.
TReportJob BoletoJob()
{
    TReportJob job;
    job.Template = R"(<report name="Boleto"><page size="A4"/>
      <reportTitle height="20">
        <image name="Logo_1" left="0" top="0" width="30" height="15"/>
        <text name="Banco" left="40" width="80" height="6">[Banco."Nome"] [Banco."Numero"]-[Banco."Digito"]</text>
        <text name="Aviso" left="40" top="8" width="80" height="6">[AVISO]</text>
      </reportTitle>
      <masterData dataset="Titulo" height="30">
        <text left="0" width="120" height="6">[Titulo."NossoNum"] vence [FormatDateTime('dd/mm/yyyy', Titulo."Vencimento")] valor [FormatMoney(Titulo."ValorDocumento")]</text>
        <barcode kind="itf" left="0" top="8" width="103" height="13" text='[Titulo."CodBarras"]'/>
        <qrcode name="ImgEmvQrcode" left="120" top="0" width="25" height="25" text='[Titulo."EMV"]'/>
      </masterData></report>)";
    TReportTable banco{"Banco", {"Numero", "Digito", "Nome"}, {}};
    banco.AddRow({Variant("237"), Variant("2"), Variant("Banco Exemplo")});
    TReportTable titulo{"Titulo", {"NossoNum", "Vencimento", "ValorDocumento", "CodBarras", "EMV"}, {}};
    titulo.AddRow({Variant("09/000001-7"), Variant::Date(EncodeDate(2025, 1, 31)), Variant(Currency::Parse("1234.56")),
                   Variant("23792997400001234563381260007827131950000630"), Variant("PIX-PAYLOAD-1")});
    titulo.AddRow({Variant("09/000002-5"), Variant::Date(EncodeDate(2025, 2, 28)), Variant(Currency::Parse("10")),
                   Variant("23791997500000010003381260007827131950000630"), Variant("")});
    job.Tables = {banco, titulo};
    job.Variables = {{"AVISO", Variant("Pagável em qualquer banco")}};
    job.Pdf.Title = "Boleto";
    return job;
}

std::string PngBytes()
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

TEST(ReportServiceJobs, TablesVariablesPicturesAndVisibilityReachThePdf)
{
    reporttest::EnsureApp();
    TReportService service([](TReport& r) {
        r.AddFunction("SONUMEROS", [](const std::vector<Variant>& a) { return Variant(OnlyNumber(a.at(0).AsString())); });
    });
    IReportService& api = service;
    TReportJob job = BoletoJob();
    job.Pictures["logo_1"] = PngBytes();
    job.Visible["Aviso"] = false;
    std::string pdf = reporttest::OutputDir("ReportServiceJobs") + "boleto.pdf";
    api.ExportPdf(job, pdf);
    std::string text = reporttest::PdfText(pdf);
    EXPECT_NE(text.find("Banco Exemplo 237-2"), std::string::npos) << text;
    EXPECT_NE(text.find("09/000001-7 vence 31/01/2025 valor R$ 1.234,56"), std::string::npos) << text;
    EXPECT_NE(text.find("09/000002-5 vence 28/02/2025 valor R$ 10,00"), std::string::npos) << text;
    EXPECT_EQ(text.find("Pagável"), std::string::npos);

    // The prepared job: the picture is drawn, an empty PIX payload draws no QR code.
    TReport r;
    service.PrepareJob(job, r);
    int images = 0, qrs = 0;
    for (const auto& it : r.Prepared().Pages[0].Items) {
        images += it.Kind == TDrawKind::Image && it.Image && !it.Image->empty();
        qrs += it.Kind == TDrawKind::QRCode;
    }
    EXPECT_EQ(images, 1);
    EXPECT_EQ(qrs, 1);
    EXPECT_EQ(r.Evaluate("SONUMEROS('1.2-3')").AsString(), "123");

    std::string bytes = api.PdfBytes(job);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);

    std::string printed = reporttest::OutputDir("ReportServiceJobs") + "impresso.pdf";
    TPrintOptions o;
    o.OutputFile = printed;
    api.Print(job, o);
    EXPECT_NE(reporttest::PdfText(printed).find("Banco Exemplo"), std::string::npos);
}

TEST(ReportServiceJobs, AppendedJobsFollowOnTheirOwnPagesWithTheirOwnData)
{
    reporttest::EnsureApp();
    TReportService service;
    TReportJob first = BoletoJob();
    TReportJob second = BoletoJob();
    second.Tables[0].Rows[0][2] = Variant("Segundo Banco");
    second.Variables = {{"AVISO", Variant("Segunda via")}};
    second.Template = R"(<report name="Outro"><page size="A5"/>
      <reportTitle height="10"><text name="Aviso" left="0" width="80" height="6">[AVISO] [Banco."Nome"]</text></reportTitle>
      </report>)";
    second.Visible["Aviso"] = true;
    first.AppendedJobs.push_back(second);
    TReport r;
    service.PrepareJob(first, r);
    ASSERT_EQ(r.Prepared().Pages.size(), 2u);
    EXPECT_DOUBLE_EQ(r.Prepared().Pages[1].Width, 148);
    std::string pdf = reporttest::OutputDir("ReportServiceJobs") + "dois.pdf";
    service.ExportPdf(first, pdf);
    std::string text = reporttest::PdfText(pdf);
    EXPECT_NE(text.find("Banco Exemplo 237-2"), std::string::npos) << text;
    EXPECT_NE(text.find("Segunda via Segundo Banco"), std::string::npos) << text;
}

TEST(ReportServiceJobs, FaultsComeBeforeAnythingIsWritten)
{
    reporttest::EnsureApp();
    TReportService service;
    std::string out = reporttest::OutputDir("ReportServiceJobs") + "nunca.pdf";
    DeleteFile(out);
    struct {
        const char* Name;
        std::function<void(TReportJob&)> Change;
        const char* MessagePart;
    } cases[] = {
        {"missing file", [](TReportJob& j) { j.Template = "/nao/existe/boleto.qrt"; }, "não encontrado"},
        {"empty template", [](TReportJob& j) { j.Template = "  "; }, "não informado"},
        {"unknown object", [](TReportJob& j) { j.Visible["Logo_9"] = true; }, "Logo_9"},
        {"missing table", [](TReportJob& j) { j.Tables.pop_back(); }, "Titulo"},
        {"bad barcode", [](TReportJob& j) { j.Tables[1].Rows[0][3] = Variant("123"); }, "par de dígitos"},
    };
    for (const auto& c : cases) {
        TReportJob job = BoletoJob();
        c.Change(job);
        try {
            service.ExportPdf(job, out);
            ADD_FAILURE() << c.Name;
        } catch (const EReportError& e) {
            EXPECT_NE(e.Message().find(c.MessagePart), std::string::npos) << c.Name << ": " << e.Message();
        }
        EXPECT_FALSE(FileExists(out)) << c.Name;
    }
}

// A job given again as it was is laid out and rendered once: the same PDF asked for the same file
// leaves the file alone, another file gets the same bytes, and so does a file changed since. Other
// PDF information, other data or a layout that reads the clock make a new one.
TEST(ReportServiceJobs, AJobGivenAgainIsRenderedOnce)
{
    namespace fs = std::filesystem;
    reporttest::EnsureApp();
    TReportService service;
    const std::string dir = reporttest::OutputDir("ReportServiceOnce");
    const std::string a = dir + "a.pdf", b = dir + "b.pdf", c = dir + "c.pdf";
    for (const auto& f : {a, b, c}) DeleteFile(f);
    auto pausa = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    TReportJob job = BoletoJob();
    service.ExportPdf(job, a);
    const std::string bytes = ReadFileBytes(a);
    const auto quando = fs::last_write_time(a);
    pausa();
    service.ExportPdf(job, a);
    EXPECT_EQ(fs::last_write_time(a), quando) << "written again";
    service.ExportPdf(job, b);
    EXPECT_EQ(ReadFileBytes(b), bytes);
    EXPECT_EQ(service.PdfBytes(job), bytes);
    TPrintOptions o;
    o.OutputFile = c;
    service.Print(job, o);
    EXPECT_NE(reporttest::PdfText(c).find("Banco Exemplo 237-2"), std::string::npos);
    WriteFileBytes(a, "x");
    service.ExportPdf(job, a);
    EXPECT_EQ(ReadFileBytes(a), bytes) << "a file changed since";

    job.Pdf.Title = "Outro";
    service.ExportPdf(job, a);
    EXPECT_NE(ReadFileBytes(a), bytes);
    job.Tables[0].Rows[0][2] = Variant("Banco Segundo");
    service.ExportPdf(job, a);
    EXPECT_NE(reporttest::PdfText(a).find("Banco Segundo 237-2"), std::string::npos) << reporttest::PdfText(a);

    job.Template = StringReplace(job.Template, "[AVISO]", "[AVISO] [Time]", rfReplaceAll);
    service.ExportPdf(job, a);
    const auto antes = fs::last_write_time(a);
    pausa();
    service.ExportPdf(job, a);
    EXPECT_NE(fs::last_write_time(a), antes) << "a layout that reads the clock";
}

} // namespace
