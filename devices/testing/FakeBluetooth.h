#pragma once

// An in-memory Bluetooth adapter for the Bluetooth transport: paired devices, adapter state and
// one scripted link that records what was sent and can fail sends on purpose.

#include "devices/transport/REVuBluetooth.h"
#include "devices/transport/REVuDeviceClass.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quelvar::testing {

// What happens on the link to the device, shared by every socket the adapter makes.
struct TFakeBluetoothLink {
    // Sockets made, connections made and closes.
    int Sockets = 0;
    int Connects = 0;
    int Closes = 0;
    // The device named in the last socket.
    std::string Device;
    std::vector<std::string> Sends;
    // The next sends that fail with a link error ("IOException: ..."), one each.
    int IoFailures = 0;
    // When set, every send fails with this message instead.
    std::string OtherFailure;
    // Whether the device answers connections, and whether a socket can be made at all.
    bool Answers = true;
    bool MakesSockets = true;
    // What the reads get, one packet each.
    std::deque<std::string> Replies;
};

class TFakeBluetoothSocket : public TBluetoothSocket {
public:
    explicit TFakeBluetoothSocket(TFakeBluetoothLink& link) : m_link(link) {}
    bool Connect(int) override
    {
        m_connected = m_link.Answers;
        m_link.Connects += m_connected ? 1 : 0;
        return m_connected;
    }
    bool Connected() const override { return m_connected; }
    void SendData(const std::string& AData) override
    {
        if (!m_link.OtherFailure.empty())
            throw EREVuSocketError(m_link.OtherFailure);
        if (m_link.IoFailures > 0) {
            --m_link.IoFailures;
            throw EREVuSocketError("IOException: Broken pipe");
        }
        m_link.Sends.push_back(AData);
    }
    std::string ReceiveData(int) override
    {
        if (m_link.Replies.empty())
            return {};
        std::string r = m_link.Replies.front();
        m_link.Replies.pop_front();
        return r;
    }
    void Close() override
    {
        if (m_connected)
            ++m_link.Closes;
        m_connected = false;
    }

private:
    TFakeBluetoothLink& m_link;
    bool m_connected = false;
};

class TFakeBluetoothAdapter : public TBluetoothAdapter {
public:
    bool Enabled() override { return Radio; }
    void SetEnabled(bool value) override
    {
        ++Enables;
        Radio = value;
    }
    bool Connected() override { return Radio; }
    std::optional<std::vector<TBluetoothDevice>> PairedDevices() override
    {
        if (!HasList)
            return std::nullopt;
        return Paired;
    }
    std::unique_ptr<TBluetoothSocket> CreateClientSocket(const TBluetoothDevice& device, const std::string& uuid) override
    {
        Uuid = uuid;
        if (!Link.MakesSockets)
            return nullptr;
        ++Link.Sockets;
        Link.Device = device.DeviceName;
        return std::make_unique<TFakeBluetoothSocket>(Link);
    }
    bool HasManager() override { return true; }
    int SocketTimeout() override { return Timeout; }
    void SetSocketTimeout(int ms) override { Timeout = ms; }

    bool Radio = true;
    int Enables = 0;
    bool HasList = true;
    std::vector<TBluetoothDevice> Paired;
    std::string Uuid;
    int Timeout = 5000;
    TFakeBluetoothLink Link;
};

} // namespace quelvar::testing
