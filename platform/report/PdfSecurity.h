#pragma once

// Password protection of finished PDF files: the PDF writer of the engine has none, so the file it
// writes is read back and rewritten encrypted by qpdf with the PDF standard security handler
// (AES-256, revision 6).

#include "platform/report/ReportService.h"

#include <string>

namespace report {

// True when `info` asks for encryption (a user or an owner password is set).
bool PdfNeedsEncryption(const TPdfInfo& info) noexcept;

// Returns `pdf` (a complete, undamaged file, as the engine writes it) encrypted with
// info.UserPassword, info.OwnerPassword and info.Permissions. Passwords are UTF-8 and count up to
// their first 127 bytes. An empty owner password is replaced by a random one. Throws EReportError
// when the owner password equals the user password, when the file is already encrypted, or when
// it cannot be read whole (no readable cross-reference table, an object that does not parse).
std::string EncryptPdf(const std::string& pdf, const TPdfInfo& info);

} // namespace report
