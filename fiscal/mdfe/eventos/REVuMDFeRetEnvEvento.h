#pragma once
// The reader of what comes back from, or is stored after, an MDF-e event exchange: the authority's
// reply retEventoMDFe, the processed event procEventoMDFe (the event, its Signature and the reply) or
// a bare eventoMDFe (also named evento). It fills the event (InfEvento, signature) and one result per
// infEvento of the reply (retEvento). Elements are found by local name, whatever their namespace
// prefix, among the direct children of the element named; a missing element reads as "", 0 or no
// date.

#include "fiscal/mdfe/eventos/REVuMDFeEventoClass.h"

#include "fiscal/common/dfe/REVuXmlBase.h"

#include <cstdint>
#include <string>

namespace mdfe {

// One result of the authority.
class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TNFeLista<TRetInfEventoCollectionItem>;

class TRetEventoMDFe {
public:
    int64_t idLote = 0;   // set by the owner; not read
    std::string versao;   // the versao attribute of a procEventoMDFe root
    // The values of the last result read.
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    int cStat = 0;
    std::string xMotivo;
    std::string verAplic;  // set by the owner; not read
    int cOrgao = 0;        // set by the owner; not read
    TInfEvento InfEvento;  // the event sent, when the text holds it
    TSignature signature;  // the event's Signature (procEventoMDFe only)
    TRetInfEventoCollection retEvento;
    std::string XML;         // set by the owner; not read
    std::string XmlRetorno;  // the text to read, set by the caller

    // Reads XmlRetorno by the name of its root: procEventoMDFe (versao, the event eventoMDFe or evento
    // with its Signature, then every result of its retEventoMDFe), retEventoMDFe (every result),
    // eventoMDFe or evento (the event without its Signature); another root reads nothing and gives
    // true. False for an empty text and for one that cannot be read: malformed, a procEventoMDFe
    // without its event, a tpAmb other than "1" or "2" (a missing one included), a date that is not
    // one. What was read until then stays. Never throws.
    bool LerXml();

private:
    void LerEvento(xml::TXmlNode evento);
    void LerRetornos(xml::TXmlNode retEventoMDFe);
};

}  // namespace mdfe
