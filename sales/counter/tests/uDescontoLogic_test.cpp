#include "sales/counter/uDescontoLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;

// The discount dialog over an invoice of 200,00 with 10,00 of item discounts: only the value can be
// typed when the company does not allow percentages; a value drives the caller's discount box;
// "Zerar" answered no keeps the item discounts and the dialog.
TEST(TfrmDescontoLogic, DrivesTheCallersDiscountBoxes) {
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  db::ClientDataSet nf, produtos, servicos;
  pagamento_test::DocumentoDesconto(nf, produtos, servicos);

  TChamador chamador(nf);
  TfrmDescontoLogic d(chamador, nf, produtos, servicos, 0, &mensagem);
  d.Tipo = "NF_P";
  d.SetValorItem("200,00");
  d.Abre();
  EXPECT_TRUE(d.edPercentualSomenteLeitura);
  EXPECT_EQ(chamador.total, "10,00");
  EXPECT_EQ(chamador.recalculos, 1);
  EXPECT_EQ(CurrToStr(chamador.variavel.TOTALNF), "200");
  EXPECT_EQ(CurrToStr(chamador.variavel.VALORFRETE), "7");
  EXPECT_EQ(d.edDescProdutos, "10,00");
  EXPECT_EQ(d.edValorTotal, "190,00");
  d.edValor = "20";
  d.edValorChange(true);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(CurrToStr(nf.FieldByName("VALORDESCONTOS_NF").AsCurrency()), "20");
  EXPECT_EQ(d.edValorTotal, "150,00");
  d.SaiCaixa();
  EXPECT_EQ(d.edValor, "20,00");
  // Zerar answered no keeps everything and the dialog.
  seam.AnswerNo();
  EXPECT_FALSE(d.Zerar());
  EXPECT_EQ(CurrToStr(produtos.ValueAt(1, "DESCONTOS").AsCurrency()), "4");
  EXPECT_EQ(CurrToStr(produtos.ValueAt(2, "DESCONTOS").AsCurrency()), "6");
  d.Fecha();
  EXPECT_EQ(chamador.recalculos, 2);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(CurrToStr(chamador.variavel.DESCONTO), "20");
  // Answered yes, the items lose their own discounts and the dialog closes.
  seam.AnswerYes();
  EXPECT_TRUE(d.Zerar());
  EXPECT_EQ(CurrToStr(produtos.ValueAt(1, "DESCONTOS").AsCurrency()) + CurrToStr(produtos.ValueAt(2, "DESCONTOS").AsCurrency()), "00");
  // With percentages allowed the percentage box is editable; an unknown kind changes nothing.
  TfrmDescontoLogic p(chamador, nf, produtos, servicos, 1, &mensagem);
  p.Abre();
  EXPECT_FALSE(p.edPercentualSomenteLeitura);
  p.edValor = "5";
  p.edValorChange(true);
  EXPECT_EQ(chamador.total, "30,00");
  EXPECT_EQ(chamador.recalculos, 2);
}
