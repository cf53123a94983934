#include "platform/report/PdfSecurity.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <vector>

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

// What `qpdf --check` reads of a protected file opened with `password`: the role it took the
// password in ("user", "owner", or "" when the file did not open or failed the check) and the
// permissions granted, by short names.
struct TQpdfView {
    std::string role;
    std::string allowed;
};

TQpdfView QpdfCheck(const std::string& file, const std::string& password)
{
    int status = 0;
    const std::string out =
        reporttest::Run("qpdf --check --password=" + reporttest::Quote(password) + " " + reporttest::Quote(file) + " 2>&1", &status);
    TQpdfView view;
    if (status != 0) return view;
    view.role = out.find("Supplied password is owner password") != std::string::npos  ? "owner"
                : out.find("Supplied password is user password") != std::string::npos ? "user"
                                                                                       : "? " + out;
    static const std::pair<const char*, const char*> names[] = {
        {"extract for accessibility", "access"}, {"extract for any purpose", "copy"},
        {"print low resolution", "print"},       {"print high resolution", "print-high"},
        {"modify document assembly", "assemble"}, {"modify forms", "forms"},
        {"modify annotations", "annotate"},      {"modify other", "modify"},
    };
    for (const auto& [line, name] : names) {
        if (out.find(std::string(line) + ": allowed\n") != std::string::npos)
            view.allowed += view.allowed.empty() ? name : std::string(" ") + name;
        else if (out.find(std::string(line) + ": not allowed\n") == std::string::npos)
            view.allowed += " (no line " + std::string(line) + ")";
    }
    return view;
}

TPdfInfo Protection(const char* user, const char* owner, unsigned permissions)
{
    TPdfInfo info;
    info.UserPassword = user;
    info.OwnerPassword = owner;
    info.Permissions = permissions;
    return info;
}

TEST(PdfSecurity, PermissionsReachTheReader)
{
    reporttest::EnsureApp();
    TReportService service;
    const std::string plain = service.PdfBytes(SmallJob());
    // What pdfinfo and qpdf read back of each set.
    const struct {
        unsigned permissions;
        const char* expected;
        const char* qpdf;
    } cases[] = {
        {pdfPermPrint | pdfPermPrintHigh, "print:yes copy:no change:no addNotes:no", "access print print-high"},
        {pdfPermAll, "print:yes copy:yes change:yes addNotes:yes", "access copy print print-high assemble forms annotate modify"},
        {0, "print:no copy:no change:no addNotes:no", "access"},
        {pdfPermCopy | pdfPermAnnotate, "print:no copy:yes change:no addNotes:yes", "access copy annotate"},
        {pdfPermPrint, "print:yes copy:no change:no addNotes:no", "access print"},
        // Full quality means nothing without printing.
        {pdfPermPrintHigh, "print:no copy:no change:no addNotes:no", "access"},
        {pdfPermModify | pdfPermFillForms | pdfPermAssemble, "print:no copy:no change:yes addNotes:no", "access assemble forms modify"},
        {pdfPermAccessibility, "print:no copy:no change:no addNotes:no", "access"},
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
        const TQpdfView view = QpdfCheck(file, "u");
        EXPECT_EQ(view.role, "user") << c.permissions;
        EXPECT_EQ(view.allowed, c.qpdf) << c.permissions;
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
    TPdfInfo ownerOnly;
    ownerOnly.OwnerPassword = "o";
    TPdfInfo nul = good;
    nul.UserPassword = std::string("u\0v", 3);

    // A stream whose length object disagrees with its data (one digit changed, so that every
    // offset of the table still holds).
    std::string wrongLength = plain;
    std::smatch length;
    ASSERT_TRUE(std::regex_search(plain, length, std::regex("/Length (\\d+) 0 R")));
    const std::string lengthObject = "\n" + length[1].str() + " 0 obj\n";
    const size_t digit = wrongLength.find("\nendobj", wrongLength.find(lengthObject)) - 1;
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(wrongLength[digit])));
    wrongLength[digit] = static_cast<char>('0' + (wrongLength[digit] - '0' + 5) % 10);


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
        {"protected without a user password", EncryptPdf(plain, ownerOnly), good, "já está protegido"},
        {"a NUL in a password", plain, nul, "caractere nulo"},
        {"half a file", plain.substr(0, plain.size() / 2), good, "sem tabela"},
        {"a stream of the wrong length", wrongLength, good, "PDF ilegível"},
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

TEST(PdfSecurity, OutsideToolsOpenEachProtectionOnlyWithItsPasswords)
{
    reporttest::EnsureApp();
    TReportService service;
    const std::string plain = service.PdfBytes(SmallJob());
    const struct {
        const char* name;
        const char* user;
        const char* owner;
    } cases[] = {
        {"user only", "abre-ção", ""},
        {"owner only", "", "dono ç"},
        {"both", "abre-ção", "dono ç"},
    };
    for (const auto& c : cases) {
        const std::string file =
            Write(std::string("tools-") + c.name + ".pdf", EncryptPdf(plain, Protection(c.user, c.owner, pdfPermPrint)));
        // Each password tried, and the role it must open the file in ("" = it must not open).
        std::vector<std::pair<std::string, std::string>> tries = {{"errada", ""}, {c.user, "user"}};
        if (*c.user) tries.emplace_back("", "");
        if (*c.owner) tries.emplace_back(c.owner, "owner");
        for (const auto& [password, role] : tries) {
            const std::string where = std::string(c.name) + ", password '" + password + "'";
            const TQpdfView view = QpdfCheck(file, password);
            EXPECT_EQ(view.role, role) << where << ": qpdf --check";
            if (!role.empty()) {
                EXPECT_EQ(view.allowed, "access print") << where;
            }

            int status = 0;
            const std::string decrypted = file + ".decrypted.pdf";
            DeleteFile(decrypted);
            reporttest::Run("qpdf --decrypt --password=" + reporttest::Quote(password) + " " + reporttest::Quote(file) + " " +
                                reporttest::Quote(decrypted) + " 2>&1",
                            &status);
            EXPECT_EQ(status == 0, !role.empty()) << where << ": qpdf --decrypt";
            // The decrypted copy needs no password at all.
            if (!role.empty()) {
                EXPECT_NE(reporttest::PdfText(decrypted).find("Documento segundo (parênteses)"), std::string::npos) << where;
            }

            // pdftotext takes the password either as the user's or as the owner's; only the role
            // the password has opens the file.
            for (const char* option : {"-upw", "-opw"}) {
                const bool opens = role == (std::string(option) == "-upw" ? "user" : "owner");
                const std::string text = reporttest::Run(std::string("pdftotext ") + option + " " + reporttest::Quote(password) + " " +
                                                             reporttest::Quote(file) + " - 2>&1",
                                                         &status);
                EXPECT_EQ(status == 0, opens) << where << ": pdftotext " << option << "\n" << text;
                EXPECT_EQ(text.find("Documento primeiro (parênteses)") != std::string::npos, opens) << where << ": pdftotext " << option;
            }
        }
    }
}

TEST(PdfSecurity, LongPasswordsCountTheirFirst127Bytes)
{
    reporttest::EnsureApp();
    TReportService service;
    TPdfInfo info;
    info.UserPassword = std::string(126, 'u') + "ção";  // 131 bytes, the 127th the first of the "ç"
    info.OwnerPassword = std::string(130, 'o');
    const std::string file = Write("long.pdf", EncryptPdf(service.PdfBytes(SmallJob()), info));
    const struct {
        std::string password;
        const char* role;
    } cases[] = {
        {info.UserPassword, "user"},
        {info.UserPassword.substr(0, 127), "user"},
        {info.UserPassword.substr(0, 126), ""},
        {info.OwnerPassword, "owner"},
        {info.OwnerPassword.substr(0, 127), "owner"},
        {info.OwnerPassword.substr(0, 126), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QpdfCheck(file, c.password).role, c.role) << c.password.size() << " bytes";

    // Two passwords alike in their first 127 bytes are the same password.
    info.OwnerPassword = info.UserPassword.substr(0, 127) + "x";
    EXPECT_THROW(EncryptPdf(service.PdfBytes(SmallJob()), info), EReportError);
}

} // namespace
