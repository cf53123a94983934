// The small windows of the payment, each walked by keyboard as a cashier works it.

#include "sales/counter/uDesconto.h"
#include "sales/counter/uEntregas.h"
#include "sales/counter/uInformarRotas.h"
#include "sales/counter/uNFCartao.h"
#include "sales/counter/uOperacoesBandeiraNF.h"

#include "uFechaPDVTestSupport.h"

#include "core/uMensagemLogic.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;
using quelvar::testing::TKeyboardWalk;

namespace {

std::string NomeTeste() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
std::string Pasta() { return "sales/counter/Dialogos/" + NomeTeste(); }

std::string Itens(const QComboBox* c) {
  std::string r;
  for (int i = 0; i < c->count(); ++i) r += (r.empty() ? "" : ",") + c->itemText(i).toStdString();
  return r + "=" + c->currentText().toStdString();
}

}  // namespace

// The card instalments typed choose the brands; no brand for the number says so; instalments
// without a brand ask for it; Alt+C confirms the brand chosen.
TEST(TfrmOperacoesBandeiraNF, TheInstalmentsTypedChooseTheBrand) {
  quelvar::testing::EnsureApplication();
  TPagamento t("bandeiras_tela");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 1, 'VISA', 1)");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 1, 'VISA', 6)");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (91, 2, 'MASTER', 3)");
  db::Connection c(t.f.base.Params());
  c.Connect();
  TfrmOperacoesBandeiraNF form(nullptr, c, nullptr, &t.f.mensagem);
  form.Logic().Operacao = 91;
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLabel*>("lbAviso")->text().toStdString() + "|" +
           Itens(form.findChild<QComboBox*>("cbBandeiras"));
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edParcelas", .Row = "Bandeira(s) localizada(s)!|VISA - EM ATÉ: 1X,MASTER - EM ATÉ: 3X=",
       .Png = "01-aberto.png"},
      {.Do = "<Backspace>7", .Focus = "edParcelas", .Row = "Bandeira(s) Não localizada(s)!|="},
      {.Do = "<Backspace>2", .Row = "Bandeira(s) localizada(s)!|MASTER - EM ATÉ: 3X,VISA - EM ATÉ: 6X="},
      {.Do = "<Alt+C>", .Focus = "cbBandeiras", .Message = "WAR Selecione a bandeira do cartão!"},
      {.Do = "<Backspace>", .Focus = "cbBandeiras"},
  }));
  // Back in the instalments, 4 leaves one brand, chosen at once.
  form.findChild<QLineEdit*>("edParcelas")->setFocus();
  ASSERT_TRUE(walk.Run({
      {.Do = "<Ctrl+A>4", .Row = "Bandeira(s) localizada(s)!|VISA - EM ATÉ: 6X=VISA - EM ATÉ: 6X", .Png = "02-quatro.png"},
      {.Do = "<Alt+C>"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
  EXPECT_EQ(form.Logic().IDBandeira, 1);
  EXPECT_EQ(form.Logic().Parcelas, 4);
}

// The card data: the brand list starts on "Visa"; "Outros" writes 99 into the payment row.
TEST(TfrmNFCartao, OutrosWritesBrand99) {
  quelvar::testing::EnsureApplication();
  TPagamento t("cartao_tela");
  db::ClientDataSet pagamento;
  pagamento.CreateDataSet({{"BANDEIRA", db::TFieldType::ftInteger}, {"AUTORIZACAO", db::TFieldType::ftString, 40}});
  pagamento.Append();
  pagamento.Post();
  TfrmNFCartao form(nullptr, pagamento);
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QComboBox*>("cbBandeira")->currentText().toStdString() + "|" +
           (pagamento.FieldByName("BANDEIRA").IsNull() ? "" : pagamento.FieldByName("BANDEIRA").AsString());
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "cbBandeira", .Row = "Visa|", .Png = "01-aberto.png"},
      {.Do = "<Down><Down><Down><Down>", .Focus = "cbBandeira", .Row = "Outros|"},
      {.Do = "<Alt+O>", .Row = "Outros|99"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
}

// The route of a customer without a usual route: the first active one is proposed with its fee;
// the arrow chooses another and Enter keeps it as the customer's route.
TEST(TfrmInformarRotas, EnterKeepsTheRouteChosen) {
  quelvar::testing::EnsureApplication();
  TPagamento t("rotas_tela");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (1, 'CENTRO', 5, 1)");
  t.f.Sql("INSERT INTO ROTAS (ID, DESCRICAO, FRETE, ATIVO) VALUES (2, 'ZONA NORTE', 8.5, 1)");
  TvarROTAS rotas;
  rotas.IDPESSOA = 100;
  TfrmInformarRotas form(nullptr, *t.f.dm, rotas);
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLabel*>("lbFrete")->text().toStdString() + "|" +
           t.f.Scalar("SELECT IDROTAS FROM PESSOAS WHERE CODIGO = 100");
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "cbRotas", .Row = "Frete : R$5,00|0", .Png = "01-aberto.png"},
      {.Do = "<Down>", .Focus = "cbRotas", .Row = "Frete : R$8,50|0"},
      {.Do = "<Enter>", .Row = "Frete : R$8,50|2"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
  EXPECT_EQ(rotas.ID, 2);
  EXPECT_EQ(rotas.DESCRICAO, "ZONA NORTE");
}

// The delivery record of a sale of three items: an empty address is refused, F12 then records one
// load list with its three items; Esc asks before leaving.
TEST(TfrmEntregas, F12RecordsTheDeliveryOfTheSale) {
  quelvar::testing::EnsureApplication();
  TPagamento t("entregas_tela");
  t.f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, MOTORISTA) VALUES (300, 'PEDRO MOTOBOY', 1)");
  t.f.Sql("INSERT INTO NF (CODIGO, TIPO, DOCUMENTO, IDPESSOAS, NOMEPESSOA, IDVENDEDOR, VALORTOTAL, EMPRESA) "
          "VALUES (70, 'SP', 1234, 100, 'MARIA', 500, 45.9, 1)");
  for (int i = 1; i <= 3; ++i)
    t.f.Sql("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE) VALUES (" + std::to_string(700 + i) +
            ", 70, 10, 1)");
  TfrmEntregas form(nullptr, *t.f.dm, 1);
  form.Logic().IDNF = 70;
  form.Logic().Imprime = [](db::ClientDataSet&, bool) {};
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return t.f.Scalar("SELECT COUNT(*) FROM ROMANEIO") + "|" + t.f.Scalar("SELECT COUNT(*) FROM ROMANEIO_ITENS");
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "dblcMotorista", .Row = "0|0", .Png = "01-aberto.png"},
      {.Do = "<Esc>", .Answer = "Não", .Focus = "dblcMotorista", .Message = "CONF Deseja realmente sair sem gravar?"},
      {.Do = "<Tab><Tab><Ctrl+A><Delete><F12>", .Focus = "edEndereco",
       .Message = "ERR Não foi possível enviar a solicitação!", .Row = "0|0"},
      {.Do = "RUA DAS FLORES, 12<F12>", .Message = "OK Registro inserido com sucesso!!!", .Row = "1|3"},
  }));
  EXPECT_EQ(form.ModalResult(), ui::mrOk);
}

// The discount dialog of an invoice with percentages not allowed: the value alone is typed and
// drives the caller's box; "Zerar" answered no keeps the dialog; Enter in the value closes it.
TEST(TfrmDesconto, TheValueDrivesTheCallersDiscount) {
  quelvar::testing::EnsureApplication();
  TPagamento t("desconto_tela");
  db::ClientDataSet nf, produtos, servicos;
  pagamento_test::DocumentoDesconto(nf, produtos, servicos);
  TChamador chamador(nf);
  TfrmDesconto form(nullptr, chamador, nf, produtos, servicos, 0, &t.f.mensagem);
  form.Logic().Tipo = "NF_P";
  form.SetValorItem("Valor Produtos: ", "200,00");
  auto probes = quelvar::testing::ScriptedProbes(t.f.seam);
  probes.Row = [&] {
    return form.findChild<QLineEdit*>("edValorTotal")->text().toStdString() + "|" + chamador.total;
  };
  TKeyboardWalk walk(form, probes, Pasta());
  ASSERT_TRUE(walk.Run({
      {.Do = "", .Focus = "edValor", .Row = "190,00|10,00", .Png = "01-aberto.png"},
      {.Do = "<Ctrl+A>20", .Focus = "edValor", .Row = "150,00|30,00"},
      {.Do = "<Alt+Z>", .Answer = "Não", .Message = "CONF Deseja realmente zerar todos os descontos individuais?",
       .Row = "150,00|30,00"},
  }));
  EXPECT_TRUE(form.isVisible());
  form.findChild<QLineEdit*>("edValor")->setFocus();
  ASSERT_TRUE(walk.Run({{.Do = "<Enter>", .Row = "150,00|30,00"}}));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(chamador.recalculos, 2);
}
