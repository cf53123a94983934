// The program put together, without a screen: the first start with the demo database, the log-in
// of the demo administrator through the log-in window, the main window with his menu, the city
// register opened from the CADASTROS branch and its list printed with the standard template that
// the build puts beside the executable.

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "registers/uCidades.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportOutput.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/app.Programa.TheDemoAdministratorGetsTheMenuAndItsRegisters";

// True when `item` is reached from `menu` through its sub-menus.
bool Alcanca(QMenu* menu, QAction* item)
{
  for (QAction* a : menu->actions()) {
    if (a == item) return true;
    if (a->menu() && Alcanca(a->menu(), item)) return true;
  }
  return false;
}

// The demo database of a first start in `exe`, brought up to date, with the administrator's menu.
void PrimeiroInicio(const IConfigSecret& secret)
{
  TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
  ASSERT_TRUE(inicio.BancoCriado);
  AtualizaBancoPerfil(0, secret);
  TMemIniFile ini(inicio.IniPath);
  TPerfilConfig p = LePerfil(ini, 0, secret);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  LiberaMenuAdministrador(c);
}

// The rows of `campo` the administrator has in USUARIOS_TABELA.
std::set<std::string> Direitos(const IConfigSecret& secret)
{
  TMemIniFile ini(MorvConfigPath());
  TPerfilConfig p = LePerfil(ini, 0, secret);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT T.CAMPO FROM USUARIOS_TABELA T INNER JOIN USUARIOS U ON U.CODIGO = T.IDUSUARIOS "
        "WHERE U.USUARIO = 'ADMIN' AND T.ATIVO = 1");
  std::set<std::string> r;
  for (q.Open(); !q.Eof(); q.Next()) r.insert(q.FieldByName("CAMPO").AsString());
  return r;
}

TEST(Programa, TheDemoAdministratorGetsEveryMenuEntryOnceKeepingHisOwnRows)
{
  TTempExeDir exe;
  TPlainConfigSecret plain;
  PrimeiroInicio(plain);
  const std::set<std::string> direitos = Direitos(plain);
  for (const TEntradaMenu& e : ArvoreMenu()) EXPECT_TRUE(direitos.count(e.Nome)) << e.Nome;

  // A right he has taken away stays away when it runs again; nothing is added twice.
  TMemIniFile ini(MorvConfigPath());
  TPerfilConfig p = LePerfil(ini, 0, plain);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  Exec(c, "UPDATE USUARIOS_TABELA SET ATIVO = 0 WHERE CAMPO = 'ACidades1'");
  LiberaMenuAdministrador(c);
  std::set<std::string> depois = Direitos(plain);
  EXPECT_FALSE(depois.count("ACidades1"));
  depois.insert("ACidades1");
  EXPECT_EQ(depois, direitos);
}

TEST(Programa, TheDemoAdministratorGetsTheMenuAndItsRegisters)
{
  quelvar::testing::EnsureApplication();
  TTempExeDir exe;
  TPlainConfigSecret plain;
  PrimeiroInicio(plain);
  // The templates as the build puts them beside the executable.
  const std::filesystem::path modelos = std::filesystem::path(QUELVAR_APP_TEMPLATES_DIR);
  ASSERT_TRUE(std::filesystem::is_regular_file(modelos / "cidades.qrt")) << modelos;
  std::filesystem::copy(modelos, std::filesystem::path(exe.Dir()) / "relatorios");

  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  TProgramaSetup setup;
  setup.Mensagem = &mensagem;
  setup.Secret = &plain;
  TPrograma programa(std::move(setup));
  programa.Inicia();

  TStartup& startup = *programa.Startup();
  EXPECT_EQ(startup.Passos().at(4), "dmCadastros");
  EXPECT_EQ(startup.dmCadastros.get(), &programa.Cadastros());
  EXPECT_EQ(startup.MainForm()->Name(), "frmLogin");
  EXPECT_EQ(programa.Menu(), nullptr);

  // The log-in window: the administrator without a password chooses one and confirms it, then gives
  // the demo company's CNPJ.
  std::optional<TAberturaUsuario> abertura;
  programa.Login().OnEntrou = [&](TfrmLogin&) { abertura = programa.Entra(); };
  {
    TFormDriver login(programa.Login(), 500, 300);
    login.Retype("edLogin", "ADMIN");
    login.Retype("edPassword", "segredo");
    seam.AnswerText("segredo").AnswerText("11.222.333/0001-81").AnswerYes();
    login.Click("imLogin");
  }
  std::string ditas;
  for (const std::string& texto : seam.MessageTexts()) ditas += texto + " | ";
  ASSERT_EQ(abertura, TAberturaUsuario::auAberto) << ditas;
  ASSERT_NE(programa.Menu(), nullptr);
  TfrmMainMenu& menu = *programa.Menu();

  TFormDriver janela(programa.Master(), 1000, 600);
  TFormDriver::Process();
  EXPECT_EQ(menu.MainMenu1()->parentWidget()->window(), &programa.Master()) << "the bar is on the main window";
  auto* cadastros = menu.MainMenu1()->findChild<QMenu*>("Cadastros1");
  ASSERT_NE(cadastros, nullptr);
  EXPECT_TRUE(cadastros->menuAction()->isVisible());
  QAction* cidades = menu.Item("ACidades1");
  ASSERT_NE(cidades, nullptr);
  EXPECT_TRUE(cidades->isVisible());
  EXPECT_TRUE(Alcanca(cadastros, cidades));

  // The picture of the main window with the CADASTROS branch open.
  std::filesystem::create_directories(kSaida);
  menu.MainMenu1()->setActiveAction(cadastros->menuAction());
  TFormDriver::Process();
  QImage imagem = programa.Master().grab().toImage();
  if (cadastros->isVisible()) {
    QPainter p(&imagem);
    p.drawPixmap(programa.Master().mapFromGlobal(cadastros->pos()), cadastros->grab());
  }
  EXPECT_TRUE(imagem.save(QString::fromStdString(kSaida + "/mainwindow.png")));
  cadastros->hide();

  // The item opens the city register modally; while it is up its list goes to a PDF, then it closes.
  const std::string pdf = kSaida + "/cidades.pdf";
  std::filesystem::remove(pdf);
  programa.Relatorio().Saida = [&pdf](const report::TPreparedReport& p, const report::TPrintOptions&) {
    report::ExportPdf(p, pdf);
  };
  std::string aberto, falha;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmCidades || !frmCidades->isVisible()) return;
    vigia.stop();
    aberto = frmCidades->objectName().toStdString();
    try {
      frmCidades->Logic().Relatorio();
    } catch (const std::exception& e) {
      falha = e.what();
    }
    frmCidades->Close();
  });
  vigia.start(20);
  cidades->trigger();
  vigia.stop();
  EXPECT_EQ(aberto, "frmCidades");
  EXPECT_EQ(falha, "");
  EXPECT_EQ(frmCidades, nullptr) << "the register is released when it closes";
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // The product register opens from the services entry, and the users register lists the administrator.
  struct Entrada {
    const char* item;
    const char* tela;
    const char* lista;      // the list of the screen
    const char* esperado;   // its first row's second column
  };
  const Entrada entradas[] = {{"N4Servios1", "frmProdutos", "dbgConsulta", ""},
                              {"BUsurios1", "frmUsuarios", "grdUsuarios", "ADMIN"}};
  for (const Entrada& e : entradas) {
    QAction* item = menu.Item(e.item);
    ASSERT_NE(item, nullptr) << e.item;
    EXPECT_TRUE(item->isVisible()) << e.item;
    std::string tela, primeira = "(vazia)";
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == &programa.Master()) return;
      espera.stop();
      tela = w->objectName().toStdString();
      if (auto* grade = w->findChild<QAbstractItemView*>(e.lista); grade && grade->model()->rowCount() > 0)
        primeira = grade->model()->index(0, 1).data().toString().toStdString();
      w->close();
    });
    espera.start(20);
    item->trigger();
    espera.stop();
    EXPECT_EQ(tela, e.tela) << e.item;
    if (*e.esperado) {
      EXPECT_EQ(primeira, e.esperado) << e.item;
    }
  }
  EXPECT_EQ(seam.MessageTexts(),
            std::vector<std::string>{"É necessário informar o CPF/CNPJ da Empresa que utilizará o Sistema!"});
  EXPECT_EQ(seam.PendingAnswers(), 0u);
}

} // namespace
