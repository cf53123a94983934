// The program put together, without a screen: the first start with the demo database, the log-in
// of the demo administrator through the log-in window, the main window with his menu, the city
// register opened from the CADASTROS branch and its list printed with the standard template that
// the build puts beside the executable.

#include "app/uPrograma.h"

#include "core/tests/uStartupTestSupport.h"
#include "sales/counter/tests/uPDVProgramaTestSupport.h"
#include "core/startup/uMorvConfig.h"
#include "core/payments/uRotinasPIX.h"

#include "menu/uMainMenuLogic.h"

#include "core/lookups/REVuCEP.h"
#include "registers/people/uPessoas.h"
#include "registers/uCidades.h"

#include "invoices/uNF.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportOutput.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace startup_test;
using pdv_programa_test::AbreModal;
using quelvar::testing::ScriptedProbes;
using quelvar::testing::TFormDriver;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedMessages;
using quelvar::testing::TTestHttpsServer;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/app.Programa.TheDemoAdministratorGetsTheMenuAndItsRegisters";

// True when `item` is reached from `menu` through its sub-menus.
bool Alcanca(QMenu* menu, QAction* item)
{
  for (QAction* a : menu->actions()) {
    if (a == item) return true;
    if (a->menu() && Alcanca(a->menu(), item)) return true;
  }
  return false;
}

// The demo database of a first start in `exe`, brought up to date, with the administrator's menu.
void PrimeiroInicio(const IConfigSecret& secret)
{
  TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
  ASSERT_TRUE(inicio.BancoCriado);
  AtualizaBancoPerfil(0, secret);
  TMemIniFile ini(inicio.IniPath);
  TPerfilConfig p = LePerfil(ini, 0, secret);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  LiberaMenuAdministrador(c);
}

// The rows of `campo` the administrator has in USUARIOS_TABELA.
std::set<std::string> Direitos(const IConfigSecret& secret)
{
  TMemIniFile ini(MorvConfigPath());
  TPerfilConfig p = LePerfil(ini, 0, secret);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT T.CAMPO FROM USUARIOS_TABELA T INNER JOIN USUARIOS U ON U.CODIGO = T.IDUSUARIOS "
        "WHERE U.USUARIO = 'ADMIN' AND T.ATIVO = 1");
  std::set<std::string> r;
  for (q.Open(); !q.Eof(); q.Next()) r.insert(q.FieldByName("CAMPO").AsString());
  return r;
}

TEST(Programa, TheDemoAdministratorGetsEveryMenuEntryOnceKeepingHisOwnRows)
{
  TTempExeDir exe;
  TPlainConfigSecret plain;
  PrimeiroInicio(plain);
  const std::set<std::string> direitos = Direitos(plain);
  for (const TEntradaMenu& e : ArvoreMenu()) EXPECT_TRUE(direitos.count(e.Nome)) << e.Nome;

  // A right he has taken away stays away when it runs again; nothing is added twice.
  TMemIniFile ini(MorvConfigPath());
  TPerfilConfig p = LePerfil(ini, 0, plain);
  db::Connection c(ParametrosConexao(p.PATH, p.USERBD, p.PASSBD));
  c.Connect();
  Exec(c, "UPDATE USUARIOS_TABELA SET ATIVO = 0 WHERE CAMPO = 'ACidades1'");
  LiberaMenuAdministrador(c);
  std::set<std::string> depois = Direitos(plain);
  EXPECT_FALSE(depois.count("ACidades1"));
  depois.insert("ACidades1");
  EXPECT_EQ(depois, direitos);
}

// The program on the demo database of a first start, with the standard templates beside the
// executable and the messages answered by a script.
class TProgramaDemo {
public:
  TProgramaDemo()
  {
    quelvar::testing::EnsureApplication();
    PrimeiroInicio(Plain);
    // The templates as the build puts them beside the executable.
    const std::filesystem::path modelos = std::filesystem::path(QUELVAR_APP_TEMPLATES_DIR);
    EXPECT_TRUE(std::filesystem::is_regular_file(modelos / "cidades.qrt")) << modelos;
    std::filesystem::copy(modelos, std::filesystem::path(Exe.Dir()) / "relatorios");
    TProgramaSetup setup;
    setup.Mensagem = &m_mensagem;
    setup.Secret = &Plain;
    Programa = std::make_unique<TPrograma>(std::move(setup));
    Programa->Inicia();
  }
  // The log-in window: the administrator without a password chooses one and confirms it, then gives
  // the demo company's CNPJ. What the main window's opening gave.
  std::optional<TAberturaUsuario> Loga()
  {
    std::optional<TAberturaUsuario> abertura;
    Programa->Login().OnEntrou = [&](TfrmLogin&) { abertura = Programa->Entra(); };
    TFormDriver login(Programa->Login(), 500, 300);
    login.Retype("edLogin", "ADMIN");
    login.Retype("edPassword", "segredo");
    Seam.AnswerText("segredo").AnswerText("11.222.333/0001-81").AnswerYes();
    login.Click("imLogin");
    return abertura;
  }
  // What `sql` reads of the demo database: the first column of each row, joined with ",".
  std::string Le(const std::string& sql) const
  {
    db::Connection c(Parametros());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.Fields(0).AsString();
    return out;
  }
  // Runs `sql` on the demo database, committed.
  void Executa(const std::string& sql) const
  {
    db::Connection c(Parametros());
    c.Connect();
    Exec(c, sql);
  }

  TTempExeDir Exe;
  TPlainConfigSecret Plain;
  TScriptedMessages Seam;

private:
  db::TConnectionParams Parametros() const
  {
    TMemIniFile ini(MorvConfigPath());
    TPerfilConfig p = LePerfil(ini, 0, Plain);
    return ParametrosConexao(p.PATH, p.USERBD, p.PASSBD);
  }

  TRespondeMensagemSeam m_respondente{Seam};
  TMensagem m_mensagem{m_respondente};

public:
  std::unique_ptr<TPrograma> Programa;
};


TEST(Programa, TheDemoAdministratorGetsTheMenuAndItsRegisters)
{
  TProgramaDemo demo;
  TPrograma& programa = *demo.Programa;
  TScriptedMessages& seam = demo.Seam;

  TStartup& startup = *programa.Startup();
  EXPECT_EQ(startup.Passos().at(4), "dmCadastros");
  EXPECT_EQ(startup.dmCadastros.get(), &programa.Cadastros());
  EXPECT_EQ(startup.MainForm()->Name(), "frmLogin");
  EXPECT_EQ(programa.Menu(), nullptr);

  const std::optional<TAberturaUsuario> abertura = demo.Loga();
  std::string ditas;
  for (const std::string& texto : seam.MessageTexts()) ditas += texto + " | ";
  ASSERT_EQ(abertura, TAberturaUsuario::auAberto) << ditas;
  ASSERT_NE(programa.Menu(), nullptr);
  TfrmMainMenu& menu = *programa.Menu();

  TFormDriver janela(programa.Master(), 1000, 600);
  TFormDriver::Process();
  EXPECT_EQ(menu.MainMenu1()->parentWidget()->window(), &programa.Master()) << "the bar is on the main window";
  auto* cadastros = menu.MainMenu1()->findChild<QMenu*>("Cadastros1");
  ASSERT_NE(cadastros, nullptr);
  EXPECT_TRUE(cadastros->menuAction()->isVisible());
  QAction* cidades = menu.Item("ACidades1");
  ASSERT_NE(cidades, nullptr);
  EXPECT_TRUE(cidades->isVisible());
  EXPECT_TRUE(Alcanca(cadastros, cidades));

  // The picture of the main window with the CADASTROS branch open.
  std::filesystem::create_directories(kSaida);
  menu.MainMenu1()->setActiveAction(cadastros->menuAction());
  TFormDriver::Process();
  QImage imagem = programa.Master().grab().toImage();
  if (cadastros->isVisible()) {
    QPainter p(&imagem);
    p.drawPixmap(programa.Master().mapFromGlobal(cadastros->pos()), cadastros->grab());
  }
  EXPECT_TRUE(imagem.save(QString::fromStdString(kSaida + "/mainwindow.png")));
  cadastros->hide();

  // The item opens the city register modally; while it is up its list goes to a PDF, then it closes.
  const std::string pdf = kSaida + "/cidades.pdf";
  std::filesystem::remove(pdf);
  programa.Relatorio().Saida = [&pdf](const report::TPreparedReport& p, const report::TPrintOptions&) {
    report::ExportPdf(p, pdf);
  };
  std::string aberto, falha;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!frmCidades || !frmCidades->isVisible()) return;
    vigia.stop();
    aberto = frmCidades->objectName().toStdString();
    try {
      frmCidades->Logic().Relatorio();
    } catch (const std::exception& e) {
      falha = e.what();
    }
    frmCidades->Close();
  });
  vigia.start(20);
  cidades->trigger();
  vigia.stop();
  EXPECT_EQ(aberto, "frmCidades");
  EXPECT_EQ(falha, "");
  EXPECT_EQ(frmCidades, nullptr) << "the register is released when it closes";
  ASSERT_TRUE(std::filesystem::is_regular_file(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  // The product register opens from the services entry, and the users register lists the administrator.
  struct Entrada {
    const char* item;
    const char* tela;
    const char* lista;      // the list of the screen
    const char* esperado;   // its first row's second column
  };
  const Entrada entradas[] = {{"N4Servios1", "frmProdutos", "dbgConsulta", ""},
                              {"BUsurios1", "frmUsuarios", "grdUsuarios", "ADMIN"}};
  for (const Entrada& e : entradas) {
    QAction* item = menu.Item(e.item);
    ASSERT_NE(item, nullptr) << e.item;
    EXPECT_TRUE(item->isVisible()) << e.item;
    std::string primeira = "(vazia)";
    const std::string tela = AbreModal(programa, *item, [&](QWidget& w) {
      if (auto* grade = w.findChild<QAbstractItemView*>(e.lista); grade && grade->model()->rowCount() > 0)
        primeira = grade->model()->index(0, 1).data().toString().toStdString();
    });
    EXPECT_EQ(tela, e.tela) << e.item;
    if (*e.esperado) {
      EXPECT_EQ(primeira, e.esperado) << e.item;
    }
  }
  EXPECT_EQ(seam.MessageTexts(),
            std::vector<std::string>{"É necessário informar o CPF/CNPJ da Empresa que utilizará o Sistema!"});
  EXPECT_EQ(seam.PendingAnswers(), 0u);
}

// The people register from the running program's menu: the administrator opens it, starts a new
// person with F4, types her name, CPF, CEP (looked up at a local fake) and number, and stores her;
// the list then shows her by name.
TEST(Programa, TheAdministratorStoresAPersonFromTheMenu)
{
  TProgramaDemo demo;
  TTestHttpsServer cep(TTestHttpsServer::TOptions{.Tls = false});
  cep.SetDefaultReply({200,
                       "{\"cep\":\"80010-000\",\"logradouro\":\"Rua XV de Novembro\",\"complemento\":\"\","
                       "\"bairro\":\"Centro\",\"localidade\":\"Curitiba\",\"uf\":\"PR\",\"ibge\":\"4106902\"}",
                       "application/json; charset=utf-8"});
  TREVuCEP& revucep = demo.Programa->Startup()->dmConnection->REVuCEP1;
  for (const TREVuCEPServico& s : ServicosCEP()) revucep.SetHost(s.Nome, cep.Url(""));
  revucep.SetWebService(TREVuCEPWebService::wsViaCep);
  ASSERT_EQ(demo.Loga(), TAberturaUsuario::auAberto);
  TFormDriver janela(demo.Programa->Master(), 1000, 600);
  demo.Seam.MessageTexts();

  QAction* item = demo.Programa->Menu()->Item("APessoas1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  quelvar::testing::TWalkProbes sondas = ScriptedProbes(demo.Seam);
  sondas.Row = [&demo] {
    return demo.Le("SELECT NOME || '|' || CPFCNPJ || '|' || CEP || '|' || ENDERECO || '|' || NUMERORUA || '|' || "
                   "BAIRRO FROM PESSOAS WHERE NOME = 'MARIA SOUZA'");
  };
  std::string lista;
  const std::string tela = AbreModal(*demo.Programa, *item, [&](QWidget& w) {
    TKeyboardWalk walk(w, sondas, "app/Programa/pessoas");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-consulta.png"},
        {.Do = "<F4>", .Focus = "dbedNome", .Page = "pnCadastro", .Png = "02-nova.png"},
        {.Do = "maria souza<Enter>", .Focus = "dbedApelido"},
        {.Do = "<Enter>52998224725<Enter>", .Focus = "dbedRG"},
        {.Do = "<Alt+P>", .Focus = "dbedCEP"},
        {.Do = "80010000<Alt+B>", .Page = "pnCadastro", .Png = "03-cep.png"},
        {.Do = "<Alt+G>", .Focus = "dbedNumero", .Message = "INF O campo NUMERO é obrigatório!", .Row = ""},
        {.Do = "45<Alt+G>", .Page = "pnConsulta", .Message = "INF Registro inserido com sucesso!",
         .Row = "MARIA SOUZA|52998224725|80010000|RUA XV DE NOVEMBRO|45|CENTRO", .Png = "04-gravada.png"},
    });
    auto* grade = w.findChild<QAbstractItemView*>("dbgConsulta");
    for (int r = 0; grade && r < grade->model()->rowCount(); ++r)
      lista += (lista.empty() ? "" : ",") + grade->model()->index(r, 1).data().toString().toStdString();
    walk.Run({{.Do = "<Esc>"}});
    EXPECT_FALSE(w.isVisible()) << "Esc closes the register";
  });
  EXPECT_EQ(tela, "frmPessoas");
  EXPECT_EQ(lista, "MARIA SOUZA");
  EXPECT_EQ(cep.Received().size(), 1u);
  EXPECT_EQ(frmPessoas, nullptr) << "the register is released when it closes";
}

// Each of the five kinds of invoice opens from its entry of the running program's menu as a new
// document with its title; F4 and F2 bring their pages and Esc leaves the untouched document at once.
TEST(Programa, EachKindOfInvoiceOpensFromTheMenu)
{
  TProgramaDemo demo;
  ASSERT_EQ(demo.Loga(), TAberturaUsuario::auAberto);
  TFormDriver janela(demo.Programa->Master(), 1000, 600);
  demo.Seam.MessageTexts();
  struct Caso {
    const char* item;
    const char* titulo;
    const char* png;
  };
  const Caso casos[] = {
      {"EmissoNFe1", "NOTA FISCAL DE SAÍDA", "saida.png"},
      {"N2Prpria1", "NF: ENTRADA PRÓPRIA", "entrada-propria.png"},
      {"N1Terceiros1", "NF: ENTRADA TERCEIROS", "entrada-terceiros.png"},
      {"ADevoluodeNFdeEntrada1", "DEVOLUÇÃO DE ENTRADA", "devolucao-entrada.png"},
      {"BDevoluodeNFdeSada1", "DEVOLUÇÃO DE SAÍDA", "devolucao-saida.png"},
  };
  for (const Caso& c : casos) {
    QAction* item = demo.Programa->Menu()->Item(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_TRUE(item->isVisible()) << c.item;
    std::string titulo;
    const std::string tela = AbreModal(*demo.Programa, *item, [&](QWidget& w) {
      TKeyboardWalk walk(w, ScriptedProbes(demo.Seam), std::string("app/Programa/nf/") + c.item);
      walk.Run({
          {.Do = "", .Focus = "dbedPessoa", .Page = "pnprodutos", .Png = c.png},
          {.Do = "<F4>", .Focus = "dblbOperacoes", .Page = "pnOperacoes"},
          {.Do = "<F2>", .Focus = "dbedCodigoProduto", .Page = "pnprodutos"},
      });
      titulo = w.windowTitle().toStdString();
      walk.Run({{.Do = "<Esc>"}});
      EXPECT_FALSE(w.isVisible()) << c.item << ": Esc leaves an untouched document at once";
    });
    EXPECT_EQ(tela, "frmNF") << c.item;
    EXPECT_EQ(titulo, c.titulo) << c.item;
    EXPECT_EQ(frmNF, nullptr) << c.item << ": the form is released when it closes";
  }
  EXPECT_EQ(demo.Seam.PendingAnswers(), 0u);
}

// The three PIX entries of the running program's menu open their screens: the charge form takes its
// payer from the people register opened as its picker, the manager has no charge to refund yet, and
// the PIX account register refuses a key of no kind and lets the new account be given up.
TEST(Programa, ThePixEntriesOpenTheirScreens)
{
  TProgramaDemo demo;
  ASSERT_EQ(demo.Loga(), TAberturaUsuario::auAberto);
  TFormDriver janela(demo.Programa->Master(), 1000, 600);
  demo.Seam.MessageTexts();
  auto item = [&demo](const char* nome) -> QAction& {
    QAction* a = demo.Programa->Menu()->Item(nome);
    EXPECT_NE(a, nullptr) << nome;
    EXPECT_TRUE(a && a->isVisible()) << nome;
    return *a;
  };

  std::string picker, pagador;
  std::string tela = AbreModal(*demo.Programa, item("BGerarCobrana1"), [&](QWidget& w) {
    TKeyboardWalk walk(w, ScriptedProbes(demo.Seam), "app/Programa/pix/cobranca");
    walk.Run({{.Do = "", .Focus = "edValor", .Png = "01-cobranca.png"}});
    // F3 opens the people register as the charge's picker; the cashier takes the first person, the
    // demonstration base's DIVERSOS (person 0).
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
      QWidget* p = QApplication::activeModalWidget();
      if (!p || p == &w || !p->isVisible()) return;
      espera.stop();
      picker = p->objectName().toStdString();
      TKeyboardWalk pessoas(*p, ScriptedProbes(demo.Seam), "app/Programa/pix/pagador");
      pessoas.Run({{.Do = "", .Focus = "edPesquisa", .Png = "01-pessoas.png"}, {.Do = "<Down><Enter>"}});
      if (p->isVisible()) p->close();
    });
    espera.start(20);
    walk.Run({{.Do = "<F3>", .Focus = "", .Png = "02-pagador.png"}});
    espera.stop();
    pagador = w.findChild<QLineEdit*>("edPessoa")->text().toStdString();
    walk.Run({{.Do = "<Esc>"}});
    EXPECT_FALSE(w.isVisible()) << "Esc closes the charge form";
  });
  EXPECT_EQ(tela, "frmPix");
  EXPECT_EQ(picker, "frmPessoas");
  EXPECT_EQ(pagador, "DIVERSOS");
  EXPECT_EQ(PixPagadorCodigo, "0");
  PixPagadorCodigo.clear();
  PixPagadorNome.clear();

  tela = AbreModal(*demo.Programa, item("AGerenciador1"), [&](QWidget& w) {
    TKeyboardWalk walk(w, ScriptedProbes(demo.Seam), "app/Programa/pix/gerenciador");
    walk.Run({
        {.Do = "", .Focus = "dbgPix", .Png = "01-lista.png"},
        {.Do = "<F6>", .Focus = "dbgPix", .Message = "INF Nenhuma cobrança PIX selecionada!"},
        {.Do = "<Esc>"},
    });
    EXPECT_FALSE(w.isVisible()) << "Esc closes the manager";
  });
  EXPECT_EQ(tela, "frmGerenciadorPIX");

  tela = AbreModal(*demo.Programa, item("CCadatrarChavesPIX1"), [&](QWidget& w) {
    TKeyboardWalk walk(w, ScriptedProbes(demo.Seam), "app/Programa/pix/chaves");
    walk.Run({
        {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-lista.png"},
        {.Do = "<F4>", .Focus = "cbPSP", .Page = "pnCadastro", .Png = "02-nova.png"},
        {.Do = "<Enter>loja<Alt+G>", .Focus = "dbeChavePix", .Page = "pnCadastro",
         .Message = "INF A chave PIX \"loja\" é inválida: informe um e-mail, CPF, CNPJ, celular (+55) ou chave aleatória.",
         .Png = "03-chave-invalida.png"},
        {.Do = "<Esc>", .Answer = "Sim", .Page = "pnConsulta",
         .Message = "CONF Deseja cancelar este cadastro? O que foi digitado não será gravado."},
        {.Do = "<Esc>"},
    });
    EXPECT_FALSE(w.isVisible()) << "Esc closes the register";
  });
  EXPECT_EQ(tela, "frmCadChavePix");
  EXPECT_EQ(demo.Le("SELECT COUNT(*) FROM BANCO_PIX"), "1") << "nothing was stored beside the demo's key";
  EXPECT_EQ(demo.Seam.PendingAnswers(), 0u);
}

} // namespace
