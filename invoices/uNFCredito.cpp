// The customer's credit and loyalty balances offered to an exit invoice and booked as payment rows,
// and the check of the amount typed for a new payment operation with its change.

#include "invoices/uNFLogic.h"

#include "invoices/uNFPagamentoComum.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/payments/uFidelidade.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"

#include <algorithm>

using namespace nfpag;

namespace {

constexpr const char* kSemOperacaoBaixa = "Você precisa configurar uma operação para a baixa automatizada.";

} // namespace

Currency TfrmNFLogic::ValorSaldoFidelidade() const
{
  const Currency total = ValorCampo(dmDataSets().cdsNF, "VALORTOTAL");
  return std::max(Currency(), std::min(total, varSaldoFidelidade));
}

Currency TfrmNFLogic::ValorSaldoCredito() const
{
  // The loyalty row comes first; the credit takes at most what it leaves of the total.
  const Currency total = ValorCampo(dmDataSets().cdsNF, "VALORTOTAL");
  const Currency livre = total - (UtilizaSaldoFidelidade ? ValorSaldoFidelidade() : Currency());
  return std::max(Currency(), std::min(livre, varSaldoCredito));
}

bool TfrmNFLogic::LancaSaldo(int operacao, Currency valor)
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& ops = d.cdsOperacaoNF;
  if (Editando(ops))
    ops.Post();
  if (!ops.IsEmpty() && ops.Locate("IDOPERACAO", {Variant(operacao)})) {
    if (ValorCampo(ops, "VALORTOTAL") == valor)
      return false;
    ops.Edit();
    ops.FieldByName("VALORTOTAL").AsCurrency(valor);
    ops.Post();
    return true;
  }
  // A balance the total leaves nothing of books no row.
  if (!(valor > Currency()) || !SelecionaOperacao(operacao))
    return false;
  db::ClientDataSet& lista = d.fdqOperacao;
  ops.Append();
  ops.FieldByName("IDOPERACAO").AsInteger(operacao);
  ops.FieldByName("DESCRICAO").AsString(Texto(lista, "DESCRICAO_1"));
  ops.FieldByName("VALORTOTAL").AsCurrency(valor);
  ops.FieldByName("TIPOOP").AsInteger(Inteiro(lista, "TIPO"));
  ops.FieldByName("IDPLANOVENDA").AsInteger(1);
  ops.Post();
  const int principal = ConfigInt("G_OPERACAOPRINCIPALVENDA");
  if (principal >= 1) {
    SelecionaOperacao(principal);
  } else if (lista.Active() && !lista.IsEmpty()) {
    lista.First();
    SelecionaOperacao(Inteiro(lista, "CODIGO"));
  }
  return true;
}

void TfrmNFLogic::ValidaCreditos()
{
  if (TipoDocumento != TTipoDocumento::tdSaida)
    return;
  TdmDataSets& d = dmDataSets();
  const int pessoa = Inteiro(d.cdsNF, "IDPESSOAS");
  const Currency total = ValorCampo(d.cdsNF, "VALORTOTAL");
  if (pessoa > 0 && total > Currency()) {
    const TAmbienteFidelidade ambiente{*m_ctx.dm, *m_ctx.Config, m_ctx.Empresa};
    if (ConfigInt("NF_BAIXACREDDEVOLAUT") == 1) {
      varSaldoCredito = SaldoCreditoCliente(ambiente, pessoa);
      if (varSaldoCredito > Currency()) {
        if (ConfigInt("NF_OBRIGACREDITO") != 0) {
          Mostra(eMSG::MSG_INF, "Esse cliente possui um crédito no valor de : R$" + Fmt(varSaldoCredito));
        } else if (Mostra(eMSG::MSG_CONF, "Esse cliente possui um crédito de Devolução/Outros no valor de : R$" +
                                              Fmt(varSaldoCredito) + "\nDeseja utilizar ?") != MsgSim) {
          UtilizaSaldoCredito = false;
          return;
        }
        UtilizaSaldoCredito = true;
        if (ConfigInt("NF_OPBAIXACREDITO") == 0 || ConfigInt("FIN_OPBAIXACREDITORECEB") == 0) {
          Mostra(eMSG::MSG_ERR, kSemOperacaoBaixa);
          UtilizaSaldoCredito = false;
          return;
        }
        if (!SelecionaOperacao(ConfigInt("NF_OPBAIXACREDITO"))) {
          Mostra(eMSG::MSG_ERR, "Você precisa configurar a operação dentro do CFOP");
          UtilizaSaldoCredito = false;
          return;
        }
      }
    }
    if (ConfigInt("FID_USAFIDELIDADE") == 1) {
      varSaldoFidelidade = SaldoCreditoFidelidade(ambiente, pessoa, total);
      if (varSaldoFidelidade > Currency()) {
        if (Mostra(eMSG::MSG_CONF, "Esse cliente possui um crédito de Fidelidade no valor de : R$" +
                                       Fmt(varSaldoFidelidade) + "\nDeseja utilizar ?") != MsgSim) {
          UtilizaSaldoFidelidade = false;
          return;
        }
        UtilizaSaldoFidelidade = true;
        if (ConfigInt("FID_IDPERACAOBAIXACREDITO") == 0 || ConfigInt("FID_IDOPERACAOBAIXADPL") == 0) {
          Mostra(eMSG::MSG_ERR, kSemOperacaoBaixa);
          UtilizaSaldoFidelidade = false;
          return;
        }
        if (!SelecionaOperacao(ConfigInt("FID_IDPERACAOBAIXACREDITO"))) {
          Mostra(eMSG::MSG_ERR, "Você precisa configurar as operações de venda e baixa de duplicatas para "
                                "fidelidade, e vincular ao CFOP");
          UtilizaSaldoFidelidade = false;
          return;
        }
      }
    }
  }
  bool mudou = false;
  if (UtilizaSaldoFidelidade && total > Currency())
    mudou = LancaSaldo(ConfigInt("FID_IDPERACAOBAIXACREDITO"), ValorSaldoFidelidade());
  if (UtilizaSaldoCredito && total > Currency())
    mudou = LancaSaldo(ConfigInt("NF_OPBAIXACREDITO"), ValorSaldoCredito()) || mudou;
  if (mudou)
    AbrePrazo();
  Tela.Totais["edValorOP"] = CalculaTotalOperacao();
}

void TfrmNFLogic::CalculaTroco()
{
  const Currency valor = ValorDigitado(Tela.Totais["edValorOP"], Currency());
  const Currency aberto = ValorDigitado(CalculaTotalOperacao(), Currency());
  Currency troco;
  if (!(valor < aberto)) {
    Tela.Totais["edValorOP"] = Fmt(aberto);
    troco = valor - aberto;
  }
  TelaPagamentos.edTroco = Fmt(troco);
  if (EditandoNF())
    dmDataSets().cdsNF.FieldByName("VALOROUTROS_SOMADO").AsCurrency(troco);
}

bool TfrmNFLogic::ValidaOperacao()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& ops = d.cdsOperacaoNF;
  const int codigo = Tela.OperacaoChave;
  // A refused amount leaves no change behind: the header would record it as the document's.
  const std::string trocoAntes = TelaPagamentos.edTroco;
  const Currency somadoAntes = ValorCampo(d.cdsNF, "VALOROUTROS_SOMADO");
  auto recusa = [&] {
    TelaPagamentos.edTroco = trocoAntes;
    if (EditandoNF())
      d.cdsNF.FieldByName("VALOROUTROS_SOMADO").AsCurrency(somadoAntes);
    Tela.Totais["edValorOP"] = CalculaTotalOperacao();
    Tela.Foco = "edValorOP";
    return false;
  };
  const bool temLinha = ops.Active() && !ops.IsEmpty() && ops.Locate("IDOPERACAO", {Variant(codigo)});
  if (!temLinha && ValorDigitado(Tela.Totais["edValorOP"], Currency()) > Currency())
    CalculaTroco();
  const Currency valor = ValorDigitado(Tela.Totais["edValorOP"], Currency());
  if (!(valor > Currency()))
    return recusa();
  db::Query q(Conexao(), Transacao());
  q.SQL("SELECT * FROM OPERACOES OP WHERE OP.CODIGO = :PARAM AND NOT OP.TIPO = 2");
  q.ParamByName("PARAM").AsInteger(codigo);
  q.Open();
  const bool semLimite = q.Eof() || q.FieldByName("PERCENTUAL").IsNull();
  const Currency percentual = semLimite ? Currency(99999999) : q.FieldByName("PERCENTUAL").AsCurrency();
  const Currency total = ValorCampo(d.cdsNF, "VALORTOTAL").RoundTo(2, TRoundingMode::HalfEven);
  const Currency limite =
      Currency::DivideInt(Currency::Multiply(percentual, total, TRoundingMode::HalfEven), 100, TRoundingMode::HalfEven);
  if (valor > limite) {
    Mostra(eMSG::INF_OTHER, "O valor ultrapassa os " + CurrToStr(percentual) + "% permitidos para essa operação!");
    return recusa();
  }
  if (!(ValorDigitado(CalculaTotalOperacao(), Currency()) > Currency()))
    return recusa();
  return true;
}
