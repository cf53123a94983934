#pragma once

#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace xml {

// One problem found by a schema check.
struct TXmlSchemaError {
    int Line = 0;           // line in the checked text (0 when unknown)
    std::string Path;       // path of the element, e.g. "/NFe/infNFe/ide/cUF"
    std::string Message;    // libxml2's text, without the trailing line break
};

// A compiled XSD (with the files it includes and imports, read from its own folder; nothing is read
// from the network). Compile once, check many documents; safe to share between threads for reading.
class TXmlSchema {
public:
    // Compiles the schema file `path`. Throws EFOpenError when the file is missing, EXmlError naming
    // the file and the first problem when it does not compile.
    explicit TXmlSchema(const std::string& path);
    ~TXmlSchema();
    TXmlSchema(const TXmlSchema&) = delete;
    TXmlSchema& operator=(const TXmlSchema&) = delete;

    // Every problem of `doc` against the schema, in the order found; empty when the document is valid.
    std::vector<TXmlSchemaError> Validate(const TXmlDocument& doc) const;
    // Parses `text` safely and checks it; a text that cannot be read throws as TXmlDocument::Parse.
    std::vector<TXmlSchemaError> Validate(std::string_view text) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

// Checks `text` against the schema file `schemaPath` (compiled for this call).
std::vector<TXmlSchemaError> ValidateXml(std::string_view text, const std::string& schemaPath);

} // namespace xml
