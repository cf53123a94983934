#include "platform/report/PdfSecurity.h"

#include "platform/crypto/Digest.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <vector>

namespace report {

namespace {

// Passwords of revision 6 count up to 127 bytes of UTF-8. Readers cut them there, qpdf's writer does
// not, so a longer one would be written as a password no reader takes.
std::string PasswordBytes(const std::string& p) { return p.substr(0, std::min<size_t>(p.size(), 127)); }

// The fault qpdf found, with the object ("object N G") and the offset where it found it.
EReportError Unreadable(const QPDFExc& e)
{
    std::string where;
    if (!e.getObject().empty()) where += " (" + e.getObject() + ")";
    if (e.getFilePosition() > 0) where += " na posição " + std::to_string(e.getFilePosition());
    return EReportError("PDF ilegível: " + e.getMessageDetail() + where);
}

// qpdf only warns about some damage and writes on around it (a missing object becomes null); a
// file that is not whole is refused instead of protected with parts missing.
void RefuseWarnings(QPDF& qpdf)
{
    const std::vector<QPDFExc> warnings = qpdf.getWarnings();
    if (!warnings.empty()) throw Unreadable(warnings.front());
}

} // namespace

bool PdfNeedsEncryption(const TPdfInfo& info) noexcept
{
    return !info.UserPassword.empty() || !info.OwnerPassword.empty();
}

std::string EncryptPdf(const std::string& pdf, const TPdfInfo& info)
{
    // qpdf takes the passwords as C strings: one cut short at a NUL would protect with another.
    if (info.UserPassword.find('\0') != std::string::npos || info.OwnerPassword.find('\0') != std::string::npos)
        throw EReportError("A senha do PDF não pode conter o caractere nulo");
    const std::string user = PasswordBytes(info.UserPassword);
    std::string owner = PasswordBytes(info.OwnerPassword);
    if (!owner.empty() && owner == user)
        throw EReportError("A senha do proprietário do PDF não pode ser igual à senha de abertura");
    if (owner.empty()) owner = crypto::ToHex(crypto::RandomBytes(24));

    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    // Recovery would rebuild a damaged table from whatever objects it finds and protect that.
    qpdf.setAttemptRecovery(false);
    try {
        qpdf.processMemoryFile("PDF", pdf.data(), pdf.size());
    } catch (const QPDFExc& e) {
        // A file protected with a user password does not open without it.
        if (e.getErrorCode() == qpdf_e_password) throw EReportError("O PDF já está protegido por senha");
        throw EReportError("PDF ilegível: sem tabela de referências cruzadas legível (" + e.getMessageDetail() + ")");
    } catch (const std::exception& e) {
        throw EReportError(std::string("PDF ilegível: ") + e.what());
    }
    if (qpdf.isEncrypted()) throw EReportError("O PDF já está protegido por senha");
    RefuseWarnings(qpdf);

    const unsigned p = info.Permissions;
    const auto allowed = [p](TPdfPermission bit) { return (p & bit) != 0; };
    // High-quality printing is a refinement of printing and means nothing without it.
    const qpdf_r3_print_e print = !allowed(pdfPermPrint)    ? qpdf_r3p_none
                                  : allowed(pdfPermPrintHigh) ? qpdf_r3p_full
                                                              : qpdf_r3p_low;
    std::string out;
    try {
        QPDFWriter writer(qpdf);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), allowed(pdfPermAccessibility), allowed(pdfPermCopy),
                                         allowed(pdfPermAssemble), allowed(pdfPermAnnotate), allowed(pdfPermFillForms),
                                         allowed(pdfPermModify), print, true);
        writer.write();
        RefuseWarnings(qpdf);
        const auto buffer = writer.getBufferSharedPointer();
        out.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    } catch (const EReportError&) {
        throw;
    } catch (const QPDFExc& e) {
        throw Unreadable(e);
    } catch (const std::exception& e) {
        throw EReportError(std::string("PDF ilegível: ") + e.what());
    }
    return out;
}

} // namespace report
