// The counters' item price dialog without a screen: the values follow one another with the
// quantity in three decimals, the net value takes the discount as a percentage or an amount, and the
// hand-over writes the counters' records only for a total above 0.

#include "invoices/uPrecoNFLogic.h"

#include <gtest/gtest.h>

namespace {

std::string Mostra(const TDigitaValor& d)
{
  auto t = [](Currency c) { return c.ToString(); };
  return t(d.Quantidade) + " x " + t(d.Unitario) + " = " + t(d.Total) + " - " + t(d.Desconto);
}

TEST(PrecoNFLogic, TheNetValueAndTheHandOverTakeTheDiscountByItsKind)
{
  struct TCaso {
    const char* Nome;
    TValoresItem Entrada;  // unit price, quantity, discount, total
    int Desconto;          // 0 "%", 1 "R$"
    TFocoValor Foco;
    int Contadores;        // counters open
    const char* Edits;     // the edits after the change
    const char* Liquido;
    bool Entregue;
    const char* Registro;  // each counter's record afterwards
  };
  const TDigitaValor antes{Currency(9), Currency(9), Currency(9), Currency(9)};
  const TCaso casos[] = {
      {"10 % of 50,00", {"50,00", "1", "10", "50,00"}, 0, TFocoValor::Desconto, 1, "1,000 x 50,0000 - 10 = 50,00",
       "45,00", true, "1 x 50 = 50 - 5"},
      {"7,5 in R$", {"10,00", "2", "7,5", "20,00"}, 1, TFocoValor::Desconto, 1, "2,000 x 10,0000 - 7,5 = 20,00", "12,50",
       true, "2 x 10 = 20 - 7.5"},
      {"the price from a disagreeing total", {"3,3333", "3", "0", "10,00"}, 0, TFocoValor::Desconto, 1,
       "3,000 x 3,3333 - 0 = 10,00", "10,00", true, "3 x 3.3333 = 10 - 0"},
      {"a typed quantity", {"2,50", "4", "0", "2,50"}, 1, TFocoValor::Quantidade, 2, "4 x 2,5000 - 0,0000 = 10,00",
       "10,00", true, "4 x 2.5 = 10 - 0"},
      {"a total of 0,00 writes nothing", {"0,00", "1", "0", ""}, 0, TFocoValor::Total, 1,
       "1,000 x 0,0000 - 0,0000 = ", "0,00", false, "9 x 9 = 9 - 9"},
      {"no counter: the percentage is an amount", {"50,00", "1", "10", "50,00"}, 0, TFocoValor::Desconto, 0,
       "1,000 x 50,0000 - 10 = 50,00", "40,00", true, ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    std::vector<TDigitaValor> registros(c.Contadores, antes);
    std::vector<TDigitaValor*> destinos;
    for (TDigitaValor& r : registros)
      destinos.push_back(&r);
    TfrmPrecoNFLogic l(destinos, c.Desconto == 1);
    l.Valores = c.Entrada;
    l.Foco = c.Foco;
    l.CalculaValoresItens();
    const TValoresItem& v = l.Valores;
    EXPECT_EQ(v.Quantidade + " x " + v.Unitario + " - " + v.Desconto + " = " + v.Total, c.Edits);
    EXPECT_EQ(l.Liquido, c.Liquido);
    EXPECT_EQ(l.Entrega(), c.Entregue);
    for (const TDigitaValor& r : registros)
      EXPECT_EQ(Mostra(r), c.Registro);
  }
}

TEST(PrecoNFLogic, TheFocusStartsByTheTotalAndF3TurnsTheDiscountKindOver)
{
  TfrmPrecoNFLogic l({}, true);
  EXPECT_EQ(l.Desconto, 1);
  EXPECT_EQ(l.RotuloDesconto, "Desconto R$");
  l.TeclaF3();
  EXPECT_EQ(l.RotuloDesconto, "Desconto %");
  l.Valores.Total = "0,00";
  EXPECT_EQ(l.FormShow(), "dbedValorTotalProduto");
  l.Valores.Total = "1.250,00";
  EXPECT_EQ(l.FormShow(), "dbedQntProduto");
  for (int tecla : {'a', '.', '-', ' '})
    EXPECT_FALSE(TeclaPrecoNFAceita(tecla)) << static_cast<char>(tecla);
  for (int tecla : {int('0'), int('9'), int(','), 8})
    EXPECT_TRUE(TeclaPrecoNFAceita(tecla)) << tecla;
}

} // namespace
