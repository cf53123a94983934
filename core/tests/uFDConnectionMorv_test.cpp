#include "core/persistence/uFDConnectionMorv.h"
#include "core/persistence/uFDConnectionServer.h"
#include "core/persistence/uFDConnectionSincDados.h"

#include "core/tests/uPersistenceTestSupport.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/testing/FirebirdServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace persistence_test;

namespace {

void InsertNota(db::Connection& c, db::Transaction& t, int codigo)
{
  db::Query q(c, &t);
  q.SQL("INSERT INTO NOTA (CODIGO, DOCUMENTO) VALUES (:C, 'X')");
  q.ParamByName("C").AsInteger(codigo);
  q.ExecSQL();
}

// A unit of work on a connection object beside a main connection whose transaction holds work of
// its own: each side commits or rolls back without touching the other.
struct UnitCase {
  const char* name;
  bool unitCommits;
  bool mainCommits;
  const char* rowsAfter;  // codes in NOTA afterwards
};

TEST(TFDConnectionMorv, UnitOfWorkCommitsOrRollsBackApartFromTheMainTransaction)
{
  const UnitCase cases[] = {
      {"unit commits, main rolls back", true, false, "2"},
      {"unit rolls back, main commits", false, true, "1"},
      {"both commit", true, true, "1,2"},
      {"both roll back", false, false, ""},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPersistenceDatabase base;
    db::Connection principal(base.Params());
    db::Transaction transacaoPrincipal(principal, db::TIsolation::DirtyRead);
    transacaoPrincipal.StartTransaction();
    InsertNota(principal, transacaoPrincipal, 1);

    {
      TFDConnectionMorv unidade(base.Banco());
      unidade.StartTransaction();
      InsertNota(unidade.FDConnection(), unidade.FDTransaction(), 2);
      EXPECT_EQ(Scalar(principal, "SELECT COUNT(*) FROM NOTA WHERE CODIGO = 2", &transacaoPrincipal), "0")
          << "uncommitted work of the unit is not seen by the main transaction";
      if (c.unitCommits)
        unidade.Commit();
      else
        unidade.Rollback();
      EXPECT_TRUE(transacaoPrincipal.Active()) << "the main transaction goes on";
    }
    if (c.mainCommits)
      transacaoPrincipal.Commit();
    else
      transacaoPrincipal.Rollback();
    EXPECT_EQ(Scalar(principal, "SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM NOTA ORDER BY CODIGO)"),
              *c.rowsAfter ? c.rowsAfter : "NULL");
  }
}

TEST(TFDConnectionMorv, FreedWithAnActiveTransactionRollsItBack)
{
  TPersistenceDatabase base;
  {
    TFDConnectionMorv unidade(base.Banco());
    unidade.StartTransaction();
    InsertNota(unidade.FDConnection(), unidade.FDTransaction(), 7);
  }
  db::Connection c(base.Params());
  EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM NOTA"), "0");
}

TEST(TFDConnectionMorv, StatementsWithoutAStartedTransactionCommitThemselves)
{
  TPersistenceDatabase base;
  TFDConnectionMorv unidade(base.Banco());
  Exec(unidade.FDConnection(), "INSERT INTO NOTA (CODIGO) VALUES (3)");
  db::Connection c(base.Params());
  EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM NOTA"), "1");
}

// Transaction calls out of order raise the silent kind with the failure's message.
struct OrderCase {
  const char* name;
  std::function<void(TFDConnectionMorv&)> calls;
};

TEST(TFDConnectionMorv, TransactionCallsOutOfOrderThrowAbort)
{
  const OrderCase cases[] = {
      {"commit without start", [](TFDConnectionMorv& c) { c.Commit(); }},
      {"rollback without start", [](TFDConnectionMorv& c) { c.Rollback(); }},
      {"start twice", [](TFDConnectionMorv& c) { c.StartTransaction(); c.StartTransaction(); }},
  };
  TPersistenceDatabase base;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFDConnectionMorv unidade(base.Banco());
    try {
      c.calls(unidade);
      ADD_FAILURE() << "no exception";
    } catch (const EAbort& e) {
      EXPECT_FALSE(e.Message().empty());
    }
  }
}

TEST(TFDConnectionMorv, CloseDisconnectsAndStartConnectsAgain)
{
  TPersistenceDatabase base;
  TFDConnectionMorv unidade(base.Banco());
  unidade.Close();
  EXPECT_FALSE(unidade.FDConnection().Connected());
  unidade.StartTransaction();
  EXPECT_TRUE(unidade.FDConnection().Connected());
  unidade.Commit();
}

// A base that cannot be opened: the general error for the current base and explicit parameters,
// the silent kind for the server base; both carry the database's message.
TEST(TFDConnectionMorv, FailedCreationRaisesTheKindOfEachClass)
{
  TDataBase ausente;
  ausente.Database = quelvar::testing::TTestDatabase::Folder() + "/nao-existe-persist.fdb";
  ausente.User_Name = "SYSDBA";

  try {
    TFDConnectionMorv c(ausente);
    ADD_FAILURE() << "opened a missing base";
  } catch (const EAbort&) {
    ADD_FAILURE() << "the current base must fail with a general error";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("nao-existe-persist.fdb"), std::string::npos) << e.Message();
  }
  try {
    TFDConnectionSincDados c("", ausente.Database, "SYSDBA", "");
    ADD_FAILURE() << "opened a missing base";
  } catch (const EAbort&) {
    ADD_FAILURE() << "explicit parameters must fail with a general error";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("nao-existe-persist.fdb"), std::string::npos) << e.Message();
  }
  EXPECT_THROW(TFDConnectionServer c(ausente), EAbort);
}

// --- Key draws -----------------------------------------------------------------------------------

TEST(GeraIdGenerator, DrawsFromNamedGeneratorsOnly)
{
  TPersistenceDatabase base;
  TFDConnectionMorv unidade(base.Banco());
  EXPECT_EQ(GeraIdGenerator(unidade, "gen_copia_id"), 1);
  EXPECT_EQ(GeraIdGenerator(unidade, "GEN_COPIA_ID"), 2);
  const char* refused[] = {"GEN_NAO_EXISTE", "GEN_COPIA_ID,1) FROM RDB$DATABASE --", ""};
  for (const char* nome : refused) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(GeraIdGenerator(unidade, nome), Exception);
  }
  EXPECT_EQ(GeraIdGenerator(unidade, "GEN_COPIA_ID"), 3) << "a refused name drew nothing";
}

TEST(NomeTabelaBanco, AcceptsOnlyNamesOfTheMetadata)
{
  TPersistenceDatabase base;
  db::Connection c(base.Params());
  struct {
    const char* given;
    const char* found;
  } cases[] = {
      {"copia", "COPIA"}, {" COPIA ", "COPIA"}, {"COPIA; DROP TABLE NOTA", ""}, {"NAO_EXISTE", ""}, {"", ""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.given);
    EXPECT_EQ(NomeTabelaBanco(c, nullptr, k.given), k.found);
  }
  EXPECT_EQ(NomeColunaBanco(c, nullptr, "COPIA", "admin"), "ADMIN");
  EXPECT_EQ(NomeColunaBanco(c, nullptr, "COPIA", "IDNF"), "");
  EXPECT_EQ(IdentificadorSQL("A\"B"), "\"A\"\"B\"");
}

// --- A base given by explicit parameters, through a server -----------------------------------------

TEST(TFDConnectionSincDados, SendsThePasswordAsGiven)
{
  auto& servidor = quelvar::testing::TFirebirdServer::Shared();
  TPersistenceDatabase base;
  const db::TConnectionParams sysdba = servidor.ParamsFor(base.Path());
  {
    db::Connection admin(sysdba);
    Exec(admin, "CREATE OR ALTER USER QUELVAR_SINC PASSWORD 'Sinc7Teste'");
  }
  const std::string host = "127.0.0.1/" + std::to_string(servidor.Port());

  TFDConnectionSincDados certa(host, base.Path(), "QUELVAR_SINC", "Sinc7Teste");
  EXPECT_TRUE(certa.FDConnection().Connected());
  EXPECT_EQ(Scalar(certa.FDConnection(), "SELECT CURRENT_USER FROM RDB$DATABASE"), "QUELVAR_SINC");

  EXPECT_THROW(TFDConnectionSincDados(host, base.Path(), "QUELVAR_SINC", "sinc7teste"), Exception)
      << "the password in lower case is another password";
}

} // namespace
