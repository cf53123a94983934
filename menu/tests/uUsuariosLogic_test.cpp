#include "menu/uUsuariosLogic.h"

#include "menu/tests/uUsuariosTestSupport.h"
#include "core/screens/uLoginLogic.h"
#include "core/screens/uPermissoes.h"

#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace usuarios_logic_teste {

using namespace usuarios_test;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TTestDatabase;

TEST(uUsuariosLogic, SavesTheUserWithEveryListAndReadsThemBack)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.Maria();
  ASSERT_TRUE(f.logic->Grava(u)) << f.seam.MessageTexts().back();
  EXPECT_EQ(f.seam.MessageTexts().back(), "Registro inserido com sucesso!");
  ASSERT_GT(u.Codigo, 1);
  const std::string id = std::to_string(u.Codigo);
  EXPECT_EQ(f.Valor("SELECT USUARIO FROM USUARIOS WHERE CODIGO = " + id), "MARIA");
  EXPECT_TRUE(ConfereSenha(f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + id), "SEGREDO").Confere);
  EXPECT_EQ(f.Valor("SELECT DATAVALIDADESENHA FROM USUARIOS WHERE CODIGO = " + id), FormatDateTime("dd/mm/yyyy", Date()));
  EXPECT_EQ(f.Valor("SELECT IDEMPRESA || '/' || ATIVO || '/' || TROCAVENDEDOR || '/' || PROD_TAMANHOLOTE FROM USUARIOS "
                    "WHERE CODIGO = " + id),
            "1/1/1/126");
  // Every menu item is written: ticked 1, the rest 0.
  EXPECT_EQ(f.Valor("SELECT LIST(CAMPO || '=' || ATIVO, ',') FROM (SELECT CAMPO, ATIVO FROM USUARIOS_TABELA "
                    "WHERE IDUSUARIOS = " + id + " ORDER BY CAMPO)"),
            "ACadastros1=0,APessoas1=1,AProdutos1=0,AVendas1=0");
  EXPECT_EQ(f.Valor("SELECT COUNT(*) FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = " + id),
            f.Valor("SELECT COUNT(*) FROM CONFIG_CADASTROS"));

  std::optional<TUsuarioCadastro> r = f.logic->Altera(u.Codigo);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->NomePessoa, "MARIA DA SILVA");
  EXPECT_EQ(r->DiasVencimento, 30);
  EXPECT_EQ(r->Flags["PERMITESEMSENHA"], 1);
  ASSERT_EQ(r->Especiais.size(), 1u);
  EXPECT_EQ(r->Especiais[0].Codigo, 18);
  EXPECT_EQ(r->Especiais[0].Descricao, "18 - Desconto além das configurações");
  ASSERT_EQ(r->CFOPs.size(), 1u);
  EXPECT_EQ(r->CFOPs[0].Descricao, "5102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
  ASSERT_EQ(r->Operacoes.size(), 1u);
  EXPECT_EQ(r->Operacoes[0].Descricao, "VENDA A VISTA");
  ASSERT_EQ(r->Modelos.size(), 1u);
  EXPECT_EQ(r->Modelos[0].Codigo, 65);
  ASSERT_EQ(r->Atalhos.size(), 2u);
  EXPECT_EQ(r->Atalhos[0].Descricao, "PDV");
  EXPECT_EQ(r->Atalhos[1].Ordem, 2);
  ASSERT_EQ(r->AtalhosTecla.size(), 1u);
  EXPECT_EQ(r->AtalhosTecla[0].IDMenu, "14 | PDV");
  EXPECT_EQ(r->AtalhosTecla[0].Tecla, "F5");
  ASSERT_EQ(r->Menu.size(), 4u);
  EXPECT_EQ(r->Menu[1].Texto, "  Pessoas");
  EXPECT_TRUE(r->Menu[1].Ativo);
  EXPECT_FALSE(r->Menu[2].Ativo);
  auto proprio = std::find_if(r->Cadastros.begin(), r->Cadastros.end(), [](auto& d) { return d.IDCadastro == kCadastroUsuarios; });
  ASSERT_NE(proprio, r->Cadastros.end());
  EXPECT_TRUE(proprio->Incluir);
  EXPECT_FALSE(proprio->Deletar);

  // Saving again without touching the password keeps it byte for byte; removing rows removes them.
  const std::string senha = f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + id);
  r->Especiais.clear();
  f.logic->RemoveAtalho(*r, 0);
  ASSERT_TRUE(f.logic->Grava(*r));
  EXPECT_EQ(f.seam.MessageTexts().back(), "Registro alterado com sucesso!");
  EXPECT_EQ(f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + id), senha);
  EXPECT_EQ(f.Valor("SELECT COUNT(*) FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = " + id), "0");
  EXPECT_EQ(f.Valor("SELECT DESCRICAO || ':' || ORDEM FROM USUARIOS_ATALHOS WHERE IDUSUARIO = " + id), "Cadastro de Pessoas:1");
}

TEST(uUsuariosLogic, RightsTakeEffectAtTheNextLogIn)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.Maria();
  ASSERT_TRUE(f.logic->Grava(u));

  auto entra = [&](TfrmLoginLogic& login) {
    EXPECT_EQ(login.Entra(0, "maria", "segredo"), TResultadoLogin::rlEntrou);
    return TUsuarioPermissao{login.User, login.fdqLogin.FieldByName("IDPESSOA").AsInteger(), 1,
                             login.fdqLogin.FieldByName("PERMITESEMSENHA").AsInteger() == 1};
  };
  auto novoLogin = [&] {
    TLoginSetup ls;
    ls.Connection = f.dm.get();
    ls.Mensagem = &f.mensagem;
    ls.Espera = [](std::chrono::seconds) {};
    return std::make_unique<TfrmLoginLogic>(std::move(ls));
  };
  auto login1 = novoLogin();
  const TUsuarioPermissao sessao1 = entra(*login1);
  EXPECT_EQ(sessao1.Codigo, u.Codigo);
  EXPECT_TRUE(sessao1.PermiteSemSenha);
  TPermissoesEspeciais p1(*f.dm, f.mensagem, sessao1);
  f.seam = TScriptedMessages();
  EXPECT_TRUE(p1.VerificaPermissaoEspecial(18));  // his own right, no dialog
  EXPECT_TRUE(f.seam.Shown().empty());
  TfrmUsuariosLogic proprio(*f.dm, f.mensagem, {u.Codigo, 1, false});
  EXPECT_TRUE(proprio.ConfigUser().Incluir);
  EXPECT_FALSE(proprio.ConfigUser().Apagar);

  // The administrator takes the password-free release and the right to add users away.
  std::optional<TUsuarioCadastro> r = f.logic->Altera(u.Codigo);
  ASSERT_TRUE(r);
  r->Flags["PERMITESEMSENHA"] = 0;
  for (auto& d : r->Cadastros)
    if (d.IDCadastro == kCadastroUsuarios) d.Incluir = false;
  ASSERT_TRUE(f.logic->Grava(*r));

  // The session that was open goes on with what its log-in read ...
  f.seam = TScriptedMessages();
  EXPECT_TRUE(p1.VerificaPermissaoEspecial(18));
  EXPECT_TRUE(f.seam.Shown().empty());
  // ... the next log-in reads the new rights: now a password is asked.
  auto login2 = novoLogin();
  const TUsuarioPermissao sessao2 = entra(*login2);
  EXPECT_FALSE(sessao2.PermiteSemSenha);
  TPermissoesEspeciais p2(*f.dm, f.mensagem, sessao2);
  f.seam = TScriptedMessages();
  f.seam.AnswerClose();
  EXPECT_FALSE(p2.VerificaPermissaoEspecial(18));
  EXPECT_FALSE(f.seam.Shown().empty());
  EXPECT_FALSE(TfrmUsuariosLogic(*f.dm, f.mensagem, {u.Codigo, 1, false}).ConfigUser().Incluir);
}

TEST(uUsuariosLogic, ValidationInOrder)
{
  UsuariosFixture f;
  TUsuarioCadastro outro = f.logic->Novo();
  outro.Usuario = "JOSE";
  outro.Senha = "X";
  outro.IDPessoa = 11;
  outro.CodigoSeguranca = "cod1";
  ASSERT_TRUE(f.logic->Grava(outro));

  struct Caso {
    const char* nome;
    void (*muda)(TUsuarioCadastro&);
    const char* mensagem;  // "" passes
  };
  const Caso casos[] = {
      {"complete", [](TUsuarioCadastro&) {}, ""},
      {"operator selling on an open register",
       [](TUsuarioCadastro& u) { u.Flags["VENDAEMCAIXA"] = u.Flags["OPERADORCAIXA"] = 1; },
       "O usuário não pode ser operador de caixa e fazer vendas vinculadas a um caixa"},
      {"no login", [](TUsuarioCadastro& u) { u.Usuario = "  "; }, "O campo DESCRIÇÃO é obrigatório!"},
      {"no person", [](TUsuarioCadastro& u) { u.IDPessoa = 0; }, "O campo PESSOA é obrigatório!"},
      {"no password", [](TUsuarioCadastro& u) { u.Senha.clear(); }, "O campo SENHA é obrigatório!"},
      {"security code of another user, any case", [](TUsuarioCadastro& u) { u.CodigoSeguranca = "COD1"; },
       "Já existe um Usuário cadastrado com esse Código de Segurança. Verifique!"},
      {"a security code of his own", [](TUsuarioCadastro& u) { u.CodigoSeguranca = "COD2"; }, ""},
      {"first check wins", [](TUsuarioCadastro& u) { u.Usuario.clear(), u.Senha.clear(); }, "O campo DESCRIÇÃO é obrigatório!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TUsuarioCadastro u = f.Maria();
    c.muda(u);
    f.seam = TScriptedMessages();
    EXPECT_EQ(f.logic->Valida(u), !*c.mensagem);
    if (*c.mensagem) {
      ASSERT_EQ(f.seam.MessageTexts().size(), 1u);
      EXPECT_EQ(f.seam.MessageTexts()[0], c.mensagem);
    }
  }
  // A refused record writes nothing.
  TUsuarioCadastro u = f.Maria();
  u.IDPessoa = 0;
  EXPECT_FALSE(f.logic->Grava(u));
  EXPECT_EQ(f.Valor("SELECT COUNT(*) FROM USUARIOS WHERE USUARIO = 'MARIA'"), "0");
}

TEST(uUsuariosLogic, SecurityCodeAndPasswordStorage)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.Maria();
  u.CodigoSeguranca = "abc";
  ASSERT_TRUE(f.logic->Grava(u));
  const std::string id = std::to_string(u.Codigo);
  const std::string codigo = f.Valor("SELECT CODIGOSEGUR FROM USUARIOS WHERE CODIGO = " + id);
  EXPECT_TRUE(ConfereSenha(codigo, "ABC").Confere);

  std::optional<TUsuarioCadastro> r = f.logic->Altera(u.Codigo);
  ASSERT_TRUE(r);
  r->Senha = "nova";  // typed anew
  ASSERT_TRUE(f.logic->Grava(*r));
  EXPECT_TRUE(ConfereSenha(f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + id), "NOVA").Confere);
  EXPECT_EQ(f.Valor("SELECT CODIGOSEGUR FROM USUARIOS WHERE CODIGO = " + id), codigo);  // untouched

  r = f.logic->Altera(u.Codigo);
  r->CodigoSeguranca.clear();
  ASSERT_TRUE(f.logic->Grava(*r));
  EXPECT_EQ(f.Valor("SELECT CODIGOSEGUR FROM USUARIOS WHERE CODIGO = " + id), "");
}

TEST(uUsuariosLogic, AFailedSaveLeavesNothingBehind)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.Maria();
  u.Modelos.push_back({55, std::string(150, 'M')});  // longer than the column: the save fails late
  EXPECT_FALSE(f.logic->Grava(u));
  EXPECT_EQ(f.seam.Shown().back().Text, "Não foi possível enviar a solicitação!");
  EXPECT_FALSE(f.seam.Shown().back().Details.empty());
  for (const char* sql : {"SELECT COUNT(*) FROM USUARIOS WHERE USUARIO = 'MARIA'", "SELECT COUNT(*) FROM USUARIOS_ATALHOS",
                          "SELECT COUNT(*) FROM USUARIOS_ESPECIAIS", "SELECT COUNT(*) FROM USUARIO_MODELOS"})
    EXPECT_EQ(f.Valor(sql), "0") << sql;
}

TEST(uUsuariosLogic, OpeningRefusalsAndTheListedButtons)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.Maria();
  ASSERT_TRUE(f.logic->Grava(u));
  struct Caso {
    bool permiteAlterar;
    int logado, abre;
    const char* mensagem;  // "" opens
  };
  const Caso casos[] = {
      {true, 1, u.Codigo, ""},
      {false, u.Codigo, u.Codigo, ""},  // his own row
      {false, u.Codigo, 1, "Você não tem permissão para alterar cadastros!"},
      {true, 1, 0, "Não existem dados para alterar!"},
      {true, u.Codigo, 1, "Você não pode alterar esse usuário!!!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.logado) + " abre " + std::to_string(c.abre));
    f.seam = TScriptedMessages();
    TfrmUsuariosLogic l(*f.dm, f.mensagem, {c.logado, 1, c.permiteAlterar});
    EXPECT_EQ(l.Altera(c.abre).has_value(), !*c.mensagem);
    if (*c.mensagem) {
      EXPECT_EQ(f.seam.MessageTexts().at(0), c.mensagem);
    }
  }
  // Without a row for this screen every button but Clonar is hidden.
  const TBotoesUsuarios nenhum = TfrmUsuariosLogic(*f.dm, f.mensagem, {99, 1, true}).ConfigUser();
  EXPECT_FALSE(nenhum.Incluir || nenhum.Alterar || nenhum.Apagar || nenhum.Listagens || nenhum.Detalhes);
  const auto lista = f.logic->Pesquisa("ma");
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].Nome, "MARIA DA SILVA");
  EXPECT_TRUE(f.logic->Pesquisa("ma", 0).empty());
}

TEST(uUsuariosLogic, ShortcutsOnceEachAndThePriceRule)
{
  UsuariosFixture f;
  TUsuarioCadastro u = f.logic->Novo();
  EXPECT_TRUE(f.logic->AdicionaAtalho(u, 3));
  EXPECT_TRUE(f.logic->AdicionaAtalho(u, 49));
  EXPECT_FALSE(f.logic->AdicionaAtalho(u, 3));
  EXPECT_EQ(f.seam.MessageTexts().back(), "Atalho já adicionado!");
  EXPECT_FALSE(f.logic->AdicionaAtalho(u, 50));
  EXPECT_EQ(u.Atalhos.back().Descricao, "Receituário Animal");
  EXPECT_EQ(u.Atalhos.back().Ordem, 2);

  EXPECT_TRUE(f.logic->AdicionaAtalhoTecla(u, 0, "F2"));
  EXPECT_TRUE(f.logic->AdicionaAtalhoTecla(u, 0, "F3"));  // one target, several keys
  EXPECT_FALSE(f.logic->AdicionaAtalhoTecla(u, 1, "F2"));
  EXPECT_EQ(f.seam.MessageTexts().back(), "Atalho já utilizado!");
  EXPECT_EQ(u.AtalhosTecla[0].IDMenu, "0 | Cadastro de Pessoas");

  EXPECT_TRUE(f.logic->AdicionaCFOP(u, 5));
  EXPECT_FALSE(f.logic->AdicionaCFOP(u, 5));
  f.logic->AddTodasPermissoesEspeciais(u);
  f.logic->AddTodasPermissoesEspeciais(u);
  EXPECT_EQ(u.Especiais.size(), 108u);  // the catalogue once
  EXPECT_EQ(u.Especiais[0].Descricao.substr(0, 5), "00 - ");

  u.Flags["PROD_EXIBEPANELPRECOS"] = 0;
  TfrmUsuariosLogic::RegraPrecos(u);
  EXPECT_EQ(u.Flags["PROD_EXIBECUSTOS"] + u.Flags["PROD_EXIBEPRECOS"] + u.Flags["PROD_EXIBEOUTROSPRECOS"], 0);
}

}  // namespace usuarios_logic_teste
