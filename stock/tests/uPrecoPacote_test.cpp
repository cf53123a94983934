#include "stock/uPrecoPacote.h"

#include "stock/tests/uStockTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace stock_test;

namespace {

using TOpt = std::optional<Currency>;

// What the package's row holds: PRECO, CUSTOREPOSICAO, CUSTOVENDA, CUSTOMEDIO, MARGEMLUCRO.
struct TPacote {
  TOpt Preco, Reposicao, Venda, Medio, Margem;
  friend bool operator==(const TPacote&, const TPacote&) = default;
};

std::ostream& operator<<(std::ostream& os, const TPacote& p)
{
  auto v = [](const TOpt& o) { return o ? o->ToString() : std::string("NULL"); };
  return os << "{" << v(p.Preco) << ", " << v(p.Reposicao) << ", " << v(p.Venda) << ", " << v(p.Medio) << ", "
            << v(p.Margem) << "}";
}

// Package 20 lists 2 x product 21 (price 5, costs 3 / 3,20 / 2,50, stored unit value 4,50) and 1 x
// product 22 (price 4, costs 2,50 / 2,80 / 2, stored unit value 3,75); before the routine its row
// holds 1 in every column and no margin.
const TPacote kIntocado{C("1"), C("1"), C("1"), C("1"), std::nullopt};

struct TCasoPacote {
  const char* Nome;
  int UsaPacote, UsaPrecoProduto;   // G_USAPACOTE, CAD_USAPRECOPRODPACOTE
  std::vector<std::string> Ajustes; // statements on the fixture before the routine
  int Codigo;                        // the product asked for
  bool Resultado;
  TPacote Pacote;                    // package 20 afterwards
};

std::ostream& operator<<(std::ostream& os, const TCasoPacote& c)
{
  return os << c.Nome;
}

const TCasoPacote kCasosPacote[] = {
    {"precos_atuais_dos_produtos", 1, 1, {}, 20, true, {C("14"), C("8,5"), C("9,2"), C("7"), C("39,2857")}},
    {"valores_guardados_no_pacote", 1, 0, {}, 20, true, {C("12,75"), C("8,5"), C("9,2"), C("7"), C("33,3333")}},
    {"sem_custo_de_reposicao_margem_100", 1, 1, {"UPDATE PRODUTOS SET CUSTOREPOSICAO = 0 WHERE CODIGO IN (21, 22)"}, 20,
     true, {C("14"), C("0"), C("9,2"), C("7"), C("100")}},
    {"itens_de_preco_0_nada_escrito", 1, 1, {"UPDATE PRODUTOS SET PRECO = 0 WHERE CODIGO IN (21, 22)"}, 20, true,
     kIntocado},
    {"pacotes_desligados", 0, 1, {}, 20, false, kIntocado},
    {"item_de_produto_apagado_fica_fora_das_somas", 1, 1,
     {"INSERT INTO PRODUTO_PACOTE (IDPRODUTO, IDPRODUTOPRODUTO, QUANTIDADE, VALORUNITARIO) VALUES (20, 99, 5, 1)"}, 20,
     true, {C("14"), C("8,5"), C("9,2"), C("7"), C("39,2857")}},
    {"produto_que_nao_e_pacote", 1, 1, {"UPDATE PRODUTOS SET PACOTE = 0 WHERE CODIGO = 20"}, 20, true, kIntocado},
    {"pacote_sem_itens", 1, 1, {"DELETE FROM PRODUTO_PACOTE"}, 20, true, kIntocado},
    {"produto_inexistente", 1, 1, {}, 999, false, kIntocado},
    {"item_sem_quantidade", 1, 1, {"UPDATE PRODUTO_PACOTE SET QUANTIDADE = NULL WHERE IDPRODUTOPRODUTO = 22"}, 20, false,
     kIntocado},
    {"produto_do_item_sem_preco", 1, 1, {"UPDATE PRODUTOS SET PRECO = NULL WHERE CODIGO = 22"}, 20, false, kIntocado},
    {"item_sem_valor_unitario_guardado", 1, 0,
     {"UPDATE PRODUTO_PACOTE SET VALORUNITARIO = NULL WHERE IDPRODUTOPRODUTO = 21"}, 20, false, kIntocado},
    {"produto_do_item_sem_custo_medio", 1, 1, {"UPDATE PRODUTOS SET CUSTOMEDIO = NULL WHERE CODIGO = 21"}, 20, false,
     kIntocado},
};

class PrecoPacoteTest : public TEstoqueTest, public ::testing::WithParamInterface<TCasoPacote> {};

} // namespace

TEST_P(PrecoPacoteTest, SumsTheItemsIntoThePackageRow)
{
  const TCasoPacote& c = GetParam();
  Produto(20, {{"PACOTE", 1}, {"PRECO", C("1")}, {"CUSTOREPOSICAO", C("1")}, {"CUSTOVENDA", C("1")},
               {"CUSTOMEDIO", C("1")}});
  Produto(21, {{"PRECO", C("5")}, {"CUSTOREPOSICAO", C("3")}, {"CUSTOVENDA", C("3,2")}, {"CUSTOMEDIO", C("2,5")}});
  Produto(22, {{"PRECO", C("4")}, {"CUSTOREPOSICAO", C("2,5")}, {"CUSTOVENDA", C("2,8")}, {"CUSTOMEDIO", C("2")}});
  Linha("PRODUTO_PACOTE",
         {{"IDPRODUTO", 20}, {"IDPRODUTOPRODUTO", 21}, {"QUANTIDADE", C("2")}, {"VALORUNITARIO", C("4,5")}});
  Linha("PRODUTO_PACOTE",
         {{"IDPRODUTO", 20}, {"IDPRODUTOPRODUTO", 22}, {"QUANTIDADE", C("1")}, {"VALORUNITARIO", C("3,75")}});
  for (const std::string& sql : c.Ajustes) Exec(leitura, sql);
  db::ClientDataSet config;
  documentos_test::CriaConfig(config, {{"G_USAPACOTE", c.UsaPacote}, {"CAD_USAPRECOPRODPACOTE", c.UsaPrecoProduto}});

  EXPECT_EQ(AtualizaPrecoPacote(t, &config, c.Codigo), c.Resultado);

  auto coluna = [&](const char* nome) { return NaTransacao(std::string("SELECT ") + nome + " FROM PRODUTOS WHERE CODIGO = 20"); };
  EXPECT_EQ((TPacote{coluna("PRECO"), coluna("CUSTOREPOSICAO"), coluna("CUSTOVENDA"), coluna("CUSTOMEDIO"),
                     coluna("MARGEMLUCRO")}),
            c.Pacote);
}

INSTANTIATE_TEST_SUITE_P(Pacotes, PrecoPacoteTest, ::testing::ValuesIn(kCasosPacote),
                         [](const auto& info) { return std::string(info.param.Nome); });

// Without the company's settings packages read as off: nothing is read or written.
using PrecoPacoteSemConfigTest = TEstoqueTest;

TEST_F(PrecoPacoteSemConfigTest, PackagesAreOff)
{
  Produto(20, {{"PACOTE", 1}});
  EXPECT_FALSE(AtualizaPrecoPacote(t, nullptr, 20));
}
