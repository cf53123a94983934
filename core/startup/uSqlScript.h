#pragma once
// Splitting of the program's SQL scripts (schema files, update packs) into statements.

#include <string>
#include <string_view>
#include <vector>

// Splits a script into its statements, without their terminators and surrounding blanks.
// The terminator is ";" until a "SET TERM x ;" line changes it, as isql does; SET TERM lines
// themselves are not returned. Terminators inside quotes, double-quoted names and comments do not
// split. Comments are kept inside the statement they stand in; a piece holding only comments and
// blanks is dropped. Throws Exception when the script ends inside a quote or a block comment.
std::vector<std::string> SplitSqlScript(std::string_view script);

// True when the statement changes metadata (CREATE, ALTER, DROP, RECREATE, CREATE OR ALTER,
// DECLARE EXTERNAL FUNCTION, COMMENT ON, GRANT, REVOKE, SET GENERATOR); such a statement must be
// committed before a later statement of the same script can use what it made.
bool IsDdlStatement(std::string_view statement);
