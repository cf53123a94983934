#pragma once
// The NF-e (model 55) and NFC-e (model 65) XML reader: fills a TNFe from the text of a bare NFe, a
// processed nfeProc (also named procNFe) with its protocol, every group the writer writes and the
// groups other issuers add (infPAA, IS, ISTot). Elements are found by their local name, so any
// namespace prefix reads alike, and whitespace between elements is ignored.

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuXmlReader.h"
#include "fiscal/nfe/model/NFe.h"

#include <string>

// The document is not an NF-e the reader can take: not well-formed, no infNFe, a missing Id or
// versao, a code outside a strict table, a date that is no date. The message names the element.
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

    // Reads Arquivo into NFe and returns true. For nfeProc/procNFe the protocol goes into
    // NFe().procNFe and an nfeProc without NFe fills only that. Values go into the model as the
    // writer wrote them; lists are appended to (a document read twice doubles its items), except the
    // lists the reader empties first (payments from layout 3.00, duplicates, trailers, volumes, the
    // observation, process, cane and import lists of a group that is present). Throws
    // ENFeXmlReaderException "Arquivo xml da Nfe não carregado." for an empty Arquivo, and, with the
    // element named in the message, for a text that is not well-formed, an NF-e without infNFe, Id
    // or versao, and a value no reading can take; what was read before stays in the model.
    bool LerXml() override;

private:
    TNFe* m_nfe;
};
