#pragma once
// The root groups that belong to particular kinds of document: the complemented CT-e's key or keys,
// the annulment, the GTV-e's values and vehicles, the simplified CT-e's deliveries, modal group and
// totals, and the payments linked to the service.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeCarga.h"
#include "fiscal/cte/model/REVuCTeImpostos.h"
#include "fiscal/cte/model/REVuCTeLacres.h"
#include "fiscal/cte/model/REVuCTeModais.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// infCteComp of layouts 2.00 and 3.00: one key.
class TInfCteComp {
public:
    std::string chave;
};
// infCteComp of layout 4.00, repeated (the writer warns past ten).
class TInfCteCompCollectionItem {
public:
    std::string chCTe;
};
using TInfCteCompCollection = TNFeLista<TInfCteCompCollectionItem>;

// infCteAnu.
class TInfCteAnu {
public:
    std::string chCTe;
    TDateTime dEmi;  // date of the taker's statement
};

// --- GTV-e ----------------------------------------------------------------------------------------

// infEspecie: the values carried of one species.
class TinfEspecieCollectionItem {
public:
    TEspecie tpEspecie = TEspecie::teNumerario;
    double vEspecie = 0;
    TtpNumerario tpNumerario = TtpNumerario::tnNacional;
    std::string xMoedaEstr;  // the foreign currency's name
};
using TinfEspecieCollection = TNFeLista<TinfEspecieCollectionItem>;
// infVeiculo.
class TinfVeiculoCollectionItem {
public:
    std::string placa, UF, RNTRC;
};
using TinfVeiculoCollection = TNFeLista<TinfVeiculoCollectionItem>;
// detGTV.
class TdetGTV {
public:
    TinfEspecieCollection infEspecie;
    double qCarga = 0;  // volumes or bags
    TinfVeiculoCollection infVeiculo;
};

// --- Simplified CT-e ------------------------------------------------------------------------------

// infNFeTranspParcial: an NF-e carried in part.
class TinfNFeTranspParcialCollectionItem {
public:
    std::string chNFe;
};
using TinfNFeTranspParcialCollection = TNFeLista<TinfNFeTranspParcialCollectionItem>;
// infdocAnt: an earlier CT-e of a delivery.
class TinfDocAntCollectionItem {
public:
    std::string chCTe;
    TtpPrest tpPrest = TtpPrest::tpTotal;
    TinfNFeTranspParcialCollection infNFeTranspParcial;
};
using TinfDocAntCollection = TNFeLista<TinfDocAntCollectionItem>;
// det: one delivery.
class TdetCollectionItem {
public:
    int cMunIni = 0;
    std::string xMunIni;
    int cMunFim = 0;
    std::string xMunFim;
    Currency vPrest, vRec;
    TCompCollection Comp;
    TInfNFeCollection infNFe;
    TinfDocAntCollection infdocAnt;
};
using TdetCollection = TNFeLista<TdetCollectionItem>;

// infModal of the simplified CT-e: its own groups, apart from those of infCTeNorm.
class TinfModal {
public:
    TRodo rodo;
    TAereo aereo;
    TAquav aquav;
};

// total.
class Ttotal {
public:
    Currency vTPrest, vTRec;
};

// --- Linked payments ------------------------------------------------------------------------------

class TpgtoCollectionItem {
public:
    std::string tpMeioPgto;   // two characters
    std::string CNPJReceb;
    std::string CNPJBasePSP;  // eight digits
    int nPag = 0;             // attribute of pgto
    std::string idTransacao;  // attribute of pgto
};
using TpgtoCollection = TNFeLista<TpgtoCollectionItem>;
// pgtoVinc.
class TpgtoVinc {
public:
    TpgtoCollection pgto;
};

}  // namespace cte
