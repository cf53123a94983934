#include "platform/rtl/Exception.h"

#include <utility>

Exception::Exception(std::string message) : m_message(std::move(message)) {}

Exception::~Exception() = default;

const std::string& Exception::Message() const noexcept { return m_message; }

const char* Exception::what() const noexcept { return m_message.c_str(); }

EAbort::EAbort() : Exception("Operação cancelada.") {}

void Abort() { throw EAbort(); }
