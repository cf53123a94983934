#pragma once
// Databases for the tests of the connection objects, the table copy and the row models: tables of
// the tests' own, with their generators and triggers, so each test sees exactly what it set up.

#include "core/startup/uDataBase.h"
#include "core/startup/uSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/testing/TestDatabase.h"

#include <string>

namespace persistence_test {

// COPIA: a register with a key from its generator, a trigger that marks every write but a copy's
// (MARCA + 100; a copied row keeps what it carries, as the program's change-time triggers do) and
// a trigger kept inactive (it would rename every row). ALERTAREVISAO and LANCAMENTO: row models
// with a key from a trigger. NOTA: a row model with no key column in its declaration.
inline const char* const kTestSchema = R"SQL(
CREATE TABLE COPIA (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(60),
  PRECO NUMERIC(15,2),
  ALTERADO TIMESTAMP,
  OBS BLOB SUB_TYPE TEXT,
  FOTO BLOB SUB_TYPE 0,
  "ADMIN" INTEGER,
  MARCA INTEGER
);
CREATE GENERATOR GEN_COPIA_ID;
CREATE TABLE SEM_GERADOR (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));
CREATE TABLE ALERTAREVISAO (
  ID INTEGER NOT NULL PRIMARY KEY,
  IDNF INTEGER,
  DATAAVISO DATE,
  OBSERVACAO VARCHAR(200)
);
CREATE GENERATOR GEN_ALERTAREVISAO_ID;
CREATE TABLE LANCAMENTO (
  CODIGO INTEGER NOT NULL PRIMARY KEY,
  DESCRICAO VARCHAR(60) NOT NULL,
  VALOR NUMERIC(15,2),
  QTD INTEGER,
  DATAHORA TIMESTAMP,
  DATA DATE,
  HORA TIME,
  OBS BLOB SUB_TYPE TEXT
);
CREATE GENERATOR GEN_LANCAMENTO_ID;
CREATE TABLE NOTA (CODIGO INTEGER NOT NULL PRIMARY KEY, DOCUMENTO VARCHAR(10));
SET TERM ^ ;
CREATE TRIGGER COPIA_BI FOR COPIA ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_COPIA_ID, 1);
END^
CREATE TRIGGER COPIA_MARCA FOR COPIA ACTIVE BEFORE INSERT OR UPDATE POSITION 1 AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'QUELVAR_REPLICA') IS NOT DISTINCT FROM '1') THEN EXIT;
  NEW.MARCA = COALESCE(NEW.MARCA, 0) + 100;
END^
CREATE TRIGGER COPIA_DESLIGADO FOR COPIA INACTIVE BEFORE INSERT OR UPDATE POSITION 2 AS
BEGIN
  NEW.NOME = 'DESLIGADO';
END^
CREATE TRIGGER ALERTAREVISAO_BI FOR ALERTAREVISAO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ALERTAREVISAO_ID, 1);
END^
CREATE TRIGGER LANCAMENTO_BI FOR LANCAMENTO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_LANCAMENTO_ID, 1);
END^
SET TERM ; ^
)SQL";

inline void BuildTestSchema(db::Connection& c)
{
  ExecuteSqlScript(c, kTestSchema);
  // The marks of unfinished table copies, as the program's schema makes them.
  for (const TSchemaFile& f : SchemaFiles())
    if (f.Name.starts_with("0013_")) ExecuteSqlScript(c, f.Sql);
}

// The profile record of the test base at `path`, as the tests open it.
inline TDataBase BancoDeTeste(const std::string& path)
{
  TDataBase b;
  b.DriverID = "FB";
  b.Database = path;
  b.User_Name = "SYSDBA";
  b.CharacterSet = "ISO8859_1";
  b.Protocolo = "TCPIP";
  return b;
}

// A fresh database with the tables above.
class TPersistenceDatabase : public quelvar::testing::TTestDatabase {
public:
  TPersistenceDatabase() : TTestDatabase("persistence-tests", BuildTestSchema) {}
  // The profile record of this base, opened embedded.
  TDataBase Banco() const { return BancoDeTeste(Path()); }
};

// Runs `sql` on `c` in a transaction of its own.
inline void Exec(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.ExecSQL();
}

// The first column of the first row of `sql` as text ("" with no row, "NULL" for null).
inline std::string Scalar(db::Connection& c, const std::string& sql, db::Transaction* t = nullptr)
{
  db::Query q(c, t);
  q.SQL(sql);
  q.Open();
  std::string out = q.Eof() ? "" : (q.Fields(0).IsNull() ? "NULL" : q.Fields(0).AsString());
  q.Close();
  return out;
}

} // namespace persistence_test
