#include "core/startup/uSchema.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

using quelvar::testing::TTestDatabase;

namespace {

void NoSchema(db::Connection&) {}

void FullSchema(db::Connection& c)
{
  TSchema(c).Upgrade();
}

int CountOf(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.Open();
  int n = q.Fields(0).AsInteger();
  q.Close();
  return n;
}

TEST(SchemaFiles, AreOrderedFromOne)
{
  const auto& files = SchemaFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front().Version, 1);
  for (size_t i = 1; i < files.size(); ++i)
    EXPECT_LT(files[i - 1].Version, files[i].Version) << files[i].Name;
  EXPECT_EQ(SchemaLatestVersion(), files.back().Version);
}

TEST(Schema, UpgradesAnEmptyDatabaseOnceAndRecordsEachFile)
{
  TTestDatabase tdb("empty", NoSchema);
  db::Connection c(tdb.Params());
  TSchema schema(c);
  EXPECT_EQ(schema.CurrentVersion(), 0);

  std::vector<std::string> applied = schema.Upgrade();
  EXPECT_EQ(applied.size(), SchemaFiles().size());
  EXPECT_EQ(schema.CurrentVersion(), SchemaLatestVersion());
  EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM SCHEMA_VERSAO"), static_cast<int>(SchemaFiles().size()));

  // A second run finds nothing to do and leaves the data alone.
  EXPECT_TRUE(schema.Upgrade().empty());
  EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM SISTEMA"), 1);
}

TEST(Schema, RefusesADatabaseNewerThanTheProgram)
{
  TTestDatabase tdb("schema", FullSchema);
  db::Connection c(tdb.Params());
  db::Query q(c);
  q.SQL("INSERT INTO SCHEMA_VERSAO (VERSAO, ARQUIVO) VALUES (:V, 'futuro.sql')");
  q.ParamByName("V").AsInteger(SchemaLatestVersion() + 1);
  q.ExecSQL();
  try {
    TSchema(c).Upgrade();
    FAIL() << "a newer database was accepted";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("mais nova"), std::string::npos) << e.Message();
  }
}

TEST(Schema, KeysComeFromTheTablesGenerators)
{
  TTestDatabase tdb("schema", FullSchema);
  db::Connection c(tdb.Params());
  db::Query q(c);
  q.SQL("INSERT INTO ESTADO (SIGLA) VALUES (:S) RETURNING CODIGO");
  q.ParamByName("S").AsString("RS");
  q.ExecSQL();
  int first = q.FieldByName("CODIGO").AsInteger();
  q.ParamByName("S").AsString("SC");
  q.ExecSQL();
  EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), first + 1);
}

TEST(Schema, DemoDatabaseHoldsTheCompanyItsSettingsAndTheAdministrator)
{
  std::filesystem::path file = std::filesystem::path(TTestDatabase::Folder()) / "demo_create.fdb";
  std::filesystem::remove(file);
  db::TConnectionParams p;
  p.Database = file.string();
  TSchema::CreateDatabase(p, true);
  {
    db::Connection c(p);
    EXPECT_EQ(TSchema(c).CurrentVersion(), SchemaLatestVersion());
    db::Query q(c);
    q.SQL("SELECT E.RAZAOSOCIAL, C.ESTADO, U.USUARIO, U.\"ADMIN\" FROM EMPRESA E "
          "JOIN CIDADE C ON E.CIDADE = C.CODIGO JOIN CONFIG F ON F.IDEMPRESA = E.CODIGO "
          "JOIN USUARIOS U ON U.IDEMPRESA = E.CODIGO WHERE E.CODIGO = 1");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("RAZAOSOCIAL").AsString(), "EMPRESA DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(q.FieldByName("ESTADO").AsString(), "SP");
    EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "ADMIN");
    EXPECT_EQ(q.FieldByName("ADMIN").AsString(), "Sim");
    q.Close();
    // The next company drawn by the generator does not collide with the demo one.
    q.SQL("INSERT INTO EMPRESA (RAZAOSOCIAL, FANTASIA, CIDADE) VALUES ('B', 'B', 1) RETURNING CODIGO");
    q.ExecSQL();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);
    q.Close();
    // Filled without forced writes, handed over with them.
    q.SQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
  }
  // Creating over an existing file is refused.
  EXPECT_THROW(TSchema::CreateDatabase(p, true), Exception);
  db::Connection::DropDatabase(p);
}

TEST(ExecuteSqlScript, AFailingStatementRollsBackTheScriptsDataAndNamesTheStatement)
{
  TTestDatabase tdb("schema", FullSchema);
  db::Connection c(tdb.Params());
  const char* script =
      "INSERT INTO ESTADO (SIGLA) VALUES ('MG');\n"
      "INSERT INTO ESTADO (SIGLA, CODIGO) VALUES ('XX', 'not a number');\n";
  try {
    ExecuteSqlScript(c, script);
    FAIL() << "the script ran";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("'XX'"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM ESTADO WHERE SIGLA = 'MG'"), 0);
}

TEST(ExecuteSqlScript, DataAfterMetadataSeesTheNewTable)
{
  TTestDatabase tdb("empty", NoSchema);
  db::Connection c(tdb.Params());
  ExecuteSqlScript(c,
                   "CREATE TABLE T (A INTEGER, B VARCHAR(10));\n"
                   "INSERT INTO T VALUES (1, 'x;y');\n"
                   "SET TERM ^ ;\n"
                   "CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM T INTO :N; SUSPEND; END^\n"
                   "SET TERM ; ^\n");
  EXPECT_EQ(CountOf(c, "SELECT N FROM P"), 1);
}

// A metadata statement that fails, when it runs or only when it is committed, is named; the
// statements before it stay made and those after it are not run.
TEST(ExecuteSqlScript, AFailingMetadataStatementIsNamedAndThoseBeforeItStay)
{
  struct TCase {
    const char* what;
    const char* failing;
  };
  const TCase cases[] = {
      {"refused when it runs", "CREATE TABLE T (C INTEGER)"},
      {"refused at its commit", "CREATE UNIQUE INDEX UX_T ON T (A)"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.what);
    TTestDatabase tdb("empty", NoSchema);
    db::Connection c(tdb.Params());
    const std::string script = std::string("CREATE TABLE T (A INTEGER);\n"
                                            "INSERT INTO T VALUES (1);\n"
                                            "INSERT INTO T VALUES (1);\n"
                                            "CREATE TABLE U (B INTEGER);\n") +
                               k.failing + ";\nCREATE TABLE V (D INTEGER);\n";
    try {
      ExecuteSqlScript(c, script);
      FAIL() << "the script ran";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(std::string("Statement: ") + k.failing), std::string::npos) << e.Message();
    }
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM T"), 2);
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM U"), 0);
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'V'"), 0);
    EXPECT_EQ(CountOf(c, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UX_T'"), 0);
  }
}

}  // namespace
