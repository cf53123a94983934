// The closing groups of the document: totals, transport, billing, additional information and
// export, mostly copied from the header totals the sale and invoice screens computed.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace geranfe {

namespace {

Currency OuZero(const TLinha& l, const std::string& coluna)
{
  return l.Nulo(coluna) ? Currency() : l.Num(coluna);
}

std::string Valor2(Currency v)
{
  return FormatFloat("#,##0.00", v.ToDouble());
}

} // namespace

void PreencheTotais(TBuild& b)
{
  const TLinha& c = b.Cab;
  TNFe& nfe = *b.NFe;
  TICMSTot& t = nfe.Total.ICMSTot;
  const Currency zero;
  t.vBC = c.Num("VBC");
  t.vICMS = c.Num("VICMS");
  t.vBCST = c.Num("VBCST");
  t.vST = c.Num("VST");
  t.vSeg = c.Num("VSEG");
  const Currency vProd = c.Num("VPROD");
  t.vProd = vProd > zero ? vProd : b.SomaVProd;
  t.vFrete = b.SomaVFrete;
  const Currency vDesc = c.Num("VDESC");
  if (c.IntDef("DEST_SUFRAMA", 0) != 0) {
    t.vICMSDeson = vDesc;
    t.vDesc = zero;
  } else {
    t.vICMSDeson = zero;
    t.vDesc = vDesc > zero ? vDesc : zero;
  }
  const auto ii =
      b.Linhas("SELECT SUM(P.VALORIMPOSTOIMPORTACAO) AS II FROM NF_PRODUTOS P WHERE P.IDNF = :IDNF", "NF_PRODUTOS",
               {{"IDNF", b.IdNF}});
  if (!ii.empty() && !ii.front().Nulo("II")) t.vII = ii.front().Num("II");
  if (b.Reforma) PreencheReformaTotais(b);
  if (nfe.Ide.finNFe == TdfeFinalidadeNFe::fnDevolucao && b.Config.IntDef("INDUSTRIA", 0) == 0)
    t.vIPIDevol = c.Num("VIPI");
  else
    t.vIPI = c.Num("VIPI");
  t.vPIS = c.Num("VPIS");
  t.vCOFINS = c.Num("VCOFINS");
  const Currency couvert = OuZero(c, "COUVERT");
  t.vOutro = couvert > zero ? c.Num("VOUTRO") + couvert : c.Num("VOUTRO");
  if (t.vOutro.IsZero())
    for (int i = 0; i < nfe.Det.Count(); ++i) nfe.Det[i].Prod.vOutro = zero;
  t.vNF = c.Num("VNF");
  t.vFCPUFDest = b.SomaVFCPUFDest;
  t.vICMSUFDest = b.SomaVICMSUFDest;
  t.vICMSUFRemet = b.SomaVICMSUFRemet;
  t.qBCMono = zero;
  t.qBCMonoReten = zero;
  t.qBCMonoRet = b.SomaQBCMonoRet;
  const Currency impostos = OuZero(c, "IMPOSTOSTOTAIS");
  if (impostos > zero && nfe.Ide.indFinal == TdfeConsumidorFinal::cfConsumidorFinal) t.vTotTrib = impostos;

  TISSQNtot& s = nfe.Total.ISSQNtot;
  const Currency iss = OuZero(c, "VALORISS");
  if (iss > zero) {
    s.vISS = iss;
    s.vBC = c.Num("BASEISS");
    s.vServ = c.Num("BASEISS") + vDesc;
    s.vPIS = s.vCOFINS = zero;
    s.cRegTrib = TRegTribISSQN::RTISSMEEPP;
    s.dCompet = b.Agora;
    t.vProd = zero;
  } else {
    s.vServ = s.vBC = s.vISS = s.vPIS = s.vCOFINS = zero;
  }
  if (b.Reforma) {
    TretTrib& r = nfe.Total.retTrib;
    r.vRetPIS = r.vRetCOFINS = r.vRetCSLL = r.vBCIRRF = r.vIRRF = r.vBCRetPrev = r.vRetPrev = zero;
  }
}

void PreencheTransporte(TBuild& b)
{
  TTransp& tr = b.NFe->Transp;
  const auto linhas = b.Linhas(
      "SELECT P.CODIGO AS IDPESSOA, N.TIPOFRETE AS MODFRETE, P.CPFCNPJ AS CNPJCPF, P.NOME AS XNOME, P.RGIE AS IE, "
      "P.PESSOAFISICAJURIDICA AS TIPOPESSOA, P.ENDERECO AS XENDER, C.CIDADE AS XMUN, C.ESTADO AS UF, N.PLACA, "
      "N.UFVEICULO AS UFVEIC, P.CTE_RNTRC AS RNTC, N.QUANTIDADEVOLUME, N.ESPECIEVOLUME, N.MARCAVOLUME, "
      "N.PESOLVOLUME, N.PESOBVOLUME FROM NF N LEFT JOIN PESSOAS P ON N.IDTRANSPORTADOR = P.CODIGO "
      "LEFT JOIN CIDADE C ON P.CIDADE = C.CODIGO WHERE N.CODIGO = :PARAM",
      "NF", {{"PARAM", b.IdNF}});
  TVolCollectionItem& vol = tr.Vol.New();
  if (!linhas.empty()) {
    const TLinha& t = linhas.front();
    switch (t.IntDef("MODFRETE", -1)) {
    case 0: tr.modFrete = TdfeModalidadeFrete::mfContaEmitente; break;
    case 1: tr.modFrete = TdfeModalidadeFrete::mfContaDestinatario; break;
    case 2: tr.modFrete = TdfeModalidadeFrete::mfContaTerceiros; break;
    case 3: tr.modFrete = TdfeModalidadeFrete::mfSemFrete; break;
    default: break;
    }
    if (t.IntDef("IDPESSOA", 0) != 0 && !t.Nulo("XNOME")) {
      TTransporta& tp = tr.Transporta;
      tp.xNome = t.Texto("XNOME");
      tp.IE = "ISENTO";
      if (t.Texto("UF") != "EX") {
        tp.CNPJCPF = t.Texto("CNPJCPF");
        if (t.Texto("TIPOPESSOA") == "J" && !t.Nulo("IE")) tp.IE = t.Texto("IE");
      } else {
        tp.CNPJCPF.clear();
      }
      tp.xEnder = t.Texto("XENDER");
      tp.xMun = t.Texto("XMUN");
      tp.UF = t.Texto("UF");
    }
    if (b.NFe->Ide.idDest == TdfeDestinoOperacao::doInterna && !Trim(t.Texto("PLACA")).empty()) {
      tr.veicTransp.placa = t.Texto("PLACA");
      if (!Trim(t.Texto("UFVEIC")).empty()) tr.veicTransp.UF = t.Texto("UFVEIC");
      if (!Trim(t.Texto("RNTC")).empty()) tr.veicTransp.RNTC = t.Texto("RNTC");
    }
    if (!t.Nulo("QUANTIDADEVOLUME")) vol.qVol = t.Int("QUANTIDADEVOLUME");
    if (!t.Nulo("ESPECIEVOLUME")) vol.esp = t.Texto("ESPECIEVOLUME");
    if (!t.Nulo("MARCAVOLUME")) vol.marca = t.Texto("MARCAVOLUME");
    vol.nVol.clear();
    if (!t.Nulo("PESOLVOLUME") && t.Num("PESOLVOLUME") >= Currency()) vol.pesoL = t.Num("PESOLVOLUME");
    if (!t.Nulo("PESOBVOLUME") && t.Num("PESOBVOLUME") >= Currency()) vol.pesoB = t.Num("PESOBVOLUME");
  }
  if (!b.Modelo55()) tr.modFrete = TdfeModalidadeFrete::mfSemFrete;
}

void PreencheCobranca(TBuild& b)
{
  TCobr& cobr = b.NFe->Cobr;
  cobr.Fat.vLiq = Currency();
  if (!b.Modelo55()) return;
  const auto parcelas = b.Linhas("SELECT * FROM NF_FATURA WHERE IDNF = :IDNF ORDER BY CODIGO", "NF_FATURA",
                                 {{"IDNF", b.IdNF}});
  if (parcelas.empty()) return;
  cobr.Fat.nFat = IntToStr(b.NFe->Ide.nNF);
  cobr.Fat.vDesc = Currency();
  for (const TLinha& p : parcelas) {
    TDupCollectionItem& dup = cobr.Dup.New();
    dup.nDup = NumeroDuplicata(p.Texto("PARCELA"));
    dup.dVenc = p.Data("VENCIMENTO");
    dup.vDup = p.Num("VALOR");
    cobr.Fat.vLiq += dup.vDup;
    cobr.Fat.vOrig = cobr.Fat.vLiq;
  }
}

std::string NumeroDuplicata(const std::string& parcela)
{
  if (parcela.size() == 1) return "00" + parcela;
  if (parcela.size() == 2) return "0" + parcela;
  return {};
}

void PreencheInfAdic(TBuild& b)
{
  const TLinha& c = b.Cab;
  TNFe& nfe = *b.NFe;
  std::string texto;
  if (b.Ctx.Modulo == "MorvPAF") texto = Trim("MD-5: " + b.Ctx.ParamMD5);
  const std::string obs = Trim(c.Texto("INFCPL"));
  if (!obs.empty()) texto += (texto.empty() ? "" : " ") + obs;
  if (b.Config.IntDef("NFE_ENDERECOEMOBSNFCE", 0) == 1 && c.Texto("DEST_CNPJCPF") != "00000000000") {
    texto += "\r\n" + c.Texto("DEST_XNOME") + " - " + c.Texto("DEST_FONE");
    texto += "\r\n" + c.Texto("DEST_XLGR") + " " + c.Texto("DEST_XNUM") + ", " + c.Texto("DEST_XBAIRRO");
    texto += "\r\n" + c.Texto("DEST_CEP") + " - " + c.Texto("DEST_UF") + " - " + c.Texto("DEST_XMUN");
  }
  const auto vendedor = b.Linhas("SELECT P.* FROM NF INNER JOIN PESSOAS P ON NF.IDVENDEDOR = P.CODIGO "
                                 "WHERE NF.CODIGO = :PARAM",
                                 "PESSOAS", {{"PARAM", b.IdNF}});
  if (!vendedor.empty() && vendedor.front().IntDef("CODIGO", 0) > 0)
    texto += " Vend: " + Trim(vendedor.front().Texto("NOME"));
  if (!Trim(c.Texto("SENHA")).empty()) texto += "\r\nSENHA: " + c.Texto("SENHA");
  if (nfe.Emit.CRT == TdfeCRT::crtSimplesNacional && nfe.Ide.indFinal == TdfeConsumidorFinal::cfNao) {
    const Currency aliquota = b.Config.Num("ALIQUOTASIMPLES");
    const Currency credito =
        Currency::Divide(Currency::Multiply(c.Num("VBC"), aliquota, TRoundingMode::HalfEven), Currency(100),
                         TRoundingMode::HalfEven);
    texto = Trim(texto + " Documento emitido por ME optante do simples nacional permite crédito do ICMS no valor de R$ " +
                 Valor2(credito) + ", correspondente a alíquota de " + CurrToStr(aliquota) +
                 "% conforme Art. 23 da LC 123 de 2006.");
  }
  if (b.SomaVICMSUFDest > Currency() || b.SomaVFCPUFDest > Currency() || b.SomaVICMSUFRemet > Currency())
    texto = Trim(texto + " Valores totais do ICMS Interestadual: DIFAL da UF destino R$" + Valor2(b.SomaVICMSUFDest) +
                 " + FCP R$" + Valor2(b.SomaVFCPUFDest) + ";");
  nfe.InfAdic.infCpl = texto;
  nfe.InfAdic.infAdFisco = c.Texto("INFADFISCO");
}

void PreencheExporta(TBuild& b)
{
  const TLinha& c = b.Cab;
  const std::string uf = c.Texto("UFEMBARQ");
  const auto fin = b.NFe->Ide.finNFe;
  const std::string tpnf = Trim(c.Texto("TPNF"));
  if (Trim(uf).empty() || c.Texto("DEST_UF") != "EX" || (tpnf != "SP" && tpnf != "DS") ||
      (fin != TdfeFinalidadeNFe::fnNormal && fin != TdfeFinalidadeNFe::fnComplementar &&
       fin != TdfeFinalidadeNFe::fnAjuste))
    return;
  TExporta& e = b.NFe->exporta;
  e.UFSaidaPais = uf;
  e.xLocDespacho = c.Texto("XLOCEMBARQ");
  e.xLocExporta = !Trim(c.Texto("XLOCEXPORTA")).empty() ? c.Texto("XLOCEXPORTA") : c.Texto("XLOCEMBARQ");
  e.UFembarq = uf;
  e.xLocEmbarq = c.Texto("XLOCEMBARQ");
}

} // namespace geranfe
