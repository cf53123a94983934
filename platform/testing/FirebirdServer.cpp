#include "platform/testing/FirebirdServer.h"

#include "platform/testing/TestDatabase.h"

#include "platform/rtl/Exception.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace quelvar::testing {

namespace {

const char* kServerBinary = "/usr/sbin/firebird";
const char* kPackageRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* kPackageSecurityDb = "/var/lib/firebird/3.0/system/security3.fdb";
const char* kPasswordFile = "/etc/firebird/3.0/SYSDBA.password";
const char* kPluginsConf = "/etc/firebird/3.0/plugins.conf";
const char* kIntlConf = "/etc/firebird/3.0/fbintl.conf";

std::string ReadPackagePassword()
{
    std::ifstream in(kPasswordFile);
    if (!in) throw Exception(std::string("Cannot read ") + kPasswordFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "ISC_PASSWORD=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
        return v;
    }
    throw Exception(std::string("No ISC_PASSWORD in ") + kPasswordFile);
}

int FreeLoopbackPort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw Exception("socket() failed");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(s);
        throw Exception("Cannot find a free port on 127.0.0.1");
    }
    ::close(s);
    return ntohs(a.sin_port);
}

bool Accepts(int port)
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// True when process `pid` holds the socket listening on 127.0.0.1:`port` (read from /proc).
bool ListensOn(pid_t pid, int port)
{
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    char want[32];
    std::snprintf(want, sizeof want, "0100007F:%04X", port);
    std::vector<std::string> inodes;
    std::getline(tcp, line);
    while (std::getline(tcp, line)) {
        std::istringstream s(line);
        std::string sl, local, remote, state, queues, timer, retr, uid, timeout, inode;
        s >> sl >> local >> remote >> state >> queues >> timer >> retr >> uid >> timeout >> inode;
        if (local == want && state == "0A") inodes.push_back("socket:[" + inode + "]");
    }
    if (inodes.empty()) return false;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code ec2;
        std::string target = fs::read_symlink(e.path(), ec2).string();
        for (const std::string& i : inodes)
            if (target == i) return true;
    }
    return false;
}

void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p);
    out << text;
    if (!out) throw Exception("Cannot write " + p.string());
}

} // namespace

TFirebirdServer::TFirebirdServer()
{
    if (::access(kServerBinary, X_OK) != 0) throw Exception(std::string("No Firebird server at ") + kServerBinary);
    m_password = ReadPackagePassword();

    static int serial = 0;
    m_root = (fs::path(TTestDatabase::Folder()) / ("server-" + std::to_string(::getpid()) + "-" + std::to_string(serial++))).string();
    std::error_code ec;
    fs::remove_all(m_root, ec);
    fs::create_directories(fs::path(m_root) / "lock");
    for (const char* item : {"firebird.msg", "plugins", "lib", "UDF"})
        fs::create_symlink(fs::path(kPackageRoot) / item, fs::path(m_root) / item, ec);
    // The character sets are found only when intl/ is a folder of the root itself (through a link
    // to the package's folder the server reports ISO8859_1 as not installed).
    fs::create_directories(fs::path(m_root) / "intl");
    fs::copy_file(fs::path(kPackageRoot) / "intl" / "libfbintl.so", fs::path(m_root) / "intl" / "libfbintl.so",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(kIntlConf, fs::path(m_root) / "intl" / "fbintl.conf", fs::copy_options::overwrite_existing);
    fs::copy_file(kIntlConf, fs::path(m_root) / "fbintl.conf", fs::copy_options::overwrite_existing);
    fs::copy_file(kPackageSecurityDb, fs::path(m_root) / "security3.fdb", fs::copy_options::overwrite_existing);
    fs::copy_file(kPluginsConf, fs::path(m_root) / "plugins.conf", fs::copy_options::overwrite_existing);
    WriteFile(fs::path(m_root) / "databases.conf",
              "security.db = " + m_root + "/security3.fdb\n{\n\tRemoteAccess = false\n}\n");

    for (int attempt = 0; attempt < 5; ++attempt) {
        if (TryStart(FreeLoopbackPort())) return;
    }
    Stop();
    throw Exception("The Firebird server did not start on 127.0.0.1 (see " + m_root + ")");
}

bool TFirebirdServer::TryStart(int port)
{
    WriteFile(fs::path(m_root) / "firebird.conf",
              "RemoteBindAddress = 127.0.0.1\n"
              "RemoteServicePort = " + std::to_string(port) + "\n"
              "SecurityDatabase = " + m_root + "/security3.fdb\n"
              "IpcName = quelvar_test_" + std::to_string(port) + "\n");

    const std::string envRoot = "FIREBIRD=" + m_root;
    const std::string envLock = "FIREBIRD_LOCK=" + m_root + "/lock";
    const std::string envTmp = "FIREBIRD_TMP=" + m_root;
    const pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) throw Exception("fork() failed");
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (::chdir(m_root.c_str()) != 0) ::_exit(127);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "FIREBIRD", 8) == 0 || std::strncmp(*e, "ISC_", 4) == 0) continue;
            env.push_back(*e);
        }
        env.push_back(const_cast<char*>(envRoot.c_str()));
        env.push_back(const_cast<char*>(envLock.c_str()));
        env.push_back(const_cast<char*>(envTmp.c_str()));
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(kServerBinary), nullptr};
        ::execve(kServerBinary, argv, env.data());
        ::_exit(127);
    }
    m_pid = pid;
    m_port = port;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            m_pid = -1;
            return false;
        }
        if (Accepts(port) && ListensOn(pid, port)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop();
    return false;
}

TFirebirdServer::~TFirebirdServer()
{
    Stop();
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

void TFirebirdServer::Stop() noexcept
{
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
}

TFirebirdServer& TFirebirdServer::Shared()
{
    static std::unique_ptr<TFirebirdServer> server = std::make_unique<TFirebirdServer>();
    return *server;
}

db::TConnectionParams TFirebirdServer::ParamsFor(const std::string& databasePath) const
{
    db::TConnectionParams p;
    p.Server = "127.0.0.1";
    p.Port = m_port;
    p.Database = databasePath;
    p.User_Name = "SYSDBA";
    p.Password = m_password;
    return p;
}

} // namespace quelvar::testing
