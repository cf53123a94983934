// The tax-rule register: a rule is stored with its items under one header key in one transaction,
// the first item of an opened rule may go to every state, the header's codes and origin read back,
// deleted items stay until the rule is stored, a person fills the customer profile, and the items
// print. On screen the six steps are walked and pictured.

#include "registers/uTributacao.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QComboBox>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <filesystem>

using namespace cadastro_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::TFormDriver;

namespace {

constexpr int kTributacao = 22;
const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/registers/Tributacao/";

class Tributacao : public TCadastroBase {
protected:
  Tributacao()
  {
    Direitos(kUsuarioTotal, kTributacao, "1, 1, 1, 1, 1, 1");
    Regime("N");
  }
  // The logged company (code 1) in regime `letra` ("N" normal, "S" Simples).
  void Regime(const std::string& letra)
  {
    Run("UPDATE OR INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) VALUES "
        "(1, '12345678000195', 'MATRIZ LTDA', 'MATRIZ', 1, '" + letra + "') MATCHING (CODIGO)");
  }
  std::unique_ptr<TfrmTributacaoLogic> Logic()
  {
    auto l = std::make_unique<TfrmTributacaoLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1);
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // A new rule with `descricao`, on the register panel.
  std::unique_ptr<TfrmTributacaoLogic> NovaRegra(const std::string& descricao)
  {
    auto l = Logic();
    l->btnIncluirClick();
    l->cdsCad.FieldByName("DESCRICAO").AsString(descricao);
    return l;
  }
  // Adds one item for state `uf` with ICMS code index `cst`, answering the replication question
  // `resposta` when it comes.
  void Item(TfrmTributacaoLogic& l, const std::string& uf, int cst = 0, const char* aliquota = "18",
            int resposta = MsgNao)
  {
    std::string i;
    BuscaEstado(uf, i);
    l.cbUF = std::stoi(i);
    l.Editor.cbCSTItens = cst;
    l.Editor.cbCSONItens = cst;
    l.Editor.CamposFederais();
    l.Editor.dbedAliquotaICMS.Texto = aliquota;
    if (l.Pergunta) m_msg.Respostas.push_back(resposta);
    l.btnSalvarItensClick();
  }
  int Cabecalhos() const { return std::stoi(Le("SELECT COUNT(*) FROM TRIBUTACAO")); }
};

TEST_F(Tributacao, ANewRuleWithThreeItemsIsStoredUnderOneHeaderKey)
{
  auto l = NovaRegra("VENDA TRIBUTADA");
  EXPECT_TRUE(l->Pergunta);
  Item(*l, "SP");
  EXPECT_FALSE(l->Pergunta);
  Item(*l, "PR");
  Item(*l, "RJ", 0, "20");
  // The editor is back on its defaults after each item, on step 1 (the framework opens empty).
  EXPECT_EQ(l->cbUF, 0);
  EXPECT_EQ(l->Passo, 1);
  EXPECT_EQ(l->edEnquadramentoIPI, "999");
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"MSG_CONF Deseja replicar essa configuração para todos os Estados?",
                                                   "INF_OTHER Registro inserido com sucesso!"}));
  const std::string chave = Le("SELECT CODIGO FROM TRIBUTACAO");
  ASSERT_FALSE(chave.empty());
  EXPECT_EQ(l->IDTributacao, std::stoi(chave));
  EXPECT_EQ(Le("SELECT DISTINCT IDTRIBUTACAO FROM TRIBUTACAO_ITENS"), chave);
  EXPECT_EQ(Le("SELECT ESTADO || '|' || CST_ICMSSAIDA || '|' || ALIQUOTA_ICMSSAIDA || '|' || CST_IPISAIDA || '|' || "
               "CST_PISENTRADA || '|' || ENQUADRAMENTOIPI FROM TRIBUTACAO_ITENS ORDER BY CODIGO"),
            "SP|00 |18.00|53 |70 |,PR|00 |18.00|53 |70 |999,RJ|00 |20.00|53 |70 |999");
  EXPECT_EQ(Le("SELECT CST || '|' || ORIGEM FROM TRIBUTACAO"), "00 |0");
}

TEST_F(Tributacao, AllStatesAddsTwentySevenItemsFromTOToACOnceperOpenedRule)
{
  auto l = NovaRegra("INTERESTADUAL");
  Item(*l, "EX", 0, "12", MsgSim);
  // A second item of the same rule is not asked about: abroad goes as chosen.
  Item(*l, "EX", 0, "12");
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TRIBUTACAO_ITENS"), "28");
  const std::string estados = Le("SELECT ESTADO FROM TRIBUTACAO_ITENS ORDER BY CODIGO");
  EXPECT_EQ(estados.substr(0, 8), "TO,SE,SP");
  EXPECT_EQ(estados.substr(estados.size() - 8), "AL,AC,EX");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TRIBUTACAO_ITENS WHERE ESTADO = 'EX'"), "1");

  // Opened again, the rule asks once more.
  l->Pesquisa("");
  l->btnAlterarClick();
  EXPECT_TRUE(l->Pergunta);
}

TEST_F(Tributacao, TheHeaderCodeAndOriginReadBackByRegime)
{
  struct TCaso {
    const char* Regime;
    int Indice;          // in the regime's list
    const char* Origem;  // stored code
    const char* Guardado;
  };
  const TCaso casos[] = {
      {"N", 4, "4", "20 |4"},   // "20 Com redução..." and origin 4, which is not the list's 4th item
      {"S", 1, "7", "102|7"},   // a Simples company stores three-digit CSOSNs
      {"S", 11, "0", "15 |0"},  // a fuel code found again at the end of the CSOSN list
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Regime) + " " + c.Guardado);
    Run("DELETE FROM TRIBUTACAO_ITENS");
    Run("DELETE FROM TRIBUTACAO");
    Regime(c.Regime);
    auto l = NovaRegra("REGRA");
    (std::string(c.Regime) == "N" ? l->cbCST : l->cbCSON) = c.Indice;
    l->cbOrigemInicial = IndiceOrigem(c.Origem);
    Item(*l, "SP", 0, "18");
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT CST || '|' || ORIGEM FROM TRIBUTACAO"), c.Guardado);
    auto r = Logic();
    r->btnAlterarClick();
    EXPECT_EQ(r->cbOrigemInicial, IndiceOrigem(c.Origem));
    EXPECT_EQ((std::string(c.Regime) == "N" ? r->cbCST : r->cbCSON), c.Indice);
    r->imGravarClick();
    EXPECT_EQ(Le("SELECT CST || '|' || ORIGEM FROM TRIBUTACAO"), c.Guardado);
    m_msg.Shown.clear();
  }
}

TEST_F(Tributacao, AnItemDeletedThenCancelledStaysStoredAndGoesWithTheNextStore)
{
  auto l = NovaRegra("VENDA");
  Item(*l, "SP");
  Item(*l, "PR");
  l->imGravarClick();
  l->Pesquisa("");
  l->btnAlterarClick();
  ASSERT_EQ(l->cdsItens.RecordCount(), 2);
  l->btnDelItensClick();
  l->imCancelaClick();
  EXPECT_EQ(Le("SELECT ESTADO FROM TRIBUTACAO_ITENS ORDER BY CODIGO"), "SP,PR");
  l->btnAlterarClick();
  l->btnDelItensClick();
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT ESTADO FROM TRIBUTACAO_ITENS ORDER BY CODIGO"), "PR");
}

TEST_F(Tributacao, AStoreFailedAtTheSecondItemLeavesNoHeaderAndKeepsTheRuleToRetry)
{
  // The database refuses items for PR.
  Run("CREATE EXCEPTION E_TESTE_ITEM 'item recusado'");
  Run("CREATE TRIGGER T_TESTE_ITEM FOR TRIBUTACAO_ITENS BEFORE INSERT AS BEGIN "
      "IF (NEW.ESTADO = 'PR') THEN EXCEPTION E_TESTE_ITEM; END");
  auto l = NovaRegra("VENDA");
  Item(*l, "SP");
  Item(*l, "PR");
  m_msg.Shown.clear();
  l->imGravarClick();
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Não foi possível enviar a solicitação!");
  EXPECT_EQ(l->ValidaCampos, 0);
  EXPECT_EQ(Cabecalhos(), 0);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TRIBUTACAO_ITENS"), "0");

  // Once the database takes it, the same rule is stored whole.
  Run("DROP TRIGGER T_TESTE_ITEM");
  l->imGravarClick();
  EXPECT_EQ(l->ValidaCampos, 1);
  EXPECT_EQ(Cabecalhos(), 1);
  EXPECT_EQ(Le("SELECT ESTADO FROM TRIBUTACAO_ITENS ORDER BY CODIGO"), "SP,PR");
}

TEST_F(Tributacao, TheHeaderChecksRefuseTheStoreWithTheirMessage)
{
  struct TCaso {
    const char* Descricao;
    const char* Beneficio;
    const char* Mensagem;
  };
  const TCaso casos[] = {
      {"", "", "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
      {"VENDA", "123", "MSG_WAR Código Benefício inválido. Verifique!!!"},
      {"VENDA", "PR000000", "MSG_WAR Código Benefício inválido. Verifique!!!"},
      {"VENDA", "pr810001", "INF_OTHER Registro inserido com sucesso!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Mensagem);
    auto l = NovaRegra(c.Descricao);
    Item(*l, "SP");
    // The benefit code goes to the item added last.
    l->cdsItens.Edit();
    l->cdsItens.FieldByName("CODIGOBENEFICIO").AsString(c.Beneficio);
    m_msg.Shown.clear();
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.Mensagem});
  }
  EXPECT_EQ(Le("SELECT CODIGOBENEFICIO FROM TRIBUTACAO_ITENS"), "pr810001");
}

TEST_F(Tributacao, AZeroValueOrATextThatIsNoNumberAddsNoItem)
{
  auto l = NovaRegra("VENDA");
  Item(*l, "SP", 0, "0");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"ERR_OTHER Para CST 00 o valor da alíquota não pode ser ZERO!"});
  EXPECT_EQ(l->Passo, 3);
  EXPECT_EQ(l->CampoFoco, "dbedAliquotaICMS");
  // Refused before the question: it is still to come.
  EXPECT_TRUE(l->Pergunta);
  m_msg.Shown.clear();
  Item(*l, "SP", 0, "1a8");
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"MSG_CONF Deseja replicar essa configuração para todos os Estados?",
                                                   "ERR_OTHER '1a8' não é um valor numérico válido!"}));
  EXPECT_EQ(l->cdsItens.RecordCount(), 0);
  EXPECT_EQ(l->Editor.dbedAliquotaICMS.Texto, "1a8");
  // Its step comes to the front with the focus on the edit that holds it.
  EXPECT_EQ(l->Passo, 3);
  EXPECT_EQ(l->CampoFoco, "dbedAliquotaICMS");
  Item(*l, "SP", 0, "1.018,5");
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT ALIQUOTA_ICMSSAIDA FROM TRIBUTACAO_ITENS"), "1018,5");
}

TEST_F(Tributacao, APersonFillsTheCustomerProfile)
{
  auto l = NovaRegra("VENDA");
  auto escritas = [](const char* uf, const char* tipo, int contribuinte) {
    return std::vector<TEscrita>{{TTipoEscrita::Campo, "varPessoas.ID", Variant(7)},
                                 {TTipoEscrita::Campo, "varPessoas.PESSOAFISICAJURIDICA", Variant(tipo)},
                                 {TTipoEscrita::Campo, "varPessoas.CONTRIBUINTEICMS", Variant(contribuinte)},
                                 {TTipoEscrita::Campo, "varPessoas.CONSUMIDORFINAL", Variant(1)},
                                 {TTipoEscrita::Campo, "varPessoas.SUFRAMA", Variant()},
                                 {TTipoEscrita::Campo, "varPessoas.UF", Variant(uf)},
                                 {TTipoEscrita::Texto, "lbNomePessoa", Variant("ATACADO SA")}};
  };
  l->cbSuframa = 1;
  l->RecebePessoa(escritas("SP", "J", 0));
  l->PessoaTributacao();
  EXPECT_EQ(ListaEstados().at(static_cast<size_t>(l->cbUF)), "SP");
  EXPECT_EQ(l->cbPFPJ, 2);
  EXPECT_EQ(l->cbContribuinte, 2);
  EXPECT_EQ(l->cbConsumidor, 1);
  EXPECT_EQ(l->cbSuframa, 1);  // no value: left as it was
  EXPECT_EQ(l->lbNomePessoa, "ATACADO SA");
  // A person whose state the list lacks: reported, nothing applied.
  l->RecebePessoa(escritas("XX", "F", 1));
  l->PessoaTributacao();
  EXPECT_EQ(ListaEstados().at(static_cast<size_t>(l->cbUF)), "SP");
  EXPECT_EQ(l->cbPFPJ, 2);
  EXPECT_EQ(m_msg.Shown.size(), 1u);
}

TEST_F(Tributacao, TheItemsTheListAndTheDetailsPrintThroughTheTemplates)
{
  EnsureApplication();
  std::filesystem::create_directories(kSaida);
  report::TReportService service;
  TRelatorioCadastro relatorio(service, m_exe.Dir() + "/", {std::string(QUELVAR_SOURCE_DIR) + "/registers/reports"}, {});
  TfrmTributacaoLogic l(*m_dm, m_msg, relatorio, kUsuarioTotal, 1);
  l.AbreTela();
  l.btnIncluirClick();
  // Nothing to print yet.
  l.btnDetalhamentoClick();
  l.cdsCad.FieldByName("DESCRICAO").AsString("VENDA COM ST");
  l.Editor.dbedAliquotaICMSST.Texto = "12";
  Item(l, "SC", 2, "17");
  Item(l, "MG", 0, "18");
  relatorio.Opcoes().OutputFile = kSaida + "tributacao_detalhes.pdf";
  l.btnDetalhamentoClick();
  l.imGravarClick();
  l.Pesquisa("ST");
  relatorio.Opcoes().OutputFile = kSaida + "tributacao.pdf";
  l.Relatorio();
  relatorio.Opcoes().OutputFile = kSaida + "detalhe_tributacao.pdf";
  l.Detalhes();
  EXPECT_EQ(m_msg.Shown.size(), 2u) << m_msg.Describe();
  const std::string itens = quelvar::testing::PdfText(kSaida + "tributacao_detalhes.pdf", true);
  for (const char* t : {"SC", "MG", "17,00", "18,00", "Regime: N"}) EXPECT_NE(itens.find(t), std::string::npos) << t << "\n" << itens;
  for (const char* f : {"tributacao.pdf", "detalhe_tributacao.pdf"})
    EXPECT_NE(quelvar::testing::PdfText(kSaida + f, true).find("VENDA COM ST"), std::string::npos) << f;
}

} // namespace

namespace {

// The register worked with the keyboard: a new rule, the six steps of its item editor walked forward
// and back, a zero rate refused on its step, the item added and the rule stored; every step pictured.
TEST_F(Tributacao, AKeyboardWalkThroughTheSixStepsStoresARule)
{
  EnsureApplication();
  TCadastroTela t;
  t.dm = m_dm.get();
  t.Mensagem = &m_msg;
  t.Relatorio = &m_rel;
  t.Contexto.User = kUsuarioTotal;
  t.Contexto.Empresa = 1;
  TfrmTributacao form(nullptr, t);
  // The person search answers with a company of SP that pays no ICMS.
  form.BuscaPessoa = [&form] {
    form.Tributacao().RecebePessoa({{TTipoEscrita::Campo, "varPessoas.ID", Variant(9)},
                                    {TTipoEscrita::Campo, "varPessoas.PESSOAFISICAJURIDICA", Variant("J")},
                                    {TTipoEscrita::Campo, "varPessoas.CONTRIBUINTEICMS", Variant(0)},
                                    {TTipoEscrita::Campo, "varPessoas.UF", Variant("SP")},
                                    {TTipoEscrita::Texto, "lbNomePessoa", Variant("ATACADO SA")}});
  };
  quelvar::testing::TKeyboardWalk walk(
      form, Sondas("SELECT T.DESCRICAO || '|' || I.ESTADO || '|' || I.TIPO_PESSOACONTRIBUINTE || '|' || I.ALIQUOTA_ICMSSAIDA "
                   "FROM TRIBUTACAO T JOIN TRIBUTACAO_ITENS I ON I.IDTRIBUTACAO = T.CODIGO"),
      "registers/Tributacao/walk");
  const std::string zero = "ERR_OTHER Para CST 00 o valor da alíquota não pode ser ZERO!";
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedDescricao", .Page = "pnT01"},
      {.Do = "venda interna<Alt+P>", .Focus = "cbUF", .Page = "pnT01", .Png = "01-parametros.png"},
      {.Do = "<Alt+A>", .Page = "pnT01_5", .Png = "02-perfil.png"},
      {.Do = "<Alt+A>", .Focus = "cbModBCICMS", .Page = "pnT02", .Png = "03-icms.png"},
      {.Do = "<Alt+A>", .Page = "pnT03", .Png = "04-ipi.png"},
      {.Do = "<Alt+V><Alt+A><Alt+A>", .Page = "pnT04", .Png = "05-pis-cofins.png"},
      {.Do = "<Alt+A>", .Page = "pnT05", .Png = "06-formulas.png"},
      {.Do = "<Alt+R>", .Focus = "dbedAliquotaICMS", .Page = "pnT02", .Message = zero},
      {.Do = "<Ctrl+A>18<Alt+A><Alt+A><Alt+A><Alt+R>", .Answer = "Não", .Focus = "cbUF", .Page = "pnT01",
       .Message = "MSG_CONF Deseja replicar essa configuração para todos os Estados?", .Png = "07-item.png"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "VENDA INTERNA|SP|2|18.00"},
      {.Do = "<Esc>"},
  });
}

} // namespace
