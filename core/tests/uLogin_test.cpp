#include "core/screens/uLogin.h"
#include "core/screens/uMaster.h"
#include "core/screens/uMensagem.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <tuple>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TTestDatabase;

namespace {

void DemoBuild(db::Connection& c)
{
  TSchema(c).Upgrade();
  ExecuteSqlScript(c, ReadTextFile(std::string(QUELVAR_SOURCE_DIR) + "/core/demo/demo.sql"));
}

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uLogin/";

// The demo database of a first start as profile 0, with the working connection and a message routine
// answered from a script.
struct TBaseDemo {
  TBaseDemo()
  {
    quelvar::testing::EnsureApplication();
    exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
  }
  std::tuple<TTestDatabase&, TScriptedMessages&, TMensagem&, TdmConnection&> Partes() { return {base, seam, mensagem, *dm}; }

  TTempExeDir exe;
  TTestDatabase base{"login-demo", DemoBuild};
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TdmConnection> dm;
};

// As a new user: the administrator of the demo database logs in for the first time (choosing the
// password and giving the company's CPF), and the main window opens with the company, the status
// line and the function-key labels.
TEST(uLogin, AdministratorLogsInToTheDemoAndTheMainWindowOpens)
{
  TBaseDemo demo;
  auto [base, seam, mensagem, dm] = demo.Partes();
  {
    db::Connection c(base.Params());
    c.Connect();
    Exec(c, "INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (1, '1|Vendas', 'F5')");
  }

  TLoginSetup ls;
  ls.Connection = &dm;
  ls.Mensagem = &mensagem;
  TfrmLogin login(std::move(ls));
  std::unique_ptr<TfrmMaster> master;
  login.OnEntrou = [&](TfrmLogin& l) {
    master = std::make_unique<TfrmMaster>(dm, mensagem);
    EXPECT_EQ(master->Abre(l.Usuario(), l.Logic().fdqLogin, LeConfigTerminal(*dm.configini)), TAberturaUsuario::auAberto);
  };
  TFormDriver d(login, 901, 501);
  EXPECT_EQ(d.Control<QComboBox>("cbEmpresas").currentText(), "Empresa: 1");
  EXPECT_EQ(d.Control<QLineEdit>("edLogin").text(), "ADMIN");
  d.Grab(kSaida + "frmLogin.png");

  // A wrong password first: the stored password is empty, so the confirmation differs.
  seam.AnswerText("outra");
  d.Type("edPassword", "segredo");
  d.Click("imLogin");
  EXPECT_EQ(seam.MessageTexts().back(), "Senha não confirmada.");
  EXPECT_EQ(master, nullptr);

  seam.AnswerText("SEGREDO").AnswerText("529.982.247-25").AnswerYes();
  d.Click("imLogin");
  ASSERT_NE(master, nullptr) << seam.MessageTexts().back();
  EXPECT_EQ(seam.PendingAnswers(), 0u);
  EXPECT_EQ(login.Logic().User, 1);

  TFormDriver m(*master, 1200, 700);
  EXPECT_EQ(master->Caption().toStdString(), "Sistema para Faturamento - EMPRESA PADRAO - CNPJ: 52998224725");
  EXPECT_EQ(m.Control<QLabel>("lnUser").text().toStdString(), "Usuário: ADMINISTRADOR | Versão: 10.2.000 | Servidor: localhost");
  EXPECT_EQ(m.Control<QLabel>("lbf5").text().toStdString(), "F5  -Vendas");
  EXPECT_EQ(m.Control<QLabel>("lbf1").text().toStdString(), "F1  - Atalho Não Definido");
  EXPECT_NE(m.Control<QLabel>("lbTicket").text().toStdString().find("CNPJ: 529.982.247-25"), std::string::npos);
  m.Grab(kSaida + "frmMaster.png");

  // Esc asks before leaving; Não keeps the window.
  seam.AnswerNo();
  m.Press(Qt::Key_Escape);
  EXPECT_TRUE(master->isVisible());
  EXPECT_EQ(seam.Shown().back().Text, "Deseja realmente sair do Sistema?");
  seam.AnswerYes();
  m.Press(Qt::Key_Escape);
  TFormDriver::Process();
  EXPECT_FALSE(master->isVisible());
}

// The first log-in worked with the keyboard alone: a user that does not exist, the administrator's
// new password not confirmed, then confirmed; a wrong CNPJ is asked again instead of ending the
// program; Enter in the password logs in and Esc leaves.
TEST(uLogin, AKeyboardWalkOfTheFirstLogInThroughEveryRefusal)
{
  TBaseDemo demo;
  auto [base, seam, mensagem, dm] = demo.Partes();
  auto walkProbes = [&] {
    quelvar::testing::TWalkProbes p = quelvar::testing::ScriptedProbes(seam);
    p.Row = [&] {
      db::Connection c(base.Params());
      c.Connect();
      db::Query q(c);
      q.SQL("SELECT CNPJ FROM EMPRESA WHERE CODIGO = 1");
      q.Open();
      return q.Fields(0).AsString();
    };
    return p;
  };
  auto setup = [&] {
    TLoginSetup ls;
    ls.Connection = &dm;
    ls.Mensagem = &mensagem;
    ls.Espera = [](std::chrono::seconds) {};
    return ls;
  };

  TfrmLogin login(setup());
  bool entrou = false;
  login.OnEntrou = [&](TfrmLogin&) { entrou = true; };
  quelvar::testing::TKeyboardWalk walk(login, walkProbes(), "uLogin/walk", 901, 501);
  const std::string semSenha = "PEDE Usuário sem senha definida. Digite a senha novamente para confirmá-la";
  walk.Run({
      {.Do = "", .Focus = "edPassword", .Png = "01-login.png"},
      {.Do = "<Shift+Tab><Ctrl+A>fulano<Enter>", .Focus = "edPassword"},
      {.Do = "x<Enter>", .Focus = "edPassword", .Message = "ERR Usuário inexistente!"},
      {.Do = "<Shift+Tab><Ctrl+A>admin<Enter>segredo<Enter>", .Answer = "outra", .Focus = "edPassword",
       .Message = semSenha + " | ERR Senha não confirmada.", .Row = ""},
      {.Do = "segredo<Enter>", .Answer = "segredo|11.222.333/0001-80|11222333000181|Sim",
       .Message = semSenha + " | INF É necessário informar o CPF/CNPJ da Empresa que utilizará o Sistema! | "
                             "PEDE Digite o CNPJ/CPF | PEDE CNPJ inválido. Digite o CNPJ/CPF | "
                             "CONF Confirma esse CPF/CNPJ : 11.222.333/0001-81 ?",
       .Row = "11222333000181"},
  });
  EXPECT_TRUE(entrou);
  EXPECT_EQ(login.Logic().User, 1);

  TfrmLogin outro(setup());
  bool encerrou = false;
  outro.OnEncerra = [&] { encerrou = true; };
  quelvar::testing::TKeyboardWalk sai(outro, walkProbes(), "uLogin/walk-sair", 901, 501);
  sai.Run({{.Do = "<Esc>"}});
  EXPECT_TRUE(encerrou);
  EXPECT_FALSE(outro.isVisible());
}

// The message boxes of a first log-in as the program paints them over the log-in window, whose own
// style once reached them (white text on their white ground, a cut edit): each text is legible and
// the confirmation edit shows whole, inside its box, with what was typed.
TEST(uLogin, TheFirstLogInsMessageBoxesPaintTheirText)
{
  TBaseDemo demo;
  auto [base, seam, mensagem, dm] = demo.Partes();
  TRespondeMensagemTela tela;
  TMensagem naTela(tela);
  TLoginSetup ls;
  ls.Connection = &dm;
  ls.Mensagem = &naTela;
  ls.Espera = [](std::chrono::seconds) {};
  TfrmLogin login(std::move(ls));
  TFormDriver d(login, 901, 501);

  std::vector<std::string> vistos;
  std::vector<QWidget*> donos;
  tela.OnMostrado = [&](TfrmMensagem& dlg) {
    TFormDriver m(dlg, 556, dlg.height());
    const std::string texto = m.Control<QLabel>("lbMsg").text().toStdString();
    vistos.push_back(texto);
    donos.push_back(dlg.parentWidget());
    SCOPED_TRACE(texto);
    m.Grab(kSaida + "caixas/" + std::to_string(vistos.size()) + ".png");
    EXPECT_GT(m.Ink("lbMsg"), 40);
    auto& edit = m.Control<QLineEdit>("edEdit");
    if (!edit.isVisible()) {
      m.Click("btOk");
      return;
    }
    EXPECT_TRUE(dlg.rect().contains(QRect(edit.mapTo(&dlg, QPoint(0, 0)), edit.size())));
    EXPECT_GE(edit.contentsRect().height(), edit.fontMetrics().height());
    m.Type("edEdit", "outra");
    EXPECT_GT(m.Ink("edEdit"), 40);
    m.Press(Qt::Key_Return);
  };
  // each try starts from the log-in window, active as it is when the person presses Enter
  d.Retype("edLogin", "admin");
  login.activateWindow();
  d.PressOn("edPassword", Qt::Key_Return);
  login.activateWindow();
  d.Type("edPassword", "segredo");
  d.PressOn("edPassword", Qt::Key_Return);
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Senha Errada!", "Usuário sem senha definida. Digite a senha novamente para confirmá-la",
                        "Senha não confirmada."}));
  // the first box of each try is the log-in's own, under its style sheet
  ASSERT_EQ(donos.size(), 3u);
  EXPECT_EQ(donos[0], &login);
  EXPECT_EQ(donos[1], &login);
}

} // namespace
