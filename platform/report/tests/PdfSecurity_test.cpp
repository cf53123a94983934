#include "platform/report/PdfSecurity.h"

#include "ReportTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A two-page report with text, a barcode and document information, rendered by the engine.
TReportJob SmallJob()
{
    TReportJob job;
    job.Template = R"(<report name="Protegido"><page size="A5"/>
      <masterData dataset="Linha" height="120" startNewPage="true">
        <text left="0" width="120" height="8">Documento [Linha."Nome"] (parênteses) \ barra</text>
        <barcode kind="itf" left="0" top="12" width="103" height="13" text='[Linha."Codigo"]'/>
      </masterData></report>)";
    TReportTable t{"Linha", {"Nome", "Codigo"}, {}};
    t.AddRow({Variant("primeiro"), Variant("23792997400001234563381260007827131950000630")});
    t.AddRow({Variant("segundo"), Variant("23791997500000010003381260007827131950000630")});
    job.Tables = {t};
    job.Pdf.Title = "Titulo (secreto) \\ ç";  // parentheses and a backslash are escaped in the file
    job.Pdf.Author = "Quelvar";
    return job;
}

std::string Write(const std::string& name, const std::string& bytes)
{
    const std::string file = reporttest::OutputDir("PdfSecurity") + name;
    WriteFileBytes(file, bytes);
    return file;
}

// pdfinfo's output for `options` and its exit status.
std::string PdfInfo(const std::string& file, const std::string& options, int& status)
{
    return reporttest::Run("pdfinfo " + options + " " + reporttest::Quote(file) + " 2>&1", &status);
}

// The pages rendered by pdftoppm (grey, 50 dpi) as one byte string; empty when it failed.
std::string Pixels(const std::string& file, const std::string& options)
{
    const std::string base = file + ".pix";
    int status = 0;
    for (int page = 1; page <= 2; ++page) DeleteFile(base + "-" + std::to_string(page) + ".pgm");
    reporttest::Run("pdftoppm -r 50 -gray " + options + " " + reporttest::Quote(file) + " " + reporttest::Quote(base) + " 2>&1",
                    &status);
    if (status != 0) return "";
    std::string all;
    for (int page = 1; page <= 2; ++page) {
        const std::string pgm = base + "-" + std::to_string(page) + ".pgm";
        if (!FileExists(pgm)) return "";
        all += ReadFileBytes(pgm);
    }
    return all;
}

TEST(PdfSecurity, OpensWithEitherPasswordAndRendersAsThePlainFile)
{
    reporttest::EnsureApp();
    TReportService service;
    TReportJob job = SmallJob();
    const std::string plainBytes = service.PdfBytes(job);
    const std::string plain = Write("plain.pdf", plainBytes);
    const std::string pixels = Pixels(plain, "");
    ASSERT_FALSE(pixels.empty());

    job.Pdf.UserPassword = "abre-ção";
    job.Pdf.OwnerPassword = "dono 123";
    job.Pdf.Permissions = pdfPermPrint | pdfPermPrintHigh;
    const std::string lockedBytes = service.PdfBytes(job);
    const std::string locked = Write("locked.pdf", lockedBytes);

    // No string or stream of the plain file is left in clear.
    const std::string title = std::string("\xfe\xff\0T\0i\0t\0u\0l\0o", 12);
    ASSERT_NE(plainBytes.find(title), std::string::npos);
    EXPECT_EQ(lockedBytes.find(title), std::string::npos);
    const size_t stream = plainBytes.find("stream\n");
    ASSERT_NE(stream, std::string::npos);
    EXPECT_EQ(lockedBytes.find(plainBytes.substr(stream + 7, 40)), std::string::npos);

    const struct {
        const char* options;
        bool opens;
    } cases[] = {
        {"", false},
        {"-upw 'errada'", false},
        {"-opw 'errada'", false},
        {"-upw 'abre-ção'", true},
        {"-opw 'dono 123'", true},
    };
    for (const auto& c : cases) {
        int status = 0;
        const std::string info = PdfInfo(locked, c.options, status);
        EXPECT_EQ(status == 0, c.opens) << c.options << "\n" << info;
        if (!c.opens) {
            EXPECT_NE(info.find("password"), std::string::npos) << c.options << "\n" << info;
            EXPECT_TRUE(Pixels(locked, c.options).empty()) << c.options;
            continue;
        }
        EXPECT_NE(info.find("AES-256"), std::string::npos) << c.options << "\n" << info;
        EXPECT_NE(info.find("Titulo (secreto) \\ ç"), std::string::npos) << c.options << "\n" << info;
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << c.options << "\n" << info;
        EXPECT_TRUE(Pixels(locked, c.options) == pixels) << c.options << ": the pages differ from the plain file";
        const std::string text = reporttest::Run("pdftotext " + std::string(c.options) + " " + reporttest::Quote(locked) + " -");
        EXPECT_NE(text.find("Documento segundo (parênteses) \\ barra"), std::string::npos) << c.options << "\n" << text;
    }
    const std::string symbols = reporttest::Run("pdftoppm -r 300 -png -f 1 -l 1 -upw 'abre-ção' " + reporttest::Quote(locked) +
                                                " | zbarimg --quiet --raw -Sdisable -Si25.enable -");
    EXPECT_NE(symbols.find("23792997400001234563381260007827131950000630"), std::string::npos) << symbols;
}

TEST(PdfSecurity, PermissionsReachTheReader)
{
    reporttest::EnsureApp();
    TReportService service;
    const std::string plain = service.PdfBytes(SmallJob());
    const struct {
        unsigned permissions;
        const char* expected;
    } cases[] = {
        {pdfPermPrint | pdfPermPrintHigh, "print:yes copy:no change:no addNotes:no"},
        {pdfPermAll, "print:yes copy:yes change:yes addNotes:yes"},
        {0, "print:no copy:no change:no addNotes:no"},
        {pdfPermCopy | pdfPermAnnotate, "print:no copy:yes change:no addNotes:yes"},
    };
    for (const auto& c : cases) {
        TPdfInfo info;
        info.UserPassword = "u";
        info.OwnerPassword = "o";
        info.Permissions = c.permissions;
        const std::string file = Write("perm-" + std::to_string(c.permissions) + ".pdf", EncryptPdf(plain, info));
        int status = 0;
        const std::string out = PdfInfo(file, "-upw u", status);
        EXPECT_EQ(status, 0) << c.permissions << "\n" << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.permissions << "\n" << out;
    }

    // Only an owner password: the file opens without a password, with the permissions applied.
    TPdfInfo ownerOnly;
    ownerOnly.OwnerPassword = "o";
    ownerOnly.Permissions = pdfPermPrint;
    int status = 0;
    const std::string out = PdfInfo(Write("owner-only.pdf", EncryptPdf(plain, ownerOnly)), "", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("print:yes copy:no"), std::string::npos) << out;

    // A user password alone gets a random owner password: neither the user's nor an empty one lifts
    // the permissions.
    TPdfInfo userOnly;
    userOnly.UserPassword = "u";
    userOnly.Permissions = pdfPermPrint;
    const std::string file = Write("user-only.pdf", EncryptPdf(plain, userOnly));
    EXPECT_NE(PdfInfo(file, "-upw u", status).find("copy:no"), std::string::npos);
    EXPECT_NE(PdfInfo(file, "-opw u", status), "");
    EXPECT_NE(status, 0) << "the user password must not work as the owner's";
}

TEST(PdfSecurity, RefusesWhatItCannotProtect)
{
    reporttest::EnsureApp();
    TReportService service;
    const std::string plain = service.PdfBytes(SmallJob());
    TPdfInfo good;
    good.UserPassword = "u";
    good.OwnerPassword = "o";
    TPdfInfo same = good;
    same.OwnerPassword = "u";
    const std::string encrypted = EncryptPdf(plain, good);
    std::string noXref = plain;
    noXref.erase(noXref.rfind("startxref"));
    std::string brokenObject = plain;
    brokenObject.replace(brokenObject.find("obj"), 3, "xyz");

    const struct {
        const char* name;
        std::string pdf;
        TPdfInfo info;
        const char* message;
    } cases[] = {
        {"owner equals user", plain, same, "senha do proprietário"},
        {"already encrypted", encrypted, good, "já está protegido"},
        {"not a pdf", "hello", good, "sem tabela"},
        {"no cross-reference", noXref, good, "sem tabela"},
        {"object not where the table says", brokenObject, good, "obj"},
    };
    for (const auto& c : cases) {
        try {
            EncryptPdf(c.pdf, c.info);
            ADD_FAILURE() << c.name;
        } catch (const EReportError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
        }
    }

    // Through the service: the fault comes before the file is written.
    TReportJob job = SmallJob();
    job.Pdf.UserPassword = job.Pdf.OwnerPassword = "igual";
    const std::string file = reporttest::OutputDir("PdfSecurity") + "never.pdf";
    DeleteFile(file);
    EXPECT_THROW(service.ExportPdf(job, file), EReportError);
    EXPECT_FALSE(FileExists(file));

    // ExportPdf writes the protected file.
    job.Pdf.OwnerPassword = "outra";
    const std::string saved = reporttest::OutputDir("PdfSecurity") + "sub/saved.pdf";
    service.ExportPdf(job, saved);
    int status = 0;
    PdfInfo(saved, "", status);
    EXPECT_NE(status, 0);
    PdfInfo(saved, "-upw igual", status);
    EXPECT_EQ(status, 0);
}

} // namespace
