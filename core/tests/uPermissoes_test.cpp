#include "core/screens/uPermissoes.h"

#include "core/screens/uLoginLogic.h"
#include "core/tests/uConexaoTestSupport.h"

#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TShownMessage;

namespace {

// Companies 1 and 2. Users of company 1 unless said otherwise (name / password / security code):
//   5 CAIXA / CAIXA            no rights (every password is the user name)
//   6 GERENTE / GERENTE / COD6    right 18
//   7 SUPER / SUPER            every right (0), but right 20 with PERMITE 0
//   8 OUTRA / OUTRA            every right, company 2
//   9 INATIVO / INATIVO        every right, inactive
//  10 SEMCOD / SEMCOD / ""     every right, no security code
//  11 LIVRE / LIVRE            every right, works without password
//  12 PARCIAL / PARCIAL        right 19 only, works without password
//  13 PROPRIO / PROPRIO        every right, asks for the password
class PermissaoFixture : public TConexaoFixture {
public:
  PermissaoFixture() : TConexaoFixture("permissoes")
  {
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    AddEmpresa(base.Params(), 2, "FILIAL LTDA");
    struct U {
      int codigo;
      const char* nome;
      int empresa, ativo, semSenha;
      const char* codigoSeg;
    };
    const U usuarios[] = {{5, "CAIXA", 1, 1, 0, ""},     {6, "GERENTE", 1, 1, 0, "COD6"}, {7, "SUPER", 1, 1, 0, ""},
                          {8, "OUTRA", 2, 1, 0, "COD8"}, {9, "INATIVO", 1, 0, 0, "COD9"}, {10, "SEMCOD", 1, 1, 0, ""},
                          {11, "LIVRE", 1, 1, 1, ""},    {12, "PARCIAL", 1, 1, 1, ""},    {13, "PROPRIO", 1, 1, 0, ""}};
    db::Connection c(base.Params());
    c.Connect();
    for (const U& u : usuarios) {
      db::Query q(c);
      q.SQL("INSERT INTO USUARIOS (CODIGO, USUARIO, SENHA, CODIGOSEGUR, IDEMPRESA, ATIVO, PERMITESEMSENHA, IDPESSOA) "
            "VALUES (:C, :N, :S, :G, :E, :A, :L, :P)");
      q.ParamByName("C").AsInteger(u.codigo);
      q.ParamByName("N").AsString(u.nome);
      q.ParamByName("S").AsString(GeraHashSenha(u.nome));
      q.ParamByName("G").AsString(*u.codigoSeg ? GeraHashSenha(u.codigoSeg) : std::string());
      q.ParamByName("E").AsInteger(u.empresa);
      q.ParamByName("A").AsInteger(u.ativo);
      q.ParamByName("L").AsInteger(u.semSenha);
      q.ParamByName("P").AsInteger(u.codigo * 100);
      q.ExecSQL();
    }
    for (const char* r : {"6, 18, 1", "7, 0, 1", "7, 20, 0", "8, 0, 1", "9, 0, 1", "10, 0, 1", "11, 0, 1", "12, 19, 1",
                          "13, 0, 1"})
      Exec(c, std::string("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (") + r + ")");
    CriaConexao();
  }
  int Inteiro(const std::string& sql)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
  }
};

}  // namespace

TEST(uPermissoes, GrantsOrRefusesAndLogsEveryGrant)
{
  struct Caso {
    const char* nome;
    int logado;
    int codigo;
    int usaSegur;
    const char* usuario;  // typed; nullptr: the dialog is closed; "" with pede = false: no dialog expected
    const char* senha;
    bool pede;            // the dialog is shown
    bool concede;
    int liberou;          // UserLiberou afterwards
    const char* detalhes; // of the refusal; "" none
  };
  const char* kNega = "Esse uSUÁRio não tem permiSSÃO para isso";
  const Caso casos[] = {
      {"own right without password", 11, 53, 0, "", "", false, true, 11, ""},
      {"own right held only for another code", 12, 53, 0, "GERENTE", "GERENTE", true, false, 6, kNega},
      {"own right code without password", 12, 19, 0, "", "", false, true, 12, ""},
      {"own right but the password is asked: he types his own", 13, 53, 0, "proprio", "proprio", true, true, 13, ""},
      {"supervisor with the specific right", 5, 18, 0, "GERENTE", "GERENTE", true, true, 6, ""},
      {"name and password in lower case", 5, 18, 0, "gerente", "gerente", true, true, 6, ""},
      {"supervisor lacking the right", 5, 19, 0, "GERENTE", "GERENTE", true, false, 6, kNega},
      {"every right", 5, 19, 0, "SUPER", "SUPER", true, true, 7, ""},
      {"specific row refusing beats every right", 5, 20, 0, "SUPER", "SUPER", true, false, 7, kNega},
      {"wrong password", 5, 18, 0, "GERENTE", "ERRADA", true, false, 5, kNega},
      {"password of another user", 5, 18, 0, "GERENTE", "SUPER", true, false, 5, kNega},
      {"user of another company", 5, 18, 0, "OUTRA", "OUTRA", true, false, 5, kNega},
      {"inactive user", 5, 18, 0, "INATIVO", "INATIVO", true, false, 5, kNega},
      {"dialog closed", 5, 18, 0, nullptr, "", true, false, 5, ""},
      {"security code with its user", 5, 18, 1, "GERENTE", "cod6", true, true, 6, ""},
      {"security code of another user", 5, 18, 1, "SUPER", "COD6", true, false, 5, kNega},
      {"password where the code is asked", 5, 18, 1, "GERENTE", "GERENTE", true, false, 5, kNega},
      {"user without a security code", 5, 18, 1, "SEMCOD", "", true, false, 5, kNega},
      {"security code of another company", 5, 18, 1, "OUTRA", "COD8", true, false, 5, kNega},
  };
  PermissaoFixture f;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f.Sql("UPDATE CONFIG SET PDV_USASEGUR = " + std::to_string(c.usaSegur));
    f.dm->FDTransaction1.Commit();
    f.dm->FDTransaction1.StartTransaction();
    TPermissoesEspeciais::ZeraFalhas();
    f.seam = TScriptedMessages();
    if (c.pede) {
      if (c.usuario) f.seam.AnswerText(c.usuario).AnswerText(c.senha);
      else f.seam.AnswerClose();
    }
    const int antes = f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO");
    TPermissoesEspeciais p(*f.dm, f.mensagem, {c.logado, c.logado * 100, 1, c.logado == 11 || c.logado == 12});
    p.Espera = [](std::chrono::seconds) {};
    EXPECT_EQ(p.VerificaPermissaoEspecial(c.codigo), c.concede);
    EXPECT_EQ(f.dm->MorvParametros.UserLiberou, c.liberou);
    EXPECT_EQ(f.dm->MorvParametros.PessoaLiberou, c.liberou * 100);
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);

    std::vector<const TShownMessage*> prompts, mensagens;
    for (const TShownMessage& s : f.seam.Shown())
      (s.Call == TShownMessage::TCall::Prompt ? prompts : mensagens).push_back(&s);
    EXPECT_EQ(!prompts.empty(), c.pede);
    if (c.pede) {
      EXPECT_EQ(prompts[0]->Title, "PERMISSÃO DE USUÁRIO");
      EXPECT_EQ(prompts[0]->Text.rfind(c.usaSegur ? "Digite o usuário e a senha de Segurança:" : "Digite a senha com permissão:", 0), 0u) << prompts[0]->Text;
    }
    if (*c.detalhes) {
      ASSERT_EQ(mensagens.size(), 1u);
      EXPECT_EQ(mensagens[0]->Text, "Não foi possível enviar a solicitação!");
      EXPECT_EQ(mensagens[0]->Title, "OPS, ALGO DEU ERRADO!");
      EXPECT_EQ(mensagens[0]->Details, c.detalhes);
    } else {
      EXPECT_TRUE(mensagens.empty()) << mensagens[0]->Text << " / " << mensagens[0]->Details;
    }

    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO"), antes + (c.concede ? 1 : 0));
    if (c.concede) {
      const std::string ultimo = " FROM LOG_LIBERACAO ORDER BY ID DESC ROWS 1";
      EXPECT_EQ(f.Inteiro("SELECT USUARIOLIBEROU" + ultimo), c.liberou);
      EXPECT_EQ(f.Inteiro("SELECT USUARIOSISTEMA" + ultimo), c.logado);
      EXPECT_EQ(f.Inteiro("SELECT CODIGOLIBERACAO" + ultimo), c.codigo);
      EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO WHERE TELA = 'NÃO IMPLEMENTADO' AND DATAHORA IS NOT NULL "
                          "AND COALESCE(MENSAGEMDETALHES, '') = '' AND ID = (SELECT MAX(ID) FROM LOG_LIBERACAO)"),
                1);
    }
  }
}

TEST(uPermissoes, PromptAndRefusalTextOfTheCallerAndAGrantThatCannotBeLogged)
{
  PermissaoFixture f;
  TPermissoesEspeciais p(*f.dm, f.mensagem, {5, 500, 1, false});
  p.Espera = [](std::chrono::seconds) {};
  TPermissoesEspeciais::ZeraFalhas();

  f.seam.AnswerText("CAIXA").AnswerText("CAIXA");
  EXPECT_FALSE(p.VerificaPermissaoEspecial(18, "Desconto acima do permitido", "Liberar desconto?"));
  ASSERT_EQ(f.seam.Shown().size(), 3u);
  EXPECT_EQ(f.seam.Shown()[0].Text.rfind("Liberar desconto?", 0), 0u);
  EXPECT_EQ(f.seam.Shown()[2].Details, "Desconto acima do permitido");

  // The prompt is kept in the log; one longer than the log's column makes the insert fail.
  f.seam = TScriptedMessages();
  f.seam.AnswerText("GERENTE").AnswerText("GERENTE");
  EXPECT_TRUE(p.VerificaPermissaoEspecial(18, "", "Cancelar o item 3?"));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO WHERE MENSAGEM = 'Cancelar o item 3?' AND USUARIOLIBEROU = 6"), 1);

  f.seam = TScriptedMessages();
  f.seam.AnswerText("GERENTE").AnswerText("GERENTE");
  const int antes = f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO");
  EXPECT_FALSE(p.VerificaPermissaoEspecial(18, "", std::string(1200, 'x')));
  EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM LOG_LIBERACAO"), antes);
  ASSERT_FALSE(f.seam.Shown().empty());
  EXPECT_EQ(f.seam.Shown().back().Title, "OPS, ALGO DEU ERRADO!");
  EXPECT_NE(f.seam.Shown().back().Details.find("A liberação não pôde ser registrada"), std::string::npos);
}

TEST(uPermissoes, RepeatedRefusalsWaitAsTheLogInDoesAcrossScreens)
{
  PermissaoFixture f;
  TPermissoesEspeciais::ZeraFalhas();
  std::vector<int> esperas;
  for (int tentativa = 1; tentativa <= 7; ++tentativa) {
    SCOPED_TRACE(tentativa);
    // Each try from a screen of its own: the count is the program's, not the object's.
    TPermissoesEspeciais p(*f.dm, f.mensagem, {5, 500, 1, false});
    p.Espera = [&](std::chrono::seconds s) { esperas.push_back(static_cast<int>(s.count())); };
    f.seam = TScriptedMessages();
    const bool certa = tentativa == 7;
    f.seam.AnswerText("GERENTE").AnswerText(certa ? "GERENTE" : "ERRADA");
    EXPECT_EQ(p.VerificaPermissaoEspecial(18), certa);
  }
  EXPECT_EQ(esperas, (std::vector<int>{5, 10}));  // before the sixth and the seventh try
  EXPECT_EQ(TPermissoesEspeciais::Falhas(), 0);
}
