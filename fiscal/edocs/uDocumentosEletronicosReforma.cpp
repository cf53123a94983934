// The groups of the consumption-tax reform (IBS, CBS, IS), copied as the sale and invoice screens
// stored them: the header's credit and debit note kinds, government purchase and advance payments,
// the item's IBS/CBS group and the document totals.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "platform/rtl/SysUtils.h"

#include <optional>

namespace geranfe {

namespace {

std::optional<TCSTIBSCBS> CSTIBSCBS(int codigo)
{
  using C = TCSTIBSCBS;
  switch (codigo) {
  case 0: return C::cst000;
  case 10: return C::cst010;
  case 11: return C::cst011;
  case 200: return C::cst200;
  case 220: return C::cst220;
  case 221: return C::cst221;
  case 222: return C::cst222;
  case 400: return C::cst400;
  case 410: return C::cst410;
  case 510: return C::cst510;
  case 550: return C::cst550;
  case 620: return C::cst620;
  case 800: return C::cst800;
  case 810: return C::cst810;
  case 820: return C::cst820;
  case 830: return C::cst830;
  default: return std::nullopt;
  }
}

template <class G>
void Grupo(const TLinha& i, const std::string& prefixo, G& g, double& aliquota, double& valor,
           const std::string& colAliquota, const std::string& colValor)
{
  aliquota = i.Moeda(prefixo + colAliquota);
  valor = i.Moeda(prefixo + colValor);
  g.gDif.pDif = i.Moeda(prefixo + "PDIF");
  g.gDif.vDif = i.Moeda(prefixo + "VDIF");
  g.gDevTrib.vDevTrib = i.Moeda(prefixo + "VDEVTRIB");
  g.gRed.pRedAliq = i.Moeda(prefixo + "PREDALIQ");
  g.gRed.pAliqEfet = i.Moeda(prefixo + "PALIQEFET");
}

} // namespace

void PreencheReformaCabecalho(TBuild& b)
{
  TIde& ide = b.NFe->Ide;
  const TLinha& c = b.Cab;
  if (ide.finNFe == TdfeFinalidadeNFe::fnCredito) {
    const int t = c.IntDef("TPNFCREDITO", -1);
    if (t >= 1 && t <= 5) ide.tpNFCredito = static_cast<TtpNFCredito>(t);
  }
  if (ide.finNFe == TdfeFinalidadeNFe::fnDebito) {
    ide.tpNFDebito = TtpNFDebito::tdNenhum;
    const int t = c.IntDef("TPNFDEBITO", -1);
    if (t >= 0 && t <= 8) ide.tpNFDebito = static_cast<TtpNFDebito>(t);
  }
  const int ente = c.IntDef("TPENTEGOV", 0);
  if (ente > 0) {
    if (ente <= 4) ide.gCompraGov.tpEnteGov = static_cast<TtpEnteGov>(ente);
    ide.gCompraGov.pRedutor = c.Moeda("PREDUTOR");
    const int op = c.IntDef("TPOPERGOV", -1);
    if (op >= 0 && op <= 2) ide.gCompraGov.tpOperGov = static_cast<TtpOperGov>(op);
  }
}

void PreencheAntecipadas(TBuild& b)
{
  for (const TLinha& r :
       b.Linhas("SELECT * FROM NF_ANTECIPADAS R WHERE R.IDNF = :PARAM", "NF_ANTECIPADAS", {{"PARAM", b.IdNF}}))
    b.NFe->Ide.gPagAntecipado.New().refNFe = r.Texto("REFNFE");
}

void PreencheReformaItem(TBuild&, const TLinha& i, TDetCollectionItem& det)
{
  TIBSCBS& r = det.Imposto.IBSCBS;
  if (auto cst = CSTIBSCBS(i.IntDef("IBSCBS_CST", 0))) r.CST = *cst;
  r.cClassTrib = i.Texto("IBSCBS_CCLASSTRIB");
  TgIBSCBS& g = r.gIBSCBS;
  g.vBC = i.Moeda("IBSCBS_VBC");
  Grupo(i, "IBS_UF_", g.gIBSUF, g.gIBSUF.pIBSUF, g.gIBSUF.vIBSUF, "PIBSUF", "VIBSUF");
  Grupo(i, "IBS_MUN_", g.gIBSMun, g.gIBSMun.pIBSMun, g.gIBSMun.vIBSMun, "PIBSMUN", "VIBSMUN");
  g.vIBS = g.gIBSMun.vIBSMun + g.gIBSUF.vIBSUF;
  Grupo(i, "CBS_", g.gCBS, g.gCBS.pCBS, g.gCBS.vCBS, "PCBS", "VCBS");
  const int cstReg = i.IntDef("IBSCBS_TRIBREG_CSTREG", -1);
  if (cstReg >= 0) {
    if (auto c = CSTIBSCBS(cstReg)) g.gTribRegular.CSTReg = *c;
    g.gTribRegular.cClassTribReg = i.Texto("IBSCBS_TRIBREG_CCLASSTRIBREG");
    g.gTribRegular.pAliqEfetRegIBSUF = i.Moeda("IBS_TRIBREG_PALIQEFET_UF");
    g.gTribRegular.vTribRegIBSUF = i.Moeda("IBS_TRIBREG_VTRIB_UF");
    g.gTribRegular.pAliqEfetRegIBSMun = i.Moeda("IBS_TRIBREG_PALIQEFET_MUN");
    g.gTribRegular.vTribRegIBSMun = i.Moeda("IBS_TRIBREG_VTRIB_MUN");
    g.gTribRegular.pAliqEfetRegCBS = i.Moeda("CBS_TRIBREG_PALIQEFET");
    g.gTribRegular.vTribRegCBS = i.Moeda("CBS_TRIBREG_VTRIB");
  }
  g.gTribCompraGov.pAliqIBSUF = i.Moeda("IBS_GOV_PIBSUF");
  g.gTribCompraGov.vTribIBSUF = i.Moeda("IBS_GOV_VIBSUF");
  g.gTribCompraGov.pAliqIBSMun = i.Moeda("IBS_GOV_PIBSMUN");
  g.gTribCompraGov.vTribIBSMun = i.Moeda("IBS_GOV_VIBSMUN");
  g.gTribCompraGov.pAliqCBS = i.Moeda("CBS_GOV_PCBS");
  g.gTribCompraGov.vTribCBS = i.Moeda("CBS_GOV_VCBS");
  r.gTransfCred.vIBS = i.Moeda("IBS_TRANSFCRED_VIBS");
  r.gTransfCred.vCBS = i.Moeda("CBS_TRANSFCRED_VCBS");
  const int zfm = i.IntDef("IBS_ZFM_TPCREDPRES", 0);
  r.gCredPresIBSZFM.tpCredPresIBSZFM =
      zfm >= 1 && zfm <= 5 ? static_cast<TTpCredPresIBSZFM>(zfm) : TTpCredPresIBSZFM::tcpNenhum;
  r.gCredPresIBSZFM.vCredPresIBSZFM = i.Moeda("IBS_ZFM_VCREDPRES");
  r.gIBSCBSMono.vTotIBSMonoItem = i.Moeda("IBS_VTOTIBSMONOITEM");
  r.gIBSCBSMono.vTotCBSMonoItem = i.Moeda("CBS_VTOTCBSMONOITEM");
}

void PreencheReformaTotais(TBuild& b)
{
  const auto linhas = b.Linhas("SELECT * FROM NF P WHERE P.CODIGO = :IDNF", "NF", {{"IDNF", b.IdNF}});
  if (linhas.empty()) return;
  const TLinha& n = linhas.front();
  TIBSCBSTot& t = b.NFe->Total.IBSCBSTot;
  t.vBCIBSCBS = n.Moeda("IBSCBS_VBC_TOT");
  t.gMono.vIBSMono = n.Moeda("IBS_VIBSMONO_TOT");
  t.gMono.vCBSMono = n.Moeda("CBS_VCBSMONO_TOT");
  t.gMono.vIBSMonoReten = n.Moeda("IBS_VIBSMONORETEN_TOT");
  t.gMono.vCBSMonoReten = n.Moeda("CBS_VCBSMONORETEN_TOT");
  t.gMono.vIBSMonoRet = n.Moeda("IBS_VIBSMONORET_TOT");
  t.gMono.vCBSMonoRet = n.Moeda("CBS_VCBSMONORET_TOT");
  t.gCBS.vDif = n.Moeda("CBS_VDIF_TOT");
  t.gCBS.vDevTrib = n.Moeda("CBS_VDEVTRIB_TOT");
  t.gCBS.vCBS = n.Moeda("CBS_VCBS_TOT");
  t.gCBS.vCredPres = n.Moeda("CBS_VCREDPRES_TOT");
  t.gCBS.vCredPresCondSus = n.Moeda("CBS_VCREDPRESCONDSUS_TOT");
  t.gIBS.vIBS = n.Moeda("IBS_VIBS_TOT");
  t.gIBS.vCredPres = n.Moeda("IBS_VCREDPRES_TOT");
  t.gIBS.vCredPresCondSus = n.Moeda("IBS_VCREDPRESCONDSUS_TOT");
  t.gIBS.gIBSUFTot.vDif = n.Moeda("IBS_UF_VDIF_TOT");
  t.gIBS.gIBSUFTot.vDevTrib = n.Moeda("IBS_UF_VDEVTRIB_TOT");
  t.gIBS.gIBSUFTot.vIBSUF = n.Moeda("IBS_UF_VIBSUF_TOT");
  t.gIBS.gIBSMunTot.vDif = n.Moeda("IBS_MUN_VDIF_TOT");
  t.gIBS.gIBSMunTot.vDevTrib = n.Moeda("IBS_MUN_VDEVTRIB_TOT");
  t.gIBS.gIBSMunTot.vIBSMun = n.Moeda("IBS_MUN_VIBSMUN_TOT");
  b.NFe->Total.ISTot.vIS = n.Moeda("IS_VIS");
}

} // namespace geranfe
