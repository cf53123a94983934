// Canonical XML 1.0 (without comments) of a subtree, written straight from the tree. It is what a
// signature digests for every document, so it goes in one walk with no node set: libxml2's own
// writer asks a visibility question for every node, attribute and namespace and takes several
// times longer. Anything this writer does not handle (entity references, processing instructions,
// xml:* attributes inherited from above the subtree) goes to libxml2's writer, which gives the same
// bytes.

#include "platform/xml/XmlInternal.h"
#include "platform/xml/XmlTextOut.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace xml {

namespace {

// The tree holds something the writer below leaves to libxml2.
struct TUnsupported {};

const char* C(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

bool IsXmlPrefix(const xmlChar* prefix) { return prefix && std::strcmp(C(prefix), "xml") == 0; }

using detail::TTextOut;

constexpr std::string_view TextReference(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '\r': return "&#xD;";
    default: return {};
    }
}

constexpr std::string_view AttributeReference(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '"': return "&quot;";
    case '\t': return "&#x9;";
    case '\n': return "&#xA;";
    case '\r': return "&#xD;";
    default: return {};
    }
}

class TCanonicalWriter {
public:
    TCanonicalWriter(xmlNodePtr excluded, std::string& out) : m_excluded(excluded), m_out(out) {}
    void Finish() { m_out.Finish(); }

    // `e` as the top of the output: every namespace in scope is declared on it.
    void Apex(xmlNodePtr e) {
        for (xmlNodePtr p = e->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
            for (xmlAttrPtr a = p->properties; a; a = a->next)
                if (a->ns && IsXmlPrefix(a->ns->prefix)) throw TUnsupported{};
        std::vector<TBinding> inScope;
        for (xmlNodePtr p = e; p && p->type == XML_ELEMENT_NODE; p = p->parent)
            for (xmlNsPtr ns = p->nsDef; ns; ns = ns->next) {
                if (IsXmlPrefix(ns->prefix)) continue;
                const bool seen = std::any_of(inScope.begin(), inScope.end(),
                                              [&](const TBinding& b) { return SamePrefix(b.prefix, ns->prefix); });
                if (!seen) inScope.push_back({ns->prefix, ns->href});
            }
        std::vector<TBinding> rendered;
        for (const TBinding& b : inScope)
            if (b.prefix || (b.href && *b.href)) rendered.push_back(b);
        m_scope = inScope;
        WriteElement(e, rendered);
    }

private:
    struct TBinding {
        const xmlChar* prefix;  // null for the default namespace
        const xmlChar* href;
    };

    static bool SamePrefix(const xmlChar* a, const xmlChar* b) {
        if (!a || !b) return a == b;
        return std::strcmp(C(a), C(b)) == 0;
    }

    // The namespace bound to `prefix` where the walk stands ("" when none).
    const char* Bound(const xmlChar* prefix) const {
        for (auto it = m_scope.rbegin(); it != m_scope.rend(); ++it)
            if (SamePrefix(it->prefix, prefix)) return C(it->href);
        return "";
    }

    void Element(xmlNodePtr e) {
        std::vector<TBinding> rendered;
        const std::size_t mark = m_scope.size();
        for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
            if (IsXmlPrefix(ns->prefix)) continue;
            // A declaration repeating what is already in scope is left out; xmlns="" only undoes a
            // default namespace.
            if (std::strcmp(Bound(ns->prefix), C(ns->href)) != 0) rendered.push_back({ns->prefix, ns->href});
            m_scope.push_back({ns->prefix, ns->href});
        }
        WriteElement(e, rendered);
        m_scope.resize(mark);
    }

    void WriteElement(xmlNodePtr e, std::vector<TBinding>& rendered) {
        m_out.Put('<');
        Name(e->ns, e->name);
        std::sort(rendered.begin(), rendered.end(), [](const TBinding& a, const TBinding& b) {
            return std::strcmp(C(a.prefix), C(b.prefix)) < 0;
        });
        for (const TBinding& b : rendered) {
            m_out.Put(b.prefix ? " xmlns:" : " xmlns");
            if (b.prefix) m_out.PutZ(C(b.prefix));
            m_out.Put("=\"");
            m_out.PutEscaped<AttributeReference>(C(b.href));
            m_out.Put('"');
        }
        Attributes(e);
        m_out.Put('>');
        for (xmlNodePtr c = e->children; c; c = c->next) Child(c);
        m_out.Put("</");
        Name(e->ns, e->name);
        m_out.Put('>');
    }

    void Attributes(xmlNodePtr e) {
        m_attrs.clear();
        for (xmlAttrPtr a = e->properties; a; a = a->next) m_attrs.push_back(a);
        if (m_attrs.size() > 1)
            std::sort(m_attrs.begin(), m_attrs.end(), [](xmlAttrPtr a, xmlAttrPtr b) {
                const int byNs = std::strcmp(a->ns ? C(a->ns->href) : "", b->ns ? C(b->ns->href) : "");
                return byNs != 0 ? byNs < 0 : std::strcmp(C(a->name), C(b->name)) < 0;
            });
        for (xmlAttrPtr a : m_attrs) {
            m_out.Put(' ');
            Name(a->ns, a->name);
            m_out.Put("=\"");
            for (xmlNodePtr v = a->children; v; v = v->next) {
                if (v->type != XML_TEXT_NODE) throw TUnsupported{};
                m_out.PutEscaped<AttributeReference>(C(v->content));
            }
            m_out.Put('"');
        }
    }

    void Child(xmlNodePtr c) {
        switch (c->type) {
        case XML_ELEMENT_NODE:
            if (c != m_excluded) Element(c);
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: m_out.PutEscaped<TextReference>(C(c->content)); break;
        case XML_COMMENT_NODE: break;
        default: throw TUnsupported{};
        }
    }

    void Name(xmlNsPtr ns, const xmlChar* local) {
        if (ns && ns->prefix) {
            m_out.PutZ(C(ns->prefix));
            m_out.Put(':');
        }
        m_out.PutZ(C(local));
    }

    xmlNodePtr m_excluded;
    TTextOut m_out;
    std::vector<TBinding> m_scope;
    std::vector<xmlAttrPtr> m_attrs;
};

// The canonical form of `top` (the document's root element when null) into `out`; false when the
// tree holds something left to libxml2.
bool CanonicalFast(xmlDocPtr doc, xmlNodePtr top, xmlNodePtr excluded, std::string& out) {
    try {
        TCanonicalWriter w(excluded, out);
        if (top) {
            if (top->type != XML_ELEMENT_NODE) return false;
            if (top != excluded) w.Apex(top);
        } else {
            for (xmlNodePtr c = doc->children; c; c = c->next) {
                if (c->type == XML_COMMENT_NODE) continue;
                if (c->type != XML_ELEMENT_NODE) return false;
                if (c != excluded) w.Apex(c);
            }
        }
        w.Finish();
        return true;
    } catch (const TUnsupported&) {
        return false;
    }
}

} // namespace

void CanonicalizeInto(void* doc, void* top, void* excluded, TC14NMode mode, bool withComments,
                      const std::vector<std::string>& inclusivePrefixes,
                      const std::function<void(std::string_view)>& sink) {
    if (!doc) throw EXmlError("Documento XML vazio");
    if (mode == TC14NMode::Inclusive10 && !withComments) {
        // One buffer per thread, kept between calls: a large block asked of the allocator for every
        // signature would make it sort all its small free blocks each time.
        thread_local std::string buffer;
        buffer.clear();
        if (CanonicalFast(static_cast<xmlDocPtr>(doc), static_cast<xmlNodePtr>(top), static_cast<xmlNodePtr>(excluded),
                          buffer)) {
            sink(buffer);
            if (buffer.capacity() > (1u << 20)) std::string().swap(buffer);  // an unusually large document
            return;
        }
    }
    CanonicalizeWithLibxml(doc, top, excluded, mode, withComments, inclusivePrefixes, sink);
}

} // namespace xml
