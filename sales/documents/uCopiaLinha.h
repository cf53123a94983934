#pragma once
// What every writer of a document shares: copying the current row of a dataset shaped like a
// document table into the row model of that table, reading and writing single fields of a row, and
// the check that a writer works inside the caller's transaction.

#include "core/persistence/uFDConnectionMorv.h"
#include "core/persistence/uFDPersistenceMorv.h"

#include "platform/db/ClientDataSet.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// How a field that is null in the dataset (or that the dataset lacks) reaches its column.
enum class TNuloNaCopia {
  // Integers and amounts as 0, texts as "": the header is written with a value in every column it
  // copies; dates and the XML stay null.
  Zero,
  // Null.
  Nulo
};

// Copies the current row of `origem` into every column of `destino`: a text is cut to its
// column's width, other values are converted to the column's kind, and null as `nulo` says. Throws
// Exception "Campo X: " followed by the conversion's message when a value does not convert (a text
// that is no number, a number beyond the column's kind); the columns before it are then copied.
void CopiaLinha(db::ClientDataSet& origem, TFDPersistenceMorv& destino, TNuloNaCopia nulo);

// The field of `origem` that feeds each column of `destino` (in the order of its columns; null where
// the dataset has none), found once for the rows of a loop. Valid while the dataset keeps its fields.
std::vector<const db::TClientField*> CamposDaCopia(db::ClientDataSet& origem, const TFDPersistenceMorv& destino);
// CopiaLinha of the current row through the fields CamposDaCopia found for the same dataset and
// model; copies and throws as CopiaLinha.
void CopiaLinha(const std::vector<const db::TClientField*>& campos, TFDPersistenceMorv& destino, TNuloNaCopia nulo);

// Sets each of `colunas` null.
void AnulaColunas(std::initializer_list<TFieldTypeDomain*> colunas);

// Throws Exception naming `rotina` when the transaction of `conexao` is not active: the writers
// never start, commit or roll back one of their own.
void ExigeTransacao(TFDConnectionMorv& conexao, std::string_view rotina);

// The integer of field `campo` of the current row of `cds`: 0 when it is null or missing.
int InteiroDoCampo(db::ClientDataSet& cds, std::string_view campo);

// Writes `valor` into field `campo` of the current row of `cds` when the dataset has that field,
// editing a row in browse state and posting it again (a row being edited or inserted stays so).
void EscreveNoCampo(db::ClientDataSet& cds, std::string_view campo, const Variant& valor);
