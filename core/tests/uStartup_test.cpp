#include "core/startup/uStartup.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <vector>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

// A form that notes, when created, which globals already held their objects.
class TProbeForm : public TStartupModule {
public:
  TProbeForm(const char* name, TStartup& s, std::vector<std::string>& seen) : TStartupModule(name)
  {
    seen.push_back(std::string(name) + (s.dmConnection ? " dmConnection" : "") + (s.dmMDFe ? " dmMDFe" : "") +
                   (s.dmConsultas ? " dmConsultas" : "") + (s.dmPAF ? " dmPAF" : "") + (s.DMPSP ? " DMPSP" : ""));
  }
};

TEST(Startup, CreatesTheModulesInTheirOrderAndConnectsProfileZero)
{
  TTempExeDir exe;
  TTestDatabase base("startup", SchemaBuild);
  AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
  exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n"
               "[BANCO_DADOS1]\nIP=filial\nPATH=filial:/srv/filial.fdb\nEMPRESA=2\n");

  TRecordingMensagem msg;
  std::vector<std::string> seen;
  TStartupSetup setup;
  setup.Mensagem = &msg;
  setup.CriaLogin = [&](TStartup& s) { return std::make_unique<TProbeForm>("frmLogin", s, seen); };
  setup.CriaMaster = [&](TStartup& s) { return std::make_unique<TProbeForm>("frmMaster", s, seen); };
  TStartup startup(std::move(setup));
  std::vector<std::string> styles;
  startup.Application.OnSetStyle = [&](const std::string& name) {
    styles.push_back(name);
    return false;  // no such style: ignored
  };
  startup.Run();

  const std::vector<std::string> order = {"Application.Initialize", "Application.Style", "Application.Title",
                                          "dmConnection",           "dmCadastros",       "dmDataSets",
                                          "dmMDFe",                 "frmLogin",          "dmConsultas",
                                          "dmPAF",                  "frmMaster",         "DMPSP"};
  EXPECT_EQ(startup.Passos(), order);
  EXPECT_EQ(seen, (std::vector<std::string>{"frmLogin dmConnection dmMDFe", "frmMaster dmConnection dmMDFe dmConsultas dmPAF"}));
  EXPECT_EQ(startup.Application.Title, "Quelvar");
  EXPECT_TRUE(startup.Application.MainFormOnTaskbar);
  EXPECT_EQ(styles, std::vector<std::string>{"Silver"});
  EXPECT_EQ(startup.Application.Style, "");
  ASSERT_NE(startup.MainForm(), nullptr);
  EXPECT_EQ(startup.MainForm()->Name(), "frmLogin");

  TdmConnection& dm = *startup.dmConnection;
  EXPECT_TRUE(dm.FDConnection1.Connected());
  EXPECT_TRUE(dm.FDTransaction1.Active());
  EXPECT_EQ(dm.ParametrosTrabalho().Database, base.Path());
  EXPECT_EQ(dm.Empresa, 1);
  EXPECT_EQ(ListaPerfis(*dm.configini).size(), 2u);
  EXPECT_EQ(startup.dmPAF->cdsNF.RecordCount(), 0);
  EXPECT_TRUE(startup.dmPAF->cdsLogItensNF.Active());
  EXPECT_TRUE(msg.Shown.empty()) << msg.Describe();

  // The configuration module comes on first need, once.
  EXPECT_EQ(startup.DMConfig, nullptr);
  TDMConfig& config = startup.CriaDMConfig();
  EXPECT_EQ(&startup.CriaDMConfig(), &config);
  EXPECT_EQ(config.fdqConfig.FieldByName("RAZAOSOCIAL").AsString(), "MATRIZ LTDA");
  EXPECT_EQ(startup.Passos().back(), "DMConfig");

  // The PIX module is re-created when it has been freed.
  startup.DMPSP.reset();
  EXPECT_EQ(startup.CriaDMPSP().Name(), "DMPSP");
  EXPECT_FALSE(startup.Application.Terminated());
}

TEST(Startup, WithoutFormsTheFirstFormsArePlaceholders)
{
  TTempExeDir exe;
  TRecordingMensagem msg;
  TStartupSetup setup;
  setup.Mensagem = &msg;
  TStartup startup(std::move(setup));
  startup.Run();
  EXPECT_EQ(startup.frmLogin->Name(), "frmLogin");
  EXPECT_EQ(startup.frmMaster->Name(), "frmMaster");
  EXPECT_EQ(startup.Passos().size(), 12u);
  // No file and no database: the program still starts and says nothing yet.
  EXPECT_FALSE(startup.dmConnection->FDConnection1.Connected());
  EXPECT_TRUE(msg.Shown.empty()) << msg.Describe();
}

TEST(Startup, FirstStartWritesTheFileAndTheDemoDatabase)
{
  TTempExeDir exe;
  TPlainConfigSecret plain;
  TPrimeiroInicio first = PreparaPrimeiroInicio(plain);
  EXPECT_TRUE(first.IniCriado);
  EXPECT_TRUE(first.BancoCriado);
  EXPECT_EQ(first.IniPath, exe.Ini());
  EXPECT_EQ(first.BancoPath, exe.Dir() + "/dados/QUELVAR.FDB");
  ASSERT_TRUE(FileExists(first.BancoPath));

  {
    TMemIniFile ini(exe.Ini());
    std::vector<TPerfilBanco> perfis = ListaPerfis(ini);
    ASSERT_EQ(perfis.size(), 1u);
    EXPECT_EQ(perfis[0].Numero, 0);
    EXPECT_EQ(perfis[0].Legenda, "Empresa: 1");
    EXPECT_EQ(LeConfigTerminal(ini).USER, "ADMIN");
    // The name and e-mail the first log-in gives the company are the demonstration company's.
    const TPerfilConfig perfil = LePerfil(ini, 0, plain);
    EXPECT_EQ(perfil.NOMERAZAO, "EMPRESA DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(perfil.EMAIL, "demo@quelvar.local");
  }

  // A second start finds both and changes nothing; the schema is already current.
  const std::string iniText = exe.ReadIni();
  TPrimeiroInicio second = PreparaPrimeiroInicio(plain);
  EXPECT_FALSE(second.IniCriado);
  EXPECT_FALSE(second.BancoCriado);
  EXPECT_EQ(exe.ReadIni(), iniText);
  // A table copy into this base died after switching its triggers off: the start undoes it.
  {
    db::TConnectionParams params;
    params.Database = first.BancoPath;
    db::Connection c(params);
    c.Connect();
    db::Query q(c);
    q.SQL("ALTER TRIGGER CIDADE_BI INACTIVE");
    q.ExecSQL();
    q.SQL("INSERT INTO COPIATABELA_PENDENTE (TABELA, TRIGGERS, CONEXAO) VALUES ('CIDADE', 'CIDADE_BI', 999999999)");
    q.ExecSQL();
  }
  EXPECT_TRUE(AtualizaBancoPerfil(0, plain).empty());
  {
    db::TConnectionParams params;
    params.Database = first.BancoPath;
    db::Connection c(params);
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT RDB$TRIGGER_INACTIVE, (SELECT COUNT(*) FROM COPIATABELA_PENDENTE) FROM RDB$TRIGGERS "
          "WHERE RDB$TRIGGER_NAME = 'CIDADE_BI'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
    EXPECT_EQ(q.Fields(1).AsInteger(), 0);
    q.Close();
  }

  // The program then starts on it with the demo company.
  TRecordingMensagem msg;
  TStartupSetup setup;
  setup.Mensagem = &msg;
  TStartup startup(std::move(setup));
  startup.Run();
  TdmConnection& dm = *startup.dmConnection;
  EXPECT_TRUE(dm.FDTransaction1.Active());
  EXPECT_EQ(dm.Empresa, 1);
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT U.USUARIO, E.RAZAOSOCIAL FROM USUARIOS U INNER JOIN EMPRESA E ON E.CODIGO = U.IDEMPRESA");
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "ADMIN");
  EXPECT_EQ(q.FieldByName("RAZAOSOCIAL").AsString(), "EMPRESA DEMONSTRAÇÃO LTDA");
  EXPECT_TRUE(msg.Shown.empty()) << msg.Describe();
}

TEST(Startup, AnExistingFileWithAServerProfileCreatesNoDatabase)
{
  TTempExeDir exe;
  exe.WriteIni("[BANCO_DADOS]\nIP=srv\nPATH=srv:/dados/x.fdb\n");
  TPlainConfigSecret plain;
  TPrimeiroInicio first = PreparaPrimeiroInicio(plain);
  EXPECT_FALSE(first.IniCriado);
  EXPECT_FALSE(first.BancoCriado);
  EXPECT_EQ(first.BancoPath, "");
}

} // namespace
