#pragma once
// The readers of the authority's consult replies: the manifest consult (retConsSitMDFe, with the
// authorisation protocol, the infrastructure protocol and the events registered for the manifest)
// and the consult of the manifests not yet closed (retConsMDFeNaoEnc). The consult, synchronous
// reception and not-closed services read their replies with them. Elements are found by local name,
// whatever their namespace prefix, among the direct children of the element named.

#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <string>

namespace mdfe {

// The infrastructure protocol of a consult reply (procInfraSA inside protMDFe).
class TProcInfraSA {
public:
    std::string nProtDTe;
    TDateTime dhProt;
};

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

// One manifest not yet closed.
class TRetInfMDFeCollectionItem {
public:
    std::string chMDFe;
    std::string nProt;
};
using TRetInfMDFeCollection = TNFeLista<TRetInfMDFeCollectionItem>;

class TRetConsMDFeNaoEnc {
public:
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string XmlRetorno;  // the reply to read, set by the caller

    // The manifests of the last reading; null before the first.
    TRetInfMDFeCollection* InfMDFe() const noexcept { return m_infMDFe.get(); }

    // Reads XmlRetorno: versao, verAplic, tpAmb, cUF, cStat and xMotivo of the root, and a new list
    // with one item per infMDFe child (chMDFe, nProt) in place of the last one; a document without a
    // root reads nothing and gives true. False for an empty or malformed reply and a tpAmb other than
    // "1" or "2" (a missing one included): what was read before stays. Never throws.
    bool LerXml();

private:
    std::unique_ptr<TRetInfMDFeCollection> m_infMDFe;
};

}  // namespace mdfe
