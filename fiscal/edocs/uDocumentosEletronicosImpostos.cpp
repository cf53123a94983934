// The taxes of one item, copied from what the sale and invoice screens stored in the item row: ICMS
// for every CST and CSOSN with substitution, retained and effective values and the Simples
// Nacional credit, IPI, import tax, ISSQN, PIS and COFINS with their substitution groups, and the
// interstate difference for final consumers; then the item's reform groups.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/routines/uFormulas.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <optional>

namespace geranfe {

namespace {

std::optional<TCSTIcms> CSTIcms(int codigo)
{
  switch (codigo) {
  case 0: return TCSTIcms::cst00;
  case 10: return TCSTIcms::cst10;
  case 20: return TCSTIcms::cst20;
  case 30: return TCSTIcms::cst30;
  case 40: return TCSTIcms::cst40;
  case 41: return TCSTIcms::cst41;
  case 45: return TCSTIcms::cst45;
  case 50: return TCSTIcms::cst50;
  case 51: return TCSTIcms::cst51;
  case 60: return TCSTIcms::cst60;
  case 61: return TCSTIcms::cst61;
  case 70: return TCSTIcms::cst70;
  case 80: return TCSTIcms::cst80;
  case 81: return TCSTIcms::cst81;
  case 90: return TCSTIcms::cst90;
  default: return std::nullopt;
  }
}

std::optional<TCSOSNIcms> CSOSN(int codigo)
{
  switch (codigo) {
  case 101: return TCSOSNIcms::csosn101;
  case 102: return TCSOSNIcms::csosn102;
  case 103: return TCSOSNIcms::csosn103;
  case 201: return TCSOSNIcms::csosn201;
  case 202: return TCSOSNIcms::csosn202;
  case 203: return TCSOSNIcms::csosn203;
  case 300: return TCSOSNIcms::csosn300;
  case 400: return TCSOSNIcms::csosn400;
  case 500: return TCSOSNIcms::csosn500;
  case 900: return TCSOSNIcms::csosn900;
  default: return std::nullopt;
  }
}

std::optional<TdfeCstIpi> CSTIpi(int codigo)
{
  using I = TdfeCstIpi;
  switch (codigo) {
  case 0: return I::ipi00;
  case 1: return I::ipi01;
  case 2: return I::ipi02;
  case 3: return I::ipi03;
  case 4: return I::ipi04;
  case 5: return I::ipi05;
  case 49: return I::ipi49;
  case 50: return I::ipi50;
  case 51: return I::ipi51;
  case 52: return I::ipi52;
  case 53: return I::ipi53;
  case 54: return I::ipi54;
  case 55: return I::ipi55;
  case 99: return I::ipi99;
  default: return std::nullopt;
  }
}

// The position of a PIS or COFINS code in the enumerations (01..09, 49..56, 60..67, 70..75, 98, 99).
std::optional<int> PosicaoPisCofins(int codigo)
{
  if (codigo >= 1 && codigo <= 9) return codigo - 1;
  if (codigo >= 49 && codigo <= 56) return 9 + codigo - 49;
  if (codigo >= 60 && codigo <= 67) return 17 + codigo - 60;
  if (codigo >= 70 && codigo <= 75) return 25 + codigo - 70;
  if (codigo == 98) return 31;
  if (codigo == 99) return 32;
  return std::nullopt;
}

// The destination rate of the document's first tax rule item with one above 0.
std::optional<Currency> PrimeiraAliquotaItem(TBuild& b)
{
  const auto linhas = b.Linhas("SELECT FIRST 1 T.ALIQUOTAUFDESTINO FROM NF_PRODUTOS N INNER JOIN TRIBUTACAO_ITENS T "
                               "ON T.CODIGO = N.IDTRIBUTACAOITENS WHERE N.IDNF = :PARAM AND T.ALIQUOTAUFDESTINO > 0",
                               "TRIBUTACAO_ITENS", {{"PARAM", b.IdNF}});
  if (linhas.empty()) return std::nullopt;
  return linhas.front().Num("ALIQUOTAUFDESTINO");
}

void Efetivo(TICMS& icms, Currency vProd, Currency aliquota)
{
  icms.pRedBCEfet = Currency();
  icms.vBCEfet = vProd;
  icms.pICMSEfet = aliquota;
  icms.vICMSEfet = Percentual(icms.vBCEfet, icms.pICMSEfet);
}

void Retido(TICMS& icms, const TLinha& item, Currency qCom)
{
  icms.vBCSTRet = Currency::Multiply(qCom, item.Num("BASESTRETIDO"), TRoundingMode::HalfEven);
  icms.pST = item.Num("ALIQUOTASTRETIRDO");
  icms.vICMSSubstituto = Currency::Multiply(qCom, item.Num("VALORICMSSUBISTITUTO"), TRoundingMode::HalfEven);
  icms.vICMSSTRet = item.Num("VALORICMSSTRETIDO");
}

void ICMSMercadoria(TBuild& b, const TLinha& item, TDetCollectionItem& det)
{
  TICMS& icms = det.Imposto.ICMS;
  const TdfeConsumidorFinal indFinal = b.NFe->Ide.indFinal;
  const int codigo = item.IntDef("CSTICMS", 90);
  if (auto cst = CSTIcms(codigo)) icms.CST = *cst;
  if (auto csosn = CSOSN(codigo)) icms.CSOSN = *csosn;
  if (codigo == 40 && b.Cab.IntDef("DEST_SUFRAMA", 0) != 0) {
    icms.motDesICMS = TdfeMotivoDesoneracaoICMS::mdiSuframa;
    icms.vICMSDeson = (item.Nulo("DESCONTOS") ? Currency() : item.Num("DESCONTOS")) +
                      (item.Nulo("DESCONTO_RATEIO") ? Currency() : item.Num("DESCONTO_RATEIO"));
  }
  if (codigo == 51) {
    const Currency op = Percentual(item.Num("BASEICMS"), item.Num("ALIQUOTAICMS"));
    icms.vICMSOp = op;
    icms.vICMSDif = op - item.Num("VALORICMS");
    const Currency pDif = Currency::Divide(Currency::Multiply(icms.vICMSDif, Currency(100), TRoundingMode::HalfEven),
                                           op, TRoundingMode::HalfEven);
    icms.pDif = pDif < Currency() ? Currency() : pDif;
  }
  if (codigo == 60 || codigo == 500) {
    if (indFinal == TdfeConsumidorFinal::cfNao) {
      Retido(icms, item, det.Prod.qCom);
    } else if (auto aliquota = PrimeiraAliquotaItem(b)) {
      Efetivo(icms, det.Prod.vProd, *aliquota);
    }
  }
  if (codigo == 61) {
    if (indFinal != TdfeConsumidorFinal::cfNao) {
      icms.qBCMonoRet = Currency();
      icms.vICMSMonoRet = Currency();
    } else {
      icms.qBCMonoRet = Currency::Multiply(det.Prod.qCom, item.Num("BASESTRETIDO"), TRoundingMode::HalfEven);
      icms.vICMSMonoRet = Currency::Multiply(det.Prod.qCom, item.Num("VALORICMSSUBISTITUTO"), TRoundingMode::HalfEven);
      Retido(icms, item, det.Prod.qCom);
    }
    if (indFinal == TdfeConsumidorFinal::cfConsumidorFinal) {
      icms.qBCMonoRet = det.Prod.comb.qTemp;
      icms.vICMSMono = icms.vICMSMonoReten = icms.vICMSMonoOp = icms.vICMSMonoDif = icms.vICMSMonoRet = Currency();
      if (auto aliquota = PrimeiraAliquotaItem(b)) Efetivo(icms, det.Prod.vProd, *aliquota);
    }
    b.SomaQBCMonoRet += icms.qBCMonoRet;
  }

  const int origem = item.IntDef("ORIGEM_CST", 0);
  if (origem >= 0 && origem <= 8) icms.orig = static_cast<TOrigemMercadoria>(origem);
  const int modBC = item.IntDef("TIPOBCICMS", -99);
  if (modBC >= 0 && modBC <= 3) icms.modBC = static_cast<TdfeDeterminacaoBaseIcms>(modBC);
  icms.vBC = item.Num("BASEICMS");
  icms.pICMS = item.Num("ALIQUOTAICMS");
  icms.vICMS = item.Num("VALORICMS");
  icms.pRedBC = item.Num("REDUCAOICMS");
  using S = TdfeDeterminacaoBaseIcmsST;
  const int modBCST = item.IntDef("TIPOBCICMSST", -99);
  const std::optional<S> st = modBCST == -1 ? S::dbisMargemValorAgregado
                              : modBCST == 0 ? S::dbisPrecoTabelado
                              : modBCST == 1 ? S::dbisListaNegativa
                              : modBCST == 2 ? S::dbisListaPositiva
                              : modBCST == 3 ? S::dbisListaNeutra
                              : modBCST == 4 ? S::dbisMargemValorAgregado
                              : modBCST == 5 ? std::optional<S>(S::dbisPauta)
                                             : std::nullopt;
  if (st) {
    icms.modBCST = *st;
    icms.pMVAST = modBCST == 4 ? item.Num("CORINGAICMSST") : Currency();
  }
  icms.pRedBCST = Currency();
  icms.vBCST = item.Num("BASEICMSST");
  icms.pICMSST = item.Num("ALIQUOTAICMSST");
  icms.vICMSST = item.Num("VALORICMSST");
  if (b.NFe->Emit.CRT == TdfeCRT::crtSimplesNacional) {
    const Currency simples = b.Config.Num("ALIQUOTASIMPLES");
    icms.pCredSN = simples;
    icms.vCredICMSSN = Percentual(item.Num("BASEICMS"), simples);
  }
}

void PisCofins(const TLinha& item, TImposto& imp)
{
  const std::string cstPis = Trim(item.Texto("CSTPIS"));
  if (auto p = PosicaoPisCofins(IntOuPadrao(cstPis, 4))) imp.PIS.CST = static_cast<TCSTPis>(*p);
  imp.PIS.vBC = item.Num("BASEPIS");
  imp.PIS.pPIS = item.Num("ALIQUOTAPIS");
  imp.PIS.vPIS = item.Num("VALORPIS");
  imp.PIS.qBCProd = item.Num("BASEPIS");
  imp.PIS.vAliqProd = item.Num("ALIQUOTAPIS");
  if (cstPis == "75" || cstPis == "05") {
    imp.PISST.vBc = item.Num("BASEPIS");
    imp.PISST.pPis = item.Num("ALIQUOTAPIS");
    imp.PISST.qBCProd = item.Num("BASEPIS");
    imp.PISST.vAliqProd = item.Num("ALIQUOTAPIS");
    imp.PISST.vPIS = item.Num("VALORPIS");
  }
  const std::string cstCofins = Trim(item.Texto("CSTCOFINS"));
  if (auto p = PosicaoPisCofins(IntOuPadrao(cstCofins, 4))) imp.COFINS.CST = static_cast<TCSTCofins>(*p);
  imp.COFINS.vBC = item.Num("BASECOFINS");
  imp.COFINS.pCOFINS = item.Num("ALIQUOTACOFINS");
  imp.COFINS.vCOFINS = item.Num("VALORCOFINS");
  imp.COFINS.qBCProd = item.Num("BASECOFINS");
  imp.COFINS.vAliqProd = item.Num("ALIQUOTACOFINS");
  if (cstCofins == "75" || cstCofins == "05") {
    imp.COFINSST.vBC = item.Num("BASECOFINS");
    imp.COFINSST.pCOFINS = item.Num("ALIQUOTACOFINS");
    imp.COFINSST.qBCProd = item.Num("BASECOFINS");
    imp.COFINSST.vAliqProd = item.Num("ALIQUOTACOFINS");
    imp.COFINSST.vCOFINS = item.Num("VALORCOFINS");
  }
}

void Difal(TBuild& b, const TLinha& item, TDetCollectionItem& det)
{
  const TNFe& nfe = *b.NFe;
  const auto ind = nfe.Dest.indIEDest;
  if (!item.Num("VALORISS").IsZero() || nfe.Ide.tpNF != TTipoNFe::tnSaida ||
      nfe.Ide.idDest != TdfeDestinoOperacao::doInterestadual ||
      nfe.Ide.indFinal != TdfeConsumidorFinal::cfConsumidorFinal ||
      (ind != TindIEDest::inIsento && ind != TindIEDest::inNaoContribuinte))
    return;
  TICMSUFDest& d = det.Imposto.ICMSUFDest;
  const Currency zero;
  const Currency baseDestino = item.Num("BASEUFDESTINO");
  Currency vBC = baseDestino > zero ? Percentual(item.Num("BASEICMS") + item.Num("VALORIPI"), baseDestino)
                                    : item.Num("BASEICMS");
  d.vBCUFDest = vBC < zero ? zero : vBC;
  d.pFCPUFDest = std::max(item.Num("ALIQUOTAFUNDOPROBREZA"), zero);
  d.pICMSUFDest = std::max(item.Num("ALIQUOTAUFDESTINO"), zero);
  const auto orig = det.Imposto.ICMS.orig;
  using O = TOrigemMercadoria;
  d.pICMSInter = (orig == O::oeEstrangeiraImportacaoDireta || orig == O::oeEstrangeiraAdquiridaBrasil ||
                  orig == O::oeNacionalConteudoImportacaoSuperior40 || orig == O::oeNacionalConteudoImportacaoSuperior70)
                     ? Currency(4)
                     : AliquotaICMSInterestadual(nfe.Emit.EnderEmit.UF, nfe.Dest.EnderDest.UF);
  const int ano = YearOf(b.Agora);
  d.pICMSInterPart = ano == 2017 ? Currency(60) : ano == 2018 ? Currency(80)
                     : (ano >= 2019 && ano <= 2026) ? Currency(100) : zero;
  d.vFCPUFDest = Arred2(Percentual(d.vBCUFDest, d.pFCPUFDest));
  d.vICMSUFDest = Arred2(Percentual(d.vBCUFDest, d.pICMSUFDest)) - item.Num("VALORICMS");
  d.vICMSUFRemet = zero;
  d.vICMSUFRemet = std::max(d.vICMSUFRemet, zero);
  d.vICMSUFDest = std::max(d.vICMSUFDest, zero);
  d.vFCPUFDest = std::max(d.vFCPUFDest, zero);
  b.SomaVICMSUFRemet += d.vICMSUFRemet;
  b.SomaVICMSUFDest += d.vICMSUFDest;
  b.SomaVFCPUFDest += d.vFCPUFDest;
}

} // namespace

void PreencheImpostosItem(TBuild& b, const TLinha& item, TDetCollectionItem& det)
{
  TImposto& imp = det.Imposto;
  const bool servico = Trim(item.Texto("TIPOPRODUTO")) == "09";
  const bool devolucaoComercio =
      b.NFe->Ide.finNFe == TdfeFinalidadeNFe::fnDevolucao && b.Config.IntDef("INDUSTRIA", 0) == 0;
  if (!servico) {
    if (devolucaoComercio) {
      det.vIPIDevol = item.Num("VALORIPI");
      det.pDevol = 100;
    }
    ICMSMercadoria(b, item, det);
    if (b.Modelo55() && !devolucaoComercio) {
      const int cst = item.IntDef("CSTIPI", -1);
      if (auto c = CSTIpi(cst)) imp.IPI.CST = *c;
      imp.IPI.clEnq = "00000";
      imp.IPI.cEnq = (cst == 52 || cst == 55) ? item.Texto("ENQUADRAMENTOIPI") : "999";
      imp.IPI.vBC = item.Num("BASEIPI");
      imp.IPI.pIPI = item.Num("ALIQUOTAIPI");
      imp.IPI.vIPI = item.Num("VALORIPI");
    }
    imp.II.vBc = item.Num("BASEIMPORTACAO");
    imp.II.vDespAdu = item.Num("VALORADUANEIRO");
    imp.II.vII = item.Num("VALORIMPOSTOIMPORTACAO");
    imp.II.vIOF = item.Num("VALORIOF");
  } else {
    imp.ISSQN.cSitTrib = TdfeISSQNcSitTrib::ISSQNcSitTribNORMAL;
    imp.ISSQN.vBC = item.Num("BASEISS");
    imp.ISSQN.vAliq = item.Num("ALIQUOTAISS");
    imp.ISSQN.vISSQN = item.Num("VALORISS");
    imp.ISSQN.cMunFG = b.NFe->Emit.EnderEmit.cMun;
    imp.ISSQN.cListServ = item.Texto("CODIGOSERVICO");
  }
  PisCofins(item, imp);
  if (b.Reforma) PreencheReformaItem(b, item, det);
  Difal(b, item, det);
}

} // namespace geranfe
