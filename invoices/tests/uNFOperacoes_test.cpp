// Adding and removing the invoice's payment rows: the automatic discount and surcharge, the bank
// account, the model an operation forces, the balance rows, card payments with their refusals and
// brands, cheques, the PIX charge shown and given up, and the notice of an operation that moves no
// stock.

#include "invoices/tests/uNFPagamentoTestSupport.h"

#include "core/startup/uDataModules.h"
#include "core/payments/uRotinasPIX.h"

#include "sales/counter/uFechaPDVLogic.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFOperacoes : public TNFPagamentoBase {
protected:
  std::vector<std::string> Mensagens() const
  {
    std::vector<std::string> r;
    for (const auto& m : m_msg.Shown)
      r.push_back(std::string(eMSGName(m.Tipo)) + " " + m.Mensagem);
    return r;
  }
  // Chooses `operacao`, types `valor` and presses the add button.
  void Adiciona(TfrmNFLogic& l, int operacao, const char* valor)
  {
    ASSERT_TRUE(l.SelecionaOperacao(operacao));
    l.Tela.Totais["edValorOP"] = valor;
    l.AdicionaOperacao();
  }
  // A column of the current payment row as text.
  std::string Op(const char* campo) const
  {
    db::TClientField& f = DS().cdsOperacaoNF.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
  }
  std::string Cabecalho(const char* campo) const { return FormatCurr("#,##0.00", ValorCampo(DS().cdsNF, campo)); }
};

TEST_F(NFOperacoes, AutomaticDiscountAndSurchargeChangeTheDocumentAndTheRow)
{
  Config("NF_PERMITEDESCONTOTOTAL = 1");
  struct TCaso {
    const char* Nome;
    const char* Ajuste;  // OPERACOES of the cash operation
    const char* Total;
    const char* Digitado;
    const char* Esperado;  // row | discount | other charges | document total | amount left
  };
  const TCaso casos[] = {
      {"a discount of 10 % on 200", "DESCONTOAUTOMATICO = 10", "200", "200", "180,00|20,00|0,00|180,00|0,00"},
      {"a surcharge of 5 % on 100", "ACRESCIMOAUTOMATICO = 5", "100", "100", "105,00|0,00|5,00|105,00|0,00"},
      {"both: the surcharge on what the discount leaves", "DESCONTOAUTOMATICO = 10, ACRESCIMOAUTOMATICO = 5", "100",
       "100", "94,50|10,00|4,50|94,50|0,00"},
      {"neither: the amount as typed", "DESCONTOAUTOMATICO = 0, ACRESCIMOAUTOMATICO = 0", "100", "40",
       "40,00|0,00|0,00|100,00|60,00"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    const std::string onde = " WHERE CODIGO = " + std::to_string(kDinheiro);
    Run("UPDATE OPERACOES SET DESCONTOAUTOMATICO = 0, ACRESCIMOAUTOMATICO = 0" + onde);
    Run(std::string("UPDATE OPERACOES SET ") + c.Ajuste + onde);
    auto l = NotaDe(c.Total);
    Adiciona(*l, kDinheiro, c.Digitado);
    EXPECT_EQ(Pagamentos().substr(Pagamentos().find(':') + 1) + "|" + Cabecalho("VALORDESCONTO") + "|" +
                  Cabecalho("VALOROUTROS") + "|" + Cabecalho("VALORTOTAL") + "|" + l->Tela.Totais["edValorOP"],
              c.Esperado);
    EXPECT_EQ(l->TelaPagamentos.dbedDinheiro, Pagamentos().substr(Pagamentos().find(':') + 1));
    // The removal button takes the operation's discount and surcharge back with the row.
    l->RemoveOperacao();
    EXPECT_EQ(Pagamentos(), "");
    EXPECT_EQ(Cabecalho("VALORTOTAL") + "|" + Cabecalho("VALOROUTROS") + "|" + l->Tela.Totais["edValorOP"],
              std::string(c.Total) + ",00|0,00|" + c.Total + ",00");
  }
}

TEST_F(NFOperacoes, BankOperationsNeedAnAccountAndAnOperationMayForceTheModel)
{
  auto l = NotaDe("100");
  int pedidos = 0, conta = 0;
  l->Pagamentos.EscolheBanco = [&] {
    ++pedidos;
    return conta;
  };
  Adiciona(*l, kDeposito, "100");
  EXPECT_EQ(pedidos, 1);
  EXPECT_EQ(Pagamentos(), "");
  EXPECT_EQ(l->Tela.Foco, "dblbOperacoes");
  conta = 7;
  Adiciona(*l, kDeposito, "100");
  EXPECT_EQ(Pagamentos(), std::to_string(kDeposito) + ":100,00");
  EXPECT_EQ(Coluna(DS().cdsOperacaoNF, "IDBANCO"), "7");

  Run("UPDATE OPERACOES SET IDMODELO = 2 WHERE CODIGO = " + std::to_string(kDinheiro));
  l = NotaDe("100");
  Adiciona(*l, kDinheiro, "50");
  EXPECT_EQ(l->Tela.ModeloChave, "65");
  EXPECT_EQ(NF("MODELO"), "65");
  EXPECT_EQ(Coluna(DS().cdsOperacaoNF, "IDBANCO"), "0");
}

TEST_F(NFOperacoes, CardPaymentsGoThroughTheManagerOrTheBrandDialog)
{
  Run("UPDATE OPERACOES SET REALIZATEF = 1, GERENCIADOR = 1 WHERE CODIGO = " + std::to_string(kCredito));
  Run("INSERT INTO OPERACOES_BANDEIRA (ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (5, " +
      std::to_string(kDebito) + ", 2, 'MASTERCARD', 1)");
  Config("FIN_INFORMADADOSPOS = 1");
  struct TCaso {
    const char* Nome;
    int Operacao;
    std::function<std::string(int, int, Currency)> TEF;
    TBandeiraEscolhida Bandeira;
    const char* Linha;  // AUTORIZACAO|BANDEIRA|BANDEIRAPARCELAS|IDOPERACOESBANDEIRA, "" no row
    const char* Mensagem;
  };
  std::vector<std::string> cobrados;
  auto aprova = [&](int gerenciador, int documento, Currency valor) {
    cobrados.push_back(std::to_string(gerenciador) + "/" + std::to_string(documento) + "/" + CurrToStr(valor));
    return std::string("004711");
  };
  auto nega = [](int, int, Currency) -> std::string { throw Exception("Transação Negada"); };
  const TCaso casos[] = {
      {"approved by the manager", kCredito, aprova, {}, "004711|||", ""},
      {"refused by the manager", kCredito, nega, {}, "", "MSG_ERR Transação Negada"},
      {"no manager", kCredito, {}, {}, "", "MSG_ERR TEF não inicializado."},
      {"a brand chosen", kDebito, {}, {5, 2, 3}, "|2|3|5", ""},
      {"no brand chosen", kDebito, {}, {}, "", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = NotaDe("100");
    DS().cdsNF.FieldByName("DOCUMENTO").AsInteger(321);
    l->Pagamentos.EfetuaTEF = c.TEF;
    std::vector<int> bandeiras;
    int dadosCartao = 0;
    l->Pagamentos.EscolheBandeira = [&](int operacao) {
      bandeiras.push_back(operacao);
      return c.Bandeira;
    };
    l->Pagamentos.DadosCartao = [&](db::ClientDataSet& linha) {
      ++dadosCartao;
      EXPECT_EQ(linha.State(), db::TDataSetState::dsInsert);
    };
    m_msg.Shown.clear();
    cobrados.clear();
    Adiciona(*l, c.Operacao, "100");
    const std::string linha = DS().cdsOperacaoNF.IsEmpty()
                                  ? std::string()
                                  : Op("AUTORIZACAO") + "|" + Op("BANDEIRA") + "|" + Op("BANDEIRAPARCELAS") +
                                        "|" + Op("IDOPERACOESBANDEIRA");
    EXPECT_EQ(linha, c.Linha);
    EXPECT_EQ(Mensagens().empty() ? std::string() : Mensagens().front(), c.Mensagem);
    EXPECT_EQ(bandeiras.size(), c.Operacao == kDebito ? 1u : 0u);
    EXPECT_EQ(dadosCartao, c.Operacao == kDebito ? 1 : 0);
    if (c.TEF && std::string(c.Linha) != "") {
      EXPECT_EQ(cobrados, std::vector<std::string>{"1/321/100"});
    }
    // Nothing posted leaves the whole amount open.
    EXPECT_EQ(l->CalculaTotalOperacao(), std::string(c.Linha) == "" ? "100,00" : "0,00");
  }
}

TEST_F(NFOperacoes, ChequesAddUpAndTheRemovalTakesThemBack)
{
  auto l = NotaDe("100");
  Adiciona(*l, kCheque, "30");
  Adiciona(*l, kCheque, "20");
  EXPECT_EQ(l->Variavel.VALORCHEQUE, Currency(50));
  EXPECT_TRUE(l->Variavel.CHEQUE);
  DS().cdsOperacaoNF.Last();
  l->RemoveOperacao();
  EXPECT_EQ(l->Variavel.VALORCHEQUE, Currency(30));
  DS().cdsOperacaoNF.First();
  l->RemoveOperacao();
  EXPECT_EQ(l->Variavel.VALORCHEQUE, Currency());
  EXPECT_FALSE(l->Variavel.CHEQUE);
}

TEST_F(NFOperacoes, TheBalanceOperationsTakeTheBalanceOthersAreOrdinaryPayments)
{
  auto l = NotaDe("100");
  Config("FID_IDPERACAOBAIXACREDITO = " + std::to_string(kFidelidade) + ", NF_OPBAIXACREDITO = " +
         std::to_string(kCreditoCliente) + ", G_OPERACAOPRINCIPALVENDA = " + std::to_string(kDinheiro));
  l->UtilizaSaldoFidelidade = l->UtilizaSaldoCredito = true;
  l->varSaldoFidelidade = Currency(30);
  l->varSaldoCredito = Currency(90);
  Adiciona(*l, kFidelidade, "100");
  EXPECT_EQ(l->Tela.OperacaoChave, kDinheiro);
  Adiciona(*l, kCreditoCliente, "70");
  // Loyalty first; the credit takes what is left, never more than the total.
  EXPECT_EQ(Pagamentos(), std::to_string(kFidelidade) + ":30,00;" + std::to_string(kCreditoCliente) + ":70,00");
  // Another operation chosen while the balances are in use is an ordinary payment: with nothing
  // left to pay it is refused and no row changes.
  Adiciona(*l, kDinheiro, "10");
  EXPECT_EQ(Pagamentos(), std::to_string(kFidelidade) + ":30,00;" + std::to_string(kCreditoCliente) + ":70,00");
}

TEST_F(NFOperacoes, AnOperationThatMovesNoStockIsPointedOut)
{
  auto l = NotaDe("100");
  m_msg.Shown.clear();
  Adiciona(*l, kBonificacao, "100");
  EXPECT_FALSE(l->Variavel.ATUALIZAESTOQUE);
  EXPECT_EQ(Mensagens(),
            std::vector<std::string>{"MSG_INF ATENÇÃO!\r\n\r\nA Operação informada não atualiza estoque.\r\n\r\nBONIFICACAO"});
  l = NotaDe("100");
  m_msg.Shown.clear();
  Adiciona(*l, kDinheiro, "100");
  EXPECT_TRUE(l->Variavel.ATUALIZAESTOQUE);
  EXPECT_TRUE(m_msg.Shown.empty());
}

TEST_F(NFOperacoes, APixChargeIsShownAndAChargeGivenUpRemovesItsRow)
{
  Run("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (9, 'BANCO DO PIX', 1)");
  TDMPSP psp;
  TDadosPIX dados;
  struct TCaso {
    const char* Nome;
    std::vector<int> Contas;  // the provider kind of each active account
    bool Desiste;
    const char* Esperado;  // rows | IDBANCO | QR shown | accounts offered to pick from
  };
  const TCaso casos[] = {
      {"a static charge shown and paid", {0}, false, "1|9|1|0"},
      {"a static charge given up", {0}, true, "0||1|0"},
      {"no PIX account: the row without a charge", {}, false, "1|-1|0|0"},
      {"a provider's account without its credentials: the row without a charge", {13}, false, "1|9|0|0"},
      {"two accounts: the static one picked", {13, 0}, false, "1|9|1|1"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Run("DELETE FROM BANCO_PIX");
    for (int tipo : c.Contas)
      Run("INSERT INTO BANCO_PIX (IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
          "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (1, 1, " + std::to_string(tipo) +
          ", 'loja@matriz.com.br', 1, 9, 'BANCO DO PIX', 'MATRIZ LTDA', '01001-000', 'SAO PAULO', 'SP', '5')");
    auto l = NotaDe("25,90", 50);
    l->Variavel.PAGADORPIXCPFCNPJ = "111.444.777-35";
    l->Variavel.PAGADORPIXNOME = "JOAO SANTISTA";
    l->Pagamentos.PSP = &psp;
    l->Pagamentos.Dados = &dados;
    int escolhas = 0;
    l->Pagamentos.EscolheContaPix = [&](TDadosPIX& d) {
      ++escolhas;
      db::Connection cn(m_base.Params());
      cn.Connect();
      db::Query q(cn);
      q.SQL("SELECT ID, TIPOPSP FROM BANCO_PIX WHERE TIPOPSP = 0");
      q.Open();
      d.IDBANCO_PIX = q.FieldByName("ID").AsInteger();
      d.PSP = q.FieldByName("TIPOPSP").AsInteger();
      return true;
    };
    std::vector<std::string> qr;
    l->Pagamentos.MostraQRCode = [&](TDadosPIX& d) {
      qr.push_back(d.QRCODETXT);
      EXPECT_TRUE(d.QRCODE_ESTATICO);
      EXPECT_EQ(d.VALOR, "25,9");
      EXPECT_EQ(d.PAGADOR_CPFCNPJ, "111.444.777-35");
      if (c.Desiste)
        d.PIX_CANCELADO = true;
    };
    Adiciona(*l, kPix, "25,90");
    const int n = DS().cdsOperacaoNF.RecordCount();
    EXPECT_EQ(std::to_string(n) + "|" + (n ? Op("IDBANCO") : std::string()) + "|" + std::to_string(qr.size()) + "|" +
                  std::to_string(escolhas),
              c.Esperado);
    if (!qr.empty()) {
      EXPECT_NE(qr.front().find("loja@matriz.com.br"), std::string::npos) << qr.front();
    }
    EXPECT_FALSE(dados.PIX_CANCELADO);
    EXPECT_EQ(l->Variavel.PIX, !qr.empty());
  }
}

} // namespace
