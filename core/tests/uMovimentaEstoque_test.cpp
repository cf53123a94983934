#include "core/documents/uMovimentaEstoque.h"

#include "core/tests/uEstoqueTestSupport.h"
#include "core/tests/uPersistenceTestSupport.h"

#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uLoginLogic.h"

#include "platform/db/Transaction.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace estoque_test;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TShownMessage;

namespace {

const std::array<const char*, 6> kColunas{"ESTOQUE", "VENDASSNF", "VENDASDAV", "VENDASPEDIDO", "VENDASPRE", "VENDASOS"};
using TMovimentos = std::array<int, 6>;  // expected change of each column of kColunas

Currency C(const char* texto) { return Currency::Parse(texto); }

// Every stock row starts at 10, 20, 30, 40, 50, 60 (the columns of kColunas) and every product's
// ICMS-ST data at 99, so that a column moved or written shows.
class MovimentoFixture : public TEstoqueFixture {
public:
  MovimentoFixture()
  {
    // The production of a sale, recorded so that the test sees what it was given; it answers two
    // rows and the first one counts.
    Sql("CREATE TABLE PRODUCAO_TESTE (PRODUTO INTEGER, QUANTIDADE NUMERIC(18,4), FUNCIONARIO INTEGER, "
        "LOCALESTOQUE INTEGER, NF INTEGER)");
    Sql("CREATE OR ALTER PROCEDURE EXEC_INDUSTRIALIZACAO (PARAM_PRODUTO INTEGER, PARAM_QUANTIDADE NUMERIC(18,4), "
        "PARAM_FUNCIONARIO INTEGER, PARAM_LOCALESTOQUE INTEGER, PARAM_IDNF INTEGER) RETURNS (RET_IDPRODUCAO INTEGER) "
        "AS BEGIN "
        "INSERT INTO PRODUCAO_TESTE VALUES (:PARAM_PRODUTO, :PARAM_QUANTIDADE, :PARAM_FUNCIONARIO, "
        ":PARAM_LOCALESTOQUE, :PARAM_IDNF); "
        "RET_IDPRODUCAO = 700 + PARAM_PRODUTO; SUSPEND; RET_IDPRODUCAO = 1; SUSPEND; END");
  }
  void ProdutoComEstoque(int codigo, const char* unidade, const char* unSaida, Currency fator, int secundario = 0,
                         int gradePai = 0)
  {
    Produto(
        codigo,
        "UNIDADE, UNSAIDA, FATORCONVERSAO, ESTOQUESECUNDARIO, GRADE_PAI, PRECO, CUSTOVENDA, CUSTOMEDIO, "
        "CUSTOREPOSICAO, CUSTOORIGINAL, MARGEMLUCRO, ULTIMACOMPRA, BASESTRETIDO, ALIQUOTASTRETIRDO, "
        "VALORICMSSUBISTITUTO, VALORICMSSTRETIDO",
        {Variant(unidade), Variant(unSaida), Variant(fator), Variant(secundario), Variant(gradePai), Variant(C("12.5")),
         Variant(C("8.1")), Variant(C("7.2")), Variant(C("7.3")), Variant(C("6.4")), Variant(C("35")),
         Variant(EncodeDateTime(2024, 3, 5, 10, 0, 0, 0)), Variant(99), Variant(99), Variant(99), Variant(99)});
    Estoque(codigo, 1, 10, 20, 30, 40, 50, 60);
  }
  void Documento(int codigo, const char* tipo, const char* modelo, int local = 1)
  {
    Grava(
        "INSERT INTO NF (CODIGO, TIPO, MODELO, CANCELADA, IDLOCALESTOQUE, FUNCIONARIO) VALUES (:C, :T, :M, 0, :L, 500)",
        {Variant(codigo), Variant(tipo), Variant(modelo), Variant(local)});
  }
  void Item(int nf, int produto, Currency quantidade, int atualiza = 1, int cancelado = 0, Currency baseST = {},
            Currency valorST = {}, Currency aliquotaST = {}, Currency icms = {})
  {
    Grava(
        "INSERT INTO NF_PRODUTOS (IDNF, CODIGOPRODUTO, QUANTIDADE, ATUALIZAESTOQUE, CANCELADOITEM, BASEICMSST, "
        "VALORICMSST, ALIQUOTAICMSST, VALORICMS) VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :I)",
        {Variant(nf), Variant(produto), Variant(quantidade), Variant(atualiza), Variant(cancelado), Variant(baseST),
         Variant(valorST), Variant(aliquotaST), Variant(icms)});
  }
  Currency Coluna(int produto, const std::string& coluna, int local = 1)
  {
    return Valor("SELECT " + coluna + " FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = " + std::to_string(produto) +
                 " AND IDLOCALESTOQUE = " + std::to_string(local));
  }
  Currency ST(int produto, const std::string& coluna)
  {
    return Valor("SELECT " + coluna + " FROM PRODUTOS WHERE CODIGO = " + std::to_string(produto));
  }
};

}  // namespace

TEST(MovimentaEstoqueNF, MovesTheColumnsOfTheKindAndModelAndWritesTheItemsSnapshot)
{
  struct Caso {
    const char* nome;
    const char* tipo;
    const char* modelo;
    const char* quantidade;
    int atualiza, cancelado;
    const char* unidade;
    const char* unSaida;
    const char* fator;
    int secundario, gradePai;
    TMovimentos movimento;
    bool produz;         // the production procedure ran for the item
    const char* baseST;  // ST data of the item: base, value, rate, ICMS ("0": none)
    const char* valorST;
    const char* icms;
    const char* esperadoBaseST;  // BASESTRETIDO, VALORICMSSTRETIDO, VALORICMSSUBISTITUTO afterwards
    const char* esperadoValorST;
    const char* esperadoICMS;
  };
  const Caso casos[] = {
      {"sale of 3", "SP", "65", "3", 1, 0, "UN", "UN", "1", 0, 0, {-3, 0, 0, 0, 0, 0}, true, "0", "0", "0", "99", "99",
       "99"},
      {"cancelled item of a sale", "SP", "65", "3", 1, 1, "UN", "UN", "1", 0, 0, {}, true, "0", "0", "0", "99", "99",
       "99"},
      {"sale item that moves no stock", "SP", "55", "3", 0, 0, "UN", "UN", "1", 0, 0, {}, true, "0", "0", "0", "99",
       "99", "99"},
      {"non-fiscal sale", "SP", "02", "3", 1, 0, "UN", "UN", "1", 0, 0, {0, -3, 0, 0, 0, 0}, true, "0", "0", "0", "99",
       "99", "99"},
      {"sale of a boxed product, unconverted", "SP", "65", "2", 1, 0, "UN", "CX", "12", 0, 0, {-2, 0, 0, 0, 0, 0}, true,
       "0", "0", "0", "99", "99", "99"},
      {"exit return", "DE", "55", "2", 1, 0, "UN", "UN", "1", 0, 0, {-2, 0, 0, 0, 0, 0}, false, "0", "0", "0", "99",
       "99", "99"},
      {"purchase of 2 boxes of 12 with ST", "EP", "55", "2", 1, 0, "UN", "CX", "12", 0, 0, {24, 0, 0, 0, 0, 0}, false,
       "240", "48", "24", "10", "2", "1"},
      {"purchase in the stock unit with ST", "ET", "01", "4", 1, 0, "KG", "KG", "12", 0, 0, {4, 0, 0, 0, 0, 0}, false,
       "100", "10", "8", "25", "2.5", "2"},
      {"purchase with ST base but no ST value", "EP", "55", "2", 1, 0, "UN", "UN", "1", 0, 0, {2, 0, 0, 0, 0, 0}, false,
       "50", "0", "9", "99", "99", "99"},
      {"purchase of boxes without a factor keeps the ST data", "EP", "55", "2", 1, 0, "UN", "CX", "0", 0, 0, {}, false,
       "50", "5", "9", "99", "99", "99"},
      {"non-fiscal entry in boxes", "DS", "02", "2", 1, 0, "UN", "CX", "12", 0, 0, {0, 24, 0, 0, 0, 0}, false, "0", "0",
       "0", "99", "99", "99"},
      {"entry item that moves no stock", "EP", "55", "2", 0, 0, "UN", "UN", "1", 0, 0, {}, false, "240", "48", "24",
       "99", "99", "99"},
      {"cancelled entry item still moves", "EP", "55", "2", 1, 1, "UN", "UN", "1", 0, 0, {2, 0, 0, 0, 0, 0}, false, "0",
       "0", "0", "99", "99", "99"},
      {"quotation", "OR", "90", "5", 0, 1, "UN", "UN", "1", 0, 0, {0, 0, 5, 0, 0, 0}, false, "0", "0", "0", "99", "99",
       "99"},
      {"order", "OR", "91", "5", 0, 0, "UN", "UN", "1", 0, 0, {0, 0, 0, 5, 0, 0}, false, "0", "0", "0", "99", "99",
       "99"},
      {"pre-sale", "OR", "92", "5", 1, 0, "UN", "CX", "12", 0, 0, {0, 0, 0, 0, 5, 0}, false, "0", "0", "0", "99", "99",
       "99"},
      {"service order", "OR", "93", "5", 1, 0, "UN", "UN", "1", 0, 0, {0, 0, 0, 0, 0, 5}, false, "0", "0", "0", "99",
       "99", "99"},
      {"pre-sale document of model 94", "OR", "94", "5", 1, 0, "UN", "UN", "1", 0, 0, {}, false, "0", "0", "0", "99",
       "99", "99"},
      {"a kind that moves nothing", "XX", "65", "5", 1, 0, "UN", "UN", "1", 0, 0, {}, false, "0", "0", "0", "99", "99",
       "99"},
      {"a model code compared exactly", "SP", "65 ", "5", 1, 0, "UN", "UN", "1", 0, 0, {}, true, "0", "0", "0", "99",
       "99", "99"},
      {"product with secondary stock", "SP", "65", "3", 1, 0, "UN", "UN", "1", 7, 0, {}, true, "0", "0", "0", "99",
       "99", "99"},
      {"member of a grid", "EP", "55", "3", 1, 0, "UN", "UN", "1", 0, 9, {}, false, "100", "10", "8", "99", "99", "99"},
  };
  MovimentoFixture f;
  int codigo = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ++codigo;
    f.ProdutoComEstoque(codigo, c.unidade, c.unSaida, C(c.fator), c.secundario, c.gradePai);
    f.Documento(codigo, c.tipo, c.modelo);
    f.Item(codigo, codigo, C(c.quantidade), c.atualiza, c.cancelado, C(c.baseST), C(c.valorST), C("18"), C(c.icms));

    ASSERT_TRUE(MovimentaEstoqueNF(*f.dm, codigo));

    for (size_t i = 0; i < kColunas.size(); ++i) {
      EXPECT_EQ(f.Coluna(codigo, kColunas[i]), Currency(static_cast<int>(10 * (i + 1)) + c.movimento[i]))
          << kColunas[i];
    }
    EXPECT_EQ(f.ST(codigo, "BASESTRETIDO"), C(c.esperadoBaseST));
    EXPECT_EQ(f.ST(codigo, "VALORICMSSTRETIDO"), C(c.esperadoValorST));
    EXPECT_EQ(f.ST(codigo, "VALORICMSSUBISTITUTO"), C(c.esperadoICMS));
    EXPECT_EQ(f.ST(codigo, "ALIQUOTASTRETIRDO"), C(std::string(c.esperadoBaseST) == "99" ? "99" : "18"));

    // The snapshot: the product and its stock row as they were before the item moved them.
    const std::string item = " FROM NF_PRODUTOS WHERE IDNF = " + std::to_string(codigo);
    EXPECT_EQ(f.Texto("SELECT TIPONF" + item), c.tipo);
    EXPECT_EQ(f.Inteiro("SELECT CANCELADA" + item), 0);
    EXPECT_EQ(f.Valor("SELECT ESTOQUEANTERIOR" + item), Currency(10));
    EXPECT_EQ(f.Valor("SELECT ESTOQUEANTERIORNF" + item), Currency(20));
    EXPECT_EQ(f.Valor("SELECT VALORUNATUAL" + item), C("12.5"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_PRECO" + item), C("12.5"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_CUSTOVENDA" + item), C("8.1"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_CUSTOMEDIO" + item), C("7.2"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_CUSTOREPOSICAO" + item), C("7.3"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_CUSTOORIGINAL" + item), C("6.4"));
    EXPECT_EQ(f.Valor("SELECT ULTIMO_MARGEMVENDA" + item), C("35"));
    EXPECT_EQ(f.Le("SELECT ULTIMO_DATACOMPRA" + item).AsDateTime(), EncodeDateTime(2024, 3, 5, 10, 0, 0, 0));
    EXPECT_EQ(f.Inteiro("SELECT IDPRODUCAO" + item), c.produz ? 700 + codigo : 0);
    const std::string producao = " FROM PRODUCAO_TESTE WHERE NF = " + std::to_string(codigo);
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*)" + producao), c.produz ? 1 : 0);
    if (c.produz) {
      EXPECT_EQ(f.Inteiro("SELECT PRODUTO" + producao), codigo);
      EXPECT_EQ(f.Valor("SELECT QUANTIDADE" + producao), C(c.quantidade));
      EXPECT_EQ(f.Inteiro("SELECT FUNCIONARIO" + producao), 500);
      EXPECT_EQ(f.Inteiro("SELECT LOCALESTOQUE" + producao), 1);
    }
  }
}

TEST(MovimentaEstoqueNF, ItemsOfOneDocumentSeeEachOthersMovesAndAnEmptyPurchaseDateKeepsTheItems)
{
  MovimentoFixture f;
  f.ProdutoComEstoque(1, "UN", "UN", 1);
  f.Grava("UPDATE PRODUTOS SET ULTIMACOMPRA = NULL WHERE CODIGO = 1");
  f.Documento(10, "SP", "65");
  f.Item(10, 1, 3);
  f.Item(10, 1, 2);
  f.Grava("UPDATE NF_PRODUTOS SET ULTIMO_DATACOMPRA = '2020-01-02' WHERE IDNF = 10");
  f.Grava("UPDATE NF SET CANCELADA = 1 WHERE CODIGO = 10");

  ASSERT_TRUE(MovimentaEstoqueNF(*f.dm, 10));
  EXPECT_EQ(f.Coluna(1, "ESTOQUE"), Currency(5));
  EXPECT_EQ(f.Valor("SELECT ESTOQUEANTERIOR FROM NF_PRODUTOS WHERE IDNF = 10 ORDER BY CODIGO ROWS 1"), Currency(10));
  EXPECT_EQ(f.Valor("SELECT ESTOQUEANTERIOR FROM NF_PRODUTOS WHERE IDNF = 10 ORDER BY CODIGO ROWS 2 TO 2"),
            Currency(7));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = 10 AND CANCELADA = 1"), 2);
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM NF_PRODUTOS WHERE IDNF = 10 AND ULTIMO_DATACOMPRA = '2020-01-02'"), 2);
}

TEST(MovimentaEstoqueNF, AFailureLeavesEveryColumnAsItWas)
{
  struct Caso {
    const char* nome;
    int nf;            // the document moved
    const char* erro;  // the message expected
  };
  const Caso casos[] = {
      {"a product without stock at the document's location", 20, "Produto 2 não encontrado no local de estoque 1."},
      {"a document that does not exist", 999, "NF 999 não encontrada."},
  };
  MovimentoFixture f;
  f.ProdutoComEstoque(1, "UN", "UN", 1);
  f.Produto(2);
  f.Estoque(2, 2, 10);  // only at location 2
  f.Documento(20, "EP", "55");
  f.Item(20, 1, 3, 1, 0, 90, 9, 18, 5);
  f.Item(20, 2, 3);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Work the screen left pending in the main transaction is kept: it is committed first.
    f.dm->AbreConexao();
    db::Query pendente(f.dm->FDConnection1, &f.dm->FDTransaction1);
    pendente.SQL("UPDATE PRODUTOS SET DESCRICAO = 'PENDENTE' WHERE CODIGO = 2");
    pendente.ExecSQL();
    try {
      MovimentaEstoqueNF(*f.dm, c.nf);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.erro);
    }
    EXPECT_TRUE(f.dm->FDTransaction1.Active());
    EXPECT_EQ(f.Texto("SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = 2"), "PENDENTE");
    EXPECT_EQ(f.Coluna(1, "ESTOQUE"), Currency(10));
    EXPECT_EQ(f.ST(1, "BASESTRETIDO"), Currency(99));
    EXPECT_TRUE(f.Le("SELECT ESTOQUEANTERIOR FROM NF_PRODUTOS WHERE IDNF = 20 ORDER BY CODIGO ROWS 1").IsNull());
  }
}

TEST(MovimentaEstoqueNF, InTheCallersTransactionTheCallerCommits)
{
  MovimentoFixture f;
  f.ProdutoComEstoque(1, "UN", "UN", 1);
  f.Documento(30, "SP", "65");
  f.Item(30, 1, 4);
  db::Connection venda(f.base.Params());
  for (bool confirma : {false, true}) {
    SCOPED_TRACE(confirma ? "committed" : "rolled back");
    db::TTransactionScope t(venda);
    MovimentaEstoqueNF(t.GetTransaction(), 30);
    EXPECT_EQ(f.Coluna(1, "ESTOQUE"), Currency(10)) << "nothing is committed by the movement itself";
    if (confirma) t.Commit();
  }
  EXPECT_EQ(f.Coluna(1, "ESTOQUE"), Currency(6));
}

// The counter records one sale after another on its own connection, whose statements stay prepared:
// each document sees what the ones before it moved, a repeated product what its earlier items moved,
// and a document that failed and was rolled back leaves nothing behind for the next one.
TEST(MovimentaEstoqueNF, DocumentsOneAfterAnotherOnOneConnection)
{
  MovimentoFixture f;
  f.ProdutoComEstoque(1, "UN", "UN", 1);
  f.Produto(2);
  f.Estoque(2, 2, 10);  // only at location 2
  f.Documento(40, "EP", "55");
  f.Item(40, 1, 3);
  f.Item(40, 1, 2);
  f.Documento(41, "EP", "55");
  f.Item(41, 1, 4);
  f.Item(41, 2, 1);
  f.Documento(42, "DE", "55");
  f.Item(42, 1, 6);
  f.Item(42, 1, 1);
  const struct {
    int nf;
    bool falha;
    Currency estoque;                   // product 1 after it
    std::vector<Currency> anteriores;   // each item's ESTOQUEANTERIOR
  } passos[] = {
      {40, false, Currency(15), {Currency(10), Currency(13)}},
      {41, true, Currency(15), {}},
      {42, false, Currency(8), {Currency(15), Currency(9)}},
  };
  TFDConnectionMorv conexao(persistence_test::BancoDeTeste(f.base.Path()));
  for (const auto& p : passos) {
    SCOPED_TRACE(p.nf);
    conexao.StartTransaction();
    try {
      MovimentaEstoqueNF(conexao, p.nf);
      conexao.Commit();
      EXPECT_FALSE(p.falha);
    } catch (const Exception& e) {
      conexao.Rollback();
      EXPECT_TRUE(p.falha) << e.Message();
    }
    EXPECT_EQ(f.Coluna(1, "ESTOQUE"), p.estoque);
    for (size_t i = 0; i < p.anteriores.size(); ++i)
      EXPECT_EQ(f.Valor("SELECT ESTOQUEANTERIOR FROM NF_PRODUTOS WHERE IDNF = " + std::to_string(p.nf) +
                        " ORDER BY CODIGO ROWS " + std::to_string(i + 1) + " TO " + std::to_string(i + 1)),
                p.anteriores[i]);
  }
  EXPECT_TRUE(f.Le("SELECT ESTOQUEANTERIOR FROM NF_PRODUTOS WHERE IDNF = 41 ORDER BY CODIGO ROWS 1").IsNull());
}

TEST(ProdutoEhGrade, TrueOnlyForAMemberOfAGrid)
{
  TEstoqueFixture f;
  f.Produto(1, "GRADE_PAI", {Variant(5)});
  f.Produto(2, "GRADE_PAI", {Variant(0)});
  f.Produto(3, "GRADE_PAI", {Variant()});
  EXPECT_TRUE(ProdutoEhGrade(*f.dm, 1));
  EXPECT_FALSE(ProdutoEhGrade(*f.dm, 2));
  EXPECT_FALSE(ProdutoEhGrade(*f.dm, 3));
  EXPECT_FALSE(ProdutoEhGrade(*f.dm, 4));
  f.dm->FDConnection1.Params().Database = f.base.Path() + ".nao-existe";
  f.dm->FDConnection1.Disconnect();
  EXPECT_FALSE(ProdutoEhGrade(*f.dm, 1));
}

namespace {

// Users of company 1: 5 CAIXA (no rights), 6 GERENTE (every right). Product 1 controls its stock:
// fiscal stock 2 (company 1's first row, by its location), available 2 + non-fiscal 1 at location 1;
// company 2 holds 50 of it.
class VerificaFixture : public TEstoqueFixture {
public:
  VerificaFixture()
  {
    for (auto [codigo, nome] : {std::pair{5, "CAIXA"}, std::pair{6, "GERENTE"}})
      Grava(
          "INSERT INTO USUARIOS (CODIGO, USUARIO, SENHA, IDEMPRESA, ATIVO, PERMITESEMSENHA, IDPESSOA) "
          "VALUES (:C, :N, :S, 1, 1, 0, :P)",
          {Variant(codigo), Variant(nome), Variant(GeraHashSenha(nome)), Variant(codigo * 100)});
    Sql("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (6, 0, 1)");
    Produto(1, "CONTROLAESTOQUE", {Variant(1)});
    Produto(2, "CONTROLAESTOQUE", {Variant(0)});
    Estoque(1, 1, 2, 1);
    Estoque(1, 3, 50);  // company 2's
    TPermissoesEspeciais::ZeraFalhas();
    permissoes.Espera = [](std::chrono::seconds) {};
  }
  TPermissoesEspeciais permissoes{*dm, mensagem, {5, 500, 1, false}};
  TAmbienteEstoque ambiente{*dm, *config, permissoes, 1};
};

}  // namespace

TEST(VerificaEstoqueProduto, PassesWarnsAsksOrRefusesByTheCompanysSwitches)
{
  const std::string kBloqueio =
      "Produto: 1 com estoque abaixo do permitido, e configuração marcada para bloquear sem pedir senha. Reveja as "
      "configurações da empresa caso queira liberar ou ajuste o estoque.";
  const std::string kAvisoContabil = "Produto: 1 com estoque contábil insuficiente para esta venda";
  struct Caso {
    const char* nome;
    const char* config;  // company 1's settings
    int produto;
    uint8_t tipo;
    const char* quantidade;
    bool fiscal;
    int direito;           // the special right asked for; 0 none
    const char* pergunta;  // the question of the release ("" none)
    bool concede;          // the supervisor's answer when asked
    bool resultado;
    std::string aviso;  // the warning shown ("" none)
  };
  const Caso casos[] = {
      {"stock not controlled by the company", "NFE_ESTOQUENEGATIVO = 0", 1, 2, "9", true, 0, "", false, true, ""},
      {"product without stock control", "NFE_ESTOQUENEGATIVO = 1", 2, 2, "9", true, 0, "", false, true, ""},
      {"stock ending at 0", "NFE_ESTOQUENEGATIVO = 1", 1, 2, "3", false, 0, "", false, true, ""},
      {"a kind other than sale or pre-sale", "NFE_ESTOQUENEGATIVO = 1", 1, 3, "9", false, 0, "", false, true, ""},
      {"below 0 without release by password", "NFE_ESTOQUENEGATIVO = 1", 1, 2, "4", false, 0, "", false, false,
       kBloqueio},
      {"sale released by password, granted", "NFE_ESTOQUENEGATIVO = 1, G_LIBERANFCOMSENHA = 1", 1, 2, "4", false, 53,
       "Produto: 1 com estoque abaixo do permitido.", true, true, ""},
      {"sale released by password, refused", "NFE_ESTOQUENEGATIVO = 1, G_LIBERANFCOMSENHA = 1", 1, 2, "4", false, 53,
       "Produto: 1 com estoque abaixo do permitido.", false, false, ""},
      {"pre-sale released by password", "NFE_ESTOQUENEGATIVO = 1, G_LIBERADAVCOMSENHA = 1", 1, 5, "4", false, 53,
       "Produto: 1 com estoque abaixo do permitido.", true, true, ""},
      {"pre-sale where only sales are released", "NFE_ESTOQUENEGATIVO = 1, G_LIBERANFCOMSENHA = 1", 1, 5, "4", false, 0,
       "", false, false, kBloqueio},
      {"fiscal stock blocking: right 100 decides", "NFE_ESTOQUENEGATIVO = 1, PROD_BLOQUEIAESTOQUEFISCALZERO = 1", 1, 2,
       "3", true, 100, "Produto: 1 com estoque CONTÁBIL abaixo do permitido.", true, true, ""},
      {"fiscal stock blocking, refused, physical stock not asked",
       "NFE_ESTOQUENEGATIVO = 1, PROD_BLOQUEIAESTOQUEFISCALZERO = 1, G_LIBERANFCOMSENHA = 1", 1, 2, "9", true, 100,
       "Produto: 1 com estoque CONTÁBIL abaixo do permitido.", false, false, ""},
      {"fiscal stock ending at 0", "NFE_ESTOQUENEGATIVO = 1, PROD_BLOQUEIAESTOQUEFISCALZERO = 1", 1, 2, "2", true, 0,
       "", false, true, ""},
      {"fiscal stock warning, physical stock enough", "NFE_ESTOQUENEGATIVO = 1, PROD_AVISAESTOQUEFISCALABAIXO = 1", 1,
       2, "3", true, 0, "", false, true, kAvisoContabil},
      {"fiscal switches on a sale that is not fiscal", "NFE_ESTOQUENEGATIVO = 1, PROD_BLOQUEIAESTOQUEFISCALZERO = 1", 1,
       2, "3", false, 0, "", false, true, ""},
      {"fiscal switches on a pre-sale", "NFE_ESTOQUENEGATIVO = 1, PROD_BLOQUEIAESTOQUEFISCALZERO = 1", 1, 5, "3", true,
       0, "", false, true, ""},
  };
  VerificaFixture f;
  const std::string todos =
      "NFE_ESTOQUENEGATIVO = 0, PROD_BLOQUEIAESTOQUEFISCALZERO = 0, PROD_AVISAESTOQUEFISCALABAIXO = 0, "
      "G_LIBERANFCOMSENHA = 0, G_LIBERADAVCOMSENHA = 0";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Ajusta(todos);
    f.Ajusta(c.config);
    f.seam = TScriptedMessages();
    if (c.direito) {
      if (c.concede)
        f.seam.AnswerText("GERENTE").AnswerText("GERENTE");
      else
        f.seam.AnswerClose();
    }
    const int liberacoes = f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO");

    EXPECT_EQ(
        VerificaEstoqueProduto(f.ambiente, 1, c.produto, c.tipo, Currency::Parse(c.quantidade), Now(), Now(), c.fiscal),
        c.resultado);

    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    std::vector<const TShownMessage*> perguntas, avisos;
    for (const TShownMessage& s : f.seam.Shown())
      (s.Call == TShownMessage::TCall::Prompt ? perguntas : avisos).push_back(&s);
    // A granted release asks for the user and the password; a closed dialog only for the user.
    EXPECT_EQ(perguntas.size(), c.direito ? (c.concede ? 2u : 1u) : 0u);
    if (!perguntas.empty()) { EXPECT_EQ(perguntas[0]->Text.rfind(c.pergunta, 0), 0u) << perguntas[0]->Text; }
    if (c.aviso.empty()) {
      EXPECT_TRUE(avisos.empty()) << avisos[0]->Text;
    } else {
      ASSERT_EQ(avisos.size(), 1u);
      EXPECT_EQ(avisos[0]->Text, c.aviso);
      EXPECT_EQ(avisos[0]->Kind, ui::TMessageKind::mkWarning);
    }
    const bool concedido = c.direito && c.concede;
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO"), liberacoes + (concedido ? 1 : 0));
    if (concedido) { EXPECT_EQ(f.Inteiro("SELECT CODIGOLIBERACAO FROM LOG_LIBERACAO ORDER BY ID DESC ROWS 1"), c.direito); }
  }
}

TEST(VerificaEstoqueProduto, TheAvailableStockIsTheMainWindowsLocationForTheGivenCompany)
{
  VerificaFixture f;
  f.Ajusta("NFE_ESTOQUENEGATIVO = 1");
  f.Estoque(1, 2, 50);  // location 2 of the same company does not count at location 1
  EXPECT_TRUE(VerificaEstoqueProduto(f.ambiente, 1, 1, kTipoVendaNF, 3, Now(), Now(), false));
  EXPECT_FALSE(VerificaEstoqueProduto(f.ambiente, 1, 1, kTipoVendaNF, 4, Now(), Now(), false));
  f.ambiente.LocalEstoque = 2;
  EXPECT_TRUE(VerificaEstoqueProduto(f.ambiente, 1, 1, kTipoVendaNF, 50, Now(), Now(), false));
}
