#pragma once
// The CT-e family document in memory: a CT-e (model 57), a CT-e OS (67), a GTV-e (64) or a simplified
// CT-e, as a tree of plain objects named after the groups of the XML with properties named after its
// tags. The tree holds every group of every model and layout at once; which groups reach the XML is
// the writer's choice, from the configured model and version and the document's own fields.
//
// A new document has every field at its creation value (empty text, 0, the first enumeration value,
// the defaults its groups name) and every list empty. The document owns the whole tree: freeing it
// frees every group, list and item once. The XML and INI readers and the issuing form fill it, the
// writers read it.

#include "fiscal/cte/model/REVuCTeCarga.h"
#include "fiscal/cte/model/REVuCTeCobranca.h"
#include "fiscal/cte/model/REVuCTeGTVe.h"
#include "fiscal/cte/model/REVuCTeIde.h"
#include "fiscal/cte/model/REVuCTeImpostos.h"
#include "fiscal/cte/model/REVuCTePartes.h"
#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuXmlBase.h"

namespace cte {

class TCTe {
public:
    TCTe();
    ~TCTe();

    TInfCTe infCTe;
    TIde ide;
    // The compl group: "compl" is a word of the language (the operator ~), so the member is capitalised.
    TCompl Compl;
    TEmit emit;
    TToma toma;  // the taker as a group of its own (CT-e OS, simplified CT-e)
    TRem rem;
    TExped exped;
    TReceb receb;
    TDest dest;
    TVPrest vPrest;
    TImp imp;
    TInfCTeNorm infCTeNorm;  // normal and substitute CT-e, and the CT-e OS's part of it
    TInfCteComp infCteComp;  // layouts 2.00 and 3.00
    TInfCteCompCollection infCteComp10;  // layout 4.00
    TInfCteAnu infCteAnu;
    TautXMLCollection autXML;
    TinfRespTec infRespTec;
    TinfCTeSupl infCTeSupl;
    TEnderEmit origem;   // GTV-e
    TEnderEmit destino;  // GTV-e
    TdetGTV detGTV;
    TInfCarga infCarga;  // simplified CT-e
    TdetCollection det;  // simplified CT-e
    TinfModal infModal;  // simplified CT-e
    TCobr cobr;          // simplified CT-e
    TInfCteSub infCteSub;  // simplified CT-e
    Ttotal total;          // simplified CT-e
    TpgtoVinc pgtoVinc;
    TProcCTe procCTe;  // the distribution document built after authorisation
    TSignature signature;
};

}  // namespace cte
