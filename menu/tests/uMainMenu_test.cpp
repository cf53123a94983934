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
#include <functional>
#include <memory>

namespace main_menu_teste {

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;

namespace {

class TSemRelatorio : public IRelatorioCadastro {
public:
  void Mostra(const std::string&, const report::TReportTable&, const TVariaveisRelatorio&) override {}
};

// User JOAO (code 2) of company 1 logged into the main window; `prepara` fills his rights and the
// rest of the base before the login. The menu itself is built by the test, from Tela().
class TJanelaPrincipal {
public:
  TJanelaPrincipal(const std::string& nome, const std::function<void(db::Connection&)>& prepara)
      : m_base(nome, SchemaBuild)
  {
    quelvar::testing::EnsureApplication();
    AddEmpresa(m_base.Params(), 1, "MATRIZ LTDA");
    {
      db::Connection c(m_base.Params());
      c.Connect();
      Exec(c, "INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, DIASVENCIMENTO) VALUES (2, 'JOAO', 1, 0)");
      prepara(c);
    }
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nEMPRESA=1\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &m_mensagem;
    m_dm = std::make_unique<TdmConnection>(std::move(cs));
    m_dm->DataModuleCreate();
    db::ClientDataSet login;
    m_dm->Executa([&] {
      m_dm->AbreConexao();
      db::Query q(m_dm->FDConnection1, &m_dm->FDTransaction1);
      q.SQL("SELECT U.* FROM USUARIOS U WHERE U.USUARIO = 'JOAO'");
      login.Open(q);
    });
    m_master = std::make_unique<TfrmMaster>(*m_dm, m_mensagem);
    m_aberto = m_master->Abre("JOAO", login, LeConfigTerminal(*m_dm->configini)) == TAberturaUsuario::auAberto;
  }
  ~TJanelaPrincipal()
  {
    if (m_master) m_master->SetMenu(nullptr);
  }
  bool Aberto() const { return m_aberto; }
  TfrmMaster& Master() { return *m_master; }
  TScriptedMessages& Seam() { return m_seam; }
  // The menu's screen for JOAO over this window.
  TMainMenuTela Tela()
  {
    TMainMenuTela tela;
    tela.Cadastro.dm = m_dm.get();
    tela.Cadastro.Mensagem = &m_mensagem;
    tela.Cadastro.Relatorio = &m_rel;
    tela.Cadastro.Contexto = m_master->Contexto();
    tela.Cadastro.Contexto.User = 2;
    tela.Cadastro.Contexto.Empresa = m_master->Logic().EmpresaLogada;
    return tela;
  }

private:
  TTempExeDir m_exe;
  quelvar::testing::TTestDatabase m_base;
  TScriptedMessages m_seam;
  TRespondeMensagemSeam m_respondente{m_seam};
  TMensagem m_mensagem{m_respondente};
  TSemRelatorio m_rel;
  std::unique_ptr<TdmConnection> m_dm;
  std::unique_ptr<TfrmMaster> m_master;
  bool m_aberto = false;
};

std::string PastaSaida(const std::string& teste)
{
  const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/menu.MainMenu." + teste;
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(MainMenu, TheMainWindowShowsTheUsersMenuAndLauncher)
{
  TJanelaPrincipal janela("mainmenu-tela", [](db::Connection& c) {
    Exec(c, "UPDATE CONFIG SET HOTEL = 0, CTE = 1");
    for (const char* campo : {"Cadastros1", "N2Pessoas1", "ACidades1", "GAcumuladores1", "DMarca1", "AGrupo1",
                              "N3Produtos1", "AProdutos1", "Lanamentos1", "Estoque1", "Financeiro1"})
      Exec(c, std::string("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (2, '") + campo + "', 1)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (1, 2, 0, 0)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (2, 2, 8, 1)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (3, 2, 5, 2)");
    Exec(c, "INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (2, '15 | Gerenciador de NFE', 'F5')");
    Exec(c, "INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (2, '0 | Cadastro de Pessoas', 'F6')");
  });
  ASSERT_TRUE(janela.Aberto());
  TfrmMaster& master = janela.Master();
  TfrmMainMenu menu(janela.Tela());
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
  EXPECT_TRUE(imagem.save(QString::fromStdString(PastaSaida("TheMainWindowShowsTheUsersMenuAndLauncher") +
                                                 "/mainmenu.png")));
  EXPECT_TRUE(cadastros->isVisible());
  cadastros->hide();
}

// A new user's walk: each register the program has opens from its menu item over the main window,
// Esc closes it, and the main window is back in front with no window left open.
TEST(MainMenu, TheRegistersOpenFromTheirItemsAndCloseBackToTheMainWindow)
{
  TJanelaPrincipal janela("mainmenu-forms", [](db::Connection& c) {
    for (const TEntradaMenu& e : ArvoreMenu())
      Exec(c, "INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (2, '" + e.Nome + "', 1)");
  });
  ASSERT_TRUE(janela.Aberto());
  TfrmMaster& master = janela.Master();
  TRegistroForms registro;
  TMainMenuTela tela = janela.Tela();
  tela.Registro = &registro;
  int restauros = 0;
  tela.RestauraTelaPrincipal = [&] { ++restauros; master.activateWindow(); };
  TfrmMainMenu menu(tela);
  master.SetMenu(&menu);
  TFormDriver d(master, 1024, 700);
  TFormDriver::Process();

  const std::string dir = PastaSaida("TheRegistersOpenFromTheirItems");
  const std::pair<const char*, const char*> itens[] = {
      {"ACidades1", "frmCidades"},     {"N5UnidadesdeMedida1", "frmUnidades"},
      {"AGrupo1", "frmGrupo"},         {"BSubGrupo1", "frmSubGrupo"},
      {"DMarca1", "frmMarca"},         {"ELocaldeEstoque1", "frmLocalEstoque"},
      {"AProdutos1", "frmProdutos"},   {"N4Servios1", "frmProdutos"},   {"N7NCM1", "frmNCM"},
      {"ACFOP1", "frmCFOP"},           {"N3Modelos1", "frmModelo"},
      {"ERelaoTributos1", "frmRelacaoTributos"}, {"GObservaes1", "frmCadObservacoes"}};
  for (const auto& [item, form] : itens) {
    ASSERT_TRUE(menu.Logic().Alcancavel(item)) << item;
    std::string aberto;
    QString titulo;
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr) << item;
      aberto = w->objectName().toStdString();
      titulo = w->windowTitle();
      if (std::string(item) == "DMarca1") {
        QImage imagem = master.grab().toImage();
        QPainter p(&imagem);
        p.drawPixmap(QPoint(60, 80), w->grab());
        p.end();
        imagem.save(QString::fromStdString(dir + "/marca_sobre_a_janela.png"));
      }
      QTest::keyClick(w, Qt::Key_Escape);
    });
    const int antes = restauros;
    menu.Item(item)->trigger();
    TFormDriver::Process();
    EXPECT_EQ(aberto, form) << item;
    EXPECT_FALSE(titulo.isEmpty()) << item;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << item << " " << titulo.toStdString();
    EXPECT_EQ(restauros, antes + 1) << item;
  }
  for (const auto& m : janela.Seam().Shown())  // only the wait notice of the menu's building
    EXPECT_TRUE(m.Call == quelvar::testing::TShownMessage::TCall::Wait ||
                m.Call == quelvar::testing::TShownMessage::TCall::CloseWait)
        << m.Text;
}

} // namespace

}  // namespace main_menu_teste
