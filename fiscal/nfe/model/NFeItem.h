#pragma once
// One line of goods or services of an NF-e (det): the product with its detail lists, the taxes of
// the line and the line's closing texts. Quantities and classic values are Currency; the two unit
// prices are double so that they carry up to ten decimals.

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/nfe/model/NFeReforma.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// NVE: one nomenclature code of the product.
class TNVECollectionItem : public TNFeObjeto<TNVECollectionItem> {
public:
    std::string NVE;
};
using TNVECollection = TNFeLista<TNVECollectionItem>;

// adi: one addition of an import declaration.
class TAdiCollectionItem : public TNFeObjeto<TAdiCollectionItem> {
public:
    int nAdicao = 0, nSeqAdi = 0;
    std::string cFabricante;
    Currency vDescDI;
    std::string nDraw;
};
using TAdiCollection = TNFeLista<TAdiCollectionItem>;

// DI: an import declaration.
class TDICollectionItem : public TNFeObjeto<TDICollectionItem> {
public:
    std::string nDi;
    TDateTime dDi;
    std::string xLocDesemb, UFDesemb;
    TDateTime dDesemb;
    TdfeTipoViaTransp tpViaTransp = TdfeTipoViaTransp::tvMaritima;
    Currency vAFRMM;
    TdfeTipoIntermedio tpIntermedio = TdfeTipoIntermedio::tiContaPropria;
    std::string CNPJ, UFTerceiro, cExportador;
    TAdiCollection adi;
};
using TDICollection = TNFeLista<TDICollectionItem>;

// detExport: export data (nRE, chNFe and qExport make up exportInd).
class TdetExportCollectionItem : public TNFeObjeto<TdetExportCollectionItem> {
public:
    std::string nDraw, nRE, chNFe;
    Currency qExport;
};
using TdetExportCollection = TNFeLista<TdetExportCollectionItem>;

// rastro: one batch.
class TRastroCollectionItem : public TNFeObjeto<TRastroCollectionItem> {
public:
    std::string nLote;
    Currency qLote;
    TDateTime dFab, dVal;
    std::string cAgreg;
};
using TRastroCollection = TNFeLista<TRastroCollectionItem>;

// veicProd: a new vehicle.
class TveicProd : public TNFeObjeto<TveicProd> {
public:
    TdfeTipoOperacao tpOP = TdfeTipoOperacao::toVendaConcessionaria;
    std::string chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, nSerie, tpComb;
    std::string nMotor, CMT, dist;
    int anoMod = 0, anoFab = 0;
    std::string tpPint;
    int tpVeic = 0, espVeic = 0;
    std::string VIN;
    TdfeCondicaoVeiculo condVeic = TdfeCondicaoVeiculo::cvAcabado;
    std::string cMod, cCorDENATRAN;
    int lota = 0, tpRest = 0;

    // The printed fuel name of tpComb read as a decimal integer ("02" and "2" give "02 - GASOLINA");
    // tpComb unchanged outside 1 to 18 or when it is not an integer.
    std::string CombDescricao() const;
};

// med: a medicine.
class TMedCollectionItem : public TNFeObjeto<TMedCollectionItem> {
public:
    std::string cProdANVISA, xMotivoIsencao, nLote;
    Currency qLote;
    TDateTime dFab, dVal;
    Currency vPMC;
};
using TMedCollection = TNFeLista<TMedCollectionItem>;

// arma: a weapon.
class TArmaCollectionItem : public TNFeObjeto<TArmaCollectionItem> {
public:
    TdfeTipoArma tpArma = TdfeTipoArma::taUsoPermitido;
    std::string nSerie, nCano, descr;
};
using TArmaCollection = TNFeLista<TArmaCollectionItem>;

// CIDE of a fuel.
class TCIDE : public TNFeObjeto<TCIDE> {
public:
    Currency qBCProd, vAliqProd, vCIDE;
};
// ICMSComb.
class TICMSComb : public TNFeObjeto<TICMSComb> {
public:
    Currency vBCICMS, vICMS, vBCICMSST, vICMSST;
};
// ICMSInter.
class TICMSInter : public TNFeObjeto<TICMSInter> {
public:
    Currency vBCICMSSTDest, vICMSSTDest;
};
// ICMSCons.
class TICMSCons : public TNFeObjeto<TICMSCons> {
public:
    Currency vBCICMSSTCons, vICMSSTCons;
    std::string UFcons;
};
// encerrante: pump meter readings.
class Tencerrante : public TNFeObjeto<Tencerrante> {
public:
    int nBico = 0, nBomba = 0, nTanque = 0;
    Currency vEncIni, vEncFin;
};
// origComb: origin of the fuel.
class TorigCombCollectionItem : public TNFeObjeto<TorigCombCollectionItem> {
public:
    TindImport indImport = TindImport::iiNacional;
    int cUFOrig = 0;
    Currency pOrig;
};
using TorigCombCollection = TNFeLista<TorigCombCollectionItem>;

// comb: fuel.
class TComb : public TNFeObjeto<TComb> {
public:
    int cProdANP = 0;
    Currency pMixGN;
    std::string descANP;
    Currency pGLP, pGNn, pGNi, vPart;
    std::string CODIF;
    Currency qTemp;
    std::string UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TorigCombCollection origComb;
};

// gCred: a presumed ICMS credit.
class TCredPresumidoCollectionItem : public TNFeObjeto<TCredPresumidoCollectionItem> {
public:
    std::string cCredPresumido;
    double pCredPresumido = 0, vCredPresumido = 0;
};
using TCredPresumidoCollection = TNFeLista<TCredPresumidoCollectionItem>;

// prod: the product of the line.
class TProd : public TNFeObjeto<TProd> {
public:
    std::string cProd;
    int nItem = 0;  // the line number (the nItem attribute of det)
    std::string cEAN, cBarra, xProd, NCM;
    TNVECollection NVE;
    std::string EXTIPI, CFOP, uCom;
    Currency qCom;
    double vUnCom = 0;
    Currency vProd;
    std::string cEANTrib, cBarraTrib, uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete, vSeg, vDesc, vOutro;
    TdfeIndicadorTotal IndTot = TdfeIndicadorTotal::itSomaTotalNFe;
    TDICollection DI;
    std::string xPed, nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    std::string nRECOPI, nFCI, CEST;
    TdfeIndEscala indEscala = TdfeIndEscala::ieNenhum;
    std::string CNPJFab, cBenef;
    TCredPresumidoCollection CredPresumido;
    TIndicadorEx indBemMovelUsado = TIndicadorEx::tieNenhum;
    TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
};

// ICMS: the data of every ICMS variant of the layout in one object; the writer picks the variant
// from CST or CSOSN and the issuer's regime.
class TICMS : public TNFeObjeto<TICMS> {
public:
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    TCSTIcms CST = TCSTIcms::cstVazio;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
    TdfeDeterminacaoBaseIcms modBC = TdfeDeterminacaoBaseIcms::dbiMargemValorAgregado;
    Currency pRedBC, vBC, pICMS, vICMS;
    TdfeDeterminacaoBaseIcmsST modBCST = TdfeDeterminacaoBaseIcmsST::dbisPrecoTabelado;
    Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
    std::string UFST;
    Currency pBCOp, vBCSTRet, vICMSSTRet;
    TdfeMotivoDesoneracaoICMS motDesICMS = TdfeMotivoDesoneracaoICMS::mdiTaxi;
    Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif, vBCFCP, pFCP,
        vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST, pRedBCEfet, vBCEfet, pICMSEfet,
        vICMSEfet, vICMSSubstituto, vICMSSTDeson;
    TdfeMotivoDesoneracaoICMS motDesICMSST = TdfeMotivoDesoneracaoICMS::mdiTaxi;
    Currency pFCPDif, vFCPDif, vFCPEfet, adRemICMS, vICMSMono, qBCMono, adRemICMSReten, vICMSMonoReten,
        qBCMonoReten, pRedAdRem;
    TmotRedAdRem motRedAdRem = TmotRedAdRem::motTranspColetivo;
    Currency vICMSMonoOp, vICMSMonoDif, adRemICMSRet, vICMSMonoRet, qBCMonoRet;
    TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
    std::string cBenefRBC;
};

// IPI.
class TIPI : public TNFeObjeto<TIPI> {
public:
    std::string clEnq, CNPJProd, cSelo;
    int qSelo = 0;
    std::string cEnq;
    TdfeCstIpi CST = TdfeCstIpi::ipi00;
    Currency vBC, qUnid, vUnid, pIPI, vIPI;
};
// II (import tax).
class TII : public TNFeObjeto<TII> {
public:
    Currency vBc, vDespAdu, vII, vIOF;
};
// PIS.
class TPIS : public TNFeObjeto<TPIS> {
public:
    TCSTPis CST = TCSTPis::pis01;
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};
// PISST.
class TPISST : public TNFeObjeto<TPISST> {
public:
    Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
    TIndSomaPISST indSomaPISST = TIndSomaPISST::ispNenhum;
};
// COFINS.
class TCOFINS : public TNFeObjeto<TCOFINS> {
public:
    TCSTCofins CST = TCSTCofins::cof01;
    Currency vBC, pCOFINS, vCOFINS, vBCProd, vAliqProd, qBCProd;
};
// COFINSST.
class TCOFINSST : public TNFeObjeto<TCOFINSST> {
public:
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST = TIndSomaCOFINSST::iscNenhum;
};
// ISSQN of a service line.
class TISSQN : public TNFeObjeto<TISSQN> {
public:
    Currency vBC, vAliq, vISSQN;
    int cMunFG = 0;
    std::string cListServ;
    TdfeISSQNcSitTrib cSitTrib = TdfeISSQNcSitTrib::ISSQNcSitTribVazio;
    Currency vDeducao, vOutro, vDescIncond, vDescCond;
    TdfeindISSRet indISSRet = TdfeindISSRet::iirSim;
    Currency vISSRet;
    TdfeindISS indISS = TdfeindISS::iiExigivel;
    std::string cServico;
    int cMun = 0, cPais = 0;
    std::string nProcesso;
    TindIncentivo indIncentivo = TindIncentivo::iiSim;
};
// ICMSUFDest: the destination state's share.
class TICMSUFDest : public TNFeObjeto<TICMSUFDest> {
public:
    Currency vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
        vICMSUFDest, vICMSUFRemet;
};

// imposto: the taxes of the line.
class TImposto : public TNFeObjeto<TImposto> {
public:
    Currency vTotTrib;  // approximate total of taxes
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;      // the IS group
    TIBSCBS IBSCBS;
};

// obsCont or obsFisco of a line.
class TobsItem : public TNFeObjeto<TobsItem> {
public:
    std::string xCampo, xTexto;
};

// DFeReferenciado of a line.
class TDFeReferenciado : public TNFeObjeto<TDFeReferenciado> {
public:
    std::string chaveAcesso;
    int nItem = 0;
};

// det: one line of the document.
class TDetCollectionItem : public TNFeObjeto<TDetCollectionItem> {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol, vIPIDevol;  // impostoDevol
    std::string infAdProd;
    TobsItem obsCont, obsFisco;
    Currency vItem;
    TDFeReferenciado DFeReferenciado;
};
using TDetCollection = TNFeLista<TDetCollectionItem>;
