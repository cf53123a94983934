#pragma once
// Similar-product links: rows of PRODUTO_SIMILAR, each from a product (P1) to a product offered in
// its place (P2, with P2's description). The product register keeps them two-way and joined in
// groups when it saves a product, and removes the products the user took out of the list.
//
// All three work in the transaction the caller started for the save (which must be active) and
// commit nothing.

#include "platform/db/Transaction.h"
#include "platform/rtl/StringList.h"

#include <string>

// Makes every link of `produto` two-way: for each row (produto, c) without its row (c, produto), that
// row is added with the description of `produto`, then the groups of both ends are joined
// (InterligaSimilares). `saida` is emptied first and receives the message of a failure, which stops
// the routine; the rows added before it stay in `t` and the caller's save goes on.
void AtualizaSimilares(db::Transaction& t, int produto, std::string& saida);

// Joins the products that list `produto`: for every two of them, b and c, the row (b, c) is added
// with c's description when missing. One level deep. `saida` as AtualizaSimilares.
void InterligaSimilares(db::Transaction& t, int produto, std::string& saida);

// Removes every row in which a product of `codigos` stands, as P2 or as P1. Every code must be a
// whole number: otherwise throws Exception naming it and nothing is deleted. A failing delete throws
// what the database throws. True otherwise (also for an empty list).
bool ExcluiSimilares(db::Transaction& t, const TStringList& codigos);
