#include "platform/db/DatabaseError.h"

#include <utility>

namespace db {

EDatabaseError::EDatabaseError(std::string message) : Exception(std::move(message)) {}

EDatabaseError::EDatabaseError(std::string message, int64_t gdsCode, int sqlCode, std::string firebirdText)
    : Exception(std::move(message)), m_gdsCode(gdsCode), m_sqlCode(sqlCode), m_firebirdText(std::move(firebirdText))
{
}

} // namespace db
