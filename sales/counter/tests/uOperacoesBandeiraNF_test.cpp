#include "sales/counter/uOperacoesBandeiraNF.h"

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

std::string Itens(const QComboBox* c) {
  std::string r;
  for (int i = 0; i < c->count(); ++i) r += (r.empty() ? "" : ",") + c->itemText(i).toStdString();
  return r + "=" + c->currentText().toStdString();
}

}  // namespace

// The card instalments typed choose the brands; no brand for the number says so; instalments
// without a brand ask for it; Alt+C confirms the brand chosen.
TEST(TfrmOperacoesBandeiraNF, TheInstalmentsTypedChooseTheBrand) {
  quelvar::testing::EnsureApplication();
  TPagamento t("bandeiras_tela");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 1, 'VISA', 1)");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 1, 'VISA', 6)");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 2, 'MASTER', 3)");
  db::Connection c(t.f.base.Params());
  c.Connect();
  TfrmOperacoesBandeiraNF form(nullptr, c, nullptr, &t.f.mensagem);
  form.Logic().Operacao = 91;
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLabel*>("lbAviso")->text().toStdString() + "|" +
           Itens(form.findChild<QComboBox*>("cbBandeiras"));
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edParcelas", .Row = "Bandeira(s) localizada(s)!|VISA - EM ATÉ: 1X,MASTER - EM ATÉ: 3X=",
       .Png = "01-aberto.png"},
      {.Do = "<Backspace>7", .Focus = "edParcelas", .Row = "Bandeira(s) Não localizada(s)!|="},
      {.Do = "<Backspace>2", .Row = "Bandeira(s) localizada(s)!|MASTER - EM ATÉ: 3X,VISA - EM ATÉ: 6X="},
      {.Do = "<Alt+C>", .Focus = "cbBandeiras", .Message = "WAR Selecione a bandeira do cartão!"},
      {.Do = "<Backspace>", .Focus = "cbBandeiras"},
  }));
  // Back in the instalments, 4 leaves one brand, chosen at once.
  ASSERT_TRUE(walk.Run({
      {.Do = "<Shift+Tab>", .Focus = "edParcelas"},
      {.Do = "4", .Focus = "edParcelas", .Row = "Bandeira(s) localizada(s)!|VISA - EM ATÉ: 6X=VISA - EM ATÉ: 6X", .Png = "02-quatro.png"},
      {.Do = "<Alt+C>"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
  EXPECT_EQ(form.Logic().IDBandeira, 1);
  EXPECT_EQ(form.Logic().Parcelas, 4);
}
