#pragma once
// The item groups of the NF-e writer: each det with its product group, taxes (ICMS for every CST and
// CSOSN, IPI, II, PIS, COFINS, ISSQN, DIFAL, IBS/CBS) and product-specific groups, and the totals of
// the tax reform. Used by TNFeXmlWriter, which owns the document, the options and the alert list.

#include "platform/xml/XmlDocument.h"

class TNFeXmlWriter;
class TDetCollectionItem;

class TNFeXmlDetWriter {
public:
    explicit TNFeXmlDetWriter(TNFeXmlWriter& writer) : m_writer(writer) {}

    // Appends the det element of item `indice` (0-based; nItem is indice + 1) under infNFe.
    // Returns the det element, or null when nothing was written.
    xml::TXmlNode GerarDet(xml::TXmlNode infNFe, const TDetCollectionItem& det, int indice);
    // Appends the tax-reform totals (ISTot, IBSCBSTot) under total, when the document has them.
    void GerarTotaisReforma(xml::TXmlNode total);

private:
    TNFeXmlWriter& m_writer;
};
