#include "menu/uAbreCaixaLogic.h"

#include "core/tests/uConexaoTestSupport.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportOutput.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/FirebirdServer.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

using namespace startup_test;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/menu.AbreCaixa/";

// Company 1 with cashier 5 CAIXA (person 500 ANA CAIXA), who has no open period; the main window
// opened for him (its form would come next); the receipt template beside the executable and the
// receipts kept instead of printed.
class AberturaFixture : public TConexaoFixture {
public:
  AberturaFixture() : TConexaoFixture("abrecaixa")
  {
    quelvar::testing::EnsureApplication();  // the receipt draws its texts
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    Prepara(base.Params());
    CriaConexao();
    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/registers/reports/sangriasuprimento.qrt",
                               exe.Dir() + "/relatorios/sangriasuprimento.qrt");
    master = std::make_unique<TfrmMasterLogic>(*dm, mensagem);
    master->CarregaEmpresas();
    dm->Executa([&] {
      dm->AbreConexao();
      db::Query q(dm->FDConnection1, &dm->FDTransaction1);
      q.SQL("SELECT * FROM USUARIOS WHERE CODIGO = 5");
      login.Open(q);
    });
    EXPECT_EQ(master->AbreEVerificaUsuario("CAIXA", login), TAberturaUsuario::auAbrirCaixa);
    relatorio = std::make_unique<TRelatorio>(*dm);
    relatorio->Saida = [this](const report::TPreparedReport& r, const report::TPrintOptions& op) {
      recibos.push_back(r);
      opcoes.push_back(op);
    };
    logic = std::make_unique<TfrmAbreCaixaLogic>(*dm, mensagem, *master, *relatorio);
    logic->Encerra = [this] { ++encerramentos; };
    logic->EscondeLogin = [this] { loginEscondido = true; };
    logic->UserLogin = &userLogin;
    seam = quelvar::testing::TScriptedMessages();
  }
  // The cashier and his person on the base of `params`.
  static void Prepara(const db::TConnectionParams& params)
  {
    db::Connection c(params);
    c.Connect();
    Exec(c, "INSERT INTO PESSOAS (CODIGO, NOME) VALUES (500, 'ANA CAIXA')");
    Exec(c, "INSERT INTO USUARIOS (CODIGO, USUARIO, IDEMPRESA, IDPESSOA, OPERADORCAIXA, ATIVO) "
            "VALUES (5, 'CAIXA', 1, 500, 1, 1)");
  }
  // Runs `sql` and returns the first column of its first row as text ("" for none).
  std::string Le(const std::string& sql) const
  {
    db::Connection c(base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    q.Open();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
  }
  // Every text drawn on the receipts, one line each.
  std::string TextoRecibos() const
  {
    std::string t;
    for (const report::TPreparedReport& r : recibos)
      for (const report::TPreparedPage& p : r.Pages)
        for (const report::TDrawItem& i : p.Items)
          if (i.Kind == report::TDrawKind::Text) t += i.Text + "\n";
    return t;
  }

  db::ClientDataSet login;
  std::unique_ptr<TfrmMasterLogic> master;
  std::unique_ptr<TRelatorio> relatorio;
  std::unique_ptr<TfrmAbreCaixaLogic> logic;
  std::vector<report::TPreparedReport> recibos;
  std::vector<report::TPrintOptions> opcoes;
  int encerramentos = 0;
  bool loginEscondido = false;
  int userLogin = 0;
};

}  // namespace

TEST(TfrmAbreCaixaLogic, TheTypedChangeAsTheEditShowsIt)
{
  const std::pair<const char*, const char*> casos[] = {
      {"1.250,5", "1.250,50"}, {"1250", "1.250,00"}, {" 0,5 ", "0,50"},  {"10,555", "10,56"},
      {"", "0,00"},            {"abc", "0,00"},      {"12a", "0,00"},    {"-5", "0,00"},
      {"1.000.000", "1.000.000,00"},
  };
  for (const auto& [digitado, mostrado] : casos) EXPECT_EQ(TfrmAbreCaixaLogic::FormataTroco(digitado), mostrado) << digitado;
}

TEST(TfrmAbreCaixaLogic, TheLastClosingChangeOfThisComputerIsProposed)
{
  AberturaFixture f;
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAFECHAMENTO, TROCOFINAL) VALUES (3, 5, CURRENT_DATE, 80.5)");
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAFECHAMENTO, TROCOFINAL) VALUES (4, 5, CURRENT_DATE, 0)");
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, DATAFECHAMENTO, TROCOFINAL) VALUES (7, 6, CURRENT_DATE, 999)");
  f.Sql("INSERT INTO NF (CODIGO, IDCAIXA, PDV) VALUES (1, 3, '" + NomeComputador() + "')");
  f.Sql("INSERT INTO NF (CODIGO, IDCAIXA, PDV) VALUES (2, 7, 'OUTRO-PDV')");
  EXPECT_EQ(f.logic->TrocoProposto(), "0,00") << "proposed without the setting";
  f.Sql("UPDATE CONFIG SET FIN_ABRECAIXATROCOANTERIOR = 1");
  EXPECT_EQ(f.logic->TrocoProposto(), "80,50") << "another counter's later period hid this one's";
  f.Sql("INSERT INTO NF (CODIGO, IDCAIXA, PDV) VALUES (3, 4, '" + NomeComputador() + "')");
  EXPECT_EQ(f.logic->TrocoProposto(), "0,00");
}

TEST(TfrmAbreCaixaLogic, OpeningWritesThePeriodShowsItAndPrintsTheReceipt)
{
  AberturaFixture f;
  const TDateTime antes = Now();
  ASSERT_EQ(f.logic->Abrir("1.250,5"), TResultadoAbertura::raAberto) << f.seam.MessageTexts().back();
  const std::string id = f.Le("SELECT ID FROM CAIXAMOVIMENTO");
  EXPECT_EQ(f.Le("SELECT IDCAIXA || '|' || IDFUNCIONARIO || '|' || TROCOINICIAL || '|' || EMPRESA || '|' || "
                 "COALESCE(DATAFECHAMENTO, 'aberto') FROM CAIXAMOVIMENTO"),
            "5|500|1250.50|1|aberto");
  EXPECT_EQ(f.Le("SELECT DATAABERTURA FROM CAIXAMOVIMENTO"), DateToStr(Date()));
  EXPECT_GE(f.Le("SELECT HORAABERTURA FROM CAIXAMOVIMENTO"), FormatDateTime("hh:nn:ss", antes));
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"Caixa aberto com sucesso!"});

  EXPECT_EQ(std::to_string(f.master->IDCaixa), id);
  EXPECT_TRUE(f.master->gbCaixa);
  EXPECT_EQ(f.master->lbCaixa[0], "Caixa N.: " + id);
  EXPECT_EQ(f.master->lbCaixa[1], "Operador: CAIXA");
  EXPECT_EQ(f.master->lbCaixa[2].rfind("Data: " + DateToStr(Date()) + " Hora: ", 0), 0u) << f.master->lbCaixa[2];
  EXPECT_EQ(f.master->lbCaixa[3], "Troco: R$1.250,50");
  EXPECT_EQ(f.userLogin, 5);
  EXPECT_TRUE(f.loginEscondido);
  EXPECT_EQ(f.encerramentos, 0);

  ASSERT_EQ(f.recibos.size(), 1u);
  EXPECT_TRUE(f.opcoes[0].Preview) << "the receipt goes to the preview by default";
  const std::string texto = f.TextoRecibos();
  for (const std::string& parte : {std::string("MATRIZ LTDA"), std::string("ABERTURA DE CAIXA"),
                                   "ABERTURA DE CAIXA Nº" + id, std::string("R$ 1.250,50"), std::string("CAIXA")})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << " missing from:\n" << texto;
  std::filesystem::create_directories(kSaida);
  report::ExportPng(f.recibos[0], kSaida + "recibo_abertura");
  EXPECT_FALSE(f.dm->PerguntaRel.Ativo);
  EXPECT_TRUE(f.dm->prmRelatorio.empty());
}

TEST(TfrmAbreCaixaLogic, TheReceiptGoesWhereTheCompanySays)
{
  struct Caso {
    const char* nome;
    int direto, pedeImpressora;
    bool responde, sim;
    bool impresso, previa;
  };
  const Caso casos[] = {
      {"the preview", 0, 1, false, false, true, true},
      {"straight to the printer", 1, 0, false, false, true, false},
      {"asked first, yes", 1, 1, true, true, true, false},
      {"asked first, no", 1, 1, true, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    AberturaFixture f;
    f.Sql("UPDATE CONFIG SET FIN_ABERTURACXDIRETO = " + std::to_string(c.direto) +
          ", FIN_ABERTURACXPEDEIMPRE = " + std::to_string(c.pedeImpressora));
    if (c.responde) {
      if (c.sim) f.seam.AnswerYes();
      else f.seam.AnswerNo();
    }
    EXPECT_EQ(f.logic->Abrir("10"), TResultadoAbertura::raAberto);
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    ASSERT_EQ(f.recibos.size(), c.impresso ? 1u : 0u);
    if (c.impresso) {
      EXPECT_EQ(f.opcoes[0].Preview, c.previa);
    }
    EXPECT_FALSE(f.dm->PerguntaRel.Ativo) << "direct printing stayed on";
    EXPECT_TRUE(f.dm->prmRelatorio.empty());
  }
}

TEST(TfrmAbreCaixaLogic, APeriodOpenedMeanwhileEndsTheProgram)
{
  AberturaFixture f;
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA) VALUES (7, 5, 500, CURRENT_DATE)");
  EXPECT_EQ(f.logic->Abrir("10"), TResultadoAbertura::raEncerra);
  EXPECT_EQ(f.seam.MessageTexts(),
            std::vector<std::string>{"Você demorou em abrir esse caixa e ele foi aberto em outro computador. Temos "
                                     "alguém apressadinho por ai!"});
  EXPECT_EQ(f.encerramentos, 1);
  EXPECT_EQ(f.Le("SELECT COUNT(*) FROM CAIXAMOVIMENTO"), "1");
  EXPECT_EQ(f.master->IDCaixa, 0);
  EXPECT_TRUE(f.recibos.empty());
}

// While another computer holds the user's row to open his period, this one waits; when the other
// commits, this one sees that period and opens none.
TEST(TfrmAbreCaixaLogic, TwoComputersCannotOpenTwoPeriodsForOneUser)
{
  AberturaFixture f;
  db::Connection outro(f.base.Params());
  db::TTransactionScope t(outro);
  db::Query q(outro, &t.GetTransaction());
  q.SQL("SELECT CODIGO FROM USUARIOS WHERE CODIGO = 5 WITH LOCK");
  q.Open();
  q.Close();
  auto abertura = std::async(std::launch::async, [&] { return f.logic->Abrir("10"); });
  EXPECT_EQ(abertura.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
      << "the opening did not wait for the other computer";
  q.SQL("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, IDFUNCIONARIO, DATAABERTURA) VALUES (7, 5, 500, CURRENT_DATE)");
  q.ExecSQL();
  t.Commit();
  EXPECT_EQ(abertura.get(), TResultadoAbertura::raEncerra);
  EXPECT_EQ(f.Le("SELECT COUNT(*) FROM CAIXAMOVIMENTO"), "1");
  EXPECT_EQ(f.encerramentos, 1);
}

TEST(TfrmAbreCaixaLogic, AFailedOpeningSaysSoAndTheFormStays)
{
  AberturaFixture f;
  f.Sql("ALTER TABLE CAIXAMOVIMENTO ADD CONSTRAINT CK_CAIXAMOVIMENTO_TROCO CHECK (TROCOINICIAL < 1000)");
  EXPECT_EQ(f.logic->Abrir("1.250,5"), TResultadoAbertura::raFalhou);
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"Não foi possível abrir o caixa!"});
  EXPECT_EQ(f.Le("SELECT COUNT(*) FROM CAIXAMOVIMENTO"), "0");
  EXPECT_EQ(f.master->IDCaixa, 0);
  EXPECT_EQ(f.encerramentos, 0);
  EXPECT_TRUE(f.dm->FDTransaction1.Active());
}

// A terminal with a server base opens the period there and keeps the server's ID.
TEST(TfrmAbreCaixaLogic, AServerBaseOpeningGivesTheSameIDInBothBases)
{
  auto& servidor = quelvar::testing::TFirebirdServer::Shared();
  AberturaFixture f;
  quelvar::testing::TTestDatabase baseServidor("abrecaixa", SchemaBuild);
  AddEmpresa(baseServidor.Params(), 1, "MATRIZ LTDA");
  AberturaFixture::Prepara(baseServidor.Params());
  {
    db::Connection c(baseServidor.Params());
    c.Connect();
    Exec(c, "ALTER SEQUENCE GEN_CAIXAMOVIMENTO_ID RESTART WITH 40");
  }
  baseServidor.LetGo();  // the server opens it next
  TDataBase& banco = f.dm->BancoServidor;
  banco.Server = "127.0.0.1/" + std::to_string(servidor.Port());
  banco.Database = baseServidor.Path();
  banco.User_Name = "SYSDBA";
  banco.Password = servidor.ParamsFor(baseServidor.Path()).Password;

  ASSERT_EQ(f.logic->Abrir("1.250,5"), TResultadoAbertura::raAberto) << f.seam.MessageTexts().back();
  db::Connection s(baseServidor.Params());
  s.Connect();
  db::Query q(s);
  q.SQL("SELECT ID || '|' || IDCAIXA || '|' || IDFUNCIONARIO || '|' || TROCOINICIAL || '|' || "
        "COALESCE(EMPRESA, 'sem empresa') || '|' || DATAABERTURA || '|' || HORAABERTURA FROM CAIXAMOVIMENTO");
  q.Open();
  const std::string noServidor = q.Fields(0).AsString();
  EXPECT_EQ(noServidor.substr(0, 29), "41|5|500|1250.50|sem empresa|");
  EXPECT_EQ(f.Le(q.SQL()), noServidor) << "the local copy differs from the server's row";
  EXPECT_EQ(f.dm->BancoServidor.IDCAIXAMOVIMENTO, 41);
  EXPECT_EQ(f.master->IDCaixa, 41);
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{"Caixa aberto com sucesso!"});

  // The next local period follows the server's, and the trigger still draws IDs.
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA) VALUES (NULL, 9)");
  EXPECT_EQ(f.Le("SELECT ID FROM CAIXAMOVIMENTO WHERE IDCAIXA = 9"), "42");

  // A server that cannot be reached opens nothing and says why.
  f.Sql("DELETE FROM CAIXAMOVIMENTO");
  banco.Database = baseServidor.Path() + ".nao-existe";
  f.seam = quelvar::testing::TScriptedMessages();
  EXPECT_EQ(f.logic->Abrir("10"), TResultadoAbertura::raFalhou);
  ASSERT_EQ(f.seam.MessageTexts().size(), 1u);
  EXPECT_EQ(f.seam.MessageTexts()[0].rfind("Não foi possível abrir o caixa!\r\n", 0), 0u) << f.seam.MessageTexts()[0];
  EXPECT_GT(f.seam.MessageTexts()[0].size(), std::string("Não foi possível abrir o caixa!\r\n").size());
}
