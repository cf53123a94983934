// The people register on screen, tried as a new user would with the keyboard alone: a new person
// with the company's defaults, the address from the CEP at a local fake service, every refusal of a
// careless typist with its message and focus, the store and the list by the new name; PNGs of both
// panels and of every tab are kept in the test output.

#include "registers/people/uPessoas.h"

#include "registers/people/tests/uPessoasTestSupport.h"

#include "core/lookups/REVuCEP.h"

#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace pessoas_teste {

using namespace pessoas_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::ScreenFit;
using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;

namespace {

const std::string kViaCep = "{\"cep\":\"80010-000\",\"logradouro\":\"Rua XV de Novembro\",\"complemento\":\"\","
                            "\"bairro\":\"Centro\",\"localidade\":\"Curitiba\",\"uf\":\"PR\",\"ibge\":\"4106902\"}";

class PessoasTela : public TPessoasBase {
protected:
  PessoasTela() : m_cep(TTestHttpsServer::TOptions{.Tls = false})
  {
    EnsureApplication();
    for (const TREVuCEPServico& s : ServicosCEP()) m_dm->REVuCEP1.SetHost(s.Nome, m_cep.Url(""));
    m_dm->REVuCEP1.SetWebService(TREVuCEPWebService::wsViaCep);
    m_cep.SetDefaultReply({200, kViaCep, "application/json; charset=utf-8"});
  }
  std::unique_ptr<TfrmPessoas> Form()
  {
    TPessoasTela t;
    t.Cadastro.dm = m_dm.get();
    t.Cadastro.Mensagem = &m_msg;
    t.Cadastro.Relatorio = &m_rel;
    t.Cadastro.Contexto.User = kUsuarioTotal;
    t.Cadastro.Contexto.Empresa = 1;
    t.Cadastro.Contexto.RazaoSocial = "MATRIZ LTDA";
    t.Cadastros = m_cadastros.get();
    t.Config = &Config;
    return std::make_unique<TfrmPessoas>(nullptr, t);
  }
  // The NOME column as the grid shows it.
  static std::string Lista(const QWidget& form)
  {
    auto* g = form.findChild<ui::TDBGrid*>("dbgConsulta");
    std::string out;
    for (int r = 0; g && r < g->Model().rowCount(); ++r) out += (out.empty() ? "" : ",") + g->Model().CellText(r, 1).toStdString();
    return out;
  }
  TTestHttpsServer m_cep;
};

const char* kLinha = "SELECT NOME || '|' || CPFCNPJ || '|' || CEP || '|' || ENDERECO || '|' || NUMERORUA || '|' || "
                     "BAIRRO || '|' || CIDADE || '|' || CONTRIBUINTEICMS || '|' || ISENTO FROM PESSOAS";

TEST_F(PessoasTela, ANewUserStoresAPersonWithTheCompanyDefaultsAndFindsItByName)
{
  Configura("PESSOA_CONTRIBUINTEICMS", 2);
  Configura("CLI_UTILIZA_FOTO", 1);
  Pessoa(25, "MARIA", "ENDERECO='RUA A'");
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(kLinha + std::string(" WHERE NOME STARTING 'JOAO'")), "registers/Pessoas/novo");
  const std::string cidade = m_cidade;
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-consulta.png"},
      {.Do = "<F4>", .Focus = "dbedNome", .Page = "pnCadastro", .Png = "02-dados-basicos.png"},
      {.Do = "joao da silva<Enter>", .Focus = "dbedApelido"},
      // Letters do not go into the CPF.
      {.Do = "<Enter>529x982abc24725<Enter>", .Focus = "dbedRG"},
      {.Do = "<Alt+P>", .Focus = "dbedCEP"},
      {.Do = "80010000<Alt+B>", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "dbedNumero", .Message = "INF_OTHER O campo NUMERO é obrigatório!", .Row = ""},
      {.Do = "123<Alt+T>", .Page = "tsContato", .Png = "03-contato.png"},
      {.Do = "<Alt+F>", .Page = "tsFamiliares", .Png = "04-familiares.png"},
      {.Do = "<Alt+O>", .Page = "tsOutros", .Png = "05-outros.png"},
      {.Do = "<Alt+M>", .Page = "tsComercializacao", .Png = "06-comercializacao.png"},
      {.Do = "<Alt+E>", .Page = "tsMensalidades", .Png = "07-mensalidades.png"},
      {.Do = "<Alt+D><Alt+R><Alt+U>", .Page = "tsFuncionario", .Png = "08-funcionario.png"},
      {.Do = "<Alt+N>", .Page = "tsBonus", .Png = "09-bonus.png"},
      {.Do = "<Alt+G>", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "JOAO DA SILVA|52998224725|80010000|RUA XV DE NOVEMBRO|123|CENTRO|" + cidade + "|2|1",
       .Png = "10-gravado.png"},
  });
  EXPECT_EQ(form->findChild<QLineEdit*>("edPesquisa")->text().toStdString(), "JOAO DA SILVA");
  EXPECT_EQ(Lista(*form), "JOAO DA SILVA");
  EXPECT_EQ(m_cep.Received().size(), 1u);

  // F9 opens the person's prints under their button; its letter runs an item for the listed person.
  walk.Run({{.Do = "<F9>", .Page = "pmRelatorios"}});
  auto* relatorios = form->findChild<QMenu*>("pmRelatorios");
  ASSERT_NE(relatorios, nullptr);
  relatorios->grab().save(QString::fromStdString(std::string(QUELVAR_TEST_OUTPUT) +
                                                 "/registers/Pessoas/novo/11-relatorios.png"));
  m_rel.Impressos.clear();
  m_rel.Variaveis.clear();
  QTest::keyClick(relatorios, Qt::Key_A);
  ASSERT_EQ(m_rel.Impressos.size(), 1u);
  EXPECT_EQ(m_rel.Impressos[0].first, "listadebitos");
  ASSERT_EQ(m_rel.Variaveis[0].size(), 1u);
  EXPECT_EQ(m_rel.Variaveis[0][0].first, "IDPESSOA");
  EXPECT_EQ(m_rel.Variaveis[0][0].second.AsString(), Le("SELECT CODIGO FROM PESSOAS WHERE NOME = 'JOAO DA SILVA'"));
  EXPECT_FALSE(relatorios->isVisible());
}

TEST_F(PessoasTela, EachInvalidInputGivesItsMessageAndFocusAndStoresNothing)
{
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(kLinha), "registers/Pessoas/recusas");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedNome", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "edCidade", .Message = "INF_OTHER O campo CIDADE é obrigatório!", .Row = ""},
      {.Do = "<Alt+P>80010000<Alt+B><Alt+G>", .Focus = "dbedNome", .Message = "INF_OTHER O campo NOME é obrigatório!",
       .Row = ""},
      {.Do = "ana<Alt+P><Ctrl+A>8001000<Alt+G>", .Focus = "dbedCEP", .Message = "INF_OTHER CEP Inválido!!!", .Row = ""},
      // A failed check on another tab brings the first one forward with the focus on the field.
      {.Do = "0<Alt+T><Alt+G>", .Focus = "dbedCPF", .Page = "dbedCPF", .Message = "ERR_OTHER CPF inválido!", .Row = "",
       .Png = "cpf-invalido.png"},
      {.Do = "12345678900<Alt+G>", .Focus = "dbedCPF", .Message = "ERR_OTHER CPF inválido!", .Row = ""},
      {.Do = "<Ctrl+A>52998224725<Alt+G>", .Focus = "dbedNumero", .Message = "INF_OTHER O campo NUMERO é obrigatório!",
       .Row = ""},
  });
  // Every typed value is still there.
  EXPECT_EQ(form->findChild<QLineEdit*>("dbedNome")->text().toStdString(), "ANA");
  EXPECT_EQ(form->findChild<QLineEdit*>("dbedCEP")->text().toStdString(), "80010000");
  EXPECT_EQ(form->findChild<QLineEdit*>("dbedCPF")->text().toStdString(), "52998224725");
  EXPECT_EQ(form->findChild<QLineEdit*>("edCidade")->text().toStdString(), "CURITIBA");
}

// On a real 1024x768 screen the window cannot grow past the screen as an offscreen picture does: the
// search panel, the editor and each of its tabs fit whole, no label cut, no sideways scrolling. The
// screen's own font is larger than the offscreen one (12 points where offscreen has 9), so the form
// is laid out with it.
TEST_F(PessoasTela, BothPanelsAndEveryTabFitTheScreen)
{
  const QFont antes = QApplication::font();
  QFont tela = antes;
  tela.setPointSize(12);
  QApplication::setFont(tela);
  struct TRestaura {
    QFont f;
    ~TRestaura() { QApplication::setFont(f); }
  } restaura{antes};
  auto form = Form();
  // The size it opens at, and the smallest its layout allows, before it is first shown.
  const std::vector<std::string> abre = ScreenFit(*form);
  EXPECT_TRUE(abre.empty()) << abre.front();
  TKeyboardWalk walk(*form, Sondas(kLinha), "registers/Pessoas/tela");
  auto cabe = [&](const std::string& onde) {
    walk.Picture(onde + ".png");
    const std::vector<std::string> p = ScreenFit(*form);
    std::string texto;
    for (const std::string& s : p) texto += s + "; ";
    EXPECT_TRUE(p.empty()) << onde << ": " << texto;
  };
  cabe("consulta");
  walk.Run({{.Do = "<F4>", .Page = "pnCadastro"}});
  auto* abas = form->findChild<QTabWidget*>("pcCadastro");
  ASSERT_NE(abas, nullptr);
  for (int i = 0; i < abas->count(); ++i) {
    abas->setCurrentIndex(i);
    quelvar::testing::TFormDriver::Process();
    cabe(abas->widget(i)->objectName().toStdString());
  }
}

// The users register picks its person here: the list searched, Enter on the chosen row hands its code
// and name over and closes the picker, which offers no delete or print.
TEST_F(PessoasTela, AsPickerEnterHandsTheChosenPersonToTheUsersRegister)
{
  Pessoa(25, "MARIA");
  Pessoa(26, "MARCOS");
  auto form = Form();
  form->Pessoas().TipoRetorno = TRetornoPessoa::trcUsuarios;
  std::vector<std::string> recebidas;
  form->Pessoas().OnSeleciona = [&](const TSelecaoPessoa& s) {
    std::string r = s.Formulario;
    for (const TEscrita& e : s.Escritas) r += " " + e.Destino + "=" + e.Valor.AsString();
    recebidas.push_back(r);
  };
  TKeyboardWalk walk(*form, Sondas(kLinha), "registers/Pessoas/selecao");
  const std::string pergunta = "CONF_OTHER Deseja cancelar este cadastro? O que foi digitado não será gravado.";
  walk.Run({
      // A person can be added without leaving the pick; here the user gives it up.
      {.Do = "<Alt+I>", .Focus = "dbedNome", .Page = "pnCadastro"},
      {.Do = "<Esc>", .Answer = "Sim", .Focus = "edPesquisa", .Page = "gbSeleciona", .Message = pergunta},
      {.Do = "marc", .Focus = "edPesquisa", .Page = "gbSeleciona", .Png = "selecao.png"},
      {.Do = "<Down>", .Focus = "dbgConsulta"},
  });
  EXPECT_FALSE(form->findChild<QWidget*>("btnDelete")->isVisible());
  EXPECT_EQ(Lista(*form), "MARCOS");
  walk.Run({{.Do = "<Enter>"}});
  EXPECT_EQ(recebidas, std::vector<std::string>{"frmUsuarios dbedPessoa=26 edPessoa=MARCOS"});
  EXPECT_EQ(form->ModalResult(), ui::mrOk);
}

} // namespace

}  // namespace pessoas_teste
