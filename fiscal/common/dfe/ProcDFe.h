#pragma once
// The processed form of any authorised fiscal document (nfeProc, cteProc, mdfeProc): the signed
// document element followed by its protocol element (protNFe, protCTe, protMDFe). The document kind
// is given at construction. Missing files and keys raise EREVuDFeException; an unreadable receipt
// reply gives the empty result.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

class TProcDFe {
public:
    // `versao` is written on the wrapper and the protocol; `nameSpace` is the complete namespace
    // attribute text (xmlns="..."), placed verbatim; `tagGrupo` names the wrapper ("cteProc") and
    // `tagDFe` the document ("CTe"), which also forms "prot" + tagDFe and "ch" + tagDFe.
    TProcDFe(std::string_view versao, std::string_view nameSpace, std::string_view tagGrupo, std::string_view tagDFe);

    // Every property below and the construction parameters alike.
    bool operator==(const TProcDFe&) const = default;

    // Copies every property below, not the construction parameters.
    void Assign(const TProcDFe& source);

    std::string PathDFe;             // signed document file
    std::string PathRetConsReciDFe;  // batch-receipt reply file
    std::string PathRetConsSitDFe;   // status-consult reply file
    std::string Id;                  // carried for the callers, not used in building
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chDFe;
    TDateTime dhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    std::string XML_DFe;   // signed document text
    std::string XML_prot;  // protocol element text

    // The processed document (no XML declaration), or "" when XML_DFe or XML_prot ends up empty.
    // With both texts empty they are first built from the files and values. Throws
    // EREVuDFeException "Arquivo não encontrado" for a missing file and "Numero da chave da
    // DFe:Nenhum valor informado" for a document without a key.
    std::string GerarXML();

private:
    std::string m_versao, m_nameSpace, m_tagGrupo, m_tagDFe;
};
