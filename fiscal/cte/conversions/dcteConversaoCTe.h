#pragma once
// The enumerations of the CT-e family of documents (CT-e and simplified CT-e, model 57; GTV-e, model
// 64; CT-e OS, model 67) and their conversions to and from the codes the XML, the INI interchange and
// the DACTE carry; the web-service layouts with their services and schemas, the layout versions, the
// models with their file-name prefixes, and the CT-e event codes. No state: every routine is a free
// function over constant tables.
//
// Two families of conversion from text: the lenient ones (an `ok` flag) compare ignoring letter case,
// let the last matching code win and give the table's first value with `ok` false for a code outside
// it; the strict ones (StrToModeloNF, StrToClassDuto, StrToTpContratacao) compare exactly and throw
// EREVuException. To text, a value without a code gives "".
//
// The enumerations shared with the other documents (environment, emission type, modal, IE indicator,
// ICMS CST, units, event type ...) are those of fiscal/common/dfe/REVuDFeConversao.h.

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>
#include <string_view>

namespace cte {

enum class TVersaoCTe { ve200, ve300, ve400 };
// moCTeSimp writes "57" like moCTe: only the document's own element tells them apart.
enum class TModeloCTe { moCTe, moGTVe, moCTeOS, moCTeSimp };
enum class TdcteTipoCTe { tcNormal, tcComplemento, tcAnulacao, tcSubstituto, tcGTVe, tcCTeSimp, tcSubstCTeSimpl };
// No value has the code "5".
enum class TdcteTipoServico {
    tsNormal, tsSubcontratacao, tsRedespacho, tsIntermediario, tsMultimodal, tsTranspPessoas, tsTranspValores,
    tsExcessoBagagem, tsGTV
};
enum class TdcteFormaPagamento { fpPago, fpAPagar, fpOutros };
enum class TdcteRetira { rtSim, rtNao };
enum class TdcteTomador { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
enum class TdcteLotacao { ltNao, ltSim };
enum class TdcteDirecao { drNorte, drLeste, drSul, drOeste };
enum class TdcteTipoTrafego { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
enum class TdcteTipoDataPeriodo { tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado };
enum class TdcteTipoHorarioIntervalo {
    thSemHorario, thNoHorario, thAteHorario, thApartirHorario, thNoIntervalo, thNaoInformado
};
enum class TdcteTipoDocumento { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
enum class TdcteTipoDocumentoAnterior {
    daCTRC, daCTAC, daACT, daNF7, daNF27, daCAN, daCTMC, daATRE, daDTA, daCAI, daCCPI, daCA, daTIF, daBL, daOutros
};
enum class TdcteTipoPropriedade { tpProprio, tpTerceiro };
enum class TdcteTrafegoMutuo { tmOrigem, tmDestino };
enum class TdfeindNegociavel { inNaoNegociavel, inNegociavel };
enum class TdcteTipoVeiculo { tvTracao, tvReboque };
enum class TdcteRspSeg { rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico };
enum class TEspecie { teNumerario, teCheque, teMoeda, teOutros };
enum class TpInfManu {
    imCEEAV, imAPCDEA, imSAC, imAPDENR, imAPQI, imGSR, imNR, imAPCC, imAAGA, imPI965, imPI966, imPI967, imPI968,
    imPI969, imPI970, imOUTRO
};
enum class TpUniMed { umKG, umKGG, umLitros, umTI, umUnidades };
enum class TtpFretamento { tfNenhum, tfEventual, tpContinuo };
enum class TtpComp { tcCustodia, tcEmbarque, tcTempodeespera, tcMalote, tcAdValorem, tcOutros };
enum class TtpNumerario { tnNacional, tnEstrangeiro };
enum class TCRT { crtNenhum, crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesNacionalMEI };
enum class TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum class TtpPrest { tpTotal, tpParcial };
enum class TclassDuto { tcdNenhum, tcdGasoduto, tcdMineroduto, tcdOleoduto };
enum class TtpContratacao { tcNenhum, tcPontaPonto, tcCapacidadeEntrada, tcCapacidadeSaida };
enum class TdcteModeloNF { moNF011AAvulsa, moNFProdutor };
enum class TLayOutCTe {
    LayCTeRecepcao, LayCTeRetRecepcao, LayCTeCancelamento, LayCTeInutilizacao, LayCTeConsulta,
    LayCTeStatusServico, LayCTeCadastro, LayCTeEvento, LayCTeEventoAN, LayCTeDistDFeInt, LayCTeRecepcaoOS,
    LayCTeRecepcaoSinc, LayCTeRecepcaoGTVe, LayCTeURLQRCode, LayURLConsultaCTe, LayCTeRecepcaoSimp
};
enum class TSchemaCTe {
    schErro, schCTe, schCTeOS, schGTVe, schcancCTe, schInutCTe, schEventoCTe, schCTeSimp, schconsReciCTe,
    schconsSitCTe, schconsStatServCTe, schconsCad, schcteModalAereo, schcteModalAquaviario, schcteModalDutoviario,
    schcteModalFerroviario, schcteModalRodoviario, schcteMultiModal, schevEPECCTe, schevCancCTe,
    schevRegMultimodal, schevCCeCTe, schdistDFeInt, schcteModalRodoviarioOS, schevPrestDesacordo, schevGTV,
    schevCECTe, schevCancCECTe, schevCancPrestDesacordo, schevIECTe, schevCancIECTe, schevVincPgto,
    schevCancVincPgto
};
// What the CT-e component and its web services are doing (no code).
enum class TStatusREVuCTe {
    stCTeIdle, stCTeStatusServico, stCTeRecepcao, stCTeRetRecepcao, stCTeConsulta, stCTeCancelamento,
    stCTeInutilizacao, stCTeRecibo, stCTeCadastro, stCTeEmail, stCTeCCe, stCTeEvento, stCTeDistDFeInt,
    stCTeEnvioWebService
};
// The paper of the DACTE print (no code).
enum class TdfeTamanhoPapel { tpA4, tpA4_2vias, tpA5 };

// --- Lenient pairs --------------------------------------------------------------------------------
std::string TpCTeToStr(TdcteTipoCTe v);
// The same table as TpCTeToStr, for the issuing form.
std::string TpCTToStr(TdcteTipoCTe v);
TdcteTipoCTe StrToTpCTe(bool& ok, std::string_view s);
std::string TpServToStr(TdcteTipoServico v);
TdcteTipoServico StrToTpServ(bool& ok, std::string_view s);
std::string ForPagToStr(TdcteFormaPagamento v);
TdcteFormaPagamento StrToForPag(bool& ok, std::string_view s);
std::string RetiraToStr(TdcteRetira v);
TdcteRetira StrToRetira(bool& ok, std::string_view s);
std::string TomaToStr(TdcteTomador v);
TdcteTomador StrToToma(bool& ok, std::string_view s);
std::string LotacaoToStr(TdcteLotacao v);
TdcteLotacao StrToLotacao(bool& ok, std::string_view s);
std::string DirecToStr(TdcteDirecao v);
TdcteDirecao StrToDirec(bool& ok, std::string_view s);
std::string TpTrafToStr(TdcteTipoTrafego v);
TdcteTipoTrafego StrToTpTraf(bool& ok, std::string_view s);
// tdNaoInformado writes "-1".
std::string TpPerToStr(TdcteTipoDataPeriodo v);
TdcteTipoDataPeriodo StrToTpPer(bool& ok, std::string_view s);
// thNaoInformado writes "-1".
std::string TpHorToStr(TdcteTipoHorarioIntervalo v);
TdcteTipoHorarioIntervalo StrToTpHor(bool& ok, std::string_view s);
std::string TpDocToStr(TdcteTipoDocumento v);
TdcteTipoDocumento StrToTpDoc(bool& ok, std::string_view s);
std::string TpDocAntToStr(TdcteTipoDocumentoAnterior v);
TdcteTipoDocumentoAnterior StrToTpDocAnt(bool& ok, std::string_view s);
std::string TpPropriedadeToStr(TdcteTipoPropriedade v);
TdcteTipoPropriedade StrToTpPropriedade(bool& ok, std::string_view s);
std::string TrafegoMutuoToStr(TdcteTrafegoMutuo v);
TdcteTrafegoMutuo StrToTrafegoMutuo(bool& ok, std::string_view s);
std::string IndNegociavelToStr(TdfeindNegociavel v);
TdfeindNegociavel StrToIndNegociavel(bool& ok, std::string_view s);
std::string TpVeicToStr(TdcteTipoVeiculo v);
TdcteTipoVeiculo StrToTpVeic(bool& ok, std::string_view s);
std::string RespSegToStr(TdcteRspSeg v);
TdcteRspSeg StrToRespSeg(bool& ok, std::string_view s);
std::string TpEspecieToStr(TEspecie v);
TEspecie StrToTpEspecie(bool& ok, std::string_view s);
// The two-digit codes of layouts 3.00 and 4.00 ("01" .. "09", "10" .. "15", "99").
std::string CInfManuToStr(TpInfManu v);
// The one-digit codes of layout 2.00 ("1" .. "9", "99"); the six later values have none ("").
std::string CInfManuV2ToStr(TpInfManu v);
// Reads the two-digit codes only.
TpInfManu StrToCInfManu(bool& ok, std::string_view s);
std::string UniAPToStr(TpUniMed v);
TpUniMed StrToUniAP(bool& ok, std::string_view s);
// tfNenhum writes "".
std::string TpFretamentoToStr(TtpFretamento v);
TtpFretamento StrToTpFretamento(bool& ok, std::string_view s);
std::string TpCompToStr(TtpComp v);
TtpComp StrToTpComp(bool& ok, std::string_view s);
std::string TpNumerarioToStr(TtpNumerario v);
TtpNumerario StrToTpNumerario(bool& ok, std::string_view s);
// crtNenhum writes "".
std::string CRTCTeToStr(TCRT v);
TCRT StrToCRTCTe(bool& ok, std::string_view s);
std::string TpMotivoCTeToStr(TtpMotivo v);
TtpMotivo StrToTpMotivoCTe(bool& ok, std::string_view s);
std::string TpPrestToStr(TtpPrest v);
TtpPrest StrToTpPrest(bool& ok, std::string_view s);
// "2.00", "3.00", "4.00".
std::string VersaoCTeToStr(TVersaoCTe v);
TVersaoCTe StrToVersaoCTe(bool& ok, std::string_view s);
// "57", "64", "67", and "57" for moCTeSimp.
std::string ModeloCTeToStr(TModeloCTe v);
// Reads "57", "64" and "67": "57" is always moCTe.
TModeloCTe StrToModeloCTe(bool& ok, std::string_view s);

// --- Strict pairs: the code at the value's ordinal; reading compares exactly, in ordinal order, ---
// --- and throws EREVuException "Valor string inválido para <type>: <text>". `ok` is never written.
std::string ModeloNFToStr(TdcteModeloNF v);
TdcteModeloNF StrToModeloNF(bool& ok, std::string_view s);
// tcdNenhum is "" (a valid code to read).
std::string ClassDutoToStr(TclassDuto v);
TclassDuto StrToClassDuto(bool& ok, std::string_view s);
// tcNenhum is "" (a valid code to read).
std::string TpContratacaoToStr(TtpContratacao v);
TtpContratacao StrToTpContratacao(bool& ok, std::string_view s);

// --- Versions and models --------------------------------------------------------------------------
// Exactly 2, 3 or 4 give ve200, ve300 or ve400 with `ok` true; any other number ve200 with `ok` false.
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// 2, 3 or 4; 0 for an ordinal outside the type.
double VersaoCTeToDbl(TVersaoCTe v);
// The versaoModal of infModal: "3.00" for ve300, "4.00" for ve400, "2.00" otherwise, whatever the
// modal; "" for a modal outside the six.
std::string VersaoModalToStr(TVersaoCTe v, TModal modal);
// The prefix of service and file names: "GTVe", "CTeOS", "CTeSimp", "CTe" for the rest.
std::string ModeloCTeToPrefixo(TModeloCTe m);

// --- Web-service layouts and schemas --------------------------------------------------------------
// The service name ("CTeRecepcao" ...); "" for the two URL layouts.
std::string LayOutCTeToServico(TLayOutCTe v);
// The reverse of LayOutCTeToServico by the lenient rule (LayCTeRecepcao with `ok` false otherwise).
TLayOutCTe ServicoToLayOutCTe(bool& ok, std::string_view s);
// The schema a layout's message is checked against; schErro for the two URL layouts.
TSchemaCTe LayOutCTeToSchema(TLayOutCTe v);
// The value's name without its "sch" prefix ("CTe", "cteModalRodoviario", "evCCeCTe"); "" for an
// ordinal outside the type.
std::string SchemaCTeToStr(TSchemaCTe v);

// --- Events ---------------------------------------------------------------------------------------
// The event type of a CT-e event code, by the lenient rule over the codes of the shared event table
// (teNaoMapeado with `ok` false for a code that is not a CT-e event). Registered at start-up as the
// event-code reader of document "CTe" (StrToTpEventoDFe).
TREVuTipoEvento StrToTpEventoCTe(bool& ok, std::string_view s);
// Registers StrToTpEventoCTe under "CTe"; done once when the program starts, callable again (a second
// registration is ignored) after a test has emptied the registry.
void RegistrarStrToTpEventoCTe();

}  // namespace cte
