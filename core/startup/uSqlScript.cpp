#include "core/startup/uSqlScript.h"

#include "platform/rtl/Exception.h"

#include <cctype>

namespace {

std::string Trimmed(std::string_view s)
{
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
    ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
    --e;
  return std::string(s.substr(b, e - b));
}

std::string Upper(std::string_view s)
{
  std::string r(s);
  for (char& c : r)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Text of the statement with comments removed, for deciding what it is.
std::string WithoutComments(std::string_view s)
{
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n')
        ++i;
      out += ' ';
    } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 1;
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// "SET TERM ^ ;" at the start of a piece: returns the new terminator, or empty when it is not one.
std::string SetTermOf(std::string_view piece)
{
  std::string t = Trimmed(WithoutComments(piece));
  std::string u = Upper(t);
  if (u.rfind("SET", 0) != 0)
    return {};
  size_t p = 3;
  if (p >= u.size() || !std::isspace(static_cast<unsigned char>(u[p])))
    return {};
  while (p < u.size() && std::isspace(static_cast<unsigned char>(u[p])))
    ++p;
  if (u.compare(p, 4, "TERM") != 0)
    return {};
  p += 4;
  std::string rest = Trimmed(std::string_view(t).substr(p));
  return rest;
}

}  // namespace

std::vector<std::string> SplitSqlScript(std::string_view script)
{
  std::vector<std::string> result;
  std::string term = ";";
  size_t start = 0;
  size_t i = 0;
  const size_t n = script.size();

  auto flush = [&](size_t end) {
    std::string_view piece = script.substr(start, end - start);
    std::string newTerm = SetTermOf(piece);
    if (!newTerm.empty()) {
      term = newTerm;
    } else if (!Trimmed(WithoutComments(piece)).empty()) {
      result.push_back(Trimmed(piece));
    }
  };

  while (i < n) {
    char c = script[i];
    if (c == '\'' || c == '"') {
      size_t j = i + 1;
      for (;;) {
        if (j >= n)
          throw Exception("SQL script ends inside a quoted text");
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {  // doubled quote stands for itself
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      i = j + 1;
    } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      while (i < n && script[i] != '\n')
        ++i;
    } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
      size_t end = script.find("*/", i + 2);
      if (end == std::string_view::npos)
        throw Exception("SQL script ends inside a comment");
      i = end + 2;
    } else if (script.compare(i, term.size(), term) == 0) {
      const size_t len = term.size();  // flush() may change the terminator
      flush(i);
      i += len;
      start = i;
    } else {
      ++i;
    }
  }
  flush(n);
  return result;
}

bool IsDdlStatement(std::string_view statement)
{
  std::string u = Upper(Trimmed(WithoutComments(statement)));
  static const char* const kinds[] = {"CREATE ", "ALTER ", "DROP ", "RECREATE ", "DECLARE ", "COMMENT ",
                                      "GRANT ", "REVOKE ", "SET GENERATOR ", "SET STATISTICS "};
  for (const char* k : kinds) {
    if (u.rfind(k, 0) == 0)
      return true;
  }
  return false;
}
