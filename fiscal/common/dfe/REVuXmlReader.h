#pragma once
// The base of every DOM-based fiscal document reader: the text to read, the document parsed from it
// (safe parsing: no DTD, no network, size limits) and the typed reading of element texts.

#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/xml/XmlDocument.h"

#include <istream>
#include <string>

class TREVuXmlReader {
public:
    TREVuXmlReader() = default;
    virtual ~TREVuXmlReader() = default;
    TREVuXmlReader(const TREVuXmlReader&) = delete;
    TREVuXmlReader& operator=(const TREVuXmlReader&) = delete;

    // The XML text to read (UTF-8).
    std::string Arquivo;
    // One line per problem of a document that was read but holds a value its reader cannot take,
    // naming the element; a reader's LerXml returns false when it is not empty, and empties it first.
    TStringList ListaDeAlertas;

    // The document read from Arquivo (owned by the reader; empty until CarregarDocumento).
    xml::TXmlDocument& Document() noexcept { return m_document; }

    // Loads the text of file `caminho` into Arquivo (UTF-8 with or without mark, otherwise
    // Windows-1252). Returns true; throws EFOpenError when the file cannot be read.
    bool CarregarArquivo(const std::string& caminho);
    // Loads the rest of `stream` into Arquivo (UTF-8 when it is valid UTF-8, otherwise read as
    // Windows-1252). Returns true.
    bool CarregarArquivo(std::istream& stream);
    // Parses Arquivo into Document. Throws xml::EXmlError / xml::EXmlRefused for a text that is not
    // well-formed or not safe.
    void CarregarDocumento();

    // The node's text read as `tipo` (ObterConteudoTag).
    Variant ObterConteudo(xml::TXmlNode node, TREVuTipoCampo tipo, bool floatIsIntString = false) const;
    // The node's date-time with its zone offset.
    TREVuDataHoraXml ObterDataHora(xml::TXmlNode node) const;
    // The text of the child CNPJ of `node` or, when that is blank, of the child CPF.
    std::string ObterCNPJCPF(xml::TXmlNode node) const;

    // Reads the document into the reader's model; true when done. Each reader class supplies it.
    virtual bool LerXml() = 0;

private:
    xml::TXmlDocument m_document;
};
