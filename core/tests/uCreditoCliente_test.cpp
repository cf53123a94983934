#include "core/payments/uCreditoCliente.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "core/screens/uLoginLogic.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace estoque_test;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TShownMessage;

namespace {

constexpr int kCliente = 100;

const char* const kSemConfig =
    "G_LIBERANFCOMSENHA = 0, G_LIBERADAVCOMSENHA = 0, FIN_OBRIGASALDOCC = 0, FIN_MOSTRASALDOCC = 0, "
    "FIN_SENHAPARCELAMAXIMA = 0, FIN_SENHAPARCELAMININA = 0";
const char* const kPadraoCliente =
    "NOME = 'MARIA', CPFCNPJ = '52998224725', RGIE = NULL, CONTRIBUINTEICMS = 0, ENDERECO = 'RUA A', "
    "CEP = '01001-000', CIDADE = 1, BLOQUEARVENDA = 0, BLOQUEIADEBITO = 0, BLOQUEIADEBITOSENHA = 0, MSGDEBITO = 0, "
    "DIASAPOSVENCIDO = 0, LIMITECREDITO = 100, BLOQUEIALIMITE = 0, BLOQUEIALIMITESENHA = 0, MSGLIMITE = 0, "
    "MOSTRAULTIMAVENDA = 0, PARCELAMAXIMA = 100";


// Company 1 with users 5 CAIXA (no rights, logged) and 6 GERENTE (every right); city 1 in SP and
// city 2 abroad ("EX"); customer 100 MARIA, with a valid CPF, street and CEP in city 1, changed by
// each case; current-account operations 20 (credit) and 21 (debit).
class CreditoFixture : public TEstoqueFixture {
public:
  CreditoFixture()
  {
    for (auto [codigo, nome] : {std::pair{5, "CAIXA"}, std::pair{6, "GERENTE"}})
      Grava("INSERT INTO USUARIOS (CODIGO, USUARIO, SENHA, IDEMPRESA, ATIVO, PERMITESEMSENHA, IDPESSOA) "
            "VALUES (:C, :N, :S, 1, 1, 0, :P)",
            {Variant(codigo), Variant(nome), Variant(GeraHashSenha(nome)), Variant(codigo * 100)});
    Sql("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (6, 0, 1)");
    Sql("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE) VALUES (99, 'EX', 'EXTERIOR', '99')");
    Sql("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO, IBGE) VALUES (2, 'BUENOS AIRES', 'EX', '9999999')");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ, ENDERECO, CEP, CIDADE, CLIENTE) "
        "VALUES (100, 'MARIA', '52998224725', 'RUA A', '01001-000', 1, 1)");
    Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (20, 'CREDITO CC', 4)");
    Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (21, 'DEBITO CC', 5)");
    Sql("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAMINIMA) VALUES (1, 'CARNE', 50)");
    documento.CreateDataSet({{"VALORCCORRENTE", db::TFieldType::ftBCD, 0, 2}});
    documento.Append();
    documento.FieldByName("VALORCCORRENTE").AsCurrency(Currency());
    documento.Post();
    TPermissoesEspeciais::ZeraFalhas();
    permissoes.Espera = [](std::chrono::seconds) {};
  }

  // Starts a case: no receivables or movements, customer 100 as described with `cliente` changed,
  // company 1 with every switch off but `config`, nothing paid from the current account.
  void Prepara(const std::string& cliente, const std::string& config)
  {
    Sql("DELETE FROM DUPLICATAS");
    Sql("DELETE FROM MOVIMENTO");
    Sql(std::string("UPDATE PESSOAS SET ") + kPadraoCliente + " WHERE CODIGO = 100");
    if (!cliente.empty()) Sql("UPDATE PESSOAS SET " + cliente + " WHERE CODIGO = 100");
    Ajusta(kSemConfig);
    if (!config.empty()) Ajusta(config);
    documento.Edit();
    documento.FieldByName("VALORCCORRENTE").AsCurrency(Currency());
    documento.Post();
    TPermissoesEspeciais::ZeraFalhas();
  }
  // An open receivable of the customer due `dias` days ago.
  void Receber(int dias, const char* saldo)
  {
    Grava("INSERT INTO DUPLICATAS (TIPO, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, EMPRESA) "
          "VALUES ('R', :P, :E, :V, :S, :S, 1)",
          {Variant(kCliente), Variant::Date(IncDay(Date(), -30)), Variant::Date(IncDay(Date(), -dias)),
           Variant(Currency::Parse(saldo))});
  }
  // A current-account movement of the customer.
  void ContaCorrente(int operacao, const char* valor)
  {
    Grava("INSERT INTO MOVIMENTO (OPERACAO, BANCO, IDPESSOACC, FATURADO, DATALANCAMENTO, VALOR) "
          "VALUES (:O, 0, :P, 0, CURRENT_DATE, :V)",
          {Variant(operacao), Variant(kCliente), Variant(Currency::Parse(valor))});
  }

  // What one call showed and answered.
  struct TResultado {
    std::string Veredito;  // "true", "false" or the exception's text
    std::vector<std::string> Avisos, Detalhes, Titulos;
    std::vector<std::string> Perguntas;
    int Liberado = 0;  // the right of the release granted, 0 none
  };
  // Runs `chamada` with the supervisor answering `concede` when asked (`pergunta`: asked at all).
  TResultado Executa(const std::function<bool()>& chamada, bool pergunta, bool concede)
  {
    seam = TScriptedMessages();
    if (pergunta) {
      if (concede)
        seam.AnswerText("GERENTE").AnswerText("GERENTE");
      else
        seam.AnswerClose();
    }
    const int liberacoes = Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO");
    TResultado r;
    try {
      r.Veredito = chamada() ? "true" : "false";
    } catch (const Exception& e) {
      r.Veredito = e.Message();
    }
    for (const TShownMessage& s : seam.Shown()) {
      if (s.Call == TShownMessage::TCall::Prompt) {
        r.Perguntas.push_back(s.Text);
      } else if (s.Call == TShownMessage::TCall::Message) {
        r.Avisos.push_back(s.Text);
        r.Detalhes.push_back(s.Details);
        r.Titulos.push_back(s.Title);
      }
    }
    EXPECT_EQ(seam.PendingAnswers(), 0u) << "the supervisor was not asked";
    if (Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO") > liberacoes)
      r.Liberado = Inteiro("SELECT CODIGOLIBERACAO FROM LOG_LIBERACAO ORDER BY ID DESC ROWS 1");
    return r;
  }

  db::ClientDataSet documento;
  TPermissoesEspeciais permissoes{*dm, mensagem, {5, 500, 1, false}};
  TAmbienteCredito ambiente{*dm, *config, permissoes, &documento};
};

// A debt: due `dias` days ago (negative: in the future), its balance.
struct TDebito {
  int dias;
  const char* saldo;
};

// What every table below gives for one case.
struct TEsperado {
  std::string veredito;
  std::vector<std::string> avisos;  // the texts shown, in order
  int direito = 0;                  // the special right asked for (0 none)
  const char* pergunta = "";        // how the release was asked ("" the standard question)
  bool concede = false;             // the supervisor's answer
};

void Confere(const CreditoFixture::TResultado& r, const TEsperado& e)
{
  EXPECT_EQ(r.Veredito, e.veredito);
  EXPECT_EQ(r.Avisos, e.avisos);
  if (e.direito == 0) {
    EXPECT_TRUE(r.Perguntas.empty()) << r.Perguntas.front();
  } else {
    ASSERT_FALSE(r.Perguntas.empty()) << "no release asked";
    const std::string pergunta = *e.pergunta ? e.pergunta : "Digite a senha com permissão:";
    EXPECT_EQ(r.Perguntas.front().rfind(pergunta, 0), 0u) << r.Perguntas.front();
  }
  EXPECT_EQ(r.Liberado, e.concede ? e.direito : 0);
}

}  // namespace

TEST(VerificaDebitosCliente, RegisterBlocksAndDebtsGiveTheVerdict)
{
  const std::string kBloqueado = "Venda bloqueada: solicite atualização de cadastro junto ao FINANCEIRO!";
  const std::string kComSenha = "Venda bloqueada, cliente possui débitos! DIGITE SENHA PARA LIBERAR...";
  const std::string kInforma = "Este cliente possui débitos em aberto, clique em detalhes para saber mais";
  struct Caso {
    const char* nome;
    const char* cliente;  // changes to customer 100
    const char* config;   // company 1's settings
    std::vector<TDebito> debitos;
    int codigo;
    bool aplica;
    const char* modelo;
    const char* total;
    int tipo;
    const char* pagoEmConta;    // VALORCCORRENTE of the document
    const char* saldoConta;     // the customer's current-account balance
    TEsperado esperado;
  };
  const Caso casos[] = {
      {"no customer", "BLOQUEARVENDA = 1", "", {}, 0, true, "55", "10", 2, "0", "0", {"true", {}}},
      {"model 55 refuses a generic name", "NOME = 'CLIENTE DIVERSOS'", "", {}, kCliente, false, "55", "10", 2, "0",
       "0", {"Você precisa atualizar o cliente, este nome não é permitido para o MODELO 55", {}}},
      {"a wrong CNPJ", "CPFCNPJ = '11.222.333/0001-80'", "", {}, kCliente, false, "55", "10", 2, "0", "0",
       {"CNPJ Inválido, atualize o cadastro!", {}}},
      {"a taxpayer's wrong state registration", "CPFCNPJ = '11222333000181', CONTRIBUINTEICMS = 1, RGIE = '123'", "",
       {}, kCliente, false, "55", "10", 2, "0", "0", {"IE inválida, atualize o cadastro!", {}}},
      {"a wrong CPF", "CPFCNPJ = '12345678900'", "", {}, kCliente, false, "65", "10", 2, "0", "0",
       {"CPF Inválido, atualize o cadastro!", {}}},
      {"an NFC-e without a document still needs the street", "CPFCNPJ = NULL, ENDERECO = ''", "", {}, kCliente,
       false, "65", "10", 2, "0", "0", {"Endereço inválido, atualize o cadastro!", {}}},
      {"a customer without a city has no state", "CPFCNPJ = '', CIDADE = NULL", "", {}, kCliente, false, "65", "10",
       2, "0", "0", {"UF inválido, atualize o cadastro!", {}}},
      {"a foreign customer skips the document only", "CPFCNPJ = '123', CIDADE = 2", "", {}, kCliente, false, "55",
       "10", 2, "0", "0", {"true", {}}},
      {"a document of 0 is not checked", "NOME = 'CLIENTE DIVERSOS'", "", {}, kCliente, false, "55", "0", 2, "0", "0",
       {"true", {}}},
      {"a pre-sale is not checked", "NOME = 'CLIENTE DIVERSOS'", "", {}, kCliente, false, "55", "10", 5, "0", "0",
       {"true", {}}},
      {"blocked for credit", "BLOQUEARVENDA = 1", "", {}, kCliente, true, "02", "10", 2, "0", "0",
       {"Cliente bloqueado para venda a prazo!", {}}},
      {"blocked on a pre-sale that releases nothing: silently false", "BLOQUEARVENDA = 1", "", {}, kCliente, true,
       "02", "10", 5, "0", "0", {"false", {}}},
      {"blocked on a pre-sale released by password", "BLOQUEARVENDA = 1", "G_LIBERADAVCOMSENHA = 1", {}, kCliente,
       true, "02", "10", 5, "0", "0", {"Cliente bloqueado para venda a prazo!", {}}},
      {"due exactly the tolerance ago is overdue", "BLOQUEIADEBITO = 1, DIASAPOSVENCIDO = 5", "", {{5, "40"}},
       kCliente, true, "02", "10", 2, "0", "0", {"Falta de permissão", {kBloqueado}}},
      {"a day later it is not", "BLOQUEIADEBITO = 1, DIASAPOSVENCIDO = 5", "", {{4, "40"}}, kCliente, true, "02",
       "10", 2, "0", "0", {"true", {}}},
      {"an empty tolerance is 0 days", "BLOQUEIADEBITO = 1, DIASAPOSVENCIDO = NULL", "", {{0, "40"}}, kCliente, true,
       "02", "10", 2, "0", "0", {"Falta de permissão", {kBloqueado}}},
      {"debts by password where none is asked",
       "BLOQUEIADEBITOSENHA = 1", "", {{1, "40"}}, kCliente, true, "02", "10", 2, "0", "0",
       {"Cliente com débito em aberto! Sistema configurado para bloquear pendencia sem solicitar senha.", {kComSenha}}},
      {"debts released by a supervisor", "BLOQUEIADEBITOSENHA = 1", "G_LIBERANFCOMSENHA = 1", {{1, "40"}}, kCliente,
       true, "02", "10", 2, "0", "0", {"true", {kComSenha}, 9, "", true}},
      {"debts the supervisor refuses", "BLOQUEIADEBITOSENHA = 1", "G_LIBERANFCOMSENHA = 1", {{1, "40"}}, kCliente,
       true, "02", "10", 2, "0", "0", {"Falta de permissão", {kComSenha}, 9, "", false}},
      {"open debts only informed", "MSGDEBITO = 1", "", {{1, "40"}}, kCliente, true, "02", "10", 2, "0", "0",
       {"true", {kInforma}}},
      {"without the rules no block and no tolerance", "MSGDEBITO = 1, BLOQUEIADEBITO = 1, DIASAPOSVENCIDO = 5", "",
       {{0, "40"}}, kCliente, false, "02", "10", 2, "0", "0", {"true", {kInforma}}},
      {"without the rules a debt due tomorrow is not listed", "MSGDEBITO = 1", "", {{-1, "40"}}, kCliente, false,
       "02", "10", 2, "0", "0", {"true", {}}},
      {"current account below the payment, released", "", "FIN_OBRIGASALDOCC = 1", {}, kCliente, true, "02", "100",
       2, "50", "30",
       {"true",
        {"Valor Documento : R$ 50,00\r\nSaldo Atual CC : R$ 30,00\r\nNovo Saldo : R$ -20,00"},
        84,
        "O Valor do Documento é maior que o Saldo no Conta Corrente.",
        true}},
      {"no current-account balance at all: asked once", "", "FIN_OBRIGASALDOCC = 1", {}, kCliente, true, "02", "100",
       2, "50", "0",
       {"false",
        {"Valor Documento : R$ 50,00\r\nSaldo Atual CC : R$ 0,00\r\nNovo Saldo : R$ -50,00"},
        84,
        "Esse Cliente não possui Saldo no Conta-Corrente.",
        false}},
      {"a balance that covers the payment", "", "FIN_OBRIGASALDOCC = 1", {}, kCliente, true, "02", "100", 2, "50",
       "80", {"true", {}}},
      {"the current account is not checked on a pre-sale", "", "FIN_OBRIGASALDOCC = 1", {}, kCliente, true, "02",
       "100", 5, "50", "0", {"true", {}}},
  };
  CreditoFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Prepara(c.cliente, c.config);
    for (const TDebito& d : c.debitos) f.Receber(d.dias, d.saldo);
    if (Currency::Parse(c.saldoConta) > Currency()) f.ContaCorrente(20, c.saldoConta);
    f.documento.Edit();
    f.documento.FieldByName("VALORCCORRENTE").AsCurrency(Currency::Parse(c.pagoEmConta));
    f.documento.Post();
    const auto r = f.Executa(
        [&] {
          return VerificaDebitosCliente(f.ambiente, c.codigo, c.aplica, c.modelo, Currency::Parse(c.total), c.tipo);
        },
        c.esperado.direito != 0, c.esperado.concede);
    Confere(r, c.esperado);
  }
}

TEST(VerificaDebitosCliente, TheDetailsListTheDebtsNewestFirst)
{
  CreditoFixture f;
  f.Prepara("BLOQUEIADEBITO = 1, DIASAPOSVENCIDO = 2", "");
  f.Receber(10, "1234.5");
  f.Receber(3, "40");
  f.Receber(1, "99");  // within the tolerance: not overdue
  const auto r = f.Executa([&] { return VerificaDebitosCliente(f.ambiente, kCliente, true, "02", 10, 2); }, false, false);
  ASSERT_EQ(r.Detalhes.size(), 1u);
  EXPECT_EQ(r.Titulos[0], kTituloMensagemCliente);
  // As the dialog shows it: runs of blanks made one, the last line break trimmed.
  EXPECT_EQ(r.Detalhes[0], "Cliente possui um total de 1.274,50 em débitos!\r\n=*=*=*=*= DUPLICATAS EM ABERTO =*=*=*=*=\r\n"
                           "Venc: " + DateToStr(IncDay(Date(), -3)) + " Saldo Dpl: R$40,00\r\n"
                           "Venc: " + DateToStr(IncDay(Date(), -10)) + " Saldo Dpl: R$1.234,50");
}

TEST(VerificaLimiteCliente, ACreditPartAboveWhatIsLeftOfTheLimitIsBlockedOrAsked)
{
  const std::string kExcedido = "Limite do cliente foi excedido e a venda foi bloqueada! Clique em detalhes para saber mais";
  const std::string kComSenha =
      "Limite do cliente foi excedido e a venda foi bloqueada. DIGITE A SENHA PARA LIBERAR! Clique em detalhes para "
      "saber mais";
  struct Caso {
    const char* nome;
    const char* cliente;
    const char* config;
    int codigo, tipo;
    const char* prazo;
    TEsperado esperado;
  };
  // Limit 100 and 40 in open receivables unless said otherwise; a pre-sale with 20 on term is open.
  const Caso casos[] = {
      {"no customer", "BLOQUEIALIMITE = 1", "", 0, 2, "500", {"true", {}}},
      {"exactly what is left", "BLOQUEIALIMITE = 1", "", kCliente, 2, "60", {"true", {}}},
      {"one cent over the limit", "BLOQUEIALIMITE = 1", "", kCliente, 2, "60.01", {"false", {kExcedido}}},
      {"over the limit without a block", "", "", kCliente, 2, "600", {"true", {}}},
      {"no limit at all blocks any credit", "BLOQUEIALIMITE = 1, LIMITECREDITO = NULL", "", kCliente, 2, "0.01",
       {"false", {kExcedido}}},
      {"no limit, nothing on credit", "BLOQUEIALIMITE = 1, LIMITECREDITO = NULL", "", kCliente, 2, "0", {"true", {}}},
      {"a limit by password where none is asked", "BLOQUEIALIMITESENHA = 1", "", kCliente, 2, "60.01",
       {"Cliente sem limite para compra! Sistema configurado para bloquear pendencia sem solicitar senha.",
        {kComSenha}}},
      {"a limit released by a supervisor", "BLOQUEIALIMITESENHA = 1", "G_LIBERANFCOMSENHA = 1", kCliente, 2, "60.01",
       {"true", {kComSenha}, 8, "", true}},
      {"a limit the supervisor refuses", "BLOQUEIALIMITESENHA = 1", "G_LIBERANFCOMSENHA = 1", kCliente, 2, "60.01",
       {"false", {kComSenha}, 8, "", false}},
      {"a pre-sale counts the open pre-sales", "BLOQUEIALIMITE = 1", "", kCliente, 5, "40.01",
       {"false", {kExcedido}}},
      {"a sale does not", "BLOQUEIALIMITE = 1", "", kCliente, 2, "40.01", {"true", {}}},
      {"the available limit shown when nothing goes on credit", "MSGLIMITE = 1", "", kCliente, 2, "0",
       {"true", {"Clique em detalhes para saber valores disponíveis de limite para esse cliente"}}},
      {"the last sale shown, the block stays", "BLOQUEIALIMITE = 1, MOSTRAULTIMAVENDA = 1", "", kCliente, 2, "61",
       {"false", {kExcedido, "*** Última Venda ***\r\nDocumento: N.º 321\r\nData Emissão: " + DateToStr(Date())}}},
      {"the current-account balance shown", "", "FIN_MOSTRASALDOCC = 1", kCliente, 2, "0",
       {"true", {"Saldo do Conta-Corrente : R$ 30,00"}}},
  };
  CreditoFixture f;
  f.Produto(7);
  f.Sql("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, DATAEMISSAO) VALUES (2, 'OR', 0, 100, CURRENT_DATE)");
  f.Sql("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, DATAEMISSAO) VALUES (3, 'SP', 321, 100, CURRENT_DATE)");
  f.Sql("INSERT INTO NF_PRODUTOS (IDNF, CODIGOPRODUTO, QUANTIDADE, VALORUNITARIO, VALORTOTAL) VALUES (3, 7, 2.5, 4, 10)");
  f.Sql("INSERT INTO PAF_DAV (IDNF, TIPODAV, STATUS, STRINGDAV) VALUES (2, 'P', 'A', 'PED-0002')");
  f.Sql("INSERT INTO NF_OPERACOES_DAV (IDNF, VALORTOTAL, TIPOOP) VALUES (2, 20, 3)");
  f.Sql("INSERT INTO NF_OPERACOES_DAV (IDNF, VALORTOTAL, TIPOOP) VALUES (2, 30, 0)");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Prepara(c.cliente, c.config);
    if (std::string(c.cliente).find("LIMITECREDITO = NULL") == std::string::npos) {
      f.Receber(3, "25");
      f.Receber(-30, "15");
    }
    f.ContaCorrente(20, "50");
    f.ContaCorrente(21, "20");
    const auto r = f.Executa([&] { return VerificaLimiteCliente(f.ambiente, c.codigo, c.tipo, Currency::Parse(c.prazo)); },
                             c.esperado.direito != 0, c.esperado.concede);
    Confere(r, c.esperado);
  }
}

TEST(VerificaLimiteCliente, TheDetailsShowTheLimitTheSaleAndWhatIsOpen)
{
  CreditoFixture f;
  f.Prepara("BLOQUEIALIMITE = 1", "");
  f.Receber(3, "40");
  f.Sql("INSERT INTO NF (CODIGO, TIPO, IDPESSOAS, DATAEMISSAO) VALUES (2, 'OR', 100, CURRENT_DATE)");
  f.Sql("INSERT INTO PAF_DAV (IDNF, TIPODAV, STATUS, STRINGDAV) VALUES (2, 'V', 'A', 'PRE-7')");
  f.Sql("INSERT INTO PAF_DAV (IDNF, TIPODAV, STATUS, STRINGDAV) VALUES (2, 'O', 'A', 'ORC-8')");
  f.Sql("INSERT INTO NF_OPERACOES_DAV (IDNF, VALORTOTAL, TIPOOP) VALUES (2, 20, 3)");
  const auto r = f.Executa([&] { return VerificaLimiteCliente(f.ambiente, kCliente, 5, 50); }, false, false);
  ASSERT_EQ(r.Detalhes.size(), 1u);
  EXPECT_EQ(r.Veredito, "false");
  EXPECT_EQ(r.Detalhes[0], "Cliente possui um limite de R$100,00\r\n=*=*=*=*= DADOS DA VENDA =*=*=*=*=\r\n"
                           "Limite Disponível: R$40,00\r\nValor a prazo....: R$50,00\r\n\r\n"
                           "=*=*=*=*= DUPLICATAS/DAVS EM ABERTO =*=*=*=*=\r\n"
                           "Venc: " + DateToStr(IncDay(Date(), -3)) + " Saldo Dpl: R$40,00\r\n"
                           "Dav: V PRE-7 De: " + DateToStr(Date()) + " Valor: R$20,00");
}

TEST(ValidaValorParcela, TheCustomersMaximumAndThePlansMinimum)
{
  const std::string kMaior = "Parcela maior que o permitido para este cliente! Valor permitido máximo por parcela = ";
  const std::string kMenor = "Parcela menor que o configurado para esse plano de venda! Parcela mínima de: 50";
  struct Caso {
    const char* nome;
    const char* cliente;
    const char* config;
    int tipo;
    const char* parcela;
    TEsperado esperado;
  };
  // Maximum 100 for the customer, minimum 50 for plan 1.
  const Caso casos[] = {
      {"within both", "", "", 2, "80", {"true", {}}},
      {"no maximum", "PARCELAMAXIMA = 0", "", 2, "5000", {"true", {}}},
      {"above the maximum without the password setting: silently false", "", "", 2, "100.01", {"false", {}}},
      {"above the maximum where no release is offered", "", "FIN_SENHAPARCELAMAXIMA = 1", 2, "150",
       {kMaior + "100", {}}},
      {"above the maximum, released", "", "FIN_SENHAPARCELAMAXIMA = 1, G_LIBERANFCOMSENHA = 1", 2, "150",
       {"true", {}, 30, "Parcela maior que o permitido", true}},
      {"above the maximum, refused", "", "FIN_SENHAPARCELAMAXIMA = 1, G_LIBERANFCOMSENHA = 1", 2, "150",
       {kMaior + "100", {}, 30, "Parcela maior que o permitido", false}},
      {"the maximum as plain decimal text", "PARCELAMAXIMA = 1500.5", "FIN_SENHAPARCELAMAXIMA = 1", 2, "1600",
       {kMaior + "1500,5", {}}},
      {"below the minimum", "", "G_LIBERANFCOMSENHA = 1", 2, "49.99", {kMenor, {}}},
      {"below the minimum, released", "", "FIN_SENHAPARCELAMININA = 1, G_LIBERANFCOMSENHA = 1", 2, "40",
       {"true", {}, 31, "Parcela menor que o configurado", true}},
      {"below the minimum on a pre-sale where sales only are released", "",
       "FIN_SENHAPARCELAMININA = 1, G_LIBERANFCOMSENHA = 1", 5, "40", {kMenor, {}}},
      {"below the minimum on a pre-sale released by password", "", "FIN_SENHAPARCELAMININA = 1, G_LIBERADAVCOMSENHA = 1",
       5, "40", {kMenor, {}, 31, "Parcela menor que o configurado", false}},
  };
  CreditoFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Prepara(c.cliente, c.config);
    const auto r = f.Executa([&] { return ValidaValorParcela(f.ambiente, kCliente, 1, c.tipo, Currency::Parse(c.parcela)); },
                             c.esperado.direito != 0, c.esperado.concede);
    Confere(r, c.esperado);
  }
}

TEST(SaldoContaCorrente, OpenCashMovementsOfTheCustomersAccount)
{
  CreditoFixture f;
  f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, OPERACAO) VALUES (22, 'SISTEMA', 4, 92)");
  f.ContaCorrente(20, "100");
  f.ContaCorrente(21, "30.5");
  f.ContaCorrente(22, "1000");  // a system operation
  f.Sql("INSERT INTO MOVIMENTO (OPERACAO, BANCO, IDPESSOACC, FATURADO, DATALANCAMENTO, VALOR) "
        "VALUES (20, 0, 100, 1, CURRENT_DATE, 7)");  // already closed
  f.Sql("INSERT INTO MOVIMENTO (OPERACAO, BANCO, IDPESSOACC, FATURADO, DATALANCAMENTO, VALOR) "
        "VALUES (20, 2, 100, 0, CURRENT_DATE, 9)");  // a bank's
  EXPECT_EQ(SaldoContaCorrente(*f.dm, kCliente), Currency::Parse("69.5"));
  EXPECT_EQ(SaldoContaCorrente(*f.dm, 101), Currency());
}

TEST(RetornaReferenciaComercial, TheNoteOrNothing)
{
  CreditoFixture f;
  EXPECT_EQ(RetornaReferenciaComercial(*f.dm, kCliente), "");
  f.Sql("UPDATE PESSOAS SET REFERENCIACOMERCIAL = 'PAGA EM DIA' WHERE CODIGO = 100");
  EXPECT_EQ(RetornaReferenciaComercial(*f.dm, kCliente), "PAGA EM DIA");
  EXPECT_EQ(RetornaReferenciaComercial(*f.dm, 999), "");
}
