// The product's documents view worked with the keyboard as a clerk would: the latest entries first,
// then the exits and the open pre-sales, each tab by its Alt letter, and Esc to leave with the lists'
// layouts saved; a product with no documents shows empty tabs. PNGs of each tab are kept in the test output.

#include "stock/uDetalhesCompras.h"

#include "stock/tests/uDetalhesTestSupport.h"
#include "stock/tests/uStockScreensSupport.h"

#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace stock_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class DetalhesComprasTela : public TDetalhesComprasBase {
protected:
  DetalhesComprasTela() { quelvar::testing::EnsureApplication(); }

  // The tab in front as its count of rows and the current row's document (its DAV number on the
  // pre-sales tab).
  std::string Aba(TfrmDetalhesCompras& form)
  {
    auto* abas = form.Find<ui::TPageControl>("pcDetalhes");
    const int aba = abas ? abas->currentIndex() : -1;
    db::ClientDataSet* cds[] = {&form.Logic().fdqEntradas, &form.Logic().fdqSaidas, &form.Logic().fdqDavs};
    if (aba < 0 || aba > 2) return "?";
    db::ClientDataSet& d = *cds[aba];
    const std::string atual = d.IsEmpty() ? "" : d.FieldByName(aba == 2 ? "NUMERODAV" : "DOCUMENTO").AsString();
    return std::to_string(d.RecordCount()) + "|" + atual;
  }

  startup_test::TTempExeDir exe;  // the grid layouts saved on closing go there
  TContextoTela ctx = ContextoTela();
  startup_test::TRecordingMensagem mensagem;
};

} // namespace

TEST_F(DetalhesComprasTela, AKeyboardWalkThroughTheThreeTabs)
{
  TfrmDetalhesCompras form(nullptr, conexao, &t, ctx);
  form.Entradas(10);
  form.Saidas(10);
  form.Davs(10);
  TKeyboardWalk walk(form, Sondas(mensagem, [&] { return Aba(form); }), "stock/DetalhesCompras/walk");
  walk.Run({
      {.Focus = "dbgEntradas", .Page = "tsEntradas", .Row = "20|1022", .Png = "01-entradas.png"},
      {.Do = "<Down><Down><Down>", .Focus = "dbgEntradas", .Row = "20|1019"},
      {.Do = "<Alt+S>", .Focus = "dbgSaidas", .Page = "tsSaidas", .Row = "2|1204", .Png = "02-saidas.png"},
      {.Do = "<Down>", .Focus = "dbgSaidas", .Row = "2|1201"},
      {.Do = "<Alt+D>", .Focus = "dbgDavs", .Page = "tsDavs", .Png = "03-davs.png"},
      {.Do = "<Alt+E>", .Focus = "dbgEntradas", .Page = "tsEntradas", .Row = "20|1019"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
  for (const char* grade : {"dbgEntradas", "dbgSaidas", "dbgDavs"})
    EXPECT_TRUE(std::filesystem::exists(ArquivoLayoutGrid(ctx, "frmDetalhesCompras", grade))) << grade;
}

TEST_F(DetalhesComprasTela, AProductWithoutDocumentsShowsEmptyTabs)
{
  Produto(12);
  TfrmDetalhesCompras form(nullptr, conexao, &t, ctx);
  form.Entradas(12);
  form.Saidas(12);
  form.Davs(12);
  TKeyboardWalk walk(form, Sondas(mensagem, [&] { return Aba(form); }), "stock/DetalhesCompras/vazio");
  walk.Run({
      {.Focus = "dbgEntradas", .Page = "tsEntradas", .Row = "0|", .Png = "01-entradas.png"},
      {.Do = "<Down><Alt+S>", .Focus = "dbgSaidas", .Row = "0|"},
      {.Do = "<Alt+D>", .Focus = "dbgDavs", .Row = "0|"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}
