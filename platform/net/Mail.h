#pragma once

#include "platform/net/Http.h"

#include <string>
#include <vector>

namespace net {

struct TMailAttachment {
    std::string FileName;      // the name the recipient sees (a plain name; folders are dropped)
    std::string Content;       // the bytes
    std::string ContentType = "application/octet-stream";
};

struct TMailMessage {
    std::string From;          // address
    std::string FromName;
    std::vector<std::string> To, Cc, Bcc, ReplyTo;
    std::string Subject;
    std::string TextBody;      // UTF-8; may be empty when HtmlBody is given
    std::string HtmlBody;
    // "utf-8", or "iso-8859-1" to send the texts as Latin-1 (Windows-1252) as older readers expect.
    std::string Charset = "utf-8";
    std::vector<TMailAttachment> Attachments;
};

enum class TSmtpSecurity {
    None,          // plain text
    StartTls,      // plain connection upgraded with STARTTLS, required
    ImplicitTls,   // TLS from the start (port 465)
};

struct TSmtpSettings {
    std::string Host;
    int Port = 587;
    std::string User;          // empty = no authentication
    std::string Password;
    TSmtpSecurity Security = TSmtpSecurity::StartTls;
    std::string CaPem;         // PEM roots in place of the system's
    bool VerifyPeer = true;
    long TimeoutMs = 60000;
};

// The MIME text of `message` (CR LF lines, Base64 parts, encoded headers; CR and LF are removed from
// header fields). `boundary` fixes the part boundary (tests); empty = a random one.
std::string BuildMimeMessage(const TMailMessage& message, const std::string& boundary = {});

// Sends `message` (To, Cc and Bcc as recipients; Bcc not written in the headers). Throws ETimeout,
// EConnectionRefused, ETlsError, ENetError naming the server's refusal (authentication, recipient).
void SendMail(const TSmtpSettings& settings, const TMailMessage& message);

} // namespace net
