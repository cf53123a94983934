#pragma once

#include <exception>
#include <string>

// The root of every failure the program raises. The text in Message() is what the user is shown.
class Exception : public std::exception {
public:
    // Builds an exception carrying `message` (UTF-8).
    explicit Exception(std::string message);
    ~Exception() override;

    // The text of the failure (UTF-8); lives as long as the exception.
    const std::string& Message() const noexcept;
    // Same text as Message(), for code that only knows std::exception.
    const char* what() const noexcept override;

private:
    std::string m_message;
};

// The silent kind: raised to abandon an operation; top-level handlers do not show it.
class EAbort : public Exception {
public:
    using Exception::Exception;
    // An EAbort with the usual text, "Operação cancelada." (in the user's language, should one be shown).
    EAbort();
};

// A conversion failed: text to number or date, one kind of Variant to another, an out-of-range value.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A division by zero in exact arithmetic (Currency).
class EZeroDivide : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened for reading; the message names the file.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be created or written; the message names the file.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list (TStringList); the message names the index.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Throws EAbort: the counter's silent way of leaving the current operation.
[[noreturn]] void Abort();
