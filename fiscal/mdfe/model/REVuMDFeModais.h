#pragma once
// The four modals of a manifest: road (rodo, with its ANTT group of registration, CIOT, contracting
// parties, toll vouchers and payments, the traction vehicle with its drivers, the trailers and the
// road seals), air (aereo), waterway (aquav, with its terminals, convoy and empty units) and rail
// (ferrov, with its wagons). Ide.modal tells which one the manifest carries; all four are always there.

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"
#include "fiscal/mdfe/model/REVuMDFeLacres.h"
#include "fiscal/mdfe/model/REVuMDFePagamento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe {

// --- Road -----------------------------------------------------------------------------------------

// infCIOT: a transport operation code and who answers for it.
class TinfCIOTCollectionItem {
public:
    bool operator==(const TinfCIOTCollectionItem&) const = default;
    std::string CIOT, CNPJCPF;
};
using TinfCIOTCollection = TNFeLista<TinfCIOTCollectionItem>;

// infContrato.
class TinfContrato {
public:
    bool operator==(const TinfContrato&) const = default;
    std::string NroContrato;  // the carrier's contract number
    Currency vContratoGlobal;
};

// infContratante: a contracting party.
class TinfContratanteCollectionItem {
public:
    bool operator==(const TinfContratanteCollectionItem&) const = default;
    std::string xNome, CNPJCPF, idEstrangeiro;
    TinfContrato infContrato;
};
using TinfContratanteCollection = TNFeLista<TinfContratanteCollectionItem>;

// disp: one toll voucher.
class TdispCollectionItem {
public:
    bool operator==(const TdispCollectionItem&) const = default;
    std::string CNPJForn;  // the supplier's CNPJ
    std::string CNPJPg;    // the payer's CNPJ or CPF
    std::string nCompra;   // the purchase receipt
    Currency vValePed;
    TtpValePed tpValePed = TtpValePed::tvpNenhum;
};
using TdispCollection = TNFeLista<TdispCollectionItem>;

// valePed: the toll vouchers (of the road modal in layout 1.00, of infANTT in 3.00).
class TvalePed {
public:
    bool operator==(const TvalePed&) const = default;
    TdispCollection disp;
    TcategCombVeic categCombVeic = TcategCombVeic::tcNenhum;
};

// infANTT (layout 3.00).
class TinfANTT {
public:
    bool operator==(const TinfANTT&) const = default;
    std::string RNTRC;
    TinfCIOTCollection infCIOT;
    TinfContratanteCollection infContratante;
    TvalePed valePed;
    TinfPagCollection infPag;
};

// prop: the owner of a vehicle that is not the issuer's.
class Tprop {
public:
    bool operator==(const Tprop&) const = default;
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

// condutor: a driver.
class TcondutorCollectionItem {
public:
    bool operator==(const TcondutorCollectionItem&) const = default;
    std::string xNome, CPF;
};
using TcondutorCollection = TNFeLista<TcondutorCollectionItem>;

// veicTracao: the traction vehicle.
class TveicTracao {
public:
    bool operator==(const TveicTracao&) const = default;
    std::string cInt;  // the issuer's own code of the vehicle
    std::string placa, RENAVAM;
    int tara = 0;   // kg
    int capKG = 0;  // kg
    int capM3 = 0;  // cubic metres
    Tprop prop;
    TcondutorCollection condutor;
    TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    std::string UF;  // where it is licensed
};

// veicReboque: a trailer (a traction vehicle's members but the drivers and the wheel set).
class TveicReboqueCollectionItem {
public:
    bool operator==(const TveicReboqueCollectionItem&) const = default;
    std::string cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    Tprop prop;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    std::string UF;
};
using TveicReboqueCollection = TNFeLista<TveicReboqueCollectionItem>;

// rodo.
class Trodo {
public:
    bool operator==(const Trodo&) const = default;
    std::string RNTRC;  // layout 1.00 (in 3.00 it is infANTT's)
    std::string CIOT;   // layout 1.00 (in 3.00 see infANTT.infCIOT)
    TinfANTT infANTT;   // layout 3.00
    TveicTracao veicTracao;
    TveicReboqueCollection veicReboque;
    TvalePed valePed;  // layout 1.00 (in 3.00 see infANTT.valePed)
    std::string codAgPorto;
    TlacresCollection lacRodo;  // layout 3.00
};

// --- Air ------------------------------------------------------------------------------------------

// aereo.
class Taereo {
public:
    bool operator==(const Taereo&) const = default;
    std::string nac, matr;  // nationality and registration marks of the aircraft
    std::string nVoo;
    std::string cAerEmb, cAerDes;  // aerodromes of departure and destination
    TDateTime dVoo;
};

// --- Waterway -------------------------------------------------------------------------------------

// infTermCarreg: a loading terminal.
class TinfTermCarregCollectionItem {
public:
    bool operator==(const TinfTermCarregCollectionItem&) const = default;
    std::string cTermCarreg, xTermCarreg;
};
using TinfTermCarregCollection = TNFeLista<TinfTermCarregCollectionItem>;

// infTermDescarreg: an unloading terminal.
class TinfTermDescarregCollectionItem {
public:
    bool operator==(const TinfTermDescarregCollectionItem&) const = default;
    std::string cTermDescarreg, xTermDescarreg;
};
using TinfTermDescarregCollection = TNFeLista<TinfTermDescarregCollectionItem>;

// infEmbComb: a vessel of the convoy.
class TinfEmbCombCollectionItem {
public:
    bool operator==(const TinfEmbCombCollectionItem&) const = default;
    std::string cEmbComb, xBalsa;
};
using TinfEmbCombCollection = TNFeLista<TinfEmbCombCollectionItem>;

// infUnidCargaVazia: an empty cargo unit.
class TinfUnidCargaVaziaCollectionItem {
public:
    bool operator==(const TinfUnidCargaVaziaCollectionItem&) const = default;
    std::string idUnidCargaVazia;
    TUnidCarga tpUnidCargaVazia = TUnidCarga::ucContainer;
};
using TinfUnidCargaVaziaCollection = TNFeLista<TinfUnidCargaVaziaCollectionItem>;

// infUnidTranspVazia: an empty transport unit.
class TinfUnidTranspVaziaCollectionItem {
public:
    bool operator==(const TinfUnidTranspVaziaCollectionItem&) const = default;
    std::string idUnidTranspVazia;
    TUnidTransp tpUnidTranspVazia = TUnidTransp::utRodoTracao;
};
using TinfUnidTranspVaziaCollection = TNFeLista<TinfUnidTranspVaziaCollectionItem>;

// aquav.
class Taquav {
public:
    bool operator==(const Taquav&) const = default;
    std::string CNPJAgeNav;  // the shipping agency
    std::string irin, tpEmb, cEmbar, xEmbar, nViagem;
    std::string cPrtEmb, cPrtDest, prtTrans;  // ports of embarkation, destination and transhipment
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    TinfTermCarregCollection infTermCarreg;
    TinfTermDescarregCollection infTermDescarreg;
    TinfEmbCombCollection infEmbComb;
    TinfUnidCargaVaziaCollection infUnidCargaVazia;
    TinfUnidTranspVaziaCollection infUnidTranspVazia;
    std::string MMSI;
};

// --- Rail -----------------------------------------------------------------------------------------

// vag: a wagon.
class TvagCollectionItem {
public:
    bool operator==(const TvagCollectionItem&) const = default;
    double pesoBC = 0, pesoR = 0;  // weights for the calculation and real, in tonnes
    std::string tpVag, serie;
    int nVag = 0;  // identification number
    int nSeq = 0;  // position in the train
    double TU = 0;  // useful tonnage
};
using TvagCollection = TNFeLista<TvagCollectionItem>;

// ferrov.
class Tferrov {
public:
    bool operator==(const Tferrov&) const = default;
    std::string xPref;  // the train's prefix
    TDateTime dhTrem;   // release of the train at its origin
    std::string xOri, xDest;
    int qVag = 0;
    TvagCollection vag;
};

}  // namespace mdfe
