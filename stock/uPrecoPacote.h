#pragma once
// The price of a package product: a product sold as a bundle of other products takes its price, its
// three costs and its margin from its items.

#include "platform/db/Transaction.h"

namespace db {
class ClientDataSet;
}

// Recomputes package `codigo` from its PRODUTO_PACOTE rows, in `t` (which must be active; nothing is
// committed). `config` is the logged company's settings record on its row (fdqConfig of TDMConfig;
// nullptr reads every setting as unset): G_USAPACOTE 1 turns packages on, CAD_USAPRECOPRODPACOTE 1
// prices each row at its product's current PRECO instead of the row's VALORUNITARIO. Each row adds
// quantity x price, replacement, average and sale cost of its product (a row whose product no
// longer exists adds nothing); when the price is above 0 the package's PRECO, CUSTOREPOSICAO,
// CUSTOMEDIO, CUSTOVENDA and MARGEMLUCRO (100 - replacement / price x 100, or 100 without a
// replacement cost) are written. True when packages are on and the product exists, whether or not
// anything was written (a product that is no package, a package without rows or priced 0 writes
// nothing); false when packages are off, the product does not exist, a row lacks its quantity,
// price or a cost, or the database fails: nothing is then written.
bool AtualizaPrecoPacote(db::Transaction& t, db::ClientDataSet* config, int codigo);
