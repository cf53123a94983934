// The price-list register: the refusals of an item, the grid's refusals of a price beside a
// percentage, a list saved in one piece (a failure at its last item stores nothing) and read back by
// the sales' list routine for a customer tied to it, the clone with zero prices that keeps the
// percentages, and the deletion that unties the customers with it.

#include "registers/products/uListaPrecoLogic.h"

#include "registers/products/tests/uProdutosTestSupport.h"

#include "core/documents/uRetornaCadastros.h"
#include "core/startup/uDMConfig.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using namespace produtos_test;

namespace {

TDecimal D(const char* texto) { return TDecimal::DeTexto(texto); }

class ListaPreco : public TProdutosBase {
protected:
  ListaPreco()
  {
    Run("INSERT INTO PESSOAS (CODIGO, NOME, FORNECEDOR, IDLISTAPRECO) VALUES (60, 'CLIENTE DA LISTA', 0, 0)");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, FORNECEDOR, IDLISTAPRECO) VALUES (61, 'OUTRO CLIENTE', 0, 0)");
  }
  TListaPrecoSetup Lista()
  {
    TListaPrecoSetup s;
    s.Conexao = &m_dm->FDConnection1;
    s.Mensagem = &m_msg;
    s.Empresa = 1;
    s.LocalEstoque = 1;
    s.IDFuncionario = 1;
    return s;
  }
  // A list valid until tomorrow with product 1 at 9,90 and product 2 at 15 % off.
  static void Preenche(TListaPrecoLogic& l)
  {
    l.Novo();
    l.Descricao = "ATACADO";
    l.Validade = IncDay(Date(), 1);
    l.CodProduto = "1";
    l.Valor = "9,90";
    ASSERT_TRUE(l.AdicionaConta());
    l.CodProduto = "2";
    l.Valor = "15";
    l.Tipo = 1;
    ASSERT_TRUE(l.AdicionaConta());
  }
};

struct TCasoItem {
  const char* Nome;
  const char* Codigo;
  const char* Valor;
  const char* Mensagem;  // "" adds
};

const TCasoItem kItens[] = {
    {"código vazio", "", "5", "ERR_OTHER Selecione um produto válido!"},
    {"código 0", "0", "5", "ERR_OTHER Selecione um produto válido!"},
    {"produto inativo", "8", "5", "ERR_OTHER Selecione um produto válido!"},
    {"valor 0", "3", "0", "ERR_OTHER O valor deve ser maior que 0"},
    {"valor 0,00", "3", "0,00", "ERR_OTHER O valor deve ser maior que 0"},
    {"o mesmo produto", "1", "5", "ERR_OTHER Você não pode inserir duas vezes o mesmo produto"},
    {"milhar com ponto e vírgula decimal", "3", "1.234,50", ""},
};

TEST_F(ListaPreco, AnItemIsRefusedWithoutAProductAValueOrWhenRepeated)
{
  for (const TCasoItem& c : kItens) {
    SCOPED_TRACE(c.Nome);
    TListaPrecoLogic l(Lista());
    l.Novo();
    l.CodProduto = "1";
    l.Valor = "2";
    ASSERT_TRUE(l.AdicionaConta());
    m_msg.Shown.clear();
    l.CodProduto = c.Codigo;
    l.Valor = c.Valor;
    const bool adicionou = l.AdicionaConta();
    EXPECT_EQ(adicionou, !*c.Mensagem);
    if (*c.Mensagem) {
      EXPECT_EQ(Mensagens(), std::vector<std::string>{c.Mensagem});
      EXPECT_EQ(l.Itens.size(), 1u);
    } else {
      ASSERT_EQ(l.Itens.size(), 2u);
      EXPECT_EQ(l.Itens[1].VALOR.Texto(), "1234.5");
      EXPECT_EQ(l.Itens[1].DESCRICAO, "FEIJAO D'AGUA");
      EXPECT_EQ(l.Valor, "100");
    }
  }
}

TEST_F(ListaPreco, ThePriceAndThePercentageOfAnItemAreNeverBothFilled)
{
  TListaPrecoLogic l(Lista());
  Preenche(l);
  EXPECT_FALSE(l.EditaValor(1, D("3")));  // product 2 has a percentage
  EXPECT_FALSE(l.EditaPercentual(0, D("5")));  // product 1 has a price
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{
                             "MSG_WAR Não é possível editar o campo \"VALOR\" se o campo \"PERCENTUAL\" já estiver "
                             "preenchido.",
                             "MSG_WAR Não é possível editar o campo \"PERCENTUAL\" se o campo \"VALOR\" já estiver "
                             "preenchido."}));
  EXPECT_EQ(l.Itens[1].VALOR.Texto(), "0");
  EXPECT_EQ(l.Itens[0].PERCENTUAL.Texto(), "0");
  EXPECT_TRUE(l.EditaValor(0, D("8,5")));
  EXPECT_EQ(l.Itens[0].VALOR.Texto(), "8.5");
}

TEST_F(ListaPreco, ASavedListGivesItsPriceAndItsPercentageToATiedCustomer)
{
  TListaPrecoLogic l(Lista());
  Preenche(l);
  ASSERT_TRUE(l.Grava());
  const std::string id = std::to_string(l.IDLista);
  EXPECT_EQ(Mensagens().back(), "INF_OTHER Lista " + id + " inserida com sucesso!");
  EXPECT_EQ(Le("SELECT IDEMPRESA || ':' || IDFUNCIONARIO || ':' || ATIVO FROM LISTAPRECO"), "1:1:1");
  Run("UPDATE PESSOAS SET IDLISTAPRECO = " + id + " WHERE CODIGO = 60");

  TDMConfig config(*m_dm);
  config.CarregaConfigEmpresa(1);
  TPrecoLista preco;
  RetornaPrecoLista(*m_dm, config, 60, 1, preco);
  EXPECT_EQ(preco.Valor, Currency::Parse("9.9"));
  EXPECT_EQ(preco.Percentual, Currency());
  RetornaPrecoLista(*m_dm, config, 60, 2, preco);
  EXPECT_EQ(preco.Percentual, Currency::Parse("15"));
  RetornaPrecoLista(*m_dm, config, 61, 1, preco);
  EXPECT_EQ(preco.Valor, Currency());

  // Altered: a product taken back and not added again leaves the list.
  ASSERT_TRUE(l.Altera(l.IDLista));
  ASSERT_EQ(l.Itens.size(), 2u);
  EXPECT_EQ(l.Itens[1].DESCRICAO, "ARROZ INTEGRAL");
  l.DeletaConta(0);
  EXPECT_EQ(l.Valor, "9,90");
  ASSERT_TRUE(l.Grava());
  EXPECT_EQ(Mensagens().back(), "INF_OTHER Lista  " + id + "  alterada com sucesso!");
  EXPECT_EQ(Le("SELECT IDPRODUTO FROM LISTAPRECOITENS"), "2");
}

TEST_F(ListaPreco, AFailureAtTheLastItemStoresNothing)
{
  TListaPrecoSetup s = Lista();
  s.AntesDoItem = [](const TItemLista&, int indice) {
    if (indice == 1) throw db::EDatabaseError("falha no último item");
  };
  TListaPrecoLogic l(std::move(s));
  Preenche(l);
  EXPECT_FALSE(l.Grava());
  EXPECT_EQ(Mensagens().back(), "ERR_OTHER Não foi possível enviar a solicitação!");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM LISTAPRECO"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM LISTAPRECOITENS"), "0");
}

TEST_F(ListaPreco, AZeroPricedCloneKeepsThePercentagesAndADeletionUntiesTheCustomers)
{
  TListaPrecoLogic l(Lista());
  Preenche(l);
  ASSERT_TRUE(l.Grava());
  const int origem = l.IDLista;
  Run("UPDATE PESSOAS SET IDLISTAPRECO = " + std::to_string(origem));

  ASSERT_TRUE(l.ClonaLista(origem, true));
  EXPECT_EQ(l.Descricao, "CLONANDO LISTA - ATACADO");
  ASSERT_TRUE(l.Grava());
  const int clone = l.IDLista;
  EXPECT_NE(clone, origem);
  EXPECT_EQ(Le("SELECT IDPRODUTO || '=' || CAST(VALOR AS VARCHAR(20)) || '/' || CAST(PERCENTUAL AS VARCHAR(20)) "
               "FROM LISTAPRECOITENS WHERE IDLISTAPRECO = " + std::to_string(clone) + " ORDER BY IDPRODUTO"),
            "1=0.0000/0.00,2=0.0000/15.00");

  ASSERT_TRUE(l.Deleta(origem));
  EXPECT_EQ(Mensagens().back(), "INF_OTHER Registro excluído com sucesso!");
  EXPECT_EQ(Le("SELECT DISTINCT IDLISTAPRECO FROM PESSOAS WHERE CODIGO IN (60, 61)"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM LISTAPRECOITENS WHERE IDLISTAPRECO = " + std::to_string(origem)), "0");
  EXPECT_EQ(Le("SELECT ID FROM LISTAPRECO"), std::to_string(clone));

  // A deletion that fails unties nobody.
  Run("UPDATE PESSOAS SET IDLISTAPRECO = " + std::to_string(clone) + " WHERE CODIGO = 60");
  EXPECT_FALSE(l.Deleta(999));
  Run("UPDATE PESSOAS SET IDLISTAPRECO = 999 WHERE CODIGO = 61");
  EXPECT_FALSE(l.Deleta(999));
  EXPECT_EQ(Le("SELECT IDLISTAPRECO FROM PESSOAS WHERE CODIGO IN (60, 61) ORDER BY CODIGO"),
            std::to_string(clone) + ",999");
}

}  // namespace
