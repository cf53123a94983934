#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

using namespace startup_test;

namespace {

// A terminal whose morvconfig.ini holds passwords typed in by hand.
class ConfigSecretTest : public ::testing::Test {
protected:
  static constexpr const char* kIni =
      "[BANCO_DADOS]\nIP=localhost\nPATH=/srv/quelvar/none.fdb\nUSERBD=SYSDBA\nPASSBD=masterkey\n"
      "SERVIDOR_IP=10.0.0.5\nSERVIDOR_CAMINHO=/srv/central.fdb\nSERVIDOR_PASSBD=central#1\nEMPRESA=1\n"
      "[BANCO_PDV]\nPASSBD=pdv-senha\n[MAPEA]\nSENHA=rede-senha\n";

  std::unique_ptr<TdmConnection> Make(const IConfigSecret* secret = nullptr)
  {
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    s.Secret = secret;
    return std::make_unique<TdmConnection>(std::move(s));
  }

  std::string KeyFile() const { return m_exe.Dir() + "/Config/quelvar.key"; }

  TTempExeDir m_exe;
  TRecordingMensagem m_msg;
};

TEST_F(ConfigSecretTest, AHandWrittenPasswordIsReadThenStoredEncryptedByTheProgramsDefault)
{
  m_exe.WriteIni(kIni);
  auto dm = Make();  // no secret given: the program's secret store
  dm->ConectaBanco(0);
  EXPECT_EQ(dm->ParametrosTrabalho().Password, "masterkey");
  EXPECT_FALSE(FileExists(KeyFile())) << "reading plain values needs no key";

  ASSERT_TRUE(dm->TrocaBanco(0, "ADMIN"));
  const std::string bytes = m_exe.ReadIni();
  for (const char* plain : {"masterkey", "central#1", "pdv-senha", "rede-senha"}) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(bytes.find(plain), std::string::npos) << bytes;
  }
  TMemIniFile ini(m_exe.Ini());
  for (const auto& [section, key] : {std::pair{"BANCO_DADOS", "PASSBD"}, std::pair{"BANCO_DADOS", "SERVIDOR_PASSBD"},
                                     std::pair{"BANCO_PDV", "PASSBD"}, std::pair{"MAPEA", "SENHA"}}) {
    SCOPED_TRACE(std::string(section) + "/" + key);
    EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(ini.ReadString(section, key, "")));
  }
  EXPECT_EQ(ini.ReadString("BANCO_DADOS", "USERBD", ""), "SYSDBA") << "other keys stay as written";

  struct stat st {};
  ASSERT_EQ(stat(KeyFile().c_str(), &st), 0) << "key file beside the executable: " << KeyFile();
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The next start reads the encrypted values back, and a further save leaves them as they are.
  auto again = Make();
  again->ConectaBanco(0);
  EXPECT_EQ(again->ParametrosTrabalho().Password, "masterkey");
  ASSERT_TRUE(again->CarregaBancoServidor("0"));
  EXPECT_EQ(again->BancoServidor.Password, "central#1");
  ASSERT_TRUE(again->TrocaBanco(0, "ADMIN"));
  EXPECT_EQ(m_exe.ReadIni(), bytes);
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(ConfigSecretTest, AValueThatThisKeyCannotOpenFailsWithAClearMessage)
{
  const std::string otherKey = m_exe.Dir() + "/other/quelvar.key";
  const std::string fromOtherKey = crypto::TSecretStore(otherKey).Encrypt("masterkey");
  TSecretStoreConfigSecret secret;  // the default key file
  std::string altered = secret.Protect("masterkey");
  const std::size_t inBody = std::string("{AES-256-GCM}").size() + 20;  // inside the cipher text
  altered[inBody] = altered[inBody] == 'A' ? 'B' : 'A';
  const std::pair<const char*, std::string> cases[] = {
      {"made with another key file", fromOtherKey},
      {"altered in the file", altered},
      {"damaged text", "{AES-256-GCM}not base64!"},
  };
  for (const auto& [what, stored] : cases) {
    SCOPED_TRACE(what);
    try {
      secret.Reveal(stored);
      ADD_FAILURE() << "revealed " << stored;
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("morvconfig.ini"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(KeyFile()), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("Copie o arquivo de chave"), std::string::npos) << e.Message();
    }
  }

  // The program shows it when it points the connection at that profile, and keeps the file as it was.
  m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=/srv/quelvar/none.fdb\nPASSBD=" + fromOtherKey + "\n");
  auto dm = Make();
  dm->ConectaBanco(0);
  ASSERT_EQ(m_msg.Shown.size(), 1u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::ERR_OTHER);
  EXPECT_NE(m_msg.Shown[0].Detalhes.find(KeyFile()), std::string::npos) << m_msg.Describe();
}

TEST_F(ConfigSecretTest, FormsOfAStoredValue)
{
  TSecretStoreConfigSecret secret(m_exe.Dir() + "/k/quelvar.key");
  const std::string protectedValue = secret.Protect("masterkey");
  struct Case {
    std::string stored;
    std::string revealed;
    bool needsProtection;
  };
  const Case cases[] = {
      {"", "", false},
      {"masterkey", "masterkey", true},
      {" com blanks ", " com blanks ", true},
      {protectedValue, "masterkey", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(secret.Reveal(c.stored), c.revealed);
    EXPECT_EQ(secret.NeedsProtection(c.stored), c.needsProtection);
  }
  EXPECT_EQ(secret.Protect(""), "");
  EXPECT_NE(secret.Protect("masterkey"), protectedValue) << "each encryption differs";
  EXPECT_EQ(secret.KeyFile(), m_exe.Dir() + "/k/quelvar.key");
}

} // namespace
