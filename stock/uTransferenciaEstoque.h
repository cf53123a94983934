#pragma once
// Stock transfers between the company's locations: the check of a line before it joins the transfer
// being composed, and the store of a transfer (a header in TRANSFERENCIA_ESTOQUE and its lines in
// TRANSFERENCIA_ESTOQUE_ITENS) in one transaction. The database moves each line's quantity from the
// origin's stock row to the destination's, and takes it back when the transfer is deleted.

#include "platform/db/Connection.h"
#include "platform/rtl/Currency.h"

#include <optional>
#include <string>
#include <vector>

// One line: `Quantidade` of `Produto` of kind `Tipo` (0 "Nota": ESTOQUE; 1 "Controle": VENDASSNF),
// under stock operation `Operacao`, to location `Destino`.
struct TLinhaTransferencia {
  int Produto = 0;
  Currency Quantidade;
  int Tipo = 0;
  int Operacao = 0;
  int Destino = 0;
};

// Why `linha` (whose product shows stock `estoque` at the origin) cannot join `linhas`: the warning
// to show, or nothing when it may. A product, quantity or stock of zero, no operation or no
// destination, and the same product, kind and destination as a line already there are refused.
std::optional<std::string> ValidaLinhaTransferencia(const std::vector<TLinhaTransferencia>& linhas,
                                                    const TLinhaTransferencia& linha, Currency estoque);

// Stores a transfer by employee `usuario` from location `origem` with `linhas`, now, in a transaction
// of its own on `conexao`: all of it or, when any statement fails, nothing. Returns the header's key,
// read back from its own insert. Throws db::EDatabaseError.
int GravaTransferencia(db::Connection& conexao, int usuario, int origem, const std::vector<TLinhaTransferencia>& linhas);
