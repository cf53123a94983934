#pragma once

// The few declarations of the kernel's Bluetooth socket API that the RFCOMM client needs, as the
// kernel defines them (the BlueZ development headers are not installed here). Internal to
// devices/transport.

#include <cstdint>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace btapi {

constexpr int kAF_BLUETOOTH = 31;
constexpr int kBTPROTO_HCI = 1;
constexpr int kBTPROTO_RFCOMM = 3;

// A device address, least significant byte first.
struct bdaddr_t {
    uint8_t b[6];
} __attribute__((packed));

struct sockaddr_rc {
    sa_family_t rc_family;
    bdaddr_t rc_bdaddr;
    uint8_t rc_channel;
};

// Brings an adapter up: ioctl(hci socket, HCIDEVUP, adapter number).
constexpr unsigned long kHCIDEVUP = _IOW('H', 201, int);

} // namespace btapi
