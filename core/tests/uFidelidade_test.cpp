#include "core/payments/uFidelidade.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace estoque_test;

namespace {

constexpr int kCliente = 100;

Currency C(const char* texto) { return Currency::Parse(texto); }

// Company 1 uses its loyalty programme 1 ("%", 5 percent, factor 1) and turns what a sale earns into
// a credit row at once; customer 100 takes part. Credit is paid with operation 7 (customer) and 8
// (loyalty) and settled with operations 17 and 18.
class FidelidadeFixture : public TEstoqueFixture {
public:
  FidelidadeFixture()
  {
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE, USAFIDELIDADE, IDFIDELIDADE) VALUES (100, 'MARIA', 1, 1, 1)");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CLIENTE, USAFIDELIDADE, IDFIDELIDADE) VALUES (1, 'CONSUMIDOR', 1, 1, 1)");
    Sql("INSERT INTO FIDELIDADE (ID, DESCRICAO) VALUES (1, 'CLIENTE FIEL')");
    Reinicia();
  }
  // No documents, receivables or earnings; the programme and the settings as described.
  void Reinicia()
  {
    Sql("DELETE FROM NF_FIDELIDADE");
    Sql("DELETE FROM DUPLICATAS");
    Sql("DELETE FROM NF");
    Sql("UPDATE FIDELIDADE SET VALIDADE = NULL, ATIVO = 1, TIPO = '%', REGRA = 5, FATOR = 1");
    Ajusta("FID_USAFIDELIDADE = 1, FID_CREDITOAUTOMATICO = 1, FID_PORCLIENTE = 1, FID_USACREDITO = 1, "
           "NF_OPBAIXACREDITO = 7, FID_IDPERACAOBAIXACREDITO = 8, FIN_OPBAIXACREDITORECEB = 17, "
           "FID_IDOPERACAOBAIXADPL = 18, FID_VALIDADECREDITO = 0, FID_PERCENTUALMAXIMOVENDA = 0, "
           "FID_COMPRAMINIMA = 0");
  }
  // Document `codigo` of kind `tipo` for customer `cliente`, number 500 + codigo, issued today.
  void Documento(int codigo, const char* tipo, const char* total, const char* contaCorrente = "0", int cliente = kCliente,
                 int cancelada = 0)
  {
    Grava("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, EMPRESA, DATAEMISSAO, VALORTOTAL, VALORCCORRENTE, "
          "CANCELADA, IDVENDEDOR) VALUES (:C, :T, :D, :P, 1, CURRENT_TIMESTAMP, :V, :CC, :X, 9)",
          {Variant(codigo), Variant(tipo), Variant(500 + codigo), Variant(cliente), Variant(C(total)),
           Variant(C(contaCorrente)), Variant(cancelada)});
  }
  // A receivable of customer `cliente` with balance `saldo`, issued `emitido` days ago and due `vence`
  // days from today; returns its CODIGO.
  int Credito(const char* saldo, int emitido, int vence, int fidelidade = 0, int empresa = 1, int cancelado = 0,
              const char* comissao = "0", int cliente = kCliente)
  {
    const int codigo = Inteiro("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM DUPLICATAS");
    Grava("INSERT INTO DUPLICATAS (CODIGO, TIPO, DUPLICATA, PARCELA, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, "
          "EMPRESA, CREDITOFIDELIDADE, CANCELADO, COMISSAO, IDVENDEDOR) "
          "VALUES (:C, 'R', :D, 1, :P, :E, :V, :VP, :S, :EMP, :F, :X, :COM, 9)",
          {Variant(codigo), Variant(700 + codigo), Variant(cliente), Variant::Date(IncDay(Date(), -emitido)),
           Variant::Date(IncDay(Date(), vence)), Variant(C(saldo).Abs()), Variant(C(saldo)), Variant(empresa),
           Variant(fidelidade), Variant(cancelado), Variant(C(comissao))});
    return codigo;
  }
  TAmbienteFidelidade ambiente{*dm, *config, 1};
};

}  // namespace

TEST(GeraCreditoFidelidade, TheProgrammeAndTheDocumentDecideWhatIsEarned)
{
  struct Caso {
    const char* nome;
    const char* programa;  // changes to programme 1
    const char* config;    // changes to company 1's settings
    const char* tipo;
    const char* total;
    const char* contaCorrente;
    int cliente, cancelada;
    bool grava;
    const char* base;       // NF_FIDELIDADE.BASEDECALCULO
    const char* valor;      // NF_FIDELIDADE.VALOR
    int resgatado;
    const char* credito;    // the loyalty receivable's SALDO; "" none
  };
  const Caso casos[] = {
      {"a percentage of the part not paid from the account", "", "", "SP", "200", "50", kCliente, 0, true, "7.5",
       "7.5", 1, "-7.5"},
      {"one point per whole amount", "TIPO = '$', REGRA = 10, FATOR = 0.5", "", "SP", "95", "0", kCliente, 0, true,
       "9", "4.5", 1, "-4.5"},
      {"four decimals to the nearest, the credit row in centavos", "REGRA = 2.5, FATOR = 2", "", "SP", "33.33", "0", kCliente, 0, true,
       "0.8333", "1.6666", 1, "-1.67"},
      {"no factor earns nothing of value", "FATOR = 0", "", "SP", "200", "0", kCliente, 0, true, "10", "0", 1, "0"},
      {"a return is negative and credits nothing", "", "", "DS", "200", "50", kCliente, 0, true, "7.5", "-7.5", 0,
       ""},
      {"without the automatic credit it waits to be redeemed", "", "FID_USACREDITO = 0", "SP", "200", "0", kCliente, 0,
       true, "10", "10", 0, ""},
      {"a programme ending today still earns", "VALIDADE = CURRENT_DATE", "", "SP", "100", "0", kCliente, 0, true,
       "5", "5", 1, "-5"},
      {"a programme that ended yesterday", "VALIDADE = CURRENT_DATE - 1", "", "SP", "100", "0", kCliente, 0, false,
       "", "", 0, ""},
      {"an inactive programme", "ATIVO = 0", "", "SP", "100", "0", kCliente, 0, false, "", "", 0, ""},
      {"a company without the programme", "", "FID_USAFIDELIDADE = 0", "SP", "100", "0", kCliente, 0, false, "", "", 0,
       ""},
      {"a cancelled sale", "", "", "SP", "100", "0", kCliente, 1, false, "", "", 0, ""},
      {"the unidentified consumer", "", "", "SP", "100", "0", 1, 0, false, "", "", 0, ""},
      {"a pre-sale", "", "", "OR", "100", "0", kCliente, 0, false, "", "", 0, ""},
  };
  FidelidadeFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Reinicia();
    if (*c.programa) f.Sql(std::string("UPDATE FIDELIDADE SET ") + c.programa + " WHERE ID = 1");
    if (*c.config) f.Ajusta(c.config);
    f.Documento(1, c.tipo, c.total, c.contaCorrente, c.cliente, c.cancelada);
    EXPECT_EQ(GeraCreditoFidelidade(*f.dm, 1), c.grava);
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_FIDELIDADE"), c.grava ? 1 : 0);
    if (c.grava) {
      EXPECT_EQ(f.Valor("SELECT BASEDECALCULO FROM NF_FIDELIDADE WHERE IDNF = 1"), C(c.base));
      EXPECT_EQ(f.Valor("SELECT VALOR FROM NF_FIDELIDADE WHERE IDNF = 1"), C(c.valor));
      EXPECT_EQ(f.Inteiro("SELECT RESGATADO FROM NF_FIDELIDADE WHERE IDNF = 1"), c.resgatado);
      EXPECT_EQ(f.Inteiro("SELECT IDFIDELIDADE FROM NF_FIDELIDADE WHERE IDNF = 1"), 1);
    }
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS"), *c.credito ? 1 : 0);
    if (*c.credito) {
      EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS"), C(c.credito));
    }
  }
}

TEST(GeraCreditoFidelidade, TheCreditRowOfASaleAndRecordingItAgain)
{
  FidelidadeFixture f;
  f.Documento(1, "SP", "200", "50");
  ASSERT_TRUE(GeraCreditoFidelidade(*f.dm, 1));
  db::Query q(f.teste);
  q.SQL("SELECT DUPLICATA, PARCELA, DOCUMENTO, PESSOA, TIPO, EMISSAO, VENCIMENTO, VALORDOCUMENTO, VALORPARCELA, SALDO, "
        "EMPRESA, TOTALPARCELAS, IDNF, IDVENDEDOR, OBSERVACAO, CREDITOFIDELIDADE, CANCELADO, COMISSAO FROM DUPLICATAS");
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName("DUPLICATA").AsInteger(), 501);
  EXPECT_EQ(q.FieldByName("DOCUMENTO").AsInteger(), 501);
  EXPECT_EQ(q.FieldByName("PARCELA").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("PESSOA").AsInteger(), kCliente);
  EXPECT_EQ(q.FieldByName("TIPO").AsString(), "R");
  EXPECT_EQ(q.FieldByName("EMISSAO").AsDate(), Date());
  EXPECT_EQ(q.FieldByName("VENCIMENTO").AsDate(), Date());
  EXPECT_EQ(q.FieldByName("VALORDOCUMENTO").AsCurrency(), C("150"));
  EXPECT_EQ(q.FieldByName("VALORPARCELA").AsCurrency(), C("7.5"));
  EXPECT_EQ(q.FieldByName("SALDO").AsCurrency(), C("-7.5"));
  EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("TOTALPARCELAS").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("IDNF").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("IDVENDEDOR").AsInteger(), 9);
  EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), "TRANSFERENCIA DE PONTO DE FIDELIDADE");
  EXPECT_EQ(q.FieldByName("CREDITOFIDELIDADE").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("CANCELADO").AsInteger(), 0);
  q.Close();

  // The sale recorded again with another total: still one row of each, with the new figures.
  f.Sql("UPDATE NF SET VALORTOTAL = 300 WHERE CODIGO = 1");
  ASSERT_TRUE(GeraCreditoFidelidade(*f.dm, 1));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS"), 1);
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_FIDELIDADE"), 1);
  EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS"), C("-12.5"));
  EXPECT_EQ(f.Valor("SELECT VALOR FROM NF_FIDELIDADE"), C("12.5"));
}

TEST(GeraCreditoFidelidade, InTheCallersTransactionNothingIsCommittedByIt)
{
  for (bool confirma : {true, false}) {
    SCOPED_TRACE(confirma ? "the sale commits" : "the sale rolls back");
    FidelidadeFixture f;
    f.Documento(1, "SP", "100");
    db::Connection venda(f.base.Params());
    db::TTransactionScope t(venda);
    ASSERT_TRUE(GeraCreditoFidelidade(t.GetTransaction(), 1));
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_FIDELIDADE"), 0);
    if (confirma) t.Commit();
    else t.GetTransaction().Rollback();
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_FIDELIDADE"), confirma ? 1 : 0);
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS"), confirma ? 1 : 0);
  }
}

TEST(SaldoCredito, TheRowsOfTheCompanyThatAreNotCancelled)
{
  FidelidadeFixture f;
  f.Credito("-50", 40, -20);
  f.Credito("-30", 10, -10);
  f.Credito("20", 5, 5);                      // a debt offsets the credit
  f.Credito("-100", 5, 5, 0, 1, 1);           // cancelled
  f.Credito("-40", 5, 5, 0, 2);               // another company's
  f.Credito("-99", 5, 5, 0, 1, 0, "0", 101);  // another customer's
  f.Credito("-10", 0, 0, 1);                  // loyalty, today
  f.Credito("-25", 31, 0, 1);                 // loyalty, 31 days old
  f.Credito("-8", 30, 0, 1);                  // loyalty, 30 days old
  f.Credito("-70", 0, 0, 1, 2);               // loyalty of another company
  EXPECT_EQ(SaldoCreditoCliente(f.ambiente, kCliente), C("60"));
  f.Credito("80", 1, 1);
  EXPECT_EQ(SaldoCreditoCliente(f.ambiente, kCliente), Currency()) << "debts above the credit leave none";

  struct Caso {
    const char* nome;
    const char* config;
    const char* venda;
    const char* saldo;
  };
  const Caso casos[] = {
      {"every loyalty credit", "FID_VALIDADECREDITO = 0, FID_PERCENTUALMAXIMOVENDA = 0, FID_COMPRAMINIMA = 0", "10",
       "43"},
      {"credit of the last 30 days", "FID_VALIDADECREDITO = 30", "10", "18"},
      {"a share of it", "FID_VALIDADECREDITO = 30, FID_PERCENTUALMAXIMOVENDA = 50", "10", "9"},
      {"a sale of the minimum uses none", "FID_COMPRAMINIMA = 100", "100", "0"},
      {"a sale above the minimum", "FID_COMPRAMINIMA = 100", "100.01", "43"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta("FID_VALIDADECREDITO = 0, FID_PERCENTUALMAXIMOVENDA = 0, FID_COMPRAMINIMA = 0");
    f.Ajusta(c.config);
    EXPECT_EQ(SaldoCreditoFidelidade(f.ambiente, kCliente, C(c.venda)), C(c.saldo));
  }

  f.dm->FDConnection1.Disconnect();
  f.dm->FDConnection1.Params().Database = f.base.Path() + ".nao-existe";
  f.seam = quelvar::testing::TScriptedMessages();
  EXPECT_EQ(SaldoCreditoCliente(f.ambiente, kCliente), Currency());
  EXPECT_FALSE(f.seam.MessageTexts().empty()) << "the failure was not shown";
}

namespace {

// Customer 100's credit: row A of 50 due first and row B of 30 due later (B issued first), with
// commissions; a cancelled row, another company's row and a loyalty row that are never used.
class UsoFixture : public FidelidadeFixture {
public:
  UsoFixture()
  {
    b = Credito("-30", 20, 10, 0, 1, 0, "3");
    a = Credito("-50", 10, 5, 0, 1, 0, "5");
    Credito("-500", 30, 1, 0, 1, 1);
    Credito("-400", 30, 1, 0, 2);
    Credito("-300", 30, 1, 1);
    uso.Cliente = kCliente;
    uso.NomeCliente = "MARIA";
    uso.Usuario = 500;
    uso.Valor = 60;
    uso.Usa = true;
    uso.IDNF = 77;
    uso.IDCaixa = 3;
  }
  int Linhas() { return Inteiro("SELECT COUNT(*) FROM DUPLICATAS_BAIXAS") + Inteiro("SELECT COUNT(*) FROM RECIBO"); }
  int a = 0, b = 0;
  TUsoCredito uso;
};

}  // namespace

TEST(UsaCreditoCliente, OldestDueFirstIntoOneReceipt)
{
  UsoFixture f;
  ASSERT_TRUE(UsaCreditoCliente(f.ambiente, f.uso));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM RECIBO"), 1);
  db::Query q(f.teste);
  q.SQL("SELECT ID, IDPESSOA, DATALANCAMENTO, VALORRECEBIDO, VALORSALDO, HISTORICO, NOMEPESSOA, IDEMPRESA FROM RECIBO");
  q.Open();
  const int recibo = q.FieldByName("ID").AsInteger();
  EXPECT_EQ(q.FieldByName("IDPESSOA").AsInteger(), kCliente);
  EXPECT_EQ(q.FieldByName("DATALANCAMENTO").AsDate(), Date());
  EXPECT_EQ(q.FieldByName("VALORRECEBIDO").AsCurrency(), C("60"));
  EXPECT_EQ(q.FieldByName("VALORSALDO").AsCurrency(), Currency());
  EXPECT_EQ(q.FieldByName("HISTORICO").AsString(), "REF. CRÉDITO DE DEVOLUÇÃO");
  EXPECT_EQ(q.FieldByName("NOMEPESSOA").AsString(), "MARIA");
  EXPECT_EQ(q.FieldByName("IDEMPRESA").AsInteger(), 1);
  q.Close();

  struct Baixa {
    int duplicata;
    const char* recebido;
    const char* saldo;
    const char* comissao;
    const char* restante;  // the row's SALDO afterwards
  };
  const Baixa baixas[] = {{f.a, "-50", "0", "5", "0"}, {f.b, "-10", "-20", "1", "-20"}};
  q.SQL("SELECT IDDUPLICATA, VALORRECEBIDO, VALORSALDO, COMISSAO, OPERACAO, USUARIO, IDUSERBAIXA, NUMERODUPLICATA, "
        "NUMEROPARCELA, BANCO, EMPRESA, IDCAIXA, IDVENDEDOR, IDRECIBO, OBS, IDNFDEV, DATARECEBIMENTO "
        "FROM DUPLICATAS_BAIXAS ORDER BY CODIGO");
  q.Open();
  for (const Baixa& b : baixas) {
    SCOPED_TRACE(b.duplicata);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("IDDUPLICATA").AsInteger(), b.duplicata);
    EXPECT_EQ(q.FieldByName("VALORRECEBIDO").AsCurrency(), C(b.recebido));
    EXPECT_EQ(q.FieldByName("VALORSALDO").AsCurrency(), C(b.saldo));
    EXPECT_EQ(q.FieldByName("COMISSAO").AsCurrency(), C(b.comissao));
    EXPECT_EQ(q.FieldByName("OPERACAO").AsInteger(), 17);
    EXPECT_EQ(q.FieldByName("USUARIO").AsInteger(), 500);
    EXPECT_EQ(q.FieldByName("IDUSERBAIXA").AsInteger(), 500);
    EXPECT_EQ(q.FieldByName("NUMERODUPLICATA").AsInteger(), 700 + b.duplicata);
    EXPECT_EQ(q.FieldByName("NUMEROPARCELA").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("BANCO").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("IDCAIXA").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("IDVENDEDOR").AsInteger(), 9);
    EXPECT_EQ(q.FieldByName("IDRECIBO").AsInteger(), recibo);
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "REF. CRÉDITO DE DEVOLUÇÃO");
    EXPECT_EQ(q.FieldByName("IDNFDEV").AsInteger(), 77);
    EXPECT_EQ(q.FieldByName("DATARECEBIMENTO").AsDate(), Date());
    EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(b.duplicata)), C(b.restante));
    q.Next();
  }
  EXPECT_TRUE(q.Eof());
  q.Close();
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS WHERE SALDO IN (-500, -400, -300)"), 3) << "other rows used";
  EXPECT_EQ(SaldoCreditoCliente(f.ambiente, kCliente), C("20"));

  // Removing a settlement gives the row its credit back.
  f.Sql("DELETE FROM DUPLICATAS_BAIXAS WHERE IDDUPLICATA = " + std::to_string(f.b));
  EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(f.b)), C("-30"));
}

TEST(UsaCreditoCliente, WhatIsNotWrittenOff)
{
  struct Caso {
    const char* nome;
    bool usa;
    const char* valor;
    bool semCredito;
    bool resultado;
    const char* excecao;
  };
  const Caso casos[] = {
      {"the credit is not used", false, "60", false, false, ""},
      {"an amount of 0", true, "0", false, false, ""},
      {"a customer without credit rows", true, "60", true, false, ""},
      {"exactly what the rows hold", true, "80", false, true, ""},
      {"more than the rows hold", true, "80.01", false, false,
       "Crédito insuficiente: o cliente possui R$ 80,00 de crédito e o pagamento usa R$ 80,01."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    UsoFixture f;
    if (c.semCredito) f.Sql("UPDATE DUPLICATAS SET SALDO = 0 WHERE CODIGO IN (" + std::to_string(f.a) + ", " +
                            std::to_string(f.b) + ")");
    f.uso.Usa = c.usa;
    f.uso.Valor = C(c.valor);
    if (*c.excecao) {
      try {
        UsaCreditoCliente(f.ambiente, f.uso);
        ADD_FAILURE() << "the write-off went through";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), c.excecao);
      }
    } else {
      EXPECT_EQ(UsaCreditoCliente(f.ambiente, f.uso), c.resultado);
    }
    EXPECT_EQ(f.Linhas(), c.resultado ? 3 : 0);
    EXPECT_TRUE(f.dm->FDTransaction1.Active());
  }
}

TEST(UsaCreditoCliente, ThePaymentLineGivesTheAmountAndTheSellerTakesTheSettlement)
{
  UsoFixture f;
  db::ClientDataSet operacoes;
  operacoes.CreateDataSet({{"IDOPERACAO", db::TFieldType::ftInteger}, {"VALORTOTAL", db::TFieldType::ftBCD, 0, 2}});
  for (auto [operacao, valor] : {std::pair{1, "99"}, std::pair{7, "20"}, std::pair{8, "70"}}) {
    operacoes.Append();
    operacoes.FieldByName("IDOPERACAO").AsInteger(operacao);
    operacoes.FieldByName("VALORTOTAL").AsCurrency(C(valor));
    operacoes.Post();
  }
  f.uso.Operacoes = &operacoes;
  f.uso.UsuarioBaixa = 9;
  ASSERT_TRUE(UsaCreditoCliente(f.ambiente, f.uso));
  EXPECT_EQ(f.Valor("SELECT VALORRECEBIDO FROM RECIBO"), C("20"));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM DUPLICATAS_BAIXAS"), 1);
  EXPECT_EQ(f.Valor("SELECT VALORSALDO FROM DUPLICATAS_BAIXAS"), C("-30"));
  EXPECT_EQ(f.Inteiro("SELECT IDUSERBAIXA FROM DUPLICATAS_BAIXAS"), 9);
}

TEST(UsaCreditoCliente, InTheCallersTransactionTheSaleCommitsOnce)
{
  for (bool confirma : {true, false}) {
    SCOPED_TRACE(confirma ? "the sale commits" : "the sale rolls back");
    UsoFixture f;
    db::Connection venda(f.base.Params());
    db::TTransactionScope t(venda);
    ASSERT_TRUE(UsaCreditoCliente(t.GetTransaction(), f.ambiente, f.uso));
    EXPECT_EQ(f.Linhas(), 0) << "written before the sale committed";
    if (confirma) t.Commit();
    else t.GetTransaction().Rollback();
    EXPECT_EQ(f.Linhas(), confirma ? 3 : 0);
    EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(f.b)), C(confirma ? "-20" : "-30"));
  }
}

TEST(UsaCreditoFidelidade, ByIssueDateWithinTheValidity)
{
  FidelidadeFixture f;
  f.Ajusta("FID_VALIDADECREDITO = 30");
  const int velho = f.Credito("-25", 31, -30, 1);  // past its validity
  const int primeiro = f.Credito("-10", 20, 9, 1);
  const int segundo = f.Credito("-15", 5, 1, 1);
  f.Credito("-40", 5, 1, 0);  // ordinary credit
  TUsoCredito uso;
  uso.Cliente = kCliente;
  uso.Valor = 12;
  uso.Usa = true;
  ASSERT_TRUE(UsaCreditoFidelidade(f.ambiente, uso));
  EXPECT_EQ(f.Texto("SELECT HISTORICO FROM RECIBO"), "REF. CRÉDITO DE FIDELIDADE");
  db::Query q(f.teste);
  q.SQL("SELECT IDDUPLICATA || ':' || VALORRECEBIDO || ':' || VALORSALDO || ':' || OPERACAO || ':' || OBS "
        "FROM DUPLICATAS_BAIXAS ORDER BY CODIGO");
  std::vector<std::string> linhas;
  for (q.Open(); !q.Eof(); q.Next()) linhas.push_back(q.Fields(0).AsString());
  EXPECT_EQ(linhas, (std::vector<std::string>{std::to_string(primeiro) + ":-10.00:0.00:18:REF. CRÉDITO DE FIDELIDADE",
                                              std::to_string(segundo) + ":-2.00:-13.00:18:REF. CRÉDITO DE FIDELIDADE"}));
  EXPECT_EQ(f.Valor("SELECT SALDO FROM DUPLICATAS WHERE CODIGO = " + std::to_string(velho)), C("-25"));
  // What is past its validity cannot pay either.
  uso.Valor = C("13.01");
  EXPECT_THROW(UsaCreditoFidelidade(f.ambiente, uso), Exception);
}
