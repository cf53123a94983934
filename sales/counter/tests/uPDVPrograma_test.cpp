// The counter in the program put together, as a new user meets it: the first start with the demo
// database, the administrator's log-in, "&C - PDV" from the menu, the keys that ask before they
// drop a sale, and the close.

#include "sales/counter/uPDV.h"

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedMessages;

namespace {

TEST(PDVPrograma, ANewUserOpensTheCounterFromTheMenuOfTheDemoBase) {
  quelvar::testing::EnsureApplication();
  TTempExeDir exe;
  TPlainConfigSecret plain;
  {
    TPrimeiroInicio inicio = PreparaPrimeiroInicio(plain);
    ASSERT_TRUE(inicio.BancoCriado);
    AtualizaBancoPerfil(0, plain);
    TMemIniFile ini(inicio.IniPath);
    TPerfilConfig p = LePerfil(ini, 0, plain);
    db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
    c.Connect();
    LiberaMenuAdministrador(c);
  }
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  TProgramaSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = &plain;
  TPrograma programa(std::move(setup));
  programa.Inicia();

  std::optional<TAberturaUsuario> abertura;
  programa.Login().OnEntrou = [&](TfrmLogin&) { abertura = programa.Entra(); };
  {
    TFormDriver login(programa.Login(), 500, 300);
    login.Retype("edLogin", "ADMIN");
    login.Retype("edPassword", "segredo");
    seam.AnswerText("segredo").AnswerText("11.222.333/0001-81").AnswerYes();
    login.Click("imLogin");
  }
  ASSERT_EQ(abertura, TAberturaUsuario::auAberto);
  ASSERT_NE(programa.Menu(), nullptr);
  QAction* pdv = programa.Menu()->Item("A3PDVNovoBETA1");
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

}  // namespace
