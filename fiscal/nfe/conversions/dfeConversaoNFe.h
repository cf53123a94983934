#pragma once
// The enumerations of the NF-e and NFC-e layout and their codes. Most convert leniently (codes
// compare ignoring case, the last matching row wins, a code outside the table gives the first row's
// value with `ok` false); five convert strictly (exact codes, EREVuException "Valor string inválido
// para <enumeration>: <code>" otherwise).

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <cstdint>
#include <string>
#include <string_view>

// The ordinal that TdfeDeterminacaoBaseIcmsST, TdfeMotivoDesoneracaoICMS and TdfeBandeiraCartao hold
// for "not informed", outside their declared values: it writes the empty code and the empty code
// reads back as it.
inline constexpr std::uint8_t kDfeNaoInformado = 255;

enum class TdfeIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TdfeDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
enum class TdfeDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado,
    dbisPauta, dbisValordaOperacao
};
enum class TdfeMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco
};
enum class TdfeCstIpi {
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
enum class TdfeIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros };
enum class TdfeCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TdfeIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
enum class TdfeECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TdfeISSQNcSitTrib {
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
enum class TdfeDestinoOperacao { doInterna, doInterestadual, doExterior };
enum class TdfeConsumidorFinal { cfNao, cfConsumidorFinal };
enum class TdfePresencaComprador {
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros
};
enum class TdfeFormaPagamento {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
    fpPagamentoInstantaneo, fpTransfBancario, fpProgramaFidelidade, fpSemPagamento, fpRegimeEspecial, fpOutro,
    fpPagamentoInstantaneoEstatico, fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpPagamentoPosterior,
    fpPagInstantaneoPIXAutomatico, fpTEFBookTransfer
};
enum class TdfeBandeiraCartao : std::uint8_t {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal,
    bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais,
    bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros
};
enum class TdfeTipoViaTransp {
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto,
    tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
enum class TdfeTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TdfeindISS {
    iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial, iiExigSuspProcessoAdm
};
enum class TdfeTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora };
enum class TdfeIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
enum class TIndSomaPISST { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TdfeFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
enum class TdfeModeloDF { moNFe, moNFCe };
enum class TdfeTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum class TdfeCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TdfeTipoArma { taUsoPermitido, taUsoRestrito };
enum class TdfeIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TdfeModalidadeFrete {
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};
enum class TAutorizacao { taNaoPermite, taPermite, taNaoInformar };
enum class TindIntermed { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
enum class TtpAto { taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS };
enum class TindImport { iiNacional, iiImportado };
enum class TmotRedAdRem { motTranspColetivo, motOutros };
enum class TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };

enum class TtpGuia { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };
enum class TtpNFDebito {
    tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
    tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};
enum class TtpNFCredito {
    tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores,
    tcTransferenciaCreditoSucessao, tcRetornoRecusaParcial
};
enum class TTpCredPresIBSZFM {
    tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios, tcpBensInformaticaOutros
};

// Enumerations of the prints, the component and the program that have no code.
enum class TdfePercentualTributos { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TdfeImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor { iuComercial, iuTributavel, iuComercialETributavel };
enum class TdfeindISSRet { iirSim, iirNao };
enum class TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
enum class TdfeInformacoesDePagamento { eipNunca, eipAdicionais, eipQuadro };
enum class TStatusDEDiVAz {
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
    stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest,
    stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService
};

// --- Lenient conversions (value to code: "" for a value in no row) -------------------------------
std::string IndPagToStr(TdfeIndicadorPagamento v);
TdfeIndicadorPagamento StrToIndPag(bool& ok, std::string_view s);
std::string DeterminacaoBaseIcmsToStr(TdfeDeterminacaoBaseIcms v);
TdfeDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, std::string_view s);
std::string DeterminacaoBaseIcmsSTToStr(TdfeDeterminacaoBaseIcmsST v);
TdfeDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, std::string_view s);
std::string MotivoDesoneracaoICMSToStr(TdfeMotivoDesoneracaoICMS v);
TdfeMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, std::string_view s);
std::string CstIpiToStr(TdfeCstIpi v);
TdfeCstIpi StrToCstIpi(bool& ok, std::string_view s);
std::string IndicadorProcessoToStr(TdfeIndicadorProcesso v);
TdfeIndicadorProcesso StrToIndicadorProcesso(bool& ok, std::string_view s);
// crtRegimeNormal writes "3"; both "" and "3" read as crtRegimeNormal.
std::string CRTToStr(TdfeCRT v);
TdfeCRT StrToCRT(bool& ok, std::string_view s);
std::string IndicadorTotalToStr(TdfeIndicadorTotal v);
TdfeIndicadorTotal StrToIndicadorTotal(bool& ok, std::string_view s);
std::string ECFModRefToStr(TdfeECFModRef v);
TdfeECFModRef StrToECFModRef(bool& ok, std::string_view s);
std::string ISSQNcSitTribToStr(TdfeISSQNcSitTrib v);
TdfeISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, std::string_view s);
std::string DestinoOperacaoToStr(TdfeDestinoOperacao v);
TdfeDestinoOperacao StrToDestinoOperacao(bool& ok, std::string_view s);
std::string ConsumidorFinalToStr(TdfeConsumidorFinal v);
TdfeConsumidorFinal StrToConsumidorFinal(bool& ok, std::string_view s);
std::string PresencaCompradorToStr(TdfePresencaComprador v);
TdfePresencaComprador StrToPresencaComprador(bool& ok, std::string_view s);
std::string FormaPagamentoToStr(TdfeFormaPagamento v);
TdfeFormaPagamento StrToFormaPagamento(bool& ok, std::string_view s);
std::string BandeiraCartaoToStr(TdfeBandeiraCartao v);
TdfeBandeiraCartao StrToBandeiraCartao(bool& ok, std::string_view s);
std::string TipoViaTranspToStr(TdfeTipoViaTransp v);
TdfeTipoViaTransp StrToTipoViaTransp(bool& ok, std::string_view s);
std::string TipoIntermedioToStr(TdfeTipoIntermedio v);
TdfeTipoIntermedio StrToTipoIntermedio(bool& ok, std::string_view s);
std::string IndISSToStr(TdfeindISS v);
TdfeindISS StrToIndISS(bool& ok, std::string_view s);
std::string TipoAutorToStr(TdfeTipoAutor v);
TdfeTipoAutor StrToTipoAutor(bool& ok, std::string_view s);
std::string IndOperacaoToStr(TdfeIndOperacao v);
TdfeIndOperacao StrToIndOperacao(bool& ok, std::string_view s);
std::string IndSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToIndSomaPISST(bool& ok, std::string_view s);
std::string IndSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, std::string_view s);
std::string FinalidadeNFeToStr(TdfeFinalidadeNFe v);
TdfeFinalidadeNFe StrToFinalidadeNFe(bool& ok, std::string_view s);
std::string ModeloDFToStr(TdfeModeloDF v);
TdfeModeloDF StrToModeloDF(bool& ok, std::string_view s);
std::string TipoOperacaoToStr(TdfeTipoOperacao v);
TdfeTipoOperacao StrToTipoOperacao(bool& ok, std::string_view s);
std::string CondicaoVeiculoToStr(TdfeCondicaoVeiculo v);
TdfeCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, std::string_view s);
std::string TipoArmaToStr(TdfeTipoArma v);
TdfeTipoArma StrToTipoArma(bool& ok, std::string_view s);
std::string IndEscalaToStr(TdfeIndEscala v);
TdfeIndEscala StrToIndEscala(bool& ok, std::string_view s);
std::string ModalidadeFreteToStr(TdfeModalidadeFrete v);
TdfeModalidadeFrete StrToModalidadeFrete(bool& ok, std::string_view s);
std::string AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool& ok, std::string_view s);
std::string IndIntermedToStr(TindIntermed v);
TindIntermed StrToIndIntermed(bool& ok, std::string_view s);
std::string TpAtoToStr(TtpAto v);
TtpAto StrToTpAto(bool& ok, std::string_view s);
std::string IndImportToStr(TindImport v);
TindImport StrToIndImport(bool& ok, std::string_view s);
std::string MotRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrToMotRedAdRem(bool& ok, std::string_view s);
std::string TpMotivoToStr(TtpMotivo v);
TtpMotivo StrToTpMotivo(bool& ok, std::string_view s);

// --- Strict conversions (the NF-e writer and reader use these) -----------------------------------
std::string IndicadorPagamentoToStr(TdfeIndicadorPagamento v);
TdfeIndicadorPagamento StrToIndicadorPagamento(std::string_view s);
std::string TpGuiaToStr(TtpGuia v);
TtpGuia StrToTpGuia(std::string_view s);
std::string TpNFDebitoToStr(TtpNFDebito v);
TtpNFDebito StrToTpNFDebito(std::string_view s);
std::string TpNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrToTpNFCredito(std::string_view s);
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s);
