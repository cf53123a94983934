// The partial stock list worked with the keyboard as at the fiscal menu: lines typed and added with
// Enter, a blank Enter, a typed line dropped and the last one deleted with Ctrl+Del, "&Grava" keeping
// the line being typed; opened again it starts empty, and Esc keeps what was typed too.

#include "stock/uRotinaEstoque.h"

#include "stock/tests/uStockScreensSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace stock_test;
using quelvar::testing::TKeyboardWalk;

namespace {

// The lines kept in cdsItens, joined with "|" (the line being typed is not one of them).
std::string LinhasDosItens(db::ClientDataSet& itens)
{
  std::string r;
  for (int i = 1; i <= itens.RecordCount(); ++i) r += (i > 1 ? "|" : "") + itens.ValueAt(i, "DESCRICAO").AsString();
  return r;
}

} // namespace

TEST(RotinaEstoqueTela, AKeyboardWalkOfThePartialList)
{
  quelvar::testing::EnsureApplication();
  startup_test::TRecordingMensagem mensagem;
  TdmDataSets dm;
  dm.cdsItens.Append();
  dm.cdsItens.FieldByName("DESCRICAO").AsString("DA ULTIMA VEZ");
  dm.cdsItens.Post();
  {
    TfrmRotinaEstoque form(nullptr, dm);
    TKeyboardWalk walk(form, Sondas(mensagem, [&] { return LinhasDosItens(dm.cdsItens); }), "stock/RotinaEstoque/walk");
    walk.Run({
        {.Focus = "DBEdit2", .Row = "", .Png = "01-vazia.png"},
        {.Do = "7891000100103<Enter>", .Focus = "DBEdit2", .Row = "7891000100103"},
        {.Do = "parafuso 1/4<Enter>", .Focus = "DBEdit2", .Row = "7891000100103|PARAFUSO 1/4"},
        {.Do = "<Enter>", .Focus = "DBEdit2", .Row = "7891000100103|PARAFUSO 1/4"},
        {.Do = "chave<Ctrl+Delete>", .Focus = "DBEdit2", .Row = "7891000100103|PARAFUSO 1/4"},
        {.Do = "<Ctrl+Delete>", .Focus = "DBEdit2", .Row = "7891000100103"},
        {.Do = "arruela", .Focus = "DBEdit2", .Row = "7891000100103", .Png = "02-digitando.png"},
        {.Do = "<Alt+G>", .Row = "7891000100103|ARRUELA"},
    });
    EXPECT_FALSE(form.isVisible());
  }
  TfrmRotinaEstoque form(nullptr, dm);
  TKeyboardWalk walk(form, Sondas(mensagem, [&] { return LinhasDosItens(dm.cdsItens); }), "stock/RotinaEstoque/esc");
  walk.Run({
      {.Focus = "DBEdit2", .Row = ""},
      {.Do = "<Ctrl+Delete><Ctrl+Delete>", .Focus = "DBEdit2", .Row = ""},
      {.Do = "porca<Esc>", .Row = "PORCA"},
  });
  EXPECT_FALSE(form.isVisible());
}
