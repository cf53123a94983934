#pragma once
// The counters' item price dialog (TfrmPrecoNF) without a screen: the quantity, discount, unit
// price and total of the item being sold worked out from one another as on the invoice's products
// line (the quantity shown with three decimals, the total always rounded to two), the net value
// after the discount, and the hand-over of the values to the counters that opened it.

#include "invoices/uNFValores.h"

#include "sales/counter/uPDVLogic.h"

#include <string>
#include <vector>

// Whether a key typed into the dialog's value edits is kept: Backspace (8), the comma and the digits.
bool TeclaPrecoNFAceita(int codigo) noexcept;

class TfrmPrecoNFLogic {
public:
  // `destinos`: the ValoresDigitados of each counter open (the PAF-ECF counter's first, then the
  // sales screen's), written on the hand-over; they must outlive the dialog. `descontoEmValor`: the
  // discount starts in "R$" (the sales screen is open and its company has PDV_DESCONTOVALOR 1).
  TfrmPrecoNFLogic(std::vector<TDigitaValor*> destinos, bool descontoEmValor);

  // The four edits, as the counter fills them and the user types them.
  TValoresItem Valores;
  std::string Liquido = "0,00";  // edLiquido
  int Desconto = 0;              // rgDesconto: 0 "%", 1 "R$"
  std::string RotuloDesconto = "Desconto %";  // Label13
  // The edit that has the focus (the dialog keeps it up to date before each call).
  TFocoValor Foco = TFocoValor::Nenhum;

  // The control that takes the focus on showing: the quantity when the total is above 0, else the
  // total.
  std::string FormShow() const;
  // An edit changed: the other edits and the net value follow.
  void CalculaValoresItens();
  // F3 turns the discount kind over; a click on it chooses one. The caption follows.
  void TeclaF3();
  void rgDescontoClick(int item);
  // Leaving the total or the net value: with a total above 0 every counter's record gets the
  // quantity, unit price and total, and the discount as an amount (a percentage of the total); true,
  // and the dialog closes. A total of 0 writes nothing: false, and the dialog stays.
  bool Entrega();

private:
  std::vector<TDigitaValor*> m_destinos;
};
