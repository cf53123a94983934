#pragma once
// The reader of the authority's answer to an event batch (retEnvEvento), which also reads the saved
// event documents: procEventoNFe, envEvento, evento and the invoice-with-events NFeDFe.

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/nfe/events/DEDiVAzEventoClass.h"
#include "fiscal/common/dfe/NFeLista.h"

#include <cstdint>
#include <string>

namespace xml {
class TXmlNode;
}

class TRetInfEventoCollectionItem : public TNFeObjeto<TRetInfEventoCollectionItem> {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TNFeLista<TRetInfEventoCollectionItem>;

class TRetEventoNFe {
public:
    int64_t idLote = 0;
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    TRetInfEventoCollection retEvento;   // the results, in reply order
    TInfEvento InfEvento;                // the sent event, as read from a document
    TSignature signature;                // the Signature directly under the root
    std::string XML;
    std::string XmlRetorno;              // the text to read

    // Reads XmlRetorno by its root (retEnvEvento, procEventoNFe, envEvento, evento, NFeDFe); the
    // results replace those of an earlier reading. False for an empty or unreadable text; never
    // throws.
    bool LerXml();

private:
    void LerRetEnvEvento(const xml::TXmlNode& no);
    void LerRetEvento(const xml::TXmlNode& infEvento);
    void LerInfEvento(const xml::TXmlNode& infEvento);
    // Every field of detEvento `det` that an event of type `tipo` may carry, into `d`.
    static void LerDetEvento(const xml::TXmlNode& det, TREVuTipoEvento tipo, TDetEvento& d);
};

class TRetEventoNFeCollectionItem : public TNFeObjeto<TRetEventoNFeCollectionItem> {
public:
    TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TNFeLista<TRetEventoNFeCollectionItem>;
