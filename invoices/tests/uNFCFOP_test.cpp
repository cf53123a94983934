// The CFOP of an invoice item from the operation, the ICMS code, the product type and where the
// party stands, as one table; the interstate box set and taken off; and choosing an operation,
// whose note goes into the observations once.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTributosTestSupport.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFCFOP : public TNFTributosBase {};

TEST_F(NFCFOP, TheItemsCFOPFollowsOperationCodeTypeAndParty)
{
  struct TCaso {
    const char* Nome;
    TTipoDocumento Tipo;
    const char* CFOP;
    const char* CST;
    const char* TipoProduto;
    bool Contribuinte, Exterior, Interno, Lubrificante;
    int Retira;
    bool Interestadual;
    const char* Esperado;
  };
  const auto S = TTipoDocumento::tdSaida;
  const auto E = TTipoDocumento::tdEntradaPropria;
  const auto T = TTipoDocumento::tdEntradaTerceiros;
  const TCaso casos[] = {
      {"resale in the state", S, "5.102", "00", "00", true, false, true, false, 1, false, "5102"},
      {"resale to a contributor of another state", S, "5102", "00", "00", true, false, false, false, 1, false, "6102"},
      {"resale to a non-contributor of another state", S, "5102", "00", "00", false, false, false, false, 1, false,
       "6108"},
      {"the interstate box makes an in-state contributor interstate", S, "5102", "00", "00", true, false, true, false, 1,
       true, "6102"},
      {"CST 60 in the state", S, "5102", "60", "00", true, false, true, false, 1, false, "5405"},
      {"CST 60 outside", S, "5102", "60", "00", true, false, false, false, 1, false, "6404"},
      {"CST 10 outside", S, "5102", "10", "00", true, false, false, false, 1, false, "6403"},
      {"a lubricant in the state", S, "5102", "60", "00", true, false, true, true, 1, false, "5656"},
      {"a lubricant outside", S, "5102", "00", "00", true, false, false, true, 1, false, "6656"},
      {"own production in the state", S, "5102", "00", "04", true, false, true, false, 1, false, "5101"},
      {"own production to a contributor outside", S, "5102", "00", "04", true, false, false, false, 1, false, "6101"},
      {"own production to a non-contributor outside", S, "5102", "00", "04", false, false, false, false, 1, false,
       "6107"},
      {"own production abroad, not taken at the counter", S, "5102", "00", "04", false, true, false, false, 1, false,
       "7101"},
      {"abroad but taken at the counter is a sale in the state", S, "5102", "00", "04", false, true, false, false, 0,
       false, "5101"},
      {"an operation of no list outside", S, "5949", "00", "00", true, false, false, false, 1, false, "6949"},
      {"an operation of no list inside", S, "5949", "00", "00", true, false, true, false, 1, false, "5949"},
      {"free-trade zone, resale outside", S, "5110", "00", "00", true, false, false, false, 1, false, "6110"},
      {"free-trade zone, own production outside", S, "5110", "00", "04", true, false, false, false, 1, false, "6109"},
      {"a purchase from another state", E, "1102", "60", "04", true, false, false, false, 1, false, "2102"},
      {"use and consumption bought outside", T, "2102", "00", "07", true, false, false, false, 1, false, "2556"},
      {"a CST of neither group leaves the operation", S, "5102", "61", "00", true, false, false, false, 1, false,
       "6102"},
      {"empty operation, code and type", S, "", "", "", true, false, true, false, 1, false, "5102"},
      {"a return of a sale from another state", E, "1202", "00", "00", true, false, false, false, 1, false, "2202"},
  };
  for (const TCaso& c : casos) {
    auto l = AbreNF(c.Tipo);
    l->Tela.Retira = c.Retira;
    l->Tela.Interestadual = c.Interestadual;
    EXPECT_EQ(l->SelecionaCFOP(c.CFOP, c.CST, c.TipoProduto, c.Contribuinte, c.Exterior, c.Interno, c.Lubrificante),
              c.Esperado)
        << c.Nome;
    if (c.Tipo != T) {
      EXPECT_EQ(NF("INTERESTADUAL"), c.Interestadual ? "1" : "0") << c.Nome;
    }
  }
}

TEST_F(NFCFOP, TheInterstateMarkFollowsTheBoxAtEveryChoice)
{
  auto l = AbreNF(TTipoDocumento::tdSaida);
  l->Tela.Interestadual = true;
  l->SelecionaCFOP("5102", "00", "00", true, false, true, false);
  EXPECT_EQ(NF("INTERESTADUAL"), "1");
  l->Tela.Interestadual = false;
  EXPECT_EQ(l->SelecionaCFOP("5102", "00", "00", true, false, true, false), "5102");
  EXPECT_EQ(NF("INTERESTADUAL"), "0");
}

TEST_F(NFCFOP, ChoosingAnOperationTaxesTheItemsDropsThePaymentsAndAddsItsNoteOnce)
{
  Run("UPDATE CFOP SET OBS = 'VENDA FORA DO ESTADO' WHERE CODIGO = 11");
  auto l = AbreNF(TTipoDocumento::tdSaida, "50");
  TdmDataSets& d = DS();
  Item(d, 300, "1", "100");
  d.cdsProdutosNF.Post();
  d.cdsOperacaoNF.Append();
  d.cdsOperacaoNF.FieldByName("ID").AsInteger(-1);
  d.cdsOperacaoNF.Post();
  d.cdsNF.FieldByName("OBSERVACAO").AsString("ENTREGAR CEDO");
  l->dblcCFOPClick(11);
  EXPECT_EQ(NF("OBSERVACAO"), "ENTREGAR CEDO VENDA FORA DO ESTADO");
  EXPECT_EQ(Coluna(d.cdsProdutosNF, "CFOP"), "6102") << "the item was taxed again";
  EXPECT_TRUE(d.cdsOperacaoNF.IsEmpty());
  l->dblcCFOPClick(10);
  l->dblcCFOPClick(11);
  EXPECT_EQ(NF("OBSERVACAO"), "ENTREGAR CEDO VENDA FORA DO ESTADO");
}

} // namespace
