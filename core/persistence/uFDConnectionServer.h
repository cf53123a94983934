#pragma once
// The connection to the server base of a checkout that works with one, and the routines that copy
// a whole table between the local base and the server base.

#include "core/persistence/uFDConnectionMorv.h"

#include "platform/db/Transaction.h"

#include <string>
#include <vector>

// A connection to the server base of the current profile (BancoServidor), with its one transaction.
class TFDConnectionServer : public TFDConnectionMorv {
public:
  // Opens a connection to the base of `servidor`. Throws EAbort (the silent kind) with the
  // database's message when the server cannot be reached or refuses the user.
  explicit TFDConnectionServer(const TDataBase& servidor);
  // The same with the BancoServidor of `dm`.
  explicit TFDConnectionServer(const TdmConnection& dm);
};

// The two bases of a table copy. Side 0 is the local base: the working connection, read through
// its main transaction. Side 1 is the server base, reached through a TFDConnectionServer.
struct TBasesCopia {
  db::Transaction& Local;       // the main transaction of the working connection
  const TDataBase& Servidor;    // the server base
};
// The bases of `dm`: its FDTransaction1 and its BancoServidor.
TBasesCopia BasesCopia(TdmConnection& dm);

// Copies every row of `Tabela` from one base to the other, matching rows on the column `Chave`:
// Direcao 0 copies from the server base into the local base, 1 from the local base into the server
// base. A row whose key exists on the target is replaced, a new key is inserted, rows the source
// lacks stay. An empty source writes nothing and leaves triggers and generator alone.
// The table, its key column and every column copied must be names of both bases' own metadata
// (any case) and the target must have the generator GEN_<Tabela>_ID; otherwise throws Exception
// naming what is missing, before anything is written. The target's triggers stay as they are, on
// for every other writer meanwhile: the copy's transaction sets the context variable
// QUELVAR_REPLICA to '1', which the triggers that would change a copied row test, and gives every
// column, so that key triggers find nothing to fill. After the copy the target's generator is set
// to the highest key plus one (the next key drawn is that plus two), unless it is already past it
// (keys other writers drew meanwhile are never handed out again).
// Whatever happens, even the process killed at any moment, the target ends as it was or fully
// copied: the rows, the generator and the copy's mark (table COPIATABELA_PENDENTE, when the target
// has it) go in one transaction of its own (never the main transaction), which a failure rolls
// back before it is thrown on. A mark an older copy left committed, its triggers off, is undone
// first (ReparaCopiasInterrompidas).
// The same table copied into the same base by another terminal at that moment throws Exception.
// A direction other than 0 or 1 throws Exception "Erro ao conectar em banco de dados" after the
// server connection has opened (an unreachable server fails first, with EAbort).
void CopiaTabela(const TBasesCopia& bases, int Direcao, const std::string& Tabela, const std::string& Chave);

// Undoes the table copies into the base of `conexao` that died after switching the triggers off:
// their triggers switched on again and their marks removed. A copy whose attachment is still there
// is running and left alone. Returns the tables undone. Does nothing on a base without the marks'
// table. Throws EDatabaseError when the base cannot be read.
std::vector<std::string> ReparaCopiasInterrompidas(db::Connection& conexao);

// Switches the user triggers of `Tabela` on side `Lado` (0 local, 1 server): Estado 0 makes them
// active, 1 inactive; triggers already in that state are left alone. Returns the names it switched,
// in the base's order. Throws Exception "Erro ao conectar em banco de dados" for another side, and
// Exception naming the table when the base has no such table.
std::vector<std::string> AlteraTriggersTabela(const TBasesCopia& bases, int Lado, int Estado, const std::string& Tabela);

// Sets the generator GEN_<Tabela>_ID on side `Lado` to the highest `Chave` of the table plus one
// (0 + 1 for an empty table). Throws as AlteraTriggersTabela, and Exception naming the column or
// generator when the base has no such name.
void AjustaGeneratorTabela(const TBasesCopia& bases, int Lado, const std::string& Tabela, const std::string& Chave);
