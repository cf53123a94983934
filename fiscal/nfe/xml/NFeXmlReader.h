#pragma once
// The NF-e (model 55) and NFC-e (model 65) XML reader: fills a TNFe from the text of a bare NFe, a
// processed nfeProc (also named procNFe) with its protocol, every group the writer writes and the
// groups other issuers add (infPAA, IS, ISTot). Elements are found by their local name, so any
// namespace prefix reads alike, and whitespace between elements is ignored.

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuXmlReader.h"
#include "fiscal/nfe/model/NFe.h"

#include <string>

// The text is not an NF-e the reader can take: not well-formed, an element outside the NF-e
// namespace, no infNFe, a missing Id or versao; or, inside the reader, a value no reading can take.
// The message names the element.
class ENFeXmlReaderException : public EREVuDFeException {
public:
    using EREVuDFeException::EREVuDFeException;
};

class TNFeXmlReader : public TREVuXmlReader {
public:
    // A reader into `nfe` (not owned; it must outlive the reader).
    explicit TNFeXmlReader(TNFe& nfe) : m_nfe(&nfe) {}

    // The document being filled.
    TNFe& NFe() noexcept { return *m_nfe; }
    // Points the reader at another document (not owned).
    void SetNFe(TNFe& nfe) noexcept { m_nfe = &nfe; }

    // Reads Arquivo into NFe. For nfeProc/procNFe the protocol goes into NFe().procNFe and an
    // nfeProc without NFe fills only that. Values go into the model as the writer wrote them; lists
    // are appended to (a document read twice doubles its items), except the lists the reader empties
    // first (payments from layout 3.00, duplicates, trailers, volumes, the observation, process, cane
    // and import lists of a group that is present). Names are stored as the document holds them.
    // Returns true when every value was read. A value that does not convert (an integer with a sign
    // or a point, a decimal that is no number, a code outside its table, a date that is no date or
    // the zero date) stops the reading: ListaDeAlertas names the element and why, the result is
    // false, and what was read before it stays in the model. Throws ENFeXmlReaderException for a text
    // that is no NF-e: "Arquivo xml da Nfe não carregado." for an empty Arquivo, and, with the element
    // named, for a text that is not well-formed, an element outside the NF-e namespace (the
    // signatures apart) and an NF-e without infNFe, Id or a numeric versao.
    bool LerXml() override;

private:
    TNFe* m_nfe;
};
