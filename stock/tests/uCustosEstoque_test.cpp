#include "stock/uCustosEstoque.h"

#include "stock/tests/uStockTestSupport.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace stock_test;

namespace {

using TOpt = std::optional<Currency>;

// Product 10 is the item's product; 57 and 40 are secondary products with 100 and 10 in stock; 58 is
// a product without a stock row at the document's location. Document 500 holds the one item 700.
constexpr int kDoc = 500;
constexpr int kItem = 700;

// The product's four costs: CUSTOMEDIO, CUSTOVENDA, CUSTOREPOSICAO, CUSTOORIGINAL.
struct TCustos {
  TOpt Medio, Venda, Reposicao, Original;
};

struct TCasoCusto {
  const char* Nome;
  TColunas Produto;          // product 10's columns
  Currency Estoque;          // its stock row: ESTOQUE
  Currency VendasSnf;        // and VENDASSNF
  const char* Config;        // the company's settings
  const char* Tipo;          // the document's kind
  Currency Total;            // its VALORTOTAL
  Currency Fora;             // its VALORFORA
  Currency Quantidade;       // the item's QUANTIDADE
  Currency Liquido;          // and VALORLIQUIDO
  TColunas ItemExtra;        // further columns of the item
  bool Resultado;
  TOpt ValorCusto, ValorCustoMedio;  // the item as written
  TCustos Custos;                     // the product as left
  bool UltimaVenda, UltimaCompra;     // stamped
  Currency Estoque10, Estoque57, Estoque40;
};

std::ostream& operator<<(std::ostream& os, const TCasoCusto& c)
{
  return os << c.Nome;
}

const char* const kAjusta = "NFE_AJUSTACUSTO = 1";
const char* const kNaoAjusta = "NFE_AJUSTACUSTO = 0";

const TCasoCusto kCasosCusto[] = {
    {.Nome = "caixa_de_12_comprada",
     .Produto = {{"UNIDADE", "CX"}, {"UNSAIDA", "UN"}, {"FATORCONVERSAO", C("12")}, {"MVAENTRADA", C("30")},
                 {"CUSTOMEDIO", C("8")}, {"CUSTOREPOSICAO", C("7,5")}, {"CUSTOVENDA", C("9")}},
     .Estoque = 6, .Config = kAjusta, .Tipo = "ET", .Total = 240, .Quantidade = 2, .Liquido = 240,
     .Resultado = true, .ValorCusto = C("7,5"), .ValorCustoMedio = C("9,6"),
     .Custos = {C("9,6"), C("13"), C("10"), C("10")}, .UltimaCompra = true,
     .Estoque10 = 6, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "outros_custos_do_documento_rateados",
     .Estoque = 0, .Config = kAjusta, .Tipo = "EP", .Total = 1000, .Fora = 50, .Quantidade = 10, .Liquido = 200,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("21"),
     .Custos = {C("21"), C("21"), C("21"), C("21")},
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "devolucao_de_venda_com_outros_custos_do_item_e_markup",
     .Produto = {{"MVAENTRADA", C("10")}, {"CUSTOMEDIO", C("5")}},
     .Estoque = 4, .Config = kAjusta, .Tipo = "ds", .Total = 100, .Quantidade = 4, .Liquido = 100,
     .ItemExtra = {{"VALOROUTROSVALORES", C("5")}, {"VALOROUTROSST", C("3")}},
     .Resultado = true, .ValorCusto = C("29,7"), .ValorCustoMedio = C("16"),
     .Custos = {C("16"), C("29,7"), C("27"), C("27")},
     .Estoque10 = 4, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "estoque_negativo_custo_medio_da_entrada",
     .Produto = {{"CUSTOMEDIO", C("8")}},
     .Estoque = -4, .Config = kAjusta, .Tipo = "ET", .Total = 50, .Quantidade = 5, .Liquido = 50,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("10"),
     .Custos = {C("10"), C("10"), C("10"), C("10")}, .UltimaCompra = true,
     .Estoque10 = -4, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "sem_ajuste_de_custo_e_custo_sobre_venda",
     .Produto = {{"MVAENTRADA", C("30")}, {"CUSTOMEDIO", C("8")}, {"CUSTOREPOSICAO", C("7")}, {"CUSTOVENDA", C("9")},
                 {"CUSTOORIGINAL", C("6")}},
     .Estoque = 10, .Config = "NFE_AJUSTACUSTO = NULL, PROD_OCUSTOSOBREVENDA = 1", .Tipo = "ET", .Total = 120,
     .Quantidade = 10, .Liquido = 120,
     .Resultado = true, .ValorCusto = C("7"), .ValorCustoMedio = C("10"),
     .Custos = {C("8"), C("9"), C("7"), C("6")}, .UltimaCompra = true,
     .Estoque10 = 10, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "pre_venda_sem_movimento_de_estoque",
     .Produto = {{"MVAENTRADA", C("20")}, {"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = -5, .Config = kAjusta, .Tipo = "OR", .Total = 30, .Quantidade = 2, .Liquido = 30,
     .ItemExtra = {{"ATUALIZAESTOQUE", 0}},
     .Resultado = true, .ValorCusto = C("18"), .ValorCustoMedio = C("15"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt},
     .Estoque10 = -5, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "venda",
     .Produto = {{"CUSTOVENDA", C("4")}, {"CUSTOMEDIO", C("3,5")}, {"CUSTOREPOSICAO", C("3")}},
     .Estoque = 7, .Config = kAjusta, .Tipo = "SP", .Total = 30, .Quantidade = 3, .Liquido = 30,
     .Resultado = true, .ValorCusto = C("12"), .ValorCustoMedio = C("10,5"),
     .Custos = {C("3,5"), C("4"), C("3"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = 7, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "devolucao_de_entrada",
     .Produto = {{"CUSTOVENDA", C("4")}, {"CUSTOMEDIO", C("3,5")}},
     .Estoque = 7, .Config = kAjusta, .Tipo = "DE", .Total = 20, .Quantidade = 2, .Liquido = 20,
     .Resultado = true, .ValorCusto = C("8"), .ValorCustoMedio = C("7"),
     .Custos = {C("3,5"), C("4"), C("0"), std::nullopt},
     .Estoque10 = 7, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "consumo_do_secundario_tira_18_do_57",
     .Produto = {{"ESTOQUESECUNDARIO", 1}, {"PRODUTOSECUNDARIO", 57}, {"FATORSECUNDARIO", C("6")},
                 {"CUSTOVENDA", C("1")}},
     .Estoque = 0, .Config = kAjusta, .Tipo = "SP", .Total = 30, .Quantidade = 3, .Liquido = 30,
     .Resultado = true, .ValorCusto = C("3"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("1"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = 0, .Estoque57 = 82, .Estoque40 = 10},
    {.Nome = "abertura_em_menos_5_abre_uma_unidade",
     .Produto = {{"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = -3, .VendasSnf = -2, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = 9, .Estoque57 = 100, .Estoque40 = 9},
    {.Nome = "abertura_em_menos_24_abre_duas",
     .Produto = {{"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = -24, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 8},
    {.Nome = "abertura_em_zero_abre_nada",
     .Produto = {{"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = 0, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "secundario_de_codigo_1_desliga_as_regras",
     .Produto = {{"ESTOQUESECUNDARIO", 1}, {"PRODUTOSECUNDARIO", 1}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = -5, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = -5, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "fator_0_desliga_as_regras",
     .Produto = {{"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("0")}},
     .Estoque = -5, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0"),
     .Custos = {C("0"), C("0"), C("0"), std::nullopt}, .UltimaVenda = true,
     .Estoque10 = -5, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "documento_de_total_0_custeia_pelo_valor_do_item",
     .Estoque = 0, .Config = kAjusta, .Tipo = "ET", .Total = 0, .Fora = 30, .Quantidade = 5, .Liquido = 50,
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("10"),
     .Custos = {C("10"), C("10"), C("10"), C("10")}, .UltimaCompra = true,
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "metades_arredondadas_para_o_par",
     .Estoque = 0, .Config = kAjusta, .Tipo = "ET", .Total = C("1,237"), .Quantidade = 4, .Liquido = C("1,237"),
     .Resultado = true, .ValorCusto = C("0"), .ValorCustoMedio = C("0,309"),
     .Custos = {C("0,3092"), C("0,3092"), C("0,3092"), C("0,3092")}, .UltimaCompra = true,
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "quantidade_convertida_0_falha_sem_escrever",
     .Produto = {{"UNIDADE", "CX"}, {"UNSAIDA", "UN"}, {"FATORCONVERSAO", C("0")}},
     .Estoque = 0, .Config = kAjusta, .Tipo = "ET", .Total = 50, .Quantidade = 5, .Liquido = 50,
     .Resultado = false, .Custos = {C("0"), C("0"), C("0"), std::nullopt},
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "secundario_sem_estoque_no_local_falha_sem_escrever",
     .Produto = {{"PRODUTOSECUNDARIO", 58}, {"FATORSECUNDARIO", C("12")}},
     .Estoque = -5, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = false, .Custos = {C("0"), C("0"), C("0"), std::nullopt},
     .Estoque10 = -5, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "venda_que_nao_move_estoque_nao_e_custeada",
     .Produto = {{"CUSTOVENDA", C("4")}},
     .Estoque = 0, .Config = kAjusta, .Tipo = "SP", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .ItemExtra = {{"ATUALIZAESTOQUE", 0}},
     .Resultado = true, .Custos = {C("0"), C("4"), C("0"), std::nullopt},
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
    {.Nome = "tipo_desconhecido_nao_e_custeado",
     .Estoque = 0, .Config = kAjusta, .Tipo = "XX", .Total = 10, .Quantidade = 1, .Liquido = 10,
     .Resultado = false, .Custos = {C("0"), C("0"), C("0"), std::nullopt},
     .Estoque10 = 0, .Estoque57 = 100, .Estoque40 = 10},
};

class CustosEstoqueTest : public TEstoqueTest, public ::testing::WithParamInterface<TCasoCusto> {
protected:
  void Monta(const TCasoCusto& c)
  {
    Config(c.Config);
    montagem.StartTransaction();
    Produto(10, c.Produto);
    Estoque(10, c.Estoque, c.VendasSnf);
    for (int p : {57, 40, 58}) Produto(p);
    Estoque(57, 100);
    Estoque(40, 10);
    Documento(kDoc, c.Tipo, c.Total, {{"VALORFORA", c.Fora}});
    Item(kItem, kDoc, 10, c.Quantidade, c.Liquido, c.ItemExtra);
    montagem.Commit();
  }

  // The rows the pass may touch, read in the caller's transaction or as committed.
  struct TLinhas {
    TOpt ValorCusto, ValorCustoMedio;
    TCustos Custos;
    bool UltimaVenda = false, UltimaCompra = false;
    TOpt Estoque10, Estoque57, Estoque40;
  };
  TLinhas Le(db::Transaction* tr)
  {
    db::Connection& c = tr ? conexao : leitura;
    auto v = [&](const std::string& sql) { return Valor(c, sql, tr); };
    auto produto = [&](const char* coluna) { return v(std::string("SELECT ") + coluna + " FROM PRODUTOS WHERE CODIGO = 10"); };
    auto estoque = [&](int p) {
      return v("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = 3 AND IDPRODUTO = " + std::to_string(p));
    };
    auto carimbo = [&](const char* coluna) {
      return v(std::string("SELECT CASE WHEN ") + coluna + " IS NULL THEN NULL ELSE 1 END FROM PRODUTOS WHERE CODIGO = 10")
          .has_value();
    };
    return {v("SELECT VALORCUSTO FROM NF_PRODUTOS WHERE CODIGO = 700"),
            v("SELECT VALORCUSTOMEDIO FROM NF_PRODUTOS WHERE CODIGO = 700"),
            {produto("CUSTOMEDIO"), produto("CUSTOVENDA"), produto("CUSTOREPOSICAO"), produto("CUSTOORIGINAL")},
            carimbo("ULTIMAVENDA"),
            carimbo("ULTIMACOMPRA"),
            estoque(10),
            estoque(57),
            estoque(40)};
  }

  static void EsperaLinhas(const TLinhas& obtido, const TLinhas& esperado)
  {
    EXPECT_EQ(obtido.ValorCusto, esperado.ValorCusto);
    EXPECT_EQ(obtido.ValorCustoMedio, esperado.ValorCustoMedio);
    EXPECT_EQ(obtido.Custos.Medio, esperado.Custos.Medio);
    EXPECT_EQ(obtido.Custos.Venda, esperado.Custos.Venda);
    EXPECT_EQ(obtido.Custos.Reposicao, esperado.Custos.Reposicao);
    EXPECT_EQ(obtido.Custos.Original, esperado.Custos.Original);
    EXPECT_EQ(obtido.UltimaVenda, esperado.UltimaVenda);
    EXPECT_EQ(obtido.UltimaCompra, esperado.UltimaCompra);
    EXPECT_EQ(obtido.Estoque10, esperado.Estoque10);
    EXPECT_EQ(obtido.Estoque57, esperado.Estoque57);
    EXPECT_EQ(obtido.Estoque40, esperado.Estoque40);
  }
};

} // namespace

// Each fixture document gives the exact item, product and stock values; the caller's rollback then
// leaves every row as it was before the pass.
TEST_P(CustosEstoqueTest, GivesTheItemProductAndStockValuesAndARollbackUndoesThem)
{
  const TCasoCusto& c = GetParam();
  Monta(c);
  const TLinhas antes = Le(nullptr);

  EXPECT_EQ(AtualizaCustosEstoqueNF(t, kDoc), c.Resultado);

  {
    SCOPED_TRACE("after the pass");
    EsperaLinhas(Le(&t), {c.ValorCusto, c.ValorCustoMedio, c.Custos, c.UltimaVenda, c.UltimaCompra, c.Estoque10,
                          c.Estoque57, c.Estoque40});
  }
  t.Rollback();
  SCOPED_TRACE("after the rollback");
  EsperaLinhas(Le(nullptr), antes);
}

INSTANTIATE_TEST_SUITE_P(Documentos, CustosEstoqueTest, ::testing::ValuesIn(kCasosCusto),
                         [](const auto& info) { return std::string(info.param.Nome); });

namespace {

// The pre-posting pass on a stored item of product 10 (secondary 40 or 57, with 10 and 100 in stock).
struct TCasoAbertura {
  const char* Nome;
  const char* Tipo;
  TColunas Produto;
  Currency Estoque;       // product 10's ESTOQUE; VENDASSNF is 0
  Currency Quantidade;    // the item's; no item at all when 0
  Currency Estoque10, Estoque57, Estoque40;
};

std::ostream& operator<<(std::ostream& os, const TCasoAbertura& c)
{
  return os << c.Nome;
}

const TColunas kAbre12{{"PRODUTOSECUNDARIO", 40}, {"FATORSECUNDARIO", C("12")}};

const TCasoAbertura kAberturas[] = {
    {"venda_que_deixa_menos_2_abre_uma", "SP", kAbre12, 3, 5, 15, 100, 9},
    {"venda_que_deixa_0_abre_uma", "SP", kAbre12, 5, 5, 17, 100, 9},
    {"falta_de_24_abre_tres", "SP", kAbre12, 0, 24, 36, 100, 7},
    {"venda_com_estoque_que_sobra_nao_abre", "SP", kAbre12, 10, 5, 10, 100, 10},
    {"devolucao_de_entrada_tambem_abre", "DE", kAbre12, 0, 1, 12, 100, 9},
    {"consumo_tira_quantidade_vezes_fator_seja_qual_for_o_estoque", "SP",
     {{"ESTOQUESECUNDARIO", 1}, {"PRODUTOSECUNDARIO", 57}, {"FATORSECUNDARIO", C("6")}}, 50, 3, 50, 82, 10},
    {"entrada_propria_nao_move", "EP", kAbre12, 0, 5, 0, 100, 10},
    {"entrada_de_terceiros_nao_move", "ET", kAbre12, 0, 5, 0, 100, 10},
    {"devolucao_de_venda_nao_move", "DS", kAbre12, 0, 5, 0, 100, 10},
    {"pre_venda_nao_move", "OR", kAbre12, 0, 5, 0, 100, 10},
    {"nota_nova_sem_itens_gravados_nao_move", "SP", kAbre12, -7, 0, -7, 100, 10},
};

class AbreEstoqueSecundarioTest : public TEstoqueTest, public ::testing::WithParamInterface<TCasoAbertura> {};

} // namespace

// The pre-posting pass moves only the secondary stock, by the stock the item leaves behind; it writes
// no cost and no date.
TEST_P(AbreEstoqueSecundarioTest, MovesOnlyTheSecondaryStockOfOutgoingItems)
{
  const TCasoAbertura& c = GetParam();
  Config(kAjusta);
  montagem.StartTransaction();
  Produto(10, c.Produto);
  Estoque(10, c.Estoque);
  for (int p : {57, 40}) Produto(p);
  Estoque(57, 100);
  Estoque(40, 10);
  Documento(kDoc, c.Tipo, 100);
  if (!c.Quantidade.IsZero()) Item(kItem, kDoc, 10, c.Quantidade, 100);
  montagem.Commit();

  EXPECT_TRUE(AbreEstoqueSecundarioNF(t, kDoc));

  auto estoque = [&](int p) {
    return NaTransacao("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = 3 AND IDPRODUTO = " + std::to_string(p));
  };
  EXPECT_EQ(estoque(10), c.Estoque10);
  EXPECT_EQ(estoque(57), c.Estoque57);
  EXPECT_EQ(estoque(40), c.Estoque40);
  EXPECT_EQ(NaTransacao("SELECT VALORCUSTO FROM NF_PRODUTOS WHERE CODIGO = 700"), std::nullopt);
  EXPECT_EQ(NaTransacao("SELECT 1 FROM PRODUTOS WHERE CODIGO = 10 AND ULTIMAVENDA IS NOT NULL"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Documentos, AbreEstoqueSecundarioTest, ::testing::ValuesIn(kAberturas),
                         [](const auto& info) { return std::string(info.param.Nome); });

namespace {

class PassesEstoqueTest : public TEstoqueTest {
protected:
  // A stored sale of 3 units of product 10, whose stock is its secondary product 57 (6 per unit).
  void VendaComConsumo()
  {
    Config(kAjusta);
    Produto(10, {{"ESTOQUESECUNDARIO", 1}, {"PRODUTOSECUNDARIO", 57}, {"FATORSECUNDARIO", C("6")},
                 {"CUSTOVENDA", C("2")}});
    Produto(57);
    Estoque(10, 0);
    Estoque(57, 100);
    Documento(kDoc, "SP", 30);
    Item(kItem, kDoc, 10, 3, 30);
  }
  TOpt Estoque57(db::Transaction* tr)
  {
    return Valor(tr ? conexao : leitura, "SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 57", tr);
  }
};

} // namespace

// A sale recorded again runs the pre-posting pass on its stored items and then the cost pass: its
// secondary stock moves once in that recording, as in the first one, and the items are still costed.
TEST_F(PassesEstoqueTest, AnAlterationMovesTheSecondaryStockOnceAsOneRecordingDoes)
{
  VendaComConsumo();
  ASSERT_TRUE(AtualizaCustosEstoqueNF(t, kDoc));
  t.Commit();
  ASSERT_EQ(Estoque57(nullptr), C("82"));

  Exec(leitura, "UPDATE NF_PRODUTOS SET VALORCUSTO = NULL WHERE CODIGO = 700");
  t.StartTransaction();
  EXPECT_TRUE(AbreEstoqueSecundarioNF(t, kDoc));
  EXPECT_TRUE(AtualizaCustosEstoqueNF(t, kDoc));
  EXPECT_TRUE(AtualizaCustosEstoqueNF(t, kDoc));
  EXPECT_EQ(Estoque57(&t), C("64"));
  EXPECT_EQ(NaTransacao("SELECT VALORCUSTO FROM NF_PRODUTOS WHERE CODIGO = 700"), C("6"));
  t.Commit();

  // A later recording moves it once more, and only once.
  t.StartTransaction();
  EXPECT_TRUE(AtualizaCustosEstoqueNF(t, kDoc));
  EXPECT_TRUE(AbreEstoqueSecundarioNF(t, kDoc));
  EXPECT_EQ(Estoque57(&t), C("46"));
}

// The pass stops at the first item that fails and answers false: the items before it keep their
// figures, the failing item keeps nothing of what it wrote before the failure, the later ones are
// not processed.
TEST_F(PassesEstoqueTest, AFailingItemStopsThePassWithNothingOfItselfWritten)
{
  ExecuteSqlScript(leitura, "CREATE EXCEPTION E_TESTE_PRODUTO 'produto 11 recusado';\n"
                            "SET TERM ^ ;\n"
                            "CREATE TRIGGER PRODUTOS_RECUSA_11 FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 50 AS\n"
                            "BEGIN\n  IF (NEW.CODIGO = 11) THEN EXCEPTION E_TESTE_PRODUTO;\nEND^\n"
                            "SET TERM ; ^\n");
  Config(kAjusta);
  for (int p : {10, 11, 12}) {
    Produto(p);
    Estoque(p, 0);
  }
  Documento(kDoc, "ET", 60);
  Item(701, kDoc, 10, 2, 20);
  Item(702, kDoc, 11, 2, 20);
  Item(703, kDoc, 12, 2, 20);

  EXPECT_FALSE(AtualizaCustosEstoqueNF(t, kDoc));

  EXPECT_EQ(NaTransacao("SELECT VALORCUSTOMEDIO FROM NF_PRODUTOS WHERE CODIGO = 701"), C("10"));
  EXPECT_EQ(NaTransacao("SELECT CUSTOREPOSICAO FROM PRODUTOS WHERE CODIGO = 10"), C("10"));
  EXPECT_EQ(NaTransacao("SELECT VALORCUSTOMEDIO FROM NF_PRODUTOS WHERE CODIGO = 702"), std::nullopt);
  EXPECT_EQ(NaTransacao("SELECT VALORCUSTOMEDIO FROM NF_PRODUTOS WHERE CODIGO = 703"), std::nullopt);
  EXPECT_EQ(NaTransacao("SELECT 1 FROM PRODUTOS WHERE CODIGO = 11 AND ULTIMACOMPRA IS NOT NULL"), std::nullopt);
  // The caller's transaction goes on: what the pass kept is there to commit.
  t.Commit();
  EXPECT_EQ(Gravado("SELECT VALORCUSTOMEDIO FROM NF_PRODUTOS WHERE CODIGO = 701"), C("10"));
}

// The passes run only in the recording's transaction: without one nothing runs.
TEST_F(PassesEstoqueTest, WithoutTheCallersTransactionNothingRuns)
{
  VendaComConsumo();
  t.Rollback();
  EXPECT_THROW(AtualizaCustosEstoqueNF(t, kDoc), Exception);
  EXPECT_THROW(AbreEstoqueSecundarioNF(t, kDoc), Exception);
  EXPECT_EQ(Estoque57(nullptr), C("100"));
}
