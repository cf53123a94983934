// The stock adjustment as a shop does it on the demonstration base of the first start: the
// administrator logged in, the adjustment opened from the main window's menu by its keys, demo
// product 9001 typed with its new stock and recorded, and the stock the product then has, in the
// base and on screen when the next adjustment picks it in the product register with F3. The
// pictures of each step are kept under build/test-output/app/AceitacaoEstoque/.

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using pdv_programa_test::Mostradas;
using pdv_programa_test::TProgramaDemo;
using quelvar::testing::TKeyboardWalk;

TEST(AceitacaoEstoque, AnAdjustmentOfADemoProductTypedFromTheMenuSetsItsStock) {
  TProgramaDemo demo;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  const std::string estoque = "SELECT LIST(ESTOQUE + COALESCE(VENDASSNF, 0), ',') FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 9001";
  ASSERT_NE(demo.Scalar(estoque), "25.0000") << "the demonstration must not hold the figure typed";
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
  probes.Row = [&] {
    return demo.Scalar("SELECT LIST(I.IDPRODUTO || '|' || I.ESTOQUEAJUSTE, ',') FROM AJUSTE_ITENS I");
  };

  // The adjustment form, walked once it is up over the main window.
  std::string tela, visto;
  QTimer espera;
  QObject::connect(&espera, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == &demo.programa->Master() || !w->isVisible()) return;
    espera.stop();
    tela = w->objectName().toStdString();
    TKeyboardWalk walk(*w, probes, "app/AceitacaoEstoque/Ajuste");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = "", .Png = "01-lista.png"},
        {.Do = "<F4>", .Focus = "dbedCodigoProduto", .Page = "pnCadastro"},
        {.Do = "9001<Enter>", .Focus = "dbedNovo"},
        {.Do = "25<Alt+A>", .Focus = "dbedCodigoProduto", .Png = "02-linha.png"},
        {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF Registro inserido com sucesso!",
         .Row = "9001|25.0000", .Png = "03-gravado.png"},
        {.Do = "<F4>", .Focus = "dbedCodigoProduto", .Page = "pnCadastro"},
    });
    // The next adjustment shows the product, picked in the product register with F3, with the stock
    // recorded.
    std::string picker;
    QTimer::singleShot(0, [&] {
      QWidget* p = QApplication::activeModalWidget();
      ASSERT_NE(p, nullptr);
      picker = p->objectName().toStdString();
      TKeyboardWalk lista(*p, probes, "app/AceitacaoEstoque/Ajuste-picker");
      lista.Run({
          {.Do = "", .Focus = "edPesquisa", .Png = "01-picker.png"},
          {.Do = "arroz agulhinha<Enter>", .Focus = "dbgConsulta", .Png = "02-achado.png"},
          {.Do = "<Enter>"},
      });
    });
    walk.Run({{.Do = "<F3>", .Focus = "dbedNovo", .Png = "04-estoque.png"}});
    EXPECT_EQ(picker, "frmProdutos");
    EXPECT_EQ(w->findChild<QLineEdit*>("dbedCodigoProduto")->text().toStdString(), "9001");
    visto = w->findChild<QLineEdit*>("dbedVelho")->text().toStdString();
    walk.Run({
        {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta",
         .Message = "CONF Deseja sair do ajuste sem gravar?"},
        {.Do = "<Esc>"},
    });
    EXPECT_FALSE(w->isVisible()) << "Esc closes the adjustment";
  });
  espera.start(20);
  TKeyboardWalk menu(demo.programa->Master(), probes, "app/AceitacaoEstoque/Menu");
  // "C - ESTOQUE", "A - Ajuste de Itens", "A - Ajuste de Estoque".
  menu.Run({{.Do = "<Alt+C>aa"}});
  espera.stop();
  EXPECT_EQ(tela, "frmAjuste");
  EXPECT_EQ(visto, "25,0000");
  EXPECT_EQ(demo.Scalar(estoque), "25.0000");
}

}  // namespace
