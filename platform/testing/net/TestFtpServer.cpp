#include "platform/testing/net/TestFtpServer.h"

#include "platform/testing/net/LocalSocket.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <strings.h>
#include <thread>

namespace quelvar::testing {

using namespace detail;

struct TTestFtpServer::TImpl {
    std::string user, password;
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::string> files;

    static std::string Arg(const std::string& line) {
        auto sp = line.find(' ');
        return sp == std::string::npos ? std::string() : line.substr(sp + 1);
    }

    static std::string Absolute(const std::string& cwd, const std::string& p) {
        if (!p.empty() && p[0] == '/') return p;
        return (cwd == "/" ? "/" : cwd + "/") + p;
    }

    void Serve(int fd) {
        TLineConnection c(fd);
        c.Write("220 quelvar-ftp\r\n");
        std::string line, givenUser, cwd = "/";
        bool logged = false;
        int dataListen = -1;
        auto closeData = [&] {
            if (dataListen >= 0) close(dataListen);
            dataListen = -1;
        };
        while (c.ReadLine(line, stop)) {
            std::string cmd = line.substr(0, line.find(' '));
            for (auto& ch : cmd) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
            std::string arg = Arg(line);
            if (cmd == "USER") {
                givenUser = arg;
                c.Write("331 Password required\r\n");
            } else if (cmd == "PASS") {
                logged = givenUser == user && arg == password;
                c.Write(logged ? "230 Logged in\r\n" : "530 Login incorrect\r\n");
            } else if (cmd == "QUIT") {
                c.Write("221 Bye\r\n");
                break;
            } else if (!logged) {
                c.Write("530 Please login\r\n");
            } else if (cmd == "SYST") {
                c.Write("215 UNIX Type: L8\r\n");
            } else if (cmd == "PWD") {
                c.Write("257 \"" + cwd + "\"\r\n");
            } else if (cmd == "CWD") {
                cwd = Absolute(cwd, arg);
                c.Write("250 OK\r\n");
            } else if (cmd == "MKD") {
                c.Write("257 \"" + Absolute(cwd, arg) + "\" created\r\n");
            } else if (cmd == "TYPE" || cmd == "NOOP") {
                c.Write("200 OK\r\n");
            } else if (cmd == "EPSV" || cmd == "PASV") {
                closeData();
                int dataPort = 0;
                dataListen = ListenLocal(dataPort);
                if (cmd == "EPSV")
                    c.Write("229 Entering Extended Passive Mode (|||" + std::to_string(dataPort) + "|)\r\n");
                else
                    c.Write("227 Entering Passive Mode (127,0,0,1," + std::to_string(dataPort / 256) + "," +
                            std::to_string(dataPort % 256) + ")\r\n");
            } else if (cmd == "SIZE") {
                std::lock_guard lock(mutex);
                auto it = files.find(Absolute(cwd, arg));
                c.Write(it == files.end() ? "550 No such file\r\n" : "213 " + std::to_string(it->second.size()) + "\r\n");
            } else if (cmd == "DELE") {
                std::lock_guard lock(mutex);
                c.Write(files.erase(Absolute(cwd, arg)) ? "250 Deleted\r\n" : "550 No such file\r\n");
            } else if (cmd == "STOR" || cmd == "RETR") {
                std::string path = Absolute(cwd, arg);
                std::string content;
                if (cmd == "RETR") {
                    std::lock_guard lock(mutex);
                    auto it = files.find(path);
                    if (it == files.end()) {
                        c.Write("550 No such file\r\n");
                        closeData();
                        continue;
                    }
                    content = it->second;
                }
                int dfd = dataListen >= 0 ? AcceptWithin(dataListen, 5000, stop) : -1;
                closeData();
                if (dfd < 0) {
                    c.Write("425 No data connection\r\n");
                    continue;
                }
                c.Write("150 Opening data connection\r\n");
                {
                    TLineConnection data(dfd);
                    if (cmd == "STOR") {
                        std::string bytes = data.ReadAll(stop);
                        std::lock_guard lock(mutex);
                        files[path] = std::move(bytes);
                    } else {
                        data.Write(content);
                    }
                }
                c.Write("226 Transfer complete\r\n");
            } else {
                c.Write("502 Command not implemented\r\n");
            }
        }
        closeData();
    }
};

TTestFtpServer::TTestFtpServer(std::string user, std::string password) : m_impl(std::make_unique<TImpl>()) {
    m_impl->user = std::move(user);
    m_impl->password = std::move(password);
    m_impl->listenFd = ListenLocal(m_impl->port);
    m_impl->thread = std::thread([impl = m_impl.get()] {
        while (!impl->stop) {
            int fd = AcceptWithin(impl->listenFd, 100, impl->stop);
            if (fd >= 0) impl->Serve(fd);
        }
    });
}

TTestFtpServer::~TTestFtpServer() {
    m_impl->stop = true;
    if (m_impl->thread.joinable()) m_impl->thread.join();
    close(m_impl->listenFd);
}

int TTestFtpServer::Port() const noexcept { return m_impl->port; }

std::map<std::string, std::string> TTestFtpServer::Files() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->files;
}

void TTestFtpServer::PutFile(const std::string& path, std::string bytes) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->files[path] = std::move(bytes);
}

} // namespace quelvar::testing
