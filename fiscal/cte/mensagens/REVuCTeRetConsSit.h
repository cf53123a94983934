#pragma once
// The reader of the authority's reply to a situation consult: the status, the authorisation
// protocol, the cancellation data of the older layouts and the events registered for the document.
// The consult service and the synchronous submission service of the CT-e component read their
// replies with it.

#include "fiscal/cte/eventos/REVuCTeRetEnvEvento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// The cancellation data (infCanc) of the older layouts.
class TRetCancCTe {
public:
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chCTe;
    TDateTime dhRecbto;
    std::string nProt;
};

// One event registered for the document, read by its own event-reply reader.
class TRetEventoCTeCollectionItem {
public:
    TRetEventoCTe RetEventoCTe;
};
using TRetEventoCTeCollection = TNFeLista<TRetEventoCTeCollectionItem>;

class TRetConsSitCTe {
public:
    // `versao` goes to the protocol (protCTe, of the document "CTe" in the wrapper "cteProc").
    explicit TRetConsSitCTe(const std::string& versao = {});

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;  // the offset dropped
    std::string chCTe;
    TProcDFe protCTe;
    TRetCancCTe retCancCTe;
    std::string nRec;
    std::string XMLprotCTe;  // the whole protCTe element as it came
    TRetEventoCTeCollection procEventoCTe;
    std::string XmlRetorno;  // the reply to read, set by the caller

    // Reads XmlRetorno, whatever the root's name: its versao and status values; for cStat 100, 101,
    // 104, 150, 151 or 155 the protocol (its authority message from infFisco, or from infProt
    // itself); for 101, 151 or 155 infCanc (retCancCTe.cStat is 0 otherwise); then, whatever the
    // status, the list of events is replaced by one item per procEventoCTe. False for an empty or
    // malformed reply, a protocol whose tpAmb is not "1" or "2", and an event that cannot be read:
    // what was read before stays. Never throws.
    bool LerXml();
};

}  // namespace cte
