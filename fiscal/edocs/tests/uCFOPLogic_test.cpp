// The CFOP register's rules without a screen: the operation choices by movement type, the ordered
// operation list (add, remove, up, down, renumber), the purpose and the exception tax rule, and the
// code stored with its list in one transaction, so a list that fails leaves the database as it was.

#include "fiscal/edocs/uCFOPLogic.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include <gtest/gtest.h>

using namespace edocs_test;

namespace {

class CFOPLogic : public TEdocsBase {
protected:
  std::unique_ptr<TfrmCFOPLogic> Logic()
  {
    auto l = std::make_unique<TfrmCFOPLogic>(*m_dm, m_msg, m_rel, cadastro_test::kUsuarioTotal, 1);
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // A new CFOP in the edit chain, movement "S", with the sale operations `operacoes` added in order.
  std::unique_ptr<TfrmCFOPLogic> NovoCFOP(const std::vector<int>& operacoes)
  {
    auto l = Logic();
    l->btnIncluirClick();
    l->cdsCad.FieldByName("CFOP").AsString("5102");
    l->cdsCad.FieldByName("DESCRICAO").AsString("VENDA DE MERCADORIA");
    l->rgTipoMovimentoClick(1);
    for (int op : operacoes) Adiciona(*l, op);
    return l;
  }
  static void Adiciona(TfrmCFOPLogic& l, int operacao)
  {
    for (const auto& [codigo, descricao] : l.ListaOperacoes)
      if (codigo == operacao) return l.btnAddProdutoClick(codigo, descricao);
    ADD_FAILURE() << "operation " << operacao << " not offered";
  }
  // The list as "IDOPERACAO:IDORDEM" in its order, and the current row's operation.
  static std::string Lista(TfrmCFOPLogic& l)
  {
    std::string out;
    const int atual = l.cdsOperacoes.RecNo();
    for (int r = 1; r <= l.cdsOperacoes.RecordCount(); ++r)
      out += (out.empty() ? "" : ",") + l.cdsOperacoes.ValueAt(r, "IDOPERACAO").AsString() + ":" +
             l.cdsOperacoes.ValueAt(r, "IDORDEM").AsString();
    return out + " @" + (atual > 0 ? l.cdsOperacoes.ValueAt(atual, "IDOPERACAO").AsString() : "-");
  }
  static std::string Escolhas(const TfrmCFOPLogic& l)
  {
    std::string out;
    for (const auto& [codigo, descricao] : l.ListaOperacoes) out += (out.empty() ? "" : ",") + std::to_string(codigo);
    return out;
  }
};

TEST_F(CFOPLogic, TheChoicesFollowTheMovementTypeAndKeepTheListedOperations)
{
  auto l = Logic();
  l->btnIncluirClick();
  // A new code starts without a movement type, so nothing is offered until one is chosen.
  EXPECT_EQ(Escolhas(*l), "");
  EXPECT_EQ(l->rgFinalidade, 0);
  EXPECT_EQ(l->IdTributacao, 0);
  ASSERT_FALSE(l->ListaTributacao.empty());
  EXPECT_EQ(l->ListaTributacao[0].second, "NENHUMA");
  EXPECT_EQ(l->ListaTributacao[1].second, "00 - TRIBUTADO 18%");
  EXPECT_EQ(l->cdsCad.FieldByName("PAGACOMISSAO").AsInteger(), 1);
  EXPECT_EQ(l->cdsCad.FieldByName("NFBASEADA").AsInteger(), 0);
  const struct {
    int indice;
    const char* tipo;
    const char* escolhas; // active operations of company 1 of the type's group, by description
  } cases[] = {{1, "S", "2,3,1,4"}, {0, "E", "5"}, {2, "DE", ""}, {3, "DS", ""}};
  l->rgTipoMovimentoClick(1);
  Adiciona(*l, 4);
  for (const auto& c : cases) {
    l->rgTipoMovimentoClick(c.indice);
    EXPECT_EQ(l->cdsCad.FieldByName("TIPOMOVI").AsString(), c.tipo);
    EXPECT_EQ(Escolhas(*l), c.escolhas) << c.tipo;
    EXPECT_EQ(Lista(*l), "4:1 @4") << c.tipo;
  }
}

TEST_F(CFOPLogic, TheListAddsOnceRemovesRenumbersAndMovesWithinItsEnds)
{
  auto l = NovoCFOP({1, 2, 3, 4});
  EXPECT_EQ(Lista(*l), "1:1,2:2,3:3,4:4 @4");
  // The same operation twice leaves one row.
  Adiciona(*l, 2);
  EXPECT_EQ(Lista(*l), "1:1,2:2,3:3,4:4 @2");
  struct Passo {
    int linha;   // the row made current first (1-based)
    const char* acao;
    const char* lista;
  } const passos[] = {
      {1, "sobe", "1:1,2:2,3:3,4:4 @1"},   // up on the first row changes nothing
      {4, "desce", "1:1,2:2,3:3,4:4 @4"},  // down on the last row changes nothing
      {2, "desce", "1:1,3:2,2:3,4:4 @2"},  // the moved row stays current
      {3, "sobe", "1:1,2:2,3:3,4:4 @2"},
      {2, "remove", "1:1,3:2,4:3 @3"},     // removing the second of four leaves 1, 2, 3
      {1, "desce", "3:1,1:2,4:3 @1"},
  };
  for (const Passo& p : passos) {
    l->cdsOperacoes.SetRecNo(p.linha);
    const std::string acao = p.acao;
    if (acao == "sobe") l->btnSubirClick();
    else if (acao == "desce") l->btnDescerClick();
    else l->btnDelProdutoClick();
    EXPECT_EQ(Lista(*l), p.lista) << acao << " from row " << p.linha;
  }
}

TEST_F(CFOPLogic, TwoRowsWithTheSameOrderSwapNothingAndRenumberingMendsThem)
{
  Run("INSERT INTO CFOP (CODIGO, CFOP, DESCRICAO, TIPOMOVI, FINALIDADE_NFE, ATIVO, IDEMPRESA) "
      "VALUES (5, '5405', 'VENDA ST', 'S', NULL, 1, 1)");
  for (const char* o : {"1, 5, 1, 'DINHEIRO', 1, 1", "2, 5, 2, 'CARTAO CREDITO', 1, 1", "3, 5, 4, 'PIX', 3, 1",
                        "4, 5, 3, 'OUTRA EMPRESA', 1, 2"})
    Run(std::string("INSERT INTO CFOP_OPERACOES (ID, IDCFOP, IDOPERACAO, DESCRICAO, IDORDEM, EMPRESA) VALUES (") + o + ")");
  auto l = Logic();
  l->btnAlterarClick();
  EXPECT_EQ(l->IDCfop, 5);
  // The company's rows only; a code stored without a purpose opens with none chosen.
  EXPECT_EQ(l->rgFinalidade, -1);
  auto ordens = [&] {
    std::string out;
    for (int r = 1; r <= l->cdsOperacoes.RecordCount(); ++r)
      out += (out.empty() ? "" : ",") + l->cdsOperacoes.ValueAt(r, "IDORDEM").AsString();
    return out;
  };
  EXPECT_EQ(ordens(), "1,1,3");
  l->cdsOperacoes.SetRecNo(2);
  l->btnSubirClick();
  EXPECT_EQ(ordens(), "1,1,3");
  l->ReorganizarOrdemOperacoes();
  EXPECT_EQ(ordens(), "1,2,3");
  // Saved with no purpose chosen it stores 0.
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT FINALIDADE_NFE FROM CFOP WHERE CODIGO = 5"), "0");
  EXPECT_EQ(Le("SELECT IDORDEM FROM CFOP_OPERACOES WHERE IDCFOP = 5 AND EMPRESA = 1 ORDER BY IDORDEM"), "1,2,3");
  EXPECT_EQ(Le("SELECT IDORDEM FROM CFOP_OPERACOES WHERE EMPRESA = 2"), "1");
}

TEST_F(CFOPLogic, ANewCodeTiesItsListToItsKeyAndAnAlteredOneStoresEveryChange)
{
  auto l = NovoCFOP({4, 1, 2});
  l->rgFinalidade = 1;
  l->IdTributacao = 2;
  l->Ativar = false;
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  const std::string chave = Le("SELECT CODIGO FROM CFOP");
  EXPECT_EQ(Le("SELECT CFOP || '/' || TIPOMOVI || '/' || FINALIDADE_NFE || '/' || IDTRIBUTACAO || '/' || ATIVO || '/' || "
               "IDEMPRESA FROM CFOP"),
            "5102/S/2/2/0/1");
  EXPECT_EQ(Le("SELECT IDCFOP || ':' || IDOPERACAO || ':' || IDORDEM || ':' || EMPRESA FROM CFOP_OPERACOES ORDER BY IDORDEM"),
            chave + ":4:1:1," + chave + ":1:2:1," + chave + ":2:3:1");
  EXPECT_EQ(l->IDCfop, std::stoi(chave));
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CFOP_OPERACOES WHERE ID = 0"), "0");

  // Altered: a removal, an addition and a move are stored together.
  m_msg.Shown.clear();
  l->Pesquisa("5102");
  l->btnAlterarClick();
  EXPECT_EQ(l->rgFinalidade, 1);
  EXPECT_FALSE(l->Ativar);
  l->cdsOperacoes.SetRecNo(1);
  l->btnDelProdutoClick();
  Adiciona(*l, 3);
  l->cdsOperacoes.SetRecNo(3);
  l->btnSubirClick();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro alterado com sucesso!"});
  EXPECT_EQ(Le("SELECT IDOPERACAO || ':' || IDORDEM FROM CFOP_OPERACOES ORDER BY IDORDEM"), "1:1,3:2,2:3");

  // Deleting the code takes its list with it.
  m_msg.Respostas = {MsgSim};
  l->Pesquisa("5102");
  l->btnDeleteClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CFOP") + "/" + Le("SELECT COUNT(*) FROM CFOP_OPERACOES"), "0/0");
}

TEST_F(CFOPLogic, ASaveWhoseListFailsLeavesTheDatabaseAsItWas)
{
  // Operation 3 cannot be stored in a list: the database refuses it.
  Run("ALTER TABLE CFOP_OPERACOES ADD CONSTRAINT CK_TESTE_OPERACAO CHECK (IDOPERACAO <> 3)");
  auto l = NovoCFOP({1, 3});
  l->imGravarClick();
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown.back().Mensagem, "Não foi possível enviar a solicitação!");
  EXPECT_NE(m_msg.Shown.back().Detalhes.find("CFOP_OPERACOES"), std::string::npos) << m_msg.Shown.back().Detalhes;
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CFOP") + "/" + Le("SELECT COUNT(*) FROM CFOP_OPERACOES"), "0/0");
  // What was typed stays; without the refused operation the same row is stored.
  EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  EXPECT_EQ(l->cdsCad.FieldByName("CFOP").AsString(), "5102");
  l->cdsOperacoes.SetRecNo(2);
  l->btnDelProdutoClick();
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CFOP") + "/" + Le("SELECT IDOPERACAO FROM CFOP_OPERACOES"), "1/1");

  // An altered code whose list fails keeps its stored description and list.
  l->Pesquisa("5102");
  l->btnAlterarClick();
  l->cdsCad.FieldByName("DESCRICAO").AsString("OUTRA DESCRICAO");
  Adiciona(*l, 3);
  l->imGravarClick();
  EXPECT_EQ(m_msg.Shown.back().Mensagem, "Não foi possível enviar a solicitação!");
  EXPECT_EQ(Le("SELECT DESCRICAO FROM CFOP") + "/" + Le("SELECT IDOPERACAO FROM CFOP_OPERACOES"),
            "VENDA DE MERCADORIA/1");
}

TEST_F(CFOPLogic, TheChecksNameTheDescriptionThenTheCode)
{
  auto l = Logic();
  l->btnIncluirClick();
  const struct {
    const char* cfop;
    const char* descricao;
    const char* mensagem;
  } cases[] = {{"", "", "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
               {"5102", " ", "INF_OTHER O campo DESCRIÇÃO é obrigatório!"},
               {"", "VENDA", "INF_OTHER O campo CODIGO é obrigatório!"},
               {"510", "VENDA", "INF_OTHER CFOP inválido! O código fiscal tem 4 dígitos."},
               {"51A2", "VENDA", "INF_OTHER CFOP inválido! O código fiscal tem 4 dígitos."},
               {"5.102", "VENDA", "INF_OTHER CFOP inválido! O código fiscal tem 4 dígitos."}};
  for (const auto& c : cases) {
    m_msg.Shown.clear();
    l->cdsCad.FieldByName("CFOP").AsString(c.cfop);
    l->cdsCad.FieldByName("DESCRICAO").AsString(c.descricao);
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem}) << c.cfop << "/" << c.descricao;
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM CFOP"), "0");
}

} // namespace
