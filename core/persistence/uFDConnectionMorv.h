#pragma once
// A connection and a transaction of their own, for one piece of work that must commit or roll back
// by itself, apart from the working connection and its main transaction. Made for one task, used
// and freed; never shared between threads. Also the key draws that need no transaction.

#include "core/startup/uDataBase.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include "platform/db/Query.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TdmConnection;

// A connection to the base of the current profile, with exactly one transaction. A statement run
// through it while the transaction is not started commits by itself when it completes.
class TFDConnectionMorv {
public:
  // Opens a connection to the base of `banco` (the current profile's BancoAtual): its Server and
  // Database (an empty Server or "localhost" opens the file embedded), user and password. The
  // connection always talks UTF8. Throws Exception with the database's message when the base
  // cannot be reached or the user is refused.
  explicit TFDConnectionMorv(const TDataBase& banco);
  // The same with the BancoAtual of `dm`.
  explicit TFDConnectionMorv(const TdmConnection& dm);
  // Rolls back a transaction still active and disconnects; never throws.
  virtual ~TFDConnectionMorv();
  TFDConnectionMorv(const TFDConnectionMorv&) = delete;
  TFDConnectionMorv& operator=(const TFDConnectionMorv&) = delete;

  // The connection, for queries of the caller (bind them to FDTransaction() too).
  db::Connection& FDConnection() noexcept { return FFDConnection; }
  // The object's one transaction.
  db::Transaction& FDTransaction() noexcept { return FFDTransaction; }

  // Start, commit and roll back the object's transaction. Any failure (already active, not active,
  // a commit refused, a lost connection) throws EAbort carrying the failure's message.
  void StartTransaction();
  void Commit();
  void Rollback();
  // Disconnects (rolling back what is open) without freeing; a later StartTransaction() connects
  // again. Never throws.
  void Close() noexcept;

  // A statement of a row model kept prepared on this connection (see TFDPersistenceMorv): its text,
  // its query and, for each of its parameters, the model's column (by position) bound to it.
  struct TComandoModelo {
    std::string Sql;
    std::unique_ptr<db::Query> Query;
    std::vector<std::pair<size_t, db::TParam*>> Parametros;
  };
  // The statement kept under `chave`; nullptr when none is.
  TComandoModelo* ComandoModelo(const std::string& chave) noexcept;
  // Keeps `comando` under `chave`, which must hold none yet, until the connection object goes, and
  // returns it (a connection object serves one task: its models use a handful of statements).
  TComandoModelo& GuardaComandoModelo(std::string chave, std::unique_ptr<TComandoModelo> comando);

protected:
  // How a failed creation is raised: a general Exception, or the silent EAbort.
  enum class TFalhaCriacao { Geral, Silenciosa };
  TFDConnectionMorv(const db::TConnectionParams& params, TFalhaCriacao falha);

private:
  db::Connection FFDConnection;
  db::Transaction FFDTransaction;
  std::unordered_map<std::string, std::unique_ptr<TComandoModelo>> m_comandos;
};

// The next value of generator GEN_NF_ID (the key of a new NF row), drawn on a connection of its own
// to `banco`. Nothing is committed: a value once drawn is never given again, even when the caller's
// work is rolled back. Throws what the connection throws, or EDatabaseError when the draw fails.
int GeraIdNF(const TDataBase& banco);
// The same on a connection the caller already has (its transaction when active).
int GeraIdNF(TFDConnectionMorv& conexao);
// The next value of `generator` on `conexao`. The name must be one of the base's generators (any
// case); otherwise throws Exception naming it, before anything runs.
int64_t GeraIdGenerator(TFDConnectionMorv& conexao, std::string_view generator);

// --- Names of the base's own metadata ------------------------------------------------------------
// Table, column, trigger and generator names that go into SQL text are taken only from the base's
// metadata: a name is looked up as given and, failing that, in upper case (as an unquoted name is
// stored), and the metadata's own spelling is returned; "" when the base has no such name. The
// lookups run in `t` when it is given and active, else in a transaction of their own.

// A table or view of the base.
std::string NomeTabelaBanco(db::Connection& c, db::Transaction* t, std::string_view nome);
// A column of `tabela` (a name as NomeTabelaBanco returns it).
std::string NomeColunaBanco(db::Connection& c, db::Transaction* t, const std::string& tabela, std::string_view coluna);
// A generator (sequence) of the base.
std::string NomeGeneratorBanco(db::Connection& c, db::Transaction* t, std::string_view nome);
// `nome` as a quoted SQL identifier ("NOME", inner quotes doubled), so a metadata name is used
// exactly as stored, reserved words included.
std::string IdentificadorSQL(std::string_view nome);
