#pragma once
// The mail sender the boleto component hands its e-mails to: recipients, subject, bodies and
// attached files, sent over SMTP.

#include "platform/net/Mail.h"
#include "platform/rtl/StringList.h"

#include <string>
#include <vector>

enum class TMailAttachmentDisposition { adInline, adAttachment };

class TREVuMail {
public:
    // The SMTP server and the sender.
    net::TSmtpSettings Smtp;
    std::string From;
    std::string FromName;

    std::string Subject;
    // Body holds HTML when IsHTML; AltBody is the plain text.
    bool IsHTML = false;
    TStringList Body;
    TStringList AltBody;

    // Forgets the recipients, the subject and both bodies (not the attachments).
    void Clear();
    void AddAddress(const std::string& address, const std::string& name = "");
    void AddCC(const std::string& address, const std::string& name = "");
    void AddBCC(const std::string& address);
    void AddReplyTo(const std::string& address, const std::string& name = "");
    void ClearAttachments();
    // Attaches the file `fileName`, read when the message is sent, shown as `description`.
    void AddAttachment(const std::string& fileName, const std::string& description,
                       TMailAttachmentDisposition disposition = TMailAttachmentDisposition::adInline);

    // The recipients added so far (addresses only).
    const std::vector<std::string>& To() const noexcept { return m_to; }
    // The files attached so far.
    const std::vector<std::string>& Attachments() const noexcept { return m_files; }

    // Sends the message. Throws EFOpenError (platform/rtl) for an attached file that cannot be
    // read, and the failures of net::SendMail.
    void Send();

private:
    std::vector<std::string> m_to, m_cc, m_bcc, m_replyTo;
    std::vector<std::string> m_files, m_descriptions;
};
