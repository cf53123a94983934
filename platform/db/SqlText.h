#pragma once

// Internal to the database layer: the parser of :NAME parameters, kept apart so that it is tested on
// its own.

#include <string>
#include <string_view>
#include <vector>

namespace db {

// SQL text with its :NAME parameters replaced by '?' and the name of each '?' in order of position
// (upper case; a repeated name appears once per position). Names are letters, digits, '_' and '$'
// after a ':' that is not part of '::'. Text inside '...' and "..." and inside -- and /* */ comments is
// left alone. In CREATE/ALTER/RECREATE of procedures, triggers, functions and packages nothing is
// taken (':' names their variables); in EXECUTE BLOCK only the part before its AS is read.
struct TParsedSql {
    std::string Text;
    std::vector<std::string> Names;
};

// Parses `sql`. Throws EDatabaseError when the text already holds a positional '?'.
TParsedSql ParseNamedParams(std::string_view sql);

} // namespace db
