#pragma once
// The transport-mode groups: road (rodo), road passenger transport of the CT-e OS (rodoOS), air
// (aereo) with the dangerous goods, waterway (aquav) with its containers, rail (ferrov), pipeline
// (duto) and multimodal. The document's ide/modal says which applies; the model holds them all.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeLacres.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

// --- Road -----------------------------------------------------------------------------------------

// emiOcc: the issuer of a collection order.
class TEmiOCC {
public:
    std::string CNPJ, cInt, IE, UF, fone;
};
// occ: a collection order.
class TOccCollectionItem {
public:
    std::string serie;
    int nOcc = 0;
    TDateTime dEmi;
    TEmiOCC emiOcc;
};
using TOccCollection = TNFeLista<TOccCollectionItem>;

// valePed: a toll voucher.
class TValePedCollectionItem {
public:
    std::string CNPJForn, nCompra, CNPJPg;
    Currency vValePed;
};
using TValePedCollection = TNFeLista<TValePedCollectionItem>;

// prop: the owner of a vehicle the carrier does not own.
class TProp {
public:
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};
// veic.
class TVeicCollectionItem {
public:
    std::string cInt, RENAVAM, placa;
    int tara = 0, capKG = 0, capM3 = 0;
    TdcteTipoPropriedade tpProp = TdcteTipoPropriedade::tpProprio;
    TdcteTipoVeiculo tpVeic = TdcteTipoVeiculo::tvTracao;
    TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    std::string UF;
    TProp Prop;
};
using TVeicCollection = TNFeLista<TVeicCollectionItem>;

// moto: a driver.
class TMotoCollectionItem {
public:
    std::string xNome, CPF;
};
using TMotoCollection = TNFeLista<TMotoCollectionItem>;

// rodo. dPrev, lota and CIOT are written for layout 2.00 only.
class TRodo {
public:
    std::string RNTRC;
    TDateTime dPrev;
    TdcteLotacao lota = TdcteLotacao::ltNao;
    std::string CIOT;
    TOccCollection occ;
    TValePedCollection valePed;
    TVeicCollection veic;
    TLacreCollection lacRodo;
    TMotoCollection moto;
};

// --- Road passenger transport (CT-e OS) -----------------------------------------------------------

class TPropOS {
public:
    std::string CNPJCPF, TAF, NroRegEstadual, xNome, IE, UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};
class TVeicOS {
public:
    std::string placa, RENAVAM;
    TPropOS prop;
    std::string UF;
};
class TinfFretamento {
public:
    TtpFretamento tpFretamento = TtpFretamento::tfNenhum;
    TDateTime dhViagem;
};
// rodoOS.
class TRodoOS {
public:
    std::string TAF, NroRegEstadual;
    TVeicOS veic;
    TinfFretamento infFretamento;
};

// --- Air, and the dangerous goods -----------------------------------------------------------------

class TTarifa {
public:
    std::string CL, cTar;
    Currency vTar;
};
// cInfManu: one handling information code.
class TpInfManuCollectionItem {
public:
    TpInfManu nInfManu = TpInfManu::imCEEAV;
};
using TpInfManuCollection = TNFeLista<TpInfManuCollectionItem>;
class TNatCarga {
public:
    std::string xDime;
    TpInfManuCollection cinfManu;
    std::string cIMP;
};
// peri: one dangerous good (air modal and infCTeNorm).
class TPeriCollectionItem {
public:
    std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo, pontoFulgor, qTotEmb;
    TpUniMed uniAP = TpUniMed::umKG;
};
using TPeriCollection = TNFeLista<TPeriCollectionItem>;
// aereo.
class TAereo {
public:
    int nMinu = 0;
    std::string nOCA;
    TDateTime dPrevAereo;
    std::string xLAgEmi, IdT;
    TTarifa tarifa;
    TNatCarga natCarga;
    TPeriCollection peri;
};

// --- Waterway -------------------------------------------------------------------------------------

class TBalsaCollectionItem {
public:
    std::string xBalsa;
};
using TBalsaCollection = TNFeLista<TBalsaCollectionItem>;
class TInfNFAquavCollectionItem {
public:
    std::string serie, nDoc;
    double unidRat = 0;
};
using TInfNFAquavCollection = TNFeLista<TInfNFAquavCollectionItem>;
class TInfNFeAquavCollectionItem {
public:
    std::string chave;
    double unidRat = 0;
};
using TInfNFeAquavCollection = TNFeLista<TInfNFeAquavCollectionItem>;
// The documents carried in a container.
class TInfDocAquav {
public:
    TInfNFAquavCollection infNF;
    TInfNFeAquavCollection infNFe;
};
// detCont: a container.
class TdetContCollectionItem {
public:
    std::string nCont;
    TLacreCollection Lacre;
    TInfDocAquav infDoc;
};
using TdetContCollection = TNFeLista<TdetContCollectionItem>;
// aquav.
class TAquav {
public:
    Currency vPrest;  // the AFRMM base
    Currency vAFRMM;
    std::string nBooking, nCtrl, xNavio;
    TBalsaCollection balsa;
    std::string nViag;
    TdcteDirecao direc = TdcteDirecao::drNorte;
    std::string prtEmb, prtTrans, prtDest;
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    std::string irin;
    TdetContCollection detCont;
};

// --- Rail -----------------------------------------------------------------------------------------

class TTrafMut {
public:
    TdcteTrafegoMutuo respFat = TdcteTrafegoMutuo::tmOrigem;
    TdcteTrafegoMutuo ferrEmi = TdcteTrafegoMutuo::tmOrigem;
    Currency vFrete;
    std::string chCTeFerroOrigem;
};
class TEnderFerro {
public:
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF;
};
// ferroEnv: another railway involved.
class TFerroEnvCollectionItem {
public:
    std::string CNPJ, cInt, IE, xNome;
    TEnderFerro enderFerro;
};
using TFerroEnvCollection = TNFeLista<TFerroEnvCollectionItem>;
// detVag: a wagon.
class TDetVagCollectionItem {
public:
    int nVag = 0;
    Currency cap;  // tons
    std::string tpVag;
    Currency pesoR, pesoBC;
};
using TDetVagCollection = TNFeLista<TDetVagCollectionItem>;
// ferrov.
class TFerrov {
public:
    TdcteTipoTrafego tpTraf = TdcteTipoTrafego::ttProprio;
    TTrafMut trafMut;
    std::string fluxo, idTrem;
    Currency vFrete;
    TFerroEnvCollection ferroEnv;
    TDetVagCollection detVag;
};

// --- Pipeline and multimodal ----------------------------------------------------------------------

// duto. classDuto and tpContratacao start at their empty codes, which write nothing.
class TDuto {
public:
    Currency vTar;
    TDateTime dIni, dFim;
    TclassDuto classDuto = TclassDuto::tcdNenhum;
    TtpContratacao tpContratacao = TtpContratacao::tcNenhum;
    std::string codPontoEntrada, codPontoSaida, nContrato;
};

// multimodal.
class TMultimodal {
public:
    std::string COTM;
    TdfeindNegociavel indNegociavel = TdfeindNegociavel::inNaoNegociavel;
    std::string xSeg, CNPJ, nApol, nAver;
};

}  // namespace cte
