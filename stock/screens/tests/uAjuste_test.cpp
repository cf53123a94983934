// The stock adjustment on screen, worked by keys alone: a product by its code and one by its barcode,
// the same product refused a second line and then summed into its line with "Agrupar Itens",
// "Estoque Inicial" on top of what a product holds, the adjustment recorded and the stock it leaves,
// deleting it, the zeroing of negative stock, and Esc on an unrecorded adjustment asked first. PNGs
// of the steps are kept in the test output.

#include "stock/screens/uAjuste.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace cadastro_test;

namespace {

class Ajuste : public TCadastroBase {
protected:
  Ajuste()
  {
    quelvar::testing::EnsureApplication();
    Run("UPDATE OR INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (1, 'LOJA', 'LOJA', (SELECT MIN(CODIGO) FROM CIDADE)) MATCHING (CODIGO)");
    Run("UPDATE OR INSERT INTO CONFIG (IDEMPRESA) VALUES (1) MATCHING (IDEMPRESA)");
    Run("UPDATE OR INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (1, 1, 'LOJA') MATCHING (ID)");
    Run("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (7, 'JOAO')");
    Produto(10, "7891000100103", "10", "2");
    Produto(11, "7891000100110", "-2", "0");
    Produto(12, "7891000100127", "5", "0");
  }
  void Produto(int codigo, const std::string& barras, const std::string& estoque, const std::string& vendasSnf)
  {
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOBARRAS, ATIVO, ITEM) VALUES (" + std::to_string(codigo) +
        ", 'PRODUTO " + std::to_string(codigo) + "', '" + barras + "', 1, 'P')");
    Run("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE, VENDASSNF) VALUES (" + std::to_string(codigo) +
        ", 1, " + estoque + ", " + vendasSnf + ")");
  }
  std::unique_ptr<TfrmAjuste> Form()
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_rel;
    t.Contexto.User = kUsuarioTotal;
    t.Contexto.Empresa = 1;
    return std::make_unique<TfrmAjuste>(nullptr, t, 7, 1);
  }
  // The stored lines, "product:current:adjusted:difference" in the order of the product.
  std::string Linhas() const
  {
    return Le("SELECT LIST(X, ' ') FROM (SELECT IDPRODUTO || ':' || ESTOQUEATUAL || ':' || ESTOQUEAJUSTE || ':' || "
              "DIFERENCA AS X FROM AJUSTE_ITENS ORDER BY IDPRODUTO)");
  }
  static std::string Texto(const QWidget& form, const char* nome)
  {
    auto* e = form.findChild<QLineEdit*>(nome);
    return e ? e->text().toStdString() : std::string("(sem ") + nome + ")";
  }
};

TEST_F(Ajuste, AnAdjustmentTypedByKeysIsRecordedWithItsLinesAndMovesTheStock)
{
  auto form = Form();
  quelvar::testing::TKeyboardWalk walk(*form, SondasRegistro(m_msg, [&] { return Linhas(); }), "stock/Ajuste/walk");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = "", .Png = "01-lista.png"},
      {.Do = "<F4>", .Focus = "dbedCodigoProduto", .Page = "pnCadastro"},
      // The code looks the product up as it is typed; Enter goes on to the new stock.
      {.Do = "10<Enter>", .Focus = "dbedNovo"},
  });
  EXPECT_EQ(Texto(*form, "dbedDescricaoProduto"), "PRODUTO 10");
  // The total stock, the second figure being off.
  EXPECT_EQ(Texto(*form, "dbedVelho"), "12,0000");
  walk.Run({{.Do = "15", .Focus = "dbedNovo"}});
  EXPECT_EQ(Texto(*form, "dbedDiferenca"), "3,0000");
  walk.Run({
      {.Do = "<Alt+A>", .Focus = "dbedCodigoProduto", .Png = "02-linha.png"},
      // The same product again, with "Agrupar Itens" at "Não": refused, the line stays.
      {.Do = "10<Enter>1<Alt+A>", .Focus = "dbedCodigoProduto", .Message = "INF_OTHER Você já inseriu esse item!"},
      // By its barcode, over the code still typed.
      {.Do = "<Ctrl+A>7891000100127<Enter>0<Alt+A>", .Focus = "dbedCodigoProduto"},
      // "Estoque Inicial": the quantity typed comes on top of what the product holds.
      {.Do = "<Alt+I>", .Focus = "cbEstoque",
       .Message = "MSG_WAR Cuidado ao utilizar está opção, só a utilize se souber o que está fazendo!!!"},
      {.Do = "<Shift+Tab*2>11<Enter>5<Alt+A>", .Focus = "dbedCodigoProduto", .Png = "03-inicial.png"},
      // "Agrupar Itens" at "Sim": the product's line gets the quantity added.
      {.Do = "<Alt+I><Tab><Down>", .Focus = "rgAgrupa1"},
      {.Do = "<Shift+Tab*3>10<Enter>3<Alt+A>", .Focus = "dbedCodigoProduto", .Png = "04-agrupado.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "10:12.0000:18.0000:6.0000 11:-2.0000:3.0000:5.0000 12:5.0000:0.0000:-5.0000", .Png = "05-gravado.png"},
  });
  EXPECT_TRUE(quelvar::testing::ScreenFit(*form).empty());
  EXPECT_EQ(Le("SELECT IDPRODUTO || '|' || ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = 1 ORDER BY IDPRODUTO"),
            "10|16.0000,11|3.0000,12|0.0000");
  // Deleting the adjustment takes its lines back.
  walk.Run({
      {.Do = "<F7>", .Answer = "Sim", .Focus = "", .Page = "pnConsulta",
       .Message = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!", .Row = "",
       .Png = "06-apagado.png"},
  });
  EXPECT_EQ(Le("SELECT IDPRODUTO || '|' || ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = 1 ORDER BY IDPRODUTO"),
            "10|10.0000,11|-2.0000,12|5.0000");
  walk.Run({{.Do = "<Esc>"}});
  EXPECT_FALSE(form->isVisible());
}

TEST_F(Ajuste, EscOnAnUnrecordedAdjustmentAsksAndNoKeepsItsLines)
{
  auto form = Form();
  quelvar::testing::TKeyboardWalk walk(*form, SondasRegistro(m_msg, [&] { return Linhas(); }), "stock/Ajuste/esc");
  auto* itens = form->findChild<ui::TDBGrid*>("dbgEstoque");
  ASSERT_NE(itens, nullptr);
  walk.Run({{.Do = "<F4>10<Enter>15<Alt+A>", .Focus = "dbedCodigoProduto", .Page = "pnCadastro"}});
  // "Zera todo estoque negativo" adds the product below zero, to be set to 0.
  walk.Run({{.Do = "<Alt+N>", .Png = "01-negativo.png"}});
  ASSERT_EQ(itens->Model().rowCount(), 2);
  EXPECT_EQ(itens->Model().CellText(0, 0).toStdString() + " " + itens->Model().CellText(0, 3).toStdString() + " " +
                itens->Model().CellText(0, 4).toStdString(),
            "11 0,0000 2,0000");
  walk.Run({
      {.Do = "<Esc>", .Answer = "Não", .Focus = "dbedCodigoProduto", .Page = "dbgEstoque",
       .Message = "CONF_OTHER Deseja sair do ajuste sem gravar?"},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "CONF_OTHER Deseja sair do ajuste sem gravar?", .Row = ""},
  });
}

} // namespace
