// The CFOP register on screen, worked from the keyboard: a new code is refused until it has its
// description and code, takes its movement type, purpose and tax rule, gets its payment operations
// on the second page (added twice, moved, removed) and is stored with them; opened again it shows
// them in their order. PNGs of both pages are kept.

#include "fiscal/edocs/uCFOP.h"

#include "fiscal/edocs/tests/uEdocsTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/ui/DBGrid.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace edocs_test;
using quelvar::testing::TKeyboardWalk;

namespace {

class CFOP : public TEdocsBase {
protected:
  CFOP() { quelvar::testing::EnsureApplication(); }
  static std::string Operacoes(const QWidget& form)
  {
    auto* g = form.findChild<ui::TDBGrid*>("dbgOperacoes");
    std::string out;
    for (int r = 0; g && r < g->Model().rowCount(); ++r)
      out += (out.empty() ? "" : ",") + g->Model().CellText(r, 0).toStdString();
    return out;
  }
};

TEST_F(CFOP, AUserAddsACodeWithItsOrderedOperationsFromTheKeyboard)
{
  auto form = std::make_unique<TfrmCFOP>(nullptr, Tela());
  EXPECT_EQ(form->Caption(), "Cadastro de Codigos Fiscais");
  const std::string linha =
      "SELECT C.CFOP || '|' || C.TIPOMOVI || '|' || C.FINALIDADE_NFE || '|' || C.IDTRIBUTACAO || '|' || C.ATIVO || '|' || "
      "COALESCE((SELECT LIST(X, ',') FROM (SELECT O.IDOPERACAO || ':' || O.IDORDEM AS X FROM CFOP_OPERACOES O "
      "WHERE O.IDCFOP = C.CODIGO ORDER BY O.IDORDEM)), '') "
      "FROM CFOP C";
  TKeyboardWalk walk(*form, Sondas(linha), "fiscal/edocs/CFOP/walk");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbeCFOP", .Page = "pnCadastro"},
      {.Do = "51a<Alt+G>", .Focus = "dbeDescricao", .Message = "INF_OTHER O campo DESCRIÇÃO é obrigatório!", .Row = ""},
      {.Do = "venda<Alt+G>", .Focus = "dbeCFOP", .Message = "INF_OTHER CFOP inválido! O código fiscal tem 4 dígitos.", .Row = ""},
      // The code the message put in focus is typed over.
      {.Do = "5102<Enter><Ctrl+A>", .Focus = "dbeDescricao"},
      {.Do = "venda de mercadoria<Enter>", .Focus = "rgTipoMovimento0"},
      // The movement type is chosen with the arrows: "SAÍDA" offers the sale operations.
      {.Do = "<Down><Space>", .Focus = "rgTipoMovimento1", .Png = "01-cadastro.png"},
  });
  EXPECT_EQ(form->CFOP().cdsCad.FieldByName("TIPOMOVI").AsString(), "S");
  auto* tributacao = form->findChild<QComboBox*>("cbTributacao");
  // The operations page: the same operation added twice gives one row; Up and Down move the current
  // one. Its list holds the sale operations by name: CARTAO CREDITO, CARTAO DEBITO, DINHEIRO, PIX.
  auto* operacao = form->findChild<QComboBox*>("cbOperacao");
  ASSERT_EQ(operacao->count(), 4);
  walk.Run({
      {.Do = "<Tab*4>", .Focus = "cbTributacao"},
      {.Do = "<Home><Down><Down>", .Focus = "cbTributacao"},
      {.Do = "<Alt+O>", .Focus = "cbOperacao", .Page = "dbgOperacoes"},
      {.Do = "<End><Up><Alt+A><Alt+A>", .Focus = "cbOperacao"},
      {.Do = "<End><Alt+A>", .Focus = "cbOperacao"},
      {.Do = "<Home><Alt+A>", .Focus = "cbOperacao"},
  });
  EXPECT_EQ(Operacoes(*form), "DINHEIRO,PIX,CARTAO CREDITO");
  walk.Run({
      {.Do = "<Alt+U>"},
      {.Do = "<Alt+U><Alt+U>"},
      {.Do = "<Alt+E>", .Png = "02-operacoes.png"},
  });
  EXPECT_EQ(Operacoes(*form), "DINHEIRO,CARTAO CREDITO,PIX");
  walk.Run({
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "5102|S|1|2|1|1:1,2:2,4:3"},
      {.Do = "5102<F5>", .Focus = "dbeCFOP", .Page = "pnCadastro"},
  });
  EXPECT_EQ(Operacoes(*form), "DINHEIRO,CARTAO CREDITO,PIX");
  EXPECT_EQ(tributacao->currentText().toStdString(), "60 - SUBSTITUICAO");
  walk.Run({
      {.Do = "<Alt+O>", .Focus = "cbOperacao", .Page = "dbgOperacoes"},
      {.Do = "<Tab*5>", .Focus = "dbgOperacoes"},
      {.Do = "<Down><Alt+R>"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "5102|S|1|2|1|1:1,4:2"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form->isVisible());
}

} // namespace
