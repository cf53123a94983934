#pragma once
// The document-level groups of an NF-e after the lines: totals, transport, billing, payments, the
// intermediary, additional information, export and purchase data, sugar-cane supply, the NFC-e
// supplement, the party responsible for the issuing software, agricultural data and the issuing
// application's signature block.

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/nfe/model/NFeReforma.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

// ICMSTot.
class TICMSTot : public TNFeObjeto<TICMSTot> {
public:
    Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST,
        vFCPSTRet, vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib,
        vICMSMono, vICMSMonoReten, vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
};
// ISSQNtot.
class TISSQNtot : public TNFeObjeto<TISSQNtot> {
public:
    Currency vServ, vBC, vISS, vPIS, vCOFINS;
    TDateTime dCompet;
    Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
    TRegTribISSQN cRegTrib = TRegTribISSQN::RTISSMicroempresaMunicipal;
};
// retTrib: withheld taxes.
class TretTrib : public TNFeObjeto<TretTrib> {
public:
    Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};
// total.
class TTotal : public TNFeObjeto<TTotal> {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    double vNFTot = 0;  // document total including the reform taxes
};

// transporta: the carrier.
class TTransporta : public TNFeObjeto<TTransporta> {
public:
    std::string CNPJCPF, xNome, IE, xEnder, xMun, UF;
};
// retTransp: ICMS withheld on transport.
class TretTransp : public TNFeObjeto<TretTransp> {
public:
    Currency vServ, vBCRet, pICMSRet, vICMSRet;
    std::string CFOP;
    int cMunFG = 0;
};
// veicTransp.
class TveicTransp : public TNFeObjeto<TveicTransp> {
public:
    std::string placa, UF, RNTC;
};
// reboque: one trailer.
class TReboqueCollectionItem : public TNFeObjeto<TReboqueCollectionItem> {
public:
    std::string placa, UF, RNTC;
};
using TReboqueCollection = TNFeLista<TReboqueCollectionItem>;
// lacres: one seal.
class TLacresCollectionItem : public TNFeObjeto<TLacresCollectionItem> {
public:
    std::string nLacre;
};
using TLacresCollection = TNFeLista<TLacresCollectionItem>;
// vol: one set of volumes.
class TVolCollectionItem : public TNFeObjeto<TVolCollectionItem> {
public:
    int qVol = 0;
    std::string esp, marca, nVol;
    Currency pesoL, pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TNFeLista<TVolCollectionItem>;
// transp.
class TTransp : public TNFeObjeto<TTransp> {
public:
    TdfeModalidadeFrete modFrete = TdfeModalidadeFrete::mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    std::string vagao, balsa;
};

// fat: the invoice.
class TFat : public TNFeObjeto<TFat> {
public:
    std::string nFat;
    Currency vOrig, vDesc, vLiq;
};
// dup: one instalment.
class TDupCollectionItem : public TNFeObjeto<TDupCollectionItem> {
public:
    std::string nDup;
    TDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TNFeLista<TDupCollectionItem>;
// cobr: billing.
class TCobr : public TNFeObjeto<TCobr> {
public:
    TFat Fat;
    TDupCollection Dup;
};

// detPag: one payment (tpIntegra, CNPJ, tBand and cAut make up card).
class TpagCollectionItem : public TNFeObjeto<TpagCollectionItem> {
public:
    TdfeIndicadorPagamento indPag = TdfeIndicadorPagamento::ipNenhum;
    TdfeFormaPagamento tPag = TdfeFormaPagamento::fpDinheiro;
    std::string xPag;
    Currency vPag;
    TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
    std::string CNPJ;
    // A brand not informed is kDfeNaoInformado, outside the declared values.
    TdfeBandeiraCartao tBand = static_cast<TdfeBandeiraCartao>(kDfeNaoInformado);
    std::string cAut;
    TDateTime dPag;
    std::string CNPJPag, UFPag, CNPJReceb, idTermPag;
};
// pag: the payments and the change given.
class TpagCollection : public TNFeLista<TpagCollectionItem> {
public:
    Currency vTroco;

    // Copies vTroco, then the payments.
    void Assign(const TpagCollection& source) { *this = source; }
};

// infIntermed.
class TinfIntermed : public TNFeObjeto<TinfIntermed> {
public:
    std::string CNPJ, idCadIntTran;
};

// obsCont of the document.
class TobsContCollectionItem : public TNFeObjeto<TobsContCollectionItem> {
public:
    std::string xCampo, xTexto;
};
using TobsContCollection = TNFeLista<TobsContCollectionItem>;
// obsFisco of the document.
class TobsFiscoCollectionItem : public TNFeObjeto<TobsFiscoCollectionItem> {
public:
    std::string xCampo, xTexto;
};
using TobsFiscoCollection = TNFeLista<TobsFiscoCollectionItem>;
// procRef: a referenced process.
class TprocRefCollectionItem : public TNFeObjeto<TprocRefCollectionItem> {
public:
    std::string nProc;
    TdfeIndicadorProcesso indProc = TdfeIndicadorProcesso::ipSEFAZ;
    TtpAto tpAto = TtpAto::taNenhum;
};
using TprocRefCollection = TNFeLista<TprocRefCollectionItem>;
// infAdic.
class TInfAdic : public TNFeObjeto<TInfAdic> {
public:
    std::string infAdFisco, infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

// exporta (UFembarq and xLocEmbarq belong to the older layout).
class TExporta : public TNFeObjeto<TExporta> {
public:
    std::string UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};
// compra.
class TCompra : public TNFeObjeto<TCompra> {
public:
    std::string xNEmp, xPed, xCont;
};

// forDia: one day of sugar-cane supply.
class TForDiaCollectionItem : public TNFeObjeto<TForDiaCollectionItem> {
public:
    int dia = 0;
    Currency qtde;
};
using TForDiaCollection = TNFeLista<TForDiaCollectionItem>;
// deduc: one deduction.
class TDeducCollectionItem : public TNFeObjeto<TDeducCollectionItem> {
public:
    std::string xDed;
    Currency vDed;
};
using TDeducCollection = TNFeLista<TDeducCollectionItem>;
// cana.
class Tcana : public TNFeObjeto<Tcana> {
public:
    std::string safra, ref;
    TForDiaCollection fordia;
    double qTotMes = 0, qTotAnt = 0, qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor, vTotDed, vLiqFor;
};

// infNFeSupl (NFC-e).
class TinfNFeSupl : public TNFeObjeto<TinfNFeSupl> {
public:
    std::string qrCode;    // the QR-code text
    std::string urlChave;  // the consultation address
};

// infRespTec: the party responsible for the issuing software.
class TinfRespTec : public TNFeObjeto<TinfRespTec> {
public:
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    std::string hashCSRT;
};

// defensivo: one pesticide prescription.
class TdefensivoCollectionItem : public TNFeObjeto<TdefensivoCollectionItem> {
public:
    std::string nReceituario, CPFRespTec;
};
using TdefensivoCollection = TNFeLista<TdefensivoCollectionItem>;
// guiaTransito.
class TguiaTransito : public TNFeObjeto<TguiaTransito> {
public:
    std::string UFGuia;
    TtpGuia tpGuia = TtpGuia::tpgNenhum;
    std::string serieGuia, nGuia;
};
// agropecuario.
class Tagropecuario : public TNFeObjeto<Tagropecuario> {
public:
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;
};

// infPAA: signature block of the issuing application.
class TinfPAA : public TNFeObjeto<TinfPAA> {
public:
    std::string CNPJPAA, SignatureValue, Modulus, Exponent;
};
