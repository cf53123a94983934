#pragma once
// The groups of the consumption-tax reform: per line the selective tax (IS) and the IBS/CBS group
// with its rates, deferrals, returns, reductions, single-phase taxation, credit transfers,
// adjustments, reversals and presumed credits; per document the IS and IBS/CBS totals. Every
// amount, rate and quantity here is a double, as the layout's reform values are; every group object
// exists even when the document does not use it (the writer decides from the values).

#include "fiscal/common/dfe/NFeLista.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/DateTime.h"

#include <string>

// IS: the selective tax of one line.
class TgIS : public TNFeObjeto<TgIS> {
public:
    std::string CSTIS;
    std::string cClassTribIS;
    double vBCIS = 0, pIS = 0, pISEspec = 0;
    std::string uTrib;
    double qTrib = 0, vIS = 0;
};

// gDif: deferral.
class TgDif : public TNFeObjeto<TgDif> {
public:
    double pDif = 0, vDif = 0;
};
// gDevTrib: tax returned.
class TgDevTrib : public TNFeObjeto<TgDevTrib> {
public:
    double vDevTrib = 0;
};
// gRed: rate reduction.
class TgRed : public TNFeObjeto<TgRed> {
public:
    double pRedAliq = 0, pAliqEfet = 0;
};

// gIBSUF: the state's IBS.
class TgIBSUF : public TNFeObjeto<TgIBSUF> {
public:
    double pIBSUF = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSUF = 0;
};
// gIBSMun: the municipality's IBS.
class TgIBSMun : public TNFeObjeto<TgIBSMun> {
public:
    double pIBSMun = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSMun = 0;
};
// gCBS.
class TgCBS : public TNFeObjeto<TgCBS> {
public:
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;
};

// gTribRegular: the regular taxation when a special one applies.
class TgTribRegular : public TNFeObjeto<TgTribRegular> {
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    std::string cClassTribReg;
    double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0, vTribRegCBS = 0;
};
// gTribCompraGov: a purchase by a government body.
class TgTribCompraGov : public TNFeObjeto<TgTribCompraGov> {
public:
    double pAliqIBSUF = 0, vTribIBSUF = 0, pAliqIBSMun = 0, vTribIBSMun = 0, pAliqCBS = 0, vTribCBS = 0;
};

// gIBSCBS: the rates and values of the line.
class TgIBSCBS : public TNFeObjeto<TgIBSCBS> {
public:
    double vBC = 0, vIBS = 0;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};

// The single-phase groups.
class TgMonoPadrao : public TNFeObjeto<TgMonoPadrao> {
public:
    double qBCMono = 0, adRemIBS = 0, adRemCBS = 0, vIBSMono = 0, vCBSMono = 0;
};
class TgMonoReten : public TNFeObjeto<TgMonoReten> {
public:
    double qBCMonoReten = 0, adRemIBSReten = 0, vIBSMonoReten = 0, adRemCBSReten = 0, vCBSMonoReten = 0;
};
class TgMonoRet : public TNFeObjeto<TgMonoRet> {
public:
    double qBCMonoRet = 0, adRemIBSRet = 0, vIBSMonoRet = 0, adRemCBSRet = 0, vCBSMonoRet = 0;
};
class TgMonoDif : public TNFeObjeto<TgMonoDif> {
public:
    double pDifIBS = 0, vIBSMonoDif = 0, pDifCBS = 0, vCBSMonoDif = 0;
};
// gIBSCBSMono: single-phase taxation of the line.
class TgIBSCBSMono : public TNFeObjeto<TgIBSCBSMono> {
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    double vTotIBSMonoItem = 0, vTotCBSMonoItem = 0;
};

// gTransfCred: credit transfer.
class TgTransfCred : public TNFeObjeto<TgTransfCred> {
public:
    double vIBS = 0, vCBS = 0;
};
// gAjusteCompet: adjustment of a period of assessment.
class TgAjusteCompet : public TNFeObjeto<TgAjusteCompet> {
public:
    TDateTime competApur;
    double vIBS = 0, vCBS = 0;
};
// gEstornoCred: credit reversal (line and totals).
class TgEstornoCred : public TNFeObjeto<TgEstornoCred> {
public:
    double vIBSEstCred = 0, vCBSEstCred = 0;
};
// gIBSCredPres or gCBSCredPres: one presumed credit.
class TgIBSCBSCredPres : public TNFeObjeto<TgIBSCBSCredPres> {
public:
    double pCredPres = 0, vCredPres = 0, vCredPresCondSus = 0;
};
// gCredPresOper: the presumed credits of the operation.
class TgCredPresOper : public TNFeObjeto<TgCredPresOper> {
public:
    double vBCCredPres = 0;
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
};
// gCredPresIBSZFM: presumed IBS credit of the Manaus free-trade zone.
class TCredPresIBSZFM : public TNFeObjeto<TCredPresIBSZFM> {
public:
    TDateTime competApur;
    TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
    double vCredPresIBSZFM = 0;
};

// IBSCBS: the IBS and CBS of one line.
class TIBSCBS : public TNFeObjeto<TIBSCBS> {
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    std::string cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

// --- Document totals ------------------------------------------------------------------------------

// ISTot.
class TISTot : public TNFeObjeto<TISTot> {
public:
    double vIS = 0;
};
// gIBSUF within gIBS of the totals.
class TgIBSUFTot : public TNFeObjeto<TgIBSUFTot> {
public:
    double vDif = 0, vDevTrib = 0, vIBSUF = 0;
};
// gIBSMun within gIBS of the totals.
class TgIBSMunTot : public TNFeObjeto<TgIBSMunTot> {
public:
    double vDif = 0, vDevTrib = 0, vIBSMun = 0;
};
// gIBS of the totals.
class TgIBSTot : public TNFeObjeto<TgIBSTot> {
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    double vIBS = 0, vCredPres = 0, vCredPresCondSus = 0;
};
// gCBS of the totals.
class TgCBSTot : public TNFeObjeto<TgCBSTot> {
public:
    double vDif = 0, vDevTrib = 0, vCBS = 0, vCredPres = 0, vCredPresCondSus = 0;
};
// gMono of the totals.
class TgMono : public TNFeObjeto<TgMono> {
public:
    double vIBSMono = 0, vCBSMono = 0, vIBSMonoReten = 0, vCBSMonoReten = 0, vIBSMonoRet = 0, vCBSMonoRet = 0;
};
// IBSCBSTot.
class TIBSCBSTot : public TNFeObjeto<TIBSCBSTot> {
public:
    double vBCIBSCBS = 0;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
    TgEstornoCred gEstornoCred;
};
