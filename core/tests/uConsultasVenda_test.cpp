#include "core/documents/uConsultasVenda.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "core/documents/uRelatorio.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace consultas_venda_teste {

using namespace estoque_test;

namespace {

Currency C(const char* texto) { return Currency::Parse(texto); }

// Product 1 has stock at the three locations (1 and 2 of company 1, 3 of company 2), product 2
// none, product 3 is inactive and product 4 a service, both with stock at location 1.
// Location 1:  ESTOQUE 100, VENDASSNF 10, held DAV -2, PEDIDO 3, PRE 4, OS 5, HOTEL 6 (company by
//              its location)
// Location 2:  ESTOQUE 50, VENDASSNF 5 (company 1 written in the row)
// Location 3:  ESTOQUE 7, VENDASSNF 1, held DAV 1; company 2 counts DAV.
class BuscaFixture : public TEstoqueFixture {
public:
  BuscaFixture()
  {
    Produto(1);
    Produto(2);
    Produto(3, "ATIVO", {Variant(0)});
    Produto(4, "ITEM", {Variant("S")});
    Estoque(1, 1, 100, 10, -2, 3, 4, 5, 6);
    Estoque(1, 2, 50, 5);
    Grava("UPDATE PRODUTO_ESTOQUE SET IDEMPRESA = 1 WHERE IDLOCALESTOQUE = 2");
    Estoque(1, 3, 7, 1, 1);
    Estoque(3, 1, 9);
    Estoque(4, 1, 9);
    Sql("UPDATE CONFIG SET ESTOQUE_DAV = 1 WHERE IDEMPRESA = 2");
  }
  // The row of BUSCA_PRODUTOS as "ESTOQUE/ESTOQUETOTAL", "null" for a null figure, "-" for no row.
  std::string Busca(int produto, const std::string& resto)
  {
    db::Query q(teste);
    q.SQL("SELECT ESTOQUE, ESTOQUETOTAL FROM BUSCA_PRODUTOS(" + std::to_string(produto) + ", " + resto + ")");
    q.Open();
    if (q.Eof()) return "-";
    auto mostra = [&](const char* c) {
      return q.FieldByName(c).IsNull() ? std::string("null") : q.FieldByName(c).AsCurrency().ToString();
    };
    return mostra("ESTOQUE") + "/" + mostra("ESTOQUETOTAL");
  }
};

}  // namespace

TEST(BUSCA_PRODUTOS, TheAvailableStockCountsWhatTheCompanysSettingsHold)
{
  struct Caso {
    const char* nome;
    const char* config;  // company 1's settings
    int empresa, local;
    const char* busca;  // ESTOQUE/ESTOQUETOTAL
  };
  const Caso casos[] = {
      {"no setting: fiscal plus non-fiscal", "", 1, 1, "100/110"},
      {"SN: the fiscal stock alone", "ESTOQUE = 'SN'", 1, 1, "100/100"},
      {"another text keeps the non-fiscal stock", "ESTOQUE = 'SS'", 1, 1, "100/110"},
      {"pre-sale documents, as absolute value", "ESTOQUE_DAV = 1", 1, 1, "100/108"},
      {"pre-sales", "ESTOQUE_PRE = 1", 1, 1, "100/106"},
      {"orders", "ESTOQUE_PED = 1", 1, 1, "100/107"},
      {"service orders", "ESTOQUE_OS = 1", 1, 1, "100/105"},
      {"hotel stays", "PROD_ESTOQUEHOTEL = 1", 1, 1, "100/104"},
      {"a switch at 2 counts as off", "ESTOQUE_OS = 2", 1, 1, "100/110"},
      {"SN with every held quantity",
       "ESTOQUE = 'SN', ESTOQUE_DAV = 1, ESTOQUE_PRE = 1, ESTOQUE_PED = 1, ESTOQUE_OS = 1, " "PROD_ESTOQUEHOTEL = 1", 1,
       1, "100/80"},
      {"every location of the company", "", 1, 0, "150/165"},
      {"every company: each row by its company's settings", "ESTOQUE = 'SN'", 0, 0, "157/157"},
      {"the other company", "", 2, 0, "7/7"},
      {"a location of another company", "", 1, 3, "null/null"},
  };
  BuscaFixture f;
  const std::string zera =
      "ESTOQUE = NULL, ESTOQUE_DAV = 0, ESTOQUE_PRE = 0, ESTOQUE_PED = 0, ESTOQUE_OS = 0, "
      "PROD_ESTOQUEHOTEL = 0";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta(zera);
    if (*c.config) f.Ajusta(c.config);
    const std::string resto =
        "'P', 1, " + std::to_string(c.empresa) + ", " + std::to_string(c.local) + ", CURRENT_DATE, CURRENT_DATE, 0";
    EXPECT_EQ(f.Busca(1, resto), c.busca);
    const std::string busca = c.busca;
    const std::string total = busca.substr(busca.find('/') + 1);
    EXPECT_EQ(RetornaEstoqueTotal(*f.dm, 1, c.empresa, c.local), total == "null" ? Currency() : C(total.c_str()));
  }
}

TEST(BUSCA_PRODUTOS, ProductsKindsAndTheCallsOfTheCatalogue)
{
  BuscaFixture f;
  struct Caso {
    const char* nome;
    int produto;
    const char* resto;
    const char* busca;
  };
  const Caso casos[] = {
      {"a product without stock rows", 2, "'P', 1, 1, 1, CURRENT_DATE, CURRENT_DATE, 0", "null/null"},
      {"a code that does not exist", 99, "'P', 1, 1, 1, CURRENT_DATE, CURRENT_DATE, 0", "-"},
      {"an inactive product when active ones are asked", 3, "'P', 1, 1, 1, CURRENT_DATE, CURRENT_DATE, 0", "-"},
      {"an inactive product when the active flag is not given", 3, "'P', NULL, 1, 1, NULL, NULL", "9/9"},
      {"a service asked as a product", 4, "'P', 1, 1, 1, NULL, NULL, 0", "-"},
      {"a service by its own kind", 4, "'S', 1, 1, 1, NULL, NULL, 0", "9/9"},
      {"without the optional flag", 1, "'P', 1, 0, 0, CURRENT_DATE, CURRENT_DATE", "157/172"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(f.Busca(c.produto, c.resto), c.busca);
  }
  EXPECT_EQ(RetornaEstoqueTotal(*f.dm, 2, 1, 1), Currency());
  EXPECT_EQ(RetornaEstoqueTotal(*f.dm, 99, 1, 1), Currency());

  // The grade lookup of the registers selects the stock of each grade child in its column list.
  f.Sql("INSERT INTO PRODUTO_GRADE (IDGRADE, IDPRODUTO) VALUES (2, 1)");
  EXPECT_EQ(
      f.Valor("SELECT (SELECT ESTOQUE FROM BUSCA_PRODUTOS(P1.CODIGO, P1.ITEM, 1, 0, 0, CURRENT_DATE, "
              "CURRENT_DATE)) AS ESTOQUE FROM PRODUTO_GRADE PG INNER JOIN PRODUTOS P1 ON PG.IDPRODUTO = P1.CODIGO "
              "WHERE PG.IDGRADE = 2"),
      Currency(157));

  // A stock too large to sum makes the procedure fail: the total is 0.
  f.Estoque(2, 1, C("900000000000000"));
  f.Estoque(2, 2, C("900000000000000"));
  EXPECT_EQ(RetornaEstoqueTotal(*f.dm, 2, 1, 0), Currency());
  EXPECT_TRUE(f.seam.Shown().empty());
}

TEST(BUSCAESTOQUE, ReportsReadTheStockOfTheWindowsCompanyAndLocation)
{
  BuscaFixture f;
  TRelatorio rel(*f.dm);
  rel.LimpaVarRel(TJanelaRelatorio{1, 0, 2, ""});
  EXPECT_EQ(rel.frxRelatorio.Evaluate("BUSCAESTOQUE(1)").AsCurrency(), Currency(55));
  rel.LimpaVarRel(TJanelaRelatorio{2, 0, 3, ""});
  EXPECT_EQ(rel.frxRelatorio.Evaluate("BuscaEstoque(1)").AsCurrency(), Currency(7));
  rel.LimpaVarRel();
  EXPECT_EQ(rel.frxRelatorio.Evaluate("BUSCAESTOQUE(1)").AsCurrency(), Currency(165)) << "the profile's company";
}

TEST(ContaProcessosPorNome, CountsTheRunningCopiesOfAnExecutableWhateverTheCase)
{
  // Two copies of a program under a name of this test's own.
  const std::string pasta =
      std::filesystem::temp_directory_path().string() + "/quelvar-conta-" + std::to_string(getpid());
  std::filesystem::create_directories(pasta);
  const std::string nome = "QuelvarConta" + std::to_string(getpid());
  const std::string programa = pasta + "/" + nome;
  std::filesystem::copy_file("/bin/sleep", programa, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
  EXPECT_EQ(ContaProcessosPorNome(nome), 0);

  std::vector<pid_t> filhos;
  for (int i = 0; i < 2; ++i) {
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(programa.c_str()), const_cast<char*>("30"), nullptr};
    ASSERT_EQ(posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv, environ), 0);
    filhos.push_back(pid);
  }
  std::string maiusculas = nome, minusculas = nome;
  std::transform(maiusculas.begin(), maiusculas.end(), maiusculas.begin(), ::toupper);
  std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(), ::tolower);
  EXPECT_EQ(ContaProcessosPorNome(nome), 2);
  EXPECT_EQ(ContaProcessosPorNome(maiusculas), 2);
  EXPECT_EQ(ContaProcessosPorNome(minusculas), 2);
  EXPECT_EQ(ContaProcessosPorNome(nome + "X"), 0) << "the whole name, not a part of it";
  EXPECT_EQ(ContaProcessosPorNome(nome.substr(0, nome.size() - 1)), 0);
  EXPECT_EQ(ContaProcessosPorNome(programa), 0) << "a file name, not a path";

  for (pid_t pid : filhos) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(ContaProcessosPorNome(nome), 0);
  std::filesystem::remove_all(pasta);
}

TEST(CarregaListaPDVs, AllTerminalsFirstThenEachTerminalOnce)
{
  TEstoqueFixture f;
  TArrNomePC lista{{"VELHO"}};
  CarregaListaPDVs(*f.dm, lista);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].NomePC, "<TODOS OS PDVs>");

  for (const char* pdv : {"'CAIXA2'", "'CAIXA1'", "NULL", "'CAIXA2'"})
    f.Sql(std::string("INSERT INTO NF (PDV) VALUES (") + pdv + ")");
  CarregaListaPDVs(*f.dm, lista);
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0].NomePC, "<TODOS OS PDVs>");
  std::vector<std::string> nomes{lista[1].NomePC, lista[2].NomePC};
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"CAIXA1", "CAIXA2"}));
}

TEST(VerificaConfigEmpresa, TrueOnlyWhenTheKindsSwitchIsOne)
{
  struct Caso {
    int tipo;
    const char* coluna;
    int valor;
    bool resultado;
  };
  const Caso casos[] = {
      {0, "NFE_GERAAUT", 1, true},   {0, "NFE_GERAAUT", 2, false},   {1, "G_USERLOGADO", 1, true},
      {1, "G_USERLOGADO", 0, false}, {2, "G_IMPRIMECAIXA", 1, true}, {2, "G_IMPRIMECAIXA", 2, false},
      {3, "NFE_GERAAUT", 1, false},  {-1, "NFE_GERAAUT", 1, false},
  };
  TEstoqueFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipo) + " " + c.coluna + " " + std::to_string(c.valor));
    f.Sql("UPDATE CONFIG SET NFE_GERAAUT = 0, G_USERLOGADO = 0, G_IMPRIMECAIXA = 0");
    f.Sql(std::string("UPDATE CONFIG SET ") + c.coluna + " = " + std::to_string(c.valor) + " WHERE IDEMPRESA = 1");
    EXPECT_EQ(VerificaConfigEmpresa(*f.dm, c.tipo, 1), c.resultado);
    EXPECT_FALSE(VerificaConfigEmpresa(*f.dm, c.tipo, 2)) << "the other company";
    EXPECT_FALSE(VerificaConfigEmpresa(*f.dm, c.tipo, 9)) << "a company without settings";
  }
}

TEST(TrocaCaracteresEspeciais, KeepsLettersDigitsAndSpacesAndTheLength)
{
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Ação", "Acao"},
      {"ÇÃO é ü Ñ", "CAO e u N"},
      {"1º/2ª", "1  2 "},
      {"R$ 5,00-x", "R  5 00 x"},
      {"ß€Æ", "   "},
      {"a\xff" "b", "a b"},
      {"\xc3", " "},
      {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(TrocaCaracteresEspeciais(c.texto), c.esperado);
  }
}

TEST(VerificaLimiteCaixa, ADrawerAtTheLimitAsksForAWithdrawal)
{
  TEstoqueFixture f;
  // Operation 1 .. 15 has TIPO 0 .. 14.
  for (int tipo = 0; tipo <= 14; ++tipo)
    f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (" + std::to_string(tipo + 1) + ", 'OP', " +
          std::to_string(tipo) + ")");
  // Period 1: 100 + 50 in, 30 out, 999 of a kind that does not count: 120 in the drawer.
  for (const char* m : {"1, 1, 100", "1, 11, 50", "1, 6, 30", "1, 4, 999", "2, 1, 5000"})
    f.Sql(std::string("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (") + m + ")");
  struct Caso {
    const char* nome;
    const char* limite;
    int caixa;
    bool resultado;
  };
  const Caso casos[] = {
      {"balance equal to the limit", "120", 1, false},
      {"balance above the limit", "100", 1, false},
      {"balance below the limit", "120.01", 1, true},
      {"no limit", "0", 1, true},
      {"a negative limit", "-5", 1, true},
      {"no open period", "10", 0, true},
      {"a period without movements", "10", 3, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta(std::string("FIN_VALORBLOQUEIOCAIXA = ") + c.limite);
    EXPECT_EQ(VerificaLimiteCaixa(*f.dm, *f.config, c.caixa), c.resultado);
  }
  // Every kind that adds or takes counts: a withdrawal brings the drawer below the limit.
  f.Ajusta("FIN_VALORBLOQUEIOCAIXA = 120");
  f.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (1, 8, 0.01)");
  EXPECT_TRUE(VerificaLimiteCaixa(*f.dm, *f.config, 1));
  for (int op : {3, 5, 7, 11, 12})
    f.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (1, " + std::to_string(op) + ", 1)");
  for (int op : {9, 10})
    f.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (1, " + std::to_string(op) + ", 1)");
  EXPECT_FALSE(VerificaLimiteCaixa(*f.dm, *f.config, 1)) << "120 - 0.01 + 5 - 2";
}

}  // namespace consultas_venda_teste
