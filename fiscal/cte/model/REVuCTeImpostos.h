#pragma once
// The service values with their components (vPrest) and the taxes on them (imp): the seven shapes of
// the ICMS, the ICMS shared with the destination state, the federal taxes and the reform's IBS and
// CBS. Every shape is held at once; SituTrib names the one the writer takes. Money of the older groups
// is Currency; vICMSDeson, vTotDFe and the IBS and CBS values are double. The model totals nothing.

#include "fiscal/cte/model/REVuCTeLacres.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"

#include <string>

namespace cte {

// One component of the service value (also of a simplified CT-e's delivery).
class TCompCollectionItem {
public:
    std::string xNome;
    Currency vComp;
};
using TCompCollection = TNFeLista<TCompCollectionItem>;

// vPrest.
class TVPrest {
public:
    Currency vTPrest;  // total value of the service
    Currency vRec;     // amount to receive
    TCompCollection Comp;
};

class TCST00 {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    Currency vBC, pICMS, vICMS;
};
class TCST20 {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    Currency pRedBC, vBC, pICMS, vICMS;
    double vICMSDeson = 0;
    std::string cBenef;
};
class TCST45 {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    double vICMSDeson = 0;
    std::string cBenef;
};
class TCST60 {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    Currency vBCSTRet, vICMSSTRet, pICMSSTRet, vCred;
    double vICMSDeson = 0;
    std::string cBenef;
};
class TCST90 {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    Currency pRedBC, vBC, pICMS, vICMS, vCred;
    double vICMSDeson = 0;
    std::string cBenef;
};
class TICMSOutraUF {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    Currency pRedBCOutraUF, vBCOutraUF, pICMSOutraUF, vICMSOutraUF;
    double vICMSDeson = 0;
    std::string cBenef;
};
class TICMSSN {
public:
    TCSTIcms CST = TCSTIcms::cstVazio;
    int indSN = 0;  // 1 when the issuer is in the Simples Nacional
};

// ICMS: the CST that selects the shape, and the seven shapes.
class TICMS {
public:
    TCSTIcms SituTrib = TCSTIcms::cstVazio;
    TCST00 ICMS00;
    TCST20 ICMS20;
    TCST45 ICMS45;
    TCST60 ICMS60;
    TCST90 ICMS90;
    TICMSOutraUF ICMSOutraUF;
    TICMSSN ICMSSN;
};

// ICMSUFFim: the ICMS shared with the state where the service ends.
class TICMSUFFim {
public:
    Currency vBCUFFim, pFCPUFFim, pICMSUFFim, pICMSInter, pICMSInterPart, vFCPUFFim, vICMSUFFim, vICMSUFIni;
};

// infTribFed.
class TinfTribFed {
public:
    Currency vPIS, vCOFINS, vIR, vINSS, vCSLL;
};

class TgDif {
public:
    double pDif = 0, vDif = 0;
};
class TgDevTrib {
public:
    double vDevTrib = 0;
};
class TgRed {
public:
    double pRedAliq = 0, pAliqEfet = 0;
};
// The state share of the IBS.
class TgIBSUFValores {
public:
    double pIBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBS = 0;
};
// The municipal share of the IBS, of the same shape.
class TgIBSMunValores {
public:
    double pIBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBS = 0;
};
class TgCBSValores {
public:
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;
};
class TgTribRegular {
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    std::string cClassTribReg;
    double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0,
           pAliqEfetRegCBS = 0, vTribRegCBS = 0;
};
class TgTribCompraGov {
public:
    double pAliqIBSUF = 0, vTribIBSUF = 0, pAliqIBSMun = 0, vTribIBSMun = 0, pAliqCBS = 0, vTribCBS = 0;
};
class TgIBSCBS {
public:
    double vBC = 0, vIBS = 0;
    TgIBSUFValores gIBSUF;
    TgIBSMunValores gIBSMun;
    TgCBSValores gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};
class TgEstornoCred {
public:
    double vIBSEstCred = 0, vCBSEstCred = 0;
};
// IBSCBS: the reform's taxes.
class TIBSCBS {
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    std::string cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    TgIBSCBS gIBSCBS;
    TgEstornoCred gEstornoCred;
};

// imp.
class TImp {
public:
    TICMS ICMS;
    Currency vTotTrib;  // approximate total tax burden
    std::string infAdFisco;
    TICMSUFFim ICMSUFFim;
    TinfTribFed infTribFed;
    TIBSCBS IBSCBS;
    double vTotDFe = 0;  // total of the document with the reform taxes
};

}  // namespace cte
