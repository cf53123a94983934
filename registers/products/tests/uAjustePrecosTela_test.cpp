// The price adjustment worked with the keyboard alone: nothing to delete in an empty period, a new
// adjustment filled from a group chosen in the search, a cash price typed in the list (its margin
// follows), the recording confirmed and the products carrying the new price, then the recorded
// adjustment deleted from the search panel.

#include "registers/products/uAjustePrecos.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace produtos_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class AjustePrecosTela : public TProdutosBase {
protected:
  AjustePrecosTela()
  {
    quelvar::testing::EnsureApplication();
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 1 WHERE GRUPO = 1");
  }
  TAjustePrecosTela Tela()
  {
    TAjustePrecosTela tela;
    tela.Ajuste.Conexao = &m_dm->FDConnection1;
    tela.Ajuste.Mensagem = &m_msg;
    tela.Ajuste.Config = &Config();
    tela.Ajuste.IDFuncionario = 1;
    return tela;
  }
};

const std::string kConfirma = "CONF_OTHER ANTES DE GRAVAR OBSERVE BEM SE O PREÇO ESTÁ CONFORME O DESEJADO! \nPOIS "
                              "INDIFERENTE DO QUE FOR DIGITADO, O PRODUTO SEMPRE FICARÁ COM O PREÇO AQUI APLICADO!\n\n"
                              "Confirma os valores?";
const std::string kInserindo = "MSG_WAIT Inserindo Itens, aguarde, essa opção pode ser demorada!";

TEST_F(AjustePrecosTela, AKeyboardWalkRecordsAGroupsNewPriceAndDeletesIt)
{
  TAjustePrecosTela tela = Tela();
  std::vector<TTipoBusca> buscas;
  tela.Busca = [&](TTipoBusca b) {
    buscas.push_back(b);
    return 1;  // the group CEREAIS
  };
  TfrmAjustePrecos form(nullptr, tela);
  TKeyboardWalk walk(form,
                     Sondas("SELECT IDPRODUTOS || ':' || OLDVENDA || '>' || PRECOVENDA FROM PRECOS_ITENS "
                            "ORDER BY IDPRODUTOS"),
                     "registers/AjustePrecos/walk");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta"},
      {.Do = "<Alt+R>", .Focus = "edPesquisa", .Message = "INF_OTHER Não existe registro para excluir!"},
      {.Do = "<Alt+I>", .Focus = "btnGrupo", .Page = "pnCadastro"},
      {.Do = "<Alt+A>", .Focus = "dbgProdutos", .Message = kInserindo, .Png = "grupo.png"},
      // Each product went in before the one imported earlier: the first row is the last product.
      // Its cash price typed; Enter takes it.
      {.Do = "<Right*21>3<Enter>", .Focus = "dbgProdutos", .Png = "digitado.png"},
      {.Do = "<Alt+G>", .Answer = "Não", .Focus = "dbgProdutos", .Message = kConfirma, .Row = ""},
      {.Do = "<Alt+G>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = kConfirma + " | INF_OTHER Registro inserido com sucesso!",
       .Row = "1:1.500>1.500,2:2.500>2.500,3:3.500>3.000", .Png = "gravado.png"},
  });
  EXPECT_EQ(buscas, std::vector<TTipoBusca>{TTipoBusca::tProdutoGrupo});
  EXPECT_EQ(Le("SELECT PRECO || '/' || MARGEMLUCRO FROM PRODUTOS WHERE CODIGO = 3"), "3.0000/200.0000");
  EXPECT_EQ(form.Find<QTableWidget>("dbgConsulta")->rowCount(), 1);
  walk.Run({
      {.Do = "<Down><Alt+R>", .Answer = "Sim", .Focus = "dbgConsulta",
       .Message = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!",
       .Row = ""},
  });
  EXPECT_EQ(form.Find<QTableWidget>("dbgConsulta")->rowCount(), 0);
}

TEST(AjustePrecosColunas, TheListShowsTheColumnsTheCompanyAdjusts)
{
  struct TCaso {
    const char* Nome;
    std::map<std::string, int> Config;
    std::vector<std::string> Visiveis;  // a sample that must show
    std::vector<std::string> Ocultas;   // and one that must not
  };
  const TCaso casos[] = {
      {"reduzido", {{"PROD_AJUSTEPRECOREDUZIDO", 1}}, {"IDPRODUTOS", "OLDVENDA", "PRECOVENDA", "CST_CODIGO"},
       {"CUSTOMEDIO", "MARGEMLUCRO", "PRECOPRAZO"}},
      {"margem por dentro", {}, {"MARGEMLUCRO", "OLDMARGEM", "PRECOPRAZO"}, {"MARGEMLUCRO2", "MARGEMPP1", "MARGEMPA1"}},
      {"margem por fora com prazo", {{"CAD_MARGEM1", 1}, {"PROD_AJUSTAPRAZO", 1}},
       {"MARGEMLUCRO2", "OLDMARGEM2", "MARGEMPP2", "OLDMARGEMPP2"}, {"MARGEMLUCRO", "MARGEMPP1", "MARGEMPA2"}},
      {"atacado por dentro", {{"PROD_AJUSTEATACADO", 1}}, {"MARGEMPA1", "OLDMARGEMPA1"}, {"MARGEMPA2", "MARGEMPP1"}},
  };
  for (const TCaso& caso : casos) {
    auto config = [&](const char* nome) {
      auto i = caso.Config.find(nome);
      return i == caso.Config.end() ? 0 : i->second;
    };
    auto visivel = [&](const std::string& campo) {
      for (const auto& c : ColunasLista())
        if (campo == c.Campo) return ColunaVisivel(c, config);
      ADD_FAILURE() << campo;
      return false;
    };
    for (const auto& v : caso.Visiveis) EXPECT_TRUE(visivel(v)) << caso.Nome << ": " << v;
    for (const auto& o : caso.Ocultas) EXPECT_FALSE(visivel(o)) << caso.Nome << ": " << o;
  }
}

}  // namespace
