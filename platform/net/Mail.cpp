#include "platform/net/Mail.h"

#include "platform/net/CurlCommon.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"

#include <ctime>
#include <cstring>
#include <strings.h>

namespace net {

using namespace detail;

namespace {

bool Latin1(const TMailMessage& m) {
    return strcasecmp(m.Charset.c_str(), "iso-8859-1") == 0 || strcasecmp(m.Charset.c_str(), "windows-1252") == 0;
}

std::string InCharset(const TMailMessage& m, const std::string& utf8) { return Latin1(m) ? Utf8ToWin1252(utf8) : utf8; }

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// A header text: CR, LF and control characters removed; non-ASCII text as an encoded word.
std::string HeaderText(const TMailMessage& m, const std::string& text) {
    std::string clean = StripControls(text);
    if (IsAscii(clean)) return clean;
    return "=?" + m.Charset + "?B?" + crypto::Base64Encode(InCharset(m, clean)) + "?=";
}

// "<a@b>" from an address given as "a@b" (angle brackets, blanks and controls dropped).
std::string Address(const std::string& a) {
    std::string out;
    for (char c : StripControls(a))
        if (c != '<' && c != '>' && c != ' ' && c != ',' && c != ';') out += c;
    return out;
}

std::string AddressList(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& a : list) {
        std::string addr = Address(a);
        if (addr.empty()) continue;
        if (!out.empty()) out += ", ";
        out += "<" + addr + ">";
    }
    return out;
}

std::string Base64Lines(const std::string& bytes) {
    std::string b64 = crypto::Base64Encode(bytes), out;
    for (std::size_t i = 0; i < b64.size(); i += 76) out += b64.substr(i, 76) + "\r\n";
    return out;
}

std::string QuotedName(const TMailMessage& m, const std::string& name) {
    std::string plain;
    for (char c : StripControls(ExtractFileName(name)))
        if (c != '"' && c != '\\') plain += c;
    if (plain.empty()) plain = "anexo";
    return "\"" + HeaderText(m, plain) + "\"";
}

std::string TextPart(const TMailMessage& m, const char* type, const std::string& body) {
    return std::string("Content-Type: ") + type + "; charset=" + m.Charset +
           "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(InCharset(m, body));
}

std::string RfcDate() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buf;
}

struct TUpload {
    const std::string* data;
    std::size_t at = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto u = static_cast<TUpload*>(user);
    size_t n = std::min(size * count, u->data->size() - u->at);
    std::memcpy(buffer, u->data->data() + u->at, n);
    u->at += n;
    return n;
}

} // namespace

std::string BuildMimeMessage(const TMailMessage& m, const std::string& boundaryIn) {
    std::string boundary = boundaryIn.empty() ? "=_quelvar_" + crypto::ToHex(crypto::RandomBytes(12)) : boundaryIn;
    std::string from = Address(m.From);
    std::string out;
    out += "From: " + (m.FromName.empty() ? "" : HeaderText(m, m.FromName) + " ") + "<" + from + ">\r\n";
    if (!m.To.empty()) out += "To: " + AddressList(m.To) + "\r\n";
    if (!m.Cc.empty()) out += "Cc: " + AddressList(m.Cc) + "\r\n";
    if (!m.ReplyTo.empty()) out += "Reply-To: " + AddressList(m.ReplyTo) + "\r\n";
    out += "Subject: " + HeaderText(m, m.Subject) + "\r\n";
    out += "Date: " + RfcDate() + "\r\n";
    out += "Message-ID: <" + crypto::ToHex(crypto::RandomBytes(12)) + "@quelvar>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    if (!m.TextBody.empty() && !m.HtmlBody.empty()) {
        std::string alt = boundary + "_alt";
        out += "Content-Type: multipart/alternative; boundary=\"" + alt + "\"\r\n\r\n";
        out += "--" + alt + "\r\n" + TextPart(m, "text/plain", m.TextBody);
        out += "--" + alt + "\r\n" + TextPart(m, "text/html", m.HtmlBody);
        out += "--" + alt + "--\r\n";
    } else if (!m.HtmlBody.empty()) {
        out += TextPart(m, "text/html", m.HtmlBody);
    } else {
        out += TextPart(m, "text/plain", m.TextBody);
    }
    for (const auto& a : m.Attachments) {
        std::string name = QuotedName(m, a.FileName);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + StripControls(a.ContentType) + "; name=" + name + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=" + name + "\r\n\r\n";
        out += Base64Lines(a.Content);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

void SendMail(const TSmtpSettings& s, const TMailMessage& m) {
    if (Address(m.From).empty()) throw ENetError("E-mail sem remetente");
    char err[CURL_ERROR_SIZE];
    TCurl curl = NewCurl(err);
    CURL* c = curl.get();
    std::string host = StripControls(s.Host);
    std::string url = std::string(s.Security == TSmtpSecurity::ImplicitTls ? "smtps://" : "smtp://") + host + ":" +
                      std::to_string(s.Port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, s.TimeoutMs);
    if (s.Security == TSmtpSecurity::StartTls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    ApplyTls(c, s.CaPem, s.VerifyPeer, nullptr);
    if (!s.User.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, s.User.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.Password.c_str());
    }
    std::string from = "<" + Address(m.From) + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    TSlist rcpt;
    int count = 0;
    for (const auto* list : {&m.To, &m.Cc, &m.Bcc})
        for (const auto& a : *list)
            if (std::string addr = Address(a); !addr.empty()) {
                Append(rcpt, "<" + addr + ">");
                ++count;
            }
    if (count == 0) throw ENetError("E-mail sem destinatário");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    std::string text = BuildMimeMessage(m);
    TUpload upload{&text};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) ThrowFor(rc, err, url);
}

} // namespace net
