#pragma once
// What a choice of the bank and PIX key searches hands over, read back by the screens that asked:
// the bank account of a bank payment, and the PIX key loaded into the charge record.

#include "registers/search/uBuscasLogic.h"

#include "core/payments/uRotinasPIX.h"

#include <optional>

// The bank account a choice of the bank search wrote into Variavel.IDBANCO (its CODIGO, 0 for a
// row without one); nothing when the choice wrote none (a return kind with no effect).
std::optional<int> IDBancoEscolhido(const TSelecaoBusca& s);

// Copies what a choice of the PIX key search wrote for the charge record (the account's ID into
// IDBANCO_PIX, its provider into PSP, key, bank, receiver, company and duration) into `dados`;
// every other field keeps its value. False, with `dados` untouched, when the choice wrote none.
bool RecebeDadosPIX(const TSelecaoBusca& s, TDadosPIX& dados);
