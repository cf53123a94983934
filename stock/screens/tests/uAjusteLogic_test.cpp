// The stock adjustment register: lines entered as a person types them (by code or barcode, the
// second figure, "Estoque Inicial", "Agrupar Itens"), the lines stored with their header in one
// transaction and the stock they leave, deleting the adjustment, the zeroing of negative stock and
// the question on leaving unsaved.

#include "stock/screens/uAjusteLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace cadastro_test;

namespace {

constexpr int kFuncionario = 7;
constexpr int kLocal = 1;

class AjusteLogic : public TCadastroBase {
protected:
  AjusteLogic()
  {
    Run("UPDATE OR INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (1, 'LOJA', 'LOJA', (SELECT MIN(CODIGO) FROM CIDADE)) MATCHING (CODIGO)");
    Run("UPDATE OR INSERT INTO CONFIG (IDEMPRESA) VALUES (1) MATCHING (IDEMPRESA)");
    Run("UPDATE OR INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (1, 1, 'LOJA') MATCHING (ID)");
    Run("INSERT INTO PESSOAS (CODIGO, NOME) VALUES (7, 'JOAO')");
    Produto(10, "7891000100103", "10", "2");
    Produto(11, "7891000100110", "-2", "0");
    Produto(12, "7891000100127", "5", "0");
  }
  void Produto(int codigo, const std::string& barras, const std::string& estoque, const std::string& vendasSnf)
  {
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOBARRAS, ATIVO, ITEM) VALUES (" + std::to_string(codigo) +
        ", 'PRODUTO " + std::to_string(codigo) + "', '" + barras + "', 1, 'P')");
    Run("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE, VENDASSNF) VALUES (" + std::to_string(codigo) +
        ", 1, " + estoque + ", " + vendasSnf + ")");
  }
  std::unique_ptr<TfrmAjusteLogic> Ajuste()
  {
    auto l = std::make_unique<TfrmAjusteLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1, kFuncionario, kLocal);
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // The entry: a code typed, the new figures typed, Adicionar.
  static void Linha(TfrmAjusteLogic& l, const std::string& codigo, const std::string& novo, const std::string& novoNF = "")
  {
    l.dbedCodigoProdutoChange(codigo);
    l.dbedCodigoProdutoExit();
    l.Novo = novo;
    if (!novoNF.empty()) l.NovoNF = novoNF;
    l.Calcula();
    l.btnAddProdutoClick();
  }
  static std::string Itens(TfrmAjusteLogic& l)
  {
    std::string out;
    for (l.cdsItens.First(); !l.cdsItens.Eof(); l.cdsItens.Next()) {
      out += (out.empty() ? "" : " ") + l.cdsItens.FieldByName("IDPRODUTO").AsString();
      for (const char* c : {"ESTOQUEATUAL", "ESTOQUEAJUSTE", "DIFERENCA", "ESTOQUEATUALNF", "ESTOQUEAJUSTENF", "DIFERENCANF"})
        out += ":" + l.cdsItens.FieldByName(c).AsCurrency().ToString();
    }
    return out;
  }
  std::string Figuras(int produto)
  {
    return Le("SELECT ESTOQUE || '|' || VENDASSNF FROM PRODUTO_ESTOQUE WHERE IDLOCALESTOQUE = 1 AND IDPRODUTO = " +
              std::to_string(produto));
  }
  std::string Mensagens()
  {
    std::string out;
    for (const auto& m : m_msg.Shown) out += (out.empty() ? "" : " / ") + m.Mensagem;
    m_msg.Shown.clear();
    return out;
  }
};

TEST_F(AjusteLogic, LinesAsTypedAreStoredWithTheirHeaderAndMoveTheStockByTheirDifferences)
{
  struct TEntrada {
    const char* Codigo;
    const char* Novo;
    const char* NovoNF;
  };
  struct TCaso {
    const char* Nome;
    int AjusteNF;
    bool EstoqueInicial;
    int Agrupa;
    std::vector<TEntrada> Entradas;
    const char* Itens;      // product:current:adjusted:difference:the three NF figures
    const char* Mensagens;  // shown while entering
    const char* Gravado;    // product 10 at the location after recording, ESTOQUE|VENDASSNF
  };
  const TCaso casos[] = {
      {"one figure: the total stock shown and set", 0, false, 0, {{"10", "15", ""}}, "10:12:15:3:0:0:0", "",
       "13.0000|2.0000"},
      {"two figures, by barcode", 1, false, 0, {{"7891000100103", "15", "2"}}, "10:10:15:5:2:2:0", "", "15.0000|2.0000"},
      {"initial stock comes on top", 0, true, 0, {{"10", "5", ""}}, "10:12:17:5:0:0:0", "", "15.0000|2.0000"},
      {"the same product twice without grouping is refused", 0, false, 0, {{"10", "15", ""}, {"10", "1", ""}},
       "10:12:15:3:0:0:0", "Você já inseriu esse item!", "13.0000|2.0000"},
      {"grouped: the line's adjusted stock is the sum", 0, false, 1, {{"10", "15", ""}, {"10", "3,5", ""}},
       "10:12:18.5:6.5:0:0:0", "", "16.5000|2.0000"},
      {"a number that does not convert adds nothing", 0, false, 0, {{"10", "1,2,3", ""}}, "",
       "O valor \"1,2,3\" não é válido para o campo NOVO ESTOQUE", "10.0000|2.0000"},
      {"an unknown code adds nothing", 0, false, 0, {{"999", "4", ""}}, "", "", "10.0000|2.0000"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Run("UPDATE CONFIG SET PROD_AJUSTEESTOQUENF = " + std::to_string(c.AjusteNF));
    Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 10, VENDASSNF = 2 WHERE IDPRODUTO = 10");
    auto l = Ajuste();
    l->btnIncluirClick();
    l->EstoqueInicial = c.EstoqueInicial;
    l->Agrupa = c.Agrupa;
    m_msg.Shown.clear();
    for (const TEntrada& e : c.Entradas) Linha(*l, e.Codigo, e.Novo, e.NovoNF);
    EXPECT_EQ(Itens(*l), c.Itens);
    EXPECT_EQ(Mensagens().substr(0, std::string(c.Mensagens).size()), c.Mensagens);
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), "Registro inserido com sucesso!");
    ASSERT_GT(l->IDAjuste, 0);
    const std::string id = std::to_string(l->IDAjuste);
    EXPECT_EQ(Le("SELECT IDPESSOA || '|' || IDLOCALESTOQUE || '|' || IIF(DATAINICIAL = CURRENT_DATE, 'hoje', '?') "
                 "FROM AJUSTE WHERE ID = " + id),
              "7|1|hoje");
    EXPECT_EQ(Figuras(10), c.Gravado);
    // Deleting the adjustment gives its stock back.
    l->Pesquisa("");
    ASSERT_TRUE(l->cdsPesquisa.Locate("ID", {Variant(l->IDAjuste)}));
    m_msg.Respostas = {MsgSim};
    l->Deleta();
    EXPECT_EQ(Mensagens(), "Deseja realmente excluir o cadastro? / Registro excluído com sucesso!");
    EXPECT_EQ(Le("SELECT COUNT(*) FROM AJUSTE_ITENS WHERE IDAJUSTE = " + id), "0");
    EXPECT_EQ(Figuras(10), "10.0000|2.0000");
  }
}

TEST_F(AjusteLogic, AGradeParentIsRefused)
{
  Run("UPDATE PRODUTOS SET GRADE_PAI = 1 WHERE CODIGO = 12");
  Run("INSERT INTO PRODUTO_GRADE (ID, IDGRADE, IDPRODUTO, DESCRICAO) VALUES (1, 12, 11, 'FILHO')");
  auto l = Ajuste();
  l->btnIncluirClick();
  m_msg.Shown.clear();
  Linha(*l, "12", "3");
  EXPECT_EQ(Mensagens(), "Item pai da grade não pode ser ajustado! Execute ajuste nos itens filhos!");
  EXPECT_EQ(Itens(*l), "");
}

TEST_F(AjusteLogic, ZeroingNegativeStockListsOnlyProductsBelowZero)
{
  auto l = Ajuste();
  l->btnIncluirClick();
  l->ZeraEstoqueNegativo();
  EXPECT_EQ(Itens(*l), "11:-2:0:2:0:0:0");
  l->ZeraEstoque();
  EXPECT_EQ(Itens(*l), "12:5:0:-5:0:0:0 11:-2:0:2:0:0:0 10:12:0:-12:0:0:0 11:-2:0:2:0:0:0");
}

TEST_F(AjusteLogic, LeavingUnsavedAsks)
{
  auto l = Ajuste();
  EXPECT_TRUE(l->FormClose()) << "nothing is being entered";
  l->btnIncluirClick();
  m_msg.Shown.clear();
  m_msg.Respostas = {MsgNao};
  EXPECT_FALSE(l->FormClose());
  EXPECT_EQ(Mensagens(), "Deseja sair do ajuste sem gravar?");
  m_msg.Respostas = {MsgSim};
  EXPECT_TRUE(l->FormClose());
}

} // namespace

namespace {

TEST_F(AjusteLogic, AStoreRefusedAtItsLastLineLeavesNothing)
{
  Run("ALTER TABLE AJUSTE_ITENS ADD CONSTRAINT CK_AJUSTE_ITENS_TESTE CHECK (IDPRODUTO <> 12)");
  auto l = Ajuste();
  l->btnIncluirClick();
  Linha(*l, "10", "15");
  Linha(*l, "12", "1");
  ASSERT_EQ(Itens(*l), "12:5:1:-4:0:0:0 10:12:15:3:0:0:0");
  m_msg.Shown.clear();
  l->imGravarClick();
  const std::string dito = Mensagens();
  EXPECT_FALSE(dito.empty());
  EXPECT_EQ(dito.find("sucesso"), std::string::npos) << dito;
  EXPECT_EQ(Le("SELECT COUNT(*) FROM AJUSTE"), "0");
  EXPECT_EQ(Figuras(10), "10.0000|2.0000");
  EXPECT_TRUE(l->EmEdicao()) << "the lines stay to be stored again";
}

} // namespace
