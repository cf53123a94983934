#include "core/screens/uMaster.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TTestDatabase;

namespace {

// Records the keys the window passes to the menu; the keys in Abortam end with the silent abort.
class TMenuTeclas : public IMenuPrincipal {
public:
  QWidget* MenuBar() override { return nullptr; }
  bool CriaAtalhoKey(int key) override
  {
    Teclas.push_back(key);
    return std::find(Abortam.begin(), Abortam.end(), key) != Abortam.end();
  }
  std::vector<int> Teclas;
  std::vector<int> Abortam;
};

// User 2 (JOAO) of company 1, whose password expired, with one notification; the terminal's backup
// target is a folder of the test and the company makes the backup mandatory.
class MasterJanela : public TConexaoFixture {
public:
  explicit MasterJanela(const std::string& iniExtra = {}) : TConexaoFixture("master-janela")
  {
    quelvar::testing::EnsureApplication();
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, DATAVALIDADESENHA, DIASVENCIMENTO) "
        "VALUES (2, 'JOAO', 1, '2020-01-01', 30)");
    Sql("INSERT INTO NOTIFICACOES (IDUSUARIO_DEST, MSG, MOSTRAR, MOSTRARATE, CRIADOEM) "
        "VALUES (2, '[Bem-vindo]', 0, '2020-01-01', '2020-01-01')");
    Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 1");
    CriaConexao("[BACKUP]\nPATHBACKUP=" + alvo + "\nFAZBACKUPDB=0\n" + iniExtra);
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
  void Tecla(int key, bool repeticao)
  {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeticao);
    QApplication::sendEvent(master.get(), &e);
  }

  std::string alvo = exe.Dir() + "/copias";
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

// The main window has the program's own caption from the start (it exists, hidden, before the
// log-in), opens maximised whatever the user chose for the other forms, and stays so while the
// forms opened from its menu come and go; with ForcaFocus it steps aside (minimised) and comes back
// maximised.
TEST(uMaster, TheWindowKeepsItsCaptionAndItsMaximisedState)
{
  for (const bool forcaFoco : {false, true}) {
    SCOPED_TRACE(forcaFoco ? "ForcaFocus" : "sem ForcaFocus");
    MasterJanela j;
    EXPECT_EQ(j.master->windowTitle().toStdString(), "Quelvar - Aplicativo de Gerenciamento");
    j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
    ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
    EXPECT_EQ(j.master->WindowState(), ui::TWindowState::wsMaximized);
    j.dm->MorvParametros.ForcaFocus = forcaFoco;
    TFormDriver d(*j.master, 1000, 600);
    TFormDriver::Process();
    j.master->MinimizaTelaPrincipal();
    EXPECT_EQ(j.master->WindowState(), forcaFoco ? ui::TWindowState::wsMinimized : ui::TWindowState::wsMaximized);
    j.master->RestauraTelaPrincipal();
    EXPECT_EQ(j.master->WindowState(), ui::TWindowState::wsMaximized);
    j.master->RestauraTelaPrincipal();
    EXPECT_EQ(j.master->WindowState(), ui::TWindowState::wsMaximized);
  }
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

TEST(uMaster, AShortcutThatAbortsTakesTheKeyFromTheWindow)
{
  struct Case {
    int tecla;
    bool aborta;     // the menu's shortcut for the key ends with the silent abort
    bool perguntado; // the window went on and asked "Deseja realmente sair do Sistema?"
  };
  const Case cases[] = {{Qt::Key_Escape, false, true}, {Qt::Key_Escape, true, false}};
  for (const Case& c : cases) {
    MasterJanela j;
    j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
    ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
    TFormDriver d(*j.master, 1000, 600);
    TFormDriver::Process();
    if (c.aborta) j.menu.Abortam = {c.tecla};
    j.seam.AnswerNo();
    j.Tecla(c.tecla, false);
    TFormDriver::Process();
    EXPECT_EQ(j.menu.Teclas, std::vector<int>{c.tecla}) << c.tecla << " " << c.aborta;
    EXPECT_EQ(j.seam.PendingAnswers(), c.perguntado ? 0u : 1u) << c.tecla << " " << c.aborta;
    EXPECT_TRUE(j.master->isVisible()) << c.tecla << " " << c.aborta;
  }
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
    EXPECT_EQ(e.path().extension(), ".zip");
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


std::string Png(int largura, int altura)
{
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A missing wallpaper is offered for download at opening; a present one is shown as it is.
TEST(uMaster, WallpaperOfTheTitle)
{
  struct Caso {
    const char* nome;
    const char* titulo;
    bool enderecos;    // the settings give the download addresses
    int resposta;      // 0 none asked, 1 Sim, 2 Não
    int existente;     // width of a bgquelvar.png already there; 0 none
    int largura;       // of the picture shown; 0 none
    size_t baixados;   // requests the server received
  };
  const Caso casos[] = {
      {"missing, downloaded", "Quelvar", true, 1, 0, 9, 2},
      {"missing, declined", "Quelvar", true, 2, 0, 0, 0},
      {"present", "Quelvar", true, 0, 4, 4, 0},
      {"no address to offer", "Quelvar", false, 0, 0, 0, 0},
      {"other title", "Outro", true, 0, 4, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    quelvar::testing::TTestHttpsServer servidor;
    quelvar::testing::TScriptedReply r;
    r.Body = Png(9, 6);
    r.ContentType = "image/png";
    servidor.SetDefaultReply(r);
    MasterJanela j(c.enderecos ? "[PAPEL_PAREDE]\nURL_BG=" + servidor.Url("/bg.png") +
                                     "\nURL_BGQUELVAR=" + servidor.Url("/bgquelvar.png") + "\n"
                               : std::string());
    j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
    j.master->TituloAplicacao = c.titulo;
    j.master->OpcoesDownload.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
    const std::string pasta = j.exe.Dir() + "/Ferramentas";
    if (c.existente) {
      std::filesystem::create_directories(pasta);
      WriteFileBytes(pasta + "/bgquelvar.png", Png(c.existente, 3));
    }
    if (c.resposta == 1) j.seam.AnswerYes();
    if (c.resposta == 2) j.seam.AnswerNo();
    ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
    EXPECT_EQ(j.seam.PendingAnswers(), 0u);
    EXPECT_EQ(servidor.Received().size(), c.baixados);
    EXPECT_TRUE(j.seam.MessageTexts().empty());
    EXPECT_FALSE(j.seam.WaitShown());
    const QPixmap mostrada = j.master->findChild<QLabel*>("imgBG")->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(mostrada.isNull() ? 0 : mostrada.width(), c.largura);
    if (c.baixados) {
      EXPECT_EQ(QImage(QString::fromStdString(pasta + "/bg.png")).width(), 9);
      EXPECT_EQ(QImage(QString::fromStdString(pasta + "/bgquelvar.png")).width(), 9);
    }
  }
}

TEST(uMaster, DownloadFailureIsShownAndTheOthersRun)
{
  quelvar::testing::TTestHttpsServer servidor;
  quelvar::testing::TScriptedReply falha;
  falha.Status = 404;
  servidor.Script(falha);
  quelvar::testing::TScriptedReply r;
  r.Body = Png(5, 5);
  servidor.Script(r);
  MasterJanela j;
  j.master->UrlPapelParede = servidor.Url("/bg.png");
  j.master->UrlPapelParedeQuelvar = servidor.Url("/bgquelvar.png");
  j.master->OpcoesDownload.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
  j.seam.AnswerYes();
  j.master->BaixaPapeisParede(true);
  EXPECT_EQ(servidor.Received().size(), 2u);
  const std::vector<std::string> textos = j.seam.MessageTexts();
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_NE(textos[0].find("404"), std::string::npos) << textos[0];
  EXPECT_EQ(textos[1], "Sistema completo baixado com sucesso!");
  EXPECT_FALSE(std::filesystem::exists(j.exe.Dir() + "/Ferramentas/bg.png"));
  EXPECT_TRUE(std::filesystem::exists(j.exe.Dir() + "/Ferramentas/bgquelvar.png"));
}

// The footer's personalisation button and the manual synchronisation, and the print parameters the
// opening loads from the settings and the company's row.
TEST(uMaster, FooterButtonsAndPrintParameters)
{
  MasterJanela j("[CONFIG_DAV_A4]\nREL_PEDIDO_A4=MEU.qrt\n");
  j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0, UI_PERMITEUI = 1");
  j.Sql("UPDATE CONFIG SET DAV_ORCAMENTO = 'ORC.qrt', IMPRIME_DIRETO = 1");
  TTestDatabase servidor{"master-janela-servidor", SchemaBuild};
  j.dm->BancoServidor.Server = "localhost";
  j.dm->BancoServidor.Database = servidor.Path();
  j.dm->BancoServidor.IDEmpresa = 4;
  std::vector<int> personalizados;
  std::vector<std::string> sincronizados;
  j.master->PersonalizaUsuario = [&](int id) { personalizados.push_back(id); };
  j.master->SincronizaPessoasProdutos = [&](const std::string& e) { sincronizados.push_back(e); };
  ASSERT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
  EXPECT_EQ(j.dm->MorvParametros.REL_ORCAMENTO_A4, "ORC.qrt");
  EXPECT_EQ(j.dm->MorvParametros.REL_PEDIDO_A4, "MEU.qrt");
  EXPECT_TRUE(j.dm->MorvParametros.IMPRIMEDIRETO_OS_A4);
  TFormDriver d(*j.master, 1000, 600);
  TFormDriver::Process();
  EXPECT_EQ(d.Control<QPushButton>("btnUsuario").text().toStdString(), "Personalizar meu usuário");
  d.Click("btnUsuario");
  d.Click("btnSincPessoasProd");
  EXPECT_EQ(personalizados, std::vector<int>{2});
  EXPECT_EQ(sincronizados, std::vector<std::string>{"4"});
  EXPECT_TRUE(j.seam.MessageTexts().empty());

  // A user who may not personalise, on a profile without a server base, sees neither button.
  MasterJanela k;
  k.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0, UI_PERMITEUI = 0");
  k.master->PersonalizaUsuario = [&](int id) { personalizados.push_back(id); };
  ASSERT_EQ(k.master->Abre("JOAO", k.login, LeConfigTerminal(*k.dm->configini)), TAberturaUsuario::auAberto);
  TFormDriver e(*k.master, 1000, 600);
  TFormDriver::Process();
  EXPECT_FALSE(e.Control<QPushButton>("btnUsuario").isVisible());
  EXPECT_FALSE(e.Control<QPushButton>("btnSincPessoasProd").isVisible());
}

db::ClientDataSet& ComColunas(db::ClientDataSet& ds)
{
  ds.CreateDataSet({{"CODIGO", db::TFieldType::ftInteger}, {"NOME", db::TFieldType::ftString, 60}});
  return ds;
}

// A grid on the main window (as the menu's lists are) keeps the user's layout: leaving saves it, the
// next opening for that user restores it, another user's layout is not applied.
TEST(uMaster, GridLayoutsAreKeptPerUser)
{
  // Opens the window of user 2 with a grid on it and returns the width of its second column; with
  // `novaLargura` the user then widens it and leaves.
  auto abre = [](MasterJanela& j, int novaLargura) {
    j.Sql("UPDATE USUARIOS SET DIASVENCIMENTO = 0");
    j.Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 0");
    db::ClientDataSet ds;
    ui::TDataSource fonte(ComColunas(ds));
    auto* grid = new ui::TDBGrid(j.master.get(), "DBGrid1");
    grid->SetDataSource(&fonte);
    grid->SetColumns({{"CODIGO", "Código", 60}, {"NOME", "Nome", 200}});
    EXPECT_EQ(j.master->Abre("JOAO", j.login, LeConfigTerminal(*j.dm->configini)), TAberturaUsuario::auAberto);
    const int lida = grid->columnWidth(1);
    if (novaLargura) {
      TFormDriver d(*j.master, 1000, 600);
      TFormDriver::Process();
      grid->setColumnWidth(1, novaLargura);
      j.seam.AnswerYes();
      d.Press(Qt::Key_Escape);
      TFormDriver::Process();
      EXPECT_FALSE(j.master->isVisible());
    }
    delete grid;
    return lida;
  };
  std::string salvo;
  {
    MasterJanela j;
    EXPECT_EQ(abre(j, 321), 200);
    const std::string arquivo = j.exe.Dir() + "/Config/2frmMasterDBGrid1.ini";
    ASSERT_TRUE(FileExists(arquivo));
    salvo = ReadFileBytes(arquivo);
  }
  const std::pair<const char*, int> casos[] = {{"2frmMasterDBGrid1.ini", 321}, {"3frmMasterDBGrid1.ini", 200}};
  for (const auto& [arquivo, largura] : casos) {
    SCOPED_TRACE(arquivo);
    MasterJanela j;
    std::filesystem::create_directories(j.exe.Dir() + "/Config");
    WriteFileBytes(j.exe.Dir() + "/Config/" + arquivo, salvo);
    EXPECT_EQ(abre(j, 0), largura);
  }
}

}  // namespace
