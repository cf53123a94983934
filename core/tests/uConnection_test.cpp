#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

// Two profiles on two embedded databases, each with a company of its own.
class ConnectionTest : public ::testing::Test {
protected:
  ConnectionTest() : m_base0("startup", SchemaBuild), m_base1("startup", SchemaBuild)
  {
    AddEmpresa(m_base0.Params(), 1, "MATRIZ LTDA");
    AddEmpresa(m_base1.Params(), 1, "FILIAL UM LTDA");
    AddEmpresa(m_base1.Params(), 2, "FILIAL DOIS LTDA");
  }

  std::string Profiles(const std::string& extra = {}) const
  {
    return "[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base0.Path() + "\nCAMINHO=" + m_base0.Path() +
           "\nUSERBD=SYSDBA\nEMPRESA=1\n"
           "[BANCO_DADOS1]\nIP=localhost\nPATH=localhost:" + m_base1.Path() + "\nUSERBD=SYSDBA\nEMPRESA=2\n" + extra;
  }

  std::unique_ptr<TdmConnection> Make(const IConfigSecret* secret = nullptr)
  {
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    s.Secret = secret;
    s.OnTerminate = [this] { ++m_terminated; };
    s.OnEscolhePerfil = [this]() -> std::optional<int> {
      ++m_escolhas;
      return m_perfilEscolhido;
    };
    return std::make_unique<TdmConnection>(std::move(s));
  }

  static std::string CompanyNames(TdmConnection& dm)
  {
    return dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL("SELECT RAZAOSOCIAL FROM EMPRESA ORDER BY CODIGO");
      std::string names;
      for (q.Open(); !q.Eof(); q.Next()) names += (names.empty() ? "" : ";") + q.Fields(0).AsString();
      return names;
    });
  }

  TTempExeDir m_exe;
  TTestDatabase m_base0;
  TTestDatabase m_base1;
  TRecordingMensagem m_msg;
  int m_terminated = 0;
  int m_escolhas = 0;
  std::optional<int> m_perfilEscolhido;
};

TEST_F(ConnectionTest, CreationConnectsProfileZeroAndReadsTheTerminalFlags)
{
  m_exe.WriteIni(Profiles("[CONFIG]\nComunicador=1\nFORCA_FOCUS=2\nMINIMIZATELACOMITENS=2\nLetraMapea=\n"));
  WriteFileBytes(m_exe.Dir() + "/PDV.XML", "<grid/>");
  auto dm = Make();
  dm->DataModuleCreate();

  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
  EXPECT_TRUE(dm->FDConnection1.Connected());
  EXPECT_TRUE(dm->FDTransaction1.Active());
  EXPECT_EQ(dm->ParametrosTrabalho().Database, m_base0.Path());
  EXPECT_EQ(dm->Empresa, 1);
  EXPECT_EQ(dm->BancoAtual.Database, m_base0.Path());
  EXPECT_EQ(dm->BancoAtual.Server, "localhost");
  EXPECT_EQ(dm->BancoAtual.DriverID, "FB");
  EXPECT_EQ(dm->BancoAtual.CharacterSet, "ISO8859_1");
  EXPECT_EQ(dm->BancoAtual.Protocolo, "TCPIP");
  EXPECT_EQ(CompanyNames(*dm), "MATRIZ LTDA");

  EXPECT_TRUE(dm->Comunicador);
  EXPECT_FALSE(dm->MorvParametros.ForcaFocus);  // on only for 1
  EXPECT_TRUE(dm->MorvParametros.ForcaFocusTEF);
  EXPECT_TRUE(dm->MinimizaTelaComItens);        // any value but 0
  EXPECT_EQ(dm->DirRel, m_exe.Dir());           // present but empty: the executable's folder
  EXPECT_EQ(dm->MorvParametros.GridItensPDV, m_exe.Dir() + "/PDV.XML");
  EXPECT_EQ(dm->MorvParametros.GridItensDAV, "");
  EXPECT_TRUE(dm->PerguntaRel.AtivoDireto);
  EXPECT_FALSE(dm->PerguntaRel.Ativo);
  EXPECT_TRUE(dm->VERSAO_PRODUCAO);
  EXPECT_EQ(dm->FDPhysFBDriverLink1.Settings["VendorLib"], "libfbclient.so.2");
}

TEST_F(ConnectionTest, PostalCodeLookupTakesItsDefaultsAndTheFileSettings)
{
  TReversingSecret secret;
  {
    auto dm = Make(&secret);
    dm->DataModuleCreate();
    EXPECT_EQ(dm->REVuCEP1.WebService(), TREVuCEPWebService::wsViaCep);
    EXPECT_TRUE(dm->REVuCEP1.PesquisarIBGE);
    EXPECT_EQ(dm->REVuCEP1.ProxyHost, "");
    EXPECT_EQ(dm->REVuCEP1.ProxyPort, "8080");
    EXPECT_EQ(dm->REVuCEP1.TimeOut, 90000);
    EXPECT_EQ(dm->REVuCEP1.URL(), "https://viacep.com.br/ws/");
  }
  m_exe.WriteIni(Profiles("[CEP]\nCHAVEACESSO=" + secret.Protect("chave") + "\nHOST_ViaCep=https://cep.loja\n"));
  auto dm = Make(&secret);
  dm->DataModuleCreate();
  EXPECT_EQ(dm->REVuCEP1.ChaveAcesso, "chave");
  EXPECT_EQ(dm->REVuCEP1.URL(), "https://cep.loja/ws/");
  EXPECT_TRUE(dm->FDConnection1.Connected());
}

TEST_F(ConnectionTest, WithoutTheFileTheModuleStartsWithDefaultsAndNoDatabase)
{
  auto dm = Make();
  dm->DataModuleCreate();
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
  EXPECT_FALSE(dm->FDConnection1.Connected());
  EXPECT_EQ(dm->Empresa, 0);
  EXPECT_EQ(dm->DirRel, "c:");
  EXPECT_TRUE(dm->MorvParametros.ForcaFocusTEF);
  EXPECT_FALSE(dm->MorvParametros.ForcaFocus);
  EXPECT_FALSE(dm->Comunicador);
  // The database could not be reached, so the last steps were skipped (and the failure logged).
  EXPECT_FALSE(dm->PerguntaRel.AtivoDireto);
  EXPECT_FALSE(dm->VERSAO_PRODUCAO);
  bool logged = false;
  for (const TShown& l : m_msg.Logged) logged = logged || l.Titulo == "INICIALIZAÇÃO";
  EXPECT_TRUE(logged);
  EXPECT_FALSE(dm->TrocaBanco(0, "ADMIN"));
  EXPECT_FALSE(FileExists(m_exe.Ini()));
}

TEST_F(ConnectionTest, TrocaBancoSwitchesProfileAndRecordsTheChoice)
{
  m_exe.WriteIni(Profiles());
  auto dm = Make();
  dm->DataModuleCreate();
  ASSERT_EQ(CompanyNames(*dm), "MATRIZ LTDA");

  const struct {
    int perfil;
    const char* user;
    const char* companies;
    int empresa;
  } steps[] = {
      {1, "CAIXA", "FILIAL UM LTDA;FILIAL DOIS LTDA", 2},
      {0, "ADMIN", "MATRIZ LTDA", 1},
      {1, "GERENTE", "FILIAL UM LTDA;FILIAL DOIS LTDA", 2},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(dm->TrocaBanco(s.perfil, s.user)) << s.perfil;
    EXPECT_FALSE(dm->FDConnection1.Connected()) << "left closed until the first query";
    EXPECT_EQ(CompanyNames(*dm), s.companies) << s.perfil;
    EXPECT_EQ(dm->Empresa, s.empresa) << s.perfil;
    TMemIniFile ini(m_exe.Ini());
    EXPECT_EQ(ini.ReadInteger("CONFIG", "EMPRESALOGADA", -1), s.perfil);
    EXPECT_EQ(ini.ReadString("CONFIG", "USER", ""), s.user);
  }
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(ConnectionTest, AProfileThatCannotBeReadShowsTheMissingRegisterMessage)
{
  // A protected password that the store refuses to reveal stops ConectaBanco.
  class TRefusing : public TReversingSecret {
  public:
    std::string Reveal(const std::string& stored) const override
    {
      if (stored.rfind("ENC:", 0) == 0) throw Exception("chave de outra máquina");
      return stored;
    }
  } refusing;
  m_exe.WriteIni(Profiles("[BANCO_DADOS2]\nIP=x\nPATH=/srv/x.fdb\nPASSBD=ENC:abc\nEMPRESA=9\n"));
  auto dm = Make(&refusing);
  dm->ConectaBanco(2);
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Erro ao acessar o banco de dados. Falta o cadastro!");
  EXPECT_EQ(m_msg.Shown[0].Detalhes, "chave de outra máquina");
  EXPECT_EQ(dm->Empresa, 0);
}

TEST_F(ConnectionTest, PasswordsWrittenByHandAreStoredProtectedByTheNextSave)
{
  TReversingSecret secret;
  m_exe.WriteIni(Profiles());
  {
    TMemIniFile ini(m_exe.Ini());
    ini.WriteString("BANCO_DADOS", "PASSBD", "masterkey");
    ini.UpdateFile();
  }
  auto dm = Make(&secret);
  dm->ConectaBanco(0);
  EXPECT_EQ(dm->ParametrosTrabalho().Password, "masterkey");
  EXPECT_EQ(dm->BancoAtual.Password, "masterkey");
  ASSERT_TRUE(dm->TrocaBanco(0, "ADMIN"));
  TMemIniFile ini(m_exe.Ini());
  EXPECT_EQ(ini.ReadString("BANCO_DADOS", "PASSBD", ""), secret.Protect("masterkey"));
  dm->ConectaBanco(0);
  EXPECT_EQ(dm->ParametrosTrabalho().Password, "masterkey");
}

TEST_F(ConnectionTest, ACheckoutBaseTakesTheWorkingConnection)
{
  m_exe.WriteIni(Profiles("[BANCO_PDV]\nIP=127.0.0.1\nPATH=" + m_base1.Path() + "\nUSERBD=SYSDBA\n"));
  auto dm = Make();
  dm->ConectaBanco(0);
  EXPECT_EQ(dm->ParametrosTrabalho().Database, m_base1.Path());
  EXPECT_EQ(dm->FDConnectionPDV.Params().Database, m_base0.Path());
  EXPECT_EQ(dm->BancoAtual.Database, m_base0.Path());
  EXPECT_EQ(dm->Empresa, 1);
  EXPECT_EQ(CompanyNames(*dm), "FILIAL UM LTDA;FILIAL DOIS LTDA");

  // Without PATH the section is ignored entirely.
  m_exe.WriteIni(Profiles("[BANCO_PDV]\nIP=127.0.0.1\nPATH=\n"));
  dm->ConectaBanco(0);
  EXPECT_EQ(dm->ParametrosTrabalho().Database, m_base0.Path());
}

TEST_F(ConnectionTest, ACommitLeavesANewActiveMainTransaction)
{
  m_exe.WriteIni(Profiles());
  auto dm = Make();
  dm->DataModuleCreate();
  ASSERT_TRUE(dm->FDTransaction1.Active());

  auto insert = [&](int codigo) {
    db::Query q(dm->FDConnection1, &dm->FDTransaction1);
    q.SQL("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (:C, 'NOVA', 'NOVA', 1)");
    q.ParamByName("C").AsInteger(codigo);
    q.ExecSQL();
  };
  auto countElsewhere = [&] {
    db::Connection other(m_base0.Params());
    db::Query q(other);
    q.SQL("SELECT COUNT(*) FROM EMPRESA");
    q.Open();
    return q.Fields(0).AsInteger();
  };

  insert(10);
  EXPECT_EQ(countElsewhere(), 1) << "not committed yet";
  dm->Commit();
  EXPECT_TRUE(dm->FDTransaction1.Active());
  EXPECT_EQ(countElsewhere(), 2);

  // Work applied on the connection outside the main transaction: the main one is renewed, so it
  // sees the new rows and stays active.
  insert(11);
  dm->FDConnection1AfterCommit();
  EXPECT_TRUE(dm->FDTransaction1.Active());
  EXPECT_EQ(countElsewhere(), 3);

  // A commit of the transaction by itself is followed by a new one.
  dm->FDTransaction1.Commit();
  dm->FDTransaction1AfterCommit();
  EXPECT_TRUE(dm->FDTransaction1.Active());
  insert(12);
  dm->Commit();
  EXPECT_EQ(countElsewhere(), 4);
}

struct TErrorTextCase {
  const char* texto;
  bool ends;
  std::optional<eMSG> shown;
};

TEST_F(ConnectionTest, ErrorTextsAreClassified)
{
  auto dm = Make();
  const std::string prefix = db::FirebirdErrorPrefix;
  const TErrorTextCase cases[] = {
      {"Access violation at address 0040", true, eMSG::MSG_WAR},
      {"Dataset not in edit or insert mode", true, eMSG::MSG_WAR},
      {"unable to complete network request to host \"srv\"", true, eMSG::MSG_WAR},
      {"[FireDAC][Phys][FB]Unable To Complete Network Request To Host", true, eMSG::MSG_WAR},
      {"connection shutdown", true, eMSG::MSG_ERR},
      {"", true, eMSG::MSG_ERR},
      {"[FireDAC][Phys][FB]violation of PRIMARY or UNIQUE KEY constraint", false, std::nullopt},
      {"[firedac][phys][fb]column unknown", false, std::nullopt},
  };
  for (const TErrorTextCase& c : cases) {
    m_msg.Shown.clear();
    EXPECT_EQ(dm->TrataErroConexao(c.texto), c.ends) << c.texto;
    if (!c.shown) {
      EXPECT_TRUE(m_msg.Shown.empty()) << c.texto;
      continue;
    }
    ASSERT_EQ(m_msg.Shown.size(), 1u) << c.texto;
    EXPECT_EQ(m_msg.Shown[0].Tipo, *c.shown) << c.texto;
    EXPECT_EQ(m_msg.Shown[0].Detalhes, c.texto);
    if (*c.shown == eMSG::MSG_WAR) {
      EXPECT_EQ(m_msg.Shown[0].Titulo, "OPS, ALGO DEU ERRADO!");
      EXPECT_EQ(m_msg.Shown[0].Mensagem,
                "Para garantir a integridade dos dados, o sistema será encerrado. Por favor, execute-o novamente!");
    }
  }
}

TEST_F(ConnectionTest, AKeyViolationReachesTheCallerWithoutEndingTheProgram)
{
  m_exe.WriteIni(Profiles());
  auto dm = Make();
  dm->DataModuleCreate();
  try {
    dm->Executa([&] {
      db::Query q(dm->FDConnection1, &dm->FDTransaction1);
      q.SQL("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (1, 'DUPLICADA', 'D', 1)");
      q.ExecSQL();
    });
    FAIL() << "the duplicate key was accepted";
  } catch (const db::EDatabaseError& e) {
    EXPECT_EQ(e.Message().rfind(db::FirebirdErrorPrefix, 0), 0u) << e.Message();
    EXPECT_NE(UpperCase(e.Message()).find("PRIMARY"), std::string::npos) << e.Message();
  }
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
  EXPECT_EQ(m_terminated, 0);
  // The working connection goes on.
  EXPECT_EQ(CompanyNames(*dm), "MATRIZ LTDA");
}

// Kills the working connection's attachment from another connection, as a server restart would.
void DropAttachment(TdmConnection& dm, const db::TConnectionParams& params)
{
  int id = 0;
  {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    q.Open();
    id = q.Fields(0).AsInteger();
  }
  db::Connection other(params);
  other.Connect();
  db::Query kill(other);
  kill.SQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
  kill.ParamByName("ID").AsInteger(id);
  kill.ExecSQL();
}

TEST_F(ConnectionTest, ADroppedConnectionAsksForAnotherProfileBeforeEnding)
{
  m_exe.WriteIni(Profiles());
  const struct {
    const char* what;
    std::vector<int> answers;
    std::optional<int> perfil;
    int terminated;
    const char* companiesAfter;  // nullptr: not checked
  } cases[] = {
      {"the user answers no: the program ends", {MsgNao}, 1, 1, nullptr},
      {"the user chooses profile 1: work goes on there", {MsgSim}, 1, 0, "FILIAL UM LTDA;FILIAL DOIS LTDA"},
      {"the user gives up the choice: the program ends", {MsgSim}, std::nullopt, 1, nullptr},
  };
  for (const auto& c : cases) {
    m_msg.Shown.clear();
    m_msg.Respostas = c.answers;
    m_perfilEscolhido = c.perfil;
    m_terminated = 0;
    auto dm = Make();
    dm->DataModuleCreate();
    DropAttachment(*dm, m_base0.Params());
    EXPECT_THROW(CompanyNames(*dm), db::EConnectionLost) << c.what;
    ASSERT_EQ(m_msg.Shown.size(), 1u) << c.what << "\n" << m_msg.Describe();
    EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_CONF) << c.what;
    EXPECT_NE(m_msg.Shown[0].Mensagem.find("conexão com o banco de dados foi perdida"), std::string::npos);
    EXPECT_FALSE(m_msg.Shown[0].Detalhes.empty());
    EXPECT_EQ(m_terminated, c.terminated) << c.what;
    if (c.companiesAfter) {
      EXPECT_EQ(CompanyNames(*dm), c.companiesAfter) << c.what;
    }
  }
}

TEST_F(ConnectionTest, ADroppedConnectionWithoutAProfileChoiceEnds)
{
  m_exe.WriteIni(Profiles());
  TdmConnectionSetup s;
  s.Mensagem = &m_msg;
  s.OnTerminate = [this] { ++m_terminated; };
  TdmConnection dm(std::move(s));
  dm.DataModuleCreate();
  DropAttachment(dm, m_base0.Params());
  EXPECT_THROW(CompanyNames(dm), db::EConnectionLost);
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_ERR);
  EXPECT_EQ(m_msg.Shown[0].Mensagem,
            "Houve uma falha com a conexão de banco de dados. O Sistema será encerrado para garantir a integridado dos "
            "dados.");
  EXPECT_EQ(m_terminated, 1);
}

TEST_F(ConnectionTest, ServerBaseOfAProfileAndItsLastIds)
{
  TTestDatabase server("startup", SchemaBuild);
  m_exe.WriteIni(Profiles("[BANCO_DADOS3]\nIP=loja3\nEMPRESA=3\nSERVIDOR_IP=localhost\nSERVIDOR_CAMINHO=" +
                          server.Path() + "\nSERVIDOR_USERBD=SYSDBA\nDATAHORAUPDATE=01/02/2024 08:00:00\nULTIMOIDNF=77\n"));
  auto dm = Make();
  dm->ConectaBanco(0);

  EXPECT_FALSE(dm->CarregaBancoServidor("0"));  // profile 0 has no server base
  EXPECT_FALSE(dm->CarregaBancoServidor("abc"));
  ASSERT_TRUE(dm->CarregaBancoServidor("3"));
  EXPECT_EQ(dm->BancoAtual.Database, m_base0.Path()) << "kept: it was filled by ConectaBanco";
  EXPECT_EQ(dm->BancoServidor.Server, "localhost");
  EXPECT_EQ(dm->BancoServidor.Database, server.Path());
  EXPECT_EQ(dm->BancoServidor.IDEmpresa, 3);
  EXPECT_EQ(dm->BancoServidor.ULTIMOIDNF, 77);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", dm->BancoServidor.DATAHORAUPDATE), "01/02/2024 08:00");

  EXPECT_TRUE(dm->TestaConexaoServidor());
  EXPECT_TRUE(dm->ComparaVersaoBancos());
  {
    db::Connection c(server.Params());
    Exec(c, "UPDATE SISTEMA SET VERSAO_BANCO = '2'");
  }
  EXPECT_FALSE(dm->ComparaVersaoBancos());
  {
    db::Connection c(server.Params());
    Exec(c, "DELETE FROM SISTEMA");
  }
  EXPECT_THROW(dm->ComparaVersaoBancos(), db::EDatabaseError);

  dm->GravaUltimoIDPessoa("3", 15);
  dm->GravaUltimoIDProdutos("3", 16);
  dm->GravaUltimoIDNF("3", 17);
  TMemIniFile ini(m_exe.Ini());
  EXPECT_EQ(ini.ReadInteger("BANCO_DADOS3", "ULTIMOIDPESSOA", 0), 15);
  EXPECT_EQ(ini.ReadInteger("BANCO_DADOS3", "ULTIMOIDPRODUTOS", 0), 16);
  EXPECT_EQ(ini.ReadInteger("BANCO_DADOS3", "ULTIMOIDNF", 0), 17);
  EXPECT_EQ(dm->BancoServidor.ULTIMOIDNF, 17);

  // Without the file the ids are still kept in memory.
  DeleteFile(m_exe.Ini());
  dm->GravaUltimoIDNF("3", 20);
  EXPECT_EQ(dm->BancoServidor.ULTIMOIDNF, 20);
  EXPECT_FALSE(FileExists(m_exe.Ini()));
  EXPECT_FALSE(dm->CarregaBancoServidor("3"));

  dm->BancoServidor.Database = m_exe.Dir() + "/nao-existe.fdb";
  EXPECT_FALSE(dm->TestaConexaoServidor());
}

TEST_F(ConnectionTest, NetworkDriveMappingIsALoggedNoOp)
{
  m_exe.WriteIni(Profiles("[MAPEA]\nSERVIDOR=\\\\srv\\dados\nUNIDADE=Z:\nSENHA=segredo\n"));
  auto dm = Make();
  m_msg.Logged.clear();
  EXPECT_FALSE(dm->MapeiaUnidadeRede());
  ASSERT_EQ(m_msg.Logged.size(), 1u);
  EXPECT_EQ(m_msg.Logged[0].Titulo, "MAPEA");
  EXPECT_NE(m_msg.Logged[0].Mensagem.find("Z:"), std::string::npos);
  EXPECT_EQ(m_msg.Logged[0].Mensagem.find("segredo"), std::string::npos) << "the password is never logged";

  m_exe.WriteIni(Profiles("[MAPEA]\nUNIDADE=Z:\n"));
  m_msg.Logged.clear();
  EXPECT_FALSE(dm->MapeiaUnidadeRede());
  EXPECT_TRUE(m_msg.Logged.empty());
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(ConnectionTest, ServerClockOnlyWhenTheCompanyAsksForIt)
{
  TTestDatabase base("startup", SchemaBuild);
  AddEmpresa(base.Params(), 1, "RELOGIO", 1);
  AddEmpresa(base.Params(), 2, "LOCAL", 0);
  m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n");
  auto dm = Make();
  dm->DataModuleCreate();
  TDMConfig config(*dm);
  dm->SetDMConfig(&config);

  config.CarregaConfigEmpresa(1);
  double before = Now().Value();
  double server = dm->DataHoraServidor().Value();
  EXPECT_NEAR(server, before, 1.0 / 24 / 60) << "the server runs on this machine";

  // With G_DATASERVIDOR 0 the database is never touched: a dropped connection goes unnoticed.
  config.CarregaConfigEmpresa(2);
  dm->FDConnection1.Disconnect();
  dm->FDConnection1.Params().Database = m_exe.Dir() + "/nao-existe.fdb";
  EXPECT_NEAR(dm->DataHoraServidor().Value(), Now().Value(), 1.0 / 24 / 60);
  EXPECT_FALSE(dm->FDConnection1.Connected());
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(ConnectionTest, UnhandledExceptionsAreShownAndAbortStaysSilent)
{
  auto dm = Make();
  dm->ApplicationEvents1Exception(EConvertError("'x' não é um número válido"));
  dm->ApplicationEvents1Exception(EAbort());
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "'x' não é um número válido");
  EXPECT_EQ(m_msg.Shown[0].Titulo, "OPS, ALGO DEU ERRADO!");
}

} // namespace
