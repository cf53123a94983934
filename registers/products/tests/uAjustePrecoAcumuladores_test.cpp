// The price adjustment by accumulators worked with the keyboard alone: the refusals without a filter
// (a brand code that exists nowhere counts as none), without a kind and without a percentage, then a
// brand's sale cost lowered by 10 %, the adjustment it opens recorded and the form cleared.

#include "registers/products/uAjustePrecoAcumuladores.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

using namespace produtos_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class AjusteAcumuladoresTela : public TProdutosBase {
protected:
  AjusteAcumuladoresTela()
  {
    quelvar::testing::EnsureApplication();
    Run("INSERT INTO MARCA (ID, DESCRICAO) VALUES (5, 'MARCA BOA')");
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 10.555, MARCA = 5 WHERE CODIGO = 1");
    Run("UPDATE PRODUTOS SET CUSTOVENDA = 7.77, MARCA = 5 WHERE CODIGO = 3");
  }
};

TEST_F(AjusteAcumuladoresTela, AKeyboardWalkLowersABrandsSaleCost)
{
  TAjustePrecoAcumuladoresTela tela;
  tela.Ajuste.Conexao = &m_dm->FDConnection1;
  tela.Ajuste.Mensagem = &m_msg;
  tela.Ajuste.Config = &Config();
  tela.Ajuste.IDFuncionario = 1;
  std::vector<int> abertos;
  // The adjustment's screen: the user records what it shows.
  tela.MostraAjuste = [&](TAjustePrecosLogic& ajuste) {
    abertos.push_back(static_cast<int>(ajuste.Itens.size()));
    ajuste.Grava();
  };
  TfrmAjustePrecoAcumuladores form(nullptr, tela);
  const std::string semFiltro = "MSG_WAR Nenhum filtro informado, é necessário informar pelo menos 1 filtro.";
  TKeyboardWalk walk(form,
                     Sondas("SELECT IDPRODUTOS || ':' || OLDCUSTOVENDA || '>' || CUSTOVENDA FROM PRECOS_ITENS "
                            "ORDER BY IDPRODUTOS"),
                     "registers/AjustePrecoAcumuladores/walk");
  walk.Run({
      {.Do = "<Alt+G>", .Focus = "edCodigoMarca", .Message = semFiltro, .Row = ""},
      {.Do = "99<Alt+G>", .Focus = "edCodigoMarca", .Message = semFiltro, .Row = ""},
      {.Do = "<Backspace*2>5<Enter><Enter><Enter>", .Focus = "cbTipoAjuste", .Png = "marca.png"},
      {.Do = "<Alt+G>", .Focus = "cbTipoAjuste", .Message = "MSG_WAR Tipo de Ajuste não informado!", .Row = ""},
      {.Do = "<Down><Enter>", .Focus = "edValorAjuste"},
      {.Do = "<Alt+G>", .Focus = "edValorAjuste", .Message = "MSG_WAR Valor do Ajuste não informado!", .Row = ""},
      {.Do = "-10<Alt+G>", .Focus = "edCodigoMarca",
       .Message = "MSG_WAIT Inserindo Itens, aguarde, essa opção pode ser demorada! | INF_OTHER Registro inserido com sucesso!",
       .Row = "1:10.555>9.500,3:7.770>6.993", .Png = "gravado.png"},
  });
  EXPECT_EQ(abertos, std::vector<int>{2});
  EXPECT_EQ(form.Find<QLineEdit>("edMarca")->text(), "");
  EXPECT_EQ(form.Find<QLineEdit>("edValorAjuste")->text(), "");
}

}  // namespace
