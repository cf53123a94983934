#include "sales/counter/uNFCartaoLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pagamento_test::TChamador;
using pagamento_test::TPagamento;

// The card-data dialog writes the brand code of its fixed list and the authorisation into the open
// payment screen's current row.
TEST(TfrmNFCartaoLogic, WritesTheBrandCodeIntoThePaymentRow) {
  db::ClientDataSet pdv, dataSets;
  for (db::ClientDataSet* c : {&pdv, &dataSets}) {
    c->CreateDataSet({{"BANDEIRA", db::TFieldType::ftInteger}, {"AUTORIZACAO", db::TFieldType::ftString, 40}});
    c->Append();
    c->Post();
  }
  const struct { const char* nome; int codigo; } esperados[] = {
      {"Visa", 1}, {"Mastercard", 2}, {"American Express", 3}, {"Sorocred", 4}, {"Outros", 99}};
  ASSERT_EQ(BandeirasCartao().size(), std::size(esperados));
  for (size_t i = 0; i < std::size(esperados); ++i) {
    EXPECT_EQ(BandeirasCartao()[i].Nome, std::string(esperados[i].nome));
    TfrmNFCartaoLogic l(DestinoCartao(nullptr, nullptr, &pdv, dataSets));
    l.Abre();
    l.cbBandeira = static_cast<int>(i);
    l.edAutorizacao = "ab12";
    l.Confirma();
    EXPECT_EQ(pdv.FieldByName("BANDEIRA").AsInteger(), esperados[i].codigo) << esperados[i].nome;
    EXPECT_EQ(pdv.FieldByName("AUTORIZACAO").AsString(), "AB12");
  }
  EXPECT_TRUE(dataSets.FieldByName("BANDEIRA").IsNull());
  // Without the counter the datasets module's row takes it.
  TfrmNFCartaoLogic l(DestinoCartao(nullptr, nullptr, nullptr, dataSets));
  l.cbBandeira = 4;
  l.Confirma();
  EXPECT_EQ(dataSets.FieldByName("BANDEIRA").AsInteger(), 99);
}
