#pragma once

// What the database tests share: the mode a test runs in (embedded file or through a real server on
// 127.0.0.1) and the small schema they work on.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/testing/FirebirdServer.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace dbtest {

enum class TMode { Embedded, Server };

inline std::string ModeName(const ::testing::TestParamInfo<TMode>& info)
{
    return info.param == TMode::Embedded ? "embedded" : "server";
}

inline void Exec(db::Connection& c, const std::string& sql)
{
    db::Query q(c);
    q.SQL(sql);
    q.ExecSQL();
}

// Tables, a generator, a trigger and procedures of the kinds the program relies on.
inline void BuildSchema(db::Connection& c)
{
    Exec(c, "CREATE TABLE MONEY (ID INTEGER NOT NULL PRIMARY KEY, V184 NUMERIC(18,4), V152 NUMERIC(15,2))");
    Exec(c, "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), CODE CHAR(10), "
            "PRICE NUMERIC(15,2), QTY NUMERIC(18,6), RATE DOUBLE PRECISION, BORN DATE, AT_TIME TIME, "
            "STAMP TIMESTAMP, ACTIVE BOOLEAN, NOTES BLOB SUB_TYPE TEXT, DATA BLOB SUB_TYPE BINARY, "
            "SMALLV SMALLINT, BIGV BIGINT)");
    Exec(c, "CREATE GENERATOR GEN_ITEMS_ID");
    Exec(c, "CREATE TRIGGER ITEMS_BI FOR ITEMS ACTIVE BEFORE INSERT POSITION 0 AS "
            "BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEMS_ID, 1); END");
    Exec(c, "CREATE TABLE AUDIT (ITEM INTEGER, OLD_NAME VARCHAR(60), NEW_NAME VARCHAR(60))");
    Exec(c, "CREATE TRIGGER ITEMS_AU FOR ITEMS ACTIVE AFTER UPDATE POSITION 0 AS "
            "BEGIN IF (NEW.NAME IS DISTINCT FROM OLD.NAME) THEN "
            "INSERT INTO AUDIT (ITEM, OLD_NAME, NEW_NAME) VALUES (NEW.ID, OLD.NAME, NEW.NAME); END");
    Exec(c, "CREATE PROCEDURE RANGE_OF (N INTEGER) RETURNS (I INTEGER, SQUARE BIGINT) AS "
            "BEGIN I = 1; WHILE (I <= N) DO BEGIN SQUARE = I * I; SUSPEND; I = I + 1; END END");
    Exec(c, "CREATE PROCEDURE ADD_MONEY (A NUMERIC(15,2), B NUMERIC(15,2)) RETURNS (TOTAL NUMERIC(18,4)) AS "
            "BEGIN TOTAL = A + B; END");
    Exec(c, "CREATE TABLE PARCELAS (IDNF INTEGER NOT NULL, PARCELA INTEGER NOT NULL, VALOR NUMERIC(15,2), "
            "VENCIMENTO DATE, OBS VARCHAR(100), PRIMARY KEY (IDNF, PARCELA))");
    Exec(c, "CREATE TABLE \"ORDER\" (ID INTEGER NOT NULL PRIMARY KEY, \"POSITION\" INTEGER)");
    Exec(c, "CREATE TABLE \"SUB-ITEMS\" (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
}

// A fresh database of the test schema and the parameters that reach it in `mode`.
class TModeDatabase {
public:
    explicit TModeDatabase(TMode mode) : m_db("dbtests", BuildSchema), m_mode(mode) {}

    db::TConnectionParams Params() const
    {
        if (m_mode == TMode::Embedded) return m_db.Params();
        return quelvar::testing::TFirebirdServer::Shared().ParamsFor(m_db.Path());
    }
    const std::string& Path() const { return m_db.Path(); }

private:
    quelvar::testing::TTestDatabase m_db;
    TMode m_mode;
};

// A test over both modes with its own database and an open connection.
class TDbTest : public ::testing::TestWithParam<TMode> {
protected:
    TDbTest() : m_database(GetParam()), m_conn(m_database.Params()) { m_conn.Connect(); }

    // A scalar read through a query of its own (auto-commit).
    Variant Scalar(const std::string& sql)
    {
        db::Query q(m_conn);
        q.SQL(sql);
        q.Open();
        return q.Eof() ? Variant() : q.Fields(0).AsVariant();
    }

    TModeDatabase m_database;
    db::Connection m_conn;
};

} // namespace dbtest
