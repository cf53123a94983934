#pragma once
// Outside programs the tests use to look at what the program wrote: a shell command's output, and the
// text, symbols and page size of a PDF (poppler-utils, zbar-tools).

#include <string>
#include <vector>

namespace quelvar::testing {

// A file name quoted for the shell.
std::string Quote(const std::string& s);
// Runs a shell command and returns its standard output; `status` receives the exit status.
std::string Run(const std::string& command, int* status = nullptr);
// The environment of this process, a "NAME=value" each, without the variables `drop` names.
std::vector<std::string> Environment(const std::vector<std::string>& drop = {});
// Runs `args` (the program's path first) with `environment` in a child process, its standard error
// (and its standard output with `alsoOutput`) written to the file `log`, and waits for it: returns
// its wait status (WIFSIGNALED and the like read it).
int RunChild(const std::vector<std::string>& args, const std::vector<std::string>& environment, const std::string& log,
             bool alsoOutput = false);
// The text of a PDF by pdftotext (-layout when asked; its messages follow the text).
std::string PdfText(const std::string& pdf, bool layout = false);
// The decoded symbols of page `page` of a PDF (pdftoppm at `dpi`, then zbarimg), one per line as
// "TYPE:data".
std::string DecodePdfSymbols(const std::string& pdf, int page = 1, int dpi = 300);
// The bytes of the QR code on page `page` of a PDF, as read by zbarimg without charset guessing.
std::string DecodePdfQrBytes(const std::string& pdf, int page = 1, int dpi = 300);
// The width and height of page 1 of a PDF in millimetres (pdfinfo).
void PdfPageSizeMm(const std::string& pdf, double& width, double& height);

} // namespace quelvar::testing
