#pragma once
// The arithmetic of the value edits of an item being entered (unit price, quantity, discount and
// total): whichever changed, the others follow so that quantity x unit price and total agree, and
// every edit but the one being typed is shown again in its format. The invoice's products and
// services lines and the counters' price dialog share it.

#include "platform/rtl/Currency.h"

#include <string>

// The four edits as typed (thousands dots and the decimal comma of pt-BR).
struct TValoresItem {
  std::string Unitario, Quantidade, Desconto, Total;
};

// Which of the four edits has the focus.
enum class TFocoValor { Nenhum, Unitario, Quantidade, Desconto, Total };

// The value of an edit: its dots removed, read with the decimal comma; `padrao` when it is empty or
// no number.
Currency ValorDigitado(const std::string& texto, Currency padrao);

// How the edits not being typed are shown again.
struct TFormatoValores {
  const char* Quantidade = "#,####0.0000";
  // The total cut to three decimals ("#,###0.000") instead of rounded to two.
  bool TotalTresDecimais = false;
};

// Forward: with the quantity and the price left alone, a total that disagrees gives the price
// (total / quantity); a typed price or quantity gives the total, a typed total the price. `porMedida`
// (a product sold by area or volume) takes the total from quantity x price only. Nothing is shown
// again while none of the four has the focus; a quantity of 0 leaves the price as it was. Returns the
// total worked out (before it is shown rounded).
Currency CalculaValores(TValoresItem& v, TFocoValor foco, bool porMedida = false, TFormatoValores formato = {});

// For a product whose quantity follows from its total: with a price above 0 and the total being
// typed, the quantity becomes total / price and the price, quantity and discount are shown again
// (the total as typed); a price above 0 with the total not being typed changes nothing. False when
// the price is not above 0: the caller then runs the forward arithmetic.
bool CalculaValoresReverso(TValoresItem& v, TFocoValor foco);
