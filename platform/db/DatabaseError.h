#pragma once

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <string>

namespace db {

// The text that starts the message of every error reported by the database itself. The program tells
// an ordinary database error (a key violation, a bad column) from a lost connection by this prefix.
inline constexpr const char* FirebirdErrorPrefix = "[FireDAC][Phys][FB]";

// A failed database operation. Errors raised by the server carry its status: the first error code
// (gdscode), the SQL code and the server's interpreted text, and their Message() is
// FirebirdErrorPrefix followed by that text. Errors found by this layer itself (a missing parameter,
// an unknown field) have GdsCode() 0 and a plain message naming the parameter, field or table.
class EDatabaseError : public Exception {
public:
    // An error of this layer: no server status.
    explicit EDatabaseError(std::string message);
    // An error with the server's status; `message` is the full text (usually prefix + firebirdText).
    EDatabaseError(std::string message, int64_t gdsCode, int sqlCode, std::string firebirdText);

    // The first Firebird error code of the status (isc_...), 0 for errors of this layer.
    int64_t GdsCode() const noexcept { return m_gdsCode; }
    // The SQL code the server gives for the status (for example -803 for a duplicate key), 0 if none.
    int SqlCode() const noexcept { return m_sqlCode; }
    // The server's own text, without the prefix.
    const std::string& FirebirdText() const noexcept { return m_firebirdText; }

private:
    int64_t m_gdsCode = 0;
    int m_sqlCode = 0;
    std::string m_firebirdText;
};

// The connection to the database was lost (network failure, server shut down, the attachment was
// killed). Its Message() is the server's text without FirebirdErrorPrefix, so the program's
// connection-error handler treats it as a lost connection.
class EConnectionLost : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

} // namespace db
