#include "core/screens/uMasterSaida.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Zip.h"
#include "platform/testing/FirebirdServer.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QtCore/Qt>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

using namespace startup_test;

namespace {

TEST(uMasterSaida, DatabaseVersionMatchesTheProgram)
{
  struct Caso {
    const char *versao, *consulta, *banco;
    bool confere;
  };
  const Caso casos[] = {
      {"10", "2", "000", true},
      {"1", "02", "000", true},  // joined as stored
      {"10", "2", "001", false},
      {"10", "2", "", false},
      {"10 ", "2", "000", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(VersaoBancoConfere(c.versao, c.consulta, c.banco), c.confere)
        << c.versao << "|" << c.consulta << "|" << c.banco;
}

TEST(uMasterSaida, HeldDownKeys)
{
  struct Caso {
    int key;
    bool repeticao, codigoProduto, descarta;
  };
  const Caso casos[] = {
      {Qt::Key_A, true, false, true},        {Qt::Key_F5, true, false, true},
      {Qt::Key_Return, true, false, true},   {Qt::Key_A, false, false, false},
      {Qt::Key_Backspace, true, false, false}, {Qt::Key_Left, true, false, false},
      {Qt::Key_Up, true, false, false},      {Qt::Key_Right, true, false, false},
      {Qt::Key_Down, true, false, false},    {Qt::Key_A, true, true, false},
      {Qt::Key_PageDown, true, false, true},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DescartaTeclaRepetida(c.key, c.repeticao, c.codigoProduto), c.descarta)
        << std::hex << c.key << " " << c.repeticao << c.codigoProduto;
}

TEST(uMasterSaida, StampAndHost)
{
  EXPECT_EQ(CarimboBackup(EncodeDateTime(2026, 3, 9, 7, 5, 4, 0)), "09032026070504");
  const std::pair<const char*, const char*> zips[] = {
      {"/opt/q/Backup/09032026070504BANCO.fbk", "/opt/q/Backup/09032026070504BANCO.zip"},
      {"/opt/q/Backup/X.FBK", "/opt/q/Backup/X.zip"},
      {"/opt/q/b.fbk.d/copia", "/opt/q/b.fbk.d/copia.zip"},
      {"/opt/q/copia.fbkx", "/opt/q/copia.fbkx.zip"},
  };
  for (const auto& [fbk, zip] : zips) EXPECT_EQ(ArquivoZipBackup(fbk), zip) << fbk;
  struct Caso {
    const char* servidor;
    bool local;
  };
  const Caso casos[] = {{"", true},           {"127.0.0.1", true},     {"127.0.0.1/3051", true},
                        {"localhost", true},  {"LocalHost/3050", true}, {"192.168.0.10", false},
                        {"servidor", false},  {" localhost", true}};
  for (const Caso& c : casos) EXPECT_EQ(BancoLocal(c.servidor), c.local) << "'" << c.servidor << "'";
}

// A working base of company 1 on this machine, with the backup target `alvo` in the folder.
class SaidaFixture : public TConexaoFixture {
public:
  SaidaFixture() : TConexaoFixture("saida")
  {
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    CriaConexao();
    saida = std::make_unique<TBackupSaida>(*dm, mensagem);
    saida->Agora = [] { return EncodeDateTime(2026, 3, 9, 18, 30, 0, 0); };
    terminal.PATHBACKUP = alvo;
  }
  std::vector<std::string> Arquivos(const std::string& pasta) const
  {
    std::vector<std::string> r;
    if (!std::filesystem::exists(pasta)) return r;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    return r;
  }

  std::unique_ptr<TBackupSaida> saida;
  std::string alvo = exe.Dir() + "/destino/backups";
  TConfigTerminal terminal;
};

const char* const kArquivo = "09032026183000BANCO.fbk";
const char* const kZip = "09032026183000BANCO.zip";

// True when `zip` holds the backup file alone, under its file name, with a Firebird backup inside.
void ConfereZip(const std::string& zip)
{
  const std::vector<TArchiveEntry> entradas = ZipEntries(zip);
  ASSERT_EQ(entradas.size(), 1u) << zip;
  EXPECT_EQ(entradas[0].Name, kArquivo);
  EXPECT_GT(entradas[0].Size, 1000u);
  EXPECT_EQ(ZipReadEntry(zip, kArquivo).size(), entradas[0].Size);
}

TEST(uMasterSaida, ClosingRoad)
{
  struct Caso {
    const char* nome;
    int obrigatorio;
    bool oferece;
    int resposta;  // 0 none scripted, 1 Sim, 2 Não
    bool backup;
  };
  const Caso casos[] = {
      {"nothing configured", 0, false, 0, false},
      {"offered, leave without", 0, true, 1, false},
      {"offered, make it", 0, true, 2, true},
      {"mandatory overrides the question", 1, true, 0, true},
      {"mandatory alone", 1, false, 0, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SaidaFixture f;
    f.Sql("UPDATE CONFIG SET G_OBRIGABACKUP = " + std::to_string(c.obrigatorio));
    f.terminal.FAZBACKUPDB = c.oferece;
    if (c.resposta == 1) f.seam.AnswerYes();
    if (c.resposta == 2) f.seam.AnswerNo();
    int linhas = 0;
    f.saida->OnProgresso = [&](const std::string&) { ++linhas; };
    EXPECT_EQ(f.saida->Sair(f.terminal, true), c.backup);
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(f.alvo));  // created even when no backup runs
    if (c.backup) {
      EXPECT_EQ(f.Arquivos(f.alvo), std::vector<std::string>{kZip});
      ConfereZip(f.alvo + "/" + kZip);
      EXPECT_TRUE(f.Arquivos(f.exe.Dir() + "/Backup").empty());  // the working files are removed
      EXPECT_GT(linhas, 0);
    } else {
      EXPECT_TRUE(f.Arquivos(f.alvo).empty());
    }
  }
}

TEST(uMasterSaida, BackupWithoutTargetStaysInTheWorkingFolder)
{
  SaidaFixture f;
  f.terminal.PATHBACKUP = "";
  f.Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 1");
  EXPECT_TRUE(f.saida->Sair(f.terminal, true));
  EXPECT_EQ(f.Arquivos(f.exe.Dir() + "/Backup"), std::vector<std::string>{kArquivo});
  EXPECT_EQ(f.saida->PathBackUp(), IncludeTrailingPathDelimiter(f.exe.Dir()) + "Backup/" + kArquivo);
}

TEST(uMasterSaida, ExistingFileInTheTargetIsKept)
{
  SaidaFixture f;
  std::filesystem::create_directories(f.alvo);
  WriteFileBytes(f.alvo + "/" + kZip, "antigo");
  EXPECT_TRUE(f.saida->FazBackupBanco(f.alvo));
  EXPECT_EQ(ReadFileBytes(f.alvo + "/" + kZip), "antigo");
}

TEST(uMasterSaida, PackOrCopyFailureKeepsTheWorkingFiles)
{
  struct Caso {
    const char* nome;
    bool pastaNoLugarDoZip;  // a folder named like the archive in Backup/: packing fails
    bool alvoArquivo;        // the target is a file: copying fails
    std::vector<std::string> restam;
  };
  const Caso casos[] = {
      {"packing fails", true, false, {kArquivo, kZip}},
      {"copying fails", false, true, {kArquivo, kZip}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SaidaFixture f;
    if (c.pastaNoLugarDoZip) std::filesystem::create_directories(f.exe.Dir() + "/Backup/" + kZip);
    std::string alvo = f.alvo;
    if (c.alvoArquivo) {
      alvo = f.exe.Dir() + "/alvo.txt";
      WriteFileBytes(alvo, "não é pasta");
    }
    EXPECT_TRUE(f.saida->FazBackupBanco(alvo));  // the backup itself ran
    ASSERT_EQ(f.seam.MessageTexts().size(), 1u);
    EXPECT_FALSE(f.seam.MessageTexts()[0].empty());
    std::vector<std::string> restam = f.Arquivos(f.exe.Dir() + "/Backup");
    std::sort(restam.begin(), restam.end());
    EXPECT_EQ(restam, c.restam);
    if (!c.pastaNoLugarDoZip) ConfereZip(f.exe.Dir() + "/Backup/" + kZip);
  }
}

TEST(uMasterSaida, FailedBackupIsReported)
{
  SaidaFixture f;
  f.Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 1");
  // A file where the working folder should be: the backup cannot be written.
  WriteFileBytes(f.exe.Dir() + "/Backup", "um arquivo no lugar da pasta");
  EXPECT_FALSE(f.saida->Sair(f.terminal, true));
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"PROCESSO NÃO REALIZADO. BANCO DE DADOS EM USO ***"});
  EXPECT_TRUE(f.Arquivos(f.alvo).empty());
  EXPECT_FALSE(f.seam.WaitShown());
}

// The day's log of the program in `dir`, to tell why a backup failed.
std::string LogDoDia(const std::string& dir)
{
  std::string r;
  if (!std::filesystem::exists(dir + "/log")) return r;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/log")) r += ReadFileBytes(e.path().string());
  return r;
}

TEST(uMasterSaida, ABaseOnAServerIsStreamedHerePackedAndCopied)
{
  // The server is reached by this machine's host name, so the base counts as being on another host.
  quelvar::testing::TFirebirdServer& servidor = quelvar::testing::TFirebirdServer::Shared();
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  TConexaoFixture f("saida");
  AddEmpresa(f.base.Params(), 1, "MATRIZ DO SERVIDOR LTDA");
  f.Sql("UPDATE CONFIG SET G_OBRIGABACKUP = 1");
  // From here on only the server opens the base.
  f.base.LetGo();
  const std::string ip = std::string(host) + "/" + std::to_string(servidor.Port());
  f.exe.WriteIni("[BANCO_DADOS]\nIP=" + ip + "\nPATH=" + ip + ":" + f.base.Path() + "\nCAMINHO=" + f.base.Path() + "\nEMPRESA=1\nUSERBD=SYSDBA\nPASSBD=" +
                 servidor.ParamsFor(f.base.Path()).Password + "\n");
  TdmConnectionSetup cs;
  cs.Mensagem = &f.mensagem;
  f.dm = std::make_unique<TdmConnection>(std::move(cs));
  f.dm->DataModuleCreate();
  ASSERT_FALSE(BancoLocal(f.dm->BancoAtual.Server)) << f.dm->BancoAtual.Server;

  TBackupSaida saida(*f.dm, f.mensagem);
  saida.Agora = [] { return EncodeDateTime(2026, 3, 9, 18, 30, 0, 0); };
  std::vector<std::string> linhas;
  saida.OnProgresso = [&](const std::string& l) { linhas.push_back(l); };
  TConfigTerminal terminal;
  terminal.PATHBACKUP = f.exe.Dir() + "/destino";
  ASSERT_TRUE(saida.Sair(terminal, true)) << LogDoDia(f.exe.Dir());
  EXPECT_EQ(f.dm->pathBackUp, IncludeTrailingPathDelimiter(f.exe.Dir()) + "Backup/" + kArquivo);
  EXPECT_FALSE(linhas.empty());
  f.dm->FDConnection1.Disconnect();

  const std::string zip = terminal.PATHBACKUP + "/" + kZip;
  ConfereZip(zip);
  EXPECT_TRUE(std::filesystem::is_empty(f.exe.Dir() + "/Backup"));
  const std::string fbk = f.exe.Dir() + "/restaurado.fbk", fdb = f.exe.Dir() + "/restaurado.fdb";
  WriteFileBytes(fbk, ZipReadEntry(zip, kArquivo));
  int status = -1;
  const std::string saidaGbak =
      quelvar::testing::Run("gbak -c -user SYSDBA " + quelvar::testing::Quote(fbk) + " " + quelvar::testing::Quote(fdb) + " 2>&1", &status);
  ASSERT_EQ(status, 0) << saidaGbak;
  db::TConnectionParams restaurado;
  restaurado.Database = fdb;
  db::Connection c(restaurado);
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT RAZAOSOCIAL FROM EMPRESA WHERE CODIGO = 1");
  q.Open();
  EXPECT_EQ(q.FieldByName("RAZAOSOCIAL").AsString(), "MATRIZ DO SERVIDOR LTDA");
}

TEST(uMasterSaida, UpdateShowsItsNoticeAndEnds)
{
  TRecordingMensagem msg;
  int encerrou = 0;
  AtualizaSistema(msg, [&] { ++encerrou; });
  ASSERT_EQ(msg.Shown.size(), 1u);
  EXPECT_EQ(msg.Shown[0].Tipo, eMSG::INF_OTHER);
  EXPECT_EQ(msg.Shown[0].Mensagem, "Seu sistema será encerrado e iniciará o programa de Atualização!");
  EXPECT_EQ(encerrou, 1);
}

TEST(uMasterSaida, VersionCheckOnTheWorkingBase)
{
  SaidaFixture f;
  EXPECT_TRUE(VerificaVersaoBanco(*f.dm, f.mensagem));
  EXPECT_TRUE(f.seam.Shown().empty());
  f.Sql("UPDATE SISTEMA SET VERSAO_BANCO = '001'");
  EXPECT_FALSE(VerificaVersaoBanco(*f.dm, f.mensagem));
  EXPECT_EQ(f.seam.MessageTexts(),
            std::vector<std::string>{"A versão do banco de dados está diferente da versão do sistema! Por favor contacte o suporte."});
}

}  // namespace
