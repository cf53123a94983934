#include "menu/uAbreCaixa.h"

#include "core/tests/uConexaoTestSupport.h"
#include "core/screens/uMaster.h"

#include "platform/db/Query.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace abre_caixa_teste {

using namespace startup_test;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TWalkStep;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/menu/AbreCaixa/";

// Company 1 with cashier 5 CAIXA (person 500 ANA CAIXA), who works as a cash operator and has no
// open period; the main window for him, whose opening form runs the walk that the test gives it.
class TelaCaixa : public TConexaoFixture {
public:
  TelaCaixa() : TConexaoFixture("abrecaixa")
  {
    quelvar::testing::EnsureApplication();
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    Sql("UPDATE EMPRESA SET CNPJ = '11222333000181'");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (500, 'ANA CAIXA')");
    Sql("INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, IDPESSOA, OPERADORCAIXA, ATIVO) "
        "VALUES (5, 'CAIXA', 1, 500, 1, 1)");
    CriaConexao();
    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/sangriasuprimento.qrt",
                               exe.Dir() + "/relatorios/sangriasuprimento.qrt");
    dm->Executa([&] {
      dm->AbreConexao();
      db::Query q(dm->FDConnection1, &dm->FDTransaction1);
      q.SQL("SELECT * FROM USUARIOS WHERE CODIGO = 5");
      login.Open(q);
    });
    master = std::make_unique<TfrmMaster>(*dm, mensagem);
    relatorio = std::make_unique<TRelatorio>(*dm);
    relatorio->Saida = [this](const report::TPreparedReport&, const report::TPrintOptions&) { ++recibos; };
    probes = quelvar::testing::ScriptedProbes(seam);
    // Each time the main window asks, the opening form comes up and the next walk is worked on it.
    master->Logic().AbreCaixa = [this] {
      avisos.push_back(seam.MessageTexts().empty() ? std::string() : seam.MessageTexts().back());
      TfrmAbreCaixaLogic logic(*dm, mensagem, master->Logic(), *relatorio);
      logic.Encerra = [this] { encerrado = true; };
      TfrmAbreCaixa form(nullptr, logic, mensagem, master->Logic().ContextoTela());
      quelvar::testing::TWalkProbes p = probes;
      p.Row = [&form, this] { return form.findChild<QLineEdit*>("edTroco")->text().toStdString() + "|" + Troco(); };
      const size_t n = formularios++;
      if (n >= walks.size()) {
        ADD_FAILURE() << "the opening form came up once more than expected";
        return false;
      }
      const std::string teste = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      TKeyboardWalk walk(form, p, "menu/AbreCaixa/" + teste + "/walk-" + std::to_string(n + 1), 560, 240);
      walk.Run(walks[n]);
      return !encerrado;
    };
  }
  // The opening change of the cashier's open period ("" without one).
  std::string Troco() const
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL("SELECT CAST(TROCOINICIAL AS VARCHAR(20)) FROM CAIXAMOVIMENTO WHERE IDCAIXA = 5 AND DATAFECHAMENTO IS NULL");
    q.Open();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
  }
  TAberturaUsuario Abre() { return master->Abre("CAIXA", login, LeConfigTerminal(*dm->configini)); }

  db::ClientDataSet login;
  std::unique_ptr<TfrmMaster> master;
  std::unique_ptr<TRelatorio> relatorio;
  quelvar::testing::TWalkProbes probes;
  std::vector<std::vector<TWalkStep>> walks;
  // The last message shown before each time the opening form came up.
  std::vector<std::string> avisos;
  size_t formularios = 0;
  int recibos = 0;
  bool encerrado = false;
};

const std::string kAbraUmCaixa = "O Usuário CAIXA é operador de caixa e não possui um caixa aberto. Abra um caixa!";

}  // namespace

// The cashier first leaves the form after a change that is no number; the main window asks again;
// then he types 1.250,5, sees 1.250,50 and opens with Alt+A; the main window shows the period.
TEST(TfrmAbreCaixa, ACashierWithoutAPeriodOpensOneFromTheKeyboard)
{
  TelaCaixa t;
  t.walks = {
      {
          {.Do = "", .Focus = "edTroco", .Row = "0,00|", .Png = "01-abertura.png"},
          {.Do = "<Ctrl+A>abc<Tab>", .Focus = "btnAbrir", .Row = "0,00|"},
          {.Do = "<Alt+S>", .Row = "0,00|"},
      },
      {
          {.Do = "", .Focus = "edTroco", .Row = "0,00|"},
          {.Do = "<Ctrl+A>1.250,5<Tab>", .Focus = "btnAbrir", .Row = "1.250,50|", .Png = "02-troco.png"},
          {.Do = "<Alt+A>", .Message = "INF Caixa aberto com sucesso!", .Row = "1.250,50|1250.50"},
      },
  };
  ASSERT_EQ(t.Abre(), TAberturaUsuario::auAberto);
  EXPECT_EQ(t.avisos, (std::vector<std::string>{kAbraUmCaixa, kAbraUmCaixa}));
  EXPECT_EQ(t.recibos, 1);
  EXPECT_EQ(t.seam.MessageTexts().back(), "O Usuário CAIXA já possui um caixa aberto!");

  quelvar::testing::TFormDriver janela(*t.master, 1024, 768);
  quelvar::testing::TFormDriver::Process();
  const std::string id = std::to_string(t.master->Logic().IDCaixa);
  EXPECT_TRUE(janela.Control<QWidget>("gbCaixa").isVisible());
  EXPECT_EQ(janela.Control<QLabel>("lb1").text().toStdString(), "Caixa N.: " + id);
  EXPECT_EQ(janela.Control<QLabel>("lb2").text().toStdString(), "Operador: CAIXA");
  EXPECT_EQ(janela.Control<QLabel>("lb3").text().toStdString().rfind("Data: ", 0), 0u);
  EXPECT_EQ(janela.Control<QLabel>("lb4").text().toStdString(), "Troco: R$1.250,50");
  janela.Grab(kSaida + "ACashierWithoutAPeriodOpensOneFromTheKeyboard/03-janela-principal.png");
}

// Enter in the edit opens as "&Abrir" does; an opening the base refuses says so and the form stays
// with the change selected for another try.
TEST(TfrmAbreCaixa, EnterOpensAndARefusedOpeningKeepsTheForm)
{
  TelaCaixa t;
  t.Sql("ALTER TABLE CAIXAMOVIMENTO ADD CONSTRAINT CK_CAIXAMOVIMENTO_TROCO CHECK (TROCOINICIAL < 1000)");
  t.walks = {{
      {.Do = "<Ctrl+A>2000<Enter>", .Focus = "edTroco", .Message = "ERR Não foi possível abrir o caixa!",
       .Row = "2.000,00|", .Png = "01-recusado.png"},
      {.Do = "75<Enter>", .Message = "INF Caixa aberto com sucesso!", .Row = "75,00|75.00"},
  }};
  ASSERT_EQ(t.Abre(), TAberturaUsuario::auAberto);
  EXPECT_EQ(t.avisos, std::vector<std::string>{kAbraUmCaixa});
}

}  // namespace abre_caixa_teste
