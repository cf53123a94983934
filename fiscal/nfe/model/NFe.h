#pragma once
// The NF-e (model 55) and NFC-e (model 65) document model: one plain class per group of the
// layout, one owning list per repeatable group, layouts 2.00 to 4.00 with the reform groups. The
// model holds data only. Every class offers Assign (a deep copy: the copy shares nothing with its
// source) and copy construction; every sub-object and list always exists.

#include "fiscal/nfe/model/NFeItem.h"
#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/nfe/model/NFeReforma.h"
#include "fiscal/nfe/model/NFeTotais.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>

// Attributes of infNFe.
class TinfNFe : public TNFeObjeto<TinfNFe> {
public:
    std::string ID;      // "NFe" followed by the 44-digit access key
    double Versao = 0;   // layout version (4.00)
};

// refNF: a paper model 1/1A invoice.
class TRefNF : public TNFeObjeto<TRefNF> {
public:
    int cUF = 0;
    std::string AAMM, CNPJ;
    int modelo = 0, serie = 0, nNF = 0;
};
// refNFP: a rural producer's invoice (modelo is text here).
class TRefNFP : public TNFeObjeto<TRefNFP> {
public:
    int cUF = 0;
    std::string AAMM, CNPJCPF, IE, modelo;
    int serie = 0, nNF = 0;
};
// refECF: a fiscal-printer coupon.
class TRefECF : public TNFeObjeto<TRefECF> {
public:
    TdfeECFModRef modelo = TdfeECFModRef::ECFModRefVazio;
    std::string nECF, nCOO;
};
// NFref: one referenced document; the writer picks which of the six is filled.
class TNFrefCollectionItem : public TNFeObjeto<TNFrefCollectionItem> {
public:
    std::string refNFe, refNFeSig, refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};
using TNFrefCollection = TNFeLista<TNFrefCollectionItem>;

// gCompraGov: purchase by a government body.
class TgCompraGov : public TNFeObjeto<TgCompraGov> {
public:
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    double pRedutor = 0;
    TtpOperGov tpOperGov = TtpOperGov::togNenhum;
};
// gPagAntecipado: the key of an NF-e of an advance payment.
class TgPagAntecipadoCollectionItem : public TNFeObjeto<TgPagAntecipadoCollectionItem> {
public:
    std::string refNFe;
};
using TgPagAntecipadoCollection = TNFeLista<TgPagAntecipadoCollectionItem>;

// ide.
class TIde : public TNFeObjeto<TIde> {
public:
    int cUF = 0, cNF = 0;
    std::string natOp;
    TdfeIndicadorPagamento indPag = TdfeIndicadorPagamento::ipVista;
    int modelo = 0, serie = 0, nNF = 0;
    TDateTime dEmi, dSaiEnt, hSaiEnt;
    // The offset dhEmi was written or read with, minutes east of UTC (-180 for "-03:00"); none for a
    // document without one. The prints show the document's times in this zone.
    std::optional<int> FusoEmissao;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    TdfeDestinoOperacao idDest = TdfeDestinoOperacao::doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TREVuTipoImpressao tpImp = TREVuTipoImpressao::tiSemGeracao;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;
    int cDV = 0;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    TdfeFinalidadeNFe finNFe = TdfeFinalidadeNFe::fnNormal;
    TdfeConsumidorFinal indFinal = TdfeConsumidorFinal::cfNao;
    TdfePresencaComprador indPres = TdfePresencaComprador::pcNao;
    TindIntermed indIntermed = TindIntermed::iiSemOperacao;
    TREVuProcessoEmissao procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    std::string verProc;
    TDateTime dhCont;   // entry into contingency
    std::string xJust;  // contingency reason
    TDateTime dPrevEntrega;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito = TtpNFDebito::tdNenhum;
    TtpNFCredito tpNFCredito = TtpNFCredito::tcNenhum;
    TgCompraGov gCompraGov;
    TgPagAntecipadoCollection gPagAntecipado;
};

// enderEmit and enderDest share their fields.
class TEnderecoNFe {
public:
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;  // IBGE municipality code
    std::string xMun, UF;
    int CEP = 0, cPais = 0;
    std::string xPais, fone;
};
class TenderEmit : public TEnderecoNFe, public TNFeObjeto<TenderEmit> {};
class TEnderDest : public TEnderecoNFe, public TNFeObjeto<TEnderDest> {};

// emit.
class TEmit : public TNFeObjeto<TEmit> {
public:
    std::string CNPJCPF, xNome, xFant;
    TenderEmit EnderEmit;
    std::string IE, IEST, IM, CNAE;
    TdfeCRT CRT = TdfeCRT::crtRegimeNormal;
};

// avulsa: a document issued by the tax office.
class TAvulsa : public TNFeObjeto<TAvulsa> {
public:
    std::string CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR;
    TDateTime dEmi;
    Currency vDAR;
    std::string repEmi;
    TDateTime dPag;
};

// dest.
class TDest : public TNFeObjeto<TDest> {
public:
    std::string CNPJCPF, idEstrangeiro, xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest = TindIEDest::inContribuinte;
    std::string IE, ISUF, IM, Email;
};

// retirada and entrega share their flat fields.
class TLocalNFe {
public:
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
    int CEP = 0, cPais = 0;
    std::string xPais, fone, Email, IE;
};
class TRetirada : public TLocalNFe, public TNFeObjeto<TRetirada> {};
class TEntrega : public TLocalNFe, public TNFeObjeto<TEntrega> {};

// autXML: a party allowed to download the document.
class TautXMLCollectionItem : public TNFeObjeto<TautXMLCollectionItem> {
public:
    std::string CNPJCPF;
};
using TautXMLCollection = TNFeLista<TautXMLCollectionItem>;

// The NFe element.
class TNFe : public TNFeObjeto<TNFe> {
public:
    // An empty document: version 0, Brazil (1058, "BRASIL") in the issuer's and recipient's
    // addresses, no lines, payments or references.
    TNFe();

    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;  // the protocol read with a processed document
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
    TinfPAA infPAA;
};

// `nfe`'s authorisation time (procNFe.dhRecbto) in the zone of its issue (Ide.FusoEmissao): moved
// from the protocol's own offset (procNFe.FusoRecbto, else the legal time of the protocol's state) by
// plain arithmetic, so that a print shows both times of one document in one zone whatever the
// machine's. As it stands when the issue has no known offset or there is no authorisation time.
TDateTime DhRecbtoNoFusoDaEmissao(const TNFe& nfe);
