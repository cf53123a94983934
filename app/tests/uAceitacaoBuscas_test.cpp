// The program from a fresh clone: the administrator opens the users register from the menu and gives
// a new cashier the PIX operation found by F3 in the operation box, as a new user would, by keys
// alone on the demonstration base made by the first start. The pictures of each step are kept under
// build/test-output/app/AceitacaoBuscas/.

#include "sales/counter/tests/uPDVProgramaTestSupport.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QAbstractItemView>

#include <gtest/gtest.h>

#include <string>

namespace {

using pdv_programa_test::AbreModal;
using pdv_programa_test::Mostradas;
using pdv_programa_test::TProgramaDemo;
using quelvar::testing::TKeyboardWalk;

TEST(AceitacaoBuscas, TheAdministratorGivesANewCashierAnOperationFoundInTheUsersRegister) {
  TProgramaDemo demo;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  QAction* usuarios = demo.programa->Menu()->Item("BUsurios1");
  ASSERT_NE(usuarios, nullptr);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(demo.seam);
  probes.Row = [&] {
    return demo.Scalar("SELECT LIST(U.USUARIO || ':' || O.IDOPERACAO, ',') FROM USUARIOS U "
                       "INNER JOIN USUARIO_OPERACOES O ON O.IDUSUARIO = U.CODIGO");
  };
  std::string operacoes, listadas;
  const std::string tela = AbreModal(*demo.programa, *usuarios, [&](QWidget& w) {
    TKeyboardWalk walk(w, probes, "app/AceitacaoBuscas/Usuarios");
    // What the search lists when it opens, read while it is up.
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
      QWidget* busca = QApplication::activeModalWidget();
      if (!busca || busca->objectName() != "frmBuscas" || !listadas.empty()) return;
      auto* lista = busca->findChild<QAbstractItemView*>("dbgConsulta");
      for (int r = 0; lista && r < lista->model()->rowCount(); ++r)
        listadas += (listadas.empty() ? "" : ",") + lista->model()->index(r, 1).data().toString().toStdString();
    });
    espia.start(20);
    walk.Run({
        {.Do = "<F4>", .Focus = "edUsuario", .Page = "pnRegistro", .Row = ""},
        {.Do = "caixa2<Enter>1234<Enter><Enter>2<Enter>", .Focus = "edDias"},
        // Back from the first tab round to the last, the operations; F3 searches them.
        {.Do = "<Ctrl+Shift+Tab>", .Focus = "edOperacao", .Page = "edOperacao", .Png = "01-operacoes.png"},
        {.Do = "<F3>", .Focus = "edPesquisa", .Png = "02-busca.png"},
        {.Do = "pix<Enter>", .Focus = "edOperacao", .Page = "edOperacao", .Png = "03-escolhida.png"},
        {.Do = "<Tab><Space>", .Focus = "btnAddOperacao", .Png = "04-adicionada.png"},
    });
    espia.stop();
    auto* grade = w.findChild<QTableWidget*>("grdOperacoes");
    for (int r = 0; grade && r < grade->rowCount(); ++r)
      operacoes += (operacoes.empty() ? "" : ",") + grade->item(r, 0)->text().toStdString() + " " +
                   grade->item(r, 1)->text().toStdString();
    walk.Run({
        {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnLista", .Message = "INF Registro inserido com sucesso!",
         .Row = "CAIXA2:2", .Png = "05-gravado.png"},
        {.Do = "<Esc>"},
    });
  });
  EXPECT_EQ(tela, "frmUsuarios");
  // The sale, PIX and card operations linked to the company's CFOP; never the term sale.
  EXPECT_EQ(listadas, "VENDA A VISTA,PIX,CARTAO DE DEBITO,CARTAO DE CREDITO");
  EXPECT_EQ(operacoes, "2 PIX");
}

} // namespace
