// The city register on screen, tried as a user would: it lists, searches as one types, adds, alters,
// stores, deletes, activates and prints through its controls, and a user without rights sees no
// button to add, alter or delete. PNGs of both pages and the printed PDFs are kept in the test output.

#include "registers/uCidades.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBControls.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <filesystem>

namespace cidades_teste {

using namespace cadastro_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::TFormDriver;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/registers/Cidades/";

// A double-click on row `row` of the grid, as the view reports it.
void DuploClique(ui::TDBGrid& grid, int row)
{
  grid.setCurrentIndex(grid.model()->index(row, 1));
  Q_EMIT grid.doubleClicked(grid.model()->index(row, 1));
  TFormDriver::Process();
}

class Cidades : public TCadastroBase {
protected:
  Cidades()
      : m_relatorio(m_service, m_exe.Dir() + "/", {std::string(QUELVAR_SOURCE_DIR) + "/registers/reports"}, {})
  {
    EnsureApplication();
  }
  // The form of `usuario`, searching after `atraso` milliseconds.
  std::unique_ptr<TfrmCidades> Form(int usuario = kUsuarioTotal, int atraso = 0)
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_relatorio;
    t.Contexto.User = usuario;
    t.Contexto.Empresa = 1;
    t.Contexto.RazaoSocial = "MATRIZ LTDA";
    t.AtrasoPesquisa = atraso;
    return std::make_unique<TfrmCidades>(nullptr, t);
  }
  // The CIDADE column as the grid shows it.
  static std::string Lista(const TFormDriver& d) { return Lista(d.Form()); }
  static std::string Lista(const quelvar::testing::TKeyboardWalk& w) { return Lista(w.Form()); }
  static std::string Lista(const QWidget& form)
  {
    auto* g = form.findChild<ui::TDBGrid*>("dbgConsulta");
    std::string out;
    for (int r = 0; g && r < g->Model().rowCount(); ++r) out += (out.empty() ? "" : ",") + g->Model().CellText(r, 1).toStdString();
    return out;
  }
  static void Escolhe(TFormDriver& d, const std::string& cidade)
  {
    auto& g = d.Control<ui::TDBGrid>("dbgConsulta");
    for (int r = 0; r < g.Model().rowCount(); ++r)
      if (d.Cell("dbgConsulta", r, 1).toStdString() == cidade) return d.SelectRow("dbgConsulta", r);
    FAIL() << cidade << " not listed";
  }
  static void Aciona(TFormDriver& d, const char* acao)
  {
    QAction* a = d.Form().findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    ASSERT_TRUE(a->isVisible()) << acao;
    a->trigger();
    TFormDriver::Process();
  }

  report::TReportService m_service;
  TRelatorioCadastro m_relatorio;
};

TEST_F(Cidades, AUserListsSearchesAddsAltersActivatesPrintsAndDeletes)
{
  std::filesystem::create_directories(kSaida);
  auto form = Form();
  TFormDriver d(*form, 1000, 700);
  EXPECT_EQ(form->Caption(), "Cadastro de Cidades");
  EXPECT_TRUE(d.Control("pnConsulta").isVisible());
  EXPECT_FALSE(d.Control("pnCadastro").isVisible());
  EXPECT_EQ(d.FocusedName(), "edPesquisa");
  EXPECT_EQ(Lista(d), "CURITIBA,LONDRINA,SANTOS,SAO JOSE,SAO PAULO");

  // Searches as one types: each letter narrows the list; lower case becomes capitals.
  d.Type("edPesquisa", "s");
  EXPECT_EQ(Lista(d), "SANTOS,SAO JOSE,SAO PAULO");
  QTest::keyClick(&d.Control("edPesquisa"), Qt::Key_End);
  QTest::keyClicks(&d.Control("edPesquisa"), "ao");
  EXPECT_EQ(Lista(d), "SAO JOSE,SAO PAULO");

  // Adds.
  d.Click("btnIncluir");
  ASSERT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_FALSE(d.Control("pnConsulta").isVisible());
  EXPECT_EQ(d.FocusedName(), "dbeCidade");
  d.Type("dbeCidade", "maringa");
  d.Press(Qt::Key_Return); // Enter moves on, never stores
  EXPECT_EQ(d.FocusedName(), "dbeCEP");
  d.Type("dbeCEP", "87000-000");
  d.Type("dbeIBGE", "4115200");
  auto& estado = d.Control<QComboBox>("cbEstado");
  EXPECT_EQ(estado.count(), 3);
  EXPECT_EQ(estado.currentIndex(), -1);
  estado.setCurrentIndex(estado.findText("PARANA"));
  EXPECT_EQ(form->Cidades().cdsCad.FieldByName("CIDADE").AsString(), "MARINGA");
  d.Grab(kSaida + "cadastro.png");
  d.Click("imGravar");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_TRUE(d.Control("pnConsulta").isVisible());
  EXPECT_EQ(Le("SELECT CEP || '/' || ESTADO || '/' || IBGE || '/' || ATIVO FROM CIDADE WHERE CIDADE = 'MARINGA'"),
            "87000-000/PR/4115200/1");
  EXPECT_EQ(d.Control<QLineEdit>("edPesquisa").text(), "");

  // Alters by double-click on the list.
  d.Retype("edPesquisa", "MAR");
  ASSERT_EQ(Lista(d), "MARINGA");
  auto& grid = d.Control<ui::TDBGrid>("dbgConsulta");
  d.SelectRow("dbgConsulta", 0);
  DuploClique(grid, 0);
  TFormDriver::Process();
  ASSERT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_EQ(d.Control<QLineEdit>("dbeCEP").text(), "87000-000");
  EXPECT_EQ(estado.currentText(), "PARANA");
  d.Retype("dbeCEP", "87010-000");
  d.Click("imGravar");
  EXPECT_EQ(m_msg.Shown.back().Mensagem, "Registro alterado com sucesso!");
  EXPECT_EQ(Le("SELECT CEP || '/' || ESTADO FROM CIDADE WHERE CIDADE = 'MARINGA'"), "87010-000/PR");

  // Cancela abandons the edit.
  d.Retype("edPesquisa", "MAR");
  d.Click("btnAlterar");
  d.Retype("dbeCidade", "OUTRA");
  d.Click("imCancela");
  EXPECT_TRUE(d.Control("pnConsulta").isVisible());
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE WHERE CIDADE = 'OUTRA'"), "0");

  // Deactivates, finds it among the deactivated and activates it again.
  d.Retype("edPesquisa", "MAR");
  d.SelectRow("dbgConsulta", 0);
  Aciona(d, "Desativar1");
  EXPECT_EQ(Lista(d), "");
  Aciona(d, "ExibirDesativados1");
  EXPECT_EQ(Lista(d), "MARINGA");
  EXPECT_FALSE(form->findChild<QAction*>("Desativar1")->isVisible());
  Aciona(d, "Ativar1");
  EXPECT_EQ(Lista(d), "");
  Aciona(d, "ExibirAtivos1");
  EXPECT_EQ(Lista(d), "MARINGA");

  // Prints the list and the details.
  d.Retype("edPesquisa", "S");
  m_relatorio.Opcoes().OutputFile = kSaida + "cidades.pdf";
  d.Click("btnImprimir");
  Escolhe(d, "SAO JOSE");
  m_relatorio.Opcoes().OutputFile = kSaida + "detalhe_cidades.pdf";
  d.Click("btnInformacao");
  const std::string lista = quelvar::testing::PdfText(kSaida + "cidades.pdf", true);
  for (const char* c : {"Listagem de Cidades", "SANTOS", "SAO JOSE", "SAO PAULO", "3550308"})
    EXPECT_NE(lista.find(c), std::string::npos) << c << " in:\n" << lista;
  EXPECT_EQ(lista.find("CURITIBA"), std::string::npos) << lista;
  const std::string detalhe = quelvar::testing::PdfText(kSaida + "detalhe_cidades.pdf", true);
  EXPECT_NE(detalhe.find("SAO JOSE"), std::string::npos) << detalhe;
  EXPECT_NE(detalhe.find("88100-000"), std::string::npos) << detalhe;
  EXPECT_EQ(detalhe.find("SANTOS"), std::string::npos) << detalhe;
  d.Grab(kSaida + "consulta.png");

  // Deletes after the confirmation.
  d.Retype("edPesquisa", "MAR");
  m_msg.Shown.clear();
  m_msg.Respostas = {MsgSim};
  d.Click("btnDelete");
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"CONF_OTHER Deseja realmente excluir o cadastro?",
                                                    "INF_OTHER Registro excluído com sucesso!"}));
  EXPECT_EQ(Lista(d), "");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE WHERE CIDADE = 'MARINGA'"), "0");

  // Esc on the register panel asks before it drops the row; on the list it closes the form.
  d.Click("btnIncluir");
  m_msg.Respostas = {MsgSim};
  d.Press(Qt::Key_Escape);
  EXPECT_TRUE(d.Control("pnConsulta").isVisible());
  d.Press(Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

// The register as a cashier works it with the keyboard alone: search, into the list, alter with
// Enter, leave the edit with Esc, add a city through every refusal a careless typist meets, alter
// with F5, delete with F7.
TEST_F(Cidades, AKeyboardWalkAddsAltersAndDeletesACityThroughEveryRefusal)
{
  auto form = Form();
  quelvar::testing::TKeyboardWalk walk(
      *form, Sondas("SELECT CIDADE || '|' || CEP || '|' || ESTADO || '|' || IBGE || '|' || ATIVO FROM CIDADE WHERE CIDADE STARTING 'MARING'"),
      "registers/Cidades/walk");
  const std::string pergunta = "CONF_OTHER Deseja cancelar este cadastro? O que foi digitado não será gravado.";
  walk.Run({
      {.Do = "são", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-pesquisa.png"},
  });
  EXPECT_EQ(Lista(walk), "SAO JOSE,SAO PAULO");
  walk.Run({
      {.Do = "<Down>", .Focus = "dbgConsulta"},
      {.Do = "<Down><Enter>", .Focus = "dbeCidade", .Page = "pnCadastro"},
  });
  EXPECT_EQ(form->findChild<QLineEdit*>("dbeCidade")->text(), "SAO PAULO");
  walk.Run({
      {.Do = "<Esc>", .Answer = "Não", .Focus = "dbeCidade", .Page = "pnCadastro", .Message = pergunta},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = pergunta},
      {.Do = "<F4>", .Focus = "dbeCidade", .Page = "pnCadastro"},
      {.Do = "maringá<Enter>", .Focus = "dbeCEP"},
      // Letters do not go into the postal code; an empty one is named.
      {.Do = "abc<Alt+G>", .Focus = "dbeCEP", .Page = "pnCadastro", .Message = "INF_OTHER O campo CEP é obrigatório!", .Row = ""},
      {.Do = "8700<Alt+G>", .Focus = "dbeCEP", .Message = "MSG_WAR O valor \"8700_-___\" não é válido para o campo CEP!", .Row = ""},
      {.Do = "<Home>87000000<Enter>", .Focus = "dbeIBGE"},
      {.Do = "3550O308<Enter>", .Focus = "cbEstado"},
      {.Do = "<Alt+G>", .Focus = "cbEstado", .Message = "INF_OTHER O campo ESTADO é obrigatório!", .Row = ""},
      {.Do = "p<Alt+G>", .Focus = "dbeIBGE", .Message = "MSG_WAR Já existe um cadastro com CÓD. IBGE OU BACEN 3550308!", .Row = "",
       .Png = "02-codigo-repetido.png"},
      {.Do = "<Ctrl+A>4115200<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "MARINGÁ|87000-000|PR|4115200|1"},
      {.Do = "maring<F5>", .Focus = "dbeCidade", .Page = "pnCadastro"},
      {.Do = "<Ctrl+A>maringa<Tab><Tab><Tab>", .Focus = "cbEstado", .Png = "03-alterando.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "MARINGA|87000-000|PR|4115200|1"},
      {.Do = "maring<F7>", .Answer = "Não", .Focus = "edPesquisa", .Message = "CONF_OTHER Deseja realmente excluir o cadastro?",
       .Row = "MARINGA|87000-000|PR|4115200|1"},
      {.Do = "<F7>", .Answer = "Sim", .Focus = "edPesquisa",
       .Message = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!", .Row = ""},
      {.Do = "<F8>", .Focus = "edPesquisa"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form->isVisible());
}

// As the menu opens it, the register names a foreign country from the central bank's table of the
// shared data, beside the code typed in the IBGE/BACEN field.
TEST_F(Cidades, ACityAbroadShowsItsCountrysNameBesideItsCode)
{
  auto form = Form();
  TFormDriver d(*form, 1000, 700);
  auto& pais = d.Control<QLabel>("lbPais");
  d.Click("btnIncluir");
  d.Type("dbeCidade", "buenos aires");
  d.Type("dbeCEP", "00000000");
  d.Control<QComboBox>("cbPais").setCurrentIndex(1);
  d.Type("dbeIBGE", "0639");
  EXPECT_EQ(pais.text(), "ARGENTINA");
  d.Retype("dbeIBGE", "1058");
  EXPECT_EQ(pais.text(), "BRASIL");
  d.Retype("dbeIBGE", "9999");
  EXPECT_EQ(pais.text(), "");
  d.Retype("dbeIBGE", "0639");
  auto& estado = d.Control<QComboBox>("cbEstado");
  estado.setCurrentIndex(estado.findText("PARANA"));
  d.Grab(kSaida + "pais.png");
  d.Click("imGravar");
  EXPECT_EQ(Le("SELECT PAISID || '/' || IBGE FROM CIDADE WHERE CIDADE = 'BUENOS AIRES'"), "1/0639");

  // Altered again, the city shows its country's name.
  pais.clear();
  d.Retype("edPesquisa", "BUENOS");
  d.Click("btnAlterar");
  ASSERT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_EQ(d.Control<QComboBox>("cbPais").currentText(), "Outro");
  EXPECT_EQ(pais.text(), "ARGENTINA");
}

TEST_F(Cidades, AUserWithoutTheRightSeesNoButtonToAddAlterOrDelete)
{
  struct Case {
    const char* direitos; // INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, OUTROS; null: no row
    const char* visiveis; // of btnIncluir, btnAlterar, btnDelete, btnImprimir, btnInformacao
  };
  const Case cases[] = {{nullptr, "-----"}, {"0, 1, 0, 1, 0, 0", "-A-R-"}, {"1, 0, 1, 0, 1, 0", "I-D-T"}};
  int usuario = 20;
  for (const Case& c : cases) {
    ++usuario;
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO) VALUES (" + std::to_string(usuario) + ", 'U" + std::to_string(usuario) + "')");
    if (c.direitos) Direitos(usuario, kCidades, c.direitos);
    auto form = Form(usuario);
    TFormDriver d(*form);
    std::string visiveis;
    const char* letras = "IADRT";
    int i = 0;
    for (const char* b : {"btnIncluir", "btnAlterar", "btnDelete", "btnImprimir", "btnInformacao"})
      visiveis += d.Control(b).isVisible() ? letras[i++] : (++i, '-');
    EXPECT_EQ(visiveis, c.visiveis) << (c.direitos ? c.direitos : "no row");
    // Without the right to alter a double-click on the list does nothing.
    auto& grid = d.Control<ui::TDBGrid>("dbgConsulta");
    DuploClique(grid, 0);
    TFormDriver::Process();
    EXPECT_EQ(d.Control("pnCadastro").isVisible(), c.direitos && c.visiveis[1] == 'A') << usuario;
    EXPECT_TRUE(m_msg.Shown.empty() || c.visiveis[1] == 'A');
    m_msg.Shown.clear();
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CIDADE"), "6");
}

TEST_F(Cidades, TheSearchWaitsForTheDelayAndTheListSortsAndStripes)
{
  auto form = Form(kUsuarioTotal, 80);
  TFormDriver d(*form, 1000, 700);
  d.Retype("edPesquisa", "SAO");
  // Typed faster than the delay: the list still shows the search of the empty text.
  EXPECT_EQ(Lista(d), "CURITIBA,LONDRINA,SANTOS,SAO JOSE,SAO PAULO");
  QTest::qWait(200);
  EXPECT_EQ(Lista(d), "SAO JOSE,SAO PAULO");

  d.Retype("edPesquisa", "");
  QTest::qWait(200);
  // A title click sorts the loaded rows by that column: the postal codes order them differently.
  auto& grid = d.Control<ui::TDBGrid>("dbgConsulta");
  QHeaderView* h = grid.horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
  TFormDriver::Process();
  EXPECT_EQ(Lista(d), "SAO PAULO,SANTOS,CURITIBA,LONDRINA,SAO JOSE");

  // Every second row is money green unless selected.
  d.SelectRow("dbgConsulta", 0);
  const QImage img = grid.viewport()->grab().toImage();
  const int x = grid.columnViewportPosition(3) + grid.columnWidth(3) - 4;
  auto cor = [&](int row) { return img.pixelColor(x, grid.rowViewportPosition(row) + 3); };
  EXPECT_EQ(cor(1), QColor(192, 220, 192));
  EXPECT_EQ(cor(3), QColor(192, 220, 192));
  EXPECT_NE(cor(2), QColor(192, 220, 192));
  EXPECT_NE(cor(0), QColor(192, 220, 192)); // selected
}

// Typed and gone to the list (Enter, Down or PgDown) before the delay is over: the list is searched
// at once and shows what was typed, its first row current.
TEST_F(Cidades, GoingToTheListBeforeTheDelayIsOverSearchesAtOnce)
{
  for (const char* tecla : {"<Enter>", "<Down>", "<PgDown>"}) {
    SCOPED_TRACE(tecla);
    auto form = Form(kUsuarioTotal, 60000);
    quelvar::testing::TKeyboardWalk walk(*form, Sondas(""), "registers/Cidades/atraso");
    walk.Run({{.Do = "sao", .Focus = "edPesquisa"}});
    EXPECT_EQ(Lista(walk), "CURITIBA,LONDRINA,SANTOS,SAO JOSE,SAO PAULO") << "still waiting for the delay";
    walk.Run({{.Do = tecla, .Focus = "dbgConsulta"}});
    EXPECT_EQ(Lista(walk), "SAO JOSE,SAO PAULO");
    auto* grade = form->findChild<ui::TDBGrid*>("dbgConsulta");
    EXPECT_EQ(grade->currentIndex().row(), 0);
  }
}

TEST_F(Cidades, APickerShowsTheSelectionGroupAndHandsTheCityOver)
{
  struct Case {
    int retorno;
    const char* como; // "grid" double-click or the "imSelecionar" image
  };
  const Case cases[] = {{1, "grid"}, {2, "imSelecionar"}};
  for (const Case& c : cases) {
    auto form = Form();
    frmCidades = form.get();
    std::string entregue;
    form->SetRetornoCidade(c.retorno, [&](int r, int, const std::string& cidade) {
      entregue = std::to_string(r) + ":" + cidade;
    });
    TFormDriver d(*form);
    EXPECT_TRUE(d.Control("gbSeleciona").isVisible());
    EXPECT_FALSE(d.Control("gbSuperior").isVisible());
    EXPECT_FALSE(d.Control("pnInferior").isVisible());
    d.Retype("edPesquisa", "SANTOS");
    d.SelectRow("dbgConsulta", 0);
    if (std::string(c.como) == "grid") DuploClique(d.Control<ui::TDBGrid>("dbgConsulta"), 0);
    else d.Click("imSelecionar");
    EXPECT_EQ(entregue, std::to_string(c.retorno) + ":SANTOS") << c.como;
    EXPECT_FALSE(form->isVisible()) << c.como;
    EXPECT_EQ(form->ModalResult(), ui::mrOk) << c.como;
    // Closing cleared the program's variable, so the caller's release finds nothing to free.
    EXPECT_EQ(frmCidades, nullptr) << c.como;
    EXPECT_FALSE(d.Control("pnCadastro").isVisible()) << c.como;
  }
}

TEST_F(Cidades, OpenedModallyItClosesWithEscAndReleasesItself)
{
  TCadastroTela t;
  t.dm = m_dm.get();
  t.Mensagem = &m_msg;
  t.Relatorio = &m_relatorio;
  t.Contexto.User = kUsuarioTotal;
  QPointer<TfrmCidades> aberto;
  std::string lista;
  QTimer::singleShot(0, [&] {
    aberto = frmCidades;
    ASSERT_NE(frmCidades, nullptr);
    lista = std::to_string(frmCidades->Cidades().cdsPesquisa.RecordCount());
    QTest::keyClick(frmCidades, Qt::Key_Escape);
  });
  EXPECT_EQ(MostraCidades(nullptr, t), ui::mrCancel);
  EXPECT_EQ(lista, "5");
  EXPECT_EQ(frmCidades, nullptr);
  // Closing saved the user's layout of the list.
  EXPECT_TRUE(std::filesystem::exists(m_exe.Dir() + "/Config/1frmCidadesdbgConsulta.ini"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(aberto.isNull());
}

} // namespace

}  // namespace cidades_teste
