// The payments of the document (pag with change, cards and PIX), its operation nature and the legacy
// payment indicator, from the payment operations the sale or invoice recorded.

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/routines/uValidacoes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <initializer_list>

namespace geranfe {

namespace {

inline constexpr const char* kMensagemCartao =
    "Você utilizou uma operação de venda com cartão e não vinculou a operadora de cartão com um CNPJ válido";

bool Em(int v, std::initializer_list<int> lista)
{
  return std::find(lista.begin(), lista.end(), v) != lista.end();
}

constexpr std::initializer_list<int> kPrazo = {1, 3, 14, 15, 17, 18, 19, 28, 31, 34, 36, 37, 43};
constexpr std::initializer_list<int> kOutras = {12, 13, 32, 38};

TdfeIndicadorPagamento IndPagUmaLinha(int tipo)
{
  if (Em(tipo, {0, 2, 27, 29, 30, 33, 46, 47, 50, 51, 52})) return TdfeIndicadorPagamento::ipVista;
  if (Em(tipo, kOutras)) return TdfeIndicadorPagamento::ipOutras;
  return TdfeIndicadorPagamento::ipPrazo;
}

TdfeIndicadorPagamento IndPagVariasLinhas(const std::vector<TLinha>& linhas)
{
  bool outras = false;
  for (const TLinha& l : linhas) {
    const int tipo = l.Int("TIPO");
    if (Em(tipo, kPrazo)) return TdfeIndicadorPagamento::ipPrazo;
    outras = outras || Em(tipo, kOutras);
  }
  return outras ? TdfeIndicadorPagamento::ipOutras : TdfeIndicadorPagamento::ipVista;
}

std::string Natureza(const TLinha& l)
{
  const std::string n = l.Texto("NATUREZADAOPERACAO");
  return Trim(n).empty() ? l.Texto("DESCRICAO") : n;
}

void DadosCartao(const TLinha& l, TpagCollectionItem& p)
{
  // The row's own acquirer, or else the card operator of its operation.
  p.CNPJ = Trim(l.Texto("CNPJOPERADORA")).empty() ? OnlyNumber(l.Texto("CNPJOPERACAO")) : l.Texto("CNPJOPERADORA");
  if (!ValidaCNPJ(p.CNPJ)) throw Exception(kMensagemCartao);
  if (!l.Nulo("BANDEIRA")) {
    switch (l.IntDef("BANDEIRA", 0)) {
    case 1: p.tBand = TdfeBandeiraCartao::bcVisa; break;
    case 2: p.tBand = TdfeBandeiraCartao::bcMasterCard; break;
    case 3: p.tBand = TdfeBandeiraCartao::bcAmericanExpress; break;
    case 4: p.tBand = TdfeBandeiraCartao::bcSorocred; break;
    case 5: p.tBand = TdfeBandeiraCartao::bcOutros; break;
    default: break;
    }
  }
  p.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
  if (!l.Nulo("AUTORIZACAO")) p.cAut = l.Texto("AUTORIZACAO");
}

void DadosPix(TBuild& b, const TLinha& l, TpagCollectionItem& p)
{
  const auto cobrancas = b.Linhas("SELECT B.TIPOPSP, NF.PDV AS TERMINAL, PIX.* FROM NF "
                                  "INNER JOIN NF_OPERACOES OP ON NF.CODIGO = OP.IDNF "
                                  "INNER JOIN PIX ON NF.CODIGO = PIX.IDORIGEM "
                                  "INNER JOIN BANCO_PIX B ON PIX.IDBANCO_PIX_PSP = B.ID "
                                  "WHERE PIX.IDORIGEM = :PARAM AND OP.ID = :IDOP",
                                  "PIX", {{"PARAM", b.IdNF}, {"IDOP", l.Int("ID")}});
  p.vPag = l.Num("VALORTOTAL");
  if (!cobrancas.empty() && cobrancas.front().IntDef("TIPOPSP", 0) != 0 && !cobrancas.front().Nulo("IDTRANSACAO")) {
    const TLinha& c = cobrancas.front();
    p.tPag = TdfeFormaPagamento::fpPagamentoInstantaneo;
    p.UFPag = b.Cab.Texto("UF");
    p.dPag = c.Data("DATA");
    p.tBand = TdfeBandeiraCartao::bcOutros;
    p.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    p.cAut = c.Texto("IDTRANSACAO");
    p.CNPJPag = b.Cab.Texto("CNPJCPF");
    p.idTermPag = c.Texto("TERMINAL");
  } else {
    p.tPag = TdfeFormaPagamento::fpPagamentoInstantaneoEstatico;
  }
}

} // namespace

void PreenchePagamentos(TBuild& b)
{
  TIde& ide = b.NFe->Ide;
  const auto linhas = b.Linhas("SELECT op.TIPO, op.DESCRICAO, n.*, op.NATUREZADAOPERACAO, "
                               "opr.CPFCNPJ AS CNPJOPERACAO FROM NF_OPERACOES n "
                               "INNER JOIN OPERACOES op ON n.IDOPERACAO = op.CODIGO "
                               "LEFT JOIN PESSOAS opr ON opr.CODIGO = op.IDOPERADORA WHERE n.IDNF = :PARAM "
                               "ORDER BY n.ID",
                               "NF_OPERACOES", {{"PARAM", b.IdNF}});
  if (linhas.empty()) {
    const auto op = b.Linhas("SELECT TIPO, DESCRICAO, NATUREZADAOPERACAO FROM OPERACOES WHERE CODIGO = :PARAM",
                             "OPERACOES", {{"PARAM", b.Cab.IntDef("OPERACAO", 0)}});
    if (op.empty()) throw EConvertError(MensagemNulo("OPERACOES.TIPO"));
    ide.natOp = Natureza(op.front());
    ide.indPag = IndPagUmaLinha(op.front().Int("TIPO"));
    return;
  }

  const std::string tpnf = Trim(b.Cab.Texto("TPNF"));
  const bool devolucao = tpnf == "DE" || tpnf == "DS";
  const Currency troco = b.Cab.Nulo("VALOROUTROS_SOMADO") ? Currency() : b.Cab.Num("VALOROUTROS_SOMADO");
  const bool comTroco = troco > Currency() && b.Ctx.NFE->ConfiguracoesNFe().Geral.VersaoDF == TdfeVersaoDF::ve400;
  int dinheiros = 0;
  for (const TLinha& l : linhas) {
    const int tipo = l.Int("TIPO");
    if (tipo == 0 || tipo == 2) ++dinheiros;
  }

  for (const TLinha& l : linhas) {
    TpagCollectionItem& p = b.NFe->pag.New();
    if (devolucao) {
      p.tPag = TdfeFormaPagamento::fpSemPagamento;
      continue;
    }
    const int tipo = l.Int("TIPO");
    using F = TdfeFormaPagamento;
    switch (tipo) {
    case 0:
    case 2:
      p.tPag = F::fpDinheiro;
      p.vPag = l.Num("VALORTOTAL");
      if (comTroco) {
        if (dinheiros == 1) {
          b.NFe->pag.vTroco = troco;
          p.vPag = l.Num("VALORTOTAL") + troco;
        } else {
          --dinheiros;
        }
      }
      break;
    case 1:
    case 3:
      p.tPag = b.Modelo55() ? F::fpDuplicataMercantil : F::fpCreditoLoja;
      p.vPag = l.Num("VALORTOTAL");
      break;
    case 12:
    case 33: p.tPag = F::fpSemPagamento; break;
    case 14:
    case 15:
      p.tPag = tipo == 14 ? F::fpCartaoCredito : F::fpCartaoDebito;
      p.vPag = l.Num("VALORTOTAL");
      DadosCartao(l, p);
      break;
    case 32:
      p.tPag = F::fpOutro;
      p.vPag = l.Num("VALORTOTAL");
      if (b.PortaLayout()) p.xPag = l.Texto("DESCRICAO");
      break;
    case 42:
      p.tPag = F::fpCheque;
      p.vPag = l.Num("VALORTOTAL");
      break;
    case 47:
    case 50: DadosPix(b, l, p); break;
    case 48:
    case 51:
      p.tPag = b.PortaLayout() ? F::fpTransfBancario : F::fpDinheiro;
      p.vPag = l.Num("VALORTOTAL");
      break;
    case 49:
    case 52:
      p.tPag = b.PortaLayout() ? F::fpProgramaFidelidade : F::fpDinheiro;
      p.vPag = l.Num("VALORTOTAL");
      break;
    default: break;
    }
  }

  if (linhas.size() == 1) {
    ide.natOp = Natureza(linhas.front());
    ide.indPag = IndPagUmaLinha(linhas.front().Int("TIPO"));
  } else {
    ide.indPag = IndPagVariasLinhas(linhas);
    const std::string multiplas = b.Config.Texto("NF_DESCRICAOMULTIPLAS");
    ide.natOp = !Trim(multiplas).empty() ? multiplas : Natureza(linhas.back());
  }
}

} // namespace geranfe
