#pragma once
// What the tests of the screens on the working connection share: the program's folder, a database,
// the message routine over a scripted answerer and the working connection of profile 0 on that base.

#include "core/tests/uStartupTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/TestDatabase.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <memory>
#include <string>
#include <utility>

namespace startup_test {

// The base `nome` built by `build` (the program's schema unless said otherwise); the working
// connection exists once the test has prepared the base and called CriaConexao.
class TConexaoFixture {
public:
  explicit TConexaoFixture(const std::string& nome,
                           const quelvar::testing::TTestDatabase::TBuild& build = SchemaBuild)
      : base(nome, build)
  {
  }
  // Writes morvconfig.ini pointing profile 0 at the base of company 1, followed by `iniExtra`, and
  // creates the working connection's data module with the scripted messages.
  void CriaConexao(const std::string& iniExtra = {})
  {
    exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n" + iniExtra);
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
  }
  // Runs `sql` committed, on the attachment the test base keeps (or, once the base has let it go,
  // on a connection of its own).
  void Sql(const std::string& sql) const { base.Exec(sql); }

  TTempExeDir exe;
  quelvar::testing::TTestDatabase base;
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TdmConnection> dm;
};

} // namespace startup_test
