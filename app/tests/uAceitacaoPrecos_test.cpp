// The price adjustment as a shop works it on the demonstration base of the first start: opened from
// the menu, a new adjustment filled with the cleaning group chosen in the search form, the soap's
// cash price typed in the list and recorded, and the new price seen in the product register; and the
// accumulator adjustment raising a group's prices, recorded in the adjustment it opens. The
// pictures of each step are kept under build/test-output/app/AceitacaoPrecos/.

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using pdv_programa_test::AbreModal;
using pdv_programa_test::Mostradas;
using pdv_programa_test::TProgramaDemo;
using quelvar::testing::TKeyboardWalk;

const char kConfirma[] = "CONF ANTES DE GRAVAR OBSERVE BEM SE O PREÇO ESTÁ CONFORME O DESEJADO! \nPOIS INDIFERENTE DO "
                         "QUE FOR DIGITADO, O PRODUTO SEMPRE FICARÁ COM O PREÇO AQUI APLICADO!\n\nConfirma os valores?";

TEST(AceitacaoPrecos, AGroupsNewCashPriceIsRecordedAndShownInTheProductRegister) {
  TProgramaDemo demo;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  QAction* ajuste = demo.programa->Menu()->Item("BAjustedePreosCustos1");
  ASSERT_NE(ajuste, nullptr);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
  probes.Row = [&] { return demo.Scalar("SELECT PRECO FROM PRODUTOS WHERE CODIGO = 9010"); };
  std::string busca;
  const std::string tela = AbreModal(*demo.programa, *ajuste, [&](QWidget& w) {
    TKeyboardWalk walk(w, probes, "app/AceitacaoPrecos/Ajuste");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Row = "14,9", .Png = "01-consulta.png"},
        {.Do = "<Alt+I>", .Focus = "btnGrupo", .Page = "pnCadastro"},
    });
    // The group is chosen in the search form by its name, once that form is up.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
      QWidget* b = QApplication::activeModalWidget();
      if (!b || b == &w || !b->isVisible()) return;
      espera.stop();
      busca = b->objectName().toStdString();
      TKeyboardWalk lista(*b, probes, "app/AceitacaoPrecos/Grupo");
      lista.Run({
          {.Do = "limpeza", .Png = "01-grupo.png"},
          {.Do = "<Enter>"},
      });
    });
    espera.start(20);
    walk.Run({{.Do = "<Alt+A>", .Focus = "dbgProdutos", .Png = "02-importado.png"}});
    espera.stop();
    walk.Run({
        {.Do = "<Right*21>16,90<Enter>", .Focus = "dbgProdutos", .Row = "14,9", .Png = "03-digitado.png"},
        {.Do = "<Alt+G>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta",
         .Message = std::string(kConfirma) + " | INF Registro inserido com sucesso!", .Row = "16,9",
         .Png = "04-gravado.png"},
        {.Do = "<Esc>"},
    });
  });
  EXPECT_EQ(tela, "frmAjustePrecos");
  EXPECT_EQ(busca, "frmBuscas");
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) || ' ' || MAX(I.OLDVENDA) || '>' || MAX(I.PRECOVENDA) FROM PRECOS_ITENS I"),
            "1 14.900>16.900");

  // The register lists the soap with its new price.
  QAction* cadastro = demo.programa->Menu()->Item("AProdutos1");
  ASSERT_NE(cadastro, nullptr);
  std::string linha;
  AbreModal(*demo.programa, *cadastro, [&](QWidget& w) {
    TKeyboardWalk walk(w, probes, "app/AceitacaoPrecos/Produto");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta"},
        {.Do = "sabao<Enter>", .Focus = "dbgConsulta", .Png = "01-achado.png"},
    });
    auto* lista = w.findChild<QAbstractItemView*>("dbgConsulta");
    for (int c = 0; lista && lista->model()->rowCount() > 0 && c < lista->model()->columnCount(); ++c)
      linha += lista->model()->index(0, c).data().toString().toStdString() + "|";
    walk.Run({{.Do = "<Esc>"}});
  });
  EXPECT_NE(linha.find("SABAO EM PO 1KG"), std::string::npos) << linha;
  EXPECT_NE(linha.find("16,90"), std::string::npos) << linha;
}

TEST(AceitacaoPrecos, TheAccumulatorAdjustmentOpensTheAdjustmentOfTheGroupRaisedByTenPercent) {
  TProgramaDemo demo;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  QAction* item = demo.programa->Menu()->Item("CAjustedePreosAcumuladores1");
  ASSERT_NE(item, nullptr);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
  probes.Row = [&] { return demo.Scalar("SELECT PRECO FROM PRODUTOS WHERE CODIGO = 9009"); };
  std::string aberta;
  const std::string tela = AbreModal(*demo.programa, *item, [&](QWidget& w) {
    TKeyboardWalk walk(w, probes, "app/AceitacaoPrecos/Acumuladores");
    walk.Run({
        {.Do = "", .Focus = "edCodigoMarca", .Row = "9,99"},
        {.Do = "<Enter>2<Enter><Enter>", .Focus = "cbTipoAjuste"},
        {.Do = "<Down><Down><Enter>", .Focus = "edValorAjuste", .Png = "01-filtros.png"},
    });
    // The adjustment it fills comes up on its list, and is recorded there.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
      QWidget* a = QApplication::activeModalWidget();
      if (!a || a == &w || !a->isVisible()) return;
      espera.stop();
      aberta = a->objectName().toStdString();
      TKeyboardWalk ajuste(*a, probes, "app/AceitacaoPrecos/AcumuladoresAjuste");
      ajuste.Run({
          {.Do = "", .Focus = "dbgProdutos", .Page = "pnCadastro", .Row = "9,99", .Png = "01-preenchido.png"},
          {.Do = "<Alt+G>", .Answer = "Sim", .Message = std::string(kConfirma) + " | INF Registro inserido com sucesso!",
           .Row = "10,989"},
      });
    });
    espera.start(20);
    walk.Run({
        {.Do = "10<Alt+G>", .Focus = "edCodigoMarca", .Row = "10,989", .Png = "02-gravado.png"},
        {.Do = "<Esc>"},
    });
    espera.stop();
  });
  EXPECT_EQ(tela, "frmAjustePrecoAcumuladores");
  EXPECT_EQ(aberta, "frmAjustePrecos");
  EXPECT_EQ(demo.Scalar("SELECT LIST(IDPRODUTOS || ':' || OLDVENDA || '>' || PRECOVENDA) FROM PRECOS_ITENS"),
            "9009:9.990>10.989");
}

}  // namespace
