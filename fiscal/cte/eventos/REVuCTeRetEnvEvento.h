#pragma once
// The reader of what comes back from, or is stored after, an event exchange with the authority: the
// answer retEventoCTe, the processed event procEventoCTe (the event and its answer) or a bare
// eventoCTe (also named evento). It fills the event (InfEvento, signature) and one answer per
// infEvento of the answer (retEvento). Elements are found by local name, whatever their namespace,
// among the direct children of the element named; a missing element reads as "", 0 or no date.

#include "fiscal/cte/eventos/REVuCTeEventoClass.h"

#include "fiscal/common/dfe/REVuXmlBase.h"

#include <cstdint>
#include <string>

namespace cte {

// One answer of the authority.
class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TNFeLista<TRetInfEventoCollectionItem>;

class TRetEventoCTe {
public:
    int64_t idLote = 0;   // not filled by the reader
    std::string versao;   // the versao attribute of procEventoCTe
    // The values of the last answer read.
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    int cStat = 0;
    std::string xMotivo;
    std::string verAplic;  // not filled by the reader
    int cOrgao = 0;        // not filled by the reader
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEventoCollection retEvento;
    std::string XML;         // not filled by the reader
    std::string XmlRetorno;  // the text to read, set by the caller

    // Reads XmlRetorno by the name of its root: procEventoCTe (the event, eventoCTe or evento, and
    // every answer of its retEventoCTe), retEventoCTe (every answer), eventoCTe or evento (the event);
    // another root reads nothing. False for an empty text and for one that cannot be read (malformed,
    // a procEventoCTe without its event, a date that is not one): what was read until then stays.
    // Never throws.
    bool LerXml();

private:
    void LerEvento(xml::TXmlNode evento);
    void LerRetornos(xml::TXmlNode retEventoCTe);
};

}  // namespace cte
