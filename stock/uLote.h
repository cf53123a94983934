#pragma once
// A product's lots (PRODUTO_CONTROLE) as the lot register stores them: a lot number the product
// already has in the logged company takes the typed quantities on top of its own, and a lot renamed to
// another existing number is folded into that lot. Everything within the logged company, in one
// transaction.

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>

// The lot as typed in the register.
struct TLoteDigitado {
  int Produto = 0;
  std::string Lote;  // IDLOTE
  TDateTime Fabricacao, Lancamento, Vencimento;
  Currency QtdePorLote, Estoque;
  std::optional<TDateTime> Fim;  // DATAFIM; none: null
  int Status = 0;                // 0 normal, 1 defective or held
};

// The ID of product `produto`'s lot numbered `lote` in company `empresa`, 0 when it has none there.
// Throws db::EDatabaseError.
int BuscaIDLote(db::Connection& conexao, db::Transaction* t, int produto, const std::string& lote, int empresa);

// Stores `lote` for company `empresa`: `editado` is the ID of the lot being altered (0 for a new one).
// A number the product has in the company (other than the lot edited under its own number) receives
// the typed dates and quantities on top of its own, and a renamed lot is deleted into it; otherwise
// the new or edited row takes the typed values. One transaction on `conexao`: all or nothing. Returns
// the ID of the row that holds the lot. Throws db::EDatabaseError.
int GravaLote(db::Connection& conexao, int empresa, const TLoteDigitado& lote, int editado);
