#pragma once
// The numbers of the documents of a model: the proposal the header shows while a sale is open
// (procedure BUSCA_NUMERO) and the number a document takes when it is written, drawn from the
// model's last number in the writer's own transaction, so that two counters never take one number.

#include "core/persistence/uFDConnectionMorv.h"

#include <optional>
#include <string>

// The next number, series, environment and issue kind of a model, as a new document takes them.
struct TNumeroModelo {
  int Documento = 1;
  int Serie = 0;
  // 1 production, any other value test.
  int Ambiente = 0;
  int Emissao = 0;
};

// Runs BUSCA_NUMERO for `modelo` (the model code), `empresa` and `idModelo` (the MODELO row; 0 to
// take the first active row of the code) on `conexao` (in its transaction when active). Nothing when
// the procedure returns no row; otherwise the number (1 when the procedure gives none) and the
// series, environment and issue kind (0 when null). Throws what the query throws.
std::optional<TNumeroModelo> BuscaNumero(TFDConnectionMorv& conexao, const std::string& modelo, int empresa,
                                         int idModelo);

// Takes the number of a new document of model `idModelo` in the transaction of `conexao` (which the
// caller started and later commits or rolls back) and returns it: `proposto`, or the model's last
// number plus one when that is greater, stored as the model's last number of the environment
// (DOC_PRODUCAO for `ambiente` 1, DOC_TESTE otherwise) by one update of that column alone, never
// lowering it. The model row stays locked until the transaction ends: a second counter waits and
// then takes the following number, or the same one when this transaction rolls back. A
// `proposto` of 0 or less, or a model that does not exist, takes nothing and returns `proposto`.
// A counter that waited for another one holding the row tries again as soon as that one ends (on the
// server, with no trip back), for as long as a cashier would wait (20 seconds), however many
// counters take their numbers before it. With `idnf` above 0 the NF row of that code gets the
// number taken, in the same statement, when it is not `proposto`. Throws Exception when the
// transaction is not active, EDatabaseError when the update fails, still conflicts after that time,
// or conflicts in a transaction that sees a snapshot (it cannot take a number another one stored
// after it began).
int TomaNumeroModelo(TFDConnectionMorv& conexao, int idModelo, int ambiente, int proposto, int idnf = 0);

// Whether `e` is a lock conflict with another transaction (a deadlock, an update conflict, a lock
// time-out), as the database raised it or as a writer's error carries its text. Such a failure comes
// from the other counters, not from the document: the whole transaction may be rolled back and tried
// again.
bool ConflitoDeBloqueio(const std::exception& e);

// Sleeps before attempt `tentativa` (2 onwards) after a conflict: a random time that grows with the
// attempts up to `tetoMs` milliseconds, so that counters that collided do not collide again in step.
// Returns the milliseconds slept.
int EsperaAposConflito(int tentativa, int tetoMs);
