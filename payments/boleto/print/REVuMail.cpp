#include "payments/boleto/print/REVuMail.h"

#include "platform/rtl/Paths.h"

void TREVuMail::Clear() {
    m_to.clear();
    m_cc.clear();
    m_bcc.clear();
    m_replyTo.clear();
    Subject.clear();
    Body.Clear();
    AltBody.Clear();
}

void TREVuMail::AddAddress(const std::string& address, const std::string&) { m_to.push_back(address); }
void TREVuMail::AddCC(const std::string& address, const std::string&) { m_cc.push_back(address); }
void TREVuMail::AddBCC(const std::string& address) { m_bcc.push_back(address); }
void TREVuMail::AddReplyTo(const std::string& address, const std::string&) { m_replyTo.push_back(address); }

void TREVuMail::ClearAttachments() {
    m_files.clear();
    m_descriptions.clear();
}

void TREVuMail::AddAttachment(const std::string& fileName, const std::string& description,
                              TMailAttachmentDisposition) {
    m_files.push_back(fileName);
    m_descriptions.push_back(description);
}

void TREVuMail::Send() {
    net::TMailMessage m;
    m.From = From;
    m.FromName = FromName;
    // An empty recipient (a list that ended in a separator) reaches no one.
    for (const auto& a : m_to)
        if (!a.empty()) m.To.push_back(a);
    m.Cc = m_cc;
    m.Bcc = m_bcc;
    m.ReplyTo = m_replyTo;
    m.Subject = Subject;
    m.TextBody = AltBody.Text();
    if (IsHTML) m.HtmlBody = Body.Text();
    for (size_t i = 0; i < m_files.size(); ++i) {
        net::TMailAttachment a;
        a.FileName = ExtractFileName(m_descriptions[i].empty() ? m_files[i] : m_descriptions[i]);
        a.Content = ReadFileBytes(m_files[i]);
        if (ExtractFileExt(m_files[i]) == ".pdf") a.ContentType = "application/pdf";
        m.Attachments.push_back(std::move(a));
    }
    net::SendMail(Smtp, m);
}
