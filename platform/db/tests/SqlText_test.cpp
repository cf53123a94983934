#include "platform/db/SqlText.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TParseCase {
    const char* sql;
    const char* text;
    std::vector<std::string> names;
};

std::ostream& operator<<(std::ostream& os, const TParseCase& c) { return os << c.sql; }

class SqlTextTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(SqlTextTest, ReplacesNamesByPositions)
{
    const TParseCase& c = GetParam();
    db::TParsedSql p = db::ParseNamedParams(c.sql);
    EXPECT_EQ(p.Text, c.text);
    EXPECT_EQ(p.Names, c.names);
}

const TParseCase kParseCases[] = {
    {"SELECT * FROM T WHERE ID = :ID", "SELECT * FROM T WHERE ID = ?", {"ID"}},
    {"select * from t where a = :Abc and b = :abc", "select * from t where a = ? and b = ?", {"ABC", "ABC"}},
    {"INSERT INTO T (A,B) VALUES (:A,:B_2$)", "INSERT INTO T (A,B) VALUES (?,?)", {"A", "B_2$"}},
    {"SELECT ':X' FROM T WHERE N = :N", "SELECT ':X' FROM T WHERE N = ?", {"N"}},
    {"SELECT 'it''s :X' FROM T WHERE N = :N", "SELECT 'it''s :X' FROM T WHERE N = ?", {"N"}},
    {"SELECT \"A:B\" FROM T WHERE N = :N", "SELECT \"A:B\" FROM T WHERE N = ?", {"N"}},
    {"SELECT 1 -- :HIDDEN\nFROM T WHERE N = :N", "SELECT 1 -- :HIDDEN\nFROM T WHERE N = ?", {"N"}},
    {"SELECT /* :HIDDEN */ 1 FROM T WHERE N = :N", "SELECT /* :HIDDEN */ 1 FROM T WHERE N = ?", {"N"}},
    {"SELECT X::INT FROM T", "SELECT X::INT FROM T", {}},
    {"SELECT a:b FROM T", "SELECT a? FROM T", {"B"}},
    {"SELECT 'unterminated :X", "SELECT 'unterminated :X", {}},
    {"SELECT 1 FROM T WHERE A = :1", "SELECT 1 FROM T WHERE A = :1", {}},
    {"CREATE PROCEDURE P (A INT) RETURNS (B INT) AS BEGIN B = :A; SUSPEND; END",
     "CREATE PROCEDURE P (A INT) RETURNS (B INT) AS BEGIN B = :A; SUSPEND; END", {}},
    {"create or alter trigger T_BI for T before insert as begin new.id = :x; end",
     "create or alter trigger T_BI for T before insert as begin new.id = :x; end", {}},
    {"EXECUTE BLOCK (X INTEGER = :X) RETURNS (Y INTEGER) AS BEGIN Y = :X; SUSPEND; END",
     "EXECUTE BLOCK (X INTEGER = ?) RETURNS (Y INTEGER) AS BEGIN Y = :X; SUSPEND; END", {"X"}},
};

INSTANTIATE_TEST_SUITE_P(db, SqlTextTest, ::testing::ValuesIn(kParseCases));

TEST(dbSqlText, PositionalMarkIsRefused)
{
    EXPECT_THROW(db::ParseNamedParams("SELECT * FROM T WHERE A = ?"), db::EDatabaseError);
    EXPECT_NO_THROW(db::ParseNamedParams("SELECT '?' FROM T"));
}

} // namespace
