#pragma once

#include "platform/testing/net/TestPki.h"

#include <memory>
#include <string>
#include <vector>

namespace quelvar::testing {

// One message the sink accepted.
struct TReceivedMail {
    std::string From;                     // the MAIL FROM address, without brackets
    std::vector<std::string> Recipients;  // the RCPT TO addresses
    std::string Data;                     // the message as sent (CR LF lines, dots unstuffed)
    std::string AuthUser;                 // "" when not authenticated
    bool Tls = false;                     // the message came over TLS
};

// An SMTP server on 127.0.0.1 that keeps every message it receives. It offers STARTTLS (with
// TTestPki::Shared().Server()) and, when a user is set, AUTH PLAIN and LOGIN, and refuses mail from
// clients that did not authenticate or (with RequireTls) did not start TLS.
class TTestSmtpSink {
public:
    struct TOptions {
        bool OfferStartTls = true;
        bool RequireTls = false;
        bool ImplicitTls = false;        // TLS from the first byte (port 465 style)
        std::string User;                // empty = no authentication asked
        std::string Password;
        // Addresses answered "550" at RCPT TO (a mailbox the server does not know).
        std::vector<std::string> RefusedRecipients;
    };

    TTestSmtpSink();
    explicit TTestSmtpSink(TOptions options);
    ~TTestSmtpSink();
    TTestSmtpSink(const TTestSmtpSink&) = delete;
    TTestSmtpSink& operator=(const TTestSmtpSink&) = delete;

    int Port() const noexcept;
    // The messages accepted so far.
    std::vector<TReceivedMail> Messages() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace quelvar::testing
