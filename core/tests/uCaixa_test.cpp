#include "core/payments/uCaixa.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>

using namespace estoque_test;

namespace {

// Periods 10 (open), 11 (closed and verified), 12 (closed, not verified) and, when asked, 13 (open).
class CaixaFixture : public TEstoqueFixture {
public:
  explicit CaixaFixture(bool doisAbertos = false)
  {
    Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAABERTURA) VALUES (10, 5, CURRENT_DATE)");
    Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAABERTURA, DATAFECHAMENTO, VERIFICADO) "
        "VALUES (11, 5, CURRENT_DATE, CURRENT_DATE, 1)");
    Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAABERTURA, DATAFECHAMENTO, VERIFICADO) "
        "VALUES (12, 5, CURRENT_DATE, CURRENT_DATE, 0)");
    if (doisAbertos) Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAABERTURA) VALUES (13, 6, CURRENT_DATE)");
    sessao.Encerra = [this] { ++encerramentos; };
  }
  TSessaoCaixa sessao;
  int encerramentos = 0;
};

}  // namespace

TEST(CaixaAberto, OnlyAnOpenPeriodOrNoneAtAllIsOpen)
{
  CaixaFixture f;
  EXPECT_TRUE(CaixaAberto(*f.dm, 10));
  EXPECT_FALSE(CaixaAberto(*f.dm, 11));
  EXPECT_FALSE(CaixaAberto(*f.dm, 99));
  // No period to check: the base is not even read.
  f.dm->FDConnection1.Disconnect();
  f.dm->FDConnection1.Params().Database = f.base.Path() + ".nao-existe";
  EXPECT_TRUE(CaixaAberto(*f.dm, 0));
  EXPECT_TRUE(CaixaAberto(*f.dm, -1));
  EXPECT_THROW(CaixaAberto(*f.dm, 10), db::EDatabaseError);
}

TEST(ExigeCaixaAberto, WithoutAnyOpenPeriodTheProgramEnds)
{
  CaixaFixture f;
  EXPECT_NO_THROW(ExigeCaixaAberto(*f.dm, 1, f.sessao));
  f.Sql("UPDATE CAIXAMOVIMENTO SET DATAFECHAMENTO = CURRENT_DATE");
  EXPECT_NO_THROW(ExigeCaixaAberto(*f.dm, 0, f.sessao));
  EXPECT_EQ(f.encerramentos, 0);
  try {
    ExigeCaixaAberto(*f.dm, 1, f.sessao);
    ADD_FAILURE() << "a closed installation went on";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Caixa fechado! O Sistema irá fechar");
  }
  EXPECT_EQ(f.encerramentos, 1);
}

TEST(RetornaIDCaixa, TheMainWindowsPeriodOrTheOneOpenOfTheInstallation)
{
  struct Caso {
    const char* nome;
    int vendaEmCaixa;
    bool doisAbertos, nenhumAberto;
    int esperado;          // the period, when no exception
    const char* excecao;   // "" none; else the program is asked to end
  };
  const Caso casos[] = {
      {"the main window's period", 0, true, false, 42, ""},
      {"the one open period, whatever the main window holds", 1, false, false, 10, ""},
      {"two open periods", 1, true, false, 0,
       "Você possui mais de um caixa aberto, e essa configuração não é aceita!"},
      {"no open period", 1, false, true, 0, "Caixa fechado! O Sistema irá fechar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    CaixaFixture f(c.doisAbertos);
    if (c.nenhumAberto) f.Sql("UPDATE CAIXAMOVIMENTO SET DATAFECHAMENTO = CURRENT_DATE");
    f.sessao.IDCaixa = 42;
    f.sessao.VENDAEMCAIXA = c.vendaEmCaixa;
    if (*c.excecao == '\0') {
      EXPECT_EQ(RetornaIDCaixa(*f.dm, f.sessao), c.esperado);
      EXPECT_EQ(f.encerramentos, 0);
      continue;
    }
    try {
      RetornaIDCaixa(*f.dm, f.sessao);
      ADD_FAILURE() << "a period was returned";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.excecao);
    }
    EXPECT_EQ(f.encerramentos, 1);
  }
}

TEST(RetornaSaldoCaixa, EntriesLessExitsOfTheCashMovements)
{
  CaixaFixture f;
  struct Operacao {
    int codigo, tipo;
  };
  for (Operacao o : {Operacao{1, 2}, Operacao{2, 7}, Operacao{3, 46}, Operacao{4, 27}, Operacao{5, 3}})
    f.Grava("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (:C, 'OP', :T)", {Variant(o.codigo), Variant(o.tipo)});
  struct Movimento {
    int operacao, banco, caixa;
    const char* valor;
  };
  const Movimento movimentos[] = {
      {1, 0, 10, "100.00"},  // entry
      {2, 0, 10, "30.00"},   // exit
      {1, 3, 10, "500.00"},  // a bank's, not the drawer's
      {5, 0, 10, "80.00"},   // a kind that is neither
      {3, 0, 11, "20.005"},  // verified period
      {4, 0, 11, "5.00"},
      {1, 0, 12, "900.00"},  // closed, not verified
      {1, 0, 0, "1.10"},     // no period
  };
  for (const Movimento& m : movimentos)
    f.Grava("INSERT INTO MOVIMENTO (OPERACAO, BANCO, IDCAIXA, VALOR) VALUES (:O, :B, :C, :V)",
            {Variant(m.operacao), Variant(m.banco), Variant(m.caixa), Variant(Currency::Parse(m.valor))});

  EXPECT_EQ(RetornaSaldoCaixa(*f.dm, 10), Currency::Parse("70"));
  EXPECT_EQ(RetornaSaldoCaixa(*f.dm, 0), Currency::Parse("16.105"));
  EXPECT_EQ(RetornaSaldoCaixa(*f.dm, 99), Currency());

  f.dm->FDConnection1.Disconnect();
  f.dm->FDConnection1.Params().Database = f.base.Path() + ".nao-existe";
  EXPECT_EQ(RetornaSaldoCaixa(*f.dm, 10), Currency());
}
