#include "platform/xml/XmlSchema.h"

#include "platform/xml/XmlInternal.h"

#include "platform/rtl/Paths.h"

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

namespace xml {

namespace {

std::string Trimmed(const char* s) {
    std::string m = s ? s : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == '\r' || m.back() == ' ')) m.pop_back();
    return m;
}

// "/NFe/infNFe/det[2]/prod": local names, with the position among same-named siblings when there are
// several (libxml2's own path writes "*" for every element of a default namespace).
std::string ElementPath(xmlNodePtr node) {
    std::string path;
    for (; node && node->type == XML_ELEMENT_NODE; node = node->parent) {
        int index = 0, same = 0;
        for (xmlNodePtr s = node->parent ? node->parent->children : nullptr; s; s = s->next) {
            if (s->type != XML_ELEMENT_NODE || !xmlStrEqual(s->name, node->name)) continue;
            ++same;
            if (s == node) index = same;
        }
        std::string step = "/" + std::string(reinterpret_cast<const char*>(node->name));
        if (same > 1) step += "[" + std::to_string(index) + "]";
        path = step + path;
    }
    return path;
}

void Collect(void* user, xmlErrorPtr err) {
    if (!err) return;
    auto& out = *static_cast<std::vector<TXmlSchemaError>*>(user);
    TXmlSchemaError e;
    e.Line = err->line;
    e.Message = Trimmed(err->message);
    if (err->node) {
        auto node = static_cast<xmlNodePtr>(err->node);
        e.Path = ElementPath(node);
        if (e.Line == 0) e.Line = static_cast<int>(xmlGetLineNo(node));
    }
    out.push_back(std::move(e));
}

} // namespace

struct TXmlSchema::TImpl {
    xmlSchemaPtr schema = nullptr;
    ~TImpl() {
        if (schema) xmlSchemaFree(schema);
    }
};

TXmlSchema::TXmlSchema(const std::string& path) : m_impl(std::make_unique<TImpl>()) {
    EnsureLibxml();
    if (!FileExists(path)) throw EFOpenError("Arquivo de schema não encontrado: " + path);
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewParserCtxt(path.c_str());
    if (!pctxt) throw EXmlError("Não foi possível abrir o schema: " + path);
    std::vector<TXmlSchemaError> problems;
    xmlSchemaSetParserStructuredErrors(pctxt, Collect, &problems);
    m_impl->schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    if (!m_impl->schema) {
        std::string first = problems.empty() ? std::string("erro desconhecido") : problems.front().Message;
        throw EXmlError("Schema inválido: " + path + ": " + first);
    }
}

TXmlSchema::~TXmlSchema() = default;

std::vector<TXmlSchemaError> TXmlSchema::Validate(const TXmlDocument& doc) const {
    std::vector<TXmlSchemaError> problems;
    xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(m_impl->schema);
    if (!vctxt) throw EXmlError("Sem memória para validar o XML");
    xmlSchemaSetValidStructuredErrors(vctxt, Collect, &problems);
    int rc = xmlSchemaValidateDoc(vctxt, static_cast<xmlDocPtr>(doc.Handle()));
    xmlSchemaFreeValidCtxt(vctxt);
    if (rc != 0 && problems.empty())
        problems.push_back({0, "", "O documento não pôde ser validado (código " + std::to_string(rc) + ")"});
    return problems;
}

std::vector<TXmlSchemaError> TXmlSchema::Validate(std::string_view text) const {
    return Validate(TXmlDocument::Parse(text));
}

std::vector<TXmlSchemaError> ValidateXml(std::string_view text, const std::string& schemaPath) {
    return TXmlSchema(schemaPath).Validate(text);
}

} // namespace xml
