#include "menu/uUsuarios.h"

#include "menu/tests/uUsuariosTestSupport.h"

#include "core/screens/uLoginLogic.h"

#include "registers/search/uBuscas.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace usuarios_teste {

using namespace usuarios_test;
using quelvar::testing::TFormDriver;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/uUsuarios/";

QString Celula(TFormDriver& d, const char* grade, int linha, int coluna)
{
  QTableWidgetItem* item = d.Control<QTableWidget>(grade).item(linha, coluna);
  return item ? item->text() : QString("<vazia>");
}

}  // namespace

TEST(uUsuarios, EntersAUserWithHisListsThroughTheScreen)
{
  quelvar::testing::EnsureApplication();
  UsuariosFixture f;
  // The administrator may add and alter users, not delete them.
  f.DireitosDoAdministrador("1, 1, 0, 1, 1, 1");
  TfrmUsuarios form(nullptr, *f.logic);
  TFormDriver d(form, 1000, 720);
  EXPECT_TRUE(d.Control<QPushButton>("btnIncluir").isVisible());
  EXPECT_FALSE(d.Control<QPushButton>("btnApagar").isVisible());
  EXPECT_TRUE(d.Control<QPushButton>("btnClonar").isVisible());

  d.Click("btnIncluir");
  ASSERT_TRUE(form.EmEdicao());
  d.Type("edUsuario", "carlos");
  d.Type("edSenha", "abc");
  d.Type("edIDPessoa", "11");
  d.PressOn("edIDPessoa", Qt::Key_Tab);
  EXPECT_EQ(d.Control<QLineEdit>("edPessoa").text(), "JOSE SOUZA");
  d.Click("chkPERMITESEMSENHA");
  d.Click("chkPROD_EXIBEPANELPRECOS");  // off: its three options go off and are locked
  EXPECT_FALSE(d.Control<QCheckBox>("chkPROD_EXIBECUSTOS").isEnabled());
  EXPECT_FALSE(d.Control<QCheckBox>("chkPROD_EXIBECUSTOS").isChecked());
  d.Grab(kSaida + "usuarios-dados.png");

  auto& abas = d.Control<QTabWidget>("pgcRegistro");
  abas.setCurrentIndex(1);
  d.Control<QListWidget>("lstMenu").item(1)->setCheckState(Qt::Checked);
  abas.setCurrentIndex(2);
  auto& cadastros = d.Control<QTableWidget>("grdCadastros");
  ASSERT_GT(cadastros.rowCount(), 0);
  d.Click("chkTodosOUTROS");
  d.Click("chkTodosOUTROS");  // ticked, then cleared: the whole column
  cadastros.item(0, 4)->setCheckState(Qt::Unchecked);  // no deleting on the highest register code
  EXPECT_EQ(cadastros.item(0, 4)->text(), "Bloqueado");
  EXPECT_EQ(cadastros.item(cadastros.rowCount() - 1, 7)->checkState(), Qt::Unchecked);
  d.Grab(kSaida + "usuarios-cadastros.png");
  abas.setCurrentIndex(5);
  d.Control<QComboBox>("cbAtalho").setCurrentIndex(14);
  d.Click("btnAddAtalho");
  d.Click("btnAddAtalho");
  EXPECT_EQ(f.seam.MessageTexts().back(), "Atalho já adicionado!");
  EXPECT_EQ(Celula(d, "grdAtalhos", 0, 1), "PDV");
  abas.setCurrentIndex(7);
  d.Type("edCFOP", "9");
  d.Click("btnAddCFOP");
  EXPECT_EQ(Celula(d, "grdCFOPs", 0, 1), "5102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS");
  d.Grab(kSaida + "usuarios-cfops.png");

  d.Click("btnGravar");
  ASSERT_FALSE(form.EmEdicao()) << f.seam.MessageTexts().back();
  EXPECT_EQ(f.seam.MessageTexts().back(), "Registro inserido com sucesso!");
  const std::string id = f.Valor("SELECT CODIGO FROM USUARIOS WHERE USUARIO = 'CARLOS'");
  EXPECT_EQ(f.Valor("SELECT PERMITESEMSENHA || PROD_EXIBEPANELPRECOS || PROD_EXIBECUSTOS FROM USUARIOS WHERE CODIGO = " + id),
            "100");
  EXPECT_TRUE(ConfereSenha(f.Valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = " + id), "ABC").Confere);
  EXPECT_EQ(f.Valor("SELECT ATIVO FROM USUARIOS_TABELA WHERE CAMPO = 'APessoas1' AND IDUSUARIOS = " + id), "1");
  EXPECT_EQ(f.Valor("SELECT DELETAR FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = " + id +
                    " AND IDCONFIGCAD = (SELECT MAX(IDCADASTRO) FROM CONFIG_CADASTROS)"),
            "0");
  EXPECT_EQ(f.Valor("SELECT SUM(OUTROS) || '/' || (SUM(INCLUIR) - COUNT(*)) FROM USUARIOS_CADASTRO WHERE IDUSUARIOS = " + id),
            "0/0");
  EXPECT_EQ(f.Valor("SELECT IDATALHO FROM USUARIOS_ATALHOS WHERE IDUSUARIO = " + id), "14");
  EXPECT_EQ(f.Valor("SELECT IDCFOP FROM USUARIO_CFOPS WHERE IDUSUARIO = " + id), "9");
  // The administrator of the demonstration, linked to his person, is listed first.
  ASSERT_EQ(d.Control<QTableWidget>("grdUsuarios").rowCount(), 2);
  EXPECT_EQ(Celula(d, "grdUsuarios", 0, 1) + "/" + Celula(d, "grdUsuarios", 0, 2), "ADMIN/ADMINISTRADOR");
  EXPECT_EQ(Celula(d, "grdUsuarios", 1, 1), "CARLOS");
  d.Grab(kSaida + "usuarios-lista.png");
  EXPECT_FALSE(d.Control<QPushButton>("btnApagar").isVisible());

  // Opened again, the screen shows what was saved.
  d.Control<QTableWidget>("grdUsuarios").selectRow(1);
  d.Click("btnAlterar");
  ASSERT_TRUE(form.EmEdicao());
  EXPECT_EQ(d.Control<QLineEdit>("edUsuario").text(), "CARLOS");
  EXPECT_TRUE(d.Control<QCheckBox>("chkPERMITESEMSENHA").isChecked());
  EXPECT_EQ(d.Control<QTableWidget>("grdAtalhos").rowCount(), 1);
  d.Click("btnCancela");
  EXPECT_FALSE(form.EmEdicao());
}

TEST(uUsuarios, ListAndDetailsPrintThroughTheReportRunner)
{
  quelvar::testing::EnsureApplication();
  UsuariosFixture f;
  f.DireitosDoAdministrador("1, 1, 1, 1, 1, 1");
  TUsuarioCadastro u = f.Maria();
  ASSERT_TRUE(f.logic->Grava(u));
  // The customer's own templates, beside the executable (no report base folder is set).
  const std::string pasta = f.exe.Dir() + "/relatorios/personalizados/";
  std::filesystem::create_directories(pasta);
  const std::string banda = "<masterData dataset=\"USUARIOS\" height=\"8\"><text left=\"0\" width=\"180\" height=\"6\">";
  WriteFileBytes(pasta + "usuarios.qrt", "<report name=\"U\"><page size=\"A4\"/>" + banda +
                                             "LISTA [USUARIOS.\"LOGIN\"] [USUARIOS.\"PESSOAS\"]</text></masterData></report>");
  WriteFileBytes(pasta + "detalhe_usuarios.qrt", "<report name=\"D\"><page size=\"A4\"/>" + banda +
                                                     "DETALHE [USUARIOS.\"USUARIO\"] dias [USUARIOS.\"DIASVENCIMENTO\"]"
                                                     "</text></masterData></report>");
  f.exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + f.base.Path() + "\nEMPRESA=1\n[CONFIG]\nLetraMapea=\n");
  f.dm->configini = std::make_unique<TMemIniFile>(f.exe.Ini());
  TRelatorio rel(*f.dm);
  std::vector<std::string> pdfs;
  rel.Saida = [&](const report::TPreparedReport& p, const report::TPrintOptions&) {
    pdfs.push_back(kSaida + "impressao-" + std::to_string(pdfs.size() + 1) + ".pdf");
    report::ExportPdf(p, pdfs.back());
  };
  TfrmUsuarios form(nullptr, *f.logic, &rel);
  TFormDriver d(form, 1000, 720);
  d.Click("btnListagens");
  // The administrator comes first, then Maria.
  d.Control<QTableWidget>("grdUsuarios").selectRow(1);
  d.Click("btnDetalhes");
  ASSERT_EQ(pdfs.size(), 2u) << (f.seam.MessageTexts().empty() ? "" : f.seam.Shown().back().Text + " " + f.seam.Shown().back().Details);
  const std::string lista = quelvar::testing::PdfText(pdfs[0], true);
  const std::string detalhe = quelvar::testing::PdfText(pdfs[1], true);
  EXPECT_NE(lista.find("LISTA MARIA MARIA DA SILVA"), std::string::npos) << lista;
  EXPECT_NE(detalhe.find("DETALHE MARIA dias 30"), std::string::npos) << detalhe;
}

// The register worked with the keyboard alone, as an administrator makes a cashier: a login taken
// already, a person that does not exist, the missing password, Esc while typing, the list by Enter,
// the delete by F7.
TEST(uUsuarios, AKeyboardWalkMakesACashierThroughEveryRefusal)
{
  quelvar::testing::EnsureApplication();
  UsuariosFixture f;
  f.DireitosDoAdministrador("1, 1, 1, 1, 1, 1");
  TfrmUsuarios form(nullptr, *f.logic);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(f.seam);
  probes.Row = [&f] {
    const std::string v = f.Valor("SELECT USUARIO || '|' || IDPESSOA || '|' || ATIVO FROM USUARIOS WHERE USUARIO <> 'ADMIN'");
    return v == "<null>" ? std::string() : v;
  };
  quelvar::testing::TKeyboardWalk walk(form, probes, "uUsuarios/walk");
  auto& lista = *form.findChild<QTableWidget*>("grdUsuarios");
  ASSERT_EQ(lista.rowCount(), 1);
  EXPECT_EQ(lista.item(0, 1)->text() + "/" + lista.item(0, 2)->text(), "ADMIN/ADMINISTRADOR");
  const std::string pergunta = "CONF Deseja cancelar este cadastro? O que foi digitado não será gravado.";
  walk.Run({
      {.Do = "<F4>", .Focus = "edUsuario", .Page = "pnRegistro"},
      {.Do = "admin<Alt+G>", .Focus = "edUsuario", .Message = "INF Já existe um usuário com o login ADMIN!", .Row = ""},
      {.Do = "<Ctrl+A>caixa1<Enter><Enter><Enter>9x9<Alt+G>", .Focus = "edIDPessoa",
       .Message = "INF A pessoa 99 não está cadastrada!", .Row = ""},
      {.Do = "<Ctrl+A>10<Enter>", .Focus = "edDias"},
      {.Do = "<Alt+G>", .Focus = "edSenha", .Message = "INF O campo SENHA é obrigatório!", .Row = "", .Png = "01-senha.png"},
      {.Do = "1234<Esc>", .Answer = "Não", .Focus = "edSenha", .Page = "pnRegistro", .Message = pergunta, .Row = ""},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnLista", .Message = "INF Registro inserido com sucesso!",
       .Row = "CAIXA1|10|1", .Png = "02-lista.png"},
      {.Do = "cai<Enter>", .Focus = "grdUsuarios"},
      {.Do = "<Enter>", .Focus = "edUsuario", .Page = "pnRegistro"},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "pnLista", .Message = pergunta},
      {.Do = "cai<F7>", .Answer = "Sim", .Focus = "edPesquisa",
       .Message = "CONF Deseja realmente excluir o cadastro? | INF Registro excluído com sucesso!", .Row = ""},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form.isVisible());
}

// The person is picked in the people register (F3 in the code, or the button beside it); a pick
// given up leaves the typed code.
TEST(uUsuarios, PicksTheUsersPersonInThePeopleRegister)
{
  quelvar::testing::EnsureApplication();
  UsuariosFixture f;
  f.DireitosDoAdministrador("1, 1, 0, 1, 1, 1");
  TfrmUsuarios form(nullptr, *f.logic);
  bool escolhe = true;
  int pedidos = 0;
  form.SelecionaPessoa = [&](int& codigo, std::string& nome) {
    ++pedidos;
    if (!escolhe) return false;
    codigo = 11;
    nome = "JOSE SOUZA";
    return true;
  };
  TFormDriver d(form, 1000, 720);
  d.Click("btnIncluir");
  d.PressOn("edIDPessoa", Qt::Key_F3);
  EXPECT_EQ(d.Control<QLineEdit>("edIDPessoa").text() + "|" + d.Control<QLineEdit>("edPessoa").text(), "11|JOSE SOUZA");
  escolhe = false;
  d.Retype("edIDPessoa", "7");
  d.Click("btnPessoa");
  EXPECT_EQ(d.Control<QLineEdit>("edIDPessoa").text().toStdString(), "7");
  EXPECT_EQ(pedidos, 2);
}

// An operation is given to a new user from the keyboard: F3 in the operation box opens the search of
// the operations a user may be given (the demo's sale, PIX and card operations, not the term sale),
// the typed name is chosen with Enter, and Tab and Space add it to the user's list.
TEST(uUsuarios, AKeyboardWalkChoosesAnOperationForAUserThroughTheSearch)
{
  quelvar::testing::EnsureApplication();
  UsuariosFixture f;
  f.DireitosDoAdministrador("1, 1, 1, 1, 1, 1");
  db::ClientDataSet config;
  config.CreateDataSet({{"G_DELAYBUSCAS", db::TFieldType::ftInteger}});
  config.Append();
  config.FieldByName("G_DELAYBUSCAS").AsInteger(300);
  config.Post();
  TBuscasTela buscas;
  buscas.dm = f.dm.get();
  buscas.Mensagem = &f.mensagem;
  buscas.Config = &config;
  buscas.Contexto.Empresa = 1;
  TfrmUsuarios form(nullptr, *f.logic);
  std::string listadas;
  form.AbreBusca = [&](TTipoBusca busca, const std::function<void(const TSelecaoBusca&)>& recebe) {
    TOrigemBusca origem;
    origem.UsuariosAberto = true;
    MostraBuscas(&form, buscas, busca, TTipoRetorno::trUsuarios, [&](const TSelecaoBusca& s) {
      recebe(s);
    }, origem);
  };
  // What the search lists when it opens, read while it is up.
  QTimer espia;
  QObject::connect(&espia, &QTimer::timeout, [&] {
    if (!frmBuscas || !listadas.empty()) return;
    db::ClientDataSet& l = frmBuscas->Logic().cdsConsulta;
    for (int r = 1; l.Active() && r <= l.RecordCount(); ++r)
      listadas += (listadas.empty() ? "" : ",") + l.ValueAt(r, "DESCRICAO").AsString();
  });
  espia.start(20);
  quelvar::testing::TWalkProbes probes = quelvar::testing::ScriptedProbes(f.seam);
  probes.Row = [&form] {
    auto* g = form.findChild<QTableWidget*>("grdOperacoes");
    std::string out;
    for (int r = 0; r < g->rowCount(); ++r)
      out += (out.empty() ? "" : ",") + g->item(r, 0)->text().toStdString() + "|" + g->item(r, 1)->text().toStdString();
    return out + " [" + form.findChild<QLineEdit*>("edOperacao")->text().toStdString() + "|" +
           form.findChild<QLineEdit*>("edtDescOperacoes")->text().toStdString() + "]";
  };
  quelvar::testing::TKeyboardWalk walk(form, probes, "uUsuarios/operacao");
  walk.Run({
      {.Do = "<F4>", .Focus = "edUsuario", .Page = "pnRegistro"},
      // Back from the first tab round to the last, the operations.
      {.Do = "<Ctrl+Shift+Tab>", .Focus = "edOperacao", .Page = "edOperacao", .Row = " [|]"},
      {.Do = "<F3>", .Focus = "edPesquisa", .Png = "01-busca.png"},
      {.Do = "pix", .Focus = "edPesquisa", .Png = "02-digitado.png"},
      {.Do = "<Enter>", .Focus = "edOperacao", .Page = "edOperacao", .Row = " [2|PIX]", .Png = "03-escolhida.png"},
      {.Do = "<Tab>", .Focus = "btnAddOperacao"},
      {.Do = "<Space>", .Focus = "btnAddOperacao", .Row = "2|PIX [|]", .Png = "04-adicionada.png"},
  });
  EXPECT_EQ(listadas, "VENDA A VISTA,PIX,CARTAO DE DEBITO,CARTAO DE CREDITO");
  EXPECT_EQ(form.recBuscaOperacoes.CODIGO + "|" + form.recBuscaOperacoes.DESCRICAO, "2|PIX");
  EXPECT_EQ(frmBuscas, nullptr);
}

}  // namespace usuarios_teste
