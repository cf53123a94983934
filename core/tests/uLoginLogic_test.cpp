#include "core/screens/uLoginLogic.h"

#include "core/tests/uConexaoTestSupport.h"

#include "core/startup/uSchema.h"

#include "platform/rtl/DateTime.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TScriptedMessages;

namespace {

void DemoBuild(db::Connection& c)
{
  TSchema(c).Upgrade();
  ExecuteSqlScript(c, ReadTextFile(std::string(QUELVAR_SOURCE_DIR) + "/core/demo/demo.sql"));
}

TEST(uLoginLogic, OldAndNewPasswordForms)
{
  EXPECT_EQ(SenhaMD5Antiga("SEGREDO"), "64BAB3B26787E15FE46D5189F13D30CF");
  EXPECT_EQ(SenhaMD5Antiga("SENHAÇ"), "A4AB339CBCDFA7CAFBD9BE9FB5AA86AC");  // outside ASCII becomes "?"
  const std::string nova = GeraHashSenha("SEGREDO");
  EXPECT_EQ(nova.rfind("PBKDF2-SHA256$", 0), 0u) << nova;
  EXPECT_LE(nova.size(), 100u);  // fits USUARIOS.SENHA
  EXPECT_NE(GeraHashSenha("SEGREDO"), nova);  // a fresh salt each time

  const struct {
    std::string armazenada;
    const char* senha;
    bool confere;
    bool substituir;
  } cases[] = {
      {"64BAB3B26787E15FE46D5189F13D30CF", "SEGREDO", true, true},
      {"64BAB3B26787E15FE46D5189F13D30CF", "SEGREDA", false, false},
      {"64bab3b26787e15fe46d5189f13d30cf", "SEGREDO", false, false},  // exact text comparison
      {nova, "SEGREDO", true, false},
      {nova, "SEGREDA", false, false},
      {"", "", false, false},
      {"80404D0C6D24E87F650FF7D1985CD762", "", true, true},
      {"PBKDF2-SHA256$x$AAAA$AAAA", "SEGREDO", false, false},
      {"PBKDF2-SHA256$1000$!!$AAAA", "SEGREDO", false, false},
  };
  for (const auto& c : cases) {
    TConfereSenha r = ConfereSenha(c.armazenada, c.senha);
    EXPECT_EQ(r.Confere, c.confere) << c.armazenada << " / " << c.senha;
    EXPECT_EQ(r.Substituir, c.substituir) << c.armazenada << " / " << c.senha;
  }
}

TEST(uLoginLogic, WaitAfterFailures)
{
  const struct {
    int falhas;
    int segundos;
  } cases[] = {{0, 0}, {4, 0}, {5, 5}, {6, 10}, {15, 55}, {100, 60}};
  for (const auto& c : cases) EXPECT_EQ(EsperaAposFalhas(c.falhas).count(), c.segundos) << c.falhas;
}

// The demo database behind profile 0, the message routine over a scripted answerer, and the log-in.
class LoginFixture : public TConexaoFixture {
public:
  explicit LoginFixture(const std::string& iniExtra = {}) : TConexaoFixture("login-demo", DemoBuild)
  {
    CriaConexao(iniExtra);
    TLoginSetup ls;
    ls.Connection = dm.get();
    ls.Mensagem = &mensagem;
    ls.CriaDMConfig = [this] { ++configs; };
    ls.Espera = [this](std::chrono::seconds s) { esperas.push_back(static_cast<int>(s.count())); };
    login = std::make_unique<TfrmLoginLogic>(std::move(ls));
  }
  std::string Campo(const std::string& sql)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Fields(0).AsString();
  }

  std::unique_ptr<TfrmLoginLogic> login;
  int configs = 0;
  std::vector<int> esperas;
};

std::string Describe(const TScriptedMessages& s)
{
  std::string out;
  for (const auto& m : s.Shown()) out += m.Title + ": " + m.Text + " (" + m.Details + ")\n";
  return out;
}

TEST(uLoginLogic, RoadByUserAndPassword)
{
  const struct {
    const char* caso;
    const char* usuarioSql;  // changes the demo before the try
    const char* usuario;
    const char* senha;
    TResultadoLogin resultado;
    const char* mensagem;  // last notice shown ("" none)
    const char* detalhes;
  } cases[] = {
      {"old hash accepted", "UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'", "admin", "segredo",
       TResultadoLogin::rlEntrou, "", ""},
      {"wrong password", "UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'", "ADMIN", "errada",
       TResultadoLogin::rlFalhou, "Senha Errada!", "Digite a senha corretamente"},
      {"unknown user", "UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'", "FULANO", "segredo",
       TResultadoLogin::rlFalhou, "Usuário inexistente!", ""},
      {"inactive user", "UPDATE USUARIOS SET ATIVO = 0", "ADMIN", "segredo", TResultadoLogin::rlFalhou,
       "Usuário inexistente!", ""},
      {"company missing", "UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF', IDEMPRESA = 9", "ADMIN",
       "SEGREDO", TResultadoLogin::rlFalhou, "Não foi possível enviar a solicitação teste!", "Empresa 9 não encontrada."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caso);
    LoginFixture f;
    f.Sql("UPDATE EMPRESA SET CNPJ = '11222333000181'");
    f.Sql(c.usuarioSql);
    EXPECT_EQ(f.login->Entra(0, c.usuario, c.senha), c.resultado) << Describe(f.seam);
    const std::vector<std::string> textos = f.seam.MessageTexts();
    EXPECT_EQ(textos.empty() ? "" : textos.back(), c.mensagem) << Describe(f.seam);
    if (!f.seam.Shown().empty()) {
      EXPECT_EQ(f.seam.Shown().back().Details, c.detalhes);
    }
    if (c.resultado == TResultadoLogin::rlEntrou) {
      EXPECT_EQ(f.login->User, 1);
      EXPECT_EQ(f.configs, 1);
      EXPECT_EQ(f.dm->MorvParametros.EmpresaUF, "SP");
      // The old form was replaced at this log-in; the new one logs in and stays.
      const std::string guardada = f.Campo("SELECT SENHA FROM USUARIOS WHERE CODIGO = 1");
      EXPECT_EQ(guardada.rfind("PBKDF2-SHA256$", 0), 0u) << guardada;
      EXPECT_EQ(f.login->Entra(0, "ADMIN", "SEGREDO"), TResultadoLogin::rlEntrou);
      EXPECT_EQ(f.Campo("SELECT SENHA FROM USUARIOS WHERE CODIGO = 1"), guardada);
      EXPECT_NE(f.login->Entra(0, "ADMIN", "64BAB3B26787E15FE46D5189F13D30CF"), TResultadoLogin::rlEntrou);
    }
  }
}

TEST(uLoginLogic, FirstPasswordOfTheAdministratorIsConfirmedAndStoredHashed)
{
  LoginFixture f;
  f.Sql("UPDATE EMPRESA SET CNPJ = '11222333000181'");
  f.seam.AnswerText("outra");
  EXPECT_EQ(f.login->Entra(0, "ADMIN", "nova"), TResultadoLogin::rlFalhou);
  EXPECT_EQ(f.seam.MessageTexts().back(), "Senha não confirmada.");
  EXPECT_EQ(f.Campo("SELECT SENHA FROM USUARIOS WHERE CODIGO = 1"), "");
  f.seam.AnswerText("nova");
  EXPECT_EQ(f.login->Entra(0, "ADMIN", "nova"), TResultadoLogin::rlEntrou) << Describe(f.seam);
  EXPECT_TRUE(ConfereSenha(f.Campo("SELECT SENHA FROM USUARIOS WHERE CODIGO = 1"), "NOVA").Confere);
  EXPECT_EQ(f.seam.PendingAnswers(), 0u);
}

TEST(uLoginLogic, CompanyWithoutIdentityAsksForItUntilOneIsConfirmed)
{
  const struct {
    const char* caso;
    std::function<void(TScriptedMessages&)> script;
    TResultadoLogin resultado;
    const char* cnpj;       // stored afterwards
    const char* perguntas;  // the prompts asked, in order, joined with " / "
  } cases[] = {
      {"CPF with dots", [](TScriptedMessages& s) { s.AnswerText("529.982.247-25").AnswerYes(); },
       TResultadoLogin::rlEntrou, "52998224725", "Digite o CNPJ/CPF"},
      {"CNPJ", [](TScriptedMessages& s) { s.AnswerText("11.222.333/0001-81").AnswerYes(); }, TResultadoLogin::rlEntrou,
       "11222333000181", "Digite o CNPJ/CPF"},
      // A wrong number is asked again, saying why; the second try is stored.
      {"invalid CPF, then a CNPJ", [](TScriptedMessages& s) {
         s.AnswerText("529.982.247-26").AnswerText("11222333000181").AnswerYes();
       }, TResultadoLogin::rlEntrou, "11222333000181", "Digite o CNPJ/CPF / CPF inválido. Digite o CNPJ/CPF"},
      {"invalid CNPJ twice", [](TScriptedMessages& s) {
         s.AnswerText("11.222.333/0001-80").AnswerText("1122233300018").AnswerText("52998224725").AnswerYes();
       }, TResultadoLogin::rlEntrou, "52998224725",
       "Digite o CNPJ/CPF / CNPJ inválido. Digite o CNPJ/CPF / CNPJ inválido. Digite o CNPJ/CPF"},
      {"not confirmed, then confirmed", [](TScriptedMessages& s) {
         s.AnswerText("52998224725").AnswerNo().AnswerText("52998224725").AnswerYes();
       }, TResultadoLogin::rlEntrou, "52998224725", "Digite o CNPJ/CPF / Digite o CNPJ/CPF"},
      // Closing the prompt leaves the user on the log-in window, nothing stored.
      {"prompt closed", [](TScriptedMessages& s) { s.AnswerText("123").AnswerClose(); }, TResultadoLogin::rlFalhou, "",
       "Digite o CNPJ/CPF / CPF inválido. Digite o CNPJ/CPF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caso);
    LoginFixture f("NOMERAZAO=MINHA LOJA\n");
    f.Sql("UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'");
    c.script(f.seam);
    EXPECT_EQ(f.login->Entra(0, "ADMIN", "SEGREDO"), c.resultado) << Describe(f.seam);
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"É necessário informar o CPF/CNPJ da Empresa que utilizará o Sistema!"});
    std::string perguntas;
    for (const auto& m : f.seam.Shown())
      if (m.Call == quelvar::testing::TShownMessage::TCall::Prompt) perguntas += (perguntas.empty() ? "" : " / ") + m.Text;
    EXPECT_EQ(perguntas, c.perguntas);
    EXPECT_EQ(f.Campo("SELECT CNPJ FROM EMPRESA WHERE CODIGO = 1"), c.cnpj);
    if (c.resultado == TResultadoLogin::rlEntrou) {
      EXPECT_EQ(f.Campo("SELECT RAZAOSOCIAL FROM EMPRESA WHERE CODIGO = 1"), "MINHA LOJA");
      EXPECT_EQ(f.login->fdqEmpresa.FieldByName("CNPJ").AsString(), c.cnpj);
    }
  }
  // A CNPJ of the profile is used without asking, after its confirmation; a wrong one is asked for.
  LoginFixture f("CNPJEmpresa=11222333000181\n");
  f.Sql("UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'");
  f.seam.AnswerYes();
  EXPECT_EQ(f.login->Entra(0, "ADMIN", "SEGREDO"), TResultadoLogin::rlEntrou) << Describe(f.seam);
  EXPECT_TRUE(f.seam.MessageTexts().empty());
  EXPECT_EQ(f.Campo("SELECT CNPJ FROM EMPRESA WHERE CODIGO = 1"), "11222333000181");
  LoginFixture g("CNPJEmpresa=11222333000180\n");
  g.Sql("UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'");
  g.seam.AnswerText("11222333000181").AnswerYes();
  EXPECT_EQ(g.login->Entra(0, "ADMIN", "SEGREDO"), TResultadoLogin::rlEntrou) << Describe(g.seam);
  EXPECT_EQ(g.seam.Shown().front().Text, "CNPJ inválido. Digite o CNPJ/CPF");
}

TEST(uLoginLogic, RepeatedFailuresWaitAndAreLogged)
{
  LoginFixture f;
  f.Sql("UPDATE EMPRESA SET CNPJ = '11222333000181'");
  f.Sql("UPDATE USUARIOS SET SENHA = '64BAB3B26787E15FE46D5189F13D30CF'");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.login->Entra(0, "ADMIN", "X" + std::to_string(i)), TResultadoLogin::rlFalhou);
  EXPECT_EQ(f.login->Falhas(), 7);
  // No wait for the first five tries, then before each further one.
  EXPECT_EQ(f.esperas, (std::vector<int>{5, 10}));
  EXPECT_EQ(f.login->Entra(0, "ADMIN", "SEGREDO"), TResultadoLogin::rlEntrou);
  EXPECT_EQ(f.login->Falhas(), 0);
  EXPECT_EQ(f.esperas, (std::vector<int>{5, 10, 15}));
  f.login->Entra(0, "ADMIN", "X");
  EXPECT_EQ(f.esperas.size(), 3u);
  // Each failure left its line in the day's log.
  const std::string log = ReadTextFile(f.exe.Dir() + "/log/" + FormatDateTime("ddmmyyyy", Now()) + ".morvanex");
  EXPECT_NE(log.find("tipo: Falha de log-in descricao: Senha Errada! (usuário ADMIN) erro: tentativa 7 seguida"),
            std::string::npos) << log;
}

TEST(uLoginLogic, ProfileListKeepsTheLastChoice)
{
  LoginFixture f("[BANCO_DADOS1]\nEMPRESA=SEM IP\n[BANCO_DADOS2]\nIP=localhost\nPATH=x.fdb\nEMPRESA=FILIAL\n"
                 "[CONFIG]\nEMPRESALOGADA=2\nUSER=MARIA\n");
  TfrmLoginLogic::TListaPerfis l = f.login->CarregaBanco();
  ASSERT_EQ(l.Perfis.size(), 2u);
  EXPECT_EQ(l.Perfis[1].Legenda, "Empresa: FILIAL");
  EXPECT_EQ(l.Selecionado, 1);
  EXPECT_EQ(l.Usuario, "MARIA");
}

} // namespace
