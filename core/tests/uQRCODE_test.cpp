#include "core/payments/uQRCODE.h"

#include "core/tests/uPixTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using pix_test::PixFixture;
using quelvar::testing::TKeyboardWalk;

namespace {

// A dynamic charge of 25,90 at the test's provider on the QR screen, looked up every 50 ms.
class QRScreenFixture : public PixFixture {
public:
  QRScreenFixture()
  {
    quelvar::testing::EnsureApplication();
    CobrancaDinamica("25,90");
    form = std::make_unique<TfrmQRCODE>(*dm, *psp, dados, "AVULSO", 0);
    form->SetIntervalo(50);
  }
  // Lets the screen run until it closes; false when it is still up after 10 s.
  bool EsperaFechar()
  {
    QElapsedTimer t;
    t.start();
    while (form->isVisible() && t.elapsed() < 10000) quelvar::testing::TFormDriver::Process();
    return !form->isVisible();
  }
  std::string Status()
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT LIST(STATUS) AS S FROM PIX");
    q.Open();
    return q.FieldByName("S").IsNull() ? "" : q.FieldByName("S").AsString();
  }
  std::unique_ptr<TfrmQRCODE> form;
};

} // namespace

TEST(QRCODE, ClosesApprovedWhenTheProviderMarksItPaid)
{
  QRScreenFixture f;
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(f.seam);
  probes.Row = [&f] { return f.Status(); };
  TKeyboardWalk walk(*f.form, probes, "core/QRCODE-pago", 1024, 768);
  walk.Run({
      {.Do = "", .Focus = "btnCancelar", .Page = "imgQRCode", .Message = "", .Row = "", .Png = "01-aguardando.png"},
      // Esc asks first; the cashier keeps waiting.
      {.Do = "<Esc>", .Answer = "Não", .Focus = "btnCancelar", .Page = "imgQRCode",
       .Message = "CONF Deseja cancelar o recebimento do PIX?", .Row = ""},
      // F2 confirms only a static code: nothing happens here.
      {.Do = "<F2>", .Focus = "btnCancelar", .Page = "imgQRCode", .Message = "", .Row = ""},
  });
  EXPECT_FALSE(f.form->Find<QWidget>("btnConfirmar")->isVisible());
  f.fake.Pagar(f.dados.TXID);
  ASSERT_TRUE(f.EsperaFechar());
  EXPECT_EQ(f.form->ModalResult(), 1);
  EXPECT_TRUE(f.dados.PIX_APROVADO);
  EXPECT_EQ(f.Status(), "P");
}

TEST(QRCODE, ClosesWithTwoWhenTheChargeExpiresOrIsGivenUp)
{
  {
    QRScreenFixture f;
    quelvar::testing::TFormDriver driver(*f.form, 420, 520);
    driver.Grab(std::string(QUELVAR_TEST_OUTPUT) + "/core/QRCODE-expirado/01-aguardando.png");
    f.fake.Expirar(f.dados.TXID);
    ASSERT_TRUE(f.EsperaFechar());
    EXPECT_EQ(f.form->ModalResult(), 2);
    EXPECT_TRUE(f.dados.PIX_CANCELADO);
    EXPECT_EQ(f.Status(), "");
  }
  {
    QRScreenFixture f;
    f.form->SetIntervalo(60000);
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(f.seam);
    TKeyboardWalk walk(*f.form, probes, "core/QRCODE-cancelado", 1024, 768);
    walk.Run({{.Do = "<Esc>", .Answer = "Sim", .Message = "CONF Deseja cancelar o recebimento do PIX?"}});
    EXPECT_FALSE(f.form->isVisible());
    EXPECT_EQ(f.form->ModalResult(), 2);
    EXPECT_TRUE(f.dados.PIX_CANCELADO);
  }
}
