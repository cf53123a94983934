#pragma once

// A pseudo-terminal pair for the tests of every folder that talks to a serial device: the device
// opens the slave as its port, the test plays the printer or scale on the master.

#include "devices/transport/DevicePort.h"

#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace quelvar::testing {

class TPty {
public:
    // Opens a new pair; throws std::runtime_error when the system has none to give.
    TPty()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_slave = ::ptsname(m_master);
        ::fcntl(m_master, F_SETFL, O_NONBLOCK);
    }
    ~TPty() { ::close(m_master); }
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;
    // The slave's path ("/dev/pts/N"), to give the device as its port.
    const std::string& Slave() const { return m_slave; }
    // Sends `bytes` to the device as its answer; throws std::runtime_error when they do not all go.
    void Write(const std::string& bytes)
    {
        if (::write(m_master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("pseudo-terminal write failed");
    }
    // What the device sent, waiting up to `ms` for `count` bytes.
    std::string Read(size_t count, int ms = 1000)
    {
        std::string out;
        const long long deadline = SteadyMs() + ms;
        while (out.size() < count && SteadyMs() < deadline) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[512];
                ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0)
                    out.append(buf, static_cast<size_t>(n));
            }
        }
        return out;
    }

private:
    int m_master = -1;
    std::string m_slave;
};

} // namespace quelvar::testing
