#pragma once
// The NFS-e's coded fields: every enumeration of the service invoice, of its RPS and of the
// national standard's DPS, in the order of its values, with the conversions between a value and the
// short code written to XML, JSON and INI text; the list of the municipal providers; and the helpers
// the configuration, the providers and the XML bases share (one element cut from raw XML text, the
// long file name of a note, a service description from an outside list, the central bank's country
// and currency tables).
//
// The order of every enumeration is part of the stored formats: a configuration keeps an enumeration
// as its ordinal (the position counted from 0), so a value is only ever added at the end.
//
// Conversions come in pairs named after the enumeration: XToStr gives the code of a value ("" for a
// value that has none) and StrToX reads a code back. Most StrToX are lenient: they take an out flag
// `ok` first, compare the text with the codes ignoring the case of ASCII letters (no trimming, no
// locale: " 1" is not "1", "a" is "A"), and give the value of the last equal code with `ok` true, or
// the enumeration's first value with `ok` false. Those marked "exact" compare case and blanks as
// they stand and throw EREVuException "Valor string inválido para <type>: <text>" for a text that is
// no code. Nothing here keeps state: every routine may be called from any thread.
//
// The types live in namespace nfse: several of their names (TCSTPis, TTipoPessoa, TOperacao) are
// taken by other documents' types that the NFS-e code reads beside them.

#include "fiscal/common/dfe/REVuDFeTabelas.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TMemIniFile;

namespace nfse {

// --- The component and its processing (no codes) --------------------------------------------------

enum class TStatusREVuNFSe {
    stNFSeIdle, stNFSeRecepcao, stNFSeConsultaSituacao, stNFSeConsulta, stNFSeCancelamento, stNFSeSubstituicao,
    stNFSeImprimir, stNFSeEmail, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeAguardaProcesso,
    stNFSeEnvioWebService, stNFSeGerarToken, stNFSeConsultarEvento, stNFSeConsultarDFe, stNFSeConsultarParam,
    stNFSeConsultarSeqRps, stNFSeConsultarLinkNFSe, stNFSEObterDANFSE
};
enum class TtpXML { txmlRPS, txmlNFSe, txmlEspelho };
enum class TFormatoArq { tfaXml, tfaJson, tfaTxt };
enum class TAssinaturas { taConfigProvedor, taAssinar, taNaoAssinar };
enum class TTipoDANFSE { tpGeral, tpPadraoNacional };
enum class TLayout { loABRASF, loProprio, loPadraoNacional };
enum class TLayoutNFSe { lnfsProvedor, lnfsPadraoNacionalv1, lnfsPadraoNacionalv101 };
enum class TMetodo {
    tmRecepcionar, tmConsultarSituacao, tmConsultarLote, tmConsultarNFSePorRps, tmConsultarNFSe,
    tmConsultarNFSePorFaixa, tmConsultarNFSeServicoPrestado, tmConsultarNFSeServicoTomado, tmCancelarNFSe, tmGerar,
    tmGerarLote, tmRecepcionarSincrono, tmSubstituirNFSe, tmAbrirSessao, tmFecharSessao, tmTeste, tmTodos,
    tmGerarToken, tmEnviarEvento, tmConsultarEvento, tmConsultarDFe, tmConsultarParam, tmConsultarSeqRps,
    tmConsultarLinkNFSe, tmConsultarNFSePorChave, tmObterDANFSE
};
enum class TFormatoDiscriminacao { fdNenhum, fdConsolidado, fdTabulado, fdJson };
enum class TFormatoItemListaServico {
    filsComFormatacao, filsSemFormatacao, filsComFormatacaoSemZeroEsquerda, filsSemFormatacaoSemZeroEsquerda,
    filsNaoSeAplica
};
enum class TSituacaoLoteRps {
    sLoteNaoRecibo, sLoteNaoProcessado, sLoteProcessadoErro, sLoteProcessadoSucesso, sLoteProcessadoAviso,
    sLoteEmProcessamento, sLoteValidado, sLoteImportado
};

// The municipal providers, each "pro" followed by the name the services table gives its provider
// sections and its municipalities' key "Provedor". proNenhum (0) is no provider, proPadraoNacional
// (1) the national standard.
#define REVU_NFSE_PROVEDORES(X)                                                                            \
    X(Nenhum) X(PadraoNacional) X(Abaco) X(ABase) X(Actcon) X(Adm) X(ADPM) X(AEG) X(Agili) X(Aspec)            \
    X(AssessorPublico) X(Asten) X(Bauhaus) X(Betha) X(BHISS) X(BWSistemas) X(Centi) X(CIGA) X(Citta) X(Conam)  \
    X(Contass) X(Coplan) X(CTA) X(CTAConsult) X(DataSmart) X(DBSeller) X(DeISS) X(Desenvolve) X(Digifred)      \
    X(DSF) X(eGoverneISS) X(eISS) X(EL) X(Elmar) X(EloTech) X(Equiplano) X(eReceita) X(Etherium) X(Facundo)    \
    X(FGMaiss) X(fintelISS) X(Fiorilli) X(Fisco) X(FISSLex) X(Futurize) X(GeisWeb) X(geNFe) X(GestaoISS)       \
    X(Giap) X(Ginfes) X(Giss) X(GovBR) X(GovDigital) X(Governa) X(HM2) X(Horus) X(iiBrasil) X(Infisc)          \
    X(Intertec) X(IPM) X(Isaneto) X(ISSBarueri) X(ISSCamacari) X(ISSCambe) X(ISSCampinas) X(ISSCuritiba)       \
    X(ISSDigital) X(ISSDSF) X(ISSe) X(ISSFortaleza) X(ISSGoiania) X(ISSIntel) X(ISSJoinville) X(ISSLegal)      \
    X(ISSLencois) X(ISSMap) X(ISSNatal) X(ISSNet) X(ISSPortoVelho) X(ISSRecife) X(ISSRio) X(ISSSalvador)       \
    X(ISSSaoPaulo) X(ISSSJP) X(ISSVitoria) X(Kalana) X(Lexsom) X(Libre) X(Link3) X(MegaSoft) X(MetropolisWeb) \
    X(Mitra) X(ModernizacaoPublica) X(NEAInformatica) X(NFEletronica) X(NFSeBrasil) X(NotaInteligente)        \
    X(Prescon) X(PriMax) X(Prodata) X(PRODAUB) X(Pronim) X(Publica) X(PublicSoft) X(RLZ) X(Sam) X(Saatri)      \
    X(SafeWeb) X(SH3) X(Siam) X(SiapNet) X(Siappa) X(SiapSistemas) X(Siat) X(SigCorp) X(Sigep) X(SigISS)       \
    X(SigISSWeb) X(SilTecnologia) X(Simple) X(SimplISS) X(Sintese) X(SisPMJP) X(Sistemas4R) X(SmarAPD)         \
    X(Smart4) X(SoftPlan) X(SpeedGov) X(SSInformatica) X(Sudoeste) X(SysISS) X(SystemPro) X(TcheInfo)         \
    X(Tecnos) X(Thema) X(Tinus) X(Tiplan) X(Tributus) X(VersaTecnologia) X(Virtual) X(WebFisco) X(WebISS)      \
    X(XTRTecnologia)

#define REVU_NFSE_VALOR_PROVEDOR(nome) pro##nome,
enum class TnfseProvedor { REVU_NFSE_PROVEDORES(REVU_NFSE_VALOR_PROVEDOR) };
#undef REVU_NFSE_VALOR_PROVEDOR

// --- Document fields whose codes belong to the provider (converted by the provider) ------------------

enum class TStatusRPS { srNormal, srCancelado };
enum class TnfseExigibilidadeISS {
    exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo, exiISSFixo
};
enum class TnfseRegimeEspecialTributacao {
    retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
    retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido, retSimplesNacional,
    retImune, retEmpresaIndividualRELI, retEmpresaPP, retMicroEmpresario, retOutros, retMovimentoMensal,
    retISSQNAutonomos, retISSQNSociedade, retNotarioRegistrador, retTribFaturamentoVariavel, retFixo, retIsencao,
    retExigibSuspensaJudicial, retExigibSuspensaAdm
};
enum class TnfseSimNao { snSim, snNao };
enum class TnfseSimNaoOpc { snoSim, snoNao, snoNenhum };
enum class TnfseCondicaoPagamento {
    cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito, cpDeposito, cpCheque, cpPIX
};
enum class TTipoRPS { trRPS, trNFConjugada, trCupom, trNone };
enum class TDeducaoPor { dpNenhum, dpPercentual, dpValor };
enum class TTipoDeducao {
    tdNenhum, tdMateriais, tdSubEmpreitada, tdValor, tdVeiculacao, tdPercentual, tdPercMateriais, tdIntermediacao,
    tdEquipamento, tdServicos, tdConstrucaoCivil, tdMercadorias, tdDeducaoVal, tdDecisJudicial,
    tdDeducaoIncentivoFiscal
};
enum class TnfseSituacaoTributaria {
    stRetencao, stNormal, stSubstituicao, stNenhum, stRetidoForaMunicipio, stDevidoForaMunicipioNaoRetido
};
enum class TnfseResponsavelRetencao { rtTomador, rtPrestador, rtIntermediario, rtNenhum };
enum class TTipoTributacaoRPS {
    ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
    ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos, ttSimplesNacional, ttRetidonoMun
};
enum class TTributacao {
    ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
    ttTributavelFixo, ttTributavelSN, ttMEI
};
enum class TSituacaoTrib {
    tsTributadaNoPrestador, tsTibutadaNoTomador, tsIsenta, tsImune, tsNaoTributada, tsFixo, tsOutroMunicipio
};
enum class TTipoPessoa { tpPFNaoIdentificada, tpPF, tpPJdoMunicipio, tpPJforaMunicipio, tpPJforaPais };
enum class TtpDedRed {
    drAlimentacao, drMateriais, drProducaoExt, drReembolso, drRepasseConsorciado, drRepassePlanoSaude, drServicos,
    drSubEmpreitada, drProfissionalParceiro, drOutrasDeducoes
};

// --- Document fields with fixed codes (municipal layouts) --------------------------------------------

enum class TStatusNFSe { snNormal, snCancelado, snSubstituido };

// The operation's nature: the code of noN is the number N without leading zeros; noNenhum, last,
// has the empty code. The numbers 16 and 120 have no value.
#define REVU_NFSE_NATUREZAS(X)                                                                              \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(17) X(18)        \
    X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66)     \
    X(67) X(68) X(69) X(70) X(71) X(72) X(78) X(79) X(81) X(91) X(101) X(102) X(103) X(104) X(105) X(106)     \
    X(107) X(108) X(109) X(110) X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(121) X(200) \
    X(201) X(202) X(203) X(300) X(301) X(302) X(304) X(305) X(400) X(401) X(501) X(511) X(512) X(515) X(521) \
    X(522) X(539) X(541) X(549) X(551) X(601) X(602) X(603) X(611) X(612) X(613) X(615) X(616) X(621) X(622) \
    X(701) X(702) X(704) X(705) X(711) X(712) X(901) X(902) X(911) X(912) X(921) X(931) X(951) X(952) X(971) \
    X(981) X(991)

#define REVU_NFSE_VALOR_NATUREZA(n) no##n,
enum class TnfseNaturezaOperacao { REVU_NFSE_NATUREZAS(REVU_NFSE_VALOR_NATUREZA) noNenhum };
#undef REVU_NFSE_VALOR_NATUREZA

enum class TTipoEmissao { teNormalNFSe, teContigenciaNFSe };
enum class TEmpreitadaGlobal { EgConstrucaoCivil, EgOutros };
enum class TVersaoNFSe { ve100, ve101, ve102, ve103, ve200, ve201, ve202, ve203, ve204, ve302 };
enum class TnfseFrete { tfPrestador, tfTomador };
enum class TnfseCanhoto { tcNenhum, tcCabecalho, tcRodape };
enum class TRegRec {
    regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
    regSimplesNacional, regMEI
};
enum class TFrmRec {
    frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
    frmDevidoOutroMunicipio, frmFixoMensal
};
enum class TOperacao { toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao };
enum class TUnidade { tuHora, tuQtde, tuMetroQuadrado, tuMetro, tuUnidadeMigrada5, tuMetroCubico, tuQuilo };
enum class TtpConsulta {
    tcPorNumero, tcPorFaixa, tcPorPeriodo, tcServicoPrestado, tcServicoTomado, tcPorCodigoVerificacao, tcPorChave
};
enum class TtpPeriodo { tpEmissao, tpCompetencia };
enum class TtpRetorno { trXml, trPDF };
enum class TTipoLancamento {
    tlDevidoNoMunicPrestador, tlDevidoNoMunicTomador, tlSimplesNacional, tlIsentoImune, tlCancelado
};
enum class TLocalPrestacao { lpMunicipio, lpForaMunicipio };
enum class TLogradouroLocalPrestacaoServico { llpTomador, llpPrestador };

// "StatusNFSe": "1", "2", "3".
std::string StatusNFSeToStr(TStatusNFSe v);
TStatusNFSe StrToStatusNFSe(bool& ok, std::string_view s);
// "NaturezaOperacao", exact: the number of the value's name, "" for noNenhum.
std::string NaturezaOperacaoToStr(TnfseNaturezaOperacao v);
TnfseNaturezaOperacao StrToNaturezaOperacao(std::string_view s);
// "TipoEmissao": "N", "C".
std::string TipoEmissaoToStr(TTipoEmissao v);
TTipoEmissao StrToTipoEmissao(bool& ok, std::string_view s);
// "EmpreitadaGlobal": "1", "2".
std::string EmpreitadaGlobalToStr(TEmpreitadaGlobal v);
TEmpreitadaGlobal StrToEmpreitadaGlobal(bool& ok, std::string_view s);
// The layout version: "1.00" to "3.02".
std::string VersaoNFSeToStr(TVersaoNFSe v);
TVersaoNFSe StrToVersaoNFSe(bool& ok, std::string_view s);
// "vTipoFreteTrans": "0", "1".
std::string FreteToStr(TnfseFrete v);
TnfseFrete StrToFrete(bool& ok, std::string_view s);
// "Canhoto": "0", "1", "2".
std::string CanhotoToStr(TnfseCanhoto v);
TnfseCanhoto StrToCanhoto(bool& ok, std::string_view s);
// "RegRec": "" for regNenhum, then "00", "02", "03", "04", "07", "08", "09", "11", "12".
std::string RegRecToStr(TRegRec v);
TRegRec StrToRegRec(bool& ok, std::string_view s);
// "FrmRec": "" for frmNenhum, then "00", "01", "03", "04", "05", "06", "07".
std::string FrmRecToStr(TFrmRec v);
TFrmRec StrToFrmRec(bool& ok, std::string_view s);
// "Operacao": "A", "B", "C", "D", "J".
std::string OperacaoToStr(TOperacao v);
TOperacao StrToOperacao(bool& ok, std::string_view s);
// "TipoUnidade": "1" to "7".
std::string UnidadeToStr(TUnidade v);
TUnidade StrToUnidade(bool& ok, std::string_view s);
// "tpConsulta": "1" to "7".
std::string tpConsultaToStr(TtpConsulta v);
TtpConsulta StrTotpConsulta(bool& ok, std::string_view s);
// "tpPeriodo": "1", "2".
TtpPeriodo StrTotpPeriodo(bool& ok, std::string_view s);
// "tpRetorno": "XML", "PDF".
TtpRetorno StrTotpRetorno(bool& ok, std::string_view s);
// "TipoLancamento": "N", "T", "P", "R", "C".
std::string TipoLancamentoToStr(TTipoLancamento v);
TTipoLancamento StrToTipoLancamento(bool& ok, std::string_view s);
// "LocalPrestacao": "1", "2".
std::string LocalPrestacaoToStr(TLocalPrestacao v);
TLocalPrestacao StrToLocalPrestacao(bool& ok, std::string_view s);
// "LogradouLocalPrestacaoServico", exact: "1", "2".
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(std::string_view s);

// --- The national standard (DPS, national NFS-e and its events) --------------------------------------

enum class TtpEmit { tePrestador, teTomador, teIntermediario };
enum class TOptanteSN { osnNaoOptante, osnOptanteMEI, osnOptanteMEEPP };
enum class TRegimeApuracaoSN { raFederaisMunicipalpeloSN, raFederaisSN, raFederaisMunicipalforaSN };
enum class TcMotivo { cmDesenquadramento, cmEnquadramento, cmInclusao, cmExclusao, cmRejeicao, cmOutros };
enum class TmdPrestacao {
    mpDesconhecido, mpTransfronteirico, mpConsumoBrasil, mpMovimentoTempPessoasFisicas, mpConsumoExterior, mpNenhum
};
enum class TvincPrest {
    vpSemVinculo, vpControlada, vpControladora, vpColigada, vpMatriz, vpFilial, vpOutro, vpDesconhecido
};
// The provider's foreign-trade support: ACC, ACE, BNDES-Exim after and before shipment, FGE, PROEX
// equalisation and financing.
enum class TmecAFComexP {
    mapsDesconhecido, mapsNenhum, mapsACC, mapsACE, mapsBNDESEximPosEmbarque, mapsBNDESEximPreEmbarque, mapsFGE,
    mapsPROEXEqualizacao, mapsPROEXFinanc
};
// The taker's foreign-trade support, in the order of the national layout's list.
enum class TmecAFComexT {
    matsDesconhecido, matsNenhum, matsAdmPublica, matsAlugueis, matsArrendMercantilAeronave, matsComissaoAgentes,
    matsDespesasArmazenagem, matsEventosFIFASubsidiaria, matsEventosFIFA, matsFretes, matsMaterialAeronautico,
    matsPromocaoBens, matsPromocaoDestTuristicos, matsPromocaoBrasil, matsPromocaoServicos, matsRECINE, matsRECOPA,
    matsRegistroMarcas, matsREICOMP, matsREIDI, matsREPENEC, matsREPES, matsRETAERO, matsRETID, matsRoyalties,
    matsAvaliacaoConformidade, matsZPE
};
enum class TMovTempBens { mtDesconhecido, mtNao, mtVincDeclImport, mtVincDeclExport };
enum class Tcateg { cLocacao, cSublocacao, cArrendamento, cDireitoPassagem, cPermissao };
enum class Tobjeto { oFerrovia, oRodovia, oPostes, oCabos, oDutos, oCondutos };
// Toll vehicle categories, by axles and trailers.
enum class TcategVeic {
    cvDesconhecido, cvAutomovel, cvCaminhaoLeve, cvAutomovelSemiReboque, cvCaminhao, cvAutomovelReboque,
    cvCaminhaoReboque, cvCaminhaoReboque7, cvCaminhaoReboque8, cvMotocicleta, cvVeiculoIsento
};
enum class Trodagem { trSimples, trDupla };
enum class TtribISSQN { tiOperacaoTributavel, tiImunidade, tiExportacao, tiNaoIncidencia };
enum class TtpImunidade {
    timNenhum, timImunidade, timPatrimonio, timTemplos, timPatrimonioPartidos, timLivros, timFonogramas
};
enum class TtpRetISSQN { trNaoRetido, trRetidoPeloTomador, trRetidoPeloIntermediario };
enum class TtpBM { tbIsencao, tbReducaoBCperc, tbReducaoBCvalor, tbAliquota, tbNenhum };
enum class TtpSusp { tsNenhum, tsDecisaoJudicial, tsProcessoAdm };
enum class TCST {
    cstVazio, cst00, cst01, cst02, cst03, cst04, cst05, cst06, cst07, cst08, cst09, cst49, cst50, cst51, cst52,
    cst53, cst54, cst55, cst56, cst60, cst61, cst62, cst63, cst64, cst65, cst66, cst67, cst70, cst71, cst72,
    cst73, cst74, cst75, cst98, cst99
};
enum class TCSTPis {
    cstPisVazio, cstPis00, cstPis01, cstPis02, cstPis03, cstPis04, cstPis05, cstPis06, cstPis07, cstPis08, cstPis09,
    cstPis49
};
enum class TtpRetPisCofins {
    trpiscofinscsllNaoRetido, trpcRetido, trpcNaoRetido, trpiscofinscsllRetido, trpiscofinsRetidocsllNaoRetido,
    trPisRetidoCofinsCsllNaoRetido, trCofinsRetidoPisCsllNaoRetido, trCofinsCsllRetidoPisNaoRetido,
    trCsllRetidoPisCofinsNaoRetido, trPisCsllRetidoCofinsNaoRetido
};
enum class TindTotTrib { indNao, indSim };
enum class TambGer { agPrefeitura, agSistemaNacional };
enum class TtpEmis { tePadraoNacional, teProprio };
enum class TprocEmi { peWebService, peWebFisco, peAppFisco };
enum class TtpEvento {
    teCancelamento, teCancelamentoSubstituicao, teAnaliseParaCancelamento, teCancelamentoDeferido,
    teCancelamentoIndeferido, teConfirmacaoPrestador, teConfirmacaoTomador, teConfirmacaoIntermediario,
    teConfirmacaoTacita, teRejeicaoPrestador, teRejeicaoTomador, teRejeicaoIntermediario, teAnulacaoRejeicao,
    teCancelamentoPorOficio, teBloqueioPorOficio, teDesbloqueioPorOficio, teNenhum
};
enum class TNaoNIF { tnnNaoInformado, tnnDispensado, tnnNaoExigencia };
enum class TcMotivoEmisTI { meNenhum, meImportacao, meObrigadoEmitir, meEmitidoPorRecusa, meEmitidoPorRejeitar };
enum class TParamMunic { pmAliquota, pmHistoricoAliquota, pmConvenio, pmRegimesEspeciais, pmRetencoes, pmBeneficios };

// "tpEmit": "1", "2", "3".
std::string tpEmitToStr(TtpEmit v);
TtpEmit StrTotpEmit(bool& ok, std::string_view s);
// "opSimpNac": "1", "2", "3".
std::string OptanteSNToStr(TOptanteSN v);
TOptanteSN StrToOptanteSN(bool& ok, std::string_view s);
// "regApTribSN" (XML) and "RegimeApuracaoSN" (INI): "1", "2", "3".
std::string RegimeApuracaoSNToStr(TRegimeApuracaoSN v);
TRegimeApuracaoSN StrToRegimeApuracaoSN(bool& ok, std::string_view s);
// "cMotivo" of a substitution: "01" to "05", "99".
std::string cMotivoToStr(TcMotivo v);
TcMotivo StrTocMotivo(bool& ok, std::string_view s);
// "mdPrestacao": "0" to "4", "" for mpNenhum.
std::string mdPrestacaoToStr(TmdPrestacao v);
TmdPrestacao StrTomdPrestacao(bool& ok, std::string_view s);
// "vincPrest": "0" to "6", "9" for vpDesconhecido.
std::string vincPrestToStr(TvincPrest v);
TvincPrest StrTovincPrest(bool& ok, std::string_view s);
// "mecAFComexP": the ordinal in two digits, "00" to "08".
std::string mecAFComexPToStr(TmecAFComexP v);
TmecAFComexP StrTomecAFComexP(bool& ok, std::string_view s);
// "mecAFComexT": the ordinal in two digits, "00" to "26".
std::string mecAFComexTToStr(TmecAFComexT v);
TmecAFComexT StrTomecAFComexT(bool& ok, std::string_view s);
// "movTempBens": the ordinal, "0" to "3".
std::string MovTempBensToStr(TMovTempBens v);
TMovTempBens StrToMovTempBens(bool& ok, std::string_view s);
// "categ": the ordinal plus one, "1" to "5".
std::string categToStr(Tcateg v);
Tcateg StrTocateg(bool& ok, std::string_view s);
// "objeto": the ordinal plus one, "1" to "6".
std::string objetoToStr(Tobjeto v);
Tobjeto StrToobjeto(bool& ok, std::string_view s);
// "categVeic": the ordinal in two digits, "00" to "10".
std::string categVeicToStr(TcategVeic v);
TcategVeic StrTocategVeic(bool& ok, std::string_view s);
// "rodagem": "1", "2".
std::string rodagemToStr(Trodagem v);
Trodagem StrTorodagem(bool& ok, std::string_view s);
// "tribISSQN": the ordinal plus one, "1" to "4".
std::string tribISSQNToStr(TtribISSQN v);
TtribISSQN StrTotribISSQN(bool& ok, std::string_view s);
// "tpImunidade": "" for timNenhum, then "0" to "5".
std::string tpImunidadeToStr(TtpImunidade v);
TtpImunidade StrTotpImunidade(bool& ok, std::string_view s);
// "tpRetISSQN": "1", "2", "3".
std::string tpRetISSQNToStr(TtpRetISSQN v);
TtpRetISSQN StrTotpRetISSQN(bool& ok, std::string_view s);
// "tpBM": "1" to "4", "" for tbNenhum.
std::string tpBMToStr(TtpBM v);
TtpBM StrTotpBM(bool& ok, std::string_view s);
// "tpSusp": "" for tsNenhum, "1", "2".
std::string tpSuspToStr(TtpSusp v);
TtpSusp StrTotpSusp(bool& ok, std::string_view s);
// "CST" of the PIS/COFINS group: "" for cstVazio, else the two digits of the name.
std::string CSTNFSeToStr(TCST v);
TCST StrToCSTNFSe(bool& ok, std::string_view s);
// "CSTPis": "" for cstPisVazio, else the two digits of the name.
std::string CSTPisNFSeToStr(TCSTPis v);
TCSTPis StrToCSTPisNFSe(bool& ok, std::string_view s);
// "tpRetPisCofins": the ordinal, "0" to "9".
std::string tpRetPisCofinsToStr(TtpRetPisCofins v);
TtpRetPisCofins StrTotpRetPisCofins(bool& ok, std::string_view s);
// What the DANFSe prints for the retention ("PIS/COFINS Retidos", ...); "-" for a value outside the type.
std::string tpRetPisCofinsDescricao(TtpRetPisCofins v);
// "indTotTrib": "0", "1".
std::string indTotTribToStr(TindTotTrib v);
TindTotTrib StrToindTotTrib(bool& ok, std::string_view s);
// "ambGer": "1", "2".
std::string ambGerToStr(TambGer v);
TambGer StrToambGer(bool& ok, std::string_view s);
// "tpEmis": "1", "2".
std::string tpEmisNFSeToStr(TtpEmis v);
TtpEmis StrTotpEmisNFSe(bool& ok, std::string_view s);
// "procEmi": "1", "2", "3".
std::string procEmiNFSeToStr(TprocEmi v);
TprocEmi StrToprocEmiNFSe(bool& ok, std::string_view s);
// The national event types: "e101101" ... "e305103"; teNenhum has no code ("" one way, and "" is no
// code the other way).
std::string tpEventoNFSeToStr(TtpEvento v);
TtpEvento StrTotpEventoNFSe(bool& ok, std::string_view s);
// The event's Portuguese name ("Cancelamento de NFS-e", ...); "" for teNenhum.
std::string tpEventoNFSeDescricao(TtpEvento v);
// "cNaoNIF": "0", "1", "2".
std::string NaoNIFToStr(TNaoNIF v);
TNaoNIF StrToNaoNIF(bool& ok, std::string_view s);
// "cMotivoEmisTI", exact: "" for meNenhum, then "1" to "4".
std::string cMotivoEmisTIToStr(TcMotivoEmisTI v);
TcMotivoEmisTI StrTocMotivoEmisTI(std::string_view s);
// The kind of a municipal-parameter query: "Aliquota", "HistoricoAliquota", "Convenio",
// "RegimesEspeciais", "Retencoes", "Beneficios".
std::string ParamMunicToStr(TParamMunic v);

// --- The tax-reform group (IBS/CBS) of the DPS: every reading is exact ------------------------------

enum class TIdLocalIncidencia {
    liMunicipio, liMunicipioAdquirente, liLocalEntrega, liLocalPrestacao, liLocalEvento, liLocalImovel,
    liLocalIncidenciaIBS, liViaExplorada
};
enum class TfinNFSe { fnfsRegular, fnfsCredito, fnfsDebito };
enum class TindFinal { ifSim, ifNao };
enum class TindDest { idTomadorAdquirenteDestinatarioIguais, idTomadorAdquirenteIguais };
enum class TtipoChaveDFe { tcNFSe, tcNFe, tcCTe, tcOutro };
enum class TtpReeRepRes { trrr01, trrr02, trrr03, trrr04, trrr99 };
enum class TtpOperGovNFSe {
    togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoRealizado, togRecebimentoPagPosterior,
    togFornecimentoRecebimento
};

// "IdLocalIncidencia": the ordinal, "0" to "7".
std::string IdLocalIncidenciaToStr(TIdLocalIncidencia v);
TIdLocalIncidencia StrToIdLocalIncidencia(std::string_view s);
// "finNFSe": "0", "1", "2".
std::string finNFSeToStr(TfinNFSe v);
TfinNFSe StrTofinNFSe(std::string_view s);
// "indFinal": "1" ifSim, "0" ifNao. A text of blanks alone (or none) reads as ifNao; any other text
// is compared as it stands (" 1" is no code).
std::string indFinalToStr(TindFinal v);
TindFinal StrToindFinal(std::string_view s);
// "indDest": "0", "1".
std::string indDestToStr(TindDest v);
TindDest StrToindDest(std::string_view s);
// "tipoChaveDFe": "1", "2", "3", "9".
std::string tipoChaveDFeToStr(TtipoChaveDFe v);
TtipoChaveDFe StrTotipoChaveDFe(std::string_view s);
// "tpReeRepRes": "01" to "04", "99".
std::string tpReeRepResToStr(TtpReeRepRes v);
TtpReeRepRes StrTotpReeRepRes(std::string_view s);
// "tpOper": "" for togNenhum, then "1" to "5".
std::string tpOperGovNFSeToStr(TtpOperGovNFSe v);
// The value of code `s` in `v`; false (and `v` untouched) when `s` is no code. Never throws.
bool TryStrTotpOperGovNFSe(std::string_view s, TtpOperGovNFSe& v);
TtpOperGovNFSe StrTotpOperGovNFSe(std::string_view s);

// --- What a provider with its own API may hand over to the national API ---------------------------

enum class TServicoAPIPadraoNacional {
    sapnConsultarNFSeRPS, sapnConsultarNFSePorChave, sapnEnviarEvento, sapnConsultarEvento, sapnConsultarDFe,
    sapnConsultarParam, sapnObterDANFSE
};
// Exact: "ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento",
// "ConsultarDFe", "ConsultarParam", "ObterDANFSE".
TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(std::string_view s);

// How a batch is sent; ModoEnvioToStr gives the text the summary after a send shows after
// "Método Executado: ".
enum class TmodoEnvio { meAutomatico, meLoteAssincrono, meLoteSincrono, meUnitario, meTeste };
std::string ModoEnvioToStr(TmodoEnvio v);

// --- Providers and helpers ----------------------------------------------------------------------

// The provider named `nome` as the services table writes it ("Betha", "betha" and "BETHA" give
// proBetha: ASCII letters compare without case); proNenhum for "", "Nenhum" and any unknown name.
// The name is not trimmed.
TnfseProvedor StrToProvedor(std::string_view nome);

// One element of the raw XML text `xml`, found by text search (no parsing): with `comTags` false
// its content, with `comTags` true the element from its opening "<" to the ">" of its closing tag.
// The tag's name matches only when ">", a blank or "/" follows it ("Nfse" is not <NfseSubstituida>);
// letter case counts. When no closing tag is found and `tentarPrefixo` is set, the element is
// looked for once more under the namespace prefix that the first ":" + `tag` of the text carries
// (<ns2:Tag>), this time ignoring letter case. "" when nothing is found.
std::string ExtrairTagXml(std::string_view xml, std::string_view tag, bool comTags, bool tentarPrefixo);

// The long name of an NFS-e: the state's IBGE code in two digits, the emission's year and month
// ("YYMM"), `cnpj` as it stands, `modelo` in two digits and `numero` in fifteen, with no separators.
// A number wider than its field keeps its first digits. The callers pass 56 as the model.
std::string GerarNomeLongoNFSe(int uf, TDateTime emissao, std::string_view cnpj, int64_t numero, int modelo);

// The description of service-list item `codigo` in the outside list "TabServicos.txt" of the
// program's folder (Windows-1252 text, one item a line with its code somewhere in the line): the
// first line holding `codigo` (letter case counts) that leaves some text once the code is taken out,
// trimmed. "" when the file is missing or unreadable, `codigo` is empty or no line gives a text.
std::string ObterDescricaoServicoExt(std::string_view codigo);

// --- The central bank's country and currency tables ------------------------------------------------

// A country of the central bank's table: its four-digit code (1058 Brasil), its ISO 3166-1
// alpha-2 code and its name in capitals without accents ("BRASIL").
struct TPaisBACEN {
    int Codigo = 0;
    std::string Sigla;
    std::string Nome;
};
// A country by its ISO 3166-1 codes and its central bank code ("BR", 76, 1058).
struct TCodigoPais {
    std::string Sigla;
    int CodigoISO = 0;
    int CodigoBACEN = 0;
};
// A currency of the central bank's table with its ISO 4217 codes (790, Brazilian real, 986 "BRL").
struct TMoedaBACEN {
    int Codigo = 0;
    std::string Simbolo;
    std::string PaisBACEN;
    int CodigoISO = 0;
    std::string SiglaISO;
    std::string PaisISO;
};

// The three tables, rows in the order of their files; a lookup takes the first matching row.
struct TTabelasReferencia {
    std::vector<TPaisBACEN> Paises;
    std::vector<TCodigoPais> CodigosPaises;
    std::vector<TMoedaBACEN> Moedas;
};

// The files of the tables in their folder, text separated by ";" with a first line naming the
// columns (any order; other columns are left alone):
// - "paises.csv": codigo_bacen, iso_alpha2, nome (the name as written, with its accents and case);
// - "codigos_paises.csv": iso_alpha2, iso_numerico, codigo_bacen;
// - "moedas.csv": codigo_bacen, simbolo, pais_bacen, iso_numerico, iso_alpha, pais_iso.
inline constexpr const char* kArquivoPaises = "paises.csv";
inline constexpr const char* kArquivoCodigosPaises = "codigos_paises.csv";
inline constexpr const char* kArquivoMoedas = "moedas.csv";

// Reads the tables of folder `pasta`. A missing or unreadable file, or one without the columns
// above, gives an empty table; a row whose code is not a number is left out. Never throws.
TTabelasReferencia LerTabelasReferencia(const std::string& pasta);

// The folder of the tables: key BACEN of section DADOS_PUBLICOS of the settings `ini`, or, without
// settings or key, the shared data folder the program was built with.
std::string PastaTabelasReferencia(const TMemIniFile* ini);

// The alpha-2 code of central bank country `codigo` ("BR" for 1058); "" when not in the table.
std::string CodigoPaisToSiglaPais(const TTabelasReferencia& t, int codigo);
// The name of central bank country `codigo` ("BRASIL" for 1058); "" when not in the table.
std::string CodigoPaisToNomePais(const TTabelasReferencia& t, int codigo);
// The central bank code of alpha-2 code `sigla`, compared exactly ("br" is no code); 0 when absent.
int SiglaPaisToCodigoPais(const TTabelasReferencia& t, std::string_view sigla);
// The ISO 3166-1 numeric code of central bank country `codigo`; 0 when absent.
int CodigoPaisToCodigoISO(const TTabelasReferencia& t, int codigo);
// The central bank code of ISO 3166-1 numeric code `codigoISO`; 0 when absent.
int CodigoISOToCodigoPais(const TTabelasReferencia& t, int codigoISO);
// The ISO 4217 numeric code of central bank currency `codigo` (the first row: 940 for 745); 0 when absent.
int CodigoMoedaToCodigoISO(const TTabelasReferencia& t, int codigo);

// The country's name for a central bank code written in its four digits ("1058" gives "BRASIL",
// "0639" "ARGENTINA"), as the registers and the NF-e builder name a foreign country; "" for an
// unknown code or any other text ("639", " 1058"). The country table of `pasta` is read once, at
// the first four-digit code; the function may be copied and called from any thread.
std::function<std::string(const std::string& codigo)> NomePaisDaTabela(const std::string& pasta);

} // namespace nfse
