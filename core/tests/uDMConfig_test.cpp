#include "core/startup/uDMConfig.h"

#include "core/tests/uStartupTestSupport.h"

#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

class DMConfigTest : public ::testing::Test {
protected:
  DMConfigTest() : m_base("startup", SchemaBuild)
  {
    AddEmpresa(m_base.Params(), 1, "MATRIZ LTDA", 1);
    AddEmpresa(m_base.Params(), 2, "FILIAL LTDA");
    db::Connection c(m_base.Params());
    Exec(c, "INSERT INTO CONFIG_WEB (IDEMPRESA, LOGIN, URL_BASE) VALUES (2, 'loja2', 'https://exemplo.invalid/')");
    Exec(c, "INSERT INTO CONFIG_EMISSORELETRONICO (EMPRESA, DESCRICAO, AMBIENTE, CERTIFICADO_NUMERO) "
            "VALUES (1, 'EMISSOR MATRIZ', 1, 'ABC123')");
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nEMPRESA=1\n");
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->DataModuleCreate();
  }

  TTempExeDir m_exe;
  TTestDatabase m_base;
  TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
};

TEST_F(DMConfigTest, CreationLoadsTheRowsOfTheConnectedCompany)
{
  TDMConfig config(*m_dm);
  config.DataModuleCreate();
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();

  ASSERT_EQ(config.fdqConfig.RecordCount(), 1);
  const std::pair<const char*, std::string> expected[] = {
      {"RAZAOSOCIAL", "MATRIZ LTDA"}, {"G_DATASERVIDOR", "1"}, {"IDEMPRESA", "1"}, {"CRT", "1"},
      {"CODCIDADE", "1"},             {"DESCRICAOCIDADE", "SAO PAULO"},            {"UF", "35"},
  };
  for (const auto& [field, value] : expected) EXPECT_EQ(config.fdqConfig.FieldByName(field).AsString(), value) << field;

  EXPECT_TRUE(config.fdqConfigWeb.Active());
  EXPECT_EQ(config.fdqConfigWeb.RecordCount(), 0) << "company 1 has no web settings";

  ASSERT_EQ(config.fdqEmissorEletronico.RecordCount(), 1);
  EXPECT_EQ(config.fdqEmissorEletronico.FieldByName("CERTIFICADO_NUMERO").AsString(), "ABC123");
  EXPECT_EQ(config.fdqEmissorEletronico.FieldByName("RAZAOSOCIAL").AsString(), "MATRIZ LTDA");
  EXPECT_EQ(config.fdqEmissorEletronico.FieldByName("IBGE").AsString(), "3550308");
  EXPECT_EQ(config.fdqEmissorEletronico.FieldByName("ESTADO").AsString(), "SP");
}

TEST_F(DMConfigTest, ReloadingForAnotherCompanyReplacesTheRows)
{
  TDMConfig config(*m_dm);
  config.DataModuleCreate();
  const struct {
    int empresa;
    const char* razao;
    int webRows;
    int emissorRows;
  } cases[] = {{2, "FILIAL LTDA", 1, 0}, {1, "MATRIZ LTDA", 0, 1}, {99, nullptr, 0, 0}};
  for (const auto& c : cases) {
    config.CarregaConfigEmpresa(c.empresa);
    config.CarregaConfigWeb(c.empresa);
    config.CarregaConfigEmissor(c.empresa);
    if (c.razao) {
      ASSERT_EQ(config.fdqConfig.RecordCount(), 1) << c.empresa;
      EXPECT_EQ(config.fdqConfig.FieldByName("RAZAOSOCIAL").AsString(), c.razao);
    } else {
      EXPECT_EQ(config.fdqConfig.RecordCount(), 0) << c.empresa;
    }
    EXPECT_EQ(config.fdqConfigWeb.RecordCount(), c.webRows) << c.empresa;
    EXPECT_EQ(config.fdqEmissorEletronico.RecordCount(), c.emissorRows) << c.empresa;
  }
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(DMConfigTest, AFailedLoadShowsTheErrorAndLeavesTheDatasetClosed)
{
  TDMConfig config(*m_dm);
  config.DataModuleCreate();
  ASSERT_TRUE(config.fdqConfigWeb.Active());
  // The base goes away under the module (a file removed, a path changed by hand).
  m_dm->FDConnection1.Disconnect();
  m_dm->FDConnection1.Params().Database = m_exe.Dir() + "/removido.fdb";
  config.CarregaConfigWeb(2);
  EXPECT_FALSE(config.fdqConfigWeb.Active());
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_ERR);
  EXPECT_NE(m_msg.Shown[0].Mensagem.find("removido.fdb"), std::string::npos) << m_msg.Shown[0].Mensagem;
  // The other rows are still there.
  EXPECT_EQ(config.fdqConfig.RecordCount(), 1);
}

} // namespace
