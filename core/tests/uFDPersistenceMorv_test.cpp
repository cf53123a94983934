#include "core/persistence/uFDPersistenceMorv.h"

#include "core/tests/uPersistenceTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace persistence_test;

namespace {

class TALERTAREVISAO : public TFDPersistenceModel<TALERTAREVISAO> {
public:
  explicit TALERTAREVISAO(TFDConnectionMorv* c) : TFDPersistenceModel("TALERTAREVISAO", c) { InitFields(); }
  TFieldInteger& ID = Coluna<TFieldInteger>("ID");
  TFieldInteger& IDNF = Coluna<TFieldInteger>("IDNF");
  TFieldDate& DATAAVISO = Coluna<TFieldDate>("DATAAVISO");
  TFieldString& OBSERVACAO = Coluna<TFieldString>("OBSERVACAO");
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    ID.SetisPK(true);
    OBSERVACAO.SetSize(200);
  }
};

// Every kind of domain; DESCRICAO refuses null, QTD defaults to 1.
class TLANCAMENTO : public TFDPersistenceModel<TLANCAMENTO> {
public:
  explicit TLANCAMENTO(TFDConnectionMorv* c) : TFDPersistenceModel("TLANCAMENTO", c) { InitFields(); }
  explicit TLANCAMENTO(const TDataBase& banco) : TFDPersistenceModel("TLANCAMENTO", banco) { InitFields(); }
  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldString& DESCRICAO = Coluna<TFieldString>("DESCRICAO");
  TFieldCurrency& VALOR = Coluna<TFieldCurrency>("VALOR");
  TFieldInteger& QTD = Coluna<TFieldInteger>("QTD");
  TFieldDateTime& DATAHORA = Coluna<TFieldDateTime>("DATAHORA");
  TFieldDate& DATA = Coluna<TFieldDate>("DATA");
  TFieldTime& HORA = Coluna<TFieldTime>("HORA");
  TFieldBlob& OBS = Coluna<TFieldBlob>("OBS");
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    CODIGO.SetisPK(true);
    DESCRICAO.SetSize(10);
    DESCRICAO.SetisNotNull(true);
    QTD.SetValue(1);
  }
};

// A model that declares no key column: its first column is the key only when the caller says so.
class TNOTA : public TFDPersistenceModel<TNOTA> {
public:
  explicit TNOTA(TFDConnectionMorv* c) : TFDPersistenceModel("TNOTA", c) { InitFields(); }
  TFieldInteger& CODIGO = Coluna<TFieldInteger>("CODIGO");
  TFieldString& DOCUMENTO = Coluna<TFieldString>("DOCUMENTO");
  void InitFields() override
  {
    TFDPersistenceModel::InitFields();
    DOCUMENTO.SetSize(10);
  }
};

std::string OneLine(const std::string& sql)
{
  std::string out;
  for (char c : sql) out += (c == '\n') ? ' ' : c;
  std::string squeezed;
  for (char c : out)
    if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
  return Trim(squeezed);
}

class PersistenceTest : public ::testing::Test {
protected:
  PersistenceTest() : m_conexao(m_base.Banco()) {}

  std::string Rows(const std::string& sql) { return Scalar(m_check, sql); }

  TPersistenceDatabase m_base;
  TFDConnectionMorv m_conexao;
  db::Connection m_check{m_base.Params()};
};

// --- Statements built from the declaration -------------------------------------------------------

struct StatementCase {
  const char* name;
  std::function<void(TALERTAREVISAO&)> set;
  std::function<std::string(TALERTAREVISAO&)> build;
  const char* sql;
};

TEST_F(PersistenceTest, StatementsFollowTheDeclaration)
{
  const StatementCase cases[] = {
      {"insert", [](TALERTAREVISAO&) {}, [](TALERTAREVISAO& m) { return m.SQLInsert(0); },
       "INSERT INTO ALERTAREVISAO( IDNF, DATAAVISO, OBSERVACAO ) VALUES ( :IDNF, :DATAAVISO, :OBSERVACAO ) RETURNING ID"},
      {"insert returning the first column too", [](TALERTAREVISAO& m) { m.ID.SetisPK(false); },
       [](TALERTAREVISAO& m) { return m.SQLInsert(1); },
       "INSERT INTO ALERTAREVISAO( ID, IDNF, DATAAVISO, OBSERVACAO ) VALUES ( :ID, :IDNF, :DATAAVISO, :OBSERVACAO ) "
       "RETURNING ID"},
      {"update of the non-null columns",
       [](TALERTAREVISAO& m) {
         m.ID.SetValue(3);
         m.OBSERVACAO.SetValue("x");
       },
       [](TALERTAREVISAO& m) { return m.SQLUpdate(0); },
       "UPDATE ALERTAREVISAO SET ID = :ID, OBSERVACAO = :OBSERVACAO WHERE 1=1 AND ID = :ID"},
      {"update after ClearFields and the key",
       [](TALERTAREVISAO& m) {
         m.IDNF.SetValue(1);
         m.ClearFields();
         m.ID.SetValue(3);
       },
       [](TALERTAREVISAO& m) { return m.SQLUpdate(0); }, "UPDATE ALERTAREVISAO SET ID = :ID WHERE 1=1 AND ID = :ID"},
      {"delete", [](TALERTAREVISAO&) {}, [](TALERTAREVISAO& m) { return m.SQLDelete(0); },
       "DELETE FROM ALERTAREVISAO WHERE 1=1 AND ID = :ID"},
      {"delete with the first column as extra key", [](TALERTAREVISAO& m) { m.ID.SetisPK(false); m.IDNF.SetisPK(true); },
       [](TALERTAREVISAO& m) { return m.SQLDelete(1); }, "DELETE FROM ALERTAREVISAO WHERE 1=1 AND ID = :ID AND IDNF = :IDNF"},
      {"select with a condition", [](TALERTAREVISAO&) {}, [](TALERTAREVISAO& m) { return m.SQLSelect("IDNF = 15", ""); },
       "SELECT ID, IDNF, DATAAVISO, OBSERVACAO FROM alertarevisao WHERE 1=1 AND IDNF = 15"},
      {"select with an order", [](TALERTAREVISAO&) {}, [](TALERTAREVISAO& m) { return m.SQLSelect("", "ID DESC"); },
       "SELECT ID, IDNF, DATAAVISO, OBSERVACAO FROM alertarevisao WHERE 1=1 ORDER BY ID DESC"},
  };
  for (const StatementCase& c : cases) {
    SCOPED_TRACE(c.name);
    TALERTAREVISAO m(&m_conexao);
    c.set(m);
    EXPECT_EQ(OneLine(c.build(m)), c.sql);
  }
}

// --- Insert, update, delete and select on a base ---------------------------------------------------

TEST_F(PersistenceTest, InsertGetsTheGeneratedKeyAndSelectReadsEveryKind)
{
  Exec(m_conexao.FDConnection(), "SET GENERATOR GEN_LANCAMENTO_ID TO 41");
  const TDateTime quando = EncodeDateTime(2024, 5, 17, 14, 45, 30, 0);
  TLANCAMENTO m(&m_conexao);
  m.StartTransaction();
  m.DESCRICAO.SetasVariant(Variant("CAFÉ COM LEITE"));  // kept whole, bound with its first 10
  m.VALOR.SetValue(Currency::Parse("12,345"));
  m.DATAHORA.SetValue(quando);
  m.DATA.SetValue(DateOf(quando));
  m.HORA.SetValue(TimeOf(quando));
  m.OBS.SetValue(std::string(5000, 'x'));
  m.Insert(0);
  m.Commit();

  EXPECT_FALSE(m.CODIGO.isNull());
  EXPECT_EQ(m.CODIGO.Value(), 42);
  EXPECT_EQ(Rows("SELECT DESCRICAO || '|' || VALOR || '|' || QTD || '|' || CHAR_LENGTH(OBS) FROM LANCAMENTO"),
            "CAFÉ COM L|12.35|1|5000");

  TLANCAMENTO lista(&m_conexao);
  lista.SelectAll("CODIGO = 42");
  ASSERT_EQ(lista.Count(), 1);
  const TLANCAMENTO& r = lista.Item(0);
  EXPECT_EQ(r.CODIGO.Value(), 42);
  EXPECT_EQ(r.DESCRICAO.Value(), "CAFÉ COM L");
  EXPECT_EQ(r.VALOR.Value().ToString(), "12.35");
  EXPECT_EQ(r.QTD.Value(), 1);
  EXPECT_EQ(r.DATAHORA.asString(), "17/05/2024 14:45:30");
  EXPECT_EQ(r.DATA.asString(), "17/05/2024");
  EXPECT_EQ(r.HORA.asString(), "14:45:30");
  EXPECT_EQ(r.OBS.Value().size(), 5000u);
}

TEST_F(PersistenceTest, UpdateWritesOnlyNonNullColumnsOfTheKeyedRow)
{
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO, VALOR, QTD) VALUES (1, 'UM', 1.00, 5)");
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO, VALOR, QTD) VALUES (2, 'DOIS', 2.00, 6)");
  TLANCAMENTO m(&m_conexao);
  m.ClearFields();
  m.CODIGO.SetValue(2);
  m.VALOR.SetValue(Currency::Parse("9,90"));
  m.Update();
  EXPECT_EQ(Rows("SELECT LIST(X, ';') FROM (SELECT CODIGO || ' ' || DESCRICAO || ' ' || VALOR || ' ' || QTD AS X "
                 "FROM LANCAMENTO ORDER BY CODIGO)"),
            "1 UM 1.00 5;2 DOIS 9.90 6");
}

// Insert, update and delete are prepared once per model class and connection and bound again for
// each row: rows written one after another, by one object or several, keep their own values; an
// update writes the columns that hold a value in that call, not those of the call before; a
// refused row leaves the statement usable.
TEST_F(PersistenceTest, PreparedStatementsAreBoundAgainForEachRow)
{
  TLANCAMENTO a(&m_conexao), b(&m_conexao);
  m_conexao.StartTransaction();
  std::vector<int> codigos;
  for (int i = 1; i <= 3; ++i) {
    TLANCAMENTO& m = i % 2 ? a : b;
    m.DESCRICAO.SetValue("ITEM " + std::to_string(i));
    m.VALOR.SetValue(Currency(i));
    m.Insert();
    codigos.push_back(m.CODIGO.Value());
  }
  EXPECT_EQ(&a.SQLDS(), &b.SQLDS()) << "one insert statement for the model on this connection";
  a.ClearFields();
  EXPECT_THROW(a.Insert(), EAbort);
  a.DESCRICAO.SetValue("ITEM 4");
  a.Insert();
  codigos.push_back(a.CODIGO.Value());

  a.ClearFields();
  a.CODIGO.SetValue(codigos[0]);
  a.VALOR.SetValue(Currency(9));
  a.Update();
  a.ClearFields();
  a.CODIGO.SetValue(codigos[1]);
  a.QTD.SetValue(7);
  a.Update();
  b.ClearFields();
  b.CODIGO.SetValue(codigos[2]);
  b.Delete();
  m_conexao.Commit();

  EXPECT_EQ(Rows("SELECT LIST(X, ';') FROM (SELECT DESCRICAO || ' ' || COALESCE(VALOR, '-') || ' ' || "
                 "COALESCE(QTD, '-') AS X FROM LANCAMENTO ORDER BY CODIGO)"),
            "ITEM 1 9.00 1;ITEM 2 2.00 7;ITEM 4 - -");
}

TEST_F(PersistenceTest, DeleteRemovesTheKeyedRowAndANullKeyMatchesNone)
{
  Exec(m_check, "INSERT INTO ALERTAREVISAO (ID, IDNF) VALUES (1, 10)");
  Exec(m_check, "INSERT INTO ALERTAREVISAO (ID, IDNF) VALUES (2, 10)");
  TALERTAREVISAO m(&m_conexao);
  m.Delete();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ALERTAREVISAO"), "2");
  m.ID.SetValue(2);
  m.Delete();
  EXPECT_EQ(Rows("SELECT LIST(ID) FROM ALERTAREVISAO"), "1");
}

TEST_F(PersistenceTest, SelectAllReplacesTheRowsOfTheLastCallAndKeepsDefaultsForNulls)
{
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO, QTD) VALUES (1, 'A', 3)");
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO, QTD) VALUES (2, 'B', NULL)");
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO, QTD) VALUES (3, 'C', 4)");
  TLANCAMENTO m(&m_conexao);
  m.SelectAll("", "CODIGO");
  ASSERT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Item(1).QTD.Value(), 1) << "null in the base keeps the model's default";
  EXPECT_FALSE(m.Item(1).QTD.isNull());
  EXPECT_TRUE(m.Item(1).VALOR.isNull());

  m.SelectAll("CODIGO > :DESDE", "CODIGO DESC", {{"DESDE", Variant(1)}});
  ASSERT_EQ(m.Count(), 2);
  EXPECT_EQ(m.Item(0).DESCRICAO.Value(), "C");
  EXPECT_THROW(m.GetItem(2), EListError);
  EXPECT_THROW(m.GetItem(-1), EListError);

  // A condition that merely mentions UPDATE is still a select.
  m.SelectAll("DESCRICAO <> 'UPDATE'");
  EXPECT_EQ(m.Count(), 3);
}

TEST_F(PersistenceTest, ParametersKeepQuotesAndSeparatorsAsValues)
{
  Exec(m_check, "INSERT INTO NOTA (CODIGO, DOCUMENTO) VALUES (1, 'A')");
  TNOTA m(&m_conexao);
  m.SelectAll("DOCUMENTO = :D", "", {{"D", Variant("' OR ''='")}});
  EXPECT_EQ(m.Count(), 0);
  m.CODIGO.SetValue(2);
  m.DOCUMENTO.SetValue("O'Hara;");
  m.Insert(1);
  EXPECT_EQ(Rows("SELECT DOCUMENTO FROM NOTA WHERE CODIGO = 2"), "O'Hara;");
}

// --- The keyless model ---------------------------------------------------------------------------

TEST_F(PersistenceTest, KeylessModelWorksOnlyWithTheFirstColumnFlag)
{
  TNOTA m(&m_conexao);
  m.CODIGO.SetValue(9);
  m.DOCUMENTO.SetValue("123");
  m.Insert(1);
  EXPECT_EQ(m.SQLDS().FieldByName("CODIGO").AsInteger(), 9) << "the first column is returned";

  m.DOCUMENTO.SetValue("456");
  for (auto call : {std::function<void()>([&] { m.Update(0); }), std::function<void()>([&] { m.Delete(0); })}) {
    try {
      call();
      ADD_FAILURE() << "a statement without a row condition ran";
    } catch (const EAbort& e) {
      EXPECT_NE(e.Message().find("não tem coluna de chave"), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(Rows("SELECT DOCUMENTO FROM NOTA"), "123");
  m.Update(1);
  EXPECT_EQ(Rows("SELECT DOCUMENTO FROM NOTA"), "456");
  m.Delete(1);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM NOTA"), "0");

  try {
    m.Insert(0);
    ADD_FAILURE() << "an insert returning nothing ran";
  } catch (const EAbort& e) {
    EXPECT_NE(e.Message().find("[FireDAC][Phys][FB]"), std::string::npos) << "the database's message: " << e.Message();
  }
}

// --- Failures ------------------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  std::function<void(TLANCAMENTO&)> call;
  const char* starts;     // the message starts with this
  const char* contains;   // and carries this (the statement)
};

TEST_F(PersistenceTest, FailuresCarryTheStatement)
{
  Exec(m_check, "INSERT INTO LANCAMENTO (CODIGO, DESCRICAO) VALUES (1, 'A')");
  const FailureCase cases[] = {
      {"not-null column left null", [](TLANCAMENTO& m) { m.Insert(); }, "Campo DESCRICAO não pode ser nulo!\r\n",
       "INSERT INTO LANCAMENTO("},
      {"a value longer than the column",
       [](TLANCAMENTO& m) {
         m.DESCRICAO.SetSize(100);
         m.DESCRICAO.SetValue(std::string(80, 'Z'));
         m.StartTransaction();
         m.Insert();
       },
       "[FireDAC][Phys][FB]", "INSERT INTO LANCAMENTO("},
      {"closed connection",
       [](TLANCAMENTO& m) {
         m.Close();
         m.SelectAll();
       },
       "Não Conectado!\r\n", "FROM lancamento"},
      {"a condition the base refuses", [](TLANCAMENTO& m) { m.SelectAll("NAO_EXISTE = 1"); }, "[FireDAC][Phys][FB]",
       "AND NAO_EXISTE = 1"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFDConnectionMorv conexao(m_base.Banco());
    TLANCAMENTO m(&conexao);
    try {
      c.call(m);
      ADD_FAILURE() << "no failure";
    } catch (const EAbort& e) {
      EXPECT_EQ(e.Message().rfind(c.starts, 0), 0u) << e.Message();
      EXPECT_NE(e.Message().find(c.contains), std::string::npos) << e.Message();
    }
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM LANCAMENTO"), "1") << "nothing was written";
}

// --- Transactions and connections ----------------------------------------------------------------

TEST_F(PersistenceTest, WorkOnTheConnectionObjectRollsBackAsOne)
{
  TALERTAREVISAO a(&m_conexao);
  TNOTA n(&m_conexao);
  m_conexao.StartTransaction();
  a.IDNF.SetValue(5);
  a.Insert();
  n.CODIGO.SetValue(5);
  n.Insert(1);
  m_conexao.Rollback();
  EXPECT_EQ(Rows("SELECT (SELECT COUNT(*) FROM ALERTAREVISAO) + (SELECT COUNT(*) FROM NOTA) FROM RDB$DATABASE"), "0");
}

TEST_F(PersistenceTest, APrivateConnectionBelongsToTheModel)
{
  {
    TLANCAMENTO m(m_base.Banco());
    EXPECT_NE(&m.FDC(), &m_conexao);
    m.DESCRICAO.SetValue("PRÓPRIA");
    m.Insert();  // no transaction started: the statement commits itself
    m.SelectAll();
    ASSERT_EQ(m.Count(), 1);
    EXPECT_EQ(&m.Item(0).FDC(), &m.FDC()) << "rows share the model's connection";
  }
  EXPECT_EQ(Rows("SELECT DESCRICAO FROM LANCAMENTO"), "PRÓPRIA");
}

TEST(TFDPersistenceMorv, RefusesColumnNamesThatAreNotPlainSqlNames)
{
  struct TMAU : TFDPersistenceModel<TMAU> {
    explicit TMAU(TFDConnectionMorv* c) : TFDPersistenceModel("TMAU", c) {}
    TFieldInteger& X = Coluna<TFieldInteger>("X = 1; --");
  };
  TPersistenceDatabase base;
  TFDConnectionMorv c(base.Banco());
  EXPECT_THROW(TMAU m(&c), Exception);
}

} // namespace
