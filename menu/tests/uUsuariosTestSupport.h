#pragma once
// The database, log-in and register the users-register tests share.

#include "menu/uUsuariosLogic.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uSqlScript.h"

#include "platform/testing/ui/ScriptedMessages.h"

namespace usuarios_test {

using namespace startup_test;

inline void DemoBuild(db::Connection& c)
{
  TSchema(c).Upgrade();
  ExecuteSqlScript(c, ReadTextFile(std::string(QUELVAR_SOURCE_DIR) + "/core/demo/demo.sql"));
  // Each test gives the administrator only the rights it needs.
  Exec(c, "DELETE FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = 1");
  Exec(c, "DELETE FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = 1");
  Exec(c, "UPDATE EMPRESA SET CNPJ = '11222333000181'");
  Exec(c, "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO) VALUES (10, 'MARIA DA SILVA', 'MARIA')");
  Exec(c, "INSERT INTO PESSOAS (CODIGO, NOME, APELIDO) VALUES (11, 'JOSE SOUZA', 'ZE')");
}

// The demo database (company 1, administrator 1) with two employees, the log-in of profile 0, and the
// register as the administrator opens it.
class UsuariosFixture {
public:
  UsuariosFixture()
  {
    exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + base.Path() + "\nEMPRESA=1\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &mensagem;
    dm = std::make_unique<TdmConnection>(std::move(cs));
    dm->DataModuleCreate();
    logic = std::make_unique<TfrmUsuariosLogic>(*dm, mensagem, TUsuarioLogadoCadastro{1, 1, true}, Menu());
  }
  static std::vector<TItemMenu> Menu()
  {
    return {{"ACadastros1", "&Cadastros", 1}, {"APessoas1", "&Pessoas", 2}, {"AProdutos1", "&Produtos", 2},
            {"AVendas1", "&Vendas", 1}};
  }
  // The administrator's rights on this register: "INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, OUTROS".
  void DireitosDoAdministrador(const std::string& valores)
  {
    db::Connection c(base.Params());
    c.Connect();
    Exec(c, "INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, "
            "OUTROS) VALUES (1, 4, " + valores + ")");
  }
  std::string Valor(const std::string& sql)
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string("<null>") : q.Fields(0).AsString();
  }
  // A new user MARIA / SEGREDO of person 10 with one row in every list.
  TUsuarioCadastro Maria()
  {
    TUsuarioCadastro u = logic->Novo();
    u.Usuario = "maria";
    u.Senha = "segredo";
    u.IDPessoa = 10;
    u.DiasVencimento = 30;
    u.Flags["PERMITESEMSENHA"] = 1;
    u.Menu[1].Ativo = true;  // Pessoas
    for (auto& d : u.Cadastros)
      if (d.IDCadastro == kCadastroUsuarios) d.Deletar = false;
    TfrmUsuariosLogic::AdicionaPermissao(u, "18", "18 - Desconto além das configurações");
    logic->AdicionaCFOP(u, 7);
    logic->AdicionaOperacao(u, 1);  // the demo's cash sale
    u.Modelos.push_back({65, "65 - NFC-e"});
    logic->AdicionaAtalho(u, 14);
    logic->AdicionaAtalho(u, 0);
    logic->AdicionaAtalhoTecla(u, 14, "F5");
    return u;
  }

  TTempExeDir exe;
  quelvar::testing::TTestDatabase base{"usuarios", DemoBuild};
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  std::unique_ptr<TdmConnection> dm;
  std::unique_ptr<TfrmUsuariosLogic> logic;
};

}  // namespace usuarios_test
