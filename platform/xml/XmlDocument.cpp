#include "platform/xml/XmlDocument.h"

#include "platform/xml/XmlInternal.h"

#include "platform/rtl/Paths.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace xml {

namespace {

xmlNodePtr N(void* p) { return static_cast<xmlNodePtr>(p); }
xmlDocPtr D(void* p) { return static_cast<xmlDocPtr>(p); }
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// A text node of `doc` holding `text`. A short text (most field values: amounts, codes, dates) is
// kept inside the node, in the two pointers only an element uses for its attributes and namespaces,
// where libxml2's own parser keeps short texts and where it knows not to free them: one allocation
// and one release less per field.
xmlNodePtr NewText(xmlDocPtr doc, std::string_view text) {
    static_assert(offsetof(xmlNode, nsDef) == offsetof(xmlNode, properties) + sizeof(xmlNode::properties));
    constexpr std::size_t kInlineRoom = sizeof(xmlNode::properties) + sizeof(xmlNode::nsDef);
    const bool inlined = text.size() < kInlineRoom;
    xmlNodePtr tn = xmlNewDocTextLen(doc, inlined ? nullptr : reinterpret_cast<const xmlChar*>(text.data()),
                                     static_cast<int>(text.size()));
    if (!tn || (!inlined && !tn->content)) {
        if (tn) xmlFreeNode(tn);
        throw EXmlError("Sem memória para o texto do elemento");
    }
    if (inlined) {
        auto* inside = reinterpret_cast<xmlChar*>(&tn->properties);
        if (!text.empty()) std::memcpy(inside, text.data(), text.size());
        inside[text.size()] = 0;
        tn->content = inside;
    }
    return tn;
}

std::string TakeXmlString(xmlChar* s) {
    std::string out = S(s);
    xmlFree(s);
    return out;
}

// Set by the internal-subset hook: a DOCTYPE was met and the parser was stopped there, before any
// declaration inside it (entities, external subsets) could be looked at.
struct TParseGuard {
    bool doctypeSeen = false;
};

void RefuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    static_cast<TParseGuard*>(ctxt->_private)->doctypeSeen = true;
    xmlStopParser(ctxt);
}

int SafeOptions(const TXmlParseOptions& options) {
    int opts = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (!options.KeepBlanks) opts |= XML_PARSE_NOBLANKS;
    return opts;
}

void CheckSize(std::string_view text, const TXmlParseOptions& options) {
    if (text.size() > options.MaxBytes || text.size() > static_cast<std::size_t>(INT_MAX))
        throw EXmlRefused("XML recusado: o texto tem " + std::to_string(text.size()) +
                          " bytes, acima do limite de " + std::to_string(options.MaxBytes));
}

std::string ErrorText(const xmlError* err) {
    if (!err || !err->message) return "XML inválido";
    std::string msg = err->message;
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r')) msg.pop_back();
    return "XML inválido (linha " + std::to_string(err->line) + "): " + msg;
}

} // namespace

std::string SerializeWithLibxml(void* nodeHandle) {
    auto node = N(nodeHandle);
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf) throw EXmlError("Sem memória para escrever o XML");
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (!save) {
        xmlBufferFree(buf);
        throw EXmlError("Não foi possível escrever o XML");
    }
    xmlSaveTree(save, node);
    xmlSaveClose(save);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

namespace {

// What a canonical form takes: the subtree of `top` (all when null) less the subtree of `excluded`.
struct TSubtree {
    xmlNodePtr top;
    xmlNodePtr excluded;
};

int VisibleInSubtree(void* user, xmlNodePtr node, xmlNodePtr parent) {
    auto s = static_cast<TSubtree*>(user);
    // Namespace nodes have no parent link of their own: the element they belong to comes as `parent`.
    xmlNodePtr n = (node == nullptr || node->type == XML_NAMESPACE_DECL) ? parent : node;
    // One walk up to the root answers both questions.
    bool inTop = s->top == nullptr;
    for (; n; n = n->parent) {
        if (n == s->excluded) return 0;
        if (n == s->top) inTop = true;
    }
    return inTop ? 1 : 0;
}

int SinkWrite(void* context, const char* buffer, int len) {
    auto& sink = *static_cast<const std::function<void(std::string_view)>*>(context);
    try {
        sink(std::string_view(buffer, static_cast<std::size_t>(len)));
    } catch (...) {
        return -1;
    }
    return len;
}

} // namespace

void EnsureLibxml() {
    static const bool done = [] {
        InstallBlockCache();
        xmlInitParser();
        return true;
    }();
    (void)done;
}

void* ParseSafely(std::string_view text, const TXmlParseOptions& options) {
    EnsureLibxml();
    CheckSize(text, options);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EXmlError("Sem memória para ler o XML");
    TParseGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->internalSubset = RefuseDoctype;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                      SafeOptions(options));
    if (guard.doctypeSeen) {
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        throw EXmlRefused("XML recusado: documentos com DOCTYPE (DTD ou entidades) não são aceitos");
    }
    if (!doc || !ctxt->wellFormed) {
        std::string msg = ErrorText(xmlCtxtGetLastError(ctxt));
        if (doc) xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        throw EXmlError(msg);
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

// --- TXmlNode ----------------------------------------------------------------------------------

std::string TXmlNode::Name() const { return m_node ? S(N(m_node)->name) : std::string(); }

std::string TXmlNode::Prefix() const {
    if (!m_node || !N(m_node)->ns) return {};
    return S(N(m_node)->ns->prefix);
}

std::string TXmlNode::NamespaceURI() const {
    if (!m_node || !N(m_node)->ns) return {};
    return S(N(m_node)->ns->href);
}

std::string TXmlNode::Text() const {
    if (!m_node) return {};
    return TakeXmlString(xmlNodeGetContent(N(m_node)));
}

void TXmlNode::SetText(std::string_view text) {
    if (!m_node) throw EXmlError("SetText em um nó nulo");
    xmlNodePtr node = N(m_node);
    while (node->children) {
        xmlNodePtr c = node->children;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    xmlNodePtr tn = NewText(node->doc, text);
    if (node->type == XML_ELEMENT_NODE) {
        // The element has no children left: the text becomes its only one.
        tn->parent = node;
        node->children = node->last = tn;
    } else {
        xmlAddChild(node, tn);
    }
}

std::string TXmlNode::Attribute(std::string_view name) const {
    if (!m_node) return {};
    std::string n(name);
    xmlChar* v = xmlGetNoNsProp(N(m_node), X(n));
    return v ? TakeXmlString(v) : std::string();
}

bool TXmlNode::HasAttribute(std::string_view name) const {
    if (!m_node) return false;
    std::string n(name);
    return xmlHasNsProp(N(m_node), X(n), nullptr) != nullptr;
}

void TXmlNode::SetAttribute(std::string_view name, std::string_view value) {
    if (!m_node) throw EXmlError("SetAttribute em um nó nulo");
    std::string n(name), v(value);
    xmlSetProp(N(m_node), X(n), X(v));
}

std::string TXmlNode::LookupNamespace(std::string_view prefix) const {
    if (!m_node) return {};
    std::string p(prefix);
    xmlNsPtr ns = xmlSearchNs(N(m_node)->doc, N(m_node), p.empty() ? nullptr : X(p));
    return ns ? S(ns->href) : std::string();
}

TXmlNode TXmlNode::FindChild(std::string_view name, std::string_view ns) const {
    if (!m_node) return {};
    for (xmlNodePtr c = N(m_node)->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (name != reinterpret_cast<const char*>(c->name)) continue;
        if (!ns.empty() && (!c->ns || ns != reinterpret_cast<const char*>(c->ns->href))) continue;
        return TXmlNode(c);
    }
    return {};
}

TXmlNode TXmlNode::FindPath(std::string_view path) const {
    TXmlNode cur = *this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        cur = cur.FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return cur;
}

std::vector<TXmlNode> TXmlNode::Children(std::string_view name) const {
    std::vector<TXmlNode> out;
    if (!m_node) return out;
    for (xmlNodePtr c = N(m_node)->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (!name.empty() && name != reinterpret_cast<const char*>(c->name)) continue;
        out.emplace_back(c);
    }
    return out;
}

TXmlNode TXmlNode::FindById(std::string_view id) const {
    if (!m_node || N(m_node)->type != XML_ELEMENT_NODE) return {};
    if (HasAttribute("Id") && Attribute("Id") == id) return *this;
    for (xmlNodePtr c = N(m_node)->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (TXmlNode found = TXmlNode(c).FindById(id)) return found;
    }
    return {};
}

TXmlNode TXmlNode::Parent() const {
    if (!m_node || !N(m_node)->parent || N(m_node)->parent->type != XML_ELEMENT_NODE) return {};
    return TXmlNode(N(m_node)->parent);
}

TXmlNode TXmlNode::NextSibling() const {
    if (!m_node) return {};
    for (xmlNodePtr c = N(m_node)->next; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return TXmlNode(c);
    return {};
}

namespace {

// The namespace a new element named `qname` takes under `parent` (declared on `node` when needed).
void PlaceInNamespace(xmlNodePtr parent, xmlNodePtr node, std::string_view prefixView, std::string_view ns) {
    xmlDocPtr doc = node->doc;
    xmlNodePtr scope = parent ? parent : node;
    if (!prefixView.empty()) {
        const std::string prefix(prefixView);
        xmlNsPtr found = xmlSearchNs(doc, scope, X(prefix));
        if (found && (ns.empty() || ns == reinterpret_cast<const char*>(found->href))) {
            xmlSetNs(node, found);
            return;
        }
        if (ns.empty()) throw EXmlError("Prefixo de namespace não declarado: " + prefix);
        std::string href(ns);
        xmlSetNs(node, xmlNewNs(node, X(href), X(prefix)));
        return;
    }
    // A parent in a default namespace holds the default in scope itself: no walk up the tree.
    xmlNsPtr inScope = !parent ? nullptr
                       : parent->ns && !parent->ns->prefix ? parent->ns
                                                           : xmlSearchNs(doc, parent, nullptr);
    if (ns.empty() || (inScope && ns == reinterpret_cast<const char*>(inScope->href))) {
        if (inScope && inScope->href && *inScope->href) xmlSetNs(node, inScope);
        return;
    }
    std::string href(ns);
    xmlSetNs(node, xmlNewNs(node, X(href), nullptr));
}

std::pair<std::string_view, std::string_view> SplitQName(std::string_view qname) {
    auto colon = qname.find(':');
    if (colon == std::string_view::npos) return {std::string_view(), qname};
    return {qname.substr(0, colon), qname.substr(colon + 1)};
}

// The dictionary names of the element names a built document was given, found by where the name's
// text lies: the writers pass the same literals for every element of a kind, while the dictionary
// hashes the whole name on each look-up. The text is compared too, so storage reused for another
// name is looked up again.
struct TNameCache {
    struct TEntry {
        const char* text;
        std::size_t size;
        const xmlChar* name;
    };
    TEntry entries[128];
};

const xmlChar* DictName(xmlDocPtr doc, std::string_view local) {
    const auto* text = reinterpret_cast<const xmlChar*>(local.data());
    const int size = static_cast<int>(local.size());
    auto* cache = static_cast<TNameCache*>(doc->_private);
    if (!cache) return xmlDictLookup(doc->dict, text, size);
    const auto where = reinterpret_cast<std::uintptr_t>(local.data());
    TNameCache::TEntry& e = cache->entries[((where * 0x9E3779B97F4A7C15u) >> 57) ^ (local.size() & 1)];
    if (e.text == local.data() && e.size == local.size() && std::memcmp(e.name, text, local.size()) == 0)
        return e.name;
    const xmlChar* name = xmlDictLookup(doc->dict, text, size);
    if (name) e = {local.data(), local.size(), name};
    return name;
}

// A new element of `doc` named `local` (without a terminated copy of the name first), its name
// kept in the document's dictionary (a document without one gives each element its own copy).
xmlNodePtr NewElement(xmlDocPtr doc, std::string_view local) {
    xmlChar* name = doc->dict ? const_cast<xmlChar*>(DictName(doc, local))
                              : xmlStrndup(reinterpret_cast<const xmlChar*>(local.data()), static_cast<int>(local.size()));
    xmlNodePtr node = name ? xmlNewDocNodeEatName(doc, nullptr, name, nullptr) : nullptr;
    if (!node) throw EXmlError("Sem memória para o elemento " + std::string(local));
    return node;
}

// Frees a document and the name cache of a built one.
void FreeDocument(void* doc) {
    delete static_cast<TNameCache*>(D(doc)->_private);
    D(doc)->_private = nullptr;
    xmlFreeDoc(D(doc));
}

} // namespace

TXmlNode TXmlNode::AddChild(std::string_view name, std::string_view ns) {
    if (!m_node) throw EXmlError("AddChild em um nó nulo");
    auto [prefix, local] = SplitQName(name);
    xmlNodePtr parent = N(m_node);
    xmlNodePtr node = NewElement(parent->doc, local);
    if (parent->type == XML_ELEMENT_NODE) {
        // A new element of the same document goes last among the children: nothing to merge or adopt.
        node->parent = parent;
        if (xmlNodePtr last = parent->last) {
            last->next = node;
            node->prev = last;
        } else {
            parent->children = node;
        }
        parent->last = node;
    } else {
        xmlAddChild(parent, node);
    }
    PlaceInNamespace(parent, node, prefix, ns);
    return TXmlNode(node);
}

TXmlNode TXmlNode::AddChild(std::string_view name, std::string_view ns, std::string_view text) {
    TXmlNode n = AddChild(name, ns);
    n.SetText(text);
    return n;
}

TXmlNode TXmlNode::AppendXml(std::string_view xmlText) {
    if (!m_node) throw EXmlError("AppendXml em um nó nulo");
    TXmlParseOptions options;
    CheckSize(xmlText, options);
    if (xmlText.find("<!DOCTYPE") != std::string_view::npos)
        throw EXmlRefused("XML recusado: documentos com DOCTYPE (DTD ou entidades) não são aceitos");
    xmlNodePtr list = nullptr;
    // Parsed in the context of this element, so prefixes and the default namespace in scope apply.
    xmlParserErrors rc = xmlParseInNodeContext(N(m_node), xmlText.data(), static_cast<int>(xmlText.size()),
                                               SafeOptions(options), &list);
    if (rc != XML_ERR_OK || !list) {
        if (list) xmlFreeNodeList(list);
        throw EXmlError("Fragmento XML inválido (código " + std::to_string(static_cast<int>(rc)) + ")");
    }
    xmlNodePtr first = nullptr;
    while (list) {
        xmlNodePtr next = list->next;
        xmlUnlinkNode(list);
        xmlNodePtr added = xmlAddChild(N(m_node), list);
        if (!first && added && added->type == XML_ELEMENT_NODE) first = added;
        list = next;
    }
    return TXmlNode(first);
}

void TXmlNode::Remove() {
    if (!m_node) return;
    xmlUnlinkNode(N(m_node));
    xmlFreeNode(N(m_node));
    m_node = nullptr;
}

std::string TXmlNode::OuterXml() const {
    if (!m_node) return {};
    std::string out;
    SerializeNodeInto(m_node, out);
    return out;
}

// --- TXmlDocument ------------------------------------------------------------------------------

TXmlDocument::TXmlDocument() {
    EnsureLibxml();
    m_doc = xmlNewDoc(BAD_CAST "1.0");
    if (!m_doc) throw EXmlError("Sem memória para o documento XML");
    // Element and attribute names are kept once in the document's dictionary, as a parsed document
    // keeps them: a document built for every sale allocates and frees no copy of each name.
    D(m_doc)->dict = xmlDictCreate();
    D(m_doc)->_private = new (std::nothrow) TNameCache{};  // none: names are looked up each time
}

TXmlDocument::~TXmlDocument() {
    if (m_doc) FreeDocument(m_doc);
}

TXmlDocument::TXmlDocument(TXmlDocument&& o) noexcept : m_doc(o.m_doc) { o.m_doc = nullptr; }

TXmlDocument& TXmlDocument::operator=(TXmlDocument&& o) noexcept {
    if (this != &o) {
        if (m_doc) FreeDocument(m_doc);
        m_doc = o.m_doc;
        o.m_doc = nullptr;
    }
    return *this;
}

TXmlDocument TXmlDocument::Parse(std::string_view text, const TXmlParseOptions& options) {
    return TXmlDocument(ParseSafely(text, options));
}

TXmlDocument TXmlDocument::LoadFromFile(const std::string& path, const TXmlParseOptions& options) {
    std::string bytes = ReadFileBytes(path);
    try {
        return Parse(bytes, options);
    } catch (const EXmlRefused& e) {
        throw EXmlRefused(path + ": " + e.Message());
    } catch (const EXmlError& e) {
        throw EXmlError(path + ": " + e.Message());
    }
}

TXmlNode TXmlDocument::CreateRoot(std::string_view name, std::string_view ns) {
    auto [prefix, local] = SplitQName(name);
    xmlNodePtr node = NewElement(D(m_doc), local);
    xmlNodePtr old = xmlDocSetRootElement(D(m_doc), node);
    if (old) xmlFreeNode(old);
    PlaceInNamespace(nullptr, node, prefix, ns);
    return TXmlNode(node);
}

TXmlNode TXmlDocument::Root() const {
    return m_doc ? TXmlNode(xmlDocGetRootElement(D(m_doc))) : TXmlNode();
}

std::string TXmlDocument::Xml(bool declaration) const {
    std::string out = declaration ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" : "";
    if (!m_doc) return out;
    // Top-level nodes one after the other: libxml2's document writer would add a line break after each.
    for (xmlNodePtr c = D(m_doc)->children; c; c = c->next) {
        if (c->type == XML_DTD_NODE) continue;
        SerializeNodeInto(c, out);
    }
    return out;
}

void TXmlDocument::SaveToFile(const std::string& path, bool declaration) const {
    WriteFileBytes(path, Xml(declaration));
}

void CanonicalizeWithLibxml(void* doc, void* top, void* excluded, TC14NMode mode, bool withComments,
                      const std::vector<std::string>& inclusivePrefixes,
                      const std::function<void(std::string_view)>& sink) {
    if (!doc) throw EXmlError("Documento XML vazio");
    std::vector<xmlChar*> prefixes;
    for (const auto& p : inclusivePrefixes) prefixes.push_back(const_cast<xmlChar*>(X(p)));
    prefixes.push_back(nullptr);
    xmlOutputBufferPtr buf =
        xmlOutputBufferCreateIO(SinkWrite, nullptr, const_cast<std::function<void(std::string_view)>*>(&sink), nullptr);
    if (!buf) throw EXmlError("Sem memória para a forma canônica");
    TSubtree subtree{N(top), N(excluded)};
    const bool whole = !top && !excluded;
    int c14nMode = mode == TC14NMode::Exclusive10 ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0;
    int rc = xmlC14NExecute(D(doc), whole ? nullptr : VisibleInSubtree, whole ? nullptr : &subtree, c14nMode,
                            mode == TC14NMode::Exclusive10 && inclusivePrefixes.size() ? prefixes.data() : nullptr,
                            withComments ? 1 : 0, buf);
    // Closing flushes what is still buffered into the sink.
    if (xmlOutputBufferClose(buf) < 0 || rc < 0) throw EXmlError("Não foi possível obter a forma canônica do XML");
}

std::string TXmlDocument::Canonicalize(TC14NMode mode, TXmlNode node, bool withComments,
                                       const std::vector<std::string>& inclusivePrefixes) const {
    std::string out;
    CanonicalizeInto(m_doc, node.Handle(), nullptr, mode, withComments, inclusivePrefixes,
                     [&out](std::string_view piece) { out.append(piece); });
    return out;
}

std::string CanonicalizeXml(std::string_view text, TC14NMode mode) {
    return TXmlDocument::Parse(text).Canonicalize(mode);
}

} // namespace xml
