// The counters' item price dialog on screen, from the keyboard: the counter's values are shown, the
// quantity takes the focus, a letter in the discount is ignored, F3 turns the discount into "R$" and
// back, and leaving the total hands the values over and closes; a total of 0,00 keeps it open.

#include "invoices/uPrecoNF.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using quelvar::testing::TKeyboardWalk;

namespace {

std::string Texto(const QWidget& form, const char* nome)
{
  if (auto* l = form.findChild<QLabel*>(nome))
    return l->text().toStdString();
  if (auto* e = form.findChild<QLineEdit*>(nome))
    return e->text().toStdString();
  return "?";
}

TEST(PrecoNF, TheCashierTypesADiscountAndLeavingTheTotalHandsTheValuesOver)
{
  quelvar::testing::EnsureApplication();
  TDigitaValor registro;
  TfrmPrecoNFLogic logica({&registro}, false);
  logica.Valores = {"50,00", "1,0000", "0,00", "50,00"};
  TfrmPrecoNF form(nullptr, logica);
  TKeyboardWalk walk(form, {}, "invoices/PrecoNF/desconto");
  walk.Run({
      {.Do = "", .Focus = "dbedQntProduto"},
      {.Do = "<Tab>1x0", .Focus = "dbedDescontoProduto", .Png = "01-desconto.png"},
  });
  EXPECT_EQ(Texto(form, "dbedDescontoProduto") + " " + Texto(form, "edLiquido"), "10 45,00");
  walk.Run({{.Do = "<F3>"}});
  EXPECT_EQ(Texto(form, "Label13") + " " + Texto(form, "edLiquido"), "Desconto R$ 40,00");
  walk.Run({{.Do = "<F3>"}, {.Do = "<Enter>", .Focus = "dbedUndProduto"}, {.Do = "<Tab>", .Focus = "dbedValorTotalProduto"}});
  EXPECT_TRUE(form.isVisible());
  walk.Run({{.Do = "<Tab>"}});
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(registro.Quantidade, Currency(1));
  EXPECT_EQ(registro.Total, Currency(50));
  EXPECT_EQ(registro.Desconto, Currency(5));
}

TEST(PrecoNF, ATotalOfZeroKeepsTheDialogOpenAndWritesNothing)
{
  quelvar::testing::EnsureApplication();
  TDigitaValor registro{Currency(7), Currency(7), Currency(7), Currency(7)};
  TfrmPrecoNFLogic logica({&registro}, false);
  logica.Valores = {"0,00", "1,0000", "0,00", "0,00"};
  TfrmPrecoNF form(nullptr, logica);
  TKeyboardWalk walk(form, {}, "invoices/PrecoNF/zerado");
  walk.Run({
      {.Do = "", .Focus = "dbedValorTotalProduto"},
      {.Do = "<Tab>", .Focus = "dbedQntProduto", .Png = "01-zerado.png"},
  });
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(registro.Total, Currency(7));
  form.Close();
}

} // namespace
