#pragma once
// The stock-adjustment documents the product register writes: a header in AJUSTE and its items in
// AJUSTE_ITENS. Each item sets the product's stock in the header's location to its adjusted quantity
// (the database does it on insertion).

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

// Writes one stock-adjustment header (today's date and time, employee `varIDPessoa`, company
// `varIDEmpresa`, location `varIDLocaEstoque`) and returns its ID, in `t` (which must be active;
// nothing is committed). Throws db::EDatabaseError.
int GravaCabecalhoAjuste(db::Transaction& t, int varIDPessoa, int varIDEmpresa, int varIDLocaEstoque);

// The one-item adjustment: a header as GravaCabecalhoAjuste writes it and, when product
// `varIDProduto` exists, one item with its code and description, current stock 0 and adjusted
// quantity and difference `varESTOQUE` (so the product's stock in that location becomes
// `varESTOQUE`). A missing product leaves the header without items. Runs in `t` (which must be
// active; nothing is committed: the caller's save commits it with the rest). Returns the header's
// ID. Throws db::EDatabaseError.
int AjusteEstoque(db::Transaction& t, int varIDProduto, int varIDEmpresa, int varIDLocaEstoque, int varIDPessoa,
                  Currency varESTOQUE);
