#pragma once
// The EFD ICMS/IPI file's coded fields: its enumerations in the order of their values, the
// conversions that give the code written for a value, the opening-register base TOpenBlocos and
// the exception of the file's blocks.
//
// A value written "by its ordinal" is written as its position counted from 0 (Ord). Where a code
// is fixed by a conversion, the conversion below gives it; the codes of the remaining types are
// given by the writers of the registers that hold them.

#include "fiscal/sped/REVuSped.h"

#include <string>

// Structural failures of the EFD ICMS/IPI blocks and refused enumeration values.
class EREVuSPEDFiscalException : public EREVuSPEDException {
public:
    using EREVuSPEDException::EREVuSPEDException;
};

// The position of an enumeration value counted from 0.
template <class E>
constexpr int Ord(E value) noexcept
{
    return static_cast<int>(value);
}

enum class TREVuIndMov { imComDados, imSemDados };
enum class TREVuIndPerfil { pfPerfilA, pfPerfilB, pfPerfilC, pfPerfilD, pfNenhum };
enum class TREVuIndAtiv { atIndustrial, atOutros };
// Versions of the layout, compared by their order: a rule from vlVersao109 on holds for it and
// every later value.
enum class TREVuVersaoLeiauteSPEDFiscal {
    vlVersao100, vlVersao101, vlVersao102, vlVersao103, vlVersao104, vlVersao105, vlVersao106,
    vlVersao107, vlVersao108, vlVersao109, vlVersao110, vlVersao111, vlVersao112, vlVersao113,
    vlVersao114, vlVersao115, vlVersao116, vlVersao117, vlVersao118, vlVersao119
};
enum class TREVuCodFin { raOriginal, raSubstituto };
enum class TREVuTipoItem {
    tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
    tiProdutoIntermediario, tiMaterialConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
enum class TREVuIndOper { tpEntradaAquisicao, tpSaidaPrestacao };
enum class TREVuIndEmit { edEmissaoPropria, edTerceiros };
enum class TREVuIndPgto { tpVista, tpPrazo, tpOutros, tpSemPagamento, tpNenhum };
enum class TREVuIndFrt {
    tfPorContaEmitente, tfPorContaDestinatario, tfPorContaTerceiros, tfProprioPorContaRemetente,
    tfProprioPorContaDestinatario, tfSemCobrancaFrete, tfNenhum
};
enum class TREVuTipoFreteRedespacho { frSemRedespacho, frPorContaEmitente, frPorContaDestinatario, frOutros, frNenhum };
enum class TREVuOrigemProcesso { opSefaz, opJusticaFederal, opJusticaEstadual, opSecexRFB, opOutros, opNenhum };
enum class TREVuIndTipoOperacaoST { toCombustiveisLubrificantes, toLeasingVeiculos, toRecusadeRecebimento };
enum class TREVuDoctoArrecada { daEstadualArrecadacao, daGNRE };
enum class TREVuTipoTransporte {
    ttRodoviario, ttFerroviario, ttRodoFerroviario, ttAquaviario, ttDutoviario, ttAereo, ttOutros
};
enum class TREVuDoctoImporta { diImportacao, diSimplificadaImport, diUnicaImport };
enum class TREVuTipoTitulo { tcDuplicata, tcCheque, tcPromissoria, tcRecibo, tcOutros };
enum class TREVuIndMovFisica { mfSim, mfNao };
enum class TREVuApuracaoIPI { iaMensal, iaDecendial, iaNenhum };
enum class TREVuTipoBaseMedicamento {
    bmCalcTabeladoSugerido, bmCalMargemAgregado, bmCalListNegativa, bmCalListaPositiva, bmCalListNeutra
};
enum class TREVuTipoProduto { tpSimilar, tpGenerico, tpMarca };
enum class TREVuTipoArmaFogo { tafPermitido, tafRestrito };
enum class TREVuIndVeicOper { tovVendaPConcess, tovFaturaDireta, tovVendaDireta, tovVendaDConcess, tovVendaOutros };
enum class TREVuIndRec { trPropria, trTerceiro };
enum class TREVuTipoVeiculo { tvEmbarcacao, tvEmpuradorRebocador };
enum class TREVuTipoNavegacao { tnInterior, tnCabotagem };
enum class TREVuCodSit {
    sdRegular, sdExtempRegular, sdCancelado, sdCanceladoExtemp, sdDoctoDenegado, sdDoctoNumInutilizada,
    sdFiscalCompl, sdExtempCompl, sdRegimeEspecNEsp
};
enum class TREVuTipoTarifa { tipExp, tipEnc, tipCI, tipOutra };
enum class TREVuNaturezaFrete { nfNegociavel, nfNaoNegociavel };
enum class TREVuIndReceita {
    recServicoPrestado, recCobrancaDebitos, recVendaMerc, recServicoPrePago, recOutrasProprias,
    recTerceiroCoFaturamento, recTerceiroOutras
};
enum class TREVuServicoPrestado {
    spTelefonia, spComunicacaoDados, spTVAssinatura, spAcessoInternet, spMultimidia, spOutros
};
enum class TREVuMovimentoST { mstSemOperacaoST, mstComOperacaoST };
enum class TREVuTipoAjuste { ajDebito, ajCredito };
enum class TREVuOrigemDocto { odPorcessoJudicial, odProcessoAdminist, odPerDcomp, odDocumentoFiscal, odOutros };
enum class TREVuIndProp { piInformante, piInformanteNoTerceiro, piTerceiroNoInformante };
enum class TREVuTipoDocto { docDeclaracaoExportacao, docDeclaracaoSimplesExportacao, docDeclaracaoUnicaExportacao };
enum class TREVuExportacao { exDireta, exIndireta };
enum class TREVuIndTipoLeiaute { itlSimplificado, itlCompleto, itlRestritoSaldoEstoque };
enum class TREVuIndEstoque { estPropInformantePoder, estPropInformanteTerceiros, estPropTerceirosInformante };
enum class TREVuConhecEmbarque {
    ceAWB, ceMAWB, ceHAWB, ceCOMAT, ceRExpressas, ceEtiqREspressas, ceHrExpressas, ceAV7, ceBL, ceMBL, ceHBL,
    ceCTR, ceDSIC, ceComatBL, ceRWB, ceHRWB, ceTifDta, ceCP2, ceNaoIATA, ceMNaoIATA, ceHNaoIATA, ceCOutros
};
enum class TREVuMedicao { medAnalogico, medDigital };
enum class TREVuMovimentoBens { mbcSI, mbcIM, mbcIA, mbcCI, mbcMC, mbcBA, mbcAT, mbcPE, mbcOT };
enum class TREVuGrupoTensao {
    gtNenhum, gtA1, gtA2, gtA3, gtA3a, gtA4, gtAS, gtB107, gtB108, gtB209, gtB2Rural, gtB2Irrigacao, gtB3,
    gtB4a, gtB4b
};
enum class TREVuClasseConsumo {
    ccComercial, ccConsumoProprio, ccIluminacaoPublica, ccIndustrial, ccPoderPublico, ccResidencial, ccRural,
    ccServicoPublico
};
enum class TREVuTpLigacao { tlNenhum, tlMonofasico, tlBifasico, tlTrifasico };
enum class TREVuDispositivo { cdaFormSeguranca, cdaFSDA, cdaNFe, cdaFormContinuo, cdaBlocos, cdaJogosSoltos };
enum class TREVuTpAssinante {
    assNenhum, assComercialIndustrial, assPodrPublico, assResidencial, assPublico, assSemiPublico, assOutros
};
enum class TREVuMotInv {
    miFinalPeriodo, miMudancaTributacao, miBaixaCadastral, miRegimePagamento, miDeterminacaoFiscos,
    miControleMercadoriaSujeitaST
};
enum class TREVuMovimentoDIFAL { mDifalSemOperacaoICMS, mDifalComOperacaoICMS };
enum class TREVuIndicadorDeducao { tidCompensacaoISS, tidBeneficioFiscal, tidDecisaoAdministrativa, tidOutros };
enum class TREVuIndicadorProcesso { tipSefin, tipJusticaFederal, tipJusticaEstadual, tipOutros };
enum class TREVuIndicadorObrigacao { tioISSProprio, tioISSSubstituto, tioISSUniprofissionais };
enum class TREVuFinalidadeEmissaoDocumentoEletronico { fedcNaoDefinida, fedcNormal, fedcSubstituicao, fedcNormalComAjuste };
enum class TREVuIndicadorDestinatarioAcessante {
    iedaContribuinteICMS, iedaContribuinteIsentoInscricaoCadastroICMS, iedaNaoContribuinte
};
enum class TREVuFinEmissaoFaturaEletronica { ffcNaoDefinida, ffcNormal, ffcSubstituicao, ffcAjuste };
enum class TREVuTipoFaturamentoDocumentoEletronico {
    tfdeFaturamentoNormal, tfdeFaturamentoCentralizado, tfdeCofaturamento
};
enum class TREVuIndicadorFormaPagto { fpgPrePago, fpgPosPago };
// The reason for a refund claim of register C176, by its code (0 for none).
enum class TREVuCodMotRes {
    mrNenhum = 0,
    mrVendaOutraUF = 1,
    mrSaidaIsencaoNaoIncidencia = 2,
    mrPerdaDeterioracao = 3,
    mrFurtoRoubo = 4,
    mrExportacao = 5,
    mrVendaInternaSimplesNacional = 6,
    mrOutros = 9
};

// The opening register of every EFD ICMS/IPI block. A new one is with data (imComDados, as 9001
// stays); the opening registers that hold lists start without data.
class TOpenBlocos : public TOpenBlocosBase<TREVuIndMov> {
public:
    using TOpenBlocosBase<TREVuIndMov>::TOpenBlocosBase;
};

// --- Codes of the conversions. A value outside its type (a cast) gives an empty text, or 0, unless
// the conversion says it raises. -------------------------------------------------------------------

// "A" to "D"; an empty text for pfNenhum.
std::string IndPerfilToStr(TREVuIndPerfil value);
// Three digits, the position plus one: "001" for vlVersao100 up to "020" for vlVersao119.
std::string VersaoLeiauteSPEDFiscalToStr(TREVuVersaoLeiauteSPEDFiscal value);
// "00" to "10" for tiMercadoriaRevenda to tiOutrosInsumos, "99" for tiOutras.
std::string TipoItemToStr(TREVuTipoItem value);
// "0", "1" (the ordinal).
std::string IndOperToStr(TREVuIndOper value);
std::string IndEmitToStr(TREVuIndEmit value);
// "0", "1", "2".
std::string IndTipoOperacaoSTToStr(TREVuIndTipoOperacaoST value);
// The ordinal in two digits, "00" to "08".
std::string CodSitToStr(TREVuCodSit value);
// "SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT".
std::string MovimentoBensToStr(TREVuMovimentoBens value);
// An empty text for gtNenhum, otherwise the ordinal in two digits, "01" to "14".
std::string GrupoTensaoToStr(TREVuGrupoTensao value);
// The ordinal 0 to 3; 0 for any other value.
int TpLigacaoToInt(TREVuTpLigacao value);
// "0", "1", "2", "9".
std::string IndicadorDeducaoToStr(TREVuIndicadorDeducao value);
std::string IndicadorProcessoToStr(TREVuIndicadorProcesso value);
// "0", "1", "2".
std::string IndicadorObrigacaoToStr(TREVuIndicadorObrigacao value);
// An empty text, "1", "2", "3". Throws EREVuSPEDFiscalException "TREVuFinalidadeEmissaoDocumentoEletronico
// com valor inválido." for a value outside the type.
std::string FinalidadeEmissaoDocumentoEletronicoToStr(TREVuFinalidadeEmissaoDocumentoEletronico value);
// 1, 2, 9. Throws EREVuSPEDFiscalException "TREVuIndicadorDestinatarioAcessante com valor inválido."
// for a value outside the type.
int IndicadorDestinatarioAcessanteToInt(TREVuIndicadorDestinatarioAcessante value);
// An empty text, "0", "3", "4". Throws EREVuSPEDFiscalException "TREVuFinEmissaoFaturaEletronica com
// valor inválido" for a value outside the type.
std::string FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica value);
// "0", "1", "2" (the ordinal).
std::string TipoFaturamentoDocumentoEletronicoToStr(TREVuTipoFaturamentoDocumentoEletronico value);
// "0", "1" (the ordinal).
std::string IndicadorFormaPagtoToStr(TREVuIndicadorFormaPagto value);
// An empty text for 0, "1" to "6", "9".
std::string CodMotResToStr(TREVuCodMotRes value);
