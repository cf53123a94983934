#pragma once

// A USB device tree on disk, laid out as the kernel's (<root>/sys/bus/usb/devices: "1-N" device
// folders with idVendor, idProduct and product, "1-N:1.0" interface folders holding the printer
// node "usbmisc/lpK" or the serial node "ttyUSBK"), with the device nodes as plain files under
// <root>/dev. Point a USB access object at it with Apontar.

#include "devices/transport/REVuDeviceWinUSB.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace quelvar::testing {

class TFakeUsbSysfs {
public:
    // An empty tree under `root` (which is emptied first).
    explicit TFakeUsbSysfs(const std::string& root) : m_root(root)
    {
        std::filesystem::remove_all(m_root / "sys");
        std::filesystem::remove_all(m_root / "dev");
        std::filesystem::create_directories(Devices());
        std::filesystem::create_directories(m_root / "dev" / "usb");
    }

    std::string Sys() const { return (m_root / "sys").string(); }
    std::string Dev() const { return (m_root / "dev").string(); }
    void Apontar(TREVuUSBWinDeviceAPI& api) const
    {
        api.SysfsRoot = Sys();
        api.DevRoot = Dev();
        api.DeviceList().Clear();
    }

    // A device with no node of its own; returns its folder name ("1-3").
    std::string AddDevice(const std::string& vid, const std::string& pid, const std::string& product)
    {
        const std::string name = "1-" + std::to_string(++m_devices);
        const auto dir = Devices() / name;
        std::filesystem::create_directories(dir);
        Write(dir / "idVendor", vid + "\n");
        Write(dir / "idProduct", pid + "\n");
        Write(dir / "product", product + "\n");
        Write(dir / "busnum", "1\n");
        Write(dir / "devnum", std::to_string(m_devices + 1) + "\n");
        return name;
    }
    // A printer with its node "<dev>/usb/lpK"; returns the node's path.
    std::string AddPrinter(const std::string& vid, const std::string& pid, const std::string& product)
    {
        const std::string lp = "lp" + std::to_string(m_printers++);
        std::filesystem::create_directories(Devices() / (AddDevice(vid, pid, product) + ":1.0") / "usbmisc" / lp);
        const auto node = m_root / "dev" / "usb" / lp;
        Write(node, "");
        return node.string();
    }
    // A USB-serial adapter with its node "<dev>/ttyUSBK"; returns the node's path.
    std::string AddSerialAdapter(const std::string& vid, const std::string& pid, const std::string& product)
    {
        const std::string tty = "ttyUSB" + std::to_string(m_serials++);
        std::filesystem::create_directories(Devices() / (AddDevice(vid, pid, product) + ":1.0") / tty);
        const auto node = m_root / "dev" / tty;
        Write(node, "");
        return node.string();
    }

private:
    std::filesystem::path Devices() const { return m_root / "sys" / "bus" / "usb" / "devices"; }
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

    std::filesystem::path m_root;
    int m_devices = 0;
    int m_printers = 0;
    int m_serials = 0;
};

} // namespace quelvar::testing
