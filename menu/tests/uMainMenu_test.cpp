// The main menu on screen: plugged into the main window, its bar shows the allowed branches, the
// launcher buttons run their commands, and a picture of the window with a menu open is kept.

#include "menu/uMainMenu.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;

namespace {

class TSemRelatorio : public IRelatorioCadastro {
public:
  void Mostra(const std::string&, const report::TReportTable&) override {}
};

TEST(MainMenu, TheMainWindowShowsTheUsersMenuAndLauncher)
{
  quelvar::testing::EnsureApplication();
  TTempExeDir exe;
  quelvar::testing::TTestDatabase base("mainmenu-tela", SchemaBuild);
  AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
  {
    db::Connection c(base.Params());
    c.Connect();
    Exec(c, "INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, DIASVENCIMENTO) VALUES (2, 'JOAO', 1, 0)");
    Exec(c, "UPDATE CONFIG SET HOTEL = 0, CTE = 1");
    for (const char* campo : {"Cadastros1", "N2Pessoas1", "ACidades1", "GAcumuladores1", "DMarca1", "AGrupo1",
                              "N3Produtos1", "AProdutos1", "Lanamentos1", "Estoque1", "Financeiro1"})
      Exec(c, std::string("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (2, '") + campo + "', 1)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (1, 2, 0, 0)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (2, 2, 8, 1)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (3, 2, 5, 2)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (2, '15 | Gerenciador de NFE', 'F5')");
    Exec(c, "INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (2, '0 | Cadastro de Pessoas', 'F6')");
  }
  exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n");
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  TdmConnectionSetup cs;
  cs.Mensagem = &mensagem;
  TdmConnection dm(std::move(cs));
  dm.DataModuleCreate();
  db::ClientDataSet login;
  dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT U.* FROM USUARIOS U WHERE U.USUARIO = 'JOAO'");
    login.Open(q);
  });
  TfrmMaster master(dm, mensagem);
  ASSERT_EQ(master.Abre("JOAO", login, LeConfigTerminal(*dm.configini)), TAberturaUsuario::auAberto);

  TSemRelatorio rel;
  TMainMenuTela tela;
  tela.Cadastro.dm = &dm;
  tela.Cadastro.Mensagem = &mensagem;
  tela.Cadastro.Relatorio = &rel;
  tela.Cadastro.Contexto = master.Contexto();
  tela.Cadastro.Contexto.User = 2;
  tela.Cadastro.Contexto.Empresa = master.Logic().EmpresaLogada;
  TfrmMainMenu menu(tela);
  master.SetMenu(&menu);

  std::vector<std::string> rodados;
  menu.Logic().Comandos["btnPessoas"] = [&] { rodados.push_back("btnPessoas"); };
  TFormDriver d(master, 1000, 600);
  TFormDriver::Process();

  // The bar: allowed branches only, the support branch always.
  std::vector<std::string> barra;
  for (QAction* a : menu.MainMenu1()->actions())
    if (a->isVisible()) barra.push_back(a->objectName().toStdString());
  EXPECT_EQ(barra, (std::vector<std::string>{"Cadastros1", "Lanamentos1", "Estoque1", "Financeiro1", "SSUPORTE1"}));
  EXPECT_FALSE(menu.Item("N5UnidadesdeMedida1")->isVisible());

  // The launcher: Pessoas at 0, E-mail at 85, no Hospedagem (HOTEL 0).
  ASSERT_TRUE(menu.Botao(0)->isVisible());
  EXPECT_EQ(menu.Botao(8)->x(), 85);
  EXPECT_FALSE(menu.Botao(5)->isVisible());
  menu.Botao(0)->click();
  EXPECT_EQ(rodados, std::vector<std::string>{"btnPessoas"});

  // The user's function keys: the window hears whether the command ended like a menu item.
  menu.Logic().Comandos["btnGerenciadorNFE"] = [&] { rodados.push_back("btnGerenciadorNFE"); };
  rodados.clear();
  EXPECT_TRUE(menu.CriaAtalhoKey(Qt::Key_F5));
  EXPECT_FALSE(menu.CriaAtalhoKey(Qt::Key_F6));
  EXPECT_EQ(rodados, (std::vector<std::string>{"btnGerenciadorNFE", "btnPessoas"}));

  // A picture of the window with "&A - CADASTROS" and its "&G - Acumuladores" open.
  auto* cadastros = menu.MainMenu1()->findChild<QMenu*>("Cadastros1");
  ASSERT_NE(cadastros, nullptr);
  menu.MainMenu1()->setActiveAction(cadastros->menuAction());
  TFormDriver::Process();
  auto* acumuladores = cadastros->findChild<QMenu*>("GAcumuladores1");
  ASSERT_NE(acumuladores, nullptr);
  cadastros->setActiveAction(acumuladores->menuAction());
  TFormDriver::Process();
  QImage imagem = master.grab().toImage();
  {
    QPainter p(&imagem);
    for (QMenu* m : {cadastros, acumuladores}) {
      if (!m->isVisible()) continue;
      p.drawPixmap(master.mapFromGlobal(m->pos()), m->grab());
    }
  }
  const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/menu.MainMenu.TheMainWindowShowsTheUsersMenuAndLauncher";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(imagem.save(QString::fromStdString(dir + "/mainmenu.png")));
  EXPECT_TRUE(cadastros->isVisible());
  cadastros->hide();

  // The fiscal registers open from their entries, modally, and close with Esc.
  for (const auto& [item, form] : {std::pair{"N3Modelos1", "frmModelo"}, std::pair{"ACFOP1", "frmCFOP"},
                                   std::pair{"ERelaoTributos1", "frmRelacaoTributos"},
                                   std::pair{"GObservaes1", "frmCadObservacoes"}}) {
    std::string aberto;
    QTimer::singleShot(0, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        aberto = w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Escape);
      }
    });
    ASSERT_NE(menu.Item(item), nullptr) << item;
    menu.Item(item)->trigger();
    EXPECT_EQ(aberto, form) << item;
  }
  master.SetMenu(nullptr);
}

} // namespace
