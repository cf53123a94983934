#pragma once
// The groups of a normal CT-e's contents beside its cargo and modes: the new vehicles carried, the
// billing, the substitution of an earlier CT-e, the globalised remark and the linked multimodal
// services; and the CT-e OS's own: the service, the referenced documents and the linked GTV-e. The
// simplified CT-e carries cobr and infCteSub at the root with these same classes.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeLacres.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// veicNovos: a new vehicle carried.
class TVeicNovosCollectionItem {
public:
    std::string chassi, cCor, xCor, cMod;
    Currency vUnit, vFrete;
};
using TVeicNovosCollection = TNFeLista<TVeicNovosCollectionItem>;

// fat.
class TFat {
public:
    std::string nFat;
    Currency vOrig, vDesc, vLiq;
};
// dup: one instalment.
class TDupCollectionItem {
public:
    std::string nDup;
    TDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TNFeLista<TDupCollectionItem>;
// cobr.
class TCobr {
public:
    TFat fat;
    TDupCollection dup;
};

// refNF: a paper document of the taker; series, sub-series and number are integers here.
class TRefNF {
public:
    std::string CNPJCPF, modelo;
    int serie = 0, subserie = 0, nro = 0;
    Currency valor;
    TDateTime dEmi;
};
// tomaICMS: the document of a taker who pays ICMS.
class TTomaICMS {
public:
    std::string refNFe;
    TRefNF refNF;
    std::string refCte;
};
// tomaNaoICMS.
class TTomaNaoICMS {
public:
    std::string refCteAnu;
};
// infCteSub.
class TInfCteSub {
public:
    std::string chCte, refCteAnu;
    TTomaICMS tomaICMS;
    TTomaNaoICMS tomaNaoICMS;
    TIndicador indAlteraToma = TIndicador::tiNao;
};

// infGlobalizado.
class TInfGlobalizado {
public:
    std::string xObs;
};

class TInfCTeMultimodalCollectionItem {
public:
    std::string chCTeMultimodal;
};
using TInfCTeMultimodalCollection = TNFeLista<TInfCTeMultimodalCollectionItem>;
// infServVinc.
class TInfServVinc {
public:
    TInfCTeMultimodalCollection infCTeMultimodal;
};

// infServico of the CT-e OS.
class TInfServico {
public:
    std::string xDescServ;
    Currency qCarga;
};

// infDocRef of the CT-e OS: series, sub-series and number are text here.
class TinfDocRefCollectionItem {
public:
    std::string nDoc, serie, subserie;
    TDateTime dEmi;
    Currency vDoc;
    std::string chBPe;
};
using TinfDocRefCollection = TNFeLista<TinfDocRefCollectionItem>;

// A component of a linked GTV-e.
class TinfGTVeCompCollectionItem {
public:
    TtpComp tpComp = TtpComp::tcCustodia;
    Currency vComp;
    std::string xComp;  // description when tcOutros
};
using TinfGTVeCompCollection = TNFeLista<TinfGTVeCompCollectionItem>;
// infGTVe: a GTV-e linked to a CT-e OS.
class TinfGTVeCollectionItem {
public:
    std::string chCTe;
    TinfGTVeCompCollection Comp;
};
using TinfGTVeCollection = TNFeLista<TinfGTVeCollectionItem>;

}  // namespace cte
