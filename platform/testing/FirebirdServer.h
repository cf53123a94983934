#pragma once

// A real Firebird server for the tests that must talk to one over the network.
//
// How it keeps to itself (found on these machines, Firebird 3.0 of Debian):
//  - The server reads its configuration from the root folder named by the FIREBIRD environment
//    variable. Each server gets a private root (under the test-db folder) holding its own
//    firebird.conf, databases.conf, plugins.conf, a copy of the package's security database
//    (/var/lib/firebird/3.0/system/security3.fdb, so the package's SYSDBA password from
//    /etc/firebird/3.0/SYSDBA.password is valid), links to the package's messages and plugins
//    (/usr/lib/x86_64-linux-gnu/firebird/3.0) and a real intl/ folder with copies of libfbintl.so and
//    fbintl.conf: with intl/ as a link the server starts but reports ISO8859_1 as not installed.
//  - The port goes in RemoteServicePort of that firebird.conf and the address in
//    RemoteBindAddress = 127.0.0.1. The -p switch is not used: with it the server ignores
//    RemoteBindAddress and listens on every interface.
//  - FIREBIRD_LOCK points at a lock folder inside the private root, so two servers (or a server and
//    the embedded engine of a test process) never share lock files.
//  - The port is found by binding 127.0.0.1:0; the server counts as up once a socket that this very
//    process (by pid, from /proc) listens on accepts a connection on that port, so a port taken by
//    someone else in between is noticed and another one is tried.
//  - It runs as a child of the test process (it dies with it: PR_SET_PDEATHSIG) and is stopped by its
//    pid with SIGTERM (SIGKILL after 5 s); the private root is then removed.

#include "platform/db/Connection.h"

#include <string>
#include <sys/types.h>

namespace quelvar::testing {

class TFirebirdServer {
public:
    // Starts a server on a free port of 127.0.0.1 and waits until it accepts connections. Throws
    // Exception naming what failed (no server binary, no password file, no start within 10 s).
    TFirebirdServer();
    // Stops the server; never throws.
    ~TFirebirdServer();
    TFirebirdServer(const TFirebirdServer&) = delete;
    TFirebirdServer& operator=(const TFirebirdServer&) = delete;

    // The one server of this test process, started on first use and stopped at exit.
    static TFirebirdServer& Shared();

    int Port() const noexcept { return m_port; }
    pid_t Pid() const noexcept { return m_pid; }
    // Parameters for `databasePath` (a path on this machine) through this server: Server "127.0.0.1",
    // Port(), SYSDBA with the package's password.
    db::TConnectionParams ParamsFor(const std::string& databasePath) const;
    // Stops the server now (also done by the destructor).
    void Stop() noexcept;

private:
    bool TryStart(int port);
    std::string m_root;
    std::string m_password;
    int m_port = 0;
    pid_t m_pid = -1;
};

} // namespace quelvar::testing
