// The NCM register's own rules: the search by code or description, the checks before storing, the
// IBPT figures kept exactly and the tax rule link.

#include "registers/uNCMLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

class NCMLogic : public TCadastroBase {
protected:
  NCMLogic()
  {
    Run("INSERT INTO NCM (DESCRICAO, NCM, UFTABELA) VALUES ('MAQUINAS AUTOMATICAS 8471', '84713012', 'PR')");
    Run("INSERT INTO NCM (DESCRICAO, NCM, UFTABELA) VALUES ('UNIDADES DE PROCESSAMENTO', '84715010', 'PR')");
    Run("INSERT INTO NCM (DESCRICAO, NCM, UFTABELA) VALUES ('CERVEJA DE MALTE', '22030000', 'PR')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (5, '000', 'VENDA TRIBUTADA')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (6, '060', 'VENDA COM ST')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, CST, DESCRICAO) VALUES (7, '040', 'ISENTA')");
  }
  std::unique_ptr<TfrmNCMLogic> NCM(const std::string& texto = "")
  {
    auto l = std::make_unique<TfrmNCMLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1);
    l->AbreTela();
    l->Pesquisa(texto);
    return l;
  }
  static std::string Codigos(const db::ClientDataSet& ds, const char* campo)
  {
    std::string out;
    for (int r = 1; r <= ds.RecordCount(); ++r) out += (out.empty() ? "" : ",") + ds.ValueAt(r, campo).AsString();
    return out;
  }
};

TEST_F(NCMLogic, SearchMatchesCodeOrDescriptionByTheFirstFourteenCharacters)
{
  struct Case {
    std::string texto;
    const char* esperado;
  };
  const Case cases[] = {
      {"8471", "84713012,84715010"},          // the code, and a description holding it
      {"MALTE", "22030000"},
      {"84713012" + std::string("XXXXXX") + "ZZZ", ""}, // 14 characters still hold the X's
      {"UNIDADES DE PRZZZZ", "84715010"},     // past the fourteenth character nothing counts
      {"", "22030000,84713012,84715010"},
  };
  auto l = NCM();
  for (const Case& c : cases) {
    l->Pesquisa(c.texto);
    EXPECT_EQ(Codigos(l->cdsPesquisa, "NCM"), c.esperado) << c.texto;
  }
  EXPECT_TRUE(m_msg.Shown.empty()) << m_msg.Describe();
}

TEST_F(NCMLogic, ChecksStopAtTheFirstFailureAndKeepThePanel)
{
  struct Case {
    const char* descricao;
    const char* ncm;
    const char* uf;
    const char* beneficio;
    const char* mensagem; // null: stored
    const char* controle;
  };
  const Case cases[] = {
      {"", "", "", "", "INF_OTHER O campo DESCRIÇÃO é obrigatório!", "dbedDescricao"},
      {"PAO", "", "", "X", "INF_OTHER O campo NCM é obrigatório!", "dbedNCM"},
      {"PAO", "19059090", " ", "", "INF_OTHER O UF é obrigatório!", "dbedUFTabela"},
      {"PAO", "19059090", "PR", "12345678", "MSG_WAR Código Benefício inválido. Verifique!!!", "dbedCodigoBeneficio"},
      {"PAO", "19059090", "PR", "ABCDEFGH", "MSG_WAR Código Benefício inválido. Verifique!!!", "dbedCodigoBeneficio"},
      {"PAO", "19059090", "PR", "PR800001", nullptr, ""},
      {"PAO", "19059090", "PR", "   ", nullptr, ""},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    auto l = NCM();
    l->btnIncluirClick();
    l->cdsCad.FieldByName("DESCRICAO").AsString(c.descricao);
    l->cdsCad.FieldByName("NCM").AsString(c.ncm);
    l->cdsCad.FieldByName("UFTABELA").AsString(c.uf);
    l->cdsCad.FieldByName("CODIGOBENEFICIO").AsString(c.beneficio);
    l->imGravarClick();
    const std::string caso = std::string(c.ncm) + "/" + c.uf + "/" + c.beneficio;
    if (c.mensagem) {
      EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem}) << caso;
      EXPECT_EQ(l->ValidaCampos, 0) << caso;
      EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro) << caso;
      EXPECT_EQ(l->UltimaFalha().Controle, c.controle) << caso;
      // The typed values are still there.
      EXPECT_EQ(l->cdsCad.FieldByName("DESCRICAO").AsString(), c.descricao) << caso;
      EXPECT_EQ(Le("SELECT COUNT(*) FROM NCM"), "3") << caso;
    } else {
      EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"}) << caso;
      EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta) << caso;
      Run("DELETE FROM NCM WHERE NCM = '19059090'");
    }
  }
}

TEST_F(NCMLogic, TheIBPTFiguresAreKeptExactly)
{
  auto l = NCM();
  l->btnIncluirClick();
  EXPECT_EQ(l->cdsCad.FieldByName("TRIBUTACAO").AsInteger(), 0);
  auto set = [&](const char* campo, const char* valor) { l->cdsCad.FieldByName(campo).AsString(valor); };
  set("DESCRICAO", "REFRIGERANTES");
  set("NCM", "22021000");
  set("UFTABELA", "PR");
  set("VERSAOTABELA", "24.2.A");
  set("UNIDADETRIBUTADA", "LT");
  set("GRUPO", std::string(1000, 'G').c_str());
  set("SESSAO", "IV");
  l->cdsCad.FieldByName("TRIBUTOESTIMADONAC").AsCurrency(Currency::Parse("13.45"));
  l->cdsCad.FieldByName("TRIBUTOESTIMADOIMP").AsCurrency(Currency::Parse("15.10"));
  l->cdsCad.FieldByName("TRIBUTOESTIMADOEST").AsCurrency(Currency::Parse("18"));
  l->cdsCad.FieldByName("TRIBUTOESTIMADOMUN").AsCurrency(Currency::Parse("0.01"));
  l->cdsCad.FieldByName("ALIQUOTAFIXA").AsCurrency(Currency::Parse("1.5"));
  l->cdsCad.FieldByName("VIGENCIAI").SetValue(Variant::Date(EncodeDate(2025, 1, 1)));
  l->cdsCad.FieldByName("VIGENCIAF").SetValue(Variant::Date(EncodeDate(2025, 6, 30)));
  l->imGravarClick();
  ASSERT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_EQ(Le("SELECT TRIBUTOESTIMADONAC || '|' || TRIBUTOESTIMADOIMP || '|' || TRIBUTOESTIMADOEST || '|' || "
               "TRIBUTOESTIMADOMUN || '|' || ALIQUOTAFIXA || '|' || VERSAOTABELA || '|' || UNIDADETRIBUTADA || '|' || "
               "VIGENCIAI || '|' || VIGENCIAF || '|' || TRIBUTACAO || '|' || CHAR_LENGTH(GRUPO) FROM NCM "
               "WHERE NCM = '22021000'"),
            "13.45|15.10|18.00|0.01|1.50|24.2.A|LT|2025-01-01|2025-06-30|0|1000");
  // Altering one figure keeps the others.
  l->Pesquisa("22021000");
  l->btnAlterarClick();
  l->cdsCad.FieldByName("TRIBUTOESTIMADOMUN").AsCurrency(Currency::Parse("2.35"));
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT TRIBUTOESTIMADONAC || '|' || TRIBUTOESTIMADOMUN || '|' || VIGENCIAF FROM NCM WHERE NCM = '22021000'"),
            "13.45|2.35|2025-06-30");
}

TEST_F(NCMLogic, TheRuleLookupListsByDescriptionAndLinksTheChosenRule)
{
  auto l = NCM("22030000");
  l->btnAlterarClick();
  EXPECT_EQ(l->edDescricao, "");
  l->edDescricao = "VENDA";
  l->AbreBuscaTributacao();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcBusca);
  EXPECT_EQ(Codigos(l->cdsTributacao, "CODIGO"), "5,6");
  // Cancel leaves the link alone.
  l->CancelaTributacao();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  EXPECT_EQ(l->cdsCad.FieldByName("TRIBUTACAO").AsInteger(), 0);
  l->AbreBuscaTributacao();
  l->PesquisaTributacao("COM ST");
  l->ConfirmaTributacao();
  EXPECT_EQ(l->edDescricao, "060 - VENDA COM ST");
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT TRIBUTACAO FROM NCM WHERE NCM = '22030000'"), "6");
  // Altering again shows the linked rule.
  l->Pesquisa("22030000");
  l->btnAlterarClick();
  EXPECT_EQ(l->edDescricao, "060 - VENDA COM ST");
  EXPECT_TRUE(m_msg.Shown.size() == 1u) << m_msg.Describe();
}

TEST_F(NCMLogic, TheDetailsReportHoldsOnlyTheSelectedCode)
{
  auto l = NCM("8471");
  ASSERT_TRUE(l->cdsPesquisa.Locate("NCM", {Variant("84715010")}));
  l->Detalhes();
  l->Relatorio();
  ASSERT_EQ(m_rel.Impressos.size(), 2u);
  EXPECT_EQ(m_rel.Impressos[0].first, "detalhe_ncm");
  EXPECT_EQ(m_rel.Impressos[0].second.Name, "NCM");
  EXPECT_EQ(m_rel.Coluna(0, "NCM"), "84715010");
  EXPECT_EQ(m_rel.Impressos[1].first, "ncm");
  EXPECT_EQ(m_rel.Coluna(1, "NCM"), "84713012,84715010");
}

} // namespace
