#pragma once

#include "platform/xml/XmlDocument.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Shared by the platform libraries built on libxml2 (XML, signatures); not for product code.
namespace xml {

// Initialises libxml2 once for the process.
void EnsureLibxml();
// Reads `text` with the safe rules of TXmlDocument::Parse and returns the new xmlDocPtr (owned by the
// caller). Throws EXmlRefused / EXmlError.
void* ParseSafely(std::string_view text, const TXmlParseOptions& options);
// Appends the text of a node (an element, text or comment) to `out` exactly as libxml2 writes it:
// no declaration, no added whitespace, UTF-8. Throws EXmlError.
void SerializeNodeInto(void* node, std::string& out);
// The same written by libxml2 itself, for every kind of node; SerializeNodeInto hands it what it
// does not write itself.
std::string SerializeWithLibxml(void* node);
// Writes the canonical form of the subtree of the xmlNodePtr `top` of the xmlDocPtr `doc` (the whole
// document when `top` is null), without the subtree of `excluded` (may be null), to `sink` in pieces
// as it is made, so that a digest needs no copy of the text. `inclusivePrefixes` applies to the
// exclusive mode. Throws EXmlError.
void CanonicalizeInto(void* doc, void* top, void* excluded, TC14NMode mode, bool withComments,
                      const std::vector<std::string>& inclusivePrefixes,
                      const std::function<void(std::string_view)>& sink);
// The same written by libxml2's own canonical writer, for every mode and node kind; CanonicalizeInto
// hands it what it does not write itself.
void CanonicalizeWithLibxml(void* doc, void* top, void* excluded, TC14NMode mode, bool withComments,
                            const std::vector<std::string>& inclusivePrefixes,
                            const std::function<void(std::string_view)>& sink);

} // namespace xml
