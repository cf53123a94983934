#pragma once

#include "platform/xml/XmlDocument.h"

#include <string_view>

// Shared by the platform libraries built on libxml2 (XML, signatures); not for product code.
namespace xml {

// Initialises libxml2 once for the process.
void EnsureLibxml();
// Reads `text` with the safe rules of TXmlDocument::Parse and returns the new xmlDocPtr (owned by the
// caller). Throws EXmlRefused / EXmlError.
void* ParseSafely(std::string_view text, const TXmlParseOptions& options);

} // namespace xml
