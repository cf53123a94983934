#include "devices/transport/REVuBluetooth.h"

#include "devices/transport/BluetoothSocketApi.h"
#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDeviceClass.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <poll.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool ParseAddress(const std::string& text, btapi::bdaddr_t& out)
{
    unsigned b[6];
    if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        out.b[i] = static_cast<uint8_t>(b[5 - i]);
    return true;
}

// Errors of the link itself, after which a new connection may get through.
bool IsLinkError(int err)
{
    return err == EPIPE || err == ECONNRESET || err == ENOTCONN || err == ETIMEDOUT || err == EHOSTDOWN ||
           err == EHOSTUNREACH || err == ECONNABORTED || err == EBADF;
}

// An RFCOMM client stream. The serial-port service of portable printers sits on channel 1.
class TRfcommSocket : public TBluetoothSocket {
public:
    TRfcommSocket(const btapi::bdaddr_t& address, int& timeout) : m_address(address), m_timeout(timeout) {}
    ~TRfcommSocket() override { Close(); }

    bool Connect(int ATimeOutMilissegundos) override
    {
        Close();
        m_fd = ::socket(btapi::kAF_BLUETOOTH, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, btapi::kBTPROTO_RFCOMM);
        if (m_fd < 0)
            return false;
        btapi::sockaddr_rc addr{};
        addr.rc_family = btapi::kAF_BLUETOOTH;
        addr.rc_bdaddr = m_address;
        addr.rc_channel = 1;
        int r = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        if (r != 0 && errno == EINPROGRESS) {
            pollfd p{m_fd, POLLOUT, 0};
            int err = 0;
            socklen_t len = sizeof err;
            if (::poll(&p, 1, ATimeOutMilissegundos) == 1 && ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0)
                r = err == 0 ? 0 : -1;
        }
        if (r != 0)
            Close();
        return m_fd >= 0;
    }

    bool Connected() const override { return m_fd >= 0; }

    void SendData(const std::string& AData) override
    {
        size_t done = 0;
        while (done < AData.size()) {
            const ssize_t n = m_fd < 0 ? -1 : ::send(m_fd, AData.data() + done, AData.size() - done, MSG_NOSIGNAL);
            const int err = m_fd < 0 ? ENOTCONN : errno;
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && err == EINTR)
                continue;
            if (n < 0 && (err == EAGAIN || err == EWOULDBLOCK)) {
                pollfd p{m_fd, POLLOUT, 0};
                if (::poll(&p, 1, m_timeout) > 0)
                    continue;
                throw EREVuSocketError("IOException: tempo esgotado enviando dados Bluetooth");
            }
            if (IsLinkError(err))
                throw EREVuSocketError(std::string("IOException: ") + std::strerror(err));
            throw EREVuSocketError(std::string("Erro enviando dados Bluetooth: ") + std::strerror(err));
        }
    }

    std::string ReceiveData(int ATimeOutMilissegundos) override
    {
        if (m_fd < 0)
            return {};
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, ATimeOutMilissegundos) <= 0)
            return {};
        char buf[1024];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }

    void Close() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    btapi::bdaddr_t m_address;
    int& m_timeout;
    int m_fd = -1;
};

class TBlueZAdapter : public TBluetoothAdapter {
public:
    bool Enabled() override
    {
        std::error_code ec;
        for (fs::directory_iterator it("/sys/class/bluetooth", ec), end; !ec && it != end; it.increment(ec)) {
            if (!StartsStr("hci", it->path().filename().string()) || it->path().filename().string().find(':') != std::string::npos)
                continue;
            bool blocked = false;
            std::error_code ec2;
            for (fs::directory_iterator r(it->path(), ec2), e2; !ec2 && r != e2; r.increment(ec2))
                if (StartsStr("rfkill", r->path().filename().string()))
                    blocked = Trim(ReadFileBytes((r->path() / "state").string())) != "1";
            if (!blocked)
                return true;
        }
        return false;
    }

    void SetEnabled(bool value) override
    {
        if (!value)
            return;
        // Bringing the first adapter up needs rights the program may not have; a refusal leaves
        // the adapter as it was, which Connected then reports.
        const int fd = ::socket(btapi::kAF_BLUETOOTH, SOCK_RAW | SOCK_CLOEXEC, btapi::kBTPROTO_HCI);
        if (fd < 0)
            return;
        ::ioctl(fd, btapi::kHCIDEVUP, 0);
        ::close(fd);
    }

    bool Connected() override { return Enabled(); }

    std::optional<std::vector<TBluetoothDevice>> PairedDevices() override
    {
        const fs::path storage = "/var/lib/bluetooth";
        std::error_code ec;
        if (!fs::is_directory(storage, ec))
            return std::nullopt;
        std::vector<TBluetoothDevice> out;
        btapi::bdaddr_t ignored{};
        for (fs::directory_iterator a(storage, ec), end; !ec && a != end; a.increment(ec)) {
            if (!ParseAddress(a->path().filename().string(), ignored))
                continue;
            std::error_code ec2;
            for (fs::directory_iterator d(a->path(), ec2), e2; !ec2 && d != e2; d.increment(ec2)) {
                const std::string address = d->path().filename().string();
                const fs::path info = d->path() / "info";
                if (!ParseAddress(address, ignored) || !fs::is_regular_file(info, ec2))
                    continue;
                TMemIniFile ini(info.string());
                // Only a device with a link key is paired.
                if (!ini.SectionExists("LinkKey"))
                    continue;
                TBluetoothDevice dev;
                dev.Address = address;
                dev.DeviceName = ini.ReadString("General", "Name", ini.ReadString("General", "Alias", address));
                dev.ClassDevice = static_cast<uint32_t>(ini.ReadInteger("General", "Class", 0));
                out.push_back(std::move(dev));
            }
        }
        return out;
    }

    std::unique_ptr<TBluetoothSocket> CreateClientSocket(const TBluetoothDevice& device, const std::string&) override
    {
        btapi::bdaddr_t addr{};
        if (!ParseAddress(device.Address, addr))
            return nullptr;
        return std::make_unique<TRfcommSocket>(addr, m_timeout);
    }

    bool HasManager() override { return true; }
    int SocketTimeout() override { return m_timeout; }
    void SetSocketTimeout(int ms) override { m_timeout = ms; }

private:
    int m_timeout = 5000;
};

} // namespace

std::unique_ptr<TBluetoothAdapter> NewBlueZAdapter() { return std::make_unique<TBlueZAdapter>(); }
