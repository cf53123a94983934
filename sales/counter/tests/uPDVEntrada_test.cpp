#include "sales/counter/uPDVEntrada.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Currency C(const char* texto) { return StrToCurr(texto); }

// The code box's grammar: a quantity before the first "*" (1 when missing or not a number), then at
// most 50 characters of search.
TEST(PDVEntrada, TheCodeBoxReadsAQuantityAStarAndTheSearch) {
  const std::string longo(60, '7');
  struct {
    std::string texto;
    bool asterisco;
    const char* quantidade;
    std::string busca;
  } const casos[] = {
      {"789", false, "1", "789"},
      {"3*789", true, "3", "789"},
      {"2,5*ARROZ", true, "2,5", "ARROZ"},
      {"5*", true, "5", ""},
      {"*", true, "1", ""},
      {"X*789", true, "1", "789"},
      {"0*789", true, "0", "789"},
      {"1000000000*789", true, "1000000000", "789"},
      {"2*3*4", true, "2", "3*4"},
      {longo, false, "1", std::string(50, '7')},
      {"1*" + longo, true, "1", std::string(50, '7')},
      {"PÃO D'ÁGUA", false, "1", "PÃO D'ÁGUA"},
  };
  for (const auto& c : casos) {
    const TEntradaCodigo e = LeEntrada(c.texto);
    EXPECT_EQ(e.TemAsterisco, c.asterisco) << c.texto;
    EXPECT_EQ(e.Quantidade, C(c.quantidade)) << c.texto;
    EXPECT_EQ(e.Busca, c.busca) << c.texto;
  }
}

// The unit price among cash, term, wholesale and list prices, with both question modes.
TEST(PDVEntrada, TheUnitPriceFollowsListWholesaleAndTheCashOrTermAnswer) {
  struct {
    const char* nome;
    const char *preco, *prazo, *atacado, *lista, *percentual;
    TRegraPreco regra;
    pdv::TNFPrecoVista antes;
    std::vector<bool> respostas;  // the answers to the cash-or-term question, in order
    const char* esperado;
    pdv::TNFPrecoVista depois;
    int perguntas;
  } const casos[] = {
      {"10 % list on 25,00", "25", "0", "0", "0", "10", {}, {}, {}, "22,5", {true, false}, 0},
      {"list value without term price", "25", "0", "0", "19,9", "0", {}, {}, {}, "19,9", {true, false}, 0},
      {"list ignored under a higher term price: the question decides", "10", "12", "0", "9", "0",
       {.Enter = true}, {}, {false}, "10", {true, true}, 1},
      {"list kept under a term price when the lists are shown", "10", "12", "0", "9", "0",
       {.PROD_EXIBELISTADELISTAS = 1, .Enter = true}, {}, {}, "9", {true, false}, 0},
      {"wholesale customer without wholesale price", "10", "12", "0", "9", "0", {.Atacado = true}, {}, {}, "10",
       {true, false}, 0},
      {"wholesale customer with wholesale price", "10", "12", "8", "0", "0", {.Atacado = true}, {}, {}, "8",
       {true, false}, 0},
      {"ask once, yes: term for the whole sale", "10", "12", "0", "0", "0", {.Enter = true}, {}, {true}, "12",
       {false, true}, 1},
      {"asked before, term chosen: no question", "10", "12", "0", "0", "0", {.Enter = true}, {false, true}, {}, "12",
       {false, true}, 0},
      {"asked before, cash chosen: no question", "10", "12", "0", "0", "0", {.Enter = true}, {true, true}, {}, "10",
       {true, true}, 0},
      {"ask per item, yes: only this item at term", "10", "12", "0", "0", "0", {.PDV_SOLICITAPRAZO = 1, .Enter = true},
       {}, {true}, "12", {true, false}, 1},
      {"ask per item, no", "10", "12", "0", "0", "0", {.PDV_SOLICITAPRAZO = 1, .Enter = true}, {}, {false}, "10",
       {true, false}, 1},
      {"typing never asks and shows the cash price", "10", "12", "0", "0", "0", {}, {}, {}, "10", {true, false}, 0},
      {"a term price not above the cash price", "10", "10", "0", "0", "0", {.Enter = true}, {}, {}, "10",
       {true, false}, 0},
  };
  for (const auto& c : casos) {
    pdv::TNFPrecoVista vista = c.antes;
    size_t i = 0;
    const TEscolhaPreco e = EscolhePreco(C(c.preco), C(c.prazo), C(c.atacado), C(c.lista), C(c.percentual), c.regra,
                                         vista, [&](const std::string&) { return i < c.respostas.size() && c.respostas[i++]; });
    EXPECT_EQ(e.Valor, C(c.esperado)) << c.nome;
    EXPECT_EQ(vista.PrecoVista, c.depois.PrecoVista) << c.nome;
    EXPECT_EQ(vista.Perguntou, c.depois.Perguntou) << c.nome;
    EXPECT_EQ(static_cast<int>(i), c.perguntas) << c.nome;
  }
}

// The item's total keeps two decimals, half to even; the entry box keeps four.
TEST(PDVEntrada, TotalsRoundHalfToEven) {
  struct { const char *q, *u, *item, *entrada; } const casos[] = {
      {"3", "0,125", "0,38", "0,375"},
      {"1", "0,125", "0,12", "0,125"},
      {"1,5", "3,33", "5", "4,995"},
      {"2,5", "8,49", "21,22", "21,225"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(TotalItem(C(c.q), C(c.u)), C(c.item)) << c.q << " x " << c.u;
    EXPECT_EQ(TotalEntrada(C(c.q), C(c.u)), C(c.entrada)) << c.q << " x " << c.u;
  }
  EXPECT_EQ(PrecoComPercentual(C("25"), C("10")), C("22,5"));
  EXPECT_EQ(PrecoComPercentual(C("0,99"), C("12,5")), C("0,8662"));
  EXPECT_EQ(LeCaixa("1.234,5000"), C("1234,5"));
  EXPECT_EQ(LeCaixa("abc"), Currency());
}

// The search steps: every value bound, the further codes' step only when the company uses them,
// and the row limit of the list.
TEST(PDVEntrada, SearchStepsBindTheirValues) {
  TConfigBusca c;
  const auto passos = PassosBusca(c, {1, 0, false, false}, "D'AGUA", TDateTime());
  ASSERT_EQ(passos.size(), 4u);
  for (const auto& p : passos) EXPECT_EQ(p.SQL.find("D'AGUA"), std::string::npos) << p.SQL;
  c.PROD_UTILIZAMULTIPLOSCODIGO = 1;
  EXPECT_EQ(PassosBusca(c, {}, "1", TDateTime()).size(), 5u);
  struct { int mostra; const char* qtde; int limite; } const limites[] = {{0, "50", 1}, {1, "50", 50}, {1, "0", 0}, {1, "x", 0}};
  for (const auto& l : limites) {
    c.PDV_MOSTRAITENSPDV = l.mostra;
    c.PDV_QTDEITENS = l.qtde;
    EXPECT_EQ(LimiteBusca(c), l.limite) << l.mostra << " " << l.qtde;
  }
}

}  // namespace
