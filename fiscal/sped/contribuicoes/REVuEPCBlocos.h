#pragma once
// The EFD Contribuições file's coded fields: its enumerations in the order of their values, the
// conversions that give the code written for a value, and the opening-register base TOpenBlocos.
//
// A new record holds every enumeration field at its first value, so a field the program leaves
// alone is written with the first value's code. The layout versions are compared by their order.
// Every type lives in namespace contribuicoes: the EFD ICMS/IPI file has types of the same names.
//
// Conversions give an empty text for a value outside its type (a cast), except the seven that
// refuse it, which throw Exception "Valor informado inválido para ser convertido em <type>".

#include "fiscal/sped/REVuSped.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace contribuicoes {

// The position of an enumeration value counted from 0.
template <class E>
constexpr int Ord(E value) noexcept
{
    return static_cast<int>(value);
}

// --- File header and block 0 ----------------------------------------------------------------------

enum class TREVuVersaoLeiauteSPEDContribuicoes {
    vlVersao100, vlVersao101, vlVersao200, vlVersao201, vlVersao202, vlVersao310, vlVersao320
};
enum class TREVuIndMov { imComDados, imSemDados };
enum class TREVuTipoEscrit { tpEscrOriginal, tpEscrRetificadora };
enum class TREVuIndSitEsp {
    indSitAbertura, indSitCisao, indSitFusao, indSitIncorporacao, indSitEncerramento, indNenhum
};
enum class TREVuIndNatPJ {
    indNatPJSocEmpresariaGeral, indNatPJSocCooperativa, indNatPJEntExclusivaFolhaSal, indNatPJSocEmpresariaGeralSCP,
    indNatPJSocCooperativaSCP, indNatPJSocContaParticante, indNatPJNenhum
};
enum class TREVuIndAtiv {
    indAtivIndustrial, indAtivPrestadorServico, indAtivComercio, indAtivoFincanceira, indAtivoImobiliaria,
    indAtivoOutros
};
enum class TREVuCodIncTrib { codEscrOpIncNaoCumulativo, codEscrOpIncCumulativo, codEscrOpIncAmbos };
enum class TREVuIndAproCred { indMetodoApropriacaoDireta, indMetodoDeRateioProporcional };
enum class TREVuCodTipoCont { codIndTipoConExclAliqBasica, codIndTipoAliqEspecificas };
enum class TREVuIndRegCum { codRegimeCaixa, codRegimeCompetEscritConsolidada, codRegimeCompetEscritDetalhada };
enum class TREVuTipoItem {
    tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
    tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
// codIndiTabNaoTem: the item has no incidence table, and its 0208 is not written.
enum class TREVuIndCodIncidencia {
    codIndiTabNaoTem, codIndTabI, codIndTabII, codIndTabIII, codIndTabIV, codIndTabV, codIndTabVI, codIndTabVII,
    codIndTabVIII, codIndTabIX, codIndTabX, codIndTabXI, codIndiTabXII
};
enum class TREVuIndCTA { indCTASintetica, indCTAnalitica };
enum class TREVuNaturezaConta { ncgAtivo, ncgPassivo, ncgLiquido, ncgResultado, ncgCompensacao, ncgOutras };

// --- Documents (blocks A, C and D) ----------------------------------------------------------------

enum class TREVuIndOper { itoContratado, itoPrestado };
enum class TREVuIndEmit { iedfProprio, iedfTerceiro };
enum class TREVuIndTipoOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum class TREVuEmitente { edEmissaoPropria, edTerceiros };
enum class TREVuIndPgto { tpVista, tpPrazo, tpSemPagamento, tpNenhum };
enum class TREVuCodSit {
    sdfRegular, sdfExtRegular, sdfCancelado, sdfExtCancelado, sdfDenegado, sdfInutilizado, sdfComplementar,
    sdfExtComplementar, sdfEspecial
};
enum class TREVuIndFrt {
    tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaEmitente,
    tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
enum class TREVuLocalExecServico { lesExecutPais, lesExecutExterior };
enum class TREVuIndEscrituracao { IndEscriConsolidado, IndEscriIndividualizado };
enum class TREVuDoctoImporta { diImportacao, diSimplificadaImport };
enum class TREVuIndMovFisica { mfSim, mfNao };
enum class TREVuApuracaoIPI { iaMensal, iaDecendial, iaVazio };
enum class TREVuNaturezaFrtContratado {
    nfcVendaOnusEstVendedor, nfcVendaOnusAdquirente, nfcCompraGeraCred, nfcCompraNaoGeraCred, nfcTransfAcabadosPJ,
    nfcTransfNaoAcabadosPJ, nfcOutras
};
enum class TREVuIndRec {
    irPropServPrestados, irPropCobDebitos, irPropServPrePagAnterior, irPropServPrePagAtual,
    irPropServOutrosComunicacao, irCFaturamento, irServAFaturar, irNaoAcumulativa, irTerceiros, irOutras
};
enum class TREVuOrigemProcesso { opJusticaFederal, opSecexRFB, opOutros, opNenhum };

// --- Credits and other operations (blocks A, C, D, F and M) ---------------------------------------

enum class TREVuNatBcCred {
    bccVazio, bccAqBensRevenda, bccAqBensUtiComoInsumo, bccAqServUtiComoInsumo, bccEnergiaEletricaTermica,
    bccAluguelPredios, bccAluguelMaqEquipamentos, bccArmazenagemMercadoria, bccConArrendamentoMercantil,
    bccMaqCredDepreciacao, bccMaqCredAquisicao, bccAmortizacaoDepreciacaoImoveis, bccDevolucaoSujeita,
    bccOutrasOpeComDirCredito, bccAtTransporteSubcontratacao, bccAtImobCustoIncorrido, bccAtImobCustoOrcado,
    bccAtPresServ, bccEstoqueAberturaBens
};
enum class TREVuIndOrigCred { opcMercadoInterno, opcImportacao, opcVazio };
enum class TREVuIdentBemImob {
    iocEdificacoesBenfeitorias, iocInstalacoes, iocMaquinas, iocEquipamentos, iocVeiculos, iocOutros
};
enum class TREVuIndUtilBemImob {
    ubiProducaoBensDestinadosVenda, ubiPrestacaoServicos, ubiLocacaoTerceiros, ubiOutros
};
enum class TREVuIndNrParc { inrIntegral, inr12Meses, inr24Meses, inr48Meses, inr6Meses, inrOutra };
enum class TREVuIndTpOperacaoReceita {
    indRepCustosDespesasEncargos, indRepReceitaAuferida, indRepReceitaNaoAuferida
};
enum class TREVuInd_Rec {
    crCliente, crAdministradora, crTituloDeCredito, crDocumentoFiscal, crItemVendido, crOutros
};
enum class TREVuIndNatRetFonte {
    indRetOrgAutarquiasFundFederais, indRetEntAdmPublicaFederal, indRetPesJuridicasDireitoPri,
    indRecolhimentoSociedadeCoop, indRetFabricanteMaqVeiculos, indOutrasRetencoes
};
enum class TREVuIndOrigemDiversas {
    indCredPreMed, indCredAdmRegCumulativoBeb, indContribSTZFM, indSTNaoOCFatoGeradorPres, indOutrasDeducoes
};
enum class TREVuIndNatDeducao { indNaoAcumulativa, indAcumulativa };
enum class TREVuCodCred {
    ccRTMIAliqBasica, ccRTMIAliqDiferenciada, ccRTMIAliqUnidProduto, ccRTMIEstAbertura, ccRTMIAquiEmbalagem,
    ccRTMIPreAgroindustria, ccRTMIImportacao, ccRTMIAtivImobiliaria, ccRTMIOutros, ccRNTMIAliqBasica,
    ccRNTMIAliqDiferenciada, ccRNTMIAliqUnidProduto, ccRNTMIEstAbertura, ccRNTMIAquiEmbalagem,
    ccRNTMIPreAgroindustria, ccRNTMIImportacao, ccRNTMIOutros, ccREAliqBasica, ccREAliqDiferenciada,
    ccREAliqUnidProduto, ccREEstAbertura, ccREAquiEmbalagem, ccREPreAgroindustria, ccREPreAgroindustriaPCR,
    ccREImportacao, ccREOutros
};

// --- Assessment (block M) and block 1 -------------------------------------------------------------

enum class TREVuIndCredOri { icoOperProprias, icoEvenFusaoCisao };
enum class TREVuIndDescCred { idcTotal, idcParcial };
enum class TREVuIndAJ { indAjReducao, indAjAcressimo };
enum class TREVuCodAj {
    codAjAcaoJudicial, codAjProAdministrativo, codAjLegTributaria, codAjEspRTI, codAjOutrasSituacaoes,
    codAjEstorno, codAjCPRBAdocaoRegCaixa, codAjCPRBDiferValRecPer, codAjCPRBAdicValDifPerAnt,
    codAjLCP224Isencao, codAjLCP224AliqZero, codAjLCP224ConcesCredTrib, codAjIcmsDestDFCompl
};
enum class TREVuCodCont {
    ccNaoAcumAliqBasica, ccNaoAcumAliqDiferenciada, ccNaoAcumAliqUnidProduto, ccNaoAcumAliqBasicaAtivImobiliaria,
    ccApuradaPorST, ccApuradaPorSTManaus, ccAcumAliqBasica, ccAcumAliqDiferenciada, ccAcumAliqUnidProduto,
    ccAcumAliqBasicaAtivImobiliaria, ccApuradaAtivImobiliaria, ccApuradaSCPNaoCumulativa,
    ccApuradaSCPCumulativa, ccPISPasepSalarios
};
enum class TREVuIndTipCoop {
    itcProdAgropecuaria, itcConsumo, itcCredito, itcEletRural, itcTransCargas, itcMedicos, itcOutras
};
enum class TREVuNatCredDesc { ncdAliqBasica, ncdAliqDiferenciada, ncdAliqUnidProduto, ncdPresAgroindustria };
enum class TREVuTabCodAjBaseCalcContrib {
    tcaVendasCanceladas, tcaDevolucoesVendas, tcaICMSaRecolher, tcaICMSDestacado, tcaOutrVlrsDecJudicial,
    tcaOutrVlrsSemDecJudicial
};
enum class TREVuIndicadorApropAjuste { iaaRefPisCofins, iaaUnicaPISPasep, iaaRefUnicaCofins };
enum class TREVuCodSitF { csffRegular, csfCancelado, csfOutros };

// --- Tax situation codes --------------------------------------------------------------------------

enum class TREVuCstPis {
    stpisValorAliquotaNormal, stpisValorAliquotaDiferenciada, stpisQtdeAliquotaUnidade,
    stpisMonofaticaAliquotaZero, stpisValorAliquotaPorST, stpisAliquotaZero, stpisIsentaContribuicao,
    stpisSemIncidenciaContribuicao, stpisSuspensaoContribuicao, stpisOutrasOperacoesSaida,
    stpisOperCredExcRecTribMercInt, stpisOperCredExcRecNaoTribMercInt, stpisOperCredExcRecExportacao,
    stpisOperCredRecTribNaoTribMercInt, stpisOperCredRecTribMercIntEExportacao,
    stpisOperCredRecNaoTribMercIntEExportacao, stpisOperCredRecTribENaoTribMercIntEExportacao,
    stpisCredPresAquiExcRecTribMercInt, stpisCredPresAquiExcRecNaoTribMercInt,
    stpisCredPresAquiExcExcRecExportacao, stpisCredPresAquiRecTribNaoTribMercInt,
    stpisCredPresAquiRecTribMercIntEExportacao, stpisCredPresAquiRecNaoTribMercIntEExportacao,
    stpisCredPresAquiRecTribENaoTribMercIntEExportacao, stpisOutrasOperacoes_CredPresumido,
    stpisOperAquiSemDirCredito, stpisOperAquiComIsensao, stpisOperAquiComSuspensao, stpisOperAquiAliquotaZero,
    stpisOperAqui_SemIncidenciaContribuicao, stpisOperAquiPorST, stpisOutrasOperacoesEntrada,
    stpisOutrasOperacoes, stpisNenhum
};
enum class TREVuCstCofins {
    stcofinsValorAliquotaNormal, stcofinsValorAliquotaDiferenciada, stcofinsQtdeAliquotaUnidade,
    stcofinsMonofaticaAliquotaZero, stcofinsValorAliquotaPorST, stcofinsAliquotaZero, stcofinsIsentaContribuicao,
    stcofinsSemIncidenciaContribuicao, stcofinsSuspensaoContribuicao, stcofinsOutrasOperacoesSaida,
    stcofinsOperCredExcRecTribMercInt, stcofinsOperCredExcRecNaoTribMercInt, stcofinsOperCredExcRecExportacao,
    stcofinsOperCredRecTribNaoTribMercInt, stcofinsOperCredRecTribMercIntEExportacao,
    stcofinsOperCredRecNaoTribMercIntEExportacao, stcofinsOperCredRecTribENaoTribMercIntEExportacao,
    stcofinsCredPresAquiExcRecTribMercInt, stcofinsCredPresAquiExcRecNaoTribMercInt,
    stcofinsCredPresAquiExcExcRecExportacao, stcofinsCredPresAquiRecTribNaoTribMercInt,
    stcofinsCredPresAquiRecTribMercIntEExportacao, stcofinsCredPresAquiRecNaoTribMercIntEExportacao,
    stcofinsCredPresAquiRecTribENaoTribMercIntEExportacao, stcofinsOutrasOperacoes_CredPresumido,
    stcofinsOperAquiSemDirCredito, stcofinsOperAquiComIsensao, stcofinsOperAquiComSuspensao,
    stcofinsOperAquiAliquotaZero, stcofinsOperAqui_SemIncidenciaContribuicao, stcofinsOperAquiPorST,
    stcofinsOutrasOperacoesEntrada, stcofinsOutrasOperacoes, stcofinsNenhum
};
enum class TREVuCstPisCofins {
    stpiscofinsOperTribuComAliqBasica, stpiscofinsOperTribuAliqZero, stpiscofinsOperIsentaContribuicao,
    stpiscofinsOperSemIncidenciaContribuicao, stpiscofinsOperComSuspensaoContribuicao,
    stpiscofinsOutrasOperacoesSaida, stpiscofinsOutrasDespesas, stpiscofinsNenhum
};
enum class TREVuCstIpi {
    stipiEntradaRecuperacaoCredito, stipiEntradaTributradaZero, stipiEntradaIsenta, stipiEntradaNaoTributada,
    stipiEntradaImune, stipiEntradaComSuspensao, stipiOutrasEntradas, stipiSaidaTributada, stipiSaidaTributadaZero,
    stipiSaidaIsenta, stipiSaidaNaoTributada, stipiSaidaImune, stipiSaidaComSuspensao, stipiOutrasSaidas,
    stipiVazio
};
// The origin (0 national, 1 imported directly, 2 bought of an importer, 3 to 8) and the situation,
// in three digits; then the Simples Nacional situations and the single-phase taxation of fuels.
enum class TREVuCstIcms {
    sticmsNenhum, sticmsTributadaIntegralmente, sticmsTributadaComCobracaPorST, sticmsComReducao,
    sticmsIsentaComCobracaPorST, sticmsIsenta, sticmsNaoTributada, sticmsSuspensao, sticmsDiferimento,
    sticmsCobradoAnteriormentePorST, sticmsComReducaoPorST, sticmsOutros,
    sticmsEstrangeiraImportacaoDiretaTributadaIntegralmente,
    sticmsEstrangeiraImportacaoDiretaTributadaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaComReducao,
    sticmsEstrangeiraImportacaoDiretaIsentaComCobracaPorST, sticmsEstrangeiraImportacaoDiretaIsenta,
    sticmsEstrangeiraImportacaoDiretaNaoTributada, sticmsEstrangeiraImportacaoDiretaSuspensao,
    sticmsEstrangeiraImportacaoDiretaDiferimento, sticmsEstrangeiraImportacaoDiretaCobradoAnteriormentePorST,
    sticmsEstrangeiraImportacaoDiretaComReducaoPorST, sticmsEstrangeiraImportacaoDiretaOutros,
    sticmsEstrangeiraAdqMercIntTributadaIntegralmente, sticmsEstrangeiraAdqMercIntTributadaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntComReducao, sticmsEstrangeiraAdqMercIntIsentaComCobracaPorST,
    sticmsEstrangeiraAdqMercIntIsenta, sticmsEstrangeiraAdqMercIntNaoTributada,
    sticmsEstrangeiraAdqMercIntSuspensao, sticmsEstrangeiraAdqMercIntDiferimento,
    sticmsEstrangeiraAdqMercIntCobradoAnteriormentePorST, sticmsEstrangeiraAdqMercIntComReducaoPorST,
    sticmsEstrangeiraAdqMercIntOutros, csticms300, csticms310, csticms320, csticms330, csticms340, csticms341,
    csticms350, csticms351, csticms360, csticms370, csticms390, csticms400, csticms410, csticms420, csticms430,
    csticms440, csticms441, csticms450, csticms451, csticms460, csticms470, csticms490, csticms500, csticms510,
    csticms520, csticms530, csticms540, csticms541, csticms550, csticms551, csticms560, csticms570, csticms590,
    csticms600, csticms610, csticms620, csticms630, csticms640, csticms641, csticms650, csticms651, csticms660,
    csticms670, csticms690, csticms700, csticms710, csticms720, csticms730, csticms740, csticms741, csticms750,
    csticms751, csticms760, csticms770, csticms790, csticms800, csticms810, csticms820, csticms830, csticms840,
    csticms841, csticms850, csticms851, csticms860, csticms870, csticms890,
    sticmsSimplesNacionalTributadaComPermissaoCredito, sticmsSimplesNacionalTributadaSemPermissaoCredito,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta, sticmsSimplesNacionalTributadaComPermissaoCreditoComST,
    sticmsSimplesNacionalTributadaSemPermissaoCreditoComST,
    sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST, sticmsSimplesNacionalImune,
    sticmsSimplesNacionalNaoTributada, sticmsSimplesNacionalCobradoAnteriormentePorST,
    sticmsSimplesNacionalOutros, sticmsTributacaoMonofasicaPropriaCombustives,
    sticmsTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriaCombustives,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaPropriacomRetencaoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaRecolhimentoDiferidoCombustiveis,
    sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente
};

// The opening register of every EFD Contribuições block; a new one is with data.
class TOpenBlocos : public TOpenBlocosBase<TREVuIndMov> {
public:
    using TOpenBlocosBase<TREVuIndMov>::TOpenBlocosBase;
};

// --- Codes ----------------------------------------------------------------------------------------

// "001", "002", "002", "003" to "006". Throws Exception "Valor informado inválido para ser convertido
// em TREVuCodVer" for a value outside the type.
std::string CodVerToStr(TREVuVersaoLeiauteSPEDContribuicoes value);
// "0", "1" (the ordinal).
std::string IndMovToStr(TREVuIndMov value);
std::string TipoEscritToStr(TREVuTipoEscrit value);
// "0" to "4"; an empty text for indNenhum.
std::string IndSitEspToStr(TREVuIndSitEsp value);
// "00" to "05"; an empty text for indNatPJNenhum.
std::string IndNatPJToStr(TREVuIndNatPJ value);
// "0" to "4", "9".
std::string IndAtivToStr(TREVuIndAtiv value);
// "1", "2", "3".
std::string CodIncTribToStr(TREVuCodIncTrib value);
// "1", "2".
std::string IndAproCredToStr(TREVuIndAproCred value);
std::string CodTipoContToStr(TREVuCodTipoCont value);
// "1", "2", "9".
std::string IndRegCumToStr(TREVuIndRegCum value);
// "00" to "10", "99".
std::string TipoItemToStr(TREVuTipoItem value);
// "01" to "12"; an empty text for codIndiTabNaoTem (whose 0208 is not written).
std::string IndCodIncidenciaToStr(TREVuIndCodIncidencia value);
// "S", "A".
std::string IndCTAToStr(TREVuIndCTA value);
// "01" to "05", "09".
std::string NaturezaContaToStr(TREVuNaturezaConta value);

// "0", "1" (the ordinal), for each of the four.
std::string IndOperToStr(TREVuIndOper value);
std::string IndEmitToStr(TREVuIndEmit value);
std::string IndTipoOperToStr(TREVuIndTipoOper value);
std::string EmitenteToStr(TREVuEmitente value);
// "0", "1", an empty text for tpNenhum; tpSemPagamento is "9", or "2" with `semPagamento2` (the
// documents of block C from July 2012).
std::string IndPgtoToStr(TREVuIndPgto value, bool semPagamento2 = false);
// The ordinal in two digits, "00" to "08".
std::string CodSitToStr(TREVuCodSit value);
// "0" to "4", "9"; an empty text for tfNenhum.
std::string IndFrtToStr(TREVuIndFrt value);
// "0", "1".
std::string LocalExecServicoToStr(TREVuLocalExecServico value);
// "1", "2".
std::string IndEscrituracaoToStr(TREVuIndEscrituracao value);
// "0", "1".
std::string DoctoImportaToStr(TREVuDoctoImporta value);
std::string IndMovFisicaToStr(TREVuIndMovFisica value);
// "0", "1", an empty text for iaVazio.
std::string ApuracaoIPIToStr(TREVuApuracaoIPI value);
// "0" to "5", "9".
std::string NaturezaFrtContratadoToStr(TREVuNaturezaFrtContratado value);
// "0" to "9".
std::string IndRecToStr(TREVuIndRec value);
// "1", "3", "9", an empty text for opNenhum.
std::string OrigemProcessoToStr(TREVuOrigemProcesso value);

// An empty text for bccVazio, "01" to "18" for the others.
std::string NatBcCredToStr(TREVuNatBcCred value);
// "0", "1", an empty text for opcVazio.
std::string IndOrigCredToStr(TREVuIndOrigCred value);
// "01", "03" to "06", "99".
std::string IdentBemImobToStr(TREVuIdentBemImob value);
// "1", "2", "3", "9".
std::string IndUtilBemImobToStr(TREVuIndUtilBemImob value);
// "1" to "5", "9".
std::string IndNrParcToStr(TREVuIndNrParc value);
// "0", "1", "2".
std::string IndTpOperacaoReceitaToStr(TREVuIndTpOperacaoReceita value);
// "01" to "05", "99".
std::string Ind_RecToStr(TREVuInd_Rec value);
std::string IndNatRetFonteToStr(TREVuIndNatRetFonte value);
// "01" to "04", "99".
std::string IndOrigemDiversasToStr(TREVuIndOrigemDiversas value);
// "0", "1".
std::string IndNatDeducaoToStr(TREVuIndNatDeducao value);
// "101" to "106", "108", "109", "199", "201" to "206", "208", "299", "301" to "308", "399".
std::string CodCredToStr(TREVuCodCred value);

// "0", "1", for each of the three.
std::string IndCredOriToStr(TREVuIndCredOri value);
std::string IndDescCredToStr(TREVuIndDescCred value);
std::string IndAJToStr(TREVuIndAJ value);
// "01" to "12", "25". Throws Exception "... TREVuCodAj" for a value outside the type.
std::string CodAjToStr(TREVuCodAj value);
// "01" to "04", "31", "32", "51" to "54", "70", "71", "72", "99". Throws Exception "... TREVuCodCont"
// for a value outside the type.
std::string CodContToStr(TREVuCodCont value);
// "01" to "06", "99". Throws Exception "... TREVuIndTipCoop" for a value outside the type.
std::string IndTipCoopToStr(TREVuIndTipCoop value);
// "01" to "04".
std::string NatCredDescToStr(TREVuNatCredDesc value);
// "01", "02", "21", "25", "41", "42". Throws Exception "... TREVuTabCodAjBaseCalcContrib" for a value
// outside the type.
std::string TabCodAjBaseCalcContribToStr(TREVuTabCodAjBaseCalcContrib value);
// "01", "02", "03". Throws Exception "... TREVuIndicadorApropAjuste" for a value outside the type.
std::string IndicadorApropAjusteToStr(TREVuIndicadorApropAjuste value);
// "00", "02", "99". Throws Exception "... TREVuCodSitF" for a value outside the type.
std::string CodSitFToStr(TREVuCodSitF value);

// The two digits of the situation; an empty text for stpisNenhum, stcofinsNenhum, stpiscofinsNenhum
// and stipiVazio.
std::string CstPisToStr(TREVuCstPis value);
std::string CstCofinsToStr(TREVuCstCofins value);
std::string CstPisCofinsToStr(TREVuCstPisCofins value);
std::string CstIpiToStr(TREVuCstIpi value);
// Three digits; an empty text for sticmsNenhum.
std::string CstIcmsToStr(TREVuCstIcms value);

}  // namespace contribuicoes
