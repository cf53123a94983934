#pragma once
// The program put together on the demo base of its first start, the administrator logged in by the
// log-in window: what the counter's and the acceptance walks start from.

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"

#include "menu/uMainMenuLogic.h"

#include "platform/db/Connection.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pdv_programa_test {

using namespace startup_test;
using quelvar::testing::TFormDriver;
using quelvar::testing::TScriptedMessages;

// What the messages said, one a line, with their details.
inline std::string Mostradas(const TScriptedMessages& seam) {
  std::string r;
  for (const auto& m : seam.Shown()) r += m.Text + (m.Details.empty() ? "" : " | " + m.Details) + "\n";
  return r;
}

// The program's first start on the demo base with the administrator logged in (his new password
// "segredo") and the main menu up; `ini` is added to morvconfig.ini before the start.
struct TProgramaDemo {
  // `antes` runs first, given the program's folder (the local authority is started there before the
  // first start, as the run command does); `base` runs on the new base before the log-in.
  explicit TProgramaDemo(const std::string& ini = {}, const std::function<void(const std::string&)>& antes = {},
                         const std::function<void(db::Connection&)>& base = {}) {
    quelvar::testing::EnsureApplication();
    if (antes) antes(exe.Dir());
    {
      TPrimeiroInicio inicio = PreparaPrimeiroInicio(plain);
      EXPECT_TRUE(inicio.BancoCriado);
      AtualizaBancoPerfil(0, plain);
      if (!ini.empty()) exe.WriteIni(exe.ReadIni() + ini);
      TMemIniFile arquivo(inicio.IniPath);
      TPerfilConfig p = LePerfil(arquivo, 0, plain);
      parametros = ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
      db::Connection c(parametros);
      c.Connect();
      LiberaMenuAdministrador(c);
      if (base) base(c);
    }
    TProgramaSetup setup;
    setup.Mensagem = &mensagem;
    setup.Secret = &plain;
    programa = std::make_unique<TPrograma>(std::move(setup));
    programa->Inicia();
    programa->Login().OnEntrou = [&](TfrmLogin&) { abertura = programa->Entra(); };
    TFormDriver login(programa->Login(), 500, 300);
    login.Retype("edLogin", "ADMIN");
    login.Retype("edPassword", "segredo");
    seam.AnswerText("segredo").AnswerText("11.222.333/0001-81").AnswerYes();
    login.Click("imLogin");
  }
  // Runs `sql` on the demo base, committed.
  void Sql(const std::string& sql) const {
    db::Connection c(parametros);
    c.Connect();
    Exec(c, sql);
  }
  // The first column of the first row of `sql` on the demo base, as text.
  std::string Scalar(const std::string& sql) const {
    db::Connection c(parametros);
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }

  TTempExeDir exe;
  TPlainConfigSecret plain;
  db::TConnectionParams parametros;
  TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TPrograma> programa;
  std::optional<TAberturaUsuario> abertura;
};

}  // namespace pdv_programa_test
