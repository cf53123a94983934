// The customer's credit and loyalty credit in the payment dialog: the offer at the opening, the
// validation once the dialog is visible, and the credit rows an adding updates or inserts.

#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "core/payments/uFidelidade.h"

using namespace fechapdv;

namespace {

constexpr const char* kOperacaoCFOP = "Você precisa configurar a operação dentro do CFOP";

}  // namespace

namespace {

Currency Saldo(TfrmPDVLogic& pdv, int cliente, bool fidelidade, Currency total) {
  TDMConfig* config = pdv.ConfigEmpresa();
  if (!config || !pdv.Contexto().dm) return {};
  const TAmbienteFidelidade ambiente{*pdv.Contexto().dm, *config, pdv.Contexto().Empresa};
  return fidelidade ? SaldoCreditoFidelidade(ambiente, cliente, total) : SaldoCreditoCliente(ambiente, cliente);
}

}  // namespace

bool TfrmFechaPDVLogic::OfereceCredito(bool validacao) {
  const int cliente = DocInt("IDPESSOAS");
  if (cliente <= 0 || m_config.NF_BAIXACREDDEVOLAUT != 1) return true;
  const Currency SC = Saldo(m_pdv, cliente, false, {});
  m_pdv.varSaldoCredito = SC;
  if (!(SC > Currency())) return true;
  if (m_config.NF_OBRIGACREDITO != 0) {
    Mostra(eMSG::MSG_INF, "Esse cliente possui um crédito no valor de : R$" + Fmt(SC));
  } else {
    const std::string texto = validacao ? "Esse cliente possui um crédito de Devolução/Outros no valor de : R$"
                                        : "Esse cliente possui um crédito no valor de : R$";
    if (Pergunta(eMSG::MSG_CONF, texto + Fmt(SC) + "\nDeseja utilizar ?") != MsgSim) {
      m_pdv.UtilizaSaldoCredito = false;
      return false;
    }
  }
  m_pdv.UtilizaSaldoCredito = true;
  SelecionaOperacao(m_config.NF_OPBAIXACREDITO);
  if (TextoOperacao().empty()) {
    Mostra(eMSG::MSG_ERR, kOperacaoCFOP);
    m_pdv.UtilizaSaldoCredito = false;
    return false;
  }
  return true;
}

Currency TfrmFechaPDVLogic::ValorLinhaFidelidade() const {
  const Currency VT = Valor(m_pdv.cdsNF, "VALORTOTAL");
  const Currency SF = m_pdv.varSaldoFidelidade, SC = m_pdv.UtilizaSaldoCredito ? m_pdv.varSaldoCredito : Currency();
  return VT < SF + SC && VT < SF ? VT : SF;
}

Currency TfrmFechaPDVLogic::ValorLinhaCredito() const {
  const Currency VT = Valor(m_pdv.cdsNF, "VALORTOTAL");
  const Currency SF = m_pdv.UtilizaSaldoFidelidade ? m_pdv.varSaldoFidelidade : Currency();
  const Currency SC = m_pdv.varSaldoCredito;
  return VT < SF + SC ? VT - SF : SC;
}

void TfrmFechaPDVLogic::InsereLinhaCredito(int operacao, Currency valor) {
  db::ClientDataSet& ops = m_pdv.cdsOperacaoNF;
  if (ops.Locate("IDOPERACAO", {Variant(operacao)})) {
    Poe(ops, "VALORTOTAL", Variant(valor));
    ops.Post();
  } else {
    SelecionaOperacao(operacao);
    db::ClientDataSet op;
    Le(op, "SELECT TIPO FROM OPERACOES WHERE CODIGO = :C", {{"C", Variant(operacao)}});
    ops.Append();
    Poe(ops, "IDOPERACAO", Variant(operacao));
    Poe(ops, "DESCRICAO", Variant(TextoOperacao()));
    Poe(ops, "VALORTOTAL", Variant(valor));
    Poe(ops, "TIPOOP", Variant(Inteiro(op, "TIPO")));
    Poe(ops, "IDPLANOVENDA", Variant(1));
    ops.Post();
  }
  if (m_config.G_OPERACAOPRINCIPALVENDA >= 1) {
    SelecionaOperacao(m_config.G_OPERACAOPRINCIPALVENDA);
  } else if (Operacoes().Active() && !Operacoes().IsEmpty()) {
    Operacoes().First();
    SelecionaOperacao(Inteiro(Operacoes(), "IDOPERACAO"));
  }
}

bool TfrmFechaPDVLogic::LinhaCredito(int operacao) {
  const bool positivo = Doc("VALORTOTAL") > Currency();
  if (m_pdv.UtilizaSaldoFidelidade && positivo && operacao == m_config.FID_IDPERACAOBAIXACREDITO) {
    InsereLinhaCredito(operacao, ValorLinhaFidelidade());
    return true;
  }
  if (m_pdv.UtilizaSaldoCredito && positivo && operacao == m_config.NF_OPBAIXACREDITO) {
    InsereLinhaCredito(operacao, ValorLinhaCredito());
    return true;
  }
  return false;
}

void TfrmFechaPDVLogic::ValidaCredito() {
  try {
    const int cliente = DocInt("IDPESSOAS");
    const Currency VT = Doc("VALORTOTAL");
    if (cliente > 0 && VT > Currency()) {
      if (m_config.NF_BAIXACREDDEVOLAUT == 1 && !OfereceCredito(true)) {
        // Declined or not configured: no loyalty offer and nothing rebuilt.
        return;
      }
      if (m_config.FID_USAFIDELIDADE == 1) {
        const Currency SF = Saldo(m_pdv, cliente, true, VT);
        m_pdv.varSaldoFidelidade = SF;
        if (SF > Currency()) {
          // Whatever ends the loyalty offer, a customer credit already accepted still gets its row
          // below, so that no credit is spent without a payment of the sale.
          if (Pergunta(eMSG::MSG_CONF, "Esse cliente possui um crédito de Fidelidade no valor de : R$" + Fmt(SF) +
                                           "\nDeseja utilizar ?") != MsgSim) {
            m_pdv.UtilizaSaldoFidelidade = false;
          } else {
            m_pdv.UtilizaSaldoFidelidade = true;
            if (m_config.FID_IDPERACAOBAIXACREDITO != 0 && m_config.FID_IDOPERACAOBAIXADPL != 0) {
              SelecionaOperacao(m_config.FID_IDPERACAOBAIXACREDITO);
              if (TextoOperacao().empty()) {
                Mostra(eMSG::MSG_ERR, "Você precisa configurar as operações de venda e baixa de duplicatas para "
                                      "fidelidade, e vincular ao CFOP");
                m_pdv.UtilizaSaldoFidelidade = false;
              }
            } else {
              Mostra(eMSG::MSG_ERR, "Você precisa configurar uma operação para a baixa automatizada.");
              m_pdv.UtilizaSaldoFidelidade = false;
            }
          }
        }
      }
    }
    if (m_pdv.UtilizaSaldoFidelidade && VT > Currency())
      InsereLinhaCredito(m_config.FID_IDPERACAOBAIXACREDITO, ValorLinhaFidelidade());
    if (m_pdv.UtilizaSaldoCredito && VT > Currency())
      InsereLinhaCredito(m_config.NF_OPBAIXACREDITO, ValorLinhaCredito());
    AtualizaTotais();
    m_tela.edValorOP = Fmt(Restante());
  } catch (const std::exception& e) {
    Mostra(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e.what());
  }
}
