#pragma once
// The reader of the authority's reply to the manifest consult (retConsSitMDFe): the status, the
// authorisation protocol with the infrastructure protocol, and the events registered for the
// manifest. The consult and synchronous reception services read their replies with it. Elements are
// found by local name, whatever their namespace prefix, among the direct children of the element
// named.

#include "fiscal/mdfe/eventos/REVuMDFeProcInfraSA.h"
#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <string>

namespace mdfe {

// One event registered for the manifest, read by its own event-reply reader.
class TRetEventoMDFeCollectionItem {
public:
    TRetEventoMDFe RetEventoMDFe;
};
using TRetEventoMDFeCollection = TNFeLista<TRetEventoMDFeCollectionItem>;

class TRetConsSitMDFe {
public:
    // `versao` goes to the protocol (protMDFe, of the document "MDFe" in the wrapper "mdfeProc").
    explicit TRetConsSitMDFe(const std::string& versao = {});

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chMDFe;
    TProcDFe protMDFe;
    std::string XMLprotMDFe;  // the whole protMDFe element as it came
    TProcInfraSA procInfraSA;
    std::string XmlRetorno;   // the reply to read, set by the caller

    // The events of the last reading; null before the first.
    TRetEventoMDFeCollection* procEventoMDFe() const noexcept { return m_procEventoMDFe.get(); }

    // Reads XmlRetorno, whatever the root's name: versao, verAplic, tpAmb, cUF, cStat, xMotivo and
    // chMDFe; for cStat 100, 101 or 132 a protMDFe child fills the protocol (its infFisco message
    // included), XMLprotMDFe and, from its procInfraSA, procInfraSA; other statuses leave those as
    // they were. Then, whatever the status, a new list of events replaces the last one, one item per
    // procEventoMDFe child (each read by TRetEventoMDFe, whose own result is not looked at). False
    // for an empty or malformed reply, a reply without a root, and a value that does not convert (a
    // tpAmb other than "1" or "2", a missing one included, a date that is not one): what was read
    // before stays. Never throws.
    bool LerXml();

private:
    std::unique_ptr<TRetEventoMDFeCollection> m_procEventoMDFe;
};

}  // namespace mdfe
