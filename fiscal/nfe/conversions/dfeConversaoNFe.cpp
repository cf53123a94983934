#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"

#include <array>

#define NI(E) static_cast<E>(kDfeNaoInformado)

REVU_DFE_LENIENTE(TdfeIndicadorPagamento, IndPagToStr, StrToIndPag,
    {ipVista, "0"}, {ipPrazo, "1"}, {ipOutras, "2"}, {ipNenhum, ""})
REVU_DFE_LENIENTE(TdfeDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms,
    {dbiMargemValorAgregado, "0"}, {dbiPauta, "1"}, {dbiPrecoTabelado, "2"}, {dbiValorOperacao, "3"},
    {dbiNenhum, ""})
REVU_DFE_LENIENTE(TdfeDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST,
    {dbisPrecoTabelado, "0"}, {dbisListaNegativa, "1"}, {dbisListaPositiva, "2"}, {dbisListaNeutra, "3"},
    {dbisMargemValorAgregado, "4"}, {dbisPauta, "5"}, {dbisValordaOperacao, "6"},
    {NI(TdfeDeterminacaoBaseIcmsST), ""})
REVU_DFE_LENIENTE(TdfeMotivoDesoneracaoICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
    {mdiTaxi, "1"}, {mdiDeficienteFisico, "2"}, {mdiProdutorAgropecuario, "3"}, {mdiFrotistaLocadora, "4"},
    {mdiDiplomaticoConsular, "5"}, {mdiAmazoniaLivreComercio, "6"}, {mdiSuframa, "7"},
    {mdiVendaOrgaosPublicos, "8"}, {mdiOutros, "9"}, {mdiDeficienteCondutor, "10"},
    {mdiDeficienteNaoCondutor, "11"}, {mdiOrgaoFomento, "12"}, {mdiOlimpiadaRio2016, "16"},
    {mdiSolicitadoFisco, "90"}, {NI(TdfeMotivoDesoneracaoICMS), ""})
REVU_DFE_LENIENTE(TdfeCstIpi, CstIpiToStr, StrToCstIpi,
    {ipi00, "00"}, {ipi49, "49"}, {ipi50, "50"}, {ipi99, "99"}, {ipi01, "01"}, {ipi02, "02"}, {ipi03, "03"},
    {ipi04, "04"}, {ipi05, "05"}, {ipi51, "51"}, {ipi52, "52"}, {ipi53, "53"}, {ipi54, "54"}, {ipi55, "55"})
REVU_DFE_LENIENTE(TdfeIndicadorProcesso, IndicadorProcessoToStr, StrToIndicadorProcesso,
    {ipSEFAZ, "0"}, {ipJusticaFederal, "1"}, {ipJusticaEstadual, "2"}, {ipSecexRFB, "3"}, {ipCONFAZ, "4"},
    {ipOutros, "9"})
REVU_DFE_LENIENTE(TdfeCRT, CRTToStr, StrToCRT,
    {crtRegimeNormal, ""}, {crtSimplesNacional, "1"}, {crtSimplesExcessoReceita, "2"}, {crtRegimeNormal, "3"},
    {crtMEI, "4"})
REVU_DFE_LENIENTE(TdfeIndicadorTotal, IndicadorTotalToStr, StrToIndicadorTotal,
    {itNaoSomaTotalNFe, "0"}, {itSomaTotalNFe, "1"})
REVU_DFE_LENIENTE(TdfeECFModRef, ECFModRefToStr, StrToECFModRef,
    {ECFModRefVazio, ""}, {ECFModRef2B, "2B"}, {ECFModRef2C, "2C"}, {ECFModRef2D, "2D"})
REVU_DFE_LENIENTE(TdfeISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib,
    {ISSQNcSitTribVazio, ""}, {ISSQNcSitTribNORMAL, "N"}, {ISSQNcSitTribRETIDA, "R"},
    {ISSQNcSitTribSUBSTITUTA, "S"}, {ISSQNcSitTribISENTA, "I"})
REVU_DFE_LENIENTE(TdfeDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao,
    {doInterna, "1"}, {doInterestadual, "2"}, {doExterior, "3"})
REVU_DFE_LENIENTE(TdfeConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal,
    {cfNao, "0"}, {cfConsumidorFinal, "1"})
REVU_DFE_LENIENTE(TdfePresencaComprador, PresencaCompradorToStr, StrToPresencaComprador,
    {pcNao, "0"}, {pcPresencial, "1"}, {pcInternet, "2"}, {pcTeleatendimento, "3"}, {pcEntregaDomicilio, "4"},
    {pcPresencialForaEstabelecimento, "5"}, {pcOutros, "9"})
REVU_DFE_LENIENTE(TdfeFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento,
    {fpDinheiro, "01"}, {fpCheque, "02"}, {fpCartaoCredito, "03"}, {fpCartaoDebito, "04"}, {fpCreditoLoja, "05"},
    {fpValeAlimentacao, "10"}, {fpValeRefeicao, "11"}, {fpValePresente, "12"}, {fpValeCombustivel, "13"},
    {fpDuplicataMercantil, "14"}, {fpBoletoBancario, "15"}, {fpDepositoBancario, "16"},
    {fpPagamentoInstantaneo, "17"}, {fpTransfBancario, "18"}, {fpProgramaFidelidade, "19"},
    {fpSemPagamento, "90"}, {fpRegimeEspecial, "98"}, {fpOutro, "99"}, {fpPagamentoInstantaneoEstatico, "20"},
    {fpCreditoEmLojaPorDevolucao, "21"}, {fpFalhaHardware, "22"}, {fpPagamentoPosterior, "91"},
    {fpPagInstantaneoPIXAutomatico, "23"}, {fpTEFBookTransfer, "24"})
REVU_DFE_LENIENTE(TdfeBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao,
    {bcVisa, "01"}, {bcMasterCard, "02"}, {bcAmericanExpress, "03"}, {bcSorocred, "04"}, {bcDinersClub, "05"},
    {bcElo, "06"}, {bcHipercard, "07"}, {bcAura, "08"}, {bcCabal, "09"}, {bcAlelo, "10"}, {bcBanesCard, "11"},
    {bcCalCard, "12"}, {bcCredz, "13"}, {bcDiscover, "14"}, {bcGoodCard, "15"}, {bcGreenCard, "16"},
    {bcHiper, "17"}, {bcJcB, "18"}, {bcMais, "19"}, {bcMaxVan, "20"}, {bcPolicard, "21"},
    {bcRedeCompras, "22"}, {bcSodexo, "23"}, {bcValeCard, "24"}, {bcVerocheque, "25"}, {bcVR, "26"},
    {bcTicket, "27"}, {bcOutros, "99"}, {NI(TdfeBandeiraCartao), ""})
REVU_DFE_LENIENTE(TdfeTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp,
    {tvMaritima, "1"}, {tvFluvial, "2"}, {tvLacustre, "3"}, {tvAerea, "4"}, {tvPostal, "5"},
    {tvFerroviaria, "6"}, {tvRodoviaria, "7"}, {tvConduto, "8"}, {tvMeiosProprios, "9"},
    {tvEntradaSaidaFicta, "10"}, {tvCourier, "11"}, {tvEmMaos, "12"}, {tvPorReboque, "13"})
REVU_DFE_LENIENTE(TdfeTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio,
    {tiContaPropria, "1"}, {tiContaOrdem, "2"}, {tiEncomenda, "3"})
REVU_DFE_LENIENTE(TdfeindISS, IndISSToStr, StrToIndISS,
    {iiExigivel, "1"}, {iiNaoIncidencia, "2"}, {iiIsencao, "3"}, {iiExportacao, "4"}, {iiImunidade, "5"},
    {iiExigSuspDecisaoJudicial, "6"}, {iiExigSuspProcessoAdm, "7"})
REVU_DFE_LENIENTE(TdfeTipoAutor, TipoAutorToStr, StrToTipoAutor,
    {taEmpresaEmitente, "1"}, {taEmpresaDestinataria, "2"}, {taEmpresa, "3"}, {taFisco, "5"}, {taRFB, "6"},
    {taOutros, "9"}, {taEmpresaSucessora, "8"})
REVU_DFE_LENIENTE(TdfeIndOperacao, IndOperacaoToStr, StrToIndOperacao,
    {ioConsultaCSC, "1"}, {ioNovoCSC, "2"}, {ioRevogaCSC, "3"})
REVU_DFE_LENIENTE(TIndSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST,
    {ispNenhum, ""}, {ispPISSTNaoCompoe, "0"}, {ispPISSTCompoe, "1"})
REVU_DFE_LENIENTE(TIndSomaCOFINSST, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST,
    {iscNenhum, ""}, {iscCOFINSSTNaoCompoe, "0"}, {iscCOFINSSTCompoe, "1"})
REVU_DFE_LENIENTE(TdfeFinalidadeNFe, FinalidadeNFeToStr, StrToFinalidadeNFe,
    {fnNormal, "1"}, {fnComplementar, "2"}, {fnAjuste, "3"}, {fnDevolucao, "4"}, {fnCredito, "5"}, {fnDebito, "6"})
REVU_DFE_LENIENTE(TdfeModeloDF, ModeloDFToStr, StrToModeloDF, {moNFe, "55"}, {moNFCe, "65"})
REVU_DFE_LENIENTE(TdfeTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao,
    {toVendaConcessionaria, "1"}, {toFaturamentoDireto, "2"}, {toVendaDireta, "3"}, {toOutros, "0"})
REVU_DFE_LENIENTE(TdfeCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo,
    {cvAcabado, "1"}, {cvInacabado, "2"}, {cvSemiAcabado, "3"})
REVU_DFE_LENIENTE(TdfeTipoArma, TipoArmaToStr, StrToTipoArma, {taUsoPermitido, "0"}, {taUsoRestrito, "1"})
REVU_DFE_LENIENTE(TdfeIndEscala, IndEscalaToStr, StrToIndEscala,
    {ieRelevante, "S"}, {ieNaoRelevante, "N"}, {ieNenhum, ""})
REVU_DFE_LENIENTE(TdfeModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete,
    {mfContaEmitente, "0"}, {mfContaDestinatario, "1"}, {mfContaTerceiros, "2"}, {mfProprioRemetente, "3"},
    {mfProprioDestinatario, "4"}, {mfSemFrete, "9"})
REVU_DFE_LENIENTE(TAutorizacao, AutorizacaoToStr, StrToAutorizacao,
    {taNaoPermite, "0"}, {taPermite, "1"}, {taNaoInformar, ""})
REVU_DFE_LENIENTE(TindIntermed, IndIntermedToStr, StrToIndIntermed,
    {iiSemOperacao, ""}, {iiOperacaoSemIntermediador, "0"}, {iiOperacaoComIntermediador, "1"})
REVU_DFE_LENIENTE(TtpAto, TpAtoToStr, StrToTpAto,
    {taNenhum, ""}, {taTermoAcordo, "08"}, {taRegimeEspecial, "10"}, {taAutorizacaoEspecifica, "12"},
    {taAjusteSNIEF, "14"}, {taConvenioICMS, "15"})
REVU_DFE_LENIENTE(TindImport, IndImportToStr, StrToIndImport, {iiNacional, "0"}, {iiImportado, "1"})
REVU_DFE_LENIENTE(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem, {motTranspColetivo, "1"}, {motOutros, "9"})
REVU_DFE_LENIENTE(TtpMotivo, TpMotivoToStr, StrToTpMotivo,
    {tmNaoEncontrado, "1"}, {tmRecusa, "2"}, {tmInexistente, "3"}, {tmOutro, "4"})

#undef NI

namespace {

template <class E, class... C>
constexpr auto Estrita(std::string_view nome, C... codes)
{
    return TDfeTabelaEstrita<E, sizeof...(C)>(nome, std::array<std::string_view, sizeof...(C)>{codes...});
}

constexpr auto kIndicadorPagamento = Estrita<TdfeIndicadorPagamento>("TdfeIndicadorPagamento", "0", "1", "2", "");
constexpr auto kTpGuia = Estrita<TtpGuia>("TtpGuia", "", "1", "2", "3", "4", "5", "6", "7");
constexpr auto kTpNFDebito =
    Estrita<TtpNFDebito>("TtpNFDebito", "", "01", "02", "03", "04", "05", "06", "07", "08");
constexpr auto kTpNFCredito = Estrita<TtpNFCredito>("TtpNFCredito", "", "01", "02", "03", "04", "05", "06");
constexpr auto kTpCredPresIBSZFM =
    Estrita<TTpCredPresIBSZFM>("TTpCredPresIBSZFM", "", "0", "1", "2", "3", "4");

static_assert(kIndicadorPagamento.Count() == static_cast<std::size_t>(TdfeIndicadorPagamento::ipNenhum) + 1);
static_assert(kTpGuia.Count() == static_cast<std::size_t>(TtpGuia::tpgGuiaFlorestal) + 1);
static_assert(kTpNFDebito.Count() == static_cast<std::size_t>(TtpNFDebito::tdDesenquadramentodoSN) + 1);
static_assert(kTpNFCredito.Count() == static_cast<std::size_t>(TtpNFCredito::tcRetornoRecusaParcial) + 1);
static_assert(kTpCredPresIBSZFM.Count() ==
              static_cast<std::size_t>(TTpCredPresIBSZFM::tcpBensInformaticaOutros) + 1);

} // namespace

std::string IndicadorPagamentoToStr(TdfeIndicadorPagamento v) { return kIndicadorPagamento.ToStr(v); }
TdfeIndicadorPagamento StrToIndicadorPagamento(std::string_view s) { return kIndicadorPagamento.StrTo(s); }
std::string TpGuiaToStr(TtpGuia v) { return kTpGuia.ToStr(v); }
TtpGuia StrToTpGuia(std::string_view s) { return kTpGuia.StrTo(s); }
std::string TpNFDebitoToStr(TtpNFDebito v) { return kTpNFDebito.ToStr(v); }
TtpNFDebito StrToTpNFDebito(std::string_view s) { return kTpNFDebito.StrTo(s); }
std::string TpNFCreditoToStr(TtpNFCredito v) { return kTpNFCredito.ToStr(v); }
TtpNFCredito StrToTpNFCredito(std::string_view s) { return kTpNFCredito.StrTo(s); }
std::string TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v) { return kTpCredPresIBSZFM.ToStr(v); }
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(std::string_view s) { return kTpCredPresIBSZFM.StrTo(s); }
