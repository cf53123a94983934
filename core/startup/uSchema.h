#pragma once
// The program's database schema: ordered SQL files compiled into the program, applied in order to a
// new database or to an older one, with the applied versions kept in table SCHEMA_VERSAO.

#include "platform/db/Connection.h"

#include <string>
#include <string_view>
#include <vector>

// One schema file: "NNNN_subject.sql" with its text; Version is NNNN.
struct TSchemaFile {
  std::string_view Name;
  std::string_view Sql;
  int Version = 0;
};

// The schema files compiled into the program, in version order. Throws Exception at the first call
// when a name does not start with four digits and "_" or two files share a version.
const std::vector<TSchemaFile>& SchemaFiles();

// The version the compiled files bring a database to (the highest NNNN).
int SchemaLatestVersion();

// Runs a script on `connection`. Each run of consecutive metadata statements is committed before
// the next data statement, so that data statements can use what it made; each run of data
// statements is committed before the next metadata statement and at the end, or rolled back when a
// statement fails. Throws the database's error, with the failing statement's first line appended;
// the statements before the failing one stay committed.
void ExecuteSqlScript(db::Connection& connection, std::string_view script);

class TSchema {
public:
  // Works on `connection` (connected or not; it is connected when needed).
  explicit TSchema(db::Connection& connection);

  // The highest version recorded in the database, 0 when it has none yet.
  int CurrentVersion();

  // Applies, in order, every file whose version the database has not recorded (also one below the
  // highest recorded) and records each one as it completes. Returns the names applied. Throws Exception when the database holds a version newer
  // than this program knows (an older program must not touch it), and the database's error when a
  // file fails (the files before it stay applied).
  std::vector<std::string> Upgrade();

  // Creates the database of `params` with the program's default character set and brings it to the
  // latest version. With `demo`, the demonstration company and its administrator are added. The
  // schema is written with forced writes off, which are switched on before it returns (also when
  // it throws). Throws EDatabaseError when the file exists or cannot be created.
  static void CreateDatabase(const db::TConnectionParams& params, bool demo);

private:
  db::Connection& m_connection;
};
