// The value edits of an item being entered: the price from a total that disagrees, the total from a
// typed price or quantity, the price from a typed total, area and volume products, the total cut to
// three decimals, and the quantity of a product sold by its total.

#include "invoices/uNFValores.h"

#include <gtest/gtest.h>

namespace {

const char* NomeFoco(TFocoValor f)
{
  switch (f) {
  case TFocoValor::Unitario: return "unitario";
  case TFocoValor::Quantidade: return "quantidade";
  case TFocoValor::Desconto: return "desconto";
  case TFocoValor::Total: return "total";
  default: return "nenhum";
  }
}

std::string Mostra(const TValoresItem& v)
{
  return v.Quantidade + " x " + v.Unitario + " - " + v.Desconto + " = " + v.Total;
}

TEST(NFValores, TheEditsFollowTheOneBeingTyped)
{
  struct TCaso {
    const char* Nome;
    TValoresItem Entrada;  // unit price, quantity, discount, total
    TFocoValor Foco;
    bool PorMedida;
    bool TresDecimais;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"a total that disagrees gives the price", {"3,3333", "3", "0", "10,00"}, TFocoValor::Desconto, false, false,
       "3,0000 x 3,3333 - 0 = 10,00"},
      {"a typed quantity gives the total", {"1,50", "2", "0", "1,50"}, TFocoValor::Quantidade, false, false,
       "2 x 1,5000 - 0,0000 = 3,00"},
      {"a typed total gives the price", {"3,00", "4", "0", "10,00"}, TFocoValor::Total, false, false,
       "4,0000 x 2,5000 - 0,0000 = 10,00"},
      {"the total rounds half to even", {"1,2367", "1", "0", "0"}, TFocoValor::Unitario, false, false,
       "1,0000 x 1,2367 - 0,0000 = 1,24"},
      {"PAF mode cuts the total to three decimals", {"1,2367", "1", "0", "0"}, TFocoValor::Unitario, false, true,
       "1,0000 x 1,2367 - 0,0000 = 1,236"},
      {"an empty quantity counts as one", {"7,5", "", "", "0"}, TFocoValor::Unitario, false, false,
       "1,0000 x 7,5 - 0,0000 = 7,50"},
      {"thousands dots are read", {"1.250,00", "2", "0", "0"}, TFocoValor::Unitario, false, false,
       "2,0000 x 1.250,00 - 0,0000 = 2.500,00"},
      {"a letter counts as the default", {"2,00", "x", "0", "0"}, TFocoValor::Unitario, false, false,
       "1,0000 x 2,00 - 0,0000 = 2,00"},
      {"a quantity of 0 leaves the price", {"5,00", "0", "0", "10,00"}, TFocoValor::Total, false, false,
       "0,0000 x 5,0000 - 0,0000 = 10,00"},
      {"an area product takes quantity x price", {"12,00", "2,5", "0", "99,00"}, TFocoValor::Quantidade, true, false,
       "2,5 x 12,0000 - 0,0000 = 30,00"},
      {"nothing shown again without the focus", {"3,3333", "3", "0", "10,00"}, TFocoValor::Nenhum, false, false,
       "3 x 3,3333 - 0 = 10,00"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Nome) + " (" + NomeFoco(c.Foco) + ")");
    TValoresItem v = c.Entrada;
    TFormatoValores formato;
    formato.TotalTresDecimais = c.TresDecimais;
    CalculaValores(v, c.Foco, c.PorMedida, formato);
    EXPECT_EQ(Mostra(v), c.Esperado);
  }
}

TEST(NFValores, AProductSoldByItsTotalTakesItsQuantityFromTheTypedTotal)
{
  struct TCaso {
    TValoresItem Entrada;
    TFocoValor Foco;
    bool Tratado;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {{"2,50", "1", "0", "10,00"}, TFocoValor::Total, true, "4,0000 x 2,5000 - 0,0000 = 10,00"},
      {{"3,00", "1", "0", "10,00"}, TFocoValor::Total, true, "3,3333 x 3,0000 - 0,0000 = 10,00"},
      {{"2,50", "7", "0", "10,00"}, TFocoValor::Quantidade, true, "7 x 2,50 - 0 = 10,00"},
      {{"0,00", "1", "0", "10,00"}, TFocoValor::Total, false, "1 x 0,00 - 0 = 10,00"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(Mostra(c.Entrada) + " " + NomeFoco(c.Foco));
    TValoresItem v = c.Entrada;
    EXPECT_EQ(CalculaValoresReverso(v, c.Foco), c.Tratado);
    EXPECT_EQ(Mostra(v), c.Esperado);
  }
}

} // namespace
