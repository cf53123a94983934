#include "platform/db/Query.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <memory>
#include <ostream>

using dbtest::TDbTest;
using dbtest::TMode;

namespace {

class QueryTest : public TDbTest {};

// ----------------------------------------------------------------------------------------- money

struct TMoneyCase {
    const char* column;
    int64_t writtenRaw;   // Currency raw given to the parameter
    int64_t storedRaw;    // Currency raw read back
    const char* asText;   // the server's own text of the stored value
};

std::ostream& operator<<(std::ostream& os, const TMoneyCase& c)
{
    return os << c.column << " <- " << Currency::FromRaw(c.writtenRaw);
}

const TMoneyCase kMoneyCases[] = {
    {"V184", 12345678901234, 12345678901234, "1234567890.1234"},
    {"V184", -1, -1, "-0.0001"},
    {"V184", INT64_MAX, INT64_MAX, "922337203685477.5807"},   // beyond what a double holds exactly
    {"V184", INT64_MIN + 1, INT64_MIN + 1, "-922337203685477.5807"},
    {"V152", 12345678901234, 12345678901200, "1234567890.12"},
    {"V152", 50, 100, "0.01"},       // 0.005 rounds half up (away from zero)
    {"V152", -50, -100, "-0.01"},
    {"V152", 150, 200, "0.02"},      // 0.015: half up, not half even
    {"V152", 250, 300, "0.03"},      // 0.025: half up gives 0.03 where half even would give 0.02
    {"V152", 49, 0, "0.00"},
    {"V152", -1, 0, "0.00"},
    {"V152", 99999999999999900, 99999999999999900, "9999999999999.99"},
};

class MoneyTest : public ::testing::TestWithParam<std::tuple<TMode, TMoneyCase>> {};

TEST_P(MoneyTest, RoundTripsExactlyThroughTheScaledInteger)
{
    const auto& [mode, c] = GetParam();
    dbtest::TModeDatabase database(mode);
    db::Connection conn(database.Params());
    conn.Connect();

    db::Query ins(conn);
    ins.SQL(std::string("INSERT INTO MONEY (ID, ") + c.column + ") VALUES (1, :V)");
    ins.ParamByName("V").AsCurrency(Currency::FromRaw(c.writtenRaw));
    ins.ExecSQL();

    db::Query sel(conn);
    sel.SQL(std::string("SELECT ") + c.column + ", CAST(" + c.column + " AS VARCHAR(40)) AS TXT FROM MONEY");
    sel.Open();
    ASSERT_FALSE(sel.Eof());
    EXPECT_EQ(sel.FieldByName(c.column).AsCurrency().Raw(), c.storedRaw);
    EXPECT_EQ(sel.FieldByName(c.column).AsVariant().Type(), TVarType::Currency);
    EXPECT_EQ(sel.FieldByName(c.column).DataType(), db::TFieldType::ftBCD);
    EXPECT_EQ(sel.FieldByName("TXT").AsString(), c.asText);
}

INSTANTIATE_TEST_SUITE_P(db, MoneyTest,
                         ::testing::Combine(::testing::Values(TMode::Embedded, TMode::Server), ::testing::ValuesIn(kMoneyCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == TMode::Embedded ? "embedded_" : "server_") +
                                    std::to_string(info.index);
                         });

TEST_P(QueryTest, MoneyLiteralsReadExactly)
{
    dbtest::Exec(m_conn, "INSERT INTO MONEY (ID, V184, V152) VALUES (1, 922337203685477.5807, -0.01)");
    dbtest::Exec(m_conn, "INSERT INTO MONEY (ID, V184, V152) VALUES (2, 0.1, 0.1)");
    db::Query q(m_conn);
    q.SQL("SELECT V184, V152 FROM MONEY ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName("V184").AsCurrency(), Currency::MaxValue());
    EXPECT_EQ(q.FieldByName("V152").AsCurrency().Raw(), -100);
    EXPECT_EQ(q.FieldByName("V152").Scale(), 2);
    q.Next();
    // Ten times 0.1 is exactly 1 only when it never went through a binary float.
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += q.FieldByName("V184").AsCurrency();
    EXPECT_EQ(sum, Currency(1));
}

// ----------------------------------------------------------------------------------- value kinds

struct TKindCase {
    const char* column;
    Variant value;
    db::TFieldType type;
    Variant expected; // null: same as value
};

std::ostream& operator<<(std::ostream& os, const TKindCase& c)
{
    std::string v = c.value.AsString();
    if (v.size() > 40) v = v.substr(0, 40) + "... (" + std::to_string(v.size()) + " bytes)";
    return os << c.column << " <- " << VarTypeName(c.value.Type()) << " " << v;
}

std::vector<TKindCase> KindCases()
{
    return {
        {"NAME", Variant("Ação, coração: ñ ü ß © ½"), db::TFieldType::ftString, {}},
        {"NAME", Variant(""), db::TFieldType::ftString, {}},
        {"CODE", Variant("AB"), db::TFieldType::ftFixedChar, Variant("AB")},
        {"CODE", Variant("çãõ"), db::TFieldType::ftFixedChar, Variant("çãõ")},
        {"PRICE", Variant(Currency::FromRaw(19900)), db::TFieldType::ftBCD, {}},
        {"PRICE", Variant(3), db::TFieldType::ftBCD, Variant(Currency(3))},
        {"PRICE", Variant("12,34"), db::TFieldType::ftBCD, Variant(Currency::FromRaw(123400))},
        {"QTY", Variant(1.234567), db::TFieldType::ftBCD, Variant(1.234567)},
        {"RATE", Variant(0.125), db::TFieldType::ftFloat, {}},
        {"BORN", Variant::Date(EncodeDate(1980, 2, 29)), db::TFieldType::ftDate, {}},
        {"BORN", Variant::Date(EncodeDate(1850, 1, 1)), db::TFieldType::ftDate, {}},
        {"AT_TIME", Variant::Time(EncodeTime(23, 59, 58, 123)), db::TFieldType::ftTime, {}},
        {"STAMP", Variant(EncodeDateTime(2024, 12, 31, 13, 45, 6, 789)), db::TFieldType::ftDateTime, {}},
        {"ACTIVE", Variant(true), db::TFieldType::ftBoolean, {}},
        {"ACTIVE", Variant(false), db::TFieldType::ftBoolean, {}},
        {"NOTES", Variant(std::string(70000, 'x') + "ção"), db::TFieldType::ftMemo, {}},
        {"SMALLV", Variant(-32768), db::TFieldType::ftSmallint, Variant(-32768)},
        {"BIGV", Variant(static_cast<long long>(9000000000000000001LL)), db::TFieldType::ftLargeint, {}},
        {"NAME", Variant(), db::TFieldType::ftString, {}},
        {"BIGV", Variant(), db::TFieldType::ftLargeint, {}},
    };
}

class KindTest : public ::testing::TestWithParam<std::tuple<TMode, TKindCase>> {};

TEST_P(KindTest, RoundTripsThroughParameterAndField)
{
    const auto& [mode, c] = GetParam();
    dbtest::TModeDatabase database(mode);
    db::Connection conn(database.Params());
    conn.Connect();

    db::Query ins(conn);
    ins.SQL(std::string("INSERT INTO ITEMS (ID, ") + c.column + ") VALUES (1, :V)");
    ins.ParamByName("V").Value(c.value);
    EXPECT_EQ(ins.ExecSQL(), 1);

    db::Query sel(conn);
    sel.SQL(std::string("SELECT ") + c.column + " FROM ITEMS WHERE ID = 1");
    sel.Open();
    ASSERT_FALSE(sel.Eof());
    const db::TField& f = sel.Fields(0);
    EXPECT_EQ(f.DataType(), c.type);
    const Variant& want = c.expected.IsNull() ? c.value : c.expected;
    EXPECT_EQ(f.IsNull(), want.IsNull());
    if (!want.IsNull()) {
        EXPECT_TRUE(f.AsVariant() == want) << "read " << f.AsVariant();
        EXPECT_EQ(f.AsString(), want.AsString());
    }
}

INSTANTIATE_TEST_SUITE_P(db, KindTest,
                         ::testing::Combine(::testing::Values(TMode::Embedded, TMode::Server), ::testing::ValuesIn(KindCases())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == TMode::Embedded ? "embedded_" : "server_") +
                                    std::get<1>(info.param).column + "_" + std::to_string(info.index);
                         });

TEST_P(QueryTest, BinaryBlobKeepsEveryByte)
{
    std::string bytes;
    for (int i = 0; i < 100000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    db::Query ins(m_conn);
    ins.SQL("INSERT INTO ITEMS (ID, DATA) VALUES (1, :D)");
    ins.ParamByName("D").AsBlob(bytes);
    ins.ExecSQL();
    db::Query sel(m_conn);
    sel.SQL("SELECT DATA, OCTET_LENGTH(DATA) AS N FROM ITEMS");
    sel.Open();
    EXPECT_EQ(sel.FieldByName("DATA").DataType(), db::TFieldType::ftBlob);
    EXPECT_EQ(sel.FieldByName("N").AsInteger(), 100000);
    EXPECT_EQ(sel.FieldByName("DATA").AsBlob(), bytes);
}

TEST_P(QueryTest, TextIsStoredInTheDatabaseCharacterSet)
{
    // The database keeps ISO8859_1: "ação" is 4 bytes there, and comes back as UTF-8.
    db::Query ins(m_conn);
    ins.SQL("INSERT INTO ITEMS (ID, NAME, NOTES) VALUES (1, :N, :N)");
    ins.ParamByName("N").AsString("ação");
    ins.ExecSQL();
    db::Query sel(m_conn);
    sel.SQL("SELECT OCTET_LENGTH(NAME) AS BN, OCTET_LENGTH(NOTES) AS BB, NAME, NOTES FROM ITEMS");
    sel.Open();
    EXPECT_EQ(sel.FieldByName("BN").AsInteger(), 4);
    EXPECT_EQ(sel.FieldByName("BB").AsInteger(), 4);
    EXPECT_EQ(sel.FieldByName("NAME").AsString(), "ação");
    EXPECT_EQ(sel.FieldByName("NOTES").AsString(), "ação");
    // What the database's character set cannot hold is refused, not mangled.
    db::Query euro(m_conn);
    euro.SQL("INSERT INTO ITEMS (ID, NAME) VALUES (2, :N)");
    euro.ParamByName("N").AsString("preço € 10");
    try {
        euro.ExecSQL();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.GdsCode(), isc_arith_except) << e.Message();
    }
}

// ----------------------------------------------------------------------------------- parameters

TEST_P(QueryTest, RepeatedNameIsOneParameter)
{
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID, NAME, SMALLV) VALUES (1, 'a', 7)");
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID, NAME, SMALLV) VALUES (7, 'b', 1)");
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID, NAME, SMALLV) VALUES (3, 'c', 3)");
    db::Query q(m_conn);
    q.SQL("SELECT COUNT(*) FROM ITEMS WHERE ID = :K OR SMALLV = :k");
    ASSERT_EQ(q.Params().size(), 1u);
    q.ParamByName("k").AsInteger(7);
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
}

TEST_P(QueryTest, ParameterErrorsNameTheParameter)
{
    db::Query q(m_conn);
    q.SQL("SELECT * FROM ITEMS WHERE ID = :ID AND NAME = :NAME");
    try {
        q.ParamByName("CODIGO").AsInteger(1);
        FAIL() << "a parameter absent from the text was accepted";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("CODIGO"), std::string::npos) << e.Message();
    }
    q.ParamByName("ID").AsInteger(1);
    try {
        q.Open();
        FAIL() << "a parameter never given was accepted";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("NAME"), std::string::npos) << e.Message();
    }
    q.ParamByName("NAME").Clear();
    EXPECT_NO_THROW(q.Open());
    EXPECT_TRUE(q.Eof());
}

TEST_P(QueryTest, HostileTextIsStoredAsText)
{
    const char* values[] = {"O'Brien", "a'; DROP TABLE ITEMS; --", "\"quoted\" ; ;", ":NAME", "x' OR '1'='1"};
    int id = 0;
    for (const char* v : values) {
        db::Query ins(m_conn);
        ins.SQL("INSERT INTO ITEMS (ID, NAME) VALUES (:ID, :NAME)");
        ins.ParamByName("ID").AsInteger(++id);
        ins.ParamByName("NAME").AsString(v);
        ins.ExecSQL();
        db::Query sel(m_conn);
        sel.SQL("SELECT NAME FROM ITEMS WHERE NAME = :NAME");
        sel.ParamByName("NAME").AsString(v);
        sel.Open();
        ASSERT_FALSE(sel.Eof()) << v;
        EXPECT_EQ(sel.Fields(0).AsString(), v);
        sel.Next();
        EXPECT_TRUE(sel.Eof()) << v;
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 5);
}

TEST_P(QueryTest, TooLongTextIsRefusedNamingTheParameter)
{
    db::Query q(m_conn);
    q.SQL("INSERT INTO ITEMS (ID, NAME) VALUES (1, :NAME)");
    q.ParamByName("NAME").AsString(std::string(241, 'x'));
    try {
        q.ExecSQL();
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.Message().find("NAME"), std::string::npos) << e.Message();
    }
    q.ParamByName("NAME").AsString(std::string(61, 'x'));
    EXPECT_THROW(q.ExecSQL(), db::EDatabaseError); // the server counts characters
    q.ParamByName("NAME").AsString(std::string(60, 'x'));
    EXPECT_EQ(q.ExecSQL(), 1);
}

TEST_P(QueryTest, UntypedParameterTakesInvariantText)
{
    db::Query q(m_conn);
    q.SQL("SELECT CAST(:V AS NUMERIC(15,2)) AS A, CAST(:D AS DATE) AS B FROM RDB$DATABASE WHERE :V IS NOT NULL");
    q.ParamByName("V").AsCurrency(Currency::FromRaw(123456));
    q.ParamByName("D").AsDate(EncodeDate(2025, 3, 4));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("A").AsCurrency().Raw(), 123500);
    EXPECT_EQ(q.FieldByName("B").AsDateTime(), EncodeDate(2025, 3, 4));
}

// ------------------------------------------------------------------------ statements of the program

TEST_P(QueryTest, GeneratorTriggerAndReturning)
{
    db::Query ins(m_conn);
    ins.SQL("INSERT INTO ITEMS (NAME) VALUES (:NAME) RETURNING ID");
    ins.ParamByName("NAME").AsString("first");
    ins.ExecSQL();
    int first = ins.FieldByName("ID").AsInteger();
    ins.ParamByName("NAME").AsString("second");
    ins.ExecSQL();
    int second = ins.FieldByName("ID").AsInteger();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(Scalar("SELECT GEN_ID(GEN_ITEMS_ID, 0) FROM RDB$DATABASE").AsInteger(), second);

    db::Query gen(m_conn);
    gen.SQL("SELECT GEN_ID(GEN_ITEMS_ID, CAST(:STEP AS INTEGER)) AS NEXT_ID FROM RDB$DATABASE");
    gen.ParamByName("STEP").AsInteger(10);
    gen.Open();
    EXPECT_EQ(gen.FieldByName("NEXT_ID").AsInt64(), second + 10);
    EXPECT_EQ(gen.FieldByName("NEXT_ID").DataType(), db::TFieldType::ftLargeint);
}

TEST_P(QueryTest, UpdateOrInsertMatching)
{
    db::Query q(m_conn);
    q.SQL("UPDATE OR INSERT INTO ITEMS (ID, NAME, PRICE) VALUES (:ID, :NAME, :PRICE) MATCHING (ID)");
    q.ParamByName("ID").AsInteger(5);
    q.ParamByName("NAME").AsString("new");
    q.ParamByName("PRICE").AsCurrency(Currency::FromRaw(10000));
    EXPECT_EQ(q.ExecSQL(), 1);
    q.ParamByName("NAME").AsString("changed");
    q.ParamByName("PRICE").AsCurrency(Currency::FromRaw(25000));
    EXPECT_EQ(q.ExecSQL(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT NAME FROM ITEMS WHERE ID = 5").AsString(), "changed");
    EXPECT_EQ(Scalar("SELECT PRICE FROM ITEMS WHERE ID = 5").AsCurrency().Raw(), 25000);
    // The update fired the audit trigger once.
    EXPECT_EQ(Scalar("SELECT OLD_NAME || '>' || NEW_NAME FROM AUDIT").AsString(), "new>changed");
}

TEST_P(QueryTest, SelectableAndExecutableProcedures)
{
    db::Query sel(m_conn);
    sel.SQL("SELECT I, SQUARE FROM RANGE_OF(:N)");
    for (int n : {0, 1, 5}) {
        sel.ParamByName("N").AsInteger(n);
        sel.Open();
        int rows = 0;
        while (!sel.Eof()) {
            ++rows;
            EXPECT_EQ(sel.FieldByName("I").AsInteger(), rows);
            EXPECT_EQ(sel.FieldByName("SQUARE").AsInt64(), rows * rows);
            sel.Next();
        }
        sel.Close();
        EXPECT_EQ(rows, n);
    }

    db::Query exec(m_conn);
    exec.SQL("EXECUTE PROCEDURE ADD_MONEY(:A, :B)");
    exec.ParamByName("A").AsCurrency(Currency::FromRaw(1000100));
    exec.ParamByName("B").AsCurrency(Currency::FromRaw(-1));
    exec.ExecSQL();
    EXPECT_EQ(exec.FieldByName("TOTAL").AsCurrency().Raw(), 1000100); // -0.0001 went in as 0.00
}

// Execute() runs what ExecSQL() runs without the count: its RETURNING values are read as after
// ExecSQL(), and an update that matched no row returns null values, not the last execution's.
TEST_P(QueryTest, ExecuteReturnsTheValuesWithoutTheCount)
{
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID, SMALLV) VALUES (1, 7)");
    db::Query upd(m_conn);
    upd.SQL("UPDATE ITEMS SET SMALLV = SMALLV + 1 WHERE ID = :ID RETURNING SMALLV");
    for (const auto& [id, valor] : std::vector<std::pair<int, int>>{{1, 8}, {2, -1}, {1, 9}, {2, -1}}) {
        upd.ParamByName("ID").AsInteger(id);
        upd.Execute();
        EXPECT_EQ(upd.RowsAffected(), -1);
        EXPECT_EQ(upd.FieldByName("SMALLV").IsNull() ? -1 : upd.FieldByName("SMALLV").AsInteger(), valor) << id;
    }
    upd.ParamByName("ID").AsInteger(1);
    EXPECT_EQ(upd.ExecSQL(), 1);
    EXPECT_EQ(Scalar("SELECT SMALLV FROM ITEMS WHERE ID = 1").AsInteger(), 10);
}

// A statement that returns rows gives its one row to Execute(); none or two are an error.
TEST_P(QueryTest, ExecuteReadsTheOneRowOfABlock)
{
    db::Query q(m_conn);
    q.SQL("EXECUTE BLOCK (N INTEGER = :N) RETURNS (DOBRO INTEGER) AS BEGIN DOBRO = 2 * N; SUSPEND; END");
    for (int n : {1, 4}) {
        q.ParamByName("N").AsInteger(n);
        q.Execute();
        EXPECT_EQ(q.FieldByName("DOBRO").AsInteger(), 2 * n);
    }
    q.SQL("SELECT ID FROM ITEMS WHERE ID = -1");
    EXPECT_THROW(q.Execute(), db::EDatabaseError);
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID) VALUES (1)");
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID) VALUES (2)");
    q.SQL("SELECT ID FROM ITEMS");
    EXPECT_THROW(q.Execute(), db::EDatabaseError);
}

TEST_P(QueryTest, RowsAffectedAndNavigation)
{
    for (int i = 1; i <= 4; ++i) dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID, SMALLV) VALUES (" + std::to_string(i) + ", 1)");
    db::Query upd(m_conn);
    upd.SQL("UPDATE ITEMS SET SMALLV = 2 WHERE ID > :ID");
    upd.ParamByName("ID").AsInteger(1);
    EXPECT_EQ(upd.ExecSQL(), 3);
    EXPECT_EQ(upd.RowsAffected(), 3);
    upd.ParamByName("ID").AsInteger(100);
    EXPECT_EQ(upd.ExecSQL(), 0);

    db::Query q(m_conn);
    q.SQL("SELECT ID, SMALLV AS V, SMALLV AS V, SMALLV AS V FROM ITEMS ORDER BY ID");
    q.Open();
    EXPECT_TRUE(q.Active());
    ASSERT_EQ(q.FieldCount(), 4);
    EXPECT_EQ(q.Fields(2).FieldName(), "V_1");
    EXPECT_EQ(q.Fields(3).FieldName(), "V_2");
    int n = 0;
    for (; !q.Eof(); q.Next()) ++n;
    EXPECT_EQ(n, 4);
    // Past the end the fields keep the last row, as a dataset does.
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 4);
    q.Close();
    EXPECT_FALSE(q.Active());
}

TEST_P(QueryTest, UnknownFieldIsNamed)
{
    db::Query q(m_conn);
    q.SQL("SELECT ID FROM ITEMS");
    q.Open();
    try {
        (void)q.FieldByName("CODIGO");
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'CODIGO' not found");
    }
    EXPECT_EQ(q.FindField("id"), &q.Fields(0));
}

TEST_P(QueryTest, EmptyResultReadsAsNull)
{
    db::Query q(m_conn);
    q.SQL("SELECT ID, NAME, PRICE FROM ITEMS");
    q.Open();
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.FieldByName("NAME").IsNull());
    EXPECT_EQ(q.FieldByName("ID").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("NAME").AsString(), "");
    EXPECT_EQ(q.FieldByName("PRICE").AsCurrency(), Currency());
}

TEST_P(QueryTest, PreparedStatementIsReused)
{
    db::Query q(m_conn);
    q.SQL("INSERT INTO ITEMS (ID, NAME) VALUES (:ID, :NAME)");
    q.Prepare();
    ASSERT_TRUE(q.Prepared());
    const std::string countStatements =
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION";
    int before = Scalar(countStatements).AsInteger();
    for (int i = 1; i <= 20; ++i) {
        q.ParamByName("ID").AsInteger(i);
        q.ParamByName("NAME").AsString("n" + std::to_string(i));
        q.ExecSQL();
    }
    EXPECT_TRUE(q.Prepared());
    EXPECT_EQ(Scalar(countStatements).AsInteger(), before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 20);
}

TEST_P(QueryTest, KeptQueryIsPreparedOncePerConnectionAndFollowsTheTransaction)
{
    const std::string insert = "INSERT INTO ITEMS (ID, NAME) VALUES (:ID, :NAME)";
    const std::string countStatements =
        "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION";
    db::Transaction rolledBack(m_conn), committed(m_conn);
    rolledBack.StartTransaction();
    db::Query& first = m_conn.KeptQuery(insert, &rolledBack);
    first.ParamByName("ID").AsInteger(1);
    first.ParamByName("NAME").AsString("undone");
    first.ExecSQL();
    rolledBack.Rollback();
    const int statements = Scalar(countStatements).AsInteger();

    committed.StartTransaction();
    for (int i = 2; i <= 4; ++i) {
        db::Query& q = m_conn.KeptQuery(insert, &committed);
        EXPECT_EQ(&q, &first);
        EXPECT_TRUE(q.Prepared());
        q.ParamByName("ID").AsInteger(i);
        q.ParamByName("NAME").AsString("n" + std::to_string(i));
        q.ExecSQL();
    }
    committed.Commit();
    EXPECT_EQ(Scalar(countStatements).AsInteger(), statements);
    EXPECT_EQ(Scalar("SELECT LIST(ID, ',') FROM (SELECT ID FROM ITEMS ORDER BY ID)").AsString(), "2,3,4");

    // A cursor left open by one use is closed by the next; nullptr runs on its own and commits.
    const std::string select = "SELECT ID FROM ITEMS WHERE ID >= :ID ORDER BY ID";
    db::Query& open = m_conn.KeptQuery(select, nullptr);
    open.ParamByName("ID").AsInteger(2);
    open.Open();
    db::Query& again = m_conn.KeptQuery(select, nullptr);
    EXPECT_FALSE(again.Active());
    again.ParamByName("ID").AsInteger(4);
    again.Open();
    EXPECT_EQ(again.Fields(0).AsInteger(), 4);
    again.Close();

    // After a reconnection the kept statement is prepared again on the new attachment.
    m_conn.Disconnect();
    m_conn.Connect();
    db::Query& afterReconnect = m_conn.KeptQuery(insert, nullptr);
    afterReconnect.ParamByName("ID").AsInteger(5);
    afterReconnect.ParamByName("NAME").AsString("n5");
    afterReconnect.ExecSQL();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 4);
}

// ------------------------------------------------------------------------------------------ errors

TEST_P(QueryTest, ServerErrorsCarryPrefixAndStatus)
{
    dbtest::Exec(m_conn, "INSERT INTO ITEMS (ID) VALUES (1)");
    struct {
        const char* sql;
        int64_t gds;
    } cases[] = {
        {"INSERT INTO ITEMS (ID) VALUES (1)", isc_unique_key_violation},
        {"SELEC 1 FROM RDB$DATABASE", isc_dsql_error},
        {"SELECT NOPE FROM ITEMS", isc_dsql_error},
        {"INSERT INTO NOPE (ID) VALUES (1)", isc_dsql_error},
    };
    for (const auto& c : cases) {
        db::Query q(m_conn);
        q.SQL(c.sql);
        try {
            q.ExecSQL();
            ADD_FAILURE() << c.sql;
        } catch (const db::EConnectionLost& e) {
            ADD_FAILURE() << c.sql << ": taken for a lost connection: " << e.Message();
        } catch (const db::EDatabaseError& e) {
            EXPECT_EQ(e.Message().rfind(db::FirebirdErrorPrefix, 0), 0u) << e.Message();
            EXPECT_EQ(e.GdsCode(), c.gds) << c.sql << ": " << e.Message();
            EXPECT_NE(e.SqlCode(), 0) << c.sql;
            EXPECT_EQ(e.Message(), db::FirebirdErrorPrefix + e.FirebirdText());
        }
    }
    // The connection is still usable after the failures.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 1);
}

TEST_P(QueryTest, KilledAttachmentIsALostConnection)
{
    int id = Scalar("SELECT CURRENT_CONNECTION FROM RDB$DATABASE").AsInteger();
    {
        db::Connection other(m_database.Params());
        other.Connect();
        db::Query kill(other);
        kill.SQL("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
        kill.ParamByName("ID").AsInteger(id);
        EXPECT_EQ(kill.ExecSQL(), 1);
    }
    db::Query q(m_conn);
    q.SQL("SELECT COUNT(*) FROM ITEMS");
    try {
        q.Open();
        FAIL() << "the killed connection still answered";
    } catch (const db::EConnectionLost& e) {
        EXPECT_NE(e.Message().rfind(db::FirebirdErrorPrefix, 0), 0u) << e.Message();
        EXPECT_FALSE(e.Message().empty());
    }
    m_conn.Disconnect();
    m_conn.Connect();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 0);
}

TEST_P(QueryTest, FailedConnectIsAnOrdinaryError)
{
    db::TConnectionParams bad = m_database.Params();
    bad.Database += ".missing";
    db::Connection c(bad);
    try {
        c.Connect();
        FAIL();
    } catch (const db::EConnectionLost& e) {
        FAIL() << "taken for a lost connection: " << e.Message();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message().rfind(db::FirebirdErrorPrefix, 0), 0u) << e.Message();
    }
    EXPECT_FALSE(c.Connected());
}

TEST_P(QueryTest, QueryAndTransactionOutlivingTheirConnection)
{
    auto conn = std::make_unique<db::Connection>(m_database.Params());
    conn->Connect();
    auto t = std::make_unique<db::Transaction>(*conn);
    t->StartTransaction();
    db::Query open(*conn, t.get());
    open.SQL("SELECT I FROM RANGE_OF(10)");
    open.Open();
    db::Query prepared(*conn);
    prepared.SQL("SELECT COUNT(*) FROM ITEMS");
    prepared.Prepare();
    conn.reset();
    EXPECT_FALSE(t->Active());
    EXPECT_FALSE(open.Active());
    EXPECT_THROW(prepared.Open(), db::EDatabaseError);
    t.reset(); // and the queries at the end of the scope: nothing may crash
}

// ------------------------------------------------------------------------------------ auto-commit

TEST_P(QueryTest, WithoutTransactionEachStatementCommits)
{
    db::Connection other(m_database.Params());
    other.Connect();
    auto countFromOther = [&] {
        db::Query q(other);
        q.SQL("SELECT COUNT(*) FROM ITEMS");
        q.Open();
        return q.Fields(0).AsInteger();
    };

    db::Query ins(m_conn);
    ins.SQL("INSERT INTO ITEMS (ID) VALUES (:ID)");
    ins.ParamByName("ID").AsInteger(1);
    ins.ExecSQL();
    EXPECT_EQ(countFromOther(), 1);

    db::Transaction t(m_conn);
    ins.SetTransaction(&t);
    t.StartTransaction();
    ins.ParamByName("ID").AsInteger(2);
    ins.ExecSQL();
    EXPECT_EQ(countFromOther(), 1);
    t.Commit();
    EXPECT_EQ(countFromOther(), 2);

    // The transaction is no longer active: the query goes back to committing by itself.
    ins.ParamByName("ID").AsInteger(3);
    ins.ExecSQL();
    EXPECT_EQ(countFromOther(), 3);
}

INSTANTIATE_TEST_SUITE_P(db, QueryTest, ::testing::Values(TMode::Embedded, TMode::Server), dbtest::ModeName);

TEST(dbConnectionString, ServerMeansNetwork)
{
    struct {
        const char* server;
        int port;
        const char* expected;
    } cases[] = {
        {"", 0, "/data/x.fdb"},
        {"", 3050, "/data/x.fdb"},
        {"localhost", 0, "localhost:/data/x.fdb"},
        {"127.0.0.1", 3051, "127.0.0.1/3051:/data/x.fdb"},
        {"srv", 0, "srv:/data/x.fdb"},
    };
    for (const auto& c : cases) {
        db::TConnectionParams p;
        p.Server = c.server;
        p.Port = c.port;
        p.Database = "/data/x.fdb";
        EXPECT_EQ(db::ConnectionString(p), c.expected) << c.server << " " << c.port;
    }
}

} // namespace
