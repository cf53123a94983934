#include "platform/testing/net/TestSmtpSink.h"

#include "platform/testing/net/LocalSocket.h"

#include <openssl/ssl.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <strings.h>
#include <thread>

namespace quelvar::testing {

using namespace detail;

struct TTestSmtpSink::TImpl {
    TOptions options;
    int listenFd = -1;
    int port = 0;
    SSL_CTX* tls = nullptr;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<TReceivedMail> messages;

    static bool Starts(const std::string& line, const char* word) {
        return strncasecmp(line.c_str(), word, std::char_traits<char>::length(word)) == 0;
    }

    static std::string Bracketed(const std::string& line) {
        auto b = line.find('<'), e = line.find('>');
        return b == std::string::npos || e == std::string::npos ? std::string() : line.substr(b + 1, e - b - 1);
    }

    bool CheckPlain(const std::string& b64, std::string& user) {
        std::string raw = DecodeBase64(b64);
        auto a = raw.find('\0'), b = raw.find('\0', a + 1);
        if (a == std::string::npos || b == std::string::npos) return false;
        user = raw.substr(a + 1, b - a - 1);
        return user == options.User && raw.substr(b + 1) == options.Password;
    }

    void Serve(int fd) {
        TLineConnection c(fd);
        if (options.ImplicitTls && !c.StartTls(tls)) return;
        c.Write("220 quelvar-sink ESMTP\r\n");
        TReceivedMail mail;
        std::string authUser;
        std::string line;
        while (c.ReadLine(line, stop)) {
            if (Starts(line, "EHLO")) {
                std::string reply = "250-quelvar-sink\r\n";
                if (options.OfferStartTls && !c.Tls()) reply += "250-STARTTLS\r\n";
                if (!options.User.empty()) reply += "250-AUTH PLAIN LOGIN\r\n";
                c.Write(reply + "250 8BITMIME\r\n");
            } else if (Starts(line, "HELO")) {
                c.Write("250 quelvar-sink\r\n");
            } else if (Starts(line, "STARTTLS") && options.OfferStartTls && !c.Tls()) {
                c.Write("220 Ready to start TLS\r\n");
                if (!c.StartTls(tls)) return;
                authUser.clear();
                mail = {};
            } else if (Starts(line, "AUTH PLAIN")) {
                std::string b64 = line.size() > 11 ? line.substr(11) : "";
                if (b64.empty()) {
                    c.Write("334 \r\n");
                    if (!c.ReadLine(b64, stop)) return;
                }
                std::string user;
                if (CheckPlain(b64, user)) {
                    authUser = user;
                    c.Write("235 Authentication successful\r\n");
                } else {
                    c.Write("535 Authentication failed\r\n");
                }
            } else if (Starts(line, "AUTH LOGIN")) {
                std::string u, p;
                if (line.size() > 11) {
                    u = line.substr(11);
                } else {
                    c.Write("334 VXNlcm5hbWU6\r\n");
                    if (!c.ReadLine(u, stop)) return;
                }
                c.Write("334 UGFzc3dvcmQ6\r\n");
                if (!c.ReadLine(p, stop)) return;
                if (DecodeBase64(u) == options.User && DecodeBase64(p) == options.Password) {
                    authUser = options.User;
                    c.Write("235 Authentication successful\r\n");
                } else {
                    c.Write("535 Authentication failed\r\n");
                }
            } else if (Starts(line, "MAIL FROM:")) {
                if (options.RequireTls && !c.Tls()) {
                    c.Write("530 Must issue a STARTTLS command first\r\n");
                } else if (!options.User.empty() && authUser.empty()) {
                    c.Write("530 Authentication required\r\n");
                } else {
                    mail = {};
                    mail.From = Bracketed(line);
                    c.Write("250 OK\r\n");
                }
            } else if (Starts(line, "RCPT TO:")) {
                const std::string to = Bracketed(line);
                if (std::find(options.RefusedRecipients.begin(), options.RefusedRecipients.end(), to) !=
                    options.RefusedRecipients.end()) {
                    c.Write("550 No such user\r\n");
                } else {
                    mail.Recipients.push_back(to);
                    c.Write("250 OK\r\n");
                }
            } else if (Starts(line, "DATA")) {
                c.Write("354 End data with <CR><LF>.<CR><LF>\r\n");
                std::string data, l;
                while (c.ReadLine(l, stop) && l != ".") data += (l.rfind("..", 0) == 0 ? l.substr(1) : l) + "\r\n";
                mail.Data = data;
                mail.AuthUser = authUser;
                mail.Tls = c.Tls();
                {
                    std::lock_guard lock(mutex);
                    messages.push_back(mail);
                }
                c.Write("250 OK queued\r\n");
            } else if (Starts(line, "RSET") || Starts(line, "NOOP")) {
                c.Write("250 OK\r\n");
            } else if (Starts(line, "QUIT")) {
                c.Write("221 Bye\r\n");
                return;
            } else {
                c.Write("502 Command not implemented\r\n");
            }
        }
    }
};

TTestSmtpSink::TTestSmtpSink() : TTestSmtpSink(TOptions{}) {}

TTestSmtpSink::TTestSmtpSink(TOptions options) : m_impl(std::make_unique<TImpl>()) {
    m_impl->options = std::move(options);
    TTestIdentity id = TTestPki::Shared().Server();
    m_impl->tls = ServerTlsContext(id.CertPem, id.KeyPem);
    m_impl->listenFd = ListenLocal(m_impl->port);
    m_impl->thread = std::thread([impl = m_impl.get()] {
        while (!impl->stop) {
            int fd = AcceptWithin(impl->listenFd, 100, impl->stop);
            if (fd >= 0) impl->Serve(fd);
        }
    });
}

TTestSmtpSink::~TTestSmtpSink() {
    m_impl->stop = true;
    if (m_impl->thread.joinable()) m_impl->thread.join();
    close(m_impl->listenFd);
    SSL_CTX_free(m_impl->tls);
}

int TTestSmtpSink::Port() const noexcept { return m_impl->port; }

std::vector<TReceivedMail> TTestSmtpSink::Messages() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->messages;
}

} // namespace quelvar::testing
