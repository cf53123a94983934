#pragma once
// The documents a manifest carries, by unloading municipality (infDoc/infMunDescarga): CT-e, paper
// CT, NF-e, paper NF and other MDF-e, each with its transport units (and their cargo units, both
// sealed) and, for the electronic ones, its dangerous goods.

#include "fiscal/mdfe/model/REVuMDFeLacres.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe {

// infUnidCarga: a cargo unit.
class TinfUnidCargaCollectionItem {
public:
    bool operator==(const TinfUnidCargaCollectionItem&) const = default;
    TUnidCarga tpUnidCarga = TUnidCarga::ucContainer;
    std::string idUnidCarga;
    TlacresCollection lacUnidCarga;
    double qtdRat = 0;  // apportioned quantity
};
using TinfUnidCargaCollection = TNFeLista<TinfUnidCargaCollectionItem>;

// infUnidTransp: a transport unit with its seals and the cargo units inside it.
class TinfUnidTranspCollectionItem {
public:
    bool operator==(const TinfUnidTranspCollectionItem&) const = default;
    TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
    std::string idUnidTransp;
    TlacresCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;  // apportioned quantity
};
using TinfUnidTranspCTeCollection = TNFeLista<TinfUnidTranspCollectionItem>;

// peri: dangerous goods.
class TPeriCollectionItem {
public:
    bool operator==(const TPeriCollectionItem&) const = default;
    std::string nONU;       // UN number
    std::string xNomeAE;    // proper shipping name
    std::string xClaRisco;  // class and secondary risk
    std::string grEmb;      // packing group
    std::string qTotProd;   // total quantity of the product
    std::string qVolTipo;   // quantity and kind of volumes
};
using TPeriCTeCollection = TNFeLista<TPeriCollectionItem>;

// infEntregaParcial: the part of a CT-e's cargo delivered.
class TinfEntregaParcial {
public:
    bool operator==(const TinfEntregaParcial&) const = default;
    double qtdTotal = 0, qtdParcial = 0;
};

// infNFePrestParcial: an NF-e of a partly rendered CT-e.
class TinfNFePrestParcialCollectionItem {
public:
    bool operator==(const TinfNFePrestParcialCollectionItem&) const = default;
    std::string chNFe;
};
using TinfNFePrestParcialCollection = TNFeLista<TinfNFePrestParcialCollectionItem>;

// infCTe: a CT-e carried.
class TinfCTeCollectionItem {
public:
    bool operator==(const TinfCTeCollectionItem&) const = default;
    std::string chCTe;
    std::string SegCodBarra;   // second bar code
    std::string indReentrega;  // re-delivery indicator
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
    TinfEntregaParcial infEntregaParcial;
    TIndicadorEx indPrestacaoParcial = TIndicadorEx::tieNenhum;
    TinfNFePrestParcialCollection infNFePrestParcial;
};
using TinfCTeCollection = TNFeLista<TinfCTeCollectionItem>;

// infCT: a paper CT carried.
class TinfCTCollectionItem {
public:
    bool operator==(const TinfCTCollectionItem&) const = default;
    std::string nCT;
    int serie = 0, subser = 0;
    TDateTime dEmi;
    Currency vCarga;
    TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfCTCollection = TNFeLista<TinfCTCollectionItem>;

// infNFe: an NF-e carried.
class TinfNFeCollectionItem {
public:
    bool operator==(const TinfNFeCollectionItem&) const = default;
    std::string chNFe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
using TinfNFeCollection = TNFeLista<TinfNFeCollectionItem>;

// infNF: a paper NF carried.
class TinfNFCollectionItem {
public:
    bool operator==(const TinfNFCollectionItem&) const = default;
    std::string CNPJ, UF;
    int nNF = 0, serie = 0;
    TDateTime dEmi;
    Currency vNF;
    int PIN = 0;  // SUFRAMA PIN
    TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfNFCollection = TNFeLista<TinfNFCollectionItem>;

// infMDFeTransp: another MDF-e carried.
class TinfMDFeTranspCollectionItem {
public:
    bool operator==(const TinfMDFeTranspCollectionItem&) const = default;
    std::string chMDFe, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
using TinfMDFeTranspCollection = TNFeLista<TinfMDFeTranspCollectionItem>;

// infMunDescarga: an unloading municipality and the documents unloaded there.
class TinfMunDescargaCollectionItem {
public:
    bool operator==(const TinfMunDescargaCollectionItem&) const = default;
    int cMunDescarga = 0;  // IBGE code
    std::string xMunDescarga;
    TinfCTeCollection infCTe;
    TinfCTCollection infCT;
    TinfNFeCollection infNFe;
    TinfNFCollection infNF;
    TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TNFeLista<TinfMunDescargaCollectionItem>;

// infDoc.
class TinfDoc {
public:
    bool operator==(const TinfDoc&) const = default;
    TinfMunDescargaCollection infMunDescarga;
};

}  // namespace mdfe
