#pragma once

#include "platform/xml/XmlDocument.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Shared by the platform libraries built on libxml2 (XML, signatures); not for product code.
namespace xml {

// Initialises libxml2 once for the process (with InstallBlockCache first).
void EnsureLibxml();
// Makes libxml2 allocate through BlockAlloc/BlockFree, unless another allocator was set up before.
// Does nothing in sanitizer builds, where every block must reach the sanitizer.
void InstallBlockCache();
// True when libxml2 allocates through the block cache.
bool BlockCacheActive();
// Malloc blocks of up to 264 bytes that this thread freed, handed out again before malloc is asked:
// a block of BlockAlloc(n) holds at least n bytes and may be given to free(); BlockFree takes any
// malloc block (or null). A thread keeps at most 1 MiB of them and gives them back when it ends.
void* BlockAlloc(std::size_t size);
void BlockFree(void* block);
// The bytes this thread keeps for reuse.
std::size_t BlockCacheBytes();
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
