#include "sales/counter/uNFCartao.h"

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

// The card data: the brand list starts on "Visa"; "Outros" writes 99 into the payment row.
TEST(TfrmNFCartao, OutrosWritesBrand99) {
  quelvar::testing::EnsureApplication();
  TPagamento t("cartao_tela");
  db::ClientDataSet pagamento;
  pagamento.CreateDataSet({{"BANDEIRA", db::TFieldType::ftInteger}, {"AUTORIZACAO", db::TFieldType::ftString, 40}});
  pagamento.Append();
  pagamento.Post();
  TfrmNFCartao form(nullptr, pagamento);
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QComboBox*>("cbBandeira")->currentText().toStdString() + "|" +
           (pagamento.FieldByName("BANDEIRA").IsNull() ? "" : pagamento.FieldByName("BANDEIRA").AsString());
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "cbBandeira", .Row = "Visa|", .Png = "01-aberto.png"},
      {.Do = "<Down><Down><Down><Down>", .Focus = "cbBandeira", .Row = "Outros|"},
      {.Do = "<Alt+O>", .Row = "Outros|99"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
}
