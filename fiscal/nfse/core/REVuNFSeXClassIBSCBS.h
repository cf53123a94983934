#pragma once
// The tax-reform (IBS/CBS) groups of the service invoice: TIBSCBSDPS, what the issuer declares in
// a DPS (TNFSe.IBSCBS), and TIBSCBSNfse, what the authority computed in the issued NFS-e
// (TNFSe.infNFSe.IBSCBS). Plain data on the rules of REVuNFSeXClass.h: every sub-object is held by
// value and every repeatable group in an owning list, so nothing is ever null and a copy is deep.
// Amounts are Currency; rates and percentages are double.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace nfse {

// --- The IBS/CBS result of an issued NFS-e ---------------------------------------------------------

// uf: the state's IBS rates.
class TUF {
public:
    double pIBSUF = 0, pRedAliqUF = 0, pAliqEfetUF = 0;
};
// mun: the municipality's IBS rates.
class TMun {
public:
    double pIBSMun = 0, pAliqEfetMun = 0, pRedAliqMun = 0;
};
// fed: the federal CBS rates.
class TFed {
public:
    double pCBS = 0, pAliqEfetCBS = 0, pRedAliqCBS = 0;
};
// valores: base and rates of the result.
class TvaloresIBSCBS {
public:
    Currency vBC, vCalcReeRepRes;
    TUF uf;
    TMun mun;
    TFed fed;
};
// gTribRegular: the rates and amounts of regular taxation.
class TgTribRegularNFSe {
public:
    double pAliqEfeRegIBSUF = 0;
    Currency vTribRegIBSUF;
    double pAliqEfeRegIBSMun = 0;
    Currency vTribRegIBSMun;
    double pAliqEfeRegCBS = 0;
    Currency vTribRegCBS;
};
// gTribCompraGov: the rates and amounts of a purchase by a government body.
class TgTribCompraGov {
public:
    double pIBSUF = 0;
    Currency vIBSUF;
    double pIBSMun = 0;
    Currency vIBSMun;
    double pCBS = 0;
    Currency vCBS;
};
// gIBSCredPres: the presumed IBS credit.
class TgIBSCredPres {
public:
    double pCredPresIBS = 0;
    Currency vCredPresIBS;
};
// gIBSUFTot: the state's IBS totals.
class TgIBSUFTot {
public:
    Currency vDifUF, vIBSUF;
};
// gIBSMunTot: the municipality's IBS totals.
class TgIBSMunTot {
public:
    Currency vDifMun, vIBSMun;
};
// gIBS: the IBS totals.
class TgIBS {
public:
    Currency vIBSTot;
    TgIBSCredPres gIBSCredPres;
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
};
// gCBSCredPres: the presumed CBS credit.
class TgCBSCredPres {
public:
    double pCredPresCBS = 0;
    Currency vCredPresCBS;
};
// gCBS: the CBS totals.
class TgCBS {
public:
    TgCBSCredPres gCBSCredPres;
    Currency vDifCBS, vCBS;
};
// totCIBS: the IBS/CBS totals of the note.
class TtotCIBS {
public:
    Currency vTotNF;
    TgTribRegularNFSe gTribRegular;
    TgTribCompraGov gTribCompraGov;
    TgIBS gIBS;
    TgCBS gCBS;
};
// The IBS/CBS data of the issued NFS-e: place of incidence, reduction, values and totals.
class TIBSCBSNfse {
public:
    int cLocalidadeIncid = 0;
    std::string xLocalidadeIncid;
    double pRedutor = 0;
    TvaloresIBSCBS valores;
    TtotCIBS totCIBS;
    std::string UFLocalidadeIncid;
};

// --- The IBS/CBS group of a DPS --------------------------------------------------------------------

// gRefNFSe: one referenced NFS-e key.
class TgRefNFSeCollectionItem {
public:
    std::string refNFSe;
};
using TgRefNFSeCollection = TNFeLista<TgRefNFSeCollectionItem>;

// endNac: the national part of an address.
class TendNac {
public:
    int cMun = 0;
    std::string CEP, UF;
};
// endExt: the foreign part of an address.
class TendExt {
public:
    int cPais = 0;
    std::string cEndPost, xCidade, xEstProvReg;
};
// The recipient's address with its national or foreign part.
class Tender {
public:
    TendNac endNac;
    TendExt endExt;
    std::string xLgr, nro, xCpl, xBairro, UF, DescricaoMunicipio;
};
// dest: the recipient of the operation.
class TDadosdaPessoa {
public:
    std::string CNPJCPF, NIF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
    std::string xNome;
    Tender ender;
    std::string fone, email, IE, IM, xPais, TipoServico;
};
// The address of the property.
class TenderImovel {
public:
    std::string CEP;
    TendExt endExt;
    std::string xLgr, nro, xCpl, xBairro, UF, DescricaoMunicipio;
    int CodigoMunicipio = 0;
};
// imovel: the real-estate property of the operation.
class TDadosimovel {
public:
    std::string inscImobFisc, cCIB;
    TenderImovel ender;
};

// dFeNacional: an electronic fiscal document named by kind and key.
class TdFeNacional {
public:
    TtipoChaveDFe tipoChaveDFe = TtipoChaveDFe::tcNFSe;
    std::string xtipoChaveDFe, ChaveDFe;
};
// docFiscalOutro: another fiscal document.
class TdocFiscalOutro {
public:
    int cMunDocFiscal = 0;
    std::string nDocFiscal, xDocFiscal;
};
// docOutro: a document that is not fiscal.
class TdocOutro {
public:
    std::string nDoc, xDoc;
};
// fornec: the supplier of a document.
class Tfornec {
public:
    std::string CNPJCPF, NIF;
    TNaoNIF cNaoNIF = TNaoNIF::tnnNaoInformado;
    std::string xNome;
};
// documentos: one reimbursement, pass-through or apportionment document.
class TdocumentosCollectionItem {
public:
    TdFeNacional dFeNacional;
    TdocFiscalOutro docFiscalOutro;
    TdocOutro docOutro;
    Tfornec fornec;
    TDateTime dtEmiDoc, dtCompDoc;
    TtpReeRepRes tpReeRepRes = TtpReeRepRes::trrr01;
    std::string xTpReeRepRes;
    Currency vlrReeRepRes;
};
using TdocumentosCollection = TNFeLista<TdocumentosCollectionItem>;

// gReeRepRes: the reimbursement, pass-through and apportionment documents. Moving a list into
// `documentos` hands it over to the document.
class TgReeRepRes {
public:
    TdocumentosCollection documentos;
};
// gTribRegular: the situation and classification of regular taxation.
class TgTribRegular {
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    std::string cClassTribReg;
};
// gDif: the deferral percentages.
class TgDif {
public:
    double pDifUF = 0, pDifMun = 0, pDifCBS = 0;
};
// gIBSCBS: tax situation, classification, presumed-credit code, regular taxation and deferral.
class TgIBSCBS {
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    std::string cClassTrib;
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    TgTribRegular gTribRegular;
    TgDif gDif;
};
// trib: the taxation group of the DPS.
class Ttrib {
public:
    TgIBSCBS gIBSCBS;
};
// valores: the documents, the taxation group and the rates and amounts by sphere.
class Tvalorestrib {
public:
    TgReeRepRes gReeRepRes;
    Ttrib trib;
    double IbsMunicipal = 0;
    Currency ValorIbsMunicipal;
    double IbsEstadual = 0;
    Currency ValorIbsEstadual;
    double Cbs = 0;
    Currency ValorCbs;
};

// The IBS/CBS data the issuer declares: purpose, final-consumer flag, operation, referenced NFS-e,
// recipient, property, values and indicators. Moving a list into `gRefNFSe` hands it over.
class TIBSCBSDPS {
public:
    TfinNFSe finNFSe = TfinNFSe::fnfsRegular;
    TindFinal indFinal = TindFinal::ifSim;
    std::string cIndOp;
    TtpOperGovNFSe tpOper = TtpOperGovNFSe::togNenhum;
    TgRefNFSeCollection gRefNFSe;
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    TindDest indDest = TindDest::idTomadorAdquirenteDestinatarioIguais;
    TDadosdaPessoa dest;
    TDadosimovel imovel;
    Tvalorestrib valores;
    TIndicador OperExterior = TIndicador::tiSim;
    std::string OperUF, OperxCidade;
    TIndicador ConsumoPessoal = TIndicador::tiSim;
    TIndicador IndOpeOne = TIndicador::tiSim;
    Currency vlrReeRepRes;
    TIdLocalIncidencia IdLocalIncidencia = TIdLocalIncidencia::liMunicipio;
};

}  // namespace nfse
