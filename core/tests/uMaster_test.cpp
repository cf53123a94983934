#include "uMaster.h"

#include "uStartupTestSupport.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TTestDatabase;

namespace {

// Records the keys the window passes to the menu.
class TMenuTeclas : public IMenuPrincipal {
public:
  QWidget* MenuBar() override { return nullptr; }
  void CriaAtalhoKey(int key) override { Teclas.push_back(key); }
  std::vector<int> Teclas;
};

// User 2 (JOAO) of company 1, whose password expired, with one notification; the terminal's backup
// target is a folder of the test and the company makes the backup mandatory.
class MasterJanela {
public:
  MasterJanela()
  {
    quelvar::testing::EnsureApplication();
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, DATAVALIDADESENHA, DIASVENCIMENTO) "
        "VALUES (2, 'JOAO', 1, '2020-01-01', 30)");
    Sql("INSERT INTO NOTIFICACOES (IDUSUARIO_DEST, MSG, MOSTRAR, MOSTRARATE, CRIADOEM) "
        "VALUES (2, '[Bem-vindo]', 0, '2020-01-01', '2020-01-01')");
    Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 1");
    exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n[BACKUP]\nPATHBACKUP=" + alvo +
                 "\nFAZBACKUPDB=0\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    dm->Executa([&] {
      dm->AbreConexao();
      db::Query q(dm->FDConnection1, &dm->FDTransaction1);
      q.SQL("SELECT U.* FROM USUARIOS U WHERE U.USUARIO = 'JOAO'");
      login.Open(q);
    });
    master = std::make_unique<TfrmMaster>(*dm, mensagem);
    master->SetMenu(&menu);
    master->Telas.Notificacao = [this](const TNotificacao& n) { notificacoes.push_back(n.MSG); };
  }
  void Sql(const std::string& sql)
  {
    db::Connection c(base.Params());
    c.Connect();
    Exec(c, sql);
  }
  void Tecla(int key, bool repeticao)
  {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeticao);
    QApplication::sendEvent(master.get(), &e);
  }

  TTempExeDir exe;
  std::string alvo = exe.Dir() + "/copias";
  TTestDatabase base{"master-janela", SchemaBuild};
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TdmConnection> dm;
  db::ClientDataSet login;
  TMenuTeclas menu;
  std::vector<std::string> notificacoes;
  std::unique_ptr<TfrmMaster> master;
};

TEST(uMaster, SecondStageRunsOnceTheWindowIsUp)
{
  MasterJanela j;
  ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
  EXPECT_TRUE(j.notificacoes.empty());  // not before the window's loop runs
  j.seam.AnswerText("nova senha");
  TFormDriver d(*j.master, 1000, 600);
  TFormDriver::Process();
  EXPECT_EQ(j.seam.PendingAnswers(), 0u);
  EXPECT_EQ(j.notificacoes, std::vector<std::string>{"Bem-vindo"});
  EXPECT_TRUE(j.master->isVisible());
}

TEST(uMaster, HeldDownKeysDoNotRepeat)
{
  MasterJanela j;
  j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
  ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
  TFormDriver d(*j.master, 1000, 600);
  TFormDriver::Process();
  j.Tecla(Qt::Key_F5, false);
  j.Tecla(Qt::Key_F5, true);
  j.Tecla(Qt::Key_Down, true);
  bool codigoProduto = true;
  j.master->CodigoProdutoComFoco = [&] { return codigoProduto; };
  j.Tecla(Qt::Key_F6, true);
  EXPECT_EQ(j.menu.Teclas, (std::vector<int>{Qt::Key_F5, Qt::Key_Down, Qt::Key_F6}));
}

TEST(uMaster, LeavingMakesTheMandatoryBackup)
{
  MasterJanela j;
  j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
  ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
  TFormDriver d(*j.master, 1000, 600);
  TFormDriver::Process();
  j.seam.AnswerYes();
  d.Press(Qt::Key_Escape);
  TFormDriver::Process();
  EXPECT_FALSE(j.master->isVisible());
  ASSERT_TRUE(std::filesystem::is_directory(j.alvo));
  int copias = 0;
  for (const auto& e : std::filesystem::directory_iterator(j.alvo)) {
    ++copias;
    EXPECT_EQ(e.path().extension(), ".fbk");
  }
  EXPECT_EQ(copias, 1);
  EXPECT_FALSE(j.seam.WaitShown());
}

TEST(uMaster, DatabaseOfAnotherVersionEndsTheProgram)
{
  MasterJanela j;
  j.Sql("UPDATE SISTEMA SET VERSAO = '9'");
  EXPECT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auEncerra);
  EXPECT_EQ(j.seam.MessageTexts(),
            std::vector<std::string>{"A versão do banco de dados está diferente da versão do sistema! Por favor contacte o suporte."});
}

}  // namespace
