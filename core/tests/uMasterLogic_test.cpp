#include "core/screens/uMasterLogic.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace startup_test;
using quelvar::testing::TTestDatabase;

namespace {

TEST(uMasterLogic, FunctionKeyLabels)
{
  const std::array<std::string, 12> r = RotulosAtalhos({{"F5", "12|Vendas"},
                                                        {"F10", "3|Caixa|Fechamento"},
                                                        {"F13", "1|Fora"},
                                                        {"X", "1|Nada"},
                                                        {"F1", "sem barra"}});
  EXPECT_EQ(r[4], "F5  -Vendas");
  EXPECT_EQ(r[9], "F10 -Caixa|Fechamento");
  EXPECT_EQ(r[0], "F1  -");
  EXPECT_EQ(r[1], "F2  - Atalho Não Definido");
  EXPECT_EQ(r[11], "F12 - Atalho Não Definido");
  EXPECT_EQ(RotulosAtalhos({{"F3", "1|" + std::string(150, 'A')}})[2].size(), std::string("F3  -").size() + 100);
}

// Profile 0 on a database with two companies; the user ADMIN of company 1 with person JOSÉ.
class MasterFixture : public TConexaoFixture {
public:
  MasterFixture() : TConexaoFixture("master")
  {
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    AddEmpresa(base.Params(), 2, "FILIAL LTDA");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (10, 'JOSÉ DA SILVA')");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, IDPESSOA) VALUES (1, 'ADMIN', 1, 10)");
    Sql("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (3, 1, 'LOJA')");
    Sql("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (4, 2, 'DEPÓSITO')");
    CriaConexao();
    master = std::make_unique<TfrmMasterLogic>(*dm, mensagem);
  }
  db::ClientDataSet& Login()
  {
    dm->Executa([&] {
      dm->AbreConexao();
      db::Query q(dm->FDConnection1, &dm->FDTransaction1);
      q.SQL("SELECT U.* FROM USUARIOS U WHERE U.USUARIO = 'ADMIN'");
      login.Open(q);
    });
    return login;
  }

  std::unique_ptr<TfrmMasterLogic> master;
  db::ClientDataSet login;
};

TEST(uMasterLogic, CompanyStockLocationAndStatusLine)
{
  MasterFixture f;
  f.master->CarregaEmpresas();
  EXPECT_EQ(f.master->EmpresaLogada, 1);
  EXPECT_EQ(f.master->LocalEstoque, 3);
  EXPECT_EQ(f.master->Caption, "Sistema para Faturamento - MATRIZ LTDA - CNPJ: ");
  EXPECT_TRUE(f.master->EscolheEmpresa(2));
  EXPECT_EQ(f.master->LocalEstoque, 4);
  EXPECT_FALSE(f.master->EscolheEmpresa(7));
  EXPECT_EQ(f.master->EmpresaLogada, 2);

  EXPECT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), TAberturaUsuario::auAberto);
  EXPECT_EQ(f.master->lnUser, "Usuário: JOSÉ DA SILVA | Versão: 10.2.000 | Servidor: localhost");
  EXPECT_EQ(f.master->IDFuncionario, 10);
  EXPECT_EQ(f.master->NomeUsuario, "ADMIN");
  EXPECT_FALSE(f.master->gbCaixa);
  EXPECT_TRUE(f.seam.Shown().empty());
}

TEST(uMasterLogic, CashRegisterRules)
{
  const struct {
    const char* caso;
    const char* flags;          // the user's OPERADORCAIXA / VENDAEMCAIXA
    std::vector<std::string> caixas;  // open cash registers: IDCAIXA, IDFUNCIONARIO
    TAberturaUsuario resultado;
    const char* mensagem;
    int idCaixa;
  } cases[] = {
      {"no cash rules", "OPERADORCAIXA = 0, VENDAEMCAIXA = 0", {}, TAberturaUsuario::auAberto, "", 0},
      {"seller with one open", "VENDAEMCAIXA = 1", {"(5, 99, 98)"}, TAberturaUsuario::auAberto,
       "O Usuário ADMIN é vinculado a um caixa aberto!", 5},
      {"seller with none", "VENDAEMCAIXA = 1", {}, TAberturaUsuario::auEncerra,
       "Seu usuário necessita de um caixa aberto! Solicite a abertura de um!", 0},
      {"operator with own", "OPERADORCAIXA = 1", {"(6, 1, 10)"}, TAberturaUsuario::auAberto,
       "O Usuário ADMIN já possui um caixa aberto!", 6},
      {"operator without", "OPERADORCAIXA = 1", {"(7, 1, 11)"}, TAberturaUsuario::auAbrirCaixa,
       "O Usuário ADMIN é operador de caixa e não possui um caixa aberto. Abra um caixa!", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caso);
    MasterFixture f;
    f.Sql(std::string("UPDATE USUARIOS SET ") + c.flags);
    for (const std::string& v : c.caixas)
      f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, TROCOINICIAL) "
            "VALUES " + v.substr(0, v.size() - 1) + ", '2024-03-01', '08:30:00', 1250.5)");
    EXPECT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), c.resultado);
    const auto textos = f.seam.MessageTexts();
    EXPECT_EQ(textos.empty() ? "" : textos.back(), c.mensagem);
    EXPECT_EQ(f.master->IDCaixa, c.idCaixa);
  }
  MasterFixture f;
  f.Sql("UPDATE USUARIOS SET OPERADORCAIXA = 1");
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA, TROCOINICIAL) "
        "VALUES (6, 1, 10, '2024-03-01', '08:30:00', 1250.5)");
  f.master->AbreEVerificaUsuario("ADMIN", f.Login());
  EXPECT_EQ(f.master->lbCaixa[0], "Caixa N.: 6");
  EXPECT_EQ(f.master->lbCaixa[1], "Operador: ADMIN");
  EXPECT_EQ(f.master->lbCaixa[2], "Data: 01/03/2024 Hora: 08:30:00");
  EXPECT_EQ(f.master->lbCaixa[3], "Troco: R$1.250,50");
  // A seller with two open cash registers stops the opening.
  f.Sql("UPDATE USUARIOS SET OPERADORCAIXA = 0, VENDAEMCAIXA = 1");
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO) VALUES (8, 2, 2)");
  EXPECT_THROW(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), Exception);
}

TEST(uMasterLogic, AnOperatorGetsTheOpeningFormUntilHeHasACashRegister)
{
  MasterFixture f;
  f.Sql("UPDATE USUARIOS SET OPERADORCAIXA = 1");
  int vezes = 0;
  // The first time he leaves the form; the second time he opens one.
  f.master->AbreCaixa = [&] {
    if (++vezes == 2)
      f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA, HORAABERTURA) "
            "VALUES (9, 1, 10, '2024-03-01', '08:30:00')");
    return true;
  };
  EXPECT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), TAberturaUsuario::auAberto);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(f.master->IDCaixa, 9);
  EXPECT_EQ(f.seam.MessageTexts().back(), "O Usuário ADMIN já possui um caixa aberto!");

  // A form that ends the program ends the session.
  f.Sql("UPDATE CAIXAMOVIMENTO SET DATAFECHAMENTO = CURRENT_DATE");
  vezes = 0;
  f.master->AbreCaixa = [&] { return ++vezes != 1; };
  EXPECT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), TAberturaUsuario::auEncerra);
  EXPECT_EQ(vezes, 1);
}

TEST(uMasterLogic, UserOfAnotherCompanyClosesTheWindow)
{
  MasterFixture f;
  f.Sql("UPDATE USUARIOS SET IDEMPRESA = 2");
  EXPECT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), TAberturaUsuario::auFecha);
  EXPECT_EQ(f.seam.MessageTexts().back(), "Usuário não encontrado para esta empresa. Sistema será fechado!");
}

TEST(uMasterLogic, ShortcutsOfTheUser)
{
  MasterFixture f;
  f.Sql("INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (1, '4|Vendas', 'F5')");
  f.Sql("INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (2, '5|Outro', 'F6')");
  const auto r = f.master->CarregaAtalhos(1);
  EXPECT_EQ(r[4], "F5  -Vendas");
  EXPECT_EQ(r[5], "F6  - Atalho Não Definido");
}

} // namespace

namespace {

TEST(uMasterLogic, WallpaperOfTheTitle)
{
  const std::pair<const char*, const char*> casos[] = {
      {"Gestão", "/opt/q/Ferramentas/bg.png"},
      {"Quelvar", "/opt/q/Ferramentas/bgquelvar.png"},
      {"quelvar", ""},
      {"", ""},
  };
  for (const auto& [titulo, arquivo] : casos) EXPECT_EQ(ArquivoPapelParede(titulo, "/opt/q"), arquivo) << titulo;
}

TEST(uMasterLogic, DocumentPrintParameters)
{
  MasterFixture f;
  f.Sql("UPDATE CONFIG SET DAV_ORCAMENTO = 'ORC.qrt', DAV_PEDIDO = 'PED.qrt', DAV_COMPRA = 'PRE.qrt', "
        "NFE_CONTROLE = 'CTL.qrt', DAV_ORDEMSERVICO = 'OS.qrt', IMPRIME_DIRETO = 1 WHERE IDEMPRESA = 1");
  f.Sql("UPDATE CONFIG SET DAV_ORCAMENTO = 'OUTRA.qrt', IMPRIME_DIRETO = 0 WHERE IDEMPRESA = 2");
  f.master->CarregaEmpresas();
  // The terminal's file overrides some keys; the others take the company's defaults.
  const std::string ini = f.exe.Dir() + "/dav.ini";
  WriteFileBytes(ini, "[CONFIG_DAV_A4]\nREL_PEDIDO_A4=MEUPEDIDO.qrt\nIMPRIMEDIRETO_OS_A4=0\nIMPRESSORA_OS_A4=Laser\n"
                      "[CONFIG_DAV_CUPOM]\nREL_OS_CUPOM=OS80.qrt\nIMPRIMEDIRETO_PEDIDO_CUPOM=1\n");
  TMemIniFile arquivo(ini);
  TParametros p;
  f.master->CarregaParametrosDAV(arquivo, p);
  EXPECT_EQ(p.REL_ORCAMENTO_A4, "ORC.qrt");
  EXPECT_EQ(p.REL_PEDIDO_A4, "MEUPEDIDO.qrt");
  EXPECT_EQ(p.REL_PREVENDA_A4, "PRE.qrt");
  EXPECT_EQ(p.REL_COMPRA_A4, "CTL.qrt");
  EXPECT_EQ(p.REL_OS_A4, "OS.qrt");
  EXPECT_TRUE(p.IMPRIMEDIRETO_ORCAMENTO_A4 && p.IMPRIMEDIRETO_PEDIDO_A4 && p.IMPRIMEDIRETO_PREVENDA_A4 &&
              p.IMPRIMEDIRETO_COMPRA_A4);
  EXPECT_FALSE(p.IMPRIMEDIRETO_OS_A4);
  EXPECT_EQ(p.IMPRESSORA_OS_A4, "Laser");
  EXPECT_EQ(p.IMPRESSORA_ORCAMENTO_A4, "");
  EXPECT_EQ(p.REL_OS_CUPOM, "OS80.qrt");
  EXPECT_EQ(p.REL_ORCAMENTO_CUPOM, "");
  EXPECT_TRUE(p.IMPRIMEDIRETO_PEDIDO_CUPOM);
  EXPECT_FALSE(p.IMPRIMEDIRETO_ORCAMENTO_CUPOM);

  // Another company's row gives its own defaults; an empty file leaves the receipt keys empty.
  ASSERT_TRUE(f.master->EscolheEmpresa(2));
  TMemIniFile vazio(f.exe.Dir() + "/nao-existe.ini");
  TParametros q;
  q.REL_PEDIDO_CUPOM = "antigo";
  f.master->CarregaParametrosDAV(vazio, q);
  EXPECT_EQ(q.REL_ORCAMENTO_A4, "OUTRA.qrt");
  EXPECT_EQ(q.REL_PEDIDO_A4, "");
  EXPECT_FALSE(q.IMPRIMEDIRETO_ORCAMENTO_A4);
  EXPECT_EQ(q.REL_PEDIDO_CUPOM, "");
}

TEST(uMasterLogic, ManualSynchronisation)
{
  using TCall = quelvar::testing::TShownMessage::TCall;
  struct Caso {
    const char* nome;
    bool servidorResponde;
    const char* falha;  // what the pull throws; null for none
    bool ok;
    std::vector<std::string> mensagens;
  };
  const Caso casos[] = {
      {"pulls the server company", true, nullptr, true, {}},
      {"pull fails", true, "Tabela PRODUTOS bloqueada", false, {"Tabela PRODUTOS bloqueada"}},
      {"server does not answer", false, nullptr, false, {"Falha ao conectar com o Banco de Dados do Servidor."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    MasterFixture f;
    TTestDatabase servidor{"master-servidor", SchemaBuild};
    EXPECT_FALSE(f.master->SincronizacaoDisponivel());
    f.dm->BancoServidor.Server = "localhost";
    f.dm->BancoServidor.Database = c.servidorResponde ? servidor.Path() : f.exe.Dir() + "/nao-existe.fdb";
    f.dm->BancoServidor.IDEmpresa = 7;
    EXPECT_TRUE(f.master->SincronizacaoDisponivel());
    std::vector<std::string> chamadas;
    const bool ok = f.master->SincronizaPessoasProdutos([&](const std::string& empresa) {
      chamadas.push_back(empresa);
      if (c.falha) throw Exception(c.falha);
    });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(chamadas, c.servidorResponde ? std::vector<std::string>{"7"} : std::vector<std::string>{});
    EXPECT_EQ(f.seam.MessageTexts(), c.mensagens);
    EXPECT_FALSE(f.seam.WaitShown());
    if (c.servidorResponde) {
      ASSERT_FALSE(f.seam.Shown().empty());
      EXPECT_EQ(f.seam.Shown()[0].Call, TCall::Wait);
    }
  }
}

TEST(uMasterLogic, PersonalisationFollowsTheUser)
{
  const std::pair<const char*, bool> casos[] = {{"1", true}, {"0", false}, {"NULL", false}};
  for (const auto& [valor, permite] : casos) {
    SCOPED_TRACE(valor);
    MasterFixture f;
    f.Sql(std::string("UPDATE USUARIOS SET UI_PERMITEUI = ") + valor);
    EXPECT_FALSE(f.master->PermitePersonalizar());  // no user opened yet
    f.master->CarregaEmpresas();
    ASSERT_EQ(f.master->AbreEVerificaUsuario("ADMIN", f.Login()), TAberturaUsuario::auAberto);
    EXPECT_EQ(f.master->PermitePersonalizar(), permite);
  }
}

}  // namespace
