#pragma once
// The parts of an e-mail as an outside reader (Python's e-mail package) sees them, for the tests of
// what the program sends.

#include <string>

namespace quelvar::testing {

// Python's own reader of e-mail on the message `data` (saved as `folder` + "/mensagem.eml"): the
// subject, the plain body followed by "|FIM|", then each attachment's name and size, one per line.
std::string ReadMailParts(const std::string& data, const std::string& folder);

} // namespace quelvar::testing
