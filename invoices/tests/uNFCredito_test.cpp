// The customer's credit and loyalty balances on an exit invoice: offered or booked without asking,
// declined, at most the document's total with loyalty first, the configuration gaps; and the check
// of the amount typed for a new operation with its percentage limit and the change.

#include "invoices/tests/uNFPagamentoTestSupport.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

constexpr int kCliente = 50;

class NFCredito : public TNFPagamentoBase {
protected:
  NFCredito()
  {
    Config("NF_OPBAIXACREDITO = " + std::to_string(kCreditoCliente) + ", FIN_OPBAIXACREDITORECEB = 1, " +
           "FID_IDPERACAOBAIXACREDITO = " + std::to_string(kFidelidade) + ", FID_IDOPERACAOBAIXADPL = 1, " +
           "G_OPERACAOPRINCIPALVENDA = " + std::to_string(kDinheiro));
  }
  std::vector<std::string> Mensagens() const
  {
    std::vector<std::string> r;
    for (const auto& m : m_msg.Shown)
      r.push_back(std::string(eMSGName(m.Tipo)) + " " + m.Mensagem);
    return r;
  }
};

TEST_F(NFCredito, BalancesAreBookedAtMostTheTotalLoyaltyFirst)
{
  const std::string cc = std::to_string(kCreditoCliente), fi = std::to_string(kFidelidade);
  const std::string so = "NF_BAIXACREDDEVOLAUT = 1, FID_USAFIDELIDADE = 0, NF_OBRIGACREDITO = ";
  const std::string ambos = "NF_BAIXACREDDEVOLAUT = 1, FID_USAFIDELIDADE = 1, NF_OBRIGACREDITO = 1";
  const std::string fid = "NF_BAIXACREDDEVOLAUT = 0, FID_USAFIDELIDADE = 1";
  const std::vector<std::tuple<std::string, std::string, const char*, const char*, const char*, std::vector<int>,
                               std::string, std::string>>
      casos = {
          {"a credit of 30 booked without asking", so + "1", "30", "0", "100", {}, cc + ":30,00",
           "MSG_INF Esse cliente possui um crédito no valor de : R$30,00"},
          {"a credit accepted", so + "0", "30", "0", "100", {MsgSim}, cc + ":30,00",
           "MSG_CONF Esse cliente possui um crédito de Devolução/Outros no valor de : R$30,00\nDeseja utilizar ?"},
          {"a credit declined: nothing", so + "0", "30", "0", "100", {MsgNao}, "",
           "MSG_CONF Esse cliente possui um crédito de Devolução/Outros no valor de : R$30,00\nDeseja utilizar ?"},
          {"a credit above the total: the total", so + "1", "130", "0", "100", {}, cc + ":100,00", ""},
          {"loyalty of 150 on 100 books 100", fid, "0", "150", "100", {MsgSim}, fi + ":100,00",
           "MSG_CONF Esse cliente possui um crédito de Fidelidade no valor de : R$150,00\nDeseja utilizar ?"},
          {"loyalty declined: nothing", fid, "0", "150", "100", {MsgNao}, "", ""},
          {"both on 100: 30 and 50", ambos, "50", "30", "100", {MsgSim}, fi + ":30,00;" + cc + ":50,00", ""},
          {"both on 60: 30 and what is left", ambos, "50", "30", "60", {MsgSim}, fi + ":30,00;" + cc + ":30,00", ""},
          {"loyalty covering it all leaves no credit row", ambos, "50", "80", "60", {MsgSim}, fi + ":60,00", ""},
      };
  for (const auto& [nome, ajustes, credito, fidelidade, total, respostas, esperado, mensagem] : casos) {
    SCOPED_TRACE(nome);
    Run("DELETE FROM DUPLICATAS");
    Config(ajustes);
    if (std::string(credito) != "0")
      Credito(kCliente, credito);
    if (std::string(fidelidade) != "0")
      Credito(kCliente, fidelidade, true);
    auto l = NotaDe(total, kCliente);
    m_msg.Shown.clear();
    m_msg.Respostas = respostas;
    l->ValidaCreditos();
    EXPECT_EQ(Pagamentos(), esperado);
    if (!mensagem.empty()) {
      ASSERT_FALSE(Mensagens().empty());
      EXPECT_EQ(Mensagens().front(), mensagem);
    }
    // Whatever was booked, the amount left is what the total leaves and the list is back on the
    // main sale operation.
    if (!esperado.empty()) {
      EXPECT_EQ(l->Tela.OperacaoChave, kDinheiro);
      EXPECT_EQ(l->Tela.Totais["edValorOP"], l->CalculaTotalOperacao());
    }
    // A second run (the page opened again) changes nothing.
    m_msg.Respostas = respostas;
    l->ValidaCreditos();
    EXPECT_EQ(Pagamentos(), esperado);
  }
}

TEST_F(NFCredito, AMissingOperationSwitchesTheBalanceOffWithItsMessage)
{
  struct TCaso {
    const char* Nome;
    std::string Ajustes;
    bool Fidelidade;
    const char* Mensagem;
  };
  const TCaso casos[] = {
      {"no credit operation", "NF_BAIXACREDDEVOLAUT = 1, NF_OBRIGACREDITO = 1, NF_OPBAIXACREDITO = 0", false,
       "MSG_ERR Você precisa configurar uma operação para a baixa automatizada."},
      {"a credit operation the CFOP does not offer",
       "NF_BAIXACREDDEVOLAUT = 1, NF_OBRIGACREDITO = 1, NF_OPBAIXACREDITO = 4", false,
       "MSG_ERR Você precisa configurar a operação dentro do CFOP"},
      {"no loyalty settlement operation", "FID_USAFIDELIDADE = 1, FID_IDOPERACAOBAIXADPL = 0", true,
       "MSG_ERR Você precisa configurar uma operação para a baixa automatizada."},
      {"a loyalty operation the CFOP does not offer", "FID_USAFIDELIDADE = 1, FID_IDPERACAOBAIXACREDITO = 4", true,
       "MSG_ERR Você precisa configurar as operações de venda e baixa de duplicatas para fidelidade, e vincular ao "
       "CFOP"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Run("DELETE FROM DUPLICATAS");
    Config("NF_BAIXACREDDEVOLAUT = 0, FID_USAFIDELIDADE = 0, NF_OPBAIXACREDITO = " + std::to_string(kCreditoCliente) +
           ", FID_IDPERACAOBAIXACREDITO = " + std::to_string(kFidelidade) + ", FID_IDOPERACAOBAIXADPL = 1");
    Config(c.Ajustes);
    Credito(kCliente, "30", c.Fidelidade);
    auto l = NotaDe("100", kCliente);
    m_msg.Shown.clear();
    m_msg.Respostas = {MsgSim};
    l->ValidaCreditos();
    EXPECT_EQ(Pagamentos(), "");
    EXPECT_FALSE(c.Fidelidade ? l->UtilizaSaldoFidelidade : l->UtilizaSaldoCredito);
    EXPECT_EQ(Mensagens().back(), c.Mensagem);
  }
}

TEST_F(NFCredito, OnlyAnExitOfAKnownCustomerIsOffered)
{
  Config("NF_BAIXACREDDEVOLAUT = 1, NF_OBRIGACREDITO = 1");
  Credito(kCliente, "30");
  Credito(0, "30");
  auto l = NotaDe("100", 0);
  m_msg.Shown.clear();
  l->ValidaCreditos();
  EXPECT_EQ(Pagamentos(), "");
  l = NotaDe("100", kCliente);
  m_msg.Shown.clear();
  l->TipoDocumento = TTipoDocumento::tdDevolucaoEntrada;
  l->ValidaCreditos();
  EXPECT_EQ(Pagamentos(), "");
  EXPECT_TRUE(m_msg.Shown.empty());
}

TEST_F(NFCredito, TheAmountOfANewOperationIsCheckedAndItsChangeWorkedOut)
{
  Run("UPDATE OPERACOES SET PERCENTUAL = 50 WHERE CODIGO = " + std::to_string(kCredito));
  struct TCaso {
    const char* Nome;
    int Operacao;
    const char* Total;
    std::vector<std::pair<int, const char*>> Linhas;
    const char* Digitado;
    bool Aceito;
    const char* ValorOP;
    const char* Troco;
    const char* Mensagem;
  };
  const TCaso casos[] = {
      {"half of 200 is within 50 %", kCredito, "200", {}, "100", true, "100", "0,00", ""},
      {"a centavo above it is refused", kCredito, "200", {}, "100,01", false, "200,00", "0,00",
       "INF_OTHER O valor ultrapassa os 50% permitidos para essa operação!"},
      {"120 for 100 open: 100 and 20 of change", kDinheiro, "100", {}, "120", true, "100,00", "20,00", ""},
      {"an operation without a limit", kDinheiro, "100", {{kPrazo, "40"}}, "60", true, "60,00", "0,00", ""},
      {"nothing typed", kDinheiro, "100", {}, "0", false, "100,00", "0,00", ""},
      {"not a number", kDinheiro, "100", {}, "abc", false, "100,00", "0,00", ""},
      {"the document already covered: refused, no change kept", kDinheiro, "100", {{kPrazo, "100"}}, "30", false,
       "0,00", "0,00", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = NotaDe(c.Total);
    for (const auto& [operacao, valor] : c.Linhas)
      Pagamento(operacao, valor);
    ASSERT_TRUE(l->SelecionaOperacao(c.Operacao));
    l->Tela.Totais["edValorOP"] = c.Digitado;
    m_msg.Shown.clear();
    EXPECT_EQ(l->ValidaOperacao(), c.Aceito);
    EXPECT_EQ(l->Tela.Totais["edValorOP"], c.ValorOP);
    EXPECT_EQ(l->TelaPagamentos.edTroco, c.Troco);
    EXPECT_EQ(FormatCurr("#,##0.00", ValorCampo(DS().cdsNF, "VALOROUTROS_SOMADO")), c.Troco);
    EXPECT_EQ(Mensagens().empty() ? std::string() : Mensagens().front(), c.Mensagem);
    if (!c.Aceito) {
      EXPECT_EQ(l->Tela.Foco, "edValorOP");
    }
  }
}

} // namespace
