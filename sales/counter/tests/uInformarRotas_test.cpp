#include "sales/counter/uInformarRotas.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/screens/uMensagemLogic.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;
using quelvar::testing::TKeyboardWalk;

namespace {

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
std::string Pasta() { return "sales/counter/Dialogos/" + NomeTeste(); }

}  // namespace

// The route of a customer without a usual route: the first active one is proposed with its fee;
// the arrow chooses another and Enter keeps it as the customer's route.
TEST(TfrmInformarRotas, EnterKeepsTheRouteChosen) {
  quelvar::testing::EnsureApplication();
  TPagamento t("rotas_tela");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (1, 'CENTRO', 5, 1)");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (2, 'ZONA NORTE', 8.5, 1)");
  TvarROTAS rotas;
  rotas.IDPESSOA = 100;
  TfrmInformarRotas form(nullptr, *t.f.dm, rotas);
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLabel*>("lbFrete")->text().toStdString() + "|" +
           t.f.Scalar("SELECT IDROTAS FROM PESSOAS WHERE CODIGO = 100");
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "cbRotas", .Row = "Frete : R$5,00|0", .Png = "01-aberto.png"},
      {.Do = "<Down>", .Focus = "cbRotas", .Row = "Frete : R$8,50|0"},
      {.Do = "<Enter>", .Row = "Frete : R$8,50|2"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
  EXPECT_EQ(rotas.ID, 2);
  EXPECT_EQ(rotas.DESCRICAO, "ZONA NORTE");
}
