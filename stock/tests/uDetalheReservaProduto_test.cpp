// The product's reservations view worked with the keyboard: the open reservations listed, the report
// printed with Alt+R (its PDF read back), a report that fails, Esc to leave; and a product without an
// open reservation, which never opens the view.

#include "stock/uDetalheReservaProduto.h"

#include "stock/tests/uDetalhesTestSupport.h"
#include "stock/tests/uStockScreensSupport.h"

#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <string>

using namespace stock_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class DetalheReservaTela : public TDetalheReservaBase {
protected:
  DetalheReservaTela() : TDetalheReservaBase("stock/DetalheReservaProduto/walk") {}

  // The count of rows listed and the current row's reservation.
  std::string Lista(TfrmDetalheReservaProduto& form)
  {
    db::ClientDataSet& d = form.Logic().fdqReserva;
    return std::to_string(d.RecordCount()) + "|" + (d.IsEmpty() ? "" : d.FieldByName("ID").AsString());
  }

  TContextoTela ctx = ContextoTela();
};

} // namespace

TEST_F(DetalheReservaTela, AKeyboardWalkOfTheReservationsAndTheirReport)
{
  TfrmDetalheReservaProduto form(nullptr, conexao, &t, *relatorio, mensagem, ctx);
  form.AbreConsulta(10, "PARAFUSO SEXTAVADO 1/4");
  TKeyboardWalk walk(form, Sondas(mensagem, [&] { return Lista(form); }), "stock/DetalheReservaProduto/walk");
  walk.Run({
      {.Focus = "dbgReserva", .Row = "3|1", .Png = "01-reservas.png"},
      {.Do = "<Down><Down>", .Focus = "dbgReserva", .Row = "3|3"},
      {.Do = "<Alt+R>", .Row = "3|3"},
  });
  EXPECT_EQ(saidas, 1);
  const std::string texto = quelvar::testing::PdfText(pdf, true);
  for (const char* esperado : {"MARIA DA SILVA", "EMPRESA VIZINHA LTDA", "Total reservado:", "6,50"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  EXPECT_EQ(texto.find("JOAO CANCELOU"), std::string::npos);

  WriteFileBytes(exe.Dir() + "/relatorios/detalhereserva.qrt", "<report><masterData>[SEM_FECHAR</report>");
  walk.Run({
      {.Do = "<Alt+R>", .Message = "ERR_OTHER Ocorreu um erro!", .Row = "3|3", .Png = "02-erro.png"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

TEST_F(DetalheReservaTela, AProductWithoutAnOpenReservationNeverOpensTheView)
{
  MostraReservaProduto(nullptr, conexao, &t, *relatorio, mensagem, ctx, 12, "SEM RESERVA");
  ASSERT_EQ(mensagem.Shown.size(), 1u);
  EXPECT_EQ(mensagem.Shown[0].Tipo, eMSG::MSG_WAR);
  EXPECT_EQ(mensagem.Shown[0].Mensagem, "Esse produto não possui uma reserva");
}
