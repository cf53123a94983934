#pragma once
// The stock-adjustment documents the product register writes: a header in AJUSTE and its items in
// AJUSTE_ITENS. Each item sets the product's stock in the header's location to its adjusted quantity
// (the location's figure is brought to the item's current stock and the database adds the difference).

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

#include <string>
#include <vector>

// One grade child whose stock the user changed while its parent was altered (the register's
// grade-stock change list): its stock when the product was opened and as saved.
struct TGRADEITENS {
  int IDProdutoPai = 0;
  int IDProdutoFilho = 0;
  std::string DescProdFilho;
  Currency Atual;
  Currency Ajuste;
  Currency Diferenca;  // Ajuste - Atual
};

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

// The stock documents of grade parent `varIDProduto` as its save leaves it, in `t` (which must be
// active; nothing is committed: the save commits them with the rest):
// - when `novosFilhos` (the codes of the children this save created, in order) is not empty, one
//   header and, for each of them whose PRODUTO_GRADE row under the parent has ESTOQUE > 0, one item
//   from 0 to that stock; the header is written even when no child has stock;
// - when `alterados` is not empty, a second header with one item per entry, in order, from Atual to
//   Ajuste with its Diferenca (entries of difference 0 too).
// Headers as GravaCabecalhoAjuste writes them. Returns the number of headers written (0 to 2).
// Throws db::EDatabaseError.
int AjusteEstoqueGrade(db::Transaction& t, int varIDProduto, int varIDPessoa, int varIDEmpresa, int varIDLocaEstoque,
                       const std::vector<int>& novosFilhos, const std::vector<TGRADEITENS>& alterados);
