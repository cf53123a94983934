#include "sales/counter/uEntregas.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/screens/uMensagemLogic.h"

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

}  // namespace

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
