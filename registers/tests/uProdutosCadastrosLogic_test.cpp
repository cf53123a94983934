// The small product registers' own rules: units (the protected "UN", the calculation boxes, the
// checks), brands, groups and sub-groups (keys from the database), services (the unit search, the
// four required fields) and stock locations (the company, the views, the protected location 0).

#include "registers/products/uDescricoesLogic.h"
#include "registers/products/uLocalEstoqueLogic.h"
#include "registers/products/uServicosLogic.h"
#include "registers/products/uUnidadesLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

constexpr int kEmpresa = 1;

class ProdutosCadastros : public TCadastroBase {
protected:
  ProdutosCadastros()
  {
    for (int registro : {6, 11, 12, 13, 15, 19}) Direitos(kUsuarioTotal, registro, "1, 1, 1, 1, 1, 1");
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')");
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('CX', 'CAIXA')");
    Run("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (0, 1, 'LOJA', 1)");
    Run("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (1, 1, 'DEPOSITO CENTRAL', 1)");
    Run("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (2, 1, 'CENTRAL VELHA', 0)");
    Run("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO, ATIVO) VALUES (3, 2, 'CENTRAL DA FILIAL', 1)");
    Run("SET GENERATOR GEN_LOCALESTOQUE_ID TO 10");
  }
  template <class T, class... A> std::unique_ptr<T> Abre(const std::string& texto, A... a)
  {
    auto l = std::make_unique<T>(a..., *m_dm, m_msg, m_rel, kUsuarioTotal, kEmpresa);
    l->AbreTela();
    l->Pesquisa(texto);
    return l;
  }
  std::string Ultima() const { return Mensagens().empty() ? std::string() : Mensagens().back(); }
};

TEST_F(ProdutosCadastros, TheUnitUNCannotBeAlteredOtherUnitsCanEvenTheirCode)
{
  auto l = Abre<TfrmUnidadesLogic>("UNIDADE");
  l->btnAlterarClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  EXPECT_FALSE(l->cdsCad.Active());
  EXPECT_EQ(Ultima(), "ERR_OTHER Não pode modificar esse cadastro!!!");

  l->Pesquisa("QUILO");
  l->btnAlterarClick();
  ASSERT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  l->cdsCad.FieldByName("CODIGO").AsString("KGS");
  l->imGravarClick();
  EXPECT_EQ(Ultima(), "INF_OTHER Registro alterado com sucesso!");
  EXPECT_EQ(Le("SELECT CODIGO FROM UNIDADES WHERE DESCRICAO = 'QUILOGRAMA'"), "KGS");
}

TEST_F(ProdutosCadastros, ANewUnitKeepsAtMostOneCalculationTheLastTicked)
{
  struct Case {
    const char* cliques;  // "2" ticks m2, "3" ticks m3, "-2"/"-3" clear them, in order
    const char* guardado; // PERMITECALCULOM2,PERMITECALCULOM3 stored
  };
  const Case cases[] = {{"", "0|0"}, {"2", "1|0"}, {"2 3", "0|1"}, {"3 2", "1|0"}, {"2 -2", "0|0"}, {"3 -2", "0|1"}};
  int n = 0;
  for (const Case& c : cases) {
    auto l = Abre<TfrmUnidadesLogic>("");
    l->btnIncluirClick();
    const std::string codigo = "U" + std::to_string(++n);
    l->cdsCad.FieldByName("CODIGO").AsString(codigo);
    l->cdsCad.FieldByName("DESCRICAO").AsString("TESTE");
    std::string s = c.cliques;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == ' ') continue;
      const bool marca = s[i] != '-';
      if (!marca) ++i;
      (s[i] == '2') ? l->cbPermiteCalcularM2Click(marca) : l->cbPermiteCalcularM3Click(marca);
    }
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT PERMITECALCULOM2 || '|' || PERMITECALCULOM3 || '|' || PERMITEFATORACAO FROM UNIDADES "
                 "WHERE CODIGO = '" + codigo + "'"),
              std::string(c.guardado) + "|1")
        << c.cliques;
  }
}

TEST_F(ProdutosCadastros, OnlyTheFirstMissingFieldIsReported)
{
  struct Case {
    const char* registro;
    const char* descricao; // null leaves the field empty
    const char* segundo;   // code of a unit, unit of a service
    const char* custo;
    const char* valor;
    const char* mensagem;  // "" when the row is stored
  };
  const Case cases[] = {
      {"unidade", nullptr, nullptr, nullptr, nullptr, "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
      {"unidade", "METRO", nullptr, nullptr, nullptr, "INF_OTHER O campo CODIGO é obrigatório!"},
      {"unidade", "METRO", "M", nullptr, nullptr, ""},
      {"servico", nullptr, "UN", nullptr, nullptr, "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
      {"servico", "CORTE", "", nullptr, nullptr, "INF_OTHER O campo UNIDADE é obrigatório!"},
      {"servico", "CORTE", "UN", nullptr, "5", "INF_OTHER O campo CUSTO é obrigatório!"},
      {"servico", "CORTE", "UN", "2", nullptr, "INF_OTHER O campo VALOR é obrigatório!"},
      {"servico", "CORTE", "UN", "0", "0", ""},
      {"marca", nullptr, nullptr, nullptr, nullptr, "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
      {"local", nullptr, nullptr, nullptr, nullptr, "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
  };
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    const std::string r = c.registro;
    std::unique_ptr<TfrmCadastroLogic> l;
    if (r == "unidade") l = Abre<TfrmUnidadesLogic>("");
    else if (r == "servico") l = Abre<TfrmServicosLogic>("");
    else if (r == "marca") l = Abre<TfrmDescricaoLogic>("", TCadastroDescricao::cdMarca);
    else l = Abre<TfrmLocalEstoqueLogic>("");
    l->btnIncluirClick();
    auto poe = [&](const char* campo, const char* valor) {
      if (valor) l->cdsCad.FieldByName(campo).AsString(valor);
    };
    poe("DESCRICAO", c.descricao);
    if (r == "unidade") poe("CODIGO", c.segundo);
    if (r == "servico") {
      if (c.segundo && !*c.segundo) l->cdsCad.FieldByName("UNIDADE").Clear();
      poe("CUSTO", c.custo);
      poe("VALOR", c.valor);
    }
    l->imGravarClick();
    const std::vector<std::string> m = Mensagens();
    if (*c.mensagem) {
      EXPECT_EQ(m, std::vector<std::string>{c.mensagem}) << r << " " << c.mensagem;
      EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro) << c.mensagem;
    } else {
      EXPECT_EQ(m, std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"}) << r;
    }
  }
  // A service saved without touching the unit has "UN"; cost and price 0 are accepted.
  EXPECT_EQ(Le("SELECT UNIDADE || '|' || CUSTO || '|' || VALOR FROM SERVICO"), "UN|0.000|0.000");
}

TEST_F(ProdutosCadastros, BrandsGroupsAndSubGroupsGetTheirKeysAndAreListedByTheStartOfTheName)
{
  struct Case {
    TCadastroDescricao tipo;
    const char* tabela;
  };
  const Case cases[] = {{TCadastroDescricao::cdMarca, "MARCA"},
                        {TCadastroDescricao::cdGrupo, "GRUPO"},
                        {TCadastroDescricao::cdSubGrupo, "\"SUB-GRUPO\""}};
  // Sub-groups are written straight to their table, whose name is no plain identifier.
  for (const Case& c : cases) {
    m_msg.Shown.clear();
    for (const char* nome : {"BEBIDAS", "LIMPEZA", "BEBIDAS QUENTES"}) {
      auto l = Abre<TfrmDescricaoLogic>("", c.tipo);
      l->btnIncluirClick();
      l->cdsCad.FieldByName("DESCRICAO").AsString(nome);
      l->imGravarClick();
      EXPECT_EQ(l->TextoPesquisa(), "") << c.tabela;
    }
    EXPECT_EQ(Le(std::string("SELECT ID || '=' || DESCRICAO FROM ") + c.tabela + " ORDER BY ID"),
              "1=BEBIDAS,2=LIMPEZA,3=BEBIDAS QUENTES")
        << c.tabela;
    auto l = Abre<TfrmDescricaoLogic>("BEB", c.tipo);
    EXPECT_EQ(l->cdsPesquisa.RecordCount(), 2) << c.tabela;
    l->Pesquisa("QUENTES");  // the middle of a name lists nothing
    EXPECT_EQ(l->cdsPesquisa.RecordCount(), 0) << c.tabela;
    l->Pesquisa("LIMP");
    l->btnAlterarClick();
    l->cdsCad.FieldByName("DESCRICAO").AsString("LIMPEZA PESADA");
    l->imGravarClick();
    l->Pesquisa("BEBIDAS Q");
    m_msg.Respostas.push_back(MsgSim);
    l->btnDeleteClick();
    EXPECT_EQ(Le(std::string("SELECT DESCRICAO FROM ") + c.tabela + " ORDER BY ID"), "BEBIDAS,LIMPEZA PESADA")
        << c.tabela;
    EXPECT_EQ(Mensagens().back(), "INF_OTHER Registro excluído com sucesso!") << c.tabela;
  }
}

TEST_F(ProdutosCadastros, TheRegistersPrintTheirListAndDetails)
{
  auto u = Abre<TfrmUnidadesLogic>("QU");
  u->Relatorio();
  u->Detalhes();
  auto s = Abre<TfrmDescricaoLogic>("", TCadastroDescricao::cdSubGrupo);
  s->Relatorio();
  auto e = Abre<TfrmLocalEstoqueLogic>("CENTRAL");
  e->Relatorio();
  ASSERT_EQ(m_rel.Impressos.size(), 4u);
  EXPECT_EQ(m_rel.Impressos[0].first, "unidades");
  EXPECT_EQ(m_rel.Impressos[0].second.Name, "UNIDADE");
  EXPECT_EQ(m_rel.Coluna(0, "CODIGO"), "KG");
  EXPECT_EQ(m_rel.Impressos[1].first, "detalhe_unidades");
  EXPECT_EQ(m_rel.Coluna(1, "DESCRICAO"), "QUILOGRAMA");
  EXPECT_EQ(m_rel.Impressos[2].first, "subgrupo");
  EXPECT_EQ(m_rel.Impressos[2].second.Name, "SUBGRUPO");
  EXPECT_EQ(m_rel.Impressos[3].first, "localestoque");
  EXPECT_EQ(m_rel.Coluna(3, "ID"), "1");  // only the company's active locations the search shows
}

TEST_F(ProdutosCadastros, ServiceUnitIsChosenInTheUnitSearch)
{
  auto l = Abre<TfrmServicosLogic>("");
  l->btnIncluirClick();
  EXPECT_EQ(l->edUN, "UNIDADE");
  l->edUN = "QUI";
  l->btnPesquisaUNClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcBusca);
  ASSERT_EQ(l->fdqUnidade.RecordCount(), 1);
  l->btnCancelarClick();  // cancelling keeps the unit
  EXPECT_EQ(l->cdsCad.FieldByName("UNIDADE").AsString(), "UN");
  l->btnPesquisaUNClick();
  l->btnConfirmarClick();
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  EXPECT_EQ(l->cdsCad.FieldByName("UNIDADE").AsString(), "KG");
  EXPECT_EQ(l->edUN, "QUILOGRAMA");
  l->edBuscaCidadeChange("NADA");
  l->btnConfirmarClick();  // nothing listed: an error and the unit unchanged
  EXPECT_EQ(Ultima(), "ERR_OTHER Ocorreu um erro!");
  EXPECT_EQ(l->cdsCad.FieldByName("UNIDADE").AsString(), "KG");

  // Altering shows the unit's name; a unit without its row still leaves the service open.
  Run("INSERT INTO SERVICO (DESCRICAO, UNIDADE, CUSTO, VALOR) VALUES ('FRETE', 'CX', 1, 2)");
  Run("INSERT INTO SERVICO (DESCRICAO, UNIDADE, CUSTO, VALOR) VALUES ('MONTAGEM', 'ZZ', 1, 2)");
  l->Pesquisa("FRETE");
  l->btnAlterarClick();
  EXPECT_EQ(l->edUN, "CAIXA");
  l->Pesquisa("MONTAGEM");
  l->btnAlterarClick();
  EXPECT_EQ(Ultima(), "ERR_OTHER Não foi possível alterar esse cadastro!");
  EXPECT_EQ(l->cdsCad.State(), db::TDataSetState::dsEdit);
  EXPECT_EQ(l->edUN, "CAIXA");
}

TEST_F(ProdutosCadastros, StockLocationsOfTheCompanyContainingTheText)
{
  struct Case {
    const char* texto;
    int ativo;
    const char* ids;
  };
  const Case cases[] = {{"", 1, "0,1"}, {"CENTRAL", 1, "1"}, {"TRAL", 1, "1"}, {"DEPOSITO", 1, "1"},
                        {"", 0, "2"},   {"VELHA", 0, "2"},   {"FILIAL", 1, ""}};
  for (const Case& c : cases) {
    auto l = Abre<TfrmLocalEstoqueLogic>("");
    l->Exibe(c.ativo);
    l->Pesquisa(c.texto);
    std::string ids;
    for (l->cdsPesquisa.First(); !l->cdsPesquisa.Eof(); l->cdsPesquisa.Next())
      ids += (ids.empty() ? "" : ",") + l->cdsPesquisa.FieldByName("ID").AsString();
    EXPECT_EQ(ids, c.ids) << c.texto << " " << c.ativo;
  }
}

TEST_F(ProdutosCadastros, TheLocationZeroCanNeitherBeAlteredNorDeactivated)
{
  auto l = Abre<TfrmLocalEstoqueLogic>("LOJA");
  // Locations are never deleted and have no details print, whatever the user's row grants.
  EXPECT_FALSE(l->Direitos().Deletar);
  EXPECT_FALSE(l->Direitos().Detalhes);
  EXPECT_TRUE(l->Direitos().Alterar && l->Direitos().Incluir && l->Direitos().Relatorio);
  m_msg.Respostas.push_back(MsgSim);
  l->btnDeleteClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM LOCALESTOQUE"), "4");
  m_msg.Respostas.clear();

  l->AtivaDesativa(0);
  EXPECT_EQ(Ultima(), "MSG_WAR Não é permitido desativar esse registro");
  l->btnAlterarClick();
  EXPECT_EQ(Ultima(), "MSG_WAR Não é permitido alterar esse registro.");
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta);
  l->Pesquisa("NENHUM");
  l->AtivaDesativa(0);  // an empty list is refused the same way
  EXPECT_EQ(Ultima(), "MSG_WAR Não é permitido desativar esse registro");
  // The database keeps it too: neither deleted nor deactivated by any other way.
  EXPECT_ANY_THROW(Run("DELETE FROM LOCALESTOQUE WHERE ID = 0"));
  EXPECT_ANY_THROW(Run("UPDATE LOCALESTOQUE SET ATIVO = 0 WHERE ID = 0"));
  EXPECT_EQ(Le("SELECT ATIVO FROM LOCALESTOQUE WHERE ID = 0"), "1");

  l->Pesquisa("DEPOSITO");
  l->AtivaDesativa(0);
  EXPECT_EQ(Le("SELECT ATIVO FROM LOCALESTOQUE WHERE ID = 1"), "0");
}

TEST_F(ProdutosCadastros, ALocationCreatedInTheDeactivatedViewIsStoredInactiveForTheCompany)
{
  for (int ativo : {1, 0}) {
    auto l = Abre<TfrmLocalEstoqueLogic>("");
    l->Exibe(ativo);
    l->btnIncluirClick();
    l->cdsCad.FieldByName("DESCRICAO").AsString("NOVO " + std::to_string(ativo));
    l->imGravarClick();
    EXPECT_EQ(l->Ativo, 1);  // back to the active view
    EXPECT_EQ(Le("SELECT IDEMPRESA || '|' || ATIVO || '|' || CAST(ID > 10 AS VARCHAR(5)) FROM LOCALESTOQUE "
                 "WHERE DESCRICAO = 'NOVO " + std::to_string(ativo) + "'"),
              "1|" + std::to_string(ativo) + "|TRUE");
  }
}

} // namespace
