#pragma once
// The reader of the authority's reply to the consult of the manifests not yet closed
// (retConsMDFeNaoEnc), which the not-closed service reads. Elements are found by local name, whatever
// their namespace prefix, among the direct children of the root.

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <memory>
#include <string>

namespace mdfe {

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
