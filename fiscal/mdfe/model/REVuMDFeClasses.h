#pragma once
// The MDF-e in memory: one electronic cargo manifest (model 58) as a tree of plain objects named after
// the groups of its XML, with properties named after its tags. The tree holds the groups of layouts
// 1.00 and 3.00 side by side and all four modals at once; which of them reach the XML is the writer's
// choice, from the configured version and Ide.modal.
//
// A new manifest has every field at its creation value (empty text, 0, the first enumeration value, or
// the default its group names) and every list empty. The manifest owns the whole tree: freeing it
// frees every group, list and item once. The document list sets the fields that come from the
// settings, the issuing form and the XML and INI readers fill the rest, the writer and the DAMDFE read
// it, and the reception and consult services keep the authority's protocol in procMDFe.

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"
#include "fiscal/mdfe/model/REVuMDFeDocumentos.h"
#include "fiscal/mdfe/model/REVuMDFeIde.h"
#include "fiscal/mdfe/model/REVuMDFeLacres.h"
#include "fiscal/mdfe/model/REVuMDFeModais.h"
#include "fiscal/mdfe/model/REVuMDFePagamento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

namespace mdfe {

// The namespace of the published MDF-e schemas.
inline constexpr std::string_view kMDFeNamespace = "http://www.portalfiscal.inf.br/mdfe";

// aver: an insurance endorsement.
class TAverCollectionItem {
public:
    bool operator==(const TAverCollectionItem&) const = default;
    std::string nAver;
};
using TAverCollection = TNFeLista<TAverCollectionItem>;

// seg: an insurance of the cargo.
class TSegCollectionItem {
public:
    bool operator==(const TSegCollectionItem&) const = default;
    TRspSegMDFe respSeg = TRspSegMDFe::rsEmitente;  // who answers for it
    std::string CNPJCPF;                            // of the one who answers for it
    std::string xSeg;                               // the insurer's name
    std::string CNPJ;                               // the insurer's CNPJ
    std::string nApol;
    TAverCollection aver;
};
using TSegCollection = TNFeLista<TSegCollectionItem>;

// tot.
class Ttot {
public:
    bool operator==(const Ttot&) const = default;
    int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;  // documents listed of each kind
    Currency vCarga;
    TUnidMed cUnid = TUnidMed::uM3;  // unit of qCarga
    double qCarga = 0;               // gross weight or quantity of the cargo
};

// autXML: a CNPJ or CPF allowed to download the XML.
class TautXMLCollectionItem {
public:
    bool operator==(const TautXMLCollectionItem&) const = default;
    std::string CNPJCPF;
};
using TautXMLCollection = TNFeLista<TautXMLCollectionItem>;

// infAdic.
class TinfAdic {
public:
    bool operator==(const TinfAdic&) const = default;
    std::string infAdFisco;  // for the tax authority
    std::string infCpl;      // for the taxpayer
};

// infRespTec: the party responsible for the issuing software.
class TinfRespTec {
public:
    bool operator==(const TinfRespTec&) const = default;
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;
};

// infMDFeSupl.
class TinfMDFeSupl {
public:
    bool operator==(const TinfMDFeSupl&) const = default;
    std::string qrCodMDFe;  // the QR code's text
};

// infLocalCarrega, infLocalDescarrega.
class TinfLocal {
public:
    bool operator==(const TinfLocal&) const = default;
    int CEP = 0;
    double latitude = 0, longitude = 0;
};

// prodPred: the predominant product.
class TprodPred {
public:
    bool operator==(const TprodPred&) const = default;
    TCarga tpCarga = TCarga::tcGranelSolido;
    std::string xProd, cEAN, NCM;
    TinfLocal infLocalCarrega;
    TinfLocal infLocalDescarrega;
};

class TMDFe {
public:
    bool operator==(const TMDFe&) const = default;
    // The whole tree, empty; procMDFe set up to build an "mdfeProc" of version "3.00" in the MDF-e
    // namespace around an "MDFe".
    TMDFe();
    ~TMDFe();
    TMDFe(const TMDFe&) = default;
    TMDFe& operator=(const TMDFe&) = default;

    TinfMDFe infMDFe;
    TIde Ide;
    Temit emit;
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    TSegCollection seg;
    Ttot tot;
    TlacresCollection lacres;
    TautXMLCollection autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfMDFeSupl infMDFeSupl;
    TprodPred prodPred;
    TProcDFe procMDFe;  // the authority's protocol of the processed manifest
    TSignature signature;
};

}  // namespace mdfe
