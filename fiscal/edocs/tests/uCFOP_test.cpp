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
      {.Do = "02<Enter><Ctrl+A>", .Focus = "dbeDescricao"},
      {.Do = "venda de mercadoria<Enter>", .Focus = "rgTipoMovimento0"},
  });
  // The movement type is chosen with the arrows and Space: "SAÍDA" offers the sale operations.
  auto* tipos = form->findChild<QWidget*>("rgTipoMovimento");
  QList<QAbstractButton*> botoes = tipos->findChildren<QAbstractButton*>();
  ASSERT_EQ(botoes.size(), 4);
  botoes[1]->setFocus();
  walk.Run({
      {.Do = "<Space>", .Png = "01-cadastro.png"},
  });
  EXPECT_EQ(form->CFOP().cdsCad.FieldByName("TIPOMOVI").AsString(), "S");
  auto* tributacao = form->findChild<QComboBox*>("cbTributacao");
  tributacao->setCurrentIndex(2);
  // The operations page: the same operation added twice gives one row; Up and Down move the current one.
  auto* operacao = form->findChild<QComboBox*>("cbOperacao");
  ASSERT_EQ(operacao->count(), 4);
  walk.Run({
      {.Do = "<Alt+O>", .Page = "dbgOperacoes"},
  });
  operacao->setFocus();
  operacao->setCurrentIndex(operacao->findText("DINHEIRO"));
  walk.Run({{.Do = "<Alt+A><Alt+A>"}});
  operacao->setCurrentIndex(operacao->findText("PIX"));
  walk.Run({{.Do = "<Alt+A>"}});
  operacao->setCurrentIndex(operacao->findText("CARTAO CREDITO"));
  walk.Run({{.Do = "<Alt+A>"}});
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
      {.Do = "<Alt+O>", .Page = "dbgOperacoes"},
  });
  form->findChild<QWidget*>("dbgOperacoes")->setFocus();
  walk.Run({
      {.Do = "<Down><Alt+R>"},
      {.Do = "<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro alterado com sucesso!",
       .Row = "5102|S|1|2|1|1:1,4:2"},
      {.Do = "<Esc>"},
  });
  EXPECT_FALSE(form->isVisible());
}

} // namespace
