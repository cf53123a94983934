// The items of the document: product data, import declarations, export, fuel, purchase order,
// additional text and approximate taxes; the taxes themselves follow in the tax file.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/routines/uConversoes.h"
#include "core/routines/uFuncoes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace geranfe {

namespace {

bool EAN13Valido(const std::string& codigo)
{
  if (codigo.size() != 13) return false;
  int soma = 0;
  for (int i = 0; i < 12; ++i) {
    if (codigo[i] < '0' || codigo[i] > '9') return false;
    soma += (codigo[i] - '0') * (i % 2 == 0 ? 1 : 3);
  }
  if (codigo[12] < '0' || codigo[12] > '9') return false;
  return (10 - soma % 10) % 10 == codigo[12] - '0';
}

// The non-zero test of a unit price: the price written with the program's settings and read back
// as a four-decimal amount is not 0.
bool PrecoNaoZero(double preco)
{
  try {
    return preco > 0 && EhValorNaoZero(FloatToStr(preco));
  } catch (const std::exception&) {
    return false;
  }
}

std::string Medida(Currency v)
{
  return FormatFloat("#,##0.00", v.ToDouble());
}

void DeclaracoesImportacao(TBuild& b, const TLinha& item, TProd& prod)
{
  const int produto = item.Int("CODIGOPRODUTO");
  const auto declaracoes = b.Linhas("SELECT A.* FROM NF_ADICOES A INNER JOIN NF_ADICOES_ITENS I ON I.IDDI = A.ID "
                                    "AND I.IDNF = A.IDNF AND I.IDPRODUTO = :PRODUTO WHERE A.IDNF = :PARAM",
                                    "NF_ADICOES", {{"PARAM", b.IdNF}, {"PRODUTO", produto}});
  for (const TLinha& a : declaracoes) {
    TDICollectionItem& di = prod.DI.New();
    di.nDi = a.Texto("NUMERO");
    di.dDi = a.Data("DATA");
    di.xLocDesemb = a.Texto("LOCAL");
    di.UFDesemb = a.Texto("UFDESPACHO");
    di.dDesemb = a.Data("DATADESPACHO");
    di.cExportador = a.Texto("CODIGOEXPORTADOR");
    const int via = a.IntDef("TIPOTRANSPORTE", 6);
    di.tpViaTransp = via >= 0 && via <= 12 ? static_cast<TdfeTipoViaTransp>(via) : TdfeTipoViaTransp::tvRodoviaria;
    const int intermedio = a.IntDef("TIPOIMPORTACAO", 0);
    di.tpIntermedio = intermedio >= 0 && intermedio <= 2 ? static_cast<TdfeTipoIntermedio>(intermedio)
                                                        : TdfeTipoIntermedio::tiContaPropria;
    di.vAFRMM = a.Num("AFRMM");
    di.CNPJ = a.Texto("CNPJIMPORTADOR");
    di.UFTerceiro = a.Texto("UFIMPORTADOR");
    for (const TLinha& ad : b.Linhas("SELECT * FROM NF_ADICOES_ITENS I WHERE I.IDNF = :PARAM AND I.IDDI = :IDDI "
                                     "AND I.IDPRODUTO = :PRODUTO",
                                     "NF_ADICOES_ITENS",
                                     {{"PARAM", b.IdNF}, {"IDDI", a.Int("ID")}, {"PRODUTO", produto}})) {
      TAdiCollectionItem& adi = di.adi.New();
      adi.nAdicao = ad.Int("NUMERO");
      adi.nSeqAdi = ad.Int("NUMERO");
      adi.cFabricante = ad.Texto("CODIGO");
      adi.vDescDI = ad.Num("DESCONTO");
    }
  }
}

} // namespace

void PreencheItens(TBuild& b)
{
  const TLinha& c = b.Cab;
  TNFe& nfe = *b.NFe;
  const auto itens = b.Linhas("SELECT N.*, P.*, P.CEST AS CODCEST, NC.NCM AS CODIGONCM FROM NF_PRODUTOS N "
                              "INNER JOIN PRODUTOS P ON N.CODIGOPRODUTO = P.CODIGO "
                              "INNER JOIN NCM NC ON P.NCM = NC.CODIGO WHERE N.IDNF = :PARAM ORDER BY N.IDORDEM",
                              "NF_PRODUTOS", {{"PARAM", b.IdNF}});
  const Currency couvert = c.Nulo("COUVERT") ? Currency() : c.Num("COUVERT");
  const int total = couvert > Currency() ? static_cast<int>(itens.size()) : 0;
  const bool suframa = c.IntDef("DEST_SUFRAMA", 0) != 0;
  int contador = 0;
  for (const TLinha& item : itens) {
    ++contador;
    TDetCollectionItem& det = nfe.Det.New();
    TProd& prod = det.Prod;
    prod.nItem = contador;
    if (b.Reforma) {
      const int usado = item.IntDef("INDBEMMOVELUSADO", -1);
      if (usado == 0) prod.indBemMovelUsado = TIndicadorEx::tieNao;
      else if (usado == 1) prod.indBemMovelUsado = TIndicadorEx::tieSim;
    }
    prod.cProd = item.Texto("CODIGOPRODUTO");
    prod.indEscala = TdfeIndEscala::ieNenhum;
    if (!item.Nulo("CODIGOBENEFICIO")) prod.cBenef = item.Texto("CODIGOBENEFICIO");
    const std::string gerencial = item.Texto("CODIGOGERENCIAL");
    if (b.Config.IntDef("CONCATENACODIGO", 0) != 0 && !gerencial.empty())
      prod.xProd = gerencial.substr(0, 120) + " - " + item.Texto("DESCRICAO");
    else
      prod.xProd = item.Texto("DESCRICAO").substr(0, 120);
    prod.NCM = item.Texto("CODIGONCM");
    prod.EXTIPI.clear();
    prod.CFOP = item.Texto("CFOP");
    if (!prod.CFOP.empty()) {
      switch (prod.CFOP[0]) {
      case '7': nfe.Ide.idDest = TdfeDestinoOperacao::doExterior; break;
      case '6':
      case '2': nfe.Ide.idDest = TdfeDestinoOperacao::doInterestadual; break;
      case '5': nfe.Ide.idDest = TdfeDestinoOperacao::doInterna; break;
      default: break;
      }
    }
    const bool servico = !item.Num("VALORISS").IsZero();
    prod.uCom = servico ? "SERV" : item.Texto("UNIDADE");
    const Currency quantidade = item.Num("QUANTIDADE");
    prod.qCom = quantidade;
    const Currency totalItem = item.Num("VALORTOTAL");
    const Currency totalArred = Arred2(totalItem);
    const Currency unitario = item.Num("VALORUNITARIO");
    Currency preco = unitario;
    if (unitario > Currency() && quantidade != Currency(1)) {
      const Currency produto = Currency::Multiply(unitario, quantidade, TRoundingMode::HalfEven);
      if ((produto - totalArred).Abs() > Currency::FromRaw(100))
        preco = Currency::Divide(totalArred, quantidade, TRoundingMode::HalfEven);
    }
    const bool precoValido = PrecoNaoZero(preco.ToDouble());
    prod.vUnCom = precoValido ? preco.ToDouble() : 0;
    prod.CEST = item.Texto("CODCEST");
    prod.vProd = totalItem;
    b.SomaVProd += totalItem;
    if (b.Reforma && !Trim(item.Texto("CHAVE_REFERENCIADO")).empty()) {
      det.DFeReferenciado.chaveAcesso = Trim(item.Texto("CHAVE_REFERENCIADO"));
      det.DFeReferenciado.nItem = item.IntDef("IDITEMREFERENCIADO", 1);
    }
    const std::string barras = item.Texto("CODIGOBARRAS");
    const auto n = barras.size();
    if (barras.empty()) {
      prod.cEAN = prod.cEANTrib = "SEM GTIN";
    } else if (n == 8 || n == 12 || n == 13 || n == 14) {
      prod.cEAN = prod.cEANTrib = EAN13Valido(barras) ? barras : "SEM GTIN";
    } else {
      prod.cEAN.clear();
      prod.cEANTrib.clear();
    }
    const std::string unidadeTrib = item.Texto("UNIDADETRIBUTADA");
    prod.uTrib = servico ? "SERV" : (unidadeTrib.empty() ? item.Texto("UNIDADE") : unidadeTrib);
    if (preco > Currency() && precoValido) {
      if (prod.uTrib == prod.uCom || prod.qCom.IsZero()) {
        prod.qTrib = prod.qCom;
        prod.vUnTrib = preco.ToDouble();
      } else {
        prod.qTrib = item.Num("QUANTIDADETRIBUTAVEL");
        prod.vUnTrib = prod.qTrib.IsZero() ? preco.ToDouble()
                                           : Currency::Divide(totalArred, prod.qTrib, TRoundingMode::HalfEven).ToDouble();
      }
    }
    if (couvert > Currency() && contador == total) prod.vOutro = couvert;
    if (!item.Nulo("OUTROS")) {
      const bool jaTinha = prod.vOutro > Currency();
      prod.vOutro = Arred2(item.Num("OUTROS")) + (jaTinha ? couvert : Currency());
    }
    if (!item.Nulo("FRETE")) {
      prod.vFrete = item.Num("FRETE");
      b.SomaVFrete += prod.vFrete;
    }
    if (!item.Nulo("SEGURO")) prod.vSeg = item.Num("SEGURO");
    const Currency descontos = (item.Nulo("DESCONTOS") ? Currency() : item.Num("DESCONTOS")) +
                               (item.Nulo("DESCONTO_RATEIO") ? Currency() : item.Num("DESCONTO_RATEIO"));
    prod.vDesc = !suframa && descontos > Currency() ? descontos : Currency();

    std::string texto;
    if (!item.Nulo("OBSITEM")) texto = item.Texto("OBSITEM") + " " + texto;
    if (!item.Nulo("OBS")) texto = item.Texto("OBS") + " " + texto;
    if (b.Config.IntDef("NF_CONCATENAMEDIDAOBS", 0) == 1) {
      if (!item.Nulo("CALCULO1_M2") && item.Num("CALCULO1_M2") > Currency())
        texto = " Comprimento: " + Medida(item.Num("CALCULO1_M2")) + " Altura: " + Medida(item.Num("CALCULO2_M2")) +
                " " + texto;
      if (!item.Nulo("CALCULO1_M3") && item.Num("CALCULO1_M3") > Currency())
        texto = " Largura: " + Medida(item.Num("CALCULO1_M3")) + " Comprimento: " + Medida(item.Num("CALCULO2_M3")) +
                " Profundidade: " + Medida(item.Num("CALCULO3_M3")) + " " + texto;
    }
    det.infAdProd = Trim(texto);

    DeclaracoesImportacao(b, item, prod);

    if (item.IntDef("IDTANQUE", 0) > 0) {
      prod.xPed = item.Texto("MD5");
      prod.nItemPed = item.IntDef("IDBICO", 0) > 0 ? item.Texto("IDBICO") : IntToStr(contador);
    } else {
      for (const TLinha& o : b.Linhas("SELECT * FROM NF_DEVOLUCOES D WHERE D.IDNF = :PARAM AND D.TIPO = 'O'",
                                      "NF_DEVOLUCOES", {{"PARAM", b.IdNF}})) {
        prod.xPed = o.Texto("CHAVE");
        prod.nItemPed = IntToStr(contador);
      }
    }
    if (prod.CFOP == "7501" || prod.CFOP == "3503") {
      TdetExportCollectionItem& ex = prod.detExport.New();
      ex.nDraw.clear();
      ex.nRE = !item.Texto("NRE").empty() ? item.Texto("NRE") : c.Texto("EMISSORNRE");
      if (!item.Nulo("CHAVEEXPORTA")) ex.chNFe = item.Texto("CHAVEEXPORTA");
      ex.qExport = quantidade;
    }
    if (!item.Nulo("LUBRIFICANTE") && item.IntDef("LUBRIFICANTE", -1) == 0) {
      TComb& comb = prod.comb;
      const std::string anp = item.Texto("CODIGOANP");
      if (!item.Nulo("CODIGOANP")) comb.cProdANP = IntObrigatorio(anp, item.NomeCompleto("CODIGOANP"));
      comb.CODIF.clear();
      comb.qTemp = quantidade;
      comb.UFcons = c.Texto("UF");
      comb.descANP = NomeProdutoANP(anp);
      if (anp == "210203001") {
        comb.pGLP = 100;
        comb.vPart = Currency::DivideInt(prod.vProd, 13, TRoundingMode::HalfEven);
        comb.UFcons = c.Texto("DEST_UF");
      }
    }
    if (nfe.Ide.indFinal == TdfeConsumidorFinal::cfConsumidorFinal)
      det.Imposto.vTotTrib = item.Num("IMPESTIMADO_NAC") + item.Num("IMPESTIMADO_IMP") + item.Num("IMPESTIMADO_EST") +
                             item.Num("IMPESTIMADO_MUN");
    PreencheImpostosItem(b, item, det);
  }
}

} // namespace geranfe
