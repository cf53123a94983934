#pragma once

#include <map>
#include <memory>
#include <string>

namespace quelvar::testing {

// A passive-mode FTP server on 127.0.0.1 keeping its files in memory, for the FTP client's tests.
// It accepts one user and password, and answers USER, PASS, SYST, PWD, CWD, MKD, TYPE, EPSV, PASV,
// SIZE, STOR, RETR, DELE, NOOP and QUIT; every other command gets 502.
class TTestFtpServer {
public:
    TTestFtpServer(std::string user, std::string password);
    ~TTestFtpServer();
    TTestFtpServer(const TTestFtpServer&) = delete;
    TTestFtpServer& operator=(const TTestFtpServer&) = delete;

    int Port() const noexcept;
    // The files by absolute path ("/pasta/a.txt").
    std::map<std::string, std::string> Files() const;
    void PutFile(const std::string& path, std::string bytes);

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace quelvar::testing
