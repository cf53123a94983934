// The text of a node exactly as libxml2's writer gives it (no declaration, no added whitespace),
// written in one walk into a string. Every document the program sends or stores is written out
// once, and libxml2's writer passes each piece through an encoder and a growing buffer. Whatever
// this writer does not handle (CDATA sections, processing instructions, entity references,
// unescaped text, quotes inside a namespace name) goes to libxml2's writer.

#include "platform/xml/XmlInternal.h"
#include "platform/xml/XmlTextOut.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace xml {

namespace {

struct TNotWritten {};

const char* Chars(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

using detail::TTextOut;

constexpr std::string_view SerializeTextReference(char c) {
    switch (c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '\r': return "&#13;";
    default: return {};
    }
}

class TSerializer {
public:
    explicit TSerializer(std::string& out) : m_out(out) {}
    void Finish() { m_out.Finish(); }

    void Node(xmlNodePtr n) {
        switch (n->type) {
        case XML_ELEMENT_NODE: Element(n); break;
        case XML_TEXT_NODE:
            if (!n->content) break;
            if (n->name == xmlStringTextNoenc) throw TNotWritten{};
            Text(Chars(n->content));
            break;
        case XML_COMMENT_NODE:
            if (!n->content) break;
            m_out.Put("<!--");
            m_out.PutZ(Chars(n->content));
            m_out.Put("-->");
            break;
        default: throw TNotWritten{};
        }
    }

private:
    void Element(xmlNodePtr e) {
        m_out.Put('<');
        Name(e->ns, e->name);
        for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
            if (ns->type != XML_LOCAL_NAMESPACE || !ns->href) continue;
            if (ns->prefix && std::strcmp(Chars(ns->prefix), "xml") == 0) continue;
            if (std::strchr(Chars(ns->href), '"')) throw TNotWritten{};
            m_out.Put(ns->prefix ? " xmlns:" : " xmlns");
            if (ns->prefix) m_out.PutZ(Chars(ns->prefix));
            m_out.Put("=\"");
            m_out.PutZ(Chars(ns->href));
            m_out.Put('"');
        }
        for (xmlAttrPtr a = e->properties; a; a = a->next) {
            m_out.Put(' ');
            Name(a->ns, a->name);
            m_out.Put("=\"");
            for (xmlNodePtr v = a->children; v; v = v->next) {
                if (v->type != XML_TEXT_NODE) throw TNotWritten{};
                Attribute(Chars(v->content), e->doc);
            }
            m_out.Put('"');
        }
        if (!e->children) {
            m_out.Put("/>");
            return;
        }
        m_out.Put('>');
        for (xmlNodePtr c = e->children; c; c = c->next) Node(c);
        m_out.Put("</");
        Name(e->ns, e->name);
        m_out.Put('>');
    }

    void Name(xmlNsPtr ns, const xmlChar* local) {
        if (ns && ns->prefix) {
            m_out.PutZ(Chars(ns->prefix));
            m_out.Put(':');
        }
        m_out.PutZ(Chars(local));
    }

    void Text(const char* s) { m_out.PutEscaped<SerializeTextReference>(s); }

    // As libxml2 writes attribute values: a document read without a declared encoding, or built in
    // memory, gets its non-ASCII characters as hexadecimal references.
    void Attribute(const char* s, xmlDocPtr doc) {
        const bool references = !doc || !doc->encoding;
        const char* run = s;
        for (; *s; ++s) {
            std::string_view ref;
            switch (*s) {
            case '\n': ref = "&#10;"; break;
            case '\r': ref = "&#13;"; break;
            case '\t': ref = "&#9;"; break;
            case '"': ref = "&quot;"; break;
            case '<': ref = "&lt;"; break;
            case '>': ref = "&gt;"; break;
            case '&': ref = "&amp;"; break;
            default:
                if (references && static_cast<unsigned char>(*s) >= 0x80 && s[1] != 0) {
                    m_out.Put(run, static_cast<std::size_t>(s - run));
                    s = CharacterReference(s);
                    run = s + 1;
                }
                continue;
            }
            m_out.Put(run, static_cast<std::size_t>(s - run));
            m_out.Put(ref);
            run = s + 1;
        }
        m_out.Put(run, static_cast<std::size_t>(s - run));
    }

    // Writes the UTF-8 sequence at `s` as "&#xHH;" and returns its last byte.
    const char* CharacterReference(const char* s) {
        const auto b = reinterpret_cast<const unsigned char*>(s);
        int length = 0;
        unsigned value = 0;
        unsigned smallest = 0;
        if (b[0] >= 0xC0 && b[0] < 0xE0) {
            length = 2;
            value = b[0] & 0x1Fu;
            smallest = 0x80;
        } else if (b[0] >= 0xE0 && b[0] < 0xF0) {
            length = 3;
            value = b[0] & 0x0Fu;
            smallest = 0x800;
        } else if (b[0] >= 0xF0 && b[0] < 0xF8) {
            length = 4;
            value = b[0] & 0x07u;
            smallest = 0x10000;
        } else {
            throw TNotWritten{};  // not UTF-8: libxml2 reports it its own way
        }
        for (int i = 1; i < length; ++i) {
            if ((b[i] & 0xC0u) != 0x80u) throw TNotWritten{};
            value = (value << 6) | (b[i] & 0x3Fu);
        }
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) throw TNotWritten{};
        char ref[16];
        const int n = std::snprintf(ref, sizeof ref, "&#x%X;", value);
        m_out.Put(ref, static_cast<std::size_t>(n));
        return s + length - 1;
    }

    TTextOut m_out;
};

} // namespace

void SerializeNodeInto(void* node, std::string& out) {
    // Sized as the last text of this thread: a batch of documents of one kind grows no string.
    thread_local std::size_t lastSize = 0;
    const std::size_t start = out.size();
    out.reserve(start + std::max<std::size_t>(lastSize + lastSize / 8, 256));
    try {
        TSerializer w(out);
        w.Node(static_cast<xmlNodePtr>(node));
        w.Finish();
    } catch (const TNotWritten&) {
        out.resize(start);
        out += SerializeWithLibxml(node);
    }
    lastSize = out.size() - start;
}

} // namespace xml
