#include "sales/counter/uDesconto.h"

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

// The discount dialog of an invoice with percentages not allowed: the value alone is typed and
// drives the caller's box; "Zerar" answered no keeps the dialog; Enter in the value closes it.
TEST(TfrmDesconto, TheValueDrivesTheCallersDiscount) {
  quelvar::testing::EnsureApplication();
  TPagamento t("desconto_tela");
  db::ClientDataSet nf, produtos, servicos;
  pagamento_test::DocumentoDesconto(nf, produtos, servicos);
  TChamador chamador(nf);
  TfrmDesconto form(nullptr, chamador, nf, produtos, servicos, 0, &t.f.mensagem);
  form.Logic().Tipo = "NF_P";
  form.SetValorItem("Valor Produtos: ", "200,00");
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLineEdit*>("edValorTotal")->text().toStdString() + "|" + chamador.total;
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edValor", .Row = "190,00|10,00", .Png = "01-aberto.png"},
      {.Do = "<Ctrl+A>20", .Focus = "edValor", .Row = "150,00|30,00"},
      {.Do = "<Alt+Z>", .Answer = "Não", .Message = "CONF Deseja realmente zerar todos os descontos individuais?",
       .Row = "150,00|30,00"},
  }));
  EXPECT_TRUE(form.isVisible());
  form.findChild<QLineEdit*>("edValor")->setFocus();
  ASSERT_TRUE(walk.Run({{.Do = "<Enter>", .Row = "150,00|30,00"}}));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(chamador.recalculos, 2);
}
