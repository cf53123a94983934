// The people register's reports menu: each item runs its template with the current person's code in
// its variables (and the person's row where it gives one), items that need rows wait for a list, and
// each tells a failure its own way.

#include "registers/people/tests/uPessoasTestSupport.h"

#include "core/documents/uRelatorio.h"

#include "platform/report/ReportOutput.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <map>

using namespace pessoas_test;

namespace {

// Variables as "NAME=value" joined with ";".
std::string Texto(const TVariaveisRelatorio& v)
{
  std::string out;
  for (const auto& [nome, valor] : v) out += (out.empty() ? "" : ";") + nome + "=" + valor.AsString();
  return out;
}

class PessoasRelatorios : public TPessoasBase {
protected:
  PessoasRelatorios()
  {
    Pessoa(25, "MARIA");
    Pessoa(26, "MARCOS");
    m_logic = Logic();
    m_logic->IDFuncionario = 50;
    m_logic->AbreTela();
  }
  // Lists the persons the text finds and stands on the last one.
  void Lista(const std::string& texto)
  {
    m_logic->rgTipo = 1;  // Nome
    m_logic->Pesquisa(texto);
    if (m_logic->cdsPesquisa.Active() && !m_logic->cdsPesquisa.IsEmpty()) m_logic->cdsPesquisa.Last();
  }
  std::unique_ptr<TfrmPessoasLogic> m_logic;
};

TEST_F(PessoasRelatorios, EachItemRunsItsTemplateWithThePersonsCode)
{
  struct Caso {
    const char* item;
    const char* modelo;
    const char* dataset;   // "" none; else its name, holding MARCOS's row
    const char* variaveis;
  };
  const Caso casos[] = {
      {"ADuplicatasemAberto1", "listadebitos", "", "IDPESSOA=26"},
      {"BDuplicatasAbertoQuitado1", "listadebitosquitados", "PESSOAS", ""},
      {"CDuplicatasVendas1", "extratodetalhadocliente", "", "vIDPESSOA=26"},
      {"DRazaodeVendas1", "vendas_pessoas", "PESSOAS", ""},
      {"EMedicoesdeServico1", "medicoes_servico", "", "IDPESSOAS=26;IDEMPRESA=1"},
      {"FDelivery1", "detalhe_deliverycliente", "", "IDPESSOAS=26"},
      {"AProdutosVinculados1", "vendas_prod_vinculado", "PADRAO", "IDFORN=26"},
      {"BEstoqueFornecedor1", "estoque_fornecedor", "", "IDFORN=26"},
      {"CProdutosComprados1", "produtosfornecedor", "", "IDPESSOAS=26;IDEMPRESA=1"},
      {"IRazaoagrupadodeProdutos1", "razao_pessoa_produto", "", "IDPESSOA=26"},
  };
  Lista("MAR");
  ASSERT_EQ(m_logic->cdsPesquisa.RecordCount(), 2);
  for (const Caso& c : casos) {
    m_rel.Impressos.clear();
    m_rel.Variaveis.clear();
    m_logic->RelatorioPessoa(c.item);
    ASSERT_EQ(m_rel.Impressos.size(), 1u) << c.item;
    EXPECT_EQ(m_rel.Impressos[0].first, c.modelo) << c.item;
    EXPECT_EQ(m_rel.Impressos[0].second.Name, c.dataset) << c.item;
    if (*c.dataset) {
      EXPECT_EQ(m_rel.Coluna(0, "NOME"), "MARCOS") << c.item;
    }
    EXPECT_EQ(Texto(m_rel.Variaveis[0]), c.variaveis) << c.item;
  }
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
  EXPECT_EQ(RelatoriosPessoa().size(), 11u);
}

// The loyalty statement covers forty years either side of today for the company and the employee.
TEST_F(PessoasRelatorios, TheLoyaltyStatementTakesTheCompanyTheEmployeeAndFortyYearsAround)
{
  Lista("MARIA");
  m_logic->RelatorioPessoa("HFidelidade1");
  ASSERT_EQ(m_rel.Impressos.size(), 1u);
  EXPECT_EQ(m_rel.Impressos[0].first, "fidelidade_creditos");
  const TDateTime hoje = Date();
  std::map<std::string, Variant> v(m_rel.Variaveis[0].begin(), m_rel.Variaveis[0].end());
  EXPECT_EQ(v.at("VAR_IDPESSOA").AsInteger(), 25);
  EXPECT_EQ(v.at("VAR_EMPRESA").AsInteger(), 1);
  EXPECT_EQ(v.at("VAR_IDEMPRESA").AsInteger(), 1);
  EXPECT_EQ(v.at("VAR_IDFUNCIONARIO").AsInteger(), 50);
  EXPECT_EQ(v.at("VAR_TIPODPL").AsInteger(), 1);
  EXPECT_DOUBLE_EQ(hoje - v.at("VAR_DATAI").AsDateTime(), 14600.0);
  EXPECT_DOUBLE_EQ(v.at("VAR_DATAF").AsDateTime() - hoje, 14600.0);
}

// On an empty list the items of a person print nothing; the others print with person 0.
TEST_F(PessoasRelatorios, OnAnEmptyListOnlyTheItemsThatNeedNoRowPrint)
{
  Lista("NINGUEM");
  ASSERT_TRUE(m_logic->cdsPesquisa.IsEmpty());
  std::string impressos;
  for (const TRelatorioPessoa& r : RelatoriosPessoa()) {
    m_rel.Impressos.clear();
    m_rel.Variaveis.clear();
    m_logic->RelatorioPessoa(r.Nome);
    if (m_rel.Impressos.empty()) continue;
    impressos += std::string(impressos.empty() ? "" : ",") + r.Modelo;
    for (const char* v : r.VariaveisPessoa) {
      for (const auto& [nome, valor] : m_rel.Variaveis[0])
        if (nome == v) { EXPECT_EQ(valor.AsInteger(), 0) << r.Nome; }
    }
  }
  EXPECT_EQ(impressos, "medicoes_servico,detalhe_deliverycliente,vendas_prod_vinculado,estoque_fornecedor,"
                       "produtosfornecedor,fidelidade_creditos");
  EXPECT_THROW(m_logic->RelatorioPessoa("ZRelatorioNenhum1"), Exception);
}

TEST_F(PessoasRelatorios, EachItemTellsAFailureItsOwnWay)
{
  class TFalha : public IRelatorioCadastro {
  public:
    void Mostra(const std::string& modelo, const report::TReportTable&, const TVariaveisRelatorio&) override
    {
      throw report::EReportError("modelo " + modelo + " com erro");
    }
  } falha;
  auto l = std::make_unique<TfrmPessoasLogic>(*m_dm, *m_cadastros, m_msg, falha, kUsuarioTotal, 1, &Config, nullptr);
  l->AbreTela();
  l->Pesquisa("MARIA");
  struct Caso {
    const char* item;
    const char* esperado;  // kind [title] message (details)
  };
  const Caso casos[] = {
      {"ADuplicatasemAberto1", "ERR_OTHER [] Ocorreu um erro! ()\n"},
      {"CDuplicatasVendas1", "ERR_OTHER [] Ocorreu um erro! (modelo extratodetalhadocliente com erro)\n"},
      {"FDelivery1", "ERR_OTHER [] modelo detalhe_deliverycliente com erro ()\n"},
      {"BEstoqueFornecedor1", "MSG_WAR [modelo estoque_fornecedor com erro] modelo estoque_fornecedor com erro ()\n"},
  };
  for (const Caso& c : casos) {
    m_msg.Shown.clear();
    l->RelatorioPessoa(c.item);
    EXPECT_EQ(m_msg.Describe(), c.esperado) << c.item;
  }
  m_msg.Shown.clear();
  EXPECT_THROW(l->RelatorioPessoa("HFidelidade1"), report::EReportError);
  EXPECT_TRUE(m_msg.Shown.empty());
}

// In the program a register's print goes through the report runner every screen shares: the template
// sees the variables and the rows the register gives, and a second print sees its own values, none
// left over from the first or from what another screen set before.
TEST_F(PessoasRelatorios, TheProgramsRunnerHandsTheTemplateTheGivenVariablesAndRows)
{
  quelvar::testing::EnsureApplication();
  const std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/registers/Pessoas/relatorio/";
  ForceDirectories(saida);
  ForceDirectories(m_exe.Dir() + "/relatorios");
  WriteFileBytes(m_exe.Dir() + "/relatorios/ficha.qrt",
                 "<report name=\"R\"><page size=\"A4\"/><reportTitle height=\"10\">"
                 "<text left=\"0\" top=\"0\" width=\"180\" height=\"6\">pessoa [IDPESSOA] de [TITULO] em "
                 "[DATETOSTR(DIA)]</text></reportTitle>"
                 "<masterData dataset=\"PESSOAS\" height=\"8\"><text left=\"0\" top=\"0\" width=\"180\" "
                 "height=\"6\">linha [PESSOAS.\"NOME\"]</text></masterData></report>");
  TRelatorio runner(*m_dm);
  std::string pdf;
  runner.Saida = [&](const report::TPreparedReport& p, const report::TPrintOptions&) { report::ExportPdf(p, pdf); };
  TRelatorioCadastroPrograma programa(runner);
  runner.VariavelRel("TITULO", Variant("OUTRA TELA"));

  struct Caso {
    const char* nome;
    TVariaveisRelatorio variaveis;
    const char* pessoa;     // the row handed under PESSOAS
    const char* esperado;   // what the print shows
  };
  const Caso casos[] = {
      {"primeira", {{"IDPESSOA", Variant(26)}, {"TITULO", Variant("CLIENTES")}, {"DIA", Variant::Date(EncodeDate(2026, 3, 5))}},
       "MARCOS", "pessoa 26 de CLIENTES em 05/03/2026"},
      {"segunda", {{"IDPESSOA", Variant(25)}, {"TITULO", Variant("FORNECEDORES")}, {"DIA", Variant::Date(EncodeDate(2026, 12, 1))}},
       "MARIA", "pessoa 25 de FORNECEDORES em 01/12/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    pdf = saida + c.nome + ".pdf";
    report::TReportTable t;
    t.Name = "PESSOAS";
    t.Fields = {"NOME"};
    t.AddRow({Variant(c.pessoa)});
    programa.Mostra("ficha", t, c.variaveis);
    EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
    const std::string texto = quelvar::testing::PdfText(pdf, true);
    EXPECT_NE(texto.find(c.esperado), std::string::npos) << texto;
    EXPECT_NE(texto.find(std::string("linha ") + c.pessoa), std::string::npos) << texto;
    EXPECT_EQ(texto.find("OUTRA TELA"), std::string::npos) << texto;
  }
}

} // namespace
