#pragma once
// The daily ticket numbers printed on the customer's slip and called out at the counter: one counter
// for documents (sales and invoices), one for table order slips and one for deliveries, kept in
// table SENHA with one row per day. A day's first ticket carries each counter on from the last day
// that has a row; the main menu's initial-ticket commands set today's start.
//
// Several workstations draw from the same row: each number is taken by one atomic update of
// today's row, so no two drawers get the same number.

#include "core/startup/uConnection.h"

#include <string>

// Draws the next number of counter `coluna` ("SENHANF", "SENHACOMANDA" or "SENHADELIVERY") for
// today and writes its ticket into the SENHA of document `id` (NF.CODIGO) for SENHANF, or of order
// slip `id` (COMANDAS.ID) for the other two. Work pending in the main transaction is committed
// first; the draw and the ticket are committed together (the main transaction starts again).
//  - Today's row holds the last number drawn; an empty counter in it counts as 0.
//  - Without a row for today one is made from the latest day: the documents' counter goes on from
//    its last number; a slip counter goes on from the greater of its last number and the highest
//    ticket among the open slips of its kind (TIPO 'C' tables, 'D' deliveries), read only when a
//    slip counter is drawn. With no row at all every counter starts at 0.
// A draw that meets another workstation's draw of the same moment is repeated. Throws Exception
// for another column name, EConvertError naming the slip whose open ticket holds no number, and
// db::EDatabaseError; the main transaction is then rolled back and started again.
void GeraSenha(TdmConnection& dm, const std::string& coluna, int id);

// The same draw and ticket inside `transacao` of `conexao` (active; the caller commits or rolls
// back), so that a document and its ticket are recorded together; returns the ticket ("" when none).
// The day's row stays locked until the transaction ends: draw it last before the commit. A draw
// that meets another workstation's is repeated after a short random pause; one that still conflicts
// is thrown (db::EDatabaseError) for the caller to repeat the whole transaction. Throws Exception for another column name or an inactive transaction.
std::string GeraSenhaNaTransacao(db::Connection& conexao, db::Transaction& transacao, const std::string& coluna, int id);

// The ticket of number `numero` (its digits as text) with prefix `prefixo` ("NF", "CO" or "DE"):
// the prefix and the number with zeros in front up to five digits ("NF00001"); a longer number keeps
// the prefix ("NF123456"). Writes it, on the main transaction of `dm`, into NF.SENHA of document
// `id` for "NF" or COMANDAS.SENHA of slip `id` for the others, and returns it. An empty number
// writes nothing and gives "". Throws Exception for another prefix, db::EDatabaseError.
std::string GravaSenhaDocumento(TdmConnection& dm, const std::string& prefixo, const std::string& numero, int id);
