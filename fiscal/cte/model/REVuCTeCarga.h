#pragma once
// The contents of a normal or substitute CT-e (infCTeNorm, of which the CT-e OS carries a part): the
// cargo and its quantities, the documents it travels with (paper invoices, NF-e, other documents and
// DC-e, each with its transport and cargo units and their seals), the earlier transport documents and
// the insurance, together with the modes and the other groups of infCTeNorm. The simplified CT-e
// reuses TInfCarga at the root and TInfNFeCollection in its deliveries.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeCobranca.h"
#include "fiscal/cte/model/REVuCTeLacres.h"
#include "fiscal/cte/model/REVuCTeModais.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// infQ: one quantity of the cargo.
class TInfQCollectionItem {
public:
    TUnidMed cUnid = TUnidMed::uM3;
    std::string tpMed;  // kind of measure ("PESO BRUTO")
    Currency qCarga;    // four decimal places
};
using TInfQCollection = TNFeLista<TInfQCollectionItem>;

// infCarga.
class TInfCarga {
public:
    Currency vCarga;
    std::string proPred, xOutCat;
    TInfQCollection infQ;
    Currency vCargaAverb;  // value for the insurance endorsement
};

// infUnidCarga: a cargo unit (of a document or inside a transport unit).
class TinfUnidCargaCollectionItem {
public:
    TUnidCarga tpUnidCarga = TUnidCarga::ucContainer;
    std::string idUnidCarga;
    TLacreCollection lacUnidCarga;
    double qtdRat = 0;
};
using TinfUnidCargaCollection = TNFeLista<TinfUnidCargaCollectionItem>;

// infUnidTransp: a transport unit with its seals and the cargo units inside it.
class TinfUnidTranspCollectionItem {
public:
    TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
    std::string idUnidTransp;
    TLacreCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;
};
using TinfUnidTranspCollection = TNFeLista<TinfUnidTranspCollectionItem>;

// infNF: a paper invoice.
class TInfNFCollectionItem {
public:
    std::string nRoma, nPed;
    TdcteModeloNF modelo = TdcteModeloNF::moNF011AAvulsa;
    std::string serie, nDoc;
    TDateTime dEmi;
    Currency vBC, vICMS, vBCST, vST, vProd, vNF;
    int nCFOP = 0;
    Currency nPeso;  // kilograms
    std::string PIN;
    TDateTime dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFCollection = TNFeLista<TInfNFCollectionItem>;

// infNFe: an NF-e.
class TInfNFeCollectionItem {
public:
    std::string chave, PIN;
    TDateTime dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFeCollection = TNFeLista<TInfNFeCollectionItem>;

// infOutros: another document.
class TInfOutrosCollectionItem {
public:
    TdcteTipoDocumento tpDoc = TdcteTipoDocumento::tdDeclaracao;
    std::string descOutros;  // description when tdOutros
    std::string nDoc;
    TDateTime dEmi;
    Currency vDocFisc;
    TDateTime dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfOutrosCollection = TNFeLista<TInfOutrosCollectionItem>;

// infDCe: a DC-e.
class TInfDCeCollectionItem {
public:
    std::string chave;
};
using TInfDCeCollection = TNFeLista<TInfDCeCollectionItem>;

// infDoc.
class TInfDoc {
public:
    TInfNFCollection infNF;
    TInfNFeCollection infNFe;
    TInfOutrosCollection infOutros;
    TInfDCeCollection infDCe;
};

// idDocAntPap: an earlier paper transport document.
class TIdDocAntPapCollectionItem {
public:
    TdcteTipoDocumentoAnterior tpDoc = TdcteTipoDocumentoAnterior::daCTRC;
    std::string serie, subser, nDoc;
    TDateTime dEmi;
};
using TIdDocAntPapCollection = TNFeLista<TIdDocAntPapCollectionItem>;
// idDocAntEle: an earlier electronic one; chave is written for layout 2.00, chCTe for later ones.
class TIdDocAntEleCollectionItem {
public:
    std::string chave, chCTe;
};
using TIdDocAntEleCollection = TNFeLista<TIdDocAntEleCollectionItem>;
class TIdDocAntCollectionItem {
public:
    TIdDocAntPapCollection idDocAntPap;
    TIdDocAntEleCollection idDocAntEle;
};
using TIdDocAntCollection = TNFeLista<TIdDocAntCollectionItem>;
// emiDocAnt: the issuer of earlier transport documents.
class TEmiDocAntCollectionItem {
public:
    std::string CNPJCPF, IE, UF, xNome;
    TIdDocAntCollection idDocAnt;
};
using TEmiDocAntCollection = TNFeLista<TEmiDocAntCollectionItem>;
// docAnt.
class TDocAnt {
public:
    TEmiDocAntCollection emiDocAnt;
};

// seg: one insurance (also of the CT-e OS).
class TSegCollectionItem {
public:
    TdcteRspSeg respSeg = TdcteRspSeg::rsRemetente;
    std::string xSeg, nApol, nAver;
    Currency vCarga;
};
using TSegCollection = TNFeLista<TSegCollectionItem>;

// infCTeNorm.
class TInfCTeNorm {
public:
    TInfCarga infCarga;
    TInfDoc infDoc;
    TDocAnt docAnt;
    TSegCollection seg;
    TRodo rodo;
    TRodoOS rodoOS;
    TAereo aereo;
    TAquav aquav;
    TFerrov ferrov;
    TDuto duto;
    TMultimodal multimodal;
    TPeriCollection peri;
    TVeicNovosCollection veicNovos;
    TCobr cobr;
    TInfCteSub infCteSub;
    TInfGlobalizado infGlobalizado;
    TInfServVinc infServVinc;
    TInfServico infServico;
    TinfDocRefCollection infDocRef;
    std::string refCTeCanc;  // a cancelled CT-e, for a CT-e OS of valuables transport
    TinfGTVeCollection infGTVe;
};

}  // namespace cte
