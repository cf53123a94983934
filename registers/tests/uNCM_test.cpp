// The NCM register on screen: the IBPT figures typed into their edits are stored, the tax rule is
// chosen on the lookup panel, a failed check keeps the user on the panel, and the list and details
// print through the program's templates. PNGs of the register page and the lookup are kept.

#include "registers/uNCM.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace ncm_teste {

using namespace cadastro_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::TFormDriver;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/registers/NCM/";

class NCM : public TCadastroBase {
protected:
  NCM() : m_relatorio(m_service, m_exe.Dir() + "/", {std::string(QUELVAR_SOURCE_DIR) + "/registers/reports"}, {})
  {
    EnsureApplication();
    std::filesystem::create_directories(kSaida);
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (5, '000', 'VENDA TRIBUTADA')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (6, '060', 'VENDA COM ST')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (7, '040', 'ISENTA')");
    Run("INSERT INTO NCM (DESCRICAO, NCM, UFTABELA) VALUES ('CERVEJA DE MALTE', '22030000', 'PR')");
  }
  std::unique_ptr<TfrmNCM> Form()
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_relatorio;
    t.Contexto.User = kUsuarioTotal;
    t.Contexto.Empresa = 1;
    return std::make_unique<TfrmNCM>(nullptr, t);
  }

  report::TReportService m_service;
  TRelatorioCadastro m_relatorio;
};

TEST_F(NCM, TypedFiguresAndTheChosenRuleAreStored)
{
  auto form = Form();
  TFormDriver d(*form, 1000, 900);
  EXPECT_EQ(form->Caption(), "Cadastro de NCM");
  d.Click("btnIncluir");
  ASSERT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_EQ(d.FocusedName(), "dbedDescricao");
  EXPECT_EQ(d.Control<QLineEdit>("dbedTributacao").text(), "0");

  // A failed check keeps the panel, the typed text and focuses the field.
  d.Type("dbedDescricao", "refrigerantes");
  d.Click("imGravar");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER O campo NCM é obrigatório!"});
  EXPECT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_EQ(d.FocusedName(), "dbedNCM");
  EXPECT_EQ(d.Control<QLineEdit>("dbedDescricao").text(), "REFRIGERANTES");

  d.Type("dbedNCM", "22021000");
  d.Type("dbedUFTabela", "pr");
  d.Type("dbedTributoNac", "13,45");
  d.Type("dbedTributoImp", "1.234,5");
  d.Type("dbedVigenciaI", "01012025");
  d.Type("dbedVersaoTabela", "24.2.A");

  // The rule lookup: opened with the description typed beside the code.
  d.Type("edDescricao", "venda");
  d.Click("btnTributacao");
  ASSERT_TRUE(d.Control("pnBuscaTributacao").isVisible());
  EXPECT_FALSE(d.Control("pnCadastro").isVisible());
  EXPECT_FALSE(d.Control("pnTicket").isEnabled());
  EXPECT_EQ(d.Control<QLineEdit>("edBuscaTributacao").text(), "VENDA");
  EXPECT_EQ(d.Control<ui::TDBGrid>("dbgBuscaTributacao").Model().rowCount(), 2);
  d.Retype("edBuscaTributacao", "COM ST");
  ASSERT_EQ(d.Cell("dbgBuscaTributacao", 0, 0), "060");
  d.Grab(kSaida + "busca.png");
  d.Click("btnConfirmar");
  EXPECT_TRUE(d.Control("pnCadastro").isVisible());
  EXPECT_TRUE(d.Control("pnTicket").isEnabled());
  EXPECT_EQ(d.Control<QLineEdit>("edDescricao").text(), "060 - VENDA COM ST");
  EXPECT_EQ(d.Control<QLineEdit>("dbedTributacao").text(), "6");
  d.Grab(kSaida + "cadastro.png");

  m_msg.Shown.clear();
  d.Click("imGravar");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_TRUE(d.Control("pnConsulta").isVisible());
  EXPECT_EQ(Le("SELECT DESCRICAO || '|' || UFTABELA || '|' || TRIBUTOESTIMADONAC || '|' || TRIBUTOESTIMADOIMP || '|' || "
               "VIGENCIAI || '|' || VERSAOTABELA || '|' || TRIBUTACAO FROM NCM WHERE NCM = '22021000'"),
            "REFRIGERANTES|PR|13.45|1234.50|2025-01-01|24.2.A|6");

  // Cancelling the lookup leaves the link as it was.
  d.Retype("edPesquisa", "2202");
  d.Click("btnAlterar");
  EXPECT_EQ(d.Control<QLineEdit>("edDescricao").text(), "060 - VENDA COM ST");
  EXPECT_EQ(d.Control<QLineEdit>("dbedTributoNac").text(), "13,45");
  d.Click("btnTributacao");
  d.Click("btnCancelar");
  EXPECT_EQ(d.FocusedName(), "edDescricao");
  d.Click("imGravar");
  EXPECT_EQ(Le("SELECT TRIBUTACAO FROM NCM WHERE NCM = '22021000'"), "6");
}

TEST_F(NCM, TheListAndTheDetailsPrintThroughTheTemplates)
{
  Run("UPDATE NCM SET TRIBUTOESTIMADONAC = 13.45, TRIBUTOESTIMADOEST = 18, VIGENCIAI = '2025-01-01' "
      "WHERE NCM = '22030000'");
  Run("INSERT INTO NCM (DESCRICAO, NCM, UFTABELA) VALUES ('AGUA MINERAL', '22011000', 'SP')");
  auto form = Form();
  TFormDriver d(*form, 1000, 700);
  m_relatorio.Opcoes().OutputFile = kSaida + "ncm.pdf";
  d.Click("btnImprimir");
  d.Retype("edPesquisa", "MALTE");
  m_relatorio.Opcoes().OutputFile = kSaida + "detalhe_ncm.pdf";
  d.Click("btnInformacao");
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
  const std::string lista = quelvar::testing::PdfText(kSaida + "ncm.pdf", true);
  for (const char* t : {"Listagem de NCM", "22011000", "AGUA MINERAL", "22030000", "13,45", "18,00"})
    EXPECT_NE(lista.find(t), std::string::npos) << t << " in:\n" << lista;
  const std::string detalhe = quelvar::testing::PdfText(kSaida + "detalhe_ncm.pdf", true);
  EXPECT_NE(detalhe.find("CERVEJA DE MALTE"), std::string::npos) << detalhe;
  EXPECT_EQ(detalhe.find("AGUA"), std::string::npos) << detalhe;
}

TEST(RelatorioCadastro, TheCustomersTemplateComesBeforeTheStandardOne)
{
  const std::string base = std::string(QUELVAR_TEST_OUTPUT) + "/registers/RelatorioCadastro/";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base + "relatorios/personalizados");
  const std::string padrao = std::string(QUELVAR_SOURCE_DIR) + "/registers/reports";
  report::TReportService service;
  TRelatorioCadastro r(service, base, {padrao}, {});
  EXPECT_EQ(r.Arquivo("cidades"), padrao + "/cidades.qrt");
  std::FILE* f = std::fopen((base + "relatorios/personalizados/cidades.qrt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<report name='x'/>", f);
  std::fclose(f);
  EXPECT_NE(r.Arquivo("cidades").find("personalizados"), std::string::npos);
  EXPECT_THROW(r.Arquivo("nao_existe"), report::EReportNotFound);
}

} // namespace

namespace {

// The register worked with the keyboard alone: a new code typed with letters in its number fields,
// the rule picked on the lookup panel, the state asked for, a code that is stored already refused,
// an alteration and a delete; Esc asks before the edit goes and the lookup's Esc only closes it.
TEST_F(NCM, AKeyboardWalkStoresAlterAndDeletesACodeThroughEveryRefusal)
{
  auto form = Form();
  quelvar::testing::TKeyboardWalk walk(
      *form,
      Sondas("SELECT DESCRICAO || '|' || NCM || '|' || TRIBUTACAO || '|' || COALESCE(CAST(TRIBUTOESTIMADONAC AS VARCHAR(20)), '') || '|' || "
             "UFTABELA FROM NCM WHERE CODIGO > 1 ORDER BY CODIGO"),
      "registers/NCM/walk");
  const std::string pergunta = "CONF_OTHER Deseja cancelar este cadastro? O que foi digitado não será gravado.";
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "refrigerante<Enter>", .Focus = "dbedNCM"},
      // Only digits go into the code, eight at most.
      {.Do = "2202abc1000999<Enter>", .Focus = "edDescricao"},
      {.Do = "venda<F2>", .Focus = "edBuscaTributacao", .Page = "pnBuscaTributacao", .Png = "01-regras.png"},
      {.Do = "<Esc>", .Focus = "edDescricao", .Page = "pnCadastro"},
      {.Do = "<F2><Down><Down><Enter>", .Focus = "edDescricao", .Page = "pnCadastro"},
      // Letters in a percentage: not taken, and nothing ends the program, neither the store nor Esc.
      {.Do = "<Enter>abc5,5<Enter>", .Focus = "dbedTributoImp"},
      {.Do = "xyz<Esc>", .Answer = "Não", .Focus = "dbedTributoImp", .Page = "pnCadastro", .Message = pergunta},
      {.Do = "<Alt+G>", .Focus = "dbedUFTabela", .Message = "INF_OTHER O UF é obrigatório!", .Row = "", .Png = "02-uf.png"},
      {.Do = "pr<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "REFRIGERANTE|22021000|6|5.50|PR"},
      // A code stored already.
      {.Do = "<F4>agua<Enter>22030000<Enter><Enter><Enter><Enter><Enter><Enter><Enter>sp<Alt+G>", .Focus = "dbedNCM",
       .Message = "MSG_WAR Já existe um cadastro com CÓDIGO NCM 22030000!", .Row = "REFRIGERANTE|22021000|6|5.50|PR"},
      {.Do = "<Ctrl+A>22011000<Alt+G>", .Focus = "edPesquisa", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "REFRIGERANTE|22021000|6|5.50|PR,AGUA|22011000|0||SP"},
      // Found by its code or by a word of its description; Enter on the list alters it.
      {.Do = "2202<Down><Enter>", .Focus = "dbedDescricao", .Page = "pnCadastro"},
      {.Do = "<Ctrl+A>refrigerante cola<Alt+G>", .Focus = "edPesquisa", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "REFRIGERANTE COLA|22021000|6|5.50|PR,AGUA|22011000|0||SP"},
      {.Do = "cola<F7>", .Answer = "Sim", .Focus = "edPesquisa",
       .Message = "CONF_OTHER Deseja realmente excluir o cadastro? | INF_OTHER Registro excluído com sucesso!",
       .Row = "AGUA|22011000|0||SP"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form->isVisible());
}

} // namespace

}  // namespace ncm_teste
