#pragma once
// The text of a PDF the program wrote, for the tests that look at a print.

#include <cstdio>
#include <string>

namespace pdf_test {

// The text of `pdf` as pdftotext lays it out; "" when the tool cannot run.
inline std::string TextoPdf(const std::string& pdf)
{
  std::string out;
  FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

} // namespace pdf_test
