#pragma once
// The enumerations every electronic fiscal document shares (NF-e, NFC-e, CT-e, MDF-e, NFS-e) and
// their strict conversions to and from the codes of their XML tags: a value gives the code at its
// ordinal; a code must match exactly (case, blanks) or EREVuException is thrown with the message
// "Valor string inválido para <enumeration>: <code>".

#include "fiscal/common/dfe/REVuDFeTabelas.h"

#include <cstdint>
#include <string>
#include <string_view>

// The field kinds of the XML writers and readers.
enum class TREVuTipoCampo {
    tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8,
    tcDe10, tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA,
    tcBoolStr, tcDatBol
};
enum class TREVuTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TPosRecibo { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout { prlPadrao, prlBarra };
enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum class TSchemaDFe {
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS,
    schprocEventoCTe, schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe,
    schprocGTVe, schprocCTeSimp
};

enum class TREVuTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
enum class TREVuTipoAmbiente { taProducao, taHomologacao };
enum class TREVuTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
enum class TREVuProcessoEmissao {
    peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco,
    peProvedorAssinaturaAutorizacao
};
enum class TModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum class TIndicador { tiSim, tiNao };
enum class TIndicadorEx { tieNenhum, tieSim, tieNao };
enum class TTipoNFe { tnEntrada, tnSaida };
enum class TOrigemMercadoria {
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo,
    oeVazio
};
enum class TCSTIcms {
    cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01,
    cst12, cst13, cst14, cst21, cst72, cst73, cst74, cstPart20
};
enum class TCSOSNIcms {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
enum class TCSTPis {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54,
    pis55, pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74,
    pis75, pis98, pis99
};
enum class TCSTCofins {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54,
    cof55, cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74,
    cof75, cof98, cof99
};
enum class TTipoRodado { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum class TTipoCarroceria { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum class TUnidTransp { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum class TUnidCarga { ucContainer, ucULD, ucPallet, ucOutros };
enum class TtpProp { tpTACAgregado, tpTACIndependente, tpOutros };
enum class TUnidMed { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
enum class TTipoNavegacao { tnInterior, tnCabotagem };
enum class TindIEDest { inContribuinte, inIsento, inNaoContribuinte };
enum class TRegTribISSQN {
    RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI,
    RTISSMEEPP, RTISSNenhum
};
enum class TindIncentivo { iiSim, iiNao };
enum class TtpEnteGov { tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios, tcgConsorcioPublico, tcgComiteGestorIBS };
enum class TtpOperGov {
    togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoPagRealizado, togRecebimentoPagFornecPosterior
};
enum class TCSTIBSCBS {
    cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550,
    cst620, cst800, cst810, cst811, cst820, cst830
};
enum class TcCredPres { cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13 };
enum class TIndAceitacao { iaNaoAceite, iaAceite };

// The event types of all documents, in the order of their code table (REVU_TIPOS_EVENTO in the
// .cpp): some codes name two events of different documents.
enum class TREVuTipoEvento {
    teNaoMapeado, teCCe, teCancelamento, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
    teManifDestOperNaoRealizada, teEncerramento, teEPEC, teInclusaoCondutor, teMultiModal, teRegistroPassagem,
    teRegistroPassagemBRId, teEPECNFe, teRegistroCTe, teRegistroPassagemNFeCancelado, teRegistroPassagemNFeRFID,
    teCTeCancelado, teMDFeCancelado, teVistoriaSuframa, tePedProrrog1, tePedProrrog2, teCanPedProrrog1,
    teCanPedProrrog2, teEventoFiscoPP1, teEventoFiscoPP2, teEventoFiscoCPP1, teEventoFiscoCPP2,
    teRegistroPassagemNFe, teConfInternalizacao, teCTeAutorizado, teMDFeAutorizado,
    tePrestDesacordo, teGTV, teMDFeAutorizado2, teNaoEmbarque, teMDFeCancelado2, teMDFeAutorizadoComCTe,
    teRegPasNfeProMDFe, teRegPasNfeProMDFeCte, teRegPasAutMDFeComCte, teCancelamentoMDFeAutComCTe,
    teAverbacaoExportacao, teAutCteComplementar, teCancCteComplementar, teCTeSubstituicao, teCTeAnulacao,
    teLiberacaoEPEC, teLiberacaoPrazoCanc, teAutorizadoRedespacho, teautorizadoRedespIntermed,
    teAutorizadoSubcontratacao, teautorizadoServMultimodal, teCancSubst, teAlteracaoPoltrona, teComprEntrega,
    teCancComprEntrega, teInclusaoDFe, teAutorizadoSubstituicao, teAutorizadoAjuste, teLiberacaoPrazoCancelado,
    tePagamentoOperacao, teExcessoBagagem, teEncerramentoFisco,
    teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teComprEntregaCTe, teCancComprEntregaCTe,
    teConfirmaServMDFe, teAlteracaoPagtoServMDFe, teCancPrestDesacordo, teInsucessoEntregaCTe,
    teCancInsucessoEntregaCTe, teInsucessoEntregaNFe, teCancInsucessoEntregaNFe, teConcFinanceira,
    teCancConcFinanceira, teRegistroPassagemMDFe, teCancGenerico, tePagIntegLibCredPresAdq, teImporALCZFM,
    tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec, teSolicApropCredPres,
    teDestItemConsPessoal, tePerecPerdaRouboFurtoTranspContratAqu, teAceiteDebitoApuracaoNotaCredito,
    teImobilizacaoItem, teSolicApropCredCombustivel, teSolicApropCredBensServicos,
    teManifPedTransfCredIBSSucessao, teManifPedTransfCredCBSSucessao, teAtualizacaoDataPrevisaoEntrega,
    teVinculoPgto, teCancVinculoPgto
};
// The count of event types.
inline constexpr int kTiposEventoCount = 96;

// A document kind's reader of event codes: only the document tells which of two events sharing a
// code is meant. Sets `ok` when the code is one of its own.
using TStrToTpEvento = TREVuTipoEvento (*)(bool& ok, std::string_view s);
// One entry of the reader registry (see dfeConversao.h).
struct TStrToTpEventoDFe {
    TStrToTpEvento StrToTpEventoMethod = nullptr;
    std::string NomeDFe;
};

// --- Value to code (the code at the value's ordinal) ---------------------------------------------
std::string TREVuTipoImpressaoToStr(TREVuTipoImpressao v);
std::string TREVuTipoAmbienteToStr(TREVuTipoAmbiente v);
std::string TREVuProcessoEmissaoToStr(TREVuProcessoEmissao v);
// The six-digit event code ("-99999" for teNaoMapeado, "000000" for teCTeAutorizado).
std::string TREVuTipoEventoToStr(TREVuTipoEvento v);
std::string TModalToStr(TModal v);
std::string TIndicadorToStr(TIndicador v);
std::string TIndicadorExToStr(TIndicadorEx v);
std::string TTipoNFeToStr(TTipoNFe v);
std::string TOrigemMercadoriaToStr(TOrigemMercadoria v);
// The written code: the partilha, repasse and other-state variants write the code of their base CST
// ("90" for cstPart90) and cstICMSSN writes "SN".
std::string TCSTIcmsToStr(TCSTIcms v);
std::string TCSOSNIcmsToStr(TCSOSNIcms v);
std::string TCSTPisToStr(TCSTPis v);
std::string TCSTCofinsToStr(TCSTCofins v);
std::string TTipoRodadoToStr(TTipoRodado v);
std::string TTipoCarroceriaToStr(TTipoCarroceria v);
std::string TtpIntegraToStr(TtpIntegra v);
std::string TUnidTranspToStr(TUnidTransp v);
std::string TUnidCargaToStr(TUnidCarga v);
std::string TtpPropToStr(TtpProp v);
std::string TUnidMedToStr(TUnidMed v);
std::string TTipoNavegacaoToStr(TTipoNavegacao v);
std::string TindIEDestToStr(TindIEDest v);
std::string TRegTribISSQNToStr(TRegTribISSQN v);
std::string TindIncentivoToStr(TindIncentivo v);
std::string TtpEnteGovToStr(TtpEnteGov v);
std::string TtpOperGovToStr(TtpOperGov v);
std::string TCSTIBSCBSToStr(TCSTIBSCBS v);
std::string TcCredPresToStr(TcCredPres v);
std::string TIndAceitacaoToStr(TIndAceitacao v);

// --- Code to value (exact match or EREVuException) -----------------------------------------------
TREVuTipoImpressao StrToTREVuTipoImpressao(std::string_view s);
TREVuTipoAmbiente StrToTREVuTipoAmbiente(std::string_view s);
TREVuTipoEmissao StrToTREVuTipoEmissao(std::string_view s);
TREVuProcessoEmissao StrToTREVuProcessoEmissao(std::string_view s);
TModal StrToTModal(std::string_view s);
TIndicador StrToTIndicador(std::string_view s);
TIndicadorEx StrToTIndicadorEx(std::string_view s);
// Searches the read codes, where each variant has its own: "91" cstICMSOutraUF, "90part" cstPart90,
// "41rep" cstRep41 ("90" is cst90).
TCSTIcms StrToTCSTIcms(std::string_view s);
TTipoRodado StrToTTipoRodado(std::string_view s);
TTipoCarroceria StrToTTipoCarroceria(std::string_view s);
TUnidTransp StrToTUnidTransp(std::string_view s);
TUnidCarga StrToTUnidCarga(std::string_view s);
TtpProp StrToTtpProp(std::string_view s);
TUnidMed StrToTUnidMed(std::string_view s);
TTipoNavegacao StrToTTipoNavegacao(std::string_view s);
TindIEDest StrToTindIEDest(std::string_view s);
TtpEnteGov StrToTtpEnteGov(std::string_view s);
TtpOperGov StrToTtpOperGov(std::string_view s);
TCSTIBSCBS StrToTCSTIBSCBS(std::string_view s);
TcCredPres StrToTcCredPres(std::string_view s);
TIndAceitacao StrToTIndAceitacao(std::string_view s);

// --- Further routines ----------------------------------------------------------------------------
// The printed description of a CST ("00 - TRIBUTAÇÃO NORMAL DO ICMS", "VAZIO" for cstVazio; the
// newer CSTs give their bare code).
std::string TCSTIcmsToDescricao(TCSTIcms v);
// The suffix after "ICMSSN" naming the Simples Nacional group of an item: "102" for 102, 103, 300
// and 400; "202" for 202 and 203; "" for csosnVazio.
std::string TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms v);
