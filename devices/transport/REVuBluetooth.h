#pragma once

// The Bluetooth services the Bluetooth transport rests on: an adapter with its state and paired
// devices, and client sockets to a device's service. BlueZ implements them here; tests put a fake.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A paired device as the adapter lists it.
struct TBluetoothDevice {
    std::string DeviceName;
    // "00:11:22:33:44:55".
    std::string Address;
    // The class of device (service, major and minor class bits).
    uint32_t ClassDevice = 0;
};

// A client stream to a device's service. Failures throw EREVuSocketError; a failure of the link
// itself (the device went away or was switched off) has "IOException" in its message, which tells
// the sender that reconnecting may help.
class TBluetoothSocket {
public:
    virtual ~TBluetoothSocket() = default;
    // Connects within the time-out in ms; false when the device does not answer.
    virtual bool Connect(int ATimeOutMilissegundos) = 0;
    virtual bool Connected() const = 0;
    virtual void SendData(const std::string& AData) = 0;
    // What arrives within the time-out; empty when nothing does.
    virtual std::string ReceiveData(int ATimeOutMilissegundos) = 0;
    virtual void Close() = 0;
};

// The local adapter.
class TBluetoothAdapter {
public:
    virtual ~TBluetoothAdapter() = default;
    // Whether the radio is on; SetEnabled(true) switches it on where the system lets us.
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool value) = 0;
    // Whether the adapter is up and usable.
    virtual bool Connected() = 0;
    // The paired devices in the system's order; nothing when the system has no list to give.
    virtual std::optional<std::vector<TBluetoothDevice>> PairedDevices() = 0;
    // A client socket to the service `uuid` of the device, not yet connected; null when none can be
    // made.
    virtual std::unique_ptr<TBluetoothSocket> CreateClientSocket(const TBluetoothDevice& device,
                                                                 const std::string& uuid) = 0;
    // Whether there is a framework-wide socket time-out, and its value in ms.
    virtual bool HasManager() = 0;
    virtual int SocketTimeout() = 0;
    virtual void SetSocketTimeout(int ms) = 0;
};

// The adapter of this system through BlueZ: adapters from the kernel's device tree, paired devices
// from BlueZ's storage (/var/lib/bluetooth), RFCOMM client sockets through the kernel's socket API.
std::unique_ptr<TBluetoothAdapter> NewBlueZAdapter();
