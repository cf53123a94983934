#include "core/payments/uQRCODELogic.h"

#include "core/tests/uPixTestSupport.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

using pix_test::PixFixture;

namespace {

// What zbarimg reads in the picture at `caminho` ("" when it reads nothing).
std::string LeQRCode(const std::string& caminho)
{
  std::string saida;
  if (FILE* p = popen(("zbarimg --raw -q '" + caminho + "' 2>/dev/null").c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) saida += buf;
    pclose(p);
  }
  while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r')) saida.pop_back();
  return saida;
}

// A dynamic charge of 25,90 created at the test's provider for an account whose codes last 7 minutes,
// shown on a clock the test moves.
class QRFixture : public PixFixture {
public:
  QRFixture()
  {
    quelvar::testing::EnsureApplication();
    CobrancaDinamica("25,90");
    dados.DESCRICAO = "Cobrança avulsa";
    dados.IDPESSOA = "0";
    dados.NOMEPESSOA = "CLIENTE DIVERSO";
    logic = std::make_unique<TfrmQRCODELogic>(*dm, *psp, dados, "AVULSO", 0, [this] { return agora; });
  }
  // The status, origin, transaction and end-to-end id of the stored charges.
  std::string Linhas()
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT STATUS, ORIGEM, IDTRANSACAO, ETEID, VALOR, TIPOPIX FROM PIX ORDER BY ID");
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next())
      out += q.FieldByName("STATUS").AsString() + "|" + q.FieldByName("ORIGEM").AsString() + "|" +
             q.FieldByName("IDTRANSACAO").AsString() + "|" + q.FieldByName("ETEID").AsString() + "|" +
             q.FieldByName("VALOR").AsCurrency().ToString() + "|" + q.FieldByName("TIPOPIX").AsString() + ";";
    return out;
  }
  TDateTime agora = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);
  std::unique_ptr<TfrmQRCODELogic> logic;
};

} // namespace

TEST(QRCODELogic, DynamicChargeClosesApprovedOnceThePayerPays)
{
  QRFixture f;
  f.logic->Inicia();
  ASSERT_TRUE(FileExists(ExecutableDir() + "/QRCodeImage.bmp"));
  EXPECT_EQ(LeQRCode(ExecutableDir() + "/QRCodeImage.bmp"), f.dados.QRCODETXT) << "the picture carries the payload";
  EXPECT_EQ(f.logic->ValorTexto(), "R$ 25,90");
  EXPECT_EQ(f.logic->TempoTexto(), "Expira em 07:00");
  EXPECT_EQ(f.logic->Verifica(), TEstadoQRCODE::eqAguardando);
  EXPECT_EQ(f.Linhas(), "");
  EXPECT_FALSE(f.logic->Confirma()) << "only the provider approves a dynamic charge";

  const std::string e2e = f.fake.Pagar(f.dados.TXID);
  f.agora += 30.0 / 86400;
  EXPECT_EQ(f.logic->Verifica(), TEstadoQRCODE::eqAprovado);
  EXPECT_TRUE(f.dados.PIX_APROVADO);
  EXPECT_FALSE(f.dados.PIX_CANCELADO);
  EXPECT_EQ(f.dados.ETEID, e2e);
  EXPECT_GT(f.dados.IDPIX, 0);
  EXPECT_EQ(f.logic->ModalResult(), 1);
  EXPECT_EQ(f.Linhas(), "P|AVULSO|" + f.dados.TXID + "|" + e2e + "|25.9|1;");
}

TEST(QRCODELogic, ChargeEndsUnpaidWithResultTwo)
{
  struct {
    const char* caso;
    std::function<void(QRFixture&)> acontece;
    TEstadoQRCODE estado;
  } casos[] = {
      {"time runs out", [](QRFixture& f) { f.agora += (7 * 60 + 1) / 86400.0; }, TEstadoQRCODE::eqExpirado},
      {"provider removes it", [](QRFixture& f) { f.fake.Expirar(f.dados.TXID); }, TEstadoQRCODE::eqExpirado},
      {"user gives it up", [](QRFixture& f) { f.logic->Cancela(); }, TEstadoQRCODE::eqCancelado},
  };
  for (const auto& c : casos) {
    QRFixture f;
    f.logic->Inicia();
    c.acontece(f);
    EXPECT_EQ(f.logic->Verifica(), c.estado) << c.caso;
    EXPECT_TRUE(f.dados.PIX_CANCELADO) << c.caso;
    EXPECT_FALSE(f.dados.PIX_APROVADO) << c.caso;
    EXPECT_EQ(f.logic->ModalResult(), 2) << c.caso;
    EXPECT_EQ(f.Linhas(), "") << c.caso;
    // Paid too late: the screen has closed and nothing changes.
    f.fake.Pagar(f.dados.TXID);
    EXPECT_EQ(f.logic->Verifica(), c.estado) << c.caso;
  }
}

TEST(QRCODELogic, ProviderOutOfReachKeepsWaiting)
{
  QRFixture f;
  f.logic->Inicia();
  f.fake.ResponderProximaCom({500, "falha", "text/plain"});
  EXPECT_EQ(f.logic->Verifica(), TEstadoQRCODE::eqAguardando);
  f.fake.Pagar(f.dados.TXID);
  EXPECT_EQ(f.logic->Verifica(), TEstadoQRCODE::eqAprovado);
}

TEST(QRCODELogic, StaticChargeIsConfirmedByTheCashier)
{
  QRFixture f;
  f.dados.QRCODE_DINAMICO = false;
  f.dados.QRCODE_ESTATICO = true;
  f.logic->Inicia();
  EXPECT_EQ(f.logic->TempoTexto(), "");
  f.agora += 1.0;
  EXPECT_EQ(f.logic->Verifica(), TEstadoQRCODE::eqAguardando) << "a static code never runs out here";
  EXPECT_TRUE(f.logic->Confirma());
  EXPECT_EQ(f.logic->Estado(), TEstadoQRCODE::eqAprovado);
  EXPECT_EQ(f.Linhas(), "P|AVULSO|" + f.dados.TXID + "||25.9|0;");
}
