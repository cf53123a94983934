// The main menu's rules: which branches and items a company's CONFIG and a user's rights leave
// visible, where the launcher buttons go, and what the function-key shortcuts run.

#include "menu/uMainMenuLogic.h"

#include "core/documents/uRelatorio.h"
#include "devices/testing/FakePty.h"
#include "platform/report/ReportOutput.h"
#include "platform/testing/ui/FormDriver.h"

#include "menu/tests/uMainMenuTestSupport.h"
#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"

#include <Qt>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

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

// A registry whose every form class of the command table opens by recording its class and
// presets and answering `Resultado`; a class in `Falha` throws instead.
struct TRegistroGravador {
  struct TAbertura {
    std::string Classe;
    TPresetsForm Presets;
  };
  TRegistroForms Registro;
  std::vector<TAbertura> Aberturas;
  std::map<std::string, int> Resultado;
  std::set<std::string> Falha;

  TRegistroGravador()
  {
    std::set<std::string> classes = {"TfrmConsultaComandas", "TfrmPDV", "TfrmPAFPDV", "TfrmOPCaixa",
                                     "TfrmReciboAvulso", "TfrmFechaCaixa"};
    for (const TComandoMenu& c : ComandosMenu())
      if (*c.Classe) classes.insert(c.Classe);
    for (const std::string& classe : classes)
      Registro.Registra(classe, [this, classe](const TPresetsForm& p) {
        Aberturas.push_back({classe, p});
        if (Falha.count(classe)) throw Exception("falha ao criar " + classe);
        const auto it = Resultado.find(classe);
        return it == Resultado.end() ? 1 : it->second;
      });
  }
};

// A company and a user with rights, launcher rows and shortcuts on a fresh base.
class MainMenuBase : public TMenuBaseFixture {
protected:
  MainMenuBase() : TMenuBaseFixture("mainmenu")
  {
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA) VALUES (3, 'ANA', 1)");
  }
  void Atalho(const char* idMenu, const char* tecla) const
  {
    Run(std::string("INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (3, '") + idMenu + "', '" + tecla + "')");
  }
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
  TRegistroForms vazio;
  TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {}, vazio);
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

namespace {

// Every text a prepared report draws, one per line.
std::string TextoImpresso(const report::TPreparedReport& r)
{
  std::string out;
  for (const report::TPreparedPage& p : r.Pages)
    for (const report::TDrawItem& i : p.Items)
      if (i.Kind == report::TDrawKind::Text) out += i.Text + "\n";
  return out;
}

// The logic over a recording registry, counting the main window's restores and minimisings.
class MenuCommands : public MainMenuBase {
protected:
  MenuCommands()
  {
    m_logic = std::make_unique<TfrmMainMenuLogic>(*m_dm, m_msg, 3, 1, TConfigMenu{}, m_reg.Registro);
    m_logic->RestauraTelaPrincipal = [this] { ++m_restauros; };
    m_logic->MinimizaTelaPrincipal = [this] { ++m_minimizados; };
  }
  TRegistroGravador m_reg;
  std::unique_ptr<TfrmMainMenuLogic> m_logic;
  int m_restauros = 0;
  int m_minimizados = 0;
};

TEST_F(MenuCommands, EveryFormCommandOpensItsClassWithItsPresetsAndEndsAsItsRowSays)
{
  int formularios = 0;
  for (const TComandoMenu& c : ComandosMenu()) {
    if (c.Tipo != TTipoComando::Form || (c.Regras & kTestaLocacao)) continue;
    ++formularios;
    m_reg.Aberturas.clear();
    m_restauros = 0;
    const bool aborta = m_logic->Executa(c.Nome);
    ASSERT_EQ(m_reg.Aberturas.size(), 1u) << c.Nome;
    EXPECT_EQ(m_reg.Aberturas[0].Classe, c.Classe) << c.Nome;
    EXPECT_EQ(m_reg.Aberturas[0].Presets, c.Presets) << c.Nome;
    EXPECT_EQ(aborta, c.Fim == TFimComando::Restaura) << c.Nome;
    EXPECT_EQ(m_restauros, aborta ? 1 : 0) << c.Nome;
  }
  EXPECT_GT(formularios, 200);
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(MenuCommands, TheCommandsOfTheEdgeCasesOpenWhatTheyShould)
{
  struct Case {
    const char* nome;
    const char* classe;
    TPresetsForm presets;
    bool aborta;
  };
  const TPresetsForm devolucao = {{"TipoDocumento", "tdDevolucaoEntrada"}, {"Evento", "tNovo"}};
  const Case cases[] = {
      {"ADevoluodeNFdeEntrada1", "TfrmNF", devolucao, true},
      {"btnDevEntrada", "TfrmNF", devolucao, false},
      {"FRequisiodeCompra1", "TfrmDAV", {{"TipoDAV", "tDTEntrada"}, {"DavEvento", "tDavNovo"}}, true},
      {"XConfiguraes1", "TfrmConfigGeral", {{"Tela", "tTelaComandas"}}, true},
      {"XConfiguraes2", "TfrmConfigGeral", {{"Tela", "tTelaFidelidade"}}, true},
      {"N1ConfiguraesdoSistema1", "TfrmConfigGeral", {}, true},
      {"DManuteno1", "TfrmAgenda", {}, true},
      {"AAgenda1", "TfrmAgenda", {}, true},
      {"DCadastrodeBalanaporpc1", "TfrmConfigBalanca", {}, true},
      {"DCadastrodeBalanaporpc", "TfrmConfigBalanca", {}, true},
      {"FReservadeProdutos1", "TfrmReservaProdutos", {}, true},
      {"btnItens", "TfrmProdutos", {{"TipoProduto", "P"}}, true},
      {"btnVeiculos", "TfrmVeiculos", {}, true},
      {"CSobreoSistema1", "TfrmSobre", {}, false},
      {"EEnviodeCobrana1", "TfrmEmailBoleto", {}, false},
      {"N2DuplicataReceber1", "TfrmDuplicatas",
       {{"TipoDuplicata", "tdReceber"}, {"RadioGroup1.ItemIndex", "1"}, {"RadioGroup1.Enabled", "False"},
        {"RadioGroup1.Visible", "False"}},
       true},
      {"ARackReservas1", "TfrmEsperaQuartos",
       {{"pnRackLivre", "Fundo"}, {"pnRackReservas", "Frente"}, {"tTarifa.Enabled", "False"}}, true},
  };
  for (const Case& c : cases) {
    m_reg.Aberturas.clear();
    EXPECT_EQ(m_logic->Executa(c.nome), c.aborta) << c.nome;
    ASSERT_EQ(m_reg.Aberturas.size(), 1u) << c.nome;
    EXPECT_EQ(m_reg.Aberturas[0].Classe, c.classe) << c.nome;
    EXPECT_EQ(m_reg.Aberturas[0].Presets, c.presets) << c.nome;
  }
  // The NF-e manager minimises the main window first, from the menu and from its button.
  EXPECT_TRUE(m_logic->Executa("N2GerenciadorNFe2"));
  EXPECT_TRUE(m_logic->Executa("btnGerenciadorNFE"));
  EXPECT_EQ(m_minimizados, 2);
}

TEST_F(MenuCommands, TheReservationButtonNeedsTheRentalSettingsAndTheMenuItemDoesNot)
{
  m_logic->FormCreate();
  m_msg.Shown.clear();
  EXPECT_FALSE(m_logic->Executa("btnReservaProdutos"));
  EXPECT_TRUE(m_reg.Aberturas.empty());
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::MSG_WAR);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "É necessário configurar o sistema para poder acessar essa tela.");

  Run("UPDATE CONFIG SET NF_LOCACAO = 1 WHERE IDEMPRESA = 1");
  TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {}, m_reg.Registro);
  l.FormCreate();
  l.Executa("btnReservaProdutos");
  ASSERT_EQ(m_reg.Aberturas.size(), 1u);
  EXPECT_EQ(m_reg.Aberturas[0].Classe, "TfrmReservaProdutos");
}

TEST_F(MenuCommands, AnUnregisteredClassSaysItIsUnderConstruction)
{
  m_reg.Registro.Remove("TfrmNF");
  EXPECT_TRUE(m_logic->Executa("N1Terceiros1"));
  EXPECT_FALSE(m_logic->Executa("btnEntradaT"));
  EXPECT_TRUE(m_reg.Aberturas.empty());
  ASSERT_EQ(m_msg.Shown.size(), 2u);
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::INF_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, kEmConstrucao);
  EXPECT_EQ(m_msg.Shown[1].Mensagem, kEmConstrucao);
}

TEST_F(MenuCommands, AnErrorWhileAFormOpensIsToldAsItsRowSays)
{
  m_reg.Falha = {"TfrmMarca", "TfrmPessoas", "TfrmVacinas", "TfrmCadCotacaoMoeda"};
  struct Case {
    const char* nome;
    bool aborta;
    std::optional<eMSG> tipo;  // none: nothing shown, the error is in the log
    const char* mensagem;
  };
  const Case cases[] = {
      {"DMarca1", true, std::nullopt, ""},
      {"btnPessoas", false, eMSG::MSG_ERR, "falha ao criar TfrmPessoas"},
      {"AVacinas1", true, eMSG::ERR_OTHER, "Ocorreu um erro!"},
      {"btnVacinas", true, std::nullopt, ""},
      {"JCotaodeMoeda1", true, eMSG::MSG_ERR, "falha ao criar TfrmCadCotacaoMoeda"},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    m_msg.Logged.clear();
    m_restauros = 0;
    EXPECT_EQ(m_logic->Executa(c.nome), c.aborta) << c.nome;
    EXPECT_EQ(m_restauros, c.aborta ? 1 : 0) << c.nome;
    if (!c.tipo) {
      EXPECT_TRUE(m_msg.Shown.empty()) << c.nome << ": " << m_msg.Describe();
      ASSERT_EQ(m_msg.Logged.size(), 1u) << c.nome;
      EXPECT_NE(m_msg.Logged[0].Mensagem.find("falha ao criar"), std::string::npos) << c.nome;
      continue;
    }
    ASSERT_EQ(m_msg.Shown.size(), 1u) << c.nome;
    EXPECT_EQ(m_msg.Shown[0].Tipo, *c.tipo) << c.nome;
    EXPECT_EQ(m_msg.Shown[0].Mensagem, c.mensagem) << c.nome;
  }
}

TEST_F(MenuCommands, TheSlipItemEntryOpensTheConsultationOnlyAfterResultThree)
{
  struct Case {
    const char* nome;
    int resultado;
    std::vector<std::string> abertas;
    const char* consulta;
  };
  const Case cases[] = {
      {"dd1", 3, {"TfrmComandaItens", "TfrmConsultaComandas"}, "tConsultaComandas"},
      {"ALanaItens1", 3, {"TfrmComandaItens", "TfrmConsultaComandas"}, "tConsultaDelivery"},
      {"dd1", 1, {"TfrmComandaItens"}, ""},
      {"btnComanda", 3, {"TfrmComandaItens"}, ""},
  };
  for (const Case& c : cases) {
    m_reg.Aberturas.clear();
    m_reg.Resultado["TfrmComandaItens"] = c.resultado;
    m_logic->Executa(c.nome);
    std::vector<std::string> abertas;
    for (const auto& a : m_reg.Aberturas) abertas.push_back(a.Classe);
    EXPECT_EQ(abertas, c.abertas) << c.nome << " " << c.resultado;
    if (abertas.size() == 2) {
      EXPECT_EQ(PresetForm(m_reg.Aberturas[1].Presets, "paramTipo"), c.consulta) << c.nome;
    }
  }
}

// The counters, the withdrawal and supply, and the cash closing, with the company's CONFIG row.
TEST_F(MenuCommands, TheCountersNeedAnOpenCashRegisterWhenTheCompanySaysSo)
{
  struct Case {
    int vendasComCaixa;
    int idCaixa;
    const char* nome;
    std::vector<std::string> abertas;
    bool aborta;
  };
  const Case cases[] = {
      {1, 0, "btnNovoPDV", {}, false},
      {1, 0, "A3PDVNovoBETA1", {}, false},
      {1, 0, "btnPDV", {}, false},
      {1, 7, "A3PDVNovoBETA1", {"TfrmPDV"}, true},
      {1, 7, "btnPDV", {"TfrmPAFPDV"}, false},
      {0, 0, "btnNovoPDV", {"TfrmPDV"}, true},
  };
  for (const Case& c : cases) {
    Run("UPDATE CONFIG SET G_VENDASOCOMCAIXA = " + std::to_string(c.vendasComCaixa) + " WHERE IDEMPRESA = 1");
    TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {}, m_reg.Registro);
    l.FormCreate();
    l.IDCaixaAtual = [&c] { return c.idCaixa; };
    m_msg.Shown.clear();
    m_reg.Aberturas.clear();
    EXPECT_EQ(l.Executa(c.nome), c.aborta) << c.nome;
    std::vector<std::string> abertas;
    for (const auto& a : m_reg.Aberturas) abertas.push_back(a.Classe);
    EXPECT_EQ(abertas, c.abertas) << c.nome << " caixa " << c.idCaixa;
    if (c.abertas.empty()) {
      ASSERT_EQ(m_msg.Shown.size(), 1u) << c.nome;
      EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::INF_OTHER);
      EXPECT_EQ(m_msg.Shown[0].Mensagem, "Sistema configurado para não permitir venda sem caixa aberto");
    } else if (abertas[0] == "TfrmPDV") {
      EXPECT_EQ(PresetForm(m_reg.Aberturas[0].Presets, "Empresa"), "1");
    }
  }
}

// The exit invoice: refused without an open cash register when the company says so; "FATURAR DAV"
// (the invoice's abort result) reads the company's settings again and opens the pre-sales to
// invoice, and a query closed by the user brings a new exit invoice back.
TEST_F(MenuCommands, TheExitInvoiceNeedsTheCashRegisterAndHandsFaturarDavToThePreSales)
{
  struct Case {
    int vendasComCaixa;
    int idCaixa;
    const char* nome;
    int nf, dav;  // what the invoice and the pre-sale query close with
    std::vector<std::string> abertas;
    bool aborta;
    std::vector<size_t> reaberturas;  // forms opened when the company's settings were read again
  };
  const Case cases[] = {
      {1, 0, "EmissoNFe1", 1, 1, {}, false, {}},
      {1, 0, "btnDocumentos", 1, 1, {}, false, {}},
      {1, 7, "EmissoNFe1", 1, 1, {"TfrmNF"}, true, {}},
      {0, 0, "btnDocumentos", 1, 1, {"TfrmNF"}, false, {}},
      {0, 0, "EmissoNFe1", 3, 2, {"TfrmNF", "TfrmConsultaDAV", "TfrmNF"}, true, {1}},
      {0, 0, "btnDocumentos", 3, 1, {"TfrmNF", "TfrmConsultaDAV"}, false, {1}},
  };
  for (const Case& c : cases) {
    Run("UPDATE CONFIG SET G_VENDASOCOMCAIXA = " + std::to_string(c.vendasComCaixa) + " WHERE IDEMPRESA = 1");
    TfrmMainMenuLogic l(*m_dm, m_msg, 3, 1, {}, m_reg.Registro);
    l.FormCreate();
    l.IDCaixaAtual = [&c] { return c.idCaixa; };
    l.RestauraTelaPrincipal = [] {};
    std::vector<size_t> reaberturas;
    l.ReabreConfig = [&] { reaberturas.push_back(m_reg.Aberturas.size()); };
    m_msg.Shown.clear();
    m_reg.Aberturas.clear();
    m_reg.Resultado["TfrmNF"] = c.nf;
    m_reg.Resultado["TfrmConsultaDAV"] = c.dav;
    EXPECT_EQ(l.Executa(c.nome), c.aborta) << c.nome;
    std::vector<std::string> abertas;
    for (const auto& a : m_reg.Aberturas) abertas.push_back(a.Classe);
    EXPECT_EQ(abertas, c.abertas) << c.nome << " caixa " << c.idCaixa << " NF " << c.nf;
    EXPECT_EQ(reaberturas, c.reaberturas) << c.nome << ": the settings are read again before the pre-sales";
    for (const auto& a : m_reg.Aberturas) {
      if (a.Classe == "TfrmNF") {
        EXPECT_EQ(a.Presets, (TPresetsForm{{"TipoDocumento", "tdSaida"}, {"Evento", "tNovo"}})) << c.nome;
      } else {
        EXPECT_EQ(PresetForm(a.Presets, "TipoTela"), "F") << c.nome;
      }
    }
    if (c.abertas.empty()) {
      ASSERT_EQ(m_msg.Shown.size(), 1u) << c.nome;
      EXPECT_EQ(m_msg.Shown[0].Mensagem, "Sistema configurado para não permitir venda sem caixa aberto");
    } else {
      EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
    }
  }
  m_reg.Resultado.clear();
}

TEST_F(MenuCommands, WithdrawalAndSupplyOfferTheReceiptAndTheMenuItemsPulseTheDrawer)
{
  quelvar::testing::TPty pty;
  m_exe.WriteIni("[NAOFISCAL]\nPORTA=" + pty.Slave() + "\nMODELO=1\n");
  Run("UPDATE CONFIG SET FIN_SUPRIMENTORECIBO = 1 WHERE IDEMPRESA = 1");
  m_logic->FormCreate();
  struct Case {
    const char* nome;
    std::vector<std::string> abertas;
    const char* tipo;
    bool aborta;
    bool gaveta;
  };
  const Case cases[] = {
      {"ASangrias1", {"TfrmOPCaixa"}, "SA", true, true},
      {"BRetiradas1", {"TfrmOPCaixa", "TfrmReciboAvulso"}, "SU", true, true},
      {"btnSangria", {"TfrmOPCaixa"}, "SA", false, false},
      {"btnSuprimento", {"TfrmOPCaixa", "TfrmReciboAvulso"}, "SU", true, false},
  };
  for (const Case& c : cases) {
    m_reg.Aberturas.clear();
    EXPECT_EQ(m_logic->Executa(c.nome), c.aborta) << c.nome;
    std::vector<std::string> abertas;
    for (const auto& a : m_reg.Aberturas) abertas.push_back(a.Classe);
    EXPECT_EQ(abertas, c.abertas) << c.nome;
    EXPECT_EQ(PresetForm(m_reg.Aberturas[0].Presets, "Tipo"), c.tipo) << c.nome;
    // Epson's drawer kick: ESC p, drawer 0 (the first), 50 * 2 ms on, 200 * 2 ms off.
    const std::string enviado = pty.Read(64, 300);
    EXPECT_EQ(enviado.find(std::string("\x1bp\x00\x32\xc8", 5)) != std::string::npos, c.gaveta) << c.nome;
    if (!c.gaveta) {
      EXPECT_EQ(enviado, "") << c.nome;
    }
  }
  EXPECT_TRUE(m_msg.Logged.empty()) << m_msg.Logged[0].Mensagem;

  // Without the operation's form nothing was taken out: the notice, and the drawer stays shut.
  m_reg.Registro.Remove("TfrmOPCaixa");
  m_reg.Aberturas.clear();
  EXPECT_TRUE(m_logic->Executa("BRetiradas1"));
  EXPECT_TRUE(m_reg.Aberturas.empty());
  EXPECT_EQ(m_msg.Shown.back().Mensagem, kEmConstrucao);
  EXPECT_EQ(pty.Read(64, 300), "");
}

TEST_F(MenuCommands, TheDrawerIsLeftAloneWithoutAPortAndAFailureOnlyGoesToTheLog)
{
  struct Case {
    const char* ini;
    bool registrado;
  };
  const Case cases[] = {
      {"[NAOFISCAL]\nPORTA=\n", false},
      {"[OUTRA]\nX=1\n", false},
      {"[NAOFISCAL]\nPORTA=/dev/pts/999999\n", true},
      {"[NAOFISCAL]\nPORTA=/dev/pts/0\nMODELO=99\n", true},
  };
  for (const Case& c : cases) {
    m_exe.WriteIni(c.ini);
    m_msg.Shown.clear();
    m_msg.Logged.clear();
    m_reg.Aberturas.clear();
    EXPECT_TRUE(m_logic->Executa("ASangrias1")) << c.ini;
    EXPECT_EQ(m_reg.Aberturas.size(), 1u) << c.ini;
    EXPECT_TRUE(m_msg.Shown.empty()) << c.ini;
    EXPECT_EQ(m_msg.Logged.size(), c.registrado ? 1u : 0u) << c.ini;
    EXPECT_FALSE(m_logic->POSNAOFISCAL.Ativo()) << c.ini;
  }
}

TEST_F(MenuCommands, CashClosingPassesTheOpenCashRegisterEvenWhenThereIsNone)
{
  for (int id : {0, 12}) {
    m_reg.Aberturas.clear();
    m_logic->IDCaixaAtual = [id] { return id; };
    EXPECT_TRUE(m_logic->Executa("FecharCaixa1"));
    ASSERT_EQ(m_reg.Aberturas.size(), 1u);
    EXPECT_EQ(m_reg.Aberturas[0].Classe, "TfrmFechaCaixa");
    EXPECT_EQ(PresetForm(m_reg.Aberturas[0].Presets, "IDCaixa"), std::to_string(id));
  }
}

// The report commands over the program's report runner, the prepared reports kept.
TEST_F(MenuCommands, ReportCommandsRunTheirTemplatesWithTheirVariables)
{
  quelvar::testing::EnsureApplication();
  std::filesystem::create_directories(m_exe.Dir() + "/relatorios");
  for (const TRelatorioMenu& r : RelatoriosMenu())
    std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/" + r.Template + ".qrt",
                               m_exe.Dir() + "/relatorios/" + r.Template + ".qrt");
  TRelatorio relatorio(*m_dm);
  std::vector<report::TPreparedReport> impressos;
  relatorio.Saida = [&](const report::TPreparedReport& p, const report::TPrintOptions&) { impressos.push_back(p); };
  m_logic->Relatorio = &relatorio;
  for (const TRelatorioMenu& r : RelatoriosMenu()) {
    impressos.clear();
    EXPECT_FALSE(m_logic->Executa(r.Nome)) << r.Nome;
    EXPECT_EQ(impressos.size(), 1u) << r.Nome << ": " << m_msg.Describe();
  }
  EXPECT_EQ(m_restauros, 0);
  // With no open cash register the services report is given "0".
  impressos.clear();
  m_logic->Executa("DRelatriodeServios1");
  ASSERT_EQ(impressos.size(), 1u);
  const std::string texto = TextoImpresso(impressos[0]);
  EXPECT_NE(texto.find("Caixa: 0"), std::string::npos) << texto;
  EXPECT_NE(texto.find("MATRIZ LTDA"), std::string::npos) << texto;
  const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/menu.MenuCommands.ReportCommands";
  std::filesystem::create_directories(dir);
  report::ExportPdf(impressos[0], dir + "/caixa_servicos.pdf");
}

TEST_F(MenuCommands, AFailingReportTellsItAsItsRowSays)
{
  TRelatorio relatorio(*m_dm);  // no template beside the executable: ShowReport says so itself
  relatorio.Saida = [](const report::TPreparedReport&, const report::TPrintOptions&) {};
  m_logic->Relatorio = &relatorio;
  std::filesystem::create_directories(m_exe.Dir() + "/relatorios");
  std::ofstream(m_exe.Dir() + "/relatorios/maisvendidos_produtos.qrt") << "<report><masterData dataset=\"X\"";
  std::ofstream(m_exe.Dir() + "/relatorios/totalizadormovimentos.qrt") << "<report><masterData dataset=\"X\"";
  std::ofstream(m_exe.Dir() + "/relatorios/abc_produtos.qrt") << "<report><masterData dataset=\"X\"";
  struct Case {
    const char* nome;
    eMSG tipo;
    bool mensagemFixa;  // "Ocorreu um erro!", else the error's own text
    bool tituloErro;    // the error's text as the caption
    bool detalheErro;   // the error's text as details
  };
  const Case cases[] = {
      {"CMaisVendidos1", eMSG::ERR_OTHER, true, true, false},
      {"ACurvaABC1", eMSG::ERR_OTHER, true, false, true},
      {"D1", eMSG::ERR_OTHER, false, false, false},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    EXPECT_FALSE(m_logic->Executa(c.nome));
    ASSERT_EQ(m_msg.Shown.size(), 1u) << c.nome << m_msg.Describe();
    const auto& s = m_msg.Shown[0];
    EXPECT_EQ(s.Tipo, c.tipo) << c.nome;
    EXPECT_EQ(s.Mensagem == "Ocorreu um erro!", c.mensagemFixa) << c.nome;
    EXPECT_EQ(!s.Titulo.empty(), c.tituloErro) << c.nome;
    EXPECT_EQ(!s.Detalhes.empty(), c.detalheErro) << c.nome;
  }
}

TEST_F(MenuCommands, TheSettlementDatesUtilityStampsTodayOnEverySettlement)
{
  m_logic->Executa("A1");
  ASSERT_EQ(m_msg.Shown.size(), 2u) << m_msg.Describe();
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Atualizando totais de duplicatas...");
  EXPECT_EQ(m_msg.Shown[1].Tipo, eMSG::INF_OK);
  EXPECT_EQ(m_msg.Shown[1].Mensagem, "procedimento finalizado!");
  EXPECT_EQ(m_msg.Shown[1].Titulo, "UTILITÁRIOS");
}

TEST(MenuTree, EveryCommandIsAnEntryOfTheTreeOrALauncherButton)
{
  std::set<std::string> nomes;
  for (const TEntradaMenu& e : ArvoreMenu()) EXPECT_TRUE(nomes.insert(e.Nome).second || e.Caption == "-") << e.Nome;
  for (const TBotaoLancador& b : BotoesLancador()) nomes.insert(b.Nome);
  for (const TComandoMenu& c : ComandosMenu()) EXPECT_TRUE(nomes.count(c.Nome)) << c.Nome;
  for (const TRelatorioMenu& r : RelatoriosMenu()) EXPECT_TRUE(nomes.count(r.Nome)) << r.Nome;
  for (const TBotaoLancador& b : BotoesLancador()) {
    const TComandoMenu* c = ComandoMenu(b.Nome);
    ASSERT_NE(c, nullptr) << b.Nome;
    if (c->Tipo == TTipoComando::Form) {
      EXPECT_EQ(c->Fim == TFimComando::Restaura, b.TerminaComoMenu) << b.Nome;
    }
  }
  EXPECT_EQ(NivelMenu("ZerarContadoresdeSenha1"), 3);
  EXPECT_EQ(NivelMenu("SenhaInicialComandas1"), 4);
  EXPECT_EQ(NivelMenu("N141"), 5);
}

} // namespace
