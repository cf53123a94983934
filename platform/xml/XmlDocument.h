#pragma once

#include "platform/rtl/Exception.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program's XML document: safe parsing of outside text, a small DOM over it, exact writing and
// canonical forms. Fiscal documents, web-service replies and settings files all go through it.
namespace xml {

// A document could not be read or written; the message says why (with the line for parse errors).
class EXmlError : public Exception {
public:
    using Exception::Exception;
};

// The text was refused before it was read: a DOCTYPE (which could declare entities or reach the
// network), or a text above the size limit.
class EXmlRefused : public EXmlError {
public:
    using EXmlError::EXmlError;
};

// Limits applied when reading outside text.
struct TXmlParseOptions {
    // Texts longer than this are refused without being read.
    std::size_t MaxBytes = 64u * 1024u * 1024u;
    // Keep whitespace-only text between elements (on by default: signed texts must stay exact).
    bool KeepBlanks = true;
};

// Which canonical form Canonicalize writes.
enum class TC14NMode {
    Inclusive10,   // Canonical XML 1.0
    Exclusive10,   // Exclusive XML Canonicalization 1.0
};

class TXmlDocument;

// A handle to an element (or the null handle) inside a TXmlDocument. It does not own the node: it is
// valid while its document lives and the node is not removed.
class TXmlNode {
public:
    TXmlNode() noexcept = default;

    // True for a handle that points at a node.
    explicit operator bool() const noexcept { return m_node != nullptr; }
    bool IsNull() const noexcept { return m_node == nullptr; }

    // The local name ("infNFe" for "nfe:infNFe").
    std::string Name() const;
    // The prefix of the name, "" when there is none.
    std::string Prefix() const;
    // The namespace URI of the element, "" when it has none.
    std::string NamespaceURI() const;

    // The text content of the element and all of its descendants, unescaped.
    std::string Text() const;
    // Replaces the children with one text node holding `text` (escaped when written).
    void SetText(std::string_view text);

    // The value of the attribute `name` (no namespace), "" when absent.
    std::string Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // Sets (or adds) the attribute `name` without namespace.
    void SetAttribute(std::string_view name, std::string_view value);
    // The namespace URI declared for `prefix` ("" for the default namespace) in scope at this element,
    // "" when none.
    std::string LookupNamespace(std::string_view prefix) const;

    // The first child element whose local name is `name` and, when `ns` is given, whose namespace is
    // `ns`; the null handle when there is none.
    TXmlNode FindChild(std::string_view name, std::string_view ns = {}) const;
    // Like FindChild along a path of local names separated by "/" ("ide/cNF").
    TXmlNode FindPath(std::string_view path) const;
    // The child elements, or only those with local name `name` when it is given.
    std::vector<TXmlNode> Children(std::string_view name = {}) const;
    // The first descendant element (depth first, this node included) whose attribute "Id" is `id`.
    TXmlNode FindById(std::string_view id) const;
    TXmlNode Parent() const;
    TXmlNode NextSibling() const;

    // Appends a new element `name` (may carry a prefix declared in scope). With `ns`, the element is in
    // that namespace; when the namespace in scope differs, it is declared on the new element.
    TXmlNode AddChild(std::string_view name, std::string_view ns = {});
    // Appends a new element with `text` as its content.
    TXmlNode AddChild(std::string_view name, std::string_view ns, std::string_view text);
    // Parses `xml` (a well-formed fragment with one root, read with the safe rules) and appends a copy
    // of it. Throws EXmlError / EXmlRefused.
    TXmlNode AppendXml(std::string_view xml);
    // Removes this node from its document and frees it; the handle becomes null.
    void Remove();

    // The element written exactly as it stands (no declaration, no added whitespace).
    std::string OuterXml() const;

    // The libxml2 node (for the other platform libraries; never used by product code).
    void* Handle() const noexcept { return m_node; }
    explicit TXmlNode(void* node) noexcept : m_node(node) {}

    friend bool operator==(const TXmlNode& a, const TXmlNode& b) noexcept { return a.m_node == b.m_node; }

private:
    void* m_node = nullptr;
};

// An XML document. Moves, does not copy; owns its tree.
class TXmlDocument {
public:
    // An empty document (no root).
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(TXmlDocument&&) noexcept;
    TXmlDocument& operator=(TXmlDocument&&) noexcept;
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Reads `text` (UTF-8 unless its declaration names another encoding) with no network access, no
    // DTD, no entity substitution and the size limit of `options`. Throws EXmlRefused for a DOCTYPE or
    // a text over the limit, EXmlError (with line and libxml2's message) for a text that is not
    // well-formed.
    static TXmlDocument Parse(std::string_view text, const TXmlParseOptions& options = {});
    // Parse of the bytes of a file; throws EFOpenError when the file cannot be read.
    static TXmlDocument LoadFromFile(const std::string& path, const TXmlParseOptions& options = {});

    // Makes a new root element `name` in namespace `ns` (declared on it); replaces any root.
    TXmlNode CreateRoot(std::string_view name, std::string_view ns = {});
    // The root element; the null handle for an empty document.
    TXmlNode Root() const;

    // The document as UTF-8 text exactly as it stands: no indentation added, with the declaration
    // <?xml version="1.0" encoding="UTF-8"?> when `declaration` is set.
    std::string Xml(bool declaration = true) const;
    // Writes Xml(declaration) to `path`; throws EFCreateError.
    void SaveToFile(const std::string& path, bool declaration = true) const;

    // The canonical form of `node` and its subtree (the whole document when `node` is null), with
    // namespaces in scope rendered as the mode requires. `inclusivePrefixes` applies to the exclusive
    // mode. Throws EXmlError.
    std::string Canonicalize(TC14NMode mode, TXmlNode node = {}, bool withComments = false,
                             const std::vector<std::string>& inclusivePrefixes = {}) const;

    // The libxml2 document (for the other platform libraries).
    void* Handle() const noexcept { return m_doc; }
    // Takes ownership of a libxml2 document (for the other platform libraries).
    explicit TXmlDocument(void* doc) noexcept : m_doc(doc) {}

private:
    void* m_doc = nullptr;
};

// Reads `text` with the same rules as TXmlDocument::Parse and returns it canonicalised.
std::string CanonicalizeXml(std::string_view text, TC14NMode mode);

} // namespace xml
