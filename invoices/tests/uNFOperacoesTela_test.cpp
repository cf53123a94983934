// The invoice's payment page worked from the keyboard as a new user would: an item put in, part paid
// in cash and the rest on term, the instalments shown and a due date changed with the picker, the
// term row removed and a card paid through the test's payment manager, then a PIX QR code shown and
// given up. PNGs of the walk are kept.

#include "invoices/uNF.h"

#include "invoices/tests/uNFPagamentoTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/testing/OutsideTools.h"
#include "platform/testing/payments/FakeTefManager.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace nf_test;
using quelvar::testing::TFakeTefManager;
using quelvar::testing::TKeyboardWalk;

namespace {

const std::string kPasta = "invoices/NF/pagamentos";

class NFOperacoesTela : public TNFPagamentoBase {
protected:
  NFOperacoesTela()
  {
    quelvar::testing::EnsureApplication();
    Config("DAV_LANCAITEMDIRETO = 0, G_PERMITEMUDARVALOR = 1");
    Run("UPDATE OPERACOES SET REALIZATEF = 1, GERENCIADOR = 1 WHERE CODIGO = " + std::to_string(kCredito));
    Run("INSERT INTO OPERACOES_BANDEIRA (ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (5, " +
        std::to_string(kDebito) + ", 2, 'MASTERCARD', 3)");
    Run("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (9, 'BANCO DO PIX', 1)");
    Run("INSERT INTO BANCO_PIX (IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
        "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (1, 1, 0, 'loja@matriz.com.br', 1, 9, "
        "'BANCO DO PIX', 'MATRIZ LTDA', '01001-000', 'SAO PAULO', 'SP', '5')");
    // The payment manager's exchange files in a folder of this test.
    m_tef = std::filesystem::temp_directory_path() / ("nf-tef-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(m_tef);
    m_fake = std::make_unique<TFakeTefManager>(TFakeTefManager::TArquivos{P("REQ/intpos.001"), P("RESP/intpos.sts"),
                                                                          P("RESP/intpos.001")},
                                               TFakeTefManager::TModo::Aprova);
    m_dm->TEF.Arquivos(TREVuTEFDTipo::gpTefDial) = {P("REQ/intpos.001"), P("REQ/intpos.tmp"), P("RESP/intpos.sts"),
                                                    P("RESP/intpos.001")};
    m_dm->TEF.PathBackup = P("backup");
    m_dm->TEF.EsperaSTS = 2;
  }
  ~NFOperacoesTela() override
  {
    m_fake.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_tef, ec);
  }
  std::string P(const std::string& nome) const { return (m_tef / nome).string(); }

  std::filesystem::path m_tef;
  std::unique_ptr<TFakeTefManager> m_fake;
};

TEST_F(NFOperacoesTela, CashTermCardAndPixArePaidFromTheKeyboard)
{
  auto form = std::make_unique<TfrmNF>(nullptr, Contexto(), TelaContexto());
  form->Logic().TipoDocumento = TTipoDocumento::tdSaida;
  TDMPSP psp;
  TDadosPIX dados;
  form->Logic().Pagamentos.PSP = &psp;
  form->Logic().Pagamentos.Dados = &dados;
  form->Logic().Pagamentos.Hoje = [] { return EncodeDate(2024, 1, 10); };
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), kPasta);
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "300<Enter>1<Enter><Enter>", .Focus = "dbedCodigoProduto"},
      {.Do = "<F4>", .Focus = "dblbOperacoes", .Page = "pnOperacoes"},
      // The cash operation, 40 of the 100.
      {.Do = "<Home><Down><Down><Down><Enter>", .Focus = "edValorOP"},
      {.Do = "40<Enter>", .Focus = "dblbOperacoes", .Png = "01-dinheiro.png"},
      // The term operation takes what is left; its plan and instalments come up.
      {.Do = "<Down><Enter>", .Focus = "edValorOP"},
      {.Do = "<Enter>", .Focus = "cbParcelas", .Page = "dbgFaturas", .Png = "02-parcelas.png"},
      {.Do = "<Enter>", .Focus = "dbgFaturas"},
  });
  EXPECT_EQ(Pagamentos(), std::to_string(kDinheiro) + ":40,00;" + std::to_string(kPrazo) + ":60,00");
  EXPECT_EQ(Parcelas(), "20,00@2024-02-09;20,00@2024-03-10;20,00@2024-04-09");
  EXPECT_EQ(form->findChild<QLineEdit*>("dbedDinheiro")->text().toStdString(), "40,00");
  EXPECT_EQ(form->findChild<QLineEdit*>("dbedPrazo")->text().toStdString(), "60,00");
  walk.Run({
      // The second due date: the picker over it, a new day typed.
      {.Do = "<Down><Right><F3>", .Focus = "DateTimePicker1", .Page = "DateTimePicker1",
       .Png = "03-calendario.png"},
      {.Do = "15032024<Enter>", .Focus = "dbgFaturas", .Png = "04-vencimento-alterado.png"},
  });
  EXPECT_EQ(Parcelas(), "20,00@2024-02-09;20,00@2024-03-15;20,00@2024-04-09");

  // The term row removed, the card through the payment manager.
  walk.Run({
      {.Do = "<Alt+M>", .Focus = "dblbOperacoes", .Message = "WAIT_TEXT Calculando totais e tributos. Aguarde!"},
      {.Do = "<Down><Enter>", .Focus = "edValorOP"},
      {.Do = "<Enter>", .Focus = "dblbOperacoes", .Png = "05-cartao.png"},
  });
  EXPECT_EQ(Pagamentos(), std::to_string(kDinheiro) + ":40,00;" + std::to_string(kCredito) + ":60,00");
  // The cash row has none; the card row keeps the manager's NSU.
  EXPECT_EQ(Coluna(DS().cdsOperacaoNF, "AUTORIZACAO"), "4712");
  EXPECT_EQ(form->findChild<QLineEdit*>("edValorOP")->text().toStdString(), "0,00");
  ASSERT_EQ(m_fake->Requisicoes("CRT").size(), 1u);
  EXPECT_EQ(m_fake->Requisicoes("CRT")[0].at("003-000"), "6000");
  EXPECT_EQ(Parcelas(), "");

  // The card row removed, a PIX charge shown and given up: its row goes.
  bool qrMostrado = false;
  QTimer::singleShot(300, [&] {
    QWidget* qr = QApplication::activeModalWidget();
    ASSERT_NE(qr, nullptr);
    qrMostrado = qr->objectName() == "frmQRCODE";
    walk.Picture("06-qrcode.png", true);
    QTest::keyClick(qr, Qt::Key_Escape);
  });
  walk.Run({
      {.Do = "<Alt+M>", .Focus = "dblbOperacoes", .Message = "WAIT_TEXT Calculando totais e tributos. Aguarde!"},
      {.Do = "<Down><Down><Down><Enter>", .Focus = "edValorOP"},
      {.Do = "<Enter>", .Answer = "Sim", .Focus = "dblbOperacoes",
       .Message = "MSG_CONF Deseja cancelar o recebimento do PIX? | WAIT_TEXT Calculando totais e tributos. Aguarde!", .Png = "07-pix-cancelado.png"},
  });
  EXPECT_TRUE(qrMostrado);
  // The code on the screen is the company's key for the amount left, as a phone reads it.
  const std::string lido = quelvar::testing::Run(
      "zbarimg -q --raw " + quelvar::testing::Quote(std::string(QUELVAR_TEST_OUTPUT) + "/" + kPasta + "/06-qrcode.png"));
  EXPECT_NE(lido.find("loja@matriz.com.br"), std::string::npos) << lido;
  EXPECT_NE(lido.find("540260"), std::string::npos) << lido;
  EXPECT_EQ(Pagamentos(), std::to_string(kDinheiro) + ":40,00");
  EXPECT_EQ(form->findChild<QLineEdit*>("edValorOP")->text().toStdString(), "60,00");

  // The debit card's brand dialog closed without instalments: asked, and no row is added.
  QTimer::singleShot(300, [&] {
    QWidget* dialogo = QApplication::activeModalWidget();
    ASSERT_NE(dialogo, nullptr);
    walk.Picture("08-bandeira.png", true);
    dialogo->findChild<QLineEdit*>("edParcelas")->clear();
    dialogo->findChild<QPushButton*>("btnConfirma")->click();
  });
  walk.Run({
      {.Do = "<Up><Up><Enter>", .Focus = "edValorOP"},
      {.Do = "<Enter>", .Answer = "Sim", .Focus = "dblbOperacoes",
       .Message = "MSG_CONF Nenhuma Parcela e/ou Bandeira informada, deseja fechar a tela?"},
  });
  EXPECT_EQ(Pagamentos(), std::to_string(kDinheiro) + ":40,00");
}

} // namespace
