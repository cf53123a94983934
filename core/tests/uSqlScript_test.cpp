#include "core/startup/uSqlScript.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  const char* name;
  const char* script;
  std::vector<std::string> statements;
};

class SplitSqlScriptTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSqlScriptTest, GivesTheStatements)
{
  const SplitCase& c = GetParam();
  EXPECT_EQ(SplitSqlScript(c.script), c.statements) << c.script;
}

const SplitCase kSplitCases[] = {
    {"plain", "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);\n",
     {"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"}},
    {"last_without_terminator", "SELECT 1 FROM RDB$DATABASE", {"SELECT 1 FROM RDB$DATABASE"}},
    {"terminator_in_text", "INSERT INTO A VALUES ('a;b''c;');", {"INSERT INTO A VALUES ('a;b''c;')"}},
    {"terminator_in_quoted_name", "CREATE TABLE \"X;Y\" (A INTEGER);", {"CREATE TABLE \"X;Y\" (A INTEGER)"}},
    {"terminator_in_comments", "-- one; two\nSELECT 1 /* a; b */ FROM RDB$DATABASE;",
     {"-- one; two\nSELECT 1 /* a; b */ FROM RDB$DATABASE"}},
    {"comment_only_pieces_dropped", "SELECT 1 FROM RDB$DATABASE;\n-- the end\n", {"SELECT 1 FROM RDB$DATABASE"}},
    {"set_term_block",
     "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\n"
     "INSERT INTO A VALUES (2);",
     {"CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND", "INSERT INTO A VALUES (2)"}},
    {"lower_case_set_term", "set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\n",
     {"EXECUTE BLOCK AS BEGIN END"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, SplitSqlScriptTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitSqlScript, UnterminatedQuoteOrCommentIsAnError)
{
  EXPECT_THROW(SplitSqlScript("INSERT INTO A VALUES ('abc);"), Exception);
  EXPECT_THROW(SplitSqlScript("SELECT 1 /* open"), Exception);
}

TEST(IsDdlStatement, TellsMetadataFromData)
{
  struct Row {
    const char* sql;
    bool ddl;
  };
  const Row rows[] = {
      {"CREATE TABLE A (X INTEGER)", true},
      {"  -- note\n alter table A add Y integer", true},
      {"RECREATE VIEW V AS SELECT 1 FROM RDB$DATABASE", true},
      {"SET GENERATOR GEN_A_ID TO 5", true},
      {"INSERT INTO A VALUES (1)", false},
      {"UPDATE OR INSERT INTO A (X) VALUES (1) MATCHING (X)", false},
      {"EXECUTE BLOCK AS BEGIN END", false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(IsDdlStatement(r.sql), r.ddl) << r.sql;
}

}  // namespace
