#pragma once
// Customer credit with the company, held as receivables (DUPLICATAS, TIPO "R") with a negative
// balance: ordinary credit (CREDITOFIDELIDADE 0, for instance from a return) and loyalty credit
// earned on sales (CREDITOFIDELIDADE 1). What a recorded sale earns in its customer's programme
// (NF_FIDELIDADE, and the credit row at once where the company grants it so), how much credit of
// each kind a sale may use, and the write-off of a payment by credit against the credit rows, oldest
// first, into one receipt (RECIBO) with one settlement row (DUPLICATAS_BAIXAS) per row used; the
// database brings each row's balance to its settlements.
//
// A sale records, in this order and in its own transaction: the credit payments (customer credit,
// then loyalty credit), the stock movement, then the loyalty credit of the new document.

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

#include <string>

// What the balances and write-offs work with; both must outlive the calls.
struct TAmbienteFidelidade {
  TdmConnection& Dm;   // the working connection and the message routine
  TDMConfig& Config;   // the logged company's settings (FID_*, NF_OPBAIXACREDITO, FIN_OPBAIXACREDITORECEB)
  int Empresa = 0;     // the logged company: only its credit rows count and are used
};

// The loyalty value that document `codigo` earns, written inside `transacao` (active; the caller
// commits or rolls back). Only a sale ("SP") or a sale return ("DS"), not cancelled, of a customer
// above 1 (1 is the unidentified consumer) whose company uses the programme (FID_USAFIDELIDADE 1),
// who takes part (USAFIDELIDADE 1) in a programme that is active and whose VALIDADE is not past.
// Base: VALORTOTAL less VALORCCORRENTE. A "%" programme earns base x REGRA / 100 (times FATOR as
// the value), a "$" programme one point per whole REGRA in the base (times FATOR); four decimals.
// When the company's FID_CREDITOAUTOMATICO, FID_PORCLIENTE and FID_USACREDITO are all 1, a sale
// writes its credit row at once (one per document: recording it again updates that row) and the
// value counts as redeemed; a return's value is negative and writes no credit row. NF_FIDELIDADE
// keeps one row per document. Returns true when it was written. Throws db::EDatabaseError.
bool GeraCreditoFidelidade(db::Transaction& transacao, int codigo);
// The same alone, as a unit of its own on the main transaction of `dm`.
bool GeraCreditoFidelidade(TdmConnection& dm, int codigo);

// The customer credit usable now: the negative sum of the customer's ordinary receivables (not
// cancelled, of the company, balance not 0; open debts offset credits) as a positive amount, else
// 0. Any error shows its text (MSG_ERR) and gives 0. Never throws.
Currency SaldoCreditoCliente(const TAmbienteFidelidade& ambiente, int cliente) noexcept;
// The loyalty credit a sale of `valorVenda` may use: 0 unless the sale exceeds FID_COMPRAMINIMA
// (when set); else the customer's loyalty credit (not cancelled, of the company, issued within
// FID_VALIDADECREDITO days when set) times FID_PERCENTUALMAXIMOVENDA / 100 (when set). Any error
// shows its text (MSG_ERR) and gives 0. Never throws.
Currency SaldoCreditoFidelidade(const TAmbienteFidelidade& ambiente, int cliente, Currency valorVenda) noexcept;

// One payment by credit.
struct TUsoCredito {
  int Cliente = 0;
  std::string NomeCliente;
  int Usuario = 0;       // the logged user's person (IDFuncionario of the main window)
  Currency Valor;        // the amount to write off
  bool Usa = false;      // the sale pays with this credit
  int IDNF = 0;          // the document that uses the credit
  int IDCaixa = 0;       // the open cash-register period
  int UsuarioBaixa = 0;  // who the settlement is credited to (the document's seller); below 1: Usuario
  // The document's payment operations (fields IDOPERACAO and VALORTOTAL): the counter's own list or
  // the invoice's payment dataset. The line of the credit's payment operation gives the amount in
  // place of Valor. nullptr: Valor stands.
  db::ClientDataSet* Operacoes = nullptr;
};

// Writes off `uso` against the customer's credit rows of the company (ordinary credit, not
// cancelled), by due date then code, inside `transacao` (active; the caller commits or rolls back).
// Nothing is written and the answer is false unless Usa is set, the amount is above 0 and the
// customer has such rows. Otherwise one receipt of the amount ("REF. CRÉDITO DE DEVOLUÇÃO") and a
// settlement row per credit row used, with the settlement operation FIN_OPBAIXACREDITORECEB; a row
// gives what it holds until the amount is covered, and passes on the share of its commission.
// Returns true. An amount larger than all these rows hold throws Exception before anything is
// written. Throws db::EDatabaseError.
bool UsaCreditoCliente(db::Transaction& transacao, const TAmbienteFidelidade& ambiente, const TUsoCredito& uso);
// The same alone, as a unit of its own on the main transaction.
bool UsaCreditoCliente(const TAmbienteFidelidade& ambiente, const TUsoCredito& uso);
// The same for loyalty credit: rows issued within FID_VALIDADECREDITO days when set, by issue date,
// due date and code; payment operation FID_IDPERACAOBAIXACREDITO, settlement operation
// FID_IDOPERACAOBAIXADPL, text "REF. CRÉDITO DE FIDELIDADE".
bool UsaCreditoFidelidade(db::Transaction& transacao, const TAmbienteFidelidade& ambiente, const TUsoCredito& uso);
bool UsaCreditoFidelidade(const TAmbienteFidelidade& ambiente, const TUsoCredito& uso);
