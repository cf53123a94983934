// The price adjustment as a shop works it on the demonstration base of the first start: opened from
// the menu, a new adjustment filled with the cleaning group chosen in the search form, the soap's
// cash price typed in the list and recorded, and the new price seen in the product register. The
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

}  // namespace
