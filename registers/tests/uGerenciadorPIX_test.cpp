// The PIX charge manager, tried as a user would: the charges listed with their status, a paid
// charge refunded through the provider (its status then "R"), a charge not paid refused.

#include "registers/uGerenciadorPIX.h"

#include "core/tests/uPixTestSupport.h"
#include "core/payments/uQRCODELogic.h"
#include "core/documents/uRelatorio.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

using pix_test::PixFixture;

namespace {

// A charge of 25,90 paid at the test's provider and stored by the QR screen's rules, and an expired
// one of the same day.
class GerenciadorPIX : public ::testing::Test, public PixFixture {
public:
  GerenciadorPIX()
  {
    quelvar::testing::EnsureApplication();
    CobrancaDinamica("25,90");
    dados.NOMEPESSOA = "CLIENTE DIVERSO";
    TfrmQRCODELogic qr(*dm, *psp, dados, "AVULSO", 0);
    qr.Inicia();
    e2e = fake.Pagar(dados.TXID);
    EXPECT_EQ(qr.Verifica(), TEstadoQRCODE::eqAprovado);
    pago = dados.IDPIX;
    Sql("INSERT INTO PIX (NOMEPESSOA, VALOR, STATUS, ORIGEM, DATA, HORA, IDEMPRESA) VALUES "
        "('MARIA', 9.99, 'N', 'PDV', CURRENT_DATE, '08:00:00', 1)");
    rel = std::make_unique<TRelatorio>(*dm);
  }
  std::string Status(int id)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT STATUS FROM PIX WHERE ID = " + std::to_string(id));
    q.Open();
    return q.Eof() ? "" : q.FieldByName("STATUS").AsString();
  }
  std::string e2e;
  int pago = 0;
  std::unique_ptr<TRelatorio> rel;
};

} // namespace

TEST_F(GerenciadorPIX, ListsByStatusAndRefundsOnlyAPaidCharge)
{
  TfrmGerenciadorPIXLogic l(*dm, *psp, dados);
  l.Pesquisa();
  ASSERT_EQ(l.cdsPix.RecordCount(), 2);
  l.Status = "P";
  l.Pesquisa();
  ASSERT_EQ(l.cdsPix.RecordCount(), 1);
  EXPECT_EQ(l.cdsPix.FieldByName("DESCRICAOSTATUS").AsString(), "PAGO");
  seam.AnswerNo();
  EXPECT_FALSE(l.Devolve());
  EXPECT_EQ(Status(pago), "P");
  seam.AnswerYes();
  ASSERT_TRUE(l.Devolve());
  EXPECT_EQ(Status(pago), "R");
  bool devolucao = false;
  for (const auto& x : fake.Recebidas()) devolucao |= x.Path.find("/pix/" + e2e + "/devolucao/" + IdDevolucaoPix(e2e)) != std::string::npos;
  EXPECT_TRUE(devolucao);

  l.Status = "";
  l.Pesquisa();
  for (l.cdsPix.First(); !l.cdsPix.Eof(); l.cdsPix.Next()) {
    if (l.cdsPix.FieldByName("ID").AsInteger() == pago) continue;
    EXPECT_FALSE(l.Devolve()) << "an expired charge has nothing to refund";
  }
  EXPECT_EQ(seam.MessageTexts().back(), "Somente um PIX pago pode ser devolvido!");
}

TEST_F(GerenciadorPIX, ScreenRefundsThePaidCharge)
{
  TfrmGerenciadorPIX form(*dm, *psp, dados, *rel);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
  probes.Row = [this] { return Status(pago); };
  quelvar::testing::TKeyboardWalk walk(form, probes, "registers/GerenciadorPIX");
  walk.Run({
      {.Do = "", .Focus = "dbgPix", .Message = "", .Row = "P", .Png = "01-lista.png"},
  });
  auto& grid = *form.findChild<ui::TDBGrid*>("dbgPix");
  // Stand on the paid charge.
  for (int r = 0; r < grid.Model().rowCount(); ++r)
    if (grid.Model().CellText(r, 5).toStdString() == "PAGO") grid.setCurrentIndex(grid.model()->index(r, 0));
  walk.Run({
      {.Do = "<F6>", .Answer = "Não", .Focus = "dbgPix", .Message = "CONF Deseja devolver o PIX de R$ 25,90?", .Row = "P"},
      {.Do = "<F6>", .Answer = "Sim", .Focus = "dbgPix",
       .Message = "CONF Deseja devolver o PIX de R$ 25,90? | INF PIX devolvido com sucesso!", .Row = "R",
       .Png = "02-devolvido.png"},
      {.Do = "<F6>", .Focus = "dbgPix", .Message = "INF Somente um PIX pago pode ser devolvido!", .Row = "R"},
  });
}
