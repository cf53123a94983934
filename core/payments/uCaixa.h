#pragma once
// The cash-register periods that sales and receipts are booked into: rows of CAIXAMOVIMENTO, open
// while DATAFECHAMENTO is empty, opened by the cash-register opening form and ended by the cash
// closing. Whether a period is open, the period a user's documents go to, and the cash it holds.

#include "core/startup/uConnection.h"

#include "platform/rtl/Currency.h"

#include <functional>

// The logged user's session as the period routines see it.
struct TSessaoCaixa {
  int IDCaixa = 0;       // the main window's open period (0 none)
  int VENDAEMCAIXA = 0;  // 1: the user's documents go to the one open period of the installation
  // Asks the application to end (the current operation runs on until control returns to the
  // message loop). Unset: nothing is asked.
  std::function<void()> Encerra;
};

// True when `id` is 0 or below (without reading the base), else exactly when CAIXAMOVIMENTO has the
// row `id` with an empty DATAFECHAMENTO. Throws db::EDatabaseError (after the connection's error
// handler).
bool CaixaAberto(TdmConnection& dm, int id);

// Does nothing unless `exige` is 1 (the settlement of receivables passes the user's VENDAEMCAIXA).
// With 1 and no open period at all, asks the application to end and throws Exception "Caixa fechado!
// O Sistema irá fechar". Throws db::EDatabaseError.
void ExigeCaixaAberto(TdmConnection& dm, int exige, const TSessaoCaixa& sessao);

// The period a document of the logged user is stored in: the main window's IDCaixa, unless the
// user's VENDAEMCAIXA is 1; then the one open period of every workstation and user. With none or
// several open it asks the application to end and throws Exception saying why ("Caixa fechado! O
// Sistema irá fechar" or "Você possui mais de um caixa aberto, e essa configuração não é aceita!"),
// so no document is stored without a period. Throws db::EDatabaseError.
int RetornaIDCaixa(TdmConnection& dm, const TSessaoCaixa& sessao);

// The cash a period holds: the VALOR of its cash movements (BANCO 0) whose operation's TIPO is 2, 4,
// 6, 10, 11, 33 or 46 (entries) less those of TIPO 0, 5, 7, 8, 9 or 27 (exits). With `id` 0, the
// movements of every verified period (VERIFICADO 1) and those of no period. 0 when there are none
// and on any error (logged). Never throws.
Currency RetornaSaldoCaixa(TdmConnection& dm, int id) noexcept;
