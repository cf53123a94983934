#include "platform/db/SqlText.h"

#include "platform/db/DatabaseError.h"

#include <cctype>

namespace db {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

std::string Upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The upper-case words of the text outside quotes and comments, as far as `limit` words.
std::vector<std::string> LeadingWords(std::string_view sql, size_t limit)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < sql.size() && words.size() < limit) {
        char c = sql[i];
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? sql.size() : end + 2;
        } else if (IsNameStart(c)) {
            size_t start = i;
            while (i < sql.size() && IsNameChar(sql[i])) ++i;
            words.push_back(Upper(sql.substr(start, i - start)));
        } else {
            ++i;
        }
    }
    return words;
}

bool IsPsqlDefinition(const std::vector<std::string>& w)
{
    if (w.empty()) return false;
    size_t k = 0;
    if (w[0] == "CREATE" || w[0] == "ALTER" || w[0] == "RECREATE") {
        k = 1;
        if (k + 1 < w.size() && w[k] == "OR" && w[k + 1] == "ALTER") k += 2;
    } else {
        return false;
    }
    if (k >= w.size()) return false;
    const std::string& kind = w[k];
    return kind == "PROCEDURE" || kind == "TRIGGER" || kind == "FUNCTION" || kind == "PACKAGE";
}

} // namespace

TParsedSql ParseNamedParams(std::string_view sql)
{
    TParsedSql out;
    out.Text.reserve(sql.size());

    std::vector<std::string> head = LeadingWords(sql, 4);
    if (IsPsqlDefinition(head)) {
        out.Text.assign(sql);
        return out;
    }
    const bool executeBlock = head.size() >= 2 && head[0] == "EXECUTE" && head[1] == "BLOCK";

    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote inside stays inside the literal.
            size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            size_t end = j < sql.size() ? j + 1 : sql.size();
            out.Text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
            out.Text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            end = end == std::string_view::npos ? sql.size() : end + 2;
            out.Text.append(sql.substr(i, end - i));
            i = end;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            out.Text.append("::");
            i += 2;
        } else if (c == ':' && i + 1 < sql.size() && IsNameStart(sql[i + 1])) {
            size_t start = i + 1;
            size_t j = start;
            while (j < sql.size() && IsNameChar(sql[j])) ++j;
            out.Names.push_back(Upper(sql.substr(start, j - start)));
            out.Text.push_back('?');
            i = j;
        } else if (c == '?') {
            throw EDatabaseError("Positional '?' parameters are not supported; use :NAME");
        } else if (executeBlock && IsNameStart(c)) {
            size_t start = i;
            while (i < sql.size() && IsNameChar(sql[i])) ++i;
            std::string_view word = sql.substr(start, i - start);
            out.Text.append(word);
            if (Upper(word) == "AS") {
                // The block's body names its own variables with ':'.
                out.Text.append(sql.substr(i));
                return out;
            }
        } else {
            out.Text.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace db
