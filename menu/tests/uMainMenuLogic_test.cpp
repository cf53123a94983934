// The main menu's rules: which branches and items a company's CONFIG and a user's rights leave
// visible, where the launcher buttons go, and what the function-key shortcuts run.

#include "menu/uMainMenuLogic.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/uConnection.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

// Every item of the tree granted, but for the names in `negados` (ATIVO 0) and `sem` (no row).
TDireitosMenu Direitos(std::initializer_list<const char*> negados = {}, std::initializer_list<const char*> sem = {})
{
  TDireitosMenu d;
  for (const TEntradaMenu& e : ArvoreMenu()) d[e.Nome] = 1;
  for (const char* n : negados) d[n] = 0;
  for (const char* n : sem) d.erase(n);
  return d;
}

TEST(MainMenuLogic, ConfigFlagsAndRightsDecideTheVisibleItems)
{
  struct Case {
    const char* caso;
    TConfigMenu config;
    TDireitosMenu direitos;
    const char* item;
    bool visivel;
  };
  TConfigMenu tudo;
  tudo.CTE = 1;
  tudo.HOTEL = 1;
  tudo.DLV_EMITEDELIVERY = 1;
  tudo.PETSHOP = 1;
  tudo.ServidorIP = "10.0.0.1";
  tudo.IDCaixa = 5;
  tudo.VENDAEMCAIXA = 1;
  auto com = [&](auto muda) {
    TConfigMenu c = tudo;
    muda(c);
    return c;
  };
  TDireitosMenu nulo = Direitos();
  nulo["DMarca1"] = std::nullopt;
  const Case cases[] = {
      {"all on", tudo, Direitos(), "BTRANSPORTE1", true},
      {"CTE 0 hides transport", com([](TConfigMenu& c) { c.CTE = 0; }), Direitos(), "BTRANSPORTE1", false},
      {"CTE 0 hides equipment", com([](TConfigMenu& c) { c.CTE = 0; }), Direitos(), "IEquipamentos1", false},
      {"CTE 2 keeps transport", com([](TConfigMenu& c) { c.CTE = 2; }), Direitos(), "BTRANSPORTE1", true},
      {"HOTEL 0 hides hotel", com([](TConfigMenu& c) { c.HOTEL = 0; }), Direitos(), "B1HOSPEDAGEM1", false},
      {"HOTEL 0 hides apartments", com([](TConfigMenu& c) { c.HOTEL = 0; }), Direitos(), "IApartamentos1", false},
      {"HOTEL 0 hides fishing", com([](TConfigMenu& c) { c.HOTEL = 0; }), Direitos(), "JPesqueiroOutros1", false},
      {"right 0", tudo, Direitos({"DMarca1"}), "DMarca1", false},
      {"no row", tudo, Direitos({}, {"DMarca1"}), "DMarca1", false},
      {"null ATIVO", tudo, nulo, "DMarca1", false},
      {"names are case-sensitive", tudo, [] { auto d = Direitos({}, {"DMarca1"}); d["dmarca1"] = 1; return d; }(),
       "DMarca1", false},
      {"no server", com([](TConfigMenu& c) { c.ServidorIP.clear(); }), Direitos(), "DForarSincronizao1", false},
      {"support always", tudo, TDireitosMenu{}, "SSUPORTE1", true},
      {"support entry always", tudo, TDireitosMenu{}, "AbrirTarefadeSuporte1", true},
      {"about follows rights", tudo, TDireitosMenu{}, "CSobreoSistema1", false},
      {"no register: no close", com([](TConfigMenu& c) { c.IDCaixa = 0; }), Direitos(), "FecharCaixa1", false},
      {"register, VENDAEMCAIXA 0", com([](TConfigMenu& c) { c.VENDAEMCAIXA = 0; }), TDireitosMenu{}, "FecharCaixa1", true},
      {"register, VENDAEMCAIXA 1 keeps rights", tudo, Direitos({"FecharCaixa1"}), "FecharCaixa1", false},
      {"delivery 0", com([](TConfigMenu& c) { c.DLV_EMITEDELIVERY = 0; }), Direitos(), "FDelivery1", false},
      {"delivery without right", tudo, Direitos({"FDelivery1"}), "FDelivery1", true},
      {"pet shop 0", com([](TConfigMenu& c) { c.PETSHOP = 0; }), Direitos(), "LAnimais1", false},
      {"pet shop 2", com([](TConfigMenu& c) { c.PETSHOP = 2; }), Direitos(), "N323", false},
      {"pet shop without right", tudo, Direitos({"LAnimais1"}), "LAnimais1", true},
      {"NFS-e manager never", tudo, Direitos(), "XGerenciadorNFSe1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VisibilidadeMenu(c.config, c.direitos).at(c.item), c.visivel) << c.caso << ": " << c.item;
}

TEST(MainMenuLogic, LauncherSlotsFollowTheRowsInOrder)
{
  struct Case {
    const char* caso;
    std::vector<int> ids;
    int hotel, cte, delivery;
    std::vector<std::pair<int, int>> placed;  // index, left
  };
  const Case cases[] = {
      {"unknown index leaves a slot", {0, 99, 1}, 1, 1, 1, {{0, 0}, {1, 170}}},
      {"hotel off", {4, 5, 6, 0}, 0, 1, 1, {{0, 255}}},
      {"hotel on", {4, 0}, 1, 1, 1, {{4, 0}, {0, 85}}},
      {"CTE 2 places no emitter", {7, 16, 15}, 1, 2, 1, {{15, 170}}},
      {"listed twice ends later", {8, 2, 8}, 1, 1, 1, {{2, 85}, {8, 170}}},
      {"delivery off", {39, 40}, 1, 1, 0, {{40, 85}}},
  };
  for (const Case& c : cases) {
    TConfigMenu cfg;
    cfg.HOTEL = c.hotel;
    cfg.CTE = c.cte;
    cfg.DLV_EMITEDELIVERY = c.delivery;
    std::vector<std::pair<int, int>> got;
    for (const TPosicaoBotao& p : PosicionaLancador(c.ids, cfg)) got.emplace_back(p.Indice, p.Left);
    EXPECT_EQ(got, c.placed) << c.caso;
  }
}

TEST(MainMenuLogic, ShortcutRowsNameTheirButtonAndKey)
{
  EXPECT_EQ(IndiceAtalho("15 | Gerenciador de NFE"), 15);
  EXPECT_EQ(IndiceAtalho("0 | Cadastro de Pessoas"), 0);
  EXPECT_EQ(IndiceAtalho("x | nada"), -1);
  EXPECT_EQ(IndiceAtalho("12"), 12);
  EXPECT_EQ(TextoParaTecla("F5"), Qt::Key_F5);
  EXPECT_EQ(TextoParaTecla("F12"), Qt::Key_F12);
  EXPECT_EQ(TextoParaTecla("F13"), 0);
  EXPECT_EQ(TextoParaTecla("f5"), 0);
}

TEST(MainMenuLogic, TheItemsListedForRightsStopAtTheFourthLevel)
{
  const std::vector<TItemMenu> itens = ItensMenu();
  ASSERT_FALSE(itens.empty());
  EXPECT_EQ(itens.front().Campo, "Cadastros1");
  for (const TItemMenu& i : itens) EXPECT_LE(i.Nivel, 4) << i.Campo;
  EXPECT_EQ(NivelMenu("N7NCM1"), 3);
  EXPECT_EQ(NivelMenu("FDelivery1"), 3);
}

// A company and a user with rights, launcher rows and shortcuts on a fresh base.
class MainMenuBase : public ::testing::Test {
protected:
  MainMenuBase() : m_base("mainmenu", SchemaBuild)
  {
    AddEmpresa(m_base.Params(), 1, "MATRIZ LTDA");
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA) VALUES (3, 'ANA', 1)");
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nUSERBD=SYSDBA\nEMPRESA=1\n");
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->ConectaBanco(0);
    m_dm->AbreConexao();
  }
  void Run(const std::string& sql) const
  {
    db::Connection c(m_base.Params());
    c.Connect();
    Exec(c, sql);
  }
  void Atalho(const char* idMenu, const char* tecla) const
  {
    Run(std::string("INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (3, '") + idMenu + "', '" + tecla + "')");
  }
  TTempExeDir m_exe;
  quelvar::testing::TTestDatabase m_base;
  TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
};

TEST_F(MainMenuBase, TheMenuIsBuiltFromTheCompanyAndTheUsersRows)
{
  Run("UPDATE CONFIG SET CTE = 0, HOTEL = 1 WHERE IDEMPRESA = 1");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'Cadastros1', 1)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'GAcumuladores1', 1)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'DMarca1', 1)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'AGrupo1', 0)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'IEquipamentos1', 1)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'Financeiro1', 0)");
  Run("INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO) VALUES (3, 'N5Caixa1', 1)");
  Run("INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (1, 3, 4, 2)");
  Run("INSERT INTO USUARIOS_ATALHOS (ID, IDUSUARIO, IDATALHO, ORDEM) VALUES (2, 3, 0, 1)");
  TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {});
  l.FormCreate();
  EXPECT_TRUE(l.Alcancavel("DMarca1"));
  EXPECT_FALSE(l.Alcancavel("AGrupo1"));
  EXPECT_FALSE(l.Alcancavel("IEquipamentos1"));  // CTE 0 whatever the rights
  EXPECT_FALSE(l.Alcancavel("N5Caixa1"));        // its branch is denied
  EXPECT_TRUE(l.Visivel("N5Caixa1"));
  EXPECT_TRUE(l.Alcancavel("SuporteOnline1"));
  ASSERT_EQ(l.Lancador().size(), 2u);
  EXPECT_EQ(l.Lancador()[0].Indice, 0);
  EXPECT_EQ(l.Lancador()[1].Left, 85);
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown.front().Mensagem, "Criando menu do usuário! Aguarde...");
}

TEST_F(MainMenuBase, FunctionKeysRunTheirButtonsCommandsInRowOrder)
{
  Atalho("15 | Gerenciador de NFE", "F5");  // ends like a menu item: stops the walk
  Atalho("0 | Cadastro de Pessoas", "F5");
  Atalho("0 | Cadastro de Pessoas", "F6");
  Atalho("8 | E-mail", "F6");
  Atalho("4 | Cadastro de Apartamento", "F7");  // HOTEL is not 1
  Atalho("x | sem indice", "F8");
  TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {});
  l.FormCreate();
  l.CarregaAtalhosTeclado();
  std::vector<std::string> rodados;
  for (const TBotaoLancador& b : BotoesLancador()) {
    const std::string nome = b.Nome;
    l.Comandos[nome] = [&rodados, nome] { rodados.push_back(nome); };
  }
  struct Case {
    int tecla;
    std::vector<std::string> rodados;
    bool aborta;
  };
  const Case cases[] = {{Qt::Key_F5, {"btnGerenciadorNFE"}, true},
                        {Qt::Key_F6, {"btnPessoas", "btnEmail"}, false},
                        {Qt::Key_F7, {}, false},
                        {Qt::Key_F8, {}, false},
                        {Qt::Key_F9, {}, false}};
  for (const Case& c : cases) {
    rodados.clear();
    EXPECT_EQ(l.CriaAtalhoKey(c.tecla), c.aborta) << c.tecla;
    EXPECT_EQ(rodados, c.rodados) << c.tecla;
  }
}

TEST_F(MainMenuBase, ACommandWithoutItsScreenSaysSoAndLogsIt)
{
  TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {});
  l.FormCreate();
  m_msg.Shown.clear();
  EXPECT_TRUE(l.Executa("AProdutos1"));
  EXPECT_FALSE(l.Executa("btnEmail"));  // a button ends with the release only
  ASSERT_EQ(m_msg.Shown.size(), 2u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, kEmConstrucao);
  ASSERT_EQ(m_msg.Logged.size(), 2u);
  EXPECT_EQ(m_msg.Logged[0].Mensagem, "AProdutos1");
  l.Comandos["DMarca1"] = [] { throw Exception("sem tela"); };
  l.Executa("DMarca1");
  EXPECT_EQ(m_msg.Shown.back().Mensagem, "Ocorreu um erro!");
}

} // namespace
