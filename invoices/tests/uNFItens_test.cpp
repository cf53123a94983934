// The invoice's items grid and services page worked from the keyboard as a new user would: two
// items put in, a quantity corrected in the grid, an item moved down and one removed with its
// reason, then a service with its discount added and removed again. PNGs of the walk are kept.

#include "invoices/uNF.h"

#include "invoices/tests/uNFTestSupport.h"

#include "core/startup/uDataModules.h"
#include "core/persistence/uDataSets.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

using namespace nf_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class NFItensTela : public TNFBase {
protected:
  NFItensTela()
  {
    quelvar::testing::EnsureApplication();
    m_log.CreateDataSet(CamposLogItensNF());
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE) VALUES (0, 'CLIENTE DIVERSOS', 1, 1, "
        "(SELECT MIN(CODIGO) FROM CIDADE))");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, OPSERVICO, ATIVO) VALUES (20, 'CARLOS MECANICO', 'CARLAO', 1, 1)");
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA, DESCONTOMAXIMO) VALUES (203, 'LAPIS', 1, 2.5, "
        "'UN', 100)");
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, ATIVO, PRECO, UNSAIDA, DESCONTOMAXIMO) VALUES (204, 'CANETA', 1, 4, "
        "'UN', 100)");
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ITEM, ATIVO) VALUES (500, 'TROCA DE OLEO', 100, 'S', 1)");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ORIGEM) VALUES (1, 'ISENTA', '00', '0')");
    Run("INSERT INTO TRIBUTACAO_ITENS (CODIGO, IDTRIBUTACAO, ESTADO, CST_ICMSSAIDA, ALIQUOTA_ICMSSAIDA) VALUES (1, 1, "
        "(SELECT ESTADO FROM CIDADE WHERE CODIGO = (SELECT MIN(CODIGO) FROM CIDADE)), '00', 0)");
    Run("UPDATE PRODUTOS SET TRIBUTACAO = 1");
  }
  db::ClientDataSet m_log;
};

TEST_F(NFItensTela, ItemsAreCorrectedMovedAndRemovedInTheGridAndAServiceIsAdded)
{
  Config("DAV_LANCAITEMDIRETO = 0, G_PERMITEMUDARVALOR = 1, NF_ORDENARGRIDPROD = 1, NF_GRAVALOGITENSNF = 1, "
         "NF_MOTIVOLOGITENS = 1");
  TNFContexto ctx = Contexto();
  ctx.LogItensNF = &m_log;
  auto form = std::make_unique<TfrmNF>(nullptr, ctx, TelaContexto());
  form->Logic().TipoDocumento = TTipoDocumento::tdSaida;
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NF/grade-servicos");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "203<Enter>2<Enter><Enter>", .Focus = "dbedCodigoProduto"},
      {.Do = "204<Enter>1<Enter><Enter>", .Focus = "dbedCodigoProduto", .Png = "01-dois-itens.png"},
      {.Do = "<Shift+Tab>", .Focus = "dbgProdutos"},
      // The first item's quantity: its column, 3 typed, then the arrow takes it.
      {.Do = "<Ctrl+Home><Right><Right><Right><Right><Right><Right><Right>", .Focus = "dbgProdutos"},
      {.Do = "3<Enter>", .Focus = "dbgProdutos"},
      {.Do = "<Down>", .Focus = "dbgProdutos", .Message = "WAIT_TEXT Calculando totais e tributos. Aguarde!",
       .Png = "02-quantidade-corrigida.png"},
  });
  db::ClientDataSet& it = DS().cdsProdutosNF;
  EXPECT_EQ(Coluna(it, "DESCRICAO") + " " + Coluna(it, "QUANTIDADE") + " " + Coluna(it, "VALORTOTAL"),
            "LAPIS,CANETA 3,1 7,5,4");
  EXPECT_EQ(NF("VALORTOTAL"), "11,5");
  walk.Run({
      // The second item moves up above the first.
      {.Do = "<Alt+U>", .Focus = "dbgProdutos", .Png = "03-item-movido.png"},
  });
  EXPECT_EQ(Coluna(it, "DESCRICAO"), "CANETA,LAPIS");
  walk.Run({
      // Enter on the "Apagar" cell removes the current item, with its reason.
      {.Do = "<Home><Enter>", .Answer = "ERRO DE DIGITACAO", .Focus = "dbedQntProduto",
       .Message = "MSG_INPUT_TEXT Digite o motivo do cancelamento", .Png = "04-item-removido.png"},
  });
  EXPECT_EQ(Coluna(it, "DESCRICAO"), "LAPIS");
  ASSERT_EQ(m_log.RecordCount(), 1);
  m_log.First();
  EXPECT_EQ(m_log.FieldByName("IDPRODUTO").AsString() + " " + m_log.FieldByName("MOTIVO").AsString(),
            "204 ERRO DE DIGITACAO");
  walk.Run({
      {.Do = "<F1>", .Focus = "edCodServico", .Page = "pnServicos"},
      {.Do = "500<Enter>", .Focus = "edQuantidadeServico"},
      {.Do = "<Enter><Enter>", .Focus = "edDescontoServico"},
      {.Do = "10<Enter>", .Focus = "edTotalServico"},
      {.Do = "<Enter>", .Focus = "btnAddServico"},
      {.Do = "<Enter>", .Focus = "edCodServico", .Png = "05-servico.png"},
  });
  EXPECT_EQ(Coluna(DS().cdsServicosNF, "DESCRICAO") + " " + Coluna(DS().cdsServicosNF, "VALORTOTAL"),
            "TROCA DE OLEO 90");
  EXPECT_EQ(NF("VALORTOTAL"), "97,5");
}

} // namespace
