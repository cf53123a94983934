// The counter in the program put together, as a new user meets it: the first start with the demo
// database, the administrator's log-in, "&C - PDV" from the menu, the keys that ask before they
// drop a sale, a first cash sale, a PIX sale of a shop with two PIX accounts, and the close.

#include "sales/counter/uPDV.h"
#include "sales/counter/uFechaPDV.h"
#include "sales/counter/uProdutoNaoEncontrado.h"

#include "sales/counter/tests/uPDVProgramaTestSupport.h"
#include "sales/counter/tests/uPDVTestSupport.h"

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportPreview.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QAbstractItemView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace startup_test;
using pdv_programa_test::kLiberaFeijao;
using pdv_programa_test::kLiberaOleo;
using pdv_programa_test::kLiberaOperacoes;
using pdv_programa_test::kPerguntaLibera;
using pdv_programa_test::Mostradas;
using pdv_programa_test::NoBalcao;
using pdv_programa_test::Pede;
using pdv_programa_test::TBalcao;
using pdv_programa_test::TProgramaDemo;
using quelvar::testing::TFormDriver;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedMessages;

namespace {

// These walks are about the counter's recording: no authority answers here, so the demo base's
// hand-over of each NFC-e to the authority at once is switched off.
void SemEmissao(db::Connection& c) { Exec(c, "UPDATE CONFIG SET NFCE_GERAAUTOMATICO = 0, NFE_GERAAUT = 0"); }

constexpr const char* kPerguntaPrazo = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?";

TEST(PDVPrograma, ANewUserOpensTheCounterFromTheMenuOfTheDemoBase) {
  TProgramaDemo demo({}, {}, SemEmissao);
  TScriptedMessages& seam = demo.seam;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto);
  ASSERT_NE(demo.programa->Menu(), nullptr);
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  ASSERT_NE(pdv, nullptr);
  EXPECT_EQ(pdv->text().toStdString(), "&C - PDV");

  // While the counter is up the walk is worked on it; it ends with the close confirmed.
  bool andou = false;
  std::string numero, cpf, total;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    numero = frmPDV->findChild<QLabel*>("lbDocumento")->text().toStdString();
    auto texto = [](const char* nome) { return frmPDV->findChild<QLabel*>(nome)->text().toStdString(); };
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    TKeyboardWalk walk(*frmPDV, probes, "sales/counter/PDVPrograma", 1024, 764);
    EXPECT_TRUE(walk.Run({
        {.Do = "", .Focus = "edCodProduto", .Message = "", .Row = "CAIXA LIBERADO", .Png = "01-pdv-1024x764.png"},
        {.Do = "<F10>", .Answer = "Não", .Focus = "edCodProduto", .Message = "CONF Deseja realmente limpar a venda?",
         .Row = "CAIXA LIBERADO"},
        // A demo product by its code and another by its barcode, then F5 names the consumer by CPF.
        {.Do = "2*9001<Enter>", .Answer = "Não", .Focus = "edCodProduto",
         .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?",
         .Row = "2,0000 X ARROZ AGULHINHA TIPO 1 5KG"},
        {.Do = "7896000090027<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X FEIJAO CARIOCA 1KG"},
        {.Do = "<F5>", .Answer = "123.456.789-09", .Focus = "edCodProduto",
         .Message = "PEDE Informe o Documento (CPF/CNPJ)", .Png = "02-identificado.png"},
    }));
    cpf = texto("lbCpf");
    total = frmPDV->findChild<QLineEdit*>("edValorTotal")->text().toStdString();
    // A sale with items closes only with right 29, which the administrator releases.
    seam.AnswerYes().AnswerText("ADMIN").AnswerText("segredo");
    EXPECT_TRUE(walk.Run({{.Do = "<Esc>",
                           .Message = "CONF Deseja realmente fechar o PDV? | PEDE Digite a senha com permissão: (usuário) | "
                                      "PEDE Digite a senha com permissão: (senha)"}}));
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  EXPECT_TRUE(andou) << "the counter did not come up";
  EXPECT_EQ(frmPDV, nullptr) << "the counter is released when it closes";
  EXPECT_FALSE(numero.empty()) << "the number BUSCA_NUMERO proposes";
  EXPECT_GT(std::stoi(numero.empty() ? "0" : numero), 0);
  EXPECT_EQ(cpf, "CPF/CNPJ: 12345678909");
  EXPECT_EQ(total, "60,29") << "2 x 25,90 and 8,49";
  EXPECT_EQ(seam.PendingAnswers(), 0u);
}

// The first cash sales of the demo base, keyboard alone: the counter opens on the company's default
// model, the NFC-e, which takes the consumer who gives no name; an item by its code, F12, the cash
// tendered, F12: the sale is recorded as an NFC-e with its item and cash movement, the drawer of the
// receipt printer pulses and the change is shown. F7 then gives the consumer's invoice (02), whose
// recorded sale shows its receipt, saved as PDF from the preview.
TEST(PDVPrograma, TheFirstCashSaleOfTheDemoBaseIsRecordedOnTheNFCe) {
  pdv_test::TImpressoraTCP gaveta;
  TProgramaDemo demo("[NAOFISCAL]\nPORTA=" + gaveta.Porta() + "\nMODELO=1\n", {}, SemEmissao);
  // The counter's templates where the program finds them, beside the executable.
  const std::filesystem::path relatorios = std::filesystem::path(demo.exe.Dir()) / "relatorios";
  std::filesystem::create_directories(relatorios);
  for (const auto& e : std::filesystem::directory_iterator(QUELVAR_COUNTER_REPORTS_DIR))
    std::filesystem::copy_file(e.path(), relatorios / e.path().filename());
  TScriptedMessages& seam = demo.seam;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto);
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  ASSERT_NE(pdv, nullptr);

  bool andou = false;
  std::string modelo, resumo, modelo02;
  const std::string recibo = std::string(QUELVAR_TEST_OUTPUT) + "/sales/counter/PDVPrograma/PrimeiraVenda/04-recibo-02.pdf";
  std::filesystem::remove(recibo);
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    modelo = frmPDV->findChild<QComboBox*>("cbModelo")->currentText().toStdString();
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    TKeyboardWalk walk(*frmPDV, probes, "sales/counter/PDVPrograma/PrimeiraVenda", 1024, 764);
    EXPECT_TRUE(walk.Run({
        {.Do = "9001<Enter>", .Answer = "Não", .Focus = "edCodProduto",
         .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?",
         .Row = "1,0000 X ARROZ AGULHINHA TIPO 1 5KG", .Png = "01-item.png"},
    }));
    // The payment dialog: the cash tendered, then F12 confirms it.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, "sales/counter/PDVPrograma/PrimeiraVenda-pagamento", 1000, 700);
      dialogo.Run({{.Do = "30", .Focus = "edValorOP", .Png = "02-pagamento.png"}, {.Do = "<F12>"}});
    });
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Png = "03-gravada.png"}}));
    resumo = frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString();

    EXPECT_TRUE(walk.Run({{.Do = "<F7>9002<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X FEIJAO CARIOCA 1KG"}}));
    modelo02 = frmPDV->findChild<QComboBox*>("cbModelo")->currentText().toStdString();
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, "sales/counter/PDVPrograma/PrimeiraVenda-pagamento02", 1000, 700);
      dialogo.Run({{.Do = "10<F12>"}});
    });
    // The receipt's preview, once it is up, saves its PDF and closes.
    QTimer previa;
    QObject::connect(&previa, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* p = dynamic_cast<report::TfrmReportPreview*>(w);
        if (!p || !p->isVisible()) continue;
        previa.stop();
        p->SavePdf(recibo);
        p->Close();
      }
    });
    previa.start(20);
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto"}}));
    previa.stop();
    // With no sale on screen the close asks no right.
    seam.AnswerYes();
    EXPECT_TRUE(walk.Run({{.Do = "<Esc>", .Message = "CONF Deseja realmente fechar o PDV?"}}));
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  ASSERT_TRUE(andou) << "the counter did not come up";
  EXPECT_EQ(modelo, "65 - NOTA FISCAL DE CONSUMIDOR ELETRÔNICA");
  EXPECT_EQ(demo.Scalar("SELECT LIST(MODELO || ' ' || IDPESSOAS || ' ' || VALORTOTAL, ', ') FROM "
                        "(SELECT MODELO, IDPESSOAS, VALORTOTAL FROM NF ORDER BY CODIGO)"),
            "65 0 25.900, 02 0 8.490") << Mostradas(seam);
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM NF_PRODUTOS"), "2");
  EXPECT_EQ(demo.Scalar("SELECT COUNT(*) FROM MOVIMENTO M JOIN NF ON NF.CODIGO = M.CODIGO_REF"), "2");
  EXPECT_EQ(resumo, "CAIXA LIVRE - ULT. TROCO: R$4,10");
  EXPECT_EQ(modelo02, "02 - NOTA FISCAL DE VENDA A CONSUMIDOR");
  const std::string bytes = gaveta.Bytes(2);
  EXPECT_NE(bytes.find("\x1Bp"), std::string::npos) << "the drawer pulse";
  EXPECT_NE(bytes.find("\x1Bp", bytes.find("\x1Bp") + 1), std::string::npos) << "a pulse for each sale";
  ASSERT_TRUE(std::filesystem::exists(recibo)) << "the receipt of the 02 sale was not shown";
  const std::string texto = quelvar::testing::PdfText(recibo);
  for (const char* parte : {"COMPROVANTE DE VENDA", "FEIJAO CARIOCA 1KG", "8,49", "DIVERSOS"})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
}

// A shop with two PIX accounts: the PIX payment of the counter asks which one in the search form,
// the cashier picks the second by the keyboard, and the charge is that account's: the QR code a
// phone reads carries its key, and the recorded payment and PIX row name it.
TEST(PDVPrograma, WithTwoPixAccountsTheCashierPicksOneAndTheChargeFollowsIt) {
  TProgramaDemo demo({}, {}, SemEmissao);
  TScriptedMessages& seam = demo.seam;
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto);
  // The demo's PIX operation (2) of the CFOP 5102, its own account given up for the shop's two.
  for (const char* sql : {
           "DELETE FROM BANCO_PIX",
           "UPDATE OR INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (1, 'BANCO DO BRASIL', 1) MATCHING (CODIGO)",
           "INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (2, 'SICREDI', 1)",
           "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
           "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (11, 1, 1, 0, 'CAIXA@DEMONSTRACAO.COM.BR', 1, 1, "
           "'BANCO DO BRASIL', 'EMPRESA DEMONSTRACAO', '01001-000', 'SAO PAULO', 'SP', '5')",
           "INSERT INTO BANCO_PIX (ID, IDEMPRESA, ATIVO, TIPOPSP, CHAVEPIX, TIPOCHAVE, IDBANCO, BANCONOME, NOMERECEBEDOR, "
           "CEPRECEBEDOR, CIDADERECEBEDOR, UFRECEBEDOR, DURACAOPIX) VALUES (12, 1, 1, 0, '11222333000181', 3, 2, "
           "'SICREDI', 'EMPRESA DEMONSTRACAO', '01001-000', 'SAO PAULO', 'SP', '5')",
       })
    demo.Sql(sql);
  QAction* pdv = demo.programa->Menu()->Item("A3PDVNovoBETA1");
  ASSERT_NE(pdv, nullptr);
  const std::string pasta = "sales/counter/PDVPrograma/DuasContasPix";

  bool andou = false;
  std::string listadas, qr;
  // The search and the QR screen come up modally over the payment dialog: the cashier picks the
  // second key (Down to the list, Down to its second row, Enter), then confirms the payment seen.
  QTimer modais;
  QObject::connect(&modais, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    if (w->objectName() == "frmBuscas" && listadas.empty()) {
      auto* grade = w->findChild<QAbstractItemView*>("dbgConsulta");
      for (int r = 0; grade && r < grade->model()->rowCount(); ++r)
        listadas += (listadas.empty() ? "" : ",") + grade->model()->index(r, 0).data().toString().toStdString();
      TKeyboardWalk busca(*w, {}, pasta + "-busca", 782, 528);
      busca.Run({{.Do = "", .Focus = "edPesquisa", .Png = "01-chaves.png"}, {.Do = "<Down><Down><Enter>"}});
    } else if (w->objectName() == "frmQRCODE" && qr.empty()) {
      TKeyboardWalk tela(*w, {}, pasta + "-qrcode", 420, 520);
      tela.Picture("02-qrcode.png", true);
      qr = quelvar::testing::Run("zbarimg -q --raw " + quelvar::testing::Quote(std::string(QUELVAR_TEST_OUTPUT) + "/" +
                                                                               pasta + "-qrcode/02-qrcode.png"));
      if (qr.empty()) qr = "(unread)";
      if (auto* b = w->findChild<QPushButton*>("btnConfirmar")) b->click();
    }
  });
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmPDV || !frmPDV->isVisible() || andou) return;
    andou = true;
    vigia.stop();
    quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(seam);
    probes.Row = [] { return frmPDV->findChild<QLineEdit*>("edResumo")->text().toStdString(); };
    TKeyboardWalk walk(*frmPDV, probes, pasta, 1024, 764);
    EXPECT_TRUE(walk.Run({
        {.Do = "9001<Enter>", .Answer = "Não", .Focus = "edCodProduto",
         .Message = "CONF Existe preço a prazo, deseja utilizar a prazo para todas as vendas?",
         .Row = "1,0000 X ARROZ AGULHINHA TIPO 1 5KG"},
    }));
    // The payment dialog: the PIX operation for the whole sale, then F12.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, pasta + "-pagamento", 1000, 700);
      dialogo.Run({{.Do = "<F1><Down><Tab><Alt+A>", .Png = "00-pix.png"}, {.Do = "<F12>"}});
    });
    modais.start(20);
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Png = "03-gravada.png"}}));
    modais.stop();
    seam.AnswerYes();
    EXPECT_TRUE(walk.Run({{.Do = "<Esc>", .Message = "CONF Deseja realmente fechar o PDV?"}}));
  });
  vigia.start(20);
  pdv->trigger();
  vigia.stop();
  modais.stop();
  ASSERT_TRUE(andou) << "the counter did not come up";
  // Both active keys were offered; the second one's key is on the code and on the payment.
  EXPECT_EQ(listadas, "CAIXA@DEMONSTRACAO.COM.BR,11222333000181") << Mostradas(seam);
  EXPECT_NE(qr.find("11222333000181"), std::string::npos) << qr;
  EXPECT_EQ(qr.find("CAIXA@DEMONSTRACAO"), std::string::npos) << qr;
  EXPECT_NE(qr.find("540425.9"), std::string::npos) << "the amount, 25,90" << qr;
  EXPECT_EQ(demo.Scalar("SELECT LIST(O.IDOPERACAO || ' ' || O.IDBANCO) FROM NF_OPERACOES O"), "2 2")
      << "the PIX payment belongs to the picked account's bank" << Mostradas(seam);
  EXPECT_EQ(demo.Scalar("SELECT LIST(CHAVEPIX || ' ' || IDBANCO_PIX_PSP || ' ' || VALOR) FROM PIX"),
            "11222333000181 12 25.90") << Mostradas(seam);
}

// Three barcodes of the demo base, as a scanner sends them, at the counter whose first item asks
// whether the sale goes at the term price, the question up on screen as a modal window: however the
// codes come, every code and its Enter become its item in order, and the question is answered by
// the cashier (Sim: the rice at 27,50), never by the scanner's Enter (Não, its default button).
TEST(PDVPrograma, NoScannedCodeIsLostWhateverTheCounterIsDoing) {
  enum class TModo { Rajada, DuranteAPergunta, DepoisDaPergunta, TeclaATecla };
  struct TCaso {
    const char* nome;
    TModo modo;
    const char* ini;
  } const casos[] = {
      {"the three codes at once, the first one's question coming up among them", TModo::Rajada, ""},
      {"the next two codes scanned while that question is on screen", TModo::DuranteAPergunta, ""},
      {"the next two codes at once after the question, no window left active", TModo::DepoisDaPergunta, ""},
      {"the next two typed key by key, the search timer firing between the keys", TModo::TeclaATecla,
       "[PDV]\nDELAYPESQUISA=1\n"},
  };
  const std::string primeiro = "7896000090010", segundo = "7896000090027", terceiro = "7896000090034";
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TProgramaDemo demo(c.ini, {}, SemEmissao);
    ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
    demo.seam.Modal = true;
    const std::string pasta = "sales/counter/PDVPrograma/Codigos" + std::to_string(++n);
    const TBalcao b = NoBalcao(demo, pasta, [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) {
      switch (c.modo) {
        case TModo::Rajada:
          EXPECT_TRUE(walk.Run({{.Do = primeiro + "<Enter>" + segundo + "<Enter>" + terceiro + "<Enter>", .Answer = "Sim",
                                 .Focus = "edCodProduto", .Message = kPerguntaPrazo, .Png = "itens.png", .Burst = true}}));
          break;
        case TModo::DuranteAPergunta:
          // The keys go where the keyboard's go: to the control with the focus, else the active window.
          demo.seam.AoMostrar = [&] {
            auto foco = [] {
              QWidget* f = QApplication::focusWidget();
              return f ? f : QApplication::activeWindow() ? QApplication::activeWindow() : static_cast<QWidget*>(frmPDV);
            };
            for (const std::string& codigo : {segundo, terceiro}) {
              for (char d : codigo) QTest::keyClick(foco(), d);
              QTest::keyClick(foco(), Qt::Key_Return);
            }
          };
          EXPECT_TRUE(walk.Run({{.Do = primeiro + "<Enter>", .Answer = "Sim", .Focus = "edCodProduto",
                                 .Message = kPerguntaPrazo, .Png = "itens.png"}}));
          break;
        case TModo::DepoisDaPergunta:
        case TModo::TeclaATecla:
          EXPECT_TRUE(walk.Run({{.Do = primeiro + "<Enter>", .Answer = "Sim", .Focus = "edCodProduto",
                                 .Message = kPerguntaPrazo}}));
          if (c.modo == TModo::DepoisDaPergunta) {
            EXPECT_TRUE(walk.Run({{.Do = segundo + "<Enter>" + terceiro + "<Enter>", .Focus = "edCodProduto",
                                   .Png = "itens.png", .Burst = true}}));
            break;
          }
          for (const std::string& codigo : {segundo, terceiro}) {
            for (char d : codigo) {
              walk.Run({{.Do = std::string(1, d)}});
              QTest::qWait(3);
            }
            EXPECT_TRUE(walk.Run({{.Do = "<Enter>", .Focus = "edCodProduto"}}));
          }
          break;
      }
      // The description takes the room the other columns leave: the cashier reads each item whole,
      // and the line total still shows.
      const auto* g = frmPDV->findChild<QTableView*>("dbgEspelhoCupom");
      // The text is painted inside the style's margins and the grid line.
      const int margem = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + (g->showGrid() ? 1 : 0);
      std::string descricoes;
      for (int r = 0; r < g->model()->rowCount(); ++r) {
        const QString texto = g->model()->index(r, 2).data(Qt::DisplayRole).toString();
        descricoes += (descricoes.empty() ? "" : ",") + texto.toStdString();
        EXPECT_GE(g->columnWidth(2), g->fontMetrics().horizontalAdvance(texto) + margem) << texto.toStdString();
      }
      EXPECT_EQ(descricoes, "ARROZ AGULHINHA TIPO 1 5KG,FEIJAO CARIOCA 1KG,OLEO DE SOJA 900ML");
      EXPECT_LE(g->columnViewportPosition(7) + g->columnWidth(7), g->viewport()->width()) << "the line total";
    });
    EXPECT_EQ(b.Itens, "9001,9002,9003") << Mostradas(demo.seam);
    EXPECT_EQ(b.Total, "43,98") << "27,50 + 8,49 + 7,99";
    EXPECT_EQ(demo.seam.RespondidasPorTecla, 0) << "a scanned key answered the question";
    EXPECT_EQ(b.NaoEncontrados, 0);
  }
}

// An unknown code at the counter of the demo base: the window that says so is read (its picture is
// kept), Enter answers it, the focus is back in the code box, and the code the scanner sent after the
// unknown one waits for the answer and then becomes its item.
TEST(PDVPrograma, AnUnknownCodeIsToldAndTheNextCodeWaitsForTheAnswer) {
  TProgramaDemo demo({}, {}, SemEmissao);
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  const std::string pasta = "sales/counter/PDVPrograma/Desconhecido";
  const TBalcao b = NoBalcao(demo, pasta, [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) {
    EXPECT_TRUE(walk.Run({{.Do = "7896000099999<Enter>7896000090027<Enter>", .Focus = "edCodProduto",
                           .Row = "1,0000 X FEIJAO CARIOCA 1KG", .Png = "depois.png", .Burst = true}}));
  });
  EXPECT_EQ(b.NaoEncontrados, 1);
  EXPECT_EQ(b.Itens, "9002") << Mostradas(demo.seam);
  EXPECT_EQ(b.Total, "8,49");
}

// A discount of 10,00 on two items of the demo base (16,48; each product lets 10% go), given at the
// payment dialog by F4 with the supervisor's release: the validation of the dialog asks the
// product-by-product question once and the releases as answered, once for the sale or once for each
// product, and the closing, which validates the sale again, asks nothing more. A logged user who holds
// the right and works without a password is asked no password at all.
TEST(PDVPrograma, ADiscountIsReleasedOnceForTheSaleOrOnceForEachProduct) {
  struct TCaso {
    const char* nome;
    bool semSenha;        // the administrator works without a password
    std::string f4, f4Respostas, f12, f12Respostas;
  } const casos[] = {
      {"one release for the sale", false, Pede("Digite a senha para liberar o desconto"), "ADMIN|segredo",
       kPerguntaLibera + " | " + kLiberaFeijao + " | " + kLiberaOperacoes, "Não|ADMIN|segredo|ADMIN|segredo"},
      {"one release for each product", false, Pede("Digite a senha para liberar o desconto"), "ADMIN|segredo",
       kPerguntaLibera + " | " + kLiberaFeijao + " | " + kLiberaOleo + " | " + kLiberaOperacoes,
       "Sim|ADMIN|segredo|ADMIN|segredo|ADMIN|segredo"},
      {"the user holds the right and works without a password", true, "", "", kPerguntaLibera, "Sim"},
  };
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TProgramaDemo demo({}, {}, [&](db::Connection& base) {
      SemEmissao(base);
      if (c.semSenha) Exec(base, "UPDATE USUARIOS SET PERMITESEMSENHA = 1 WHERE USUARIO = 'ADMIN'");
    });
    ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
    const std::string pasta = "sales/counter/PDVPrograma/Desconto" + std::to_string(++n);
    NoBalcao(demo, pasta, [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes& probes) {
      EXPECT_TRUE(walk.Run({{.Do = "9002<Enter>9003<Enter>", .Focus = "edCodProduto"}}));
      // The payment: the discount as a value (F3), released (F4), 10,00; 20,00 in cash; F12.
      QTimer::singleShot(0, [&] {
        ASSERT_NE(frmFechaPDV, nullptr);
        TKeyboardWalk dialogo(*frmFechaPDV, probes, pasta + "-pagamento", 1000, 700);
        dialogo.Run({{.Do = "<F3><F4>", .Answer = c.f4Respostas, .Focus = "edDesconto", .Message = c.f4},
                     {.Do = "<Ctrl+A>10<Enter>", .Focus = "edValorOP", .Png = "desconto.png"},
                     {.Do = "<Ctrl+A>20<F12>", .Answer = c.f12Respostas, .Message = c.f12}});
      });
      EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Message = ""}}));
    });
    EXPECT_EQ(demo.Scalar("SELECT VALORTOTAL || ' ' || VALORDESCONTO FROM NF"), "6.480 10.000") << Mostradas(demo.seam);
  }
}


// A discount of 10,00 off 32,96 given at the payment dialog on four lines of two products of the demo
// base (each lets 10% go, 30% of each line is asked) goes through only with the supervisor's
// release: each line is held to its own product's value, not to the whole sale's.
TEST(PDVPrograma, ADiscountOnSeveralLinesOfAProductIsReleasedAsOnOne) {
  const std::string libera = kPerguntaLibera + " | " +
                             Pede("Desconto acima do permitido no cadastro\nPRODUTO: 9002 - FEIJAO CARIOCA 1KG\n"
                                  "Desconto permitido: 0,85 Desconto no rateio: 2,58");
  TProgramaDemo demo({}, {}, SemEmissao);
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  const std::string pasta = "sales/counter/PDVPrograma/DescontoLinhas";
  NoBalcao(demo, pasta, [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes& probes) {
    EXPECT_TRUE(walk.Run({{.Do = "9002<Enter>9003<Enter>9002<Enter>9003<Enter>", .Focus = "edCodProduto"}}));
    EXPECT_EQ(frmPDV->findChild<QLineEdit*>("edValorTotal")->text().toStdString(), "32,96");
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      TKeyboardWalk dialogo(*frmFechaPDV, probes, pasta + "-pagamento", 1000, 700);
      dialogo.Run({{.Do = "<F3><F4>", .Answer = "ADMIN|segredo", .Focus = "edDesconto",
                    .Message = Pede("Digite a senha para liberar o desconto")},
                   {.Do = "<Ctrl+A>10<Enter>", .Focus = "edValorOP"},
                   {.Do = "<Ctrl+A>30<F12>", .Answer = "Não|ADMIN|segredo", .Message = libera}});
    });
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Message = ""}}));
  });
  EXPECT_EQ(demo.Scalar("SELECT VALORTOTAL || ' ' || VALORDESCONTO FROM NF"), "22.960 10.000") << Mostradas(demo.seam);
}

// An abort is no error: the identification of the consumer that gives up after "CPF/CNPJ inválido!"
// shows that message and nothing more (no box for the abort itself), the sale goes on as it was and the
// next scan is its item, whether the cashier asked by F5 or the first item offered it.
TEST(PDVPrograma, AnAbortedIdentificationShowsOnlyItsMessage) {
  const std::string cpf = "PEDE Informe o Documento (CPF/CNPJ) | INF CPF/CNPJ inválido!";
  struct TCaso {
    const char* nome;
    bool oferece;  // the first item of a sale offers to give the CPF
    std::vector<quelvar::testing::TWalkStep> passos;
    const char* itens;
  } const casos[] = {
      {"F5 before the first item", false,
       {{.Do = "<F5>", .Answer = "123.456.789-00", .Focus = "edCodProduto", .Message = cpf},
        {.Do = "9002<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X FEIJAO CARIOCA 1KG"}},
       "9002"},
      {"F5 during the sale", false,
       {{.Do = "9002<Enter>", .Focus = "edCodProduto"},
        {.Do = "<F5>", .Answer = "123.456.789-00", .Focus = "edCodProduto", .Message = cpf},
        {.Do = "9003<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X OLEO DE SOJA 900ML"}},
       "9002,9003"},
      {"the first item offers it", true,
       {{.Do = "9002<Enter>", .Answer = "Sim|123.456.789-00", .Focus = "edCodProduto",
         .Message = "CONF Deseja informar o CPF na Venda? | " + cpf},
        {.Do = "9003<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X OLEO DE SOJA 900ML"}},
       "9002,9003"},
  };
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TProgramaDemo demo({}, {}, [&](db::Connection& base) {
      SemEmissao(base);
      if (c.oferece) Exec(base, "UPDATE CONFIG SET PDV_IDENTIFICACPFNOVAVENDA = 1");
    });
    ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
    const TBalcao b = NoBalcao(demo, "sales/counter/PDVPrograma/Aborto" + std::to_string(++n),
                               [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) { walk.Run(c.passos); });
    EXPECT_EQ(b.Itens, c.itens) << Mostradas(demo.seam);
  }
}

// The right panel of the counter after an item: the quantity, unit price and total of the item just
// scanned, until the next code is typed, and the next code without a quantity is one unit whatever
// the item before it was.
TEST(PDVPrograma, TheRightPanelShowsTheItemJustScanned) {
  struct TCaso {
    const char* nome;
    std::vector<quelvar::testing::TWalkStep> passos;
    const char* itens;
  } const casos[] = {
      {"one code", {{.Do = "9002<Enter>", .Focus = "edCodProduto", .Row = "|1,0000|8,4900|8,49", .Png = "item.png"}},
       "9002 1"},
      {"a quantity, then a code alone",
       {{.Do = "3*9003<Enter>", .Focus = "edCodProduto", .Row = "|3,0000|7,9900|23,97"},
        {.Do = "9002<Enter>", .Focus = "edCodProduto", .Row = "|1,0000|8,4900|8,49"}},
       "9003 3,9002 1"},
  };
  int n = 0;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    TProgramaDemo demo({}, {}, SemEmissao);
    ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
    std::string itens;
    NoBalcao(
        demo, "sales/counter/PDVPrograma/Painel" + std::to_string(++n),
        [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) {
          walk.Run(c.passos);
          db::ClientDataSet& nf = frmPDV->Logic().cdsProdutosNF;
          for (int r = 1; r <= nf.RecordCount(); ++r)
            itens += (itens.empty() ? "" : ",") + nf.ValueAt(r, "CODIGOPRODUTO").AsString() + " " +
                     CurrToStr(nf.ValueAt(r, "QUANTIDADE").AsCurrency());
        },
        [] {
          auto texto = [](const char* nome) { return frmPDV->findChild<QLineEdit*>(nome)->text().toStdString(); };
          return texto("edCodProduto") + "|" + texto("edQuantidadeProduto") + "|" + texto("edUnitarioProduto") + "|" +
                 texto("edTotalProduto");
        });
    EXPECT_EQ(itens, c.itens) << Mostradas(demo.seam);
  }
}

// The first item of a sale without customer makes it the consumer's: his name shows, and no
// document, since he gave none (a row of zeros would read as one).
TEST(PDVPrograma, TheConsumersSaleShowsNoDocument) {
  TProgramaDemo demo({}, {}, SemEmissao);
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  NoBalcao(
      demo, "sales/counter/PDVPrograma/Consumidor",
      [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes&) {
        EXPECT_TRUE(walk.Run({{.Do = "9002<Enter>", .Focus = "edCodProduto", .Row = "Cliente: DIVERSOS|CPF/CNPJ: ",
                               .Png = "consumidor.png"}}));
      },
      [] {
        auto texto = [](const char* nome) { return frmPDV->findChild<QLabel*>(nome)->text().toStdString(); };
        return texto("lbCliente") + "|" + texto("lbCpf");
      });
}

// A discount of 10,00 given at the payment dialog reaches the split of the bill (its total and the
// value for each of the persons typed), and the status line tells it after that sale only: the next
// sale, cleared, shows the counter free, not the last sale's discount and change.
TEST(PDVPrograma, ADiscountIsSplitAndStaysInItsOwnSale) {
  TProgramaDemo demo({}, {}, SemEmissao);
  ASSERT_EQ(demo.abertura, TAberturaUsuario::auAberto) << Mostradas(demo.seam);
  const std::string pasta = "sales/counter/PDVPrograma/DescontoDividido";
  NoBalcao(demo, pasta, [&](TKeyboardWalk& walk, const quelvar::testing::TWalkProbes& probes) {
    EXPECT_TRUE(walk.Run({{.Do = "9002<Enter>9003<Enter>", .Focus = "edCodProduto"}}));
    QTimer::singleShot(0, [&] {
      ASSERT_NE(frmFechaPDV, nullptr);
      quelvar::testing::TWalkProbes divisao = probes;
      divisao.Row = [] {
        std::string r;
        for (const char* nome : {"edLiquidoTotal", "edDivComVLTOTAL", "edDivComQtde", "edDivComVLUN"})
          r += (r.empty() ? "" : "|") + frmFechaPDV->findChild<QLineEdit*>(nome)->text().toStdString();
        return r;
      };
      TKeyboardWalk dialogo(*frmFechaPDV, divisao, pasta + "-pagamento", 1000, 700);
      dialogo.Run({{.Do = "<F3>", .Focus = "rgDesconto1", .Row = "16,48|16,48|1|16,48"},
                   {.Do = "<Tab*2>", .Focus = "edDivComQtde"},
                   {.Do = "2", .Focus = "edDivComQtde", .Row = "16,48|16,48|2|8,24"},
                   {.Do = "<F4>", .Answer = "ADMIN|segredo", .Focus = "edDesconto",
                    .Message = Pede("Digite a senha para liberar o desconto")},
                   {.Do = "<Ctrl+A>10<Enter>", .Focus = "edValorOP", .Row = "6,48|6,48|2|3,24", .Png = "dividido.png"},
                   {.Do = "<Ctrl+A>20<F12>", .Answer = "Não|ADMIN|segredo|ADMIN|segredo",
                    .Message = kPerguntaLibera + " | " + kLiberaFeijao + " | " + kLiberaOperacoes}});
    });
    // F12 is its Run's last step, so that it is over once the dialog's walk has closed the dialog.
    EXPECT_TRUE(walk.Run({{.Do = "<F12>", .Focus = "edCodProduto", .Message = "",
                           .Row = "CAIXA LIVRE - ULT. TROCO: R$13,52"}}));
    EXPECT_TRUE(walk.Run({{.Do = "9002<Enter>", .Focus = "edCodProduto", .Row = "1,0000 X FEIJAO CARIOCA 1KG"},
                          {.Do = "<F10>", .Answer = "Sim|ADMIN|segredo", .Focus = "edCodProduto",
                           .Message = "CONF Deseja realmente limpar a venda? | " + Pede("Digite a senha com permissão:"),
                           .Row = "CAIXA LIBERADO", .Png = "proxima.png"}}));
  });
  EXPECT_EQ(demo.Scalar("SELECT VALORTOTAL || ' ' || VALORDESCONTO FROM NF"), "6.480 10.000") << Mostradas(demo.seam);
}

}  // namespace
