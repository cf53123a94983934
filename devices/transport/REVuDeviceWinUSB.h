#pragma once

#include "devices/transport/REVuDeviceClass.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TMemIniFile;
class TStringList;

// What kind of hardware a known USB device is.
enum class TREVuUSBHardwareType { htUnknown, htPOSPrinter, htLabelPrinter, htFiscal };

// The interface classes a device list is filled from. On this system each names a part of the
// kernel's device tree: the USB printer nodes, the serial nodes of USB adapters, every USB device.
inline constexpr const char* kGUIDUSBPrinter = "{28D78FAD-5A12-11D1-AE5B-0000F803A8C2}";
inline constexpr const char* kGUIDPorts = "{4D36E978-E325-11CE-BFC1-08002BE10318}";
inline constexpr const char* kGUIDPrinter = "{4D36E979-E325-11CE-BFC1-08002BE10318}";
inline constexpr const char* kGUIDEpsonTM = "{5DD901C0-BCF4-11D1-9738-008029E6A5B3}";
inline constexpr const char* kGUIDUSBDevice = "{A5DCBF10-6530-11D2-901F-00C04FB951ED}";

// The table of known USB devices: vendor names by vendor ID and, per vendor, each product's
// description, kind and protocol ("TM-T20;1;1"). "REVuUSBID.ini" beside the program replaces the
// built-in table completely.
class TREVuUSBIDDataBase {
public:
    // Empty arguments take "REVuUSBID.ini" in the program's folder and the resource "REVuUSBID".
    // The table starts empty and unloaded.
    explicit TREVuUSBIDDataBase(const std::string& ADataBaseFileName = {}, const std::string& AResourceName = {});
    ~TREVuUSBIDDataBase();
    TREVuUSBIDDataBase(const TREVuUSBIDDataBase&) = delete;
    TREVuUSBIDDataBase& operator=(const TREVuUSBIDDataBase&) = delete;

    // Empties the table and marks it unloaded.
    void Clear();
    // Reads FileName when it exists, otherwise the built-in table; returns whether either worked.
    bool Load();
    bool Loaded() const noexcept { return m_loaded; }
    const std::string& FileName() const noexcept { return m_fileName; }
    // An unchanged name does nothing; a non-empty name of a missing file throws EREVuDeviceError
    // "Arquivo: <name> não encontrado"; otherwise stores it and loads.
    void SetFileName(const std::string& value);
    const std::string& ResourceName() const noexcept { return m_resourceName; }
    // Fills the vendor name, the product model, the protocol and the kind of a vendor and product
    // (the outputs are cleared first; missing parts of an entry read 0); true when the vendor or the
    // product is known. Throws EREVuDeviceError "VendorID inválido [x]" / "ProductID inválido [x]"
    // for an ID that is not hexadecimal. Loads the table when it is not loaded.
    bool FindDeviceByID(const std::string& AVendorID, const std::string& AProductID, std::string& AVendorName,
                        std::string& AProductModel, int& AREVuProtocol, TREVuUSBHardwareType& ADeviceKind);

private:
    std::string m_fileName;
    std::string m_resourceName;
    std::unique_ptr<TMemIniFile> m_table;
    bool m_loaded = false;
};

// One USB device found. VendorName, ProductModel, DeviceKind and REVuProtocol come from the table
// the first time one of them is read.
class TREVuUSBWinDevice {
public:
    explicit TREVuUSBWinDevice(TREVuUSBIDDataBase& database) : m_database(&database) {}

    std::string ClassGUID;
    std::string FrendlyName;
    std::string GUID;
    std::string HardwareID;
    std::string DeviceInterface;
    std::string USBPort;

    const std::string& VendorID() const noexcept { return m_vendorID; }
    // Stores the ID in lower case; throws EREVuDeviceError "VendorID inválido [x]" when it is not
    // hexadecimal.
    void SetVendorID(const std::string& value);
    const std::string& ProductID() const noexcept { return m_productID; }
    // As SetVendorID ("ProductID inválido [x]").
    void SetProductID(const std::string& value);

    const std::string& VendorName();
    const std::string& ProductModel();
    TREVuUSBHardwareType DeviceKind();
    int REVuProtocol();
    // Vendor name and product model joined by ", " (the vendor left out when the model carries
    // its own, "Elgin, I7"); "vvvv, pppp" for a device missing from the table.
    std::string DeviceREVuName();
    // DeviceREVuName, or the system's friendly name where it names the device better: when the
    // REVu name is only the two IDs, or when the friendly name begins with the REVu name's first part.
    std::string DeviceName();

private:
    void LoadDescriptions();

    TREVuUSBIDDataBase* m_database;
    std::string m_vendorID;
    std::string m_productID;
    std::string m_vendorName;
    std::string m_productModel;
    TREVuUSBHardwareType m_deviceKind = TREVuUSBHardwareType::htUnknown;
    int m_protocol = 0;
    bool m_loaded = false;
};

// The devices found, with the table that names them.
class TREVuUSBWinDeviceList {
public:
    explicit TREVuUSBWinDeviceList(const std::string& ADataBaseFileName = {});

    // Adds a device with these IDs and returns it; throws (adding nothing) for an ID that is not
    // hexadecimal.
    TREVuUSBWinDevice& New(const std::string& AVendorID, const std::string& AProductID);
    // The first device whose GUID equals AGUID in lower case; -1 for none or a blank GUID.
    int FindDeviceByGUID(const std::string& AGUID) const;
    // 0 for an empty name; otherwise the first device whose DeviceName, cut to the name's length,
    // equals the name ignoring case, a "(COMn)" in either read as "(VCOM)"; -1 for none.
    int FindDeviceByDescription(const std::string& ADeviceName) const;
    TREVuUSBWinDevice& GetItem(int Index) const { return *m_items.at(static_cast<size_t>(Index)); }
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }
    void Delete(int Index) { m_items.erase(m_items.begin() + Index); }
    TREVuUSBIDDataBase& Database() const noexcept { return *m_database; }

private:
    std::unique_ptr<TREVuUSBIDDataBase> m_database;
    std::vector<std::unique_ptr<TREVuUSBWinDevice>> m_items;
};

// A name with every "(COMn)" read as "(VCOM)", so that a USB-serial adapter matches whatever
// number the system gave it this time.
std::string NormalizarNomePorta(const std::string& name);

// The USB access object: finds the USB devices in the kernel's device tree (SysfsRoot, "/sys"),
// opens one's device node and reads and writes it with time-outs. Reads that time out return what
// arrived; a write that cannot finish in time throws.
class TREVuUSBWinDeviceAPI {
public:
    TREVuUSBWinDeviceAPI();
    ~TREVuUSBWinDeviceAPI();
    TREVuUSBWinDeviceAPI(const TREVuUSBWinDeviceAPI&) = delete;
    TREVuUSBWinDeviceAPI& operator=(const TREVuUSBWinDeviceAPI&) = delete;

    // The root of the device tree and the folder of the device nodes ("/sys", "/dev"); tests
    // point them at a tree of their own.
    std::string SysfsRoot = "/sys";
    std::string DevRoot = "/dev";
    // Port names of serial nodes ("/dev/ttyUSB0" -> "COM7"), shown in the friendly names of
    // USB-serial adapters as "(COM7)"; a node without one shows its path.
    std::map<std::string, std::string> NomesPortas;
    // Filter of FindUSBKnownDevices (htUnknown: every known device).
    TREVuUSBHardwareType HardwareType = TREVuUSBHardwareType::htUnknown;
    // Default time-out of the transfers in ms.
    int TimeOut = 1000;
    // The log file; empty writes none.
    std::string LogFile;
    // Receives each log line first; setting handled keeps it out of the file.
    std::function<void(const std::string& line, bool& handled)> OnLog;

    bool Loaded() const noexcept { return m_loaded; }
    void LoadAPI();
    void UnLoadAPI();

    TREVuUSBWinDeviceList& DeviceList() noexcept { return m_deviceList; }
    TREVuUSBIDDataBase& DataBase() noexcept { return m_deviceList.Database(); }

    // Empties the list (the own one when null) and fills it with the printer nodes, the USB-serial
    // adapters and then the known devices; returns the count added.
    int FindUSBPrinters(TREVuUSBWinDeviceList* list = nullptr);
    // Adds the USB devices whose vendor the table knows (of HardwareType, when set) and that are
    // not in the list already; returns the count kept.
    int FindUSBKnownDevices(TREVuUSBWinDeviceList* list = nullptr);
    // Adds the devices of one interface class with DeviceSufix after their path; the count, or -1
    // when the class cannot be enumerated here. Throws for an ID that is not hexadecimal.
    int FindUSBDevicesByGUID(const std::string& AGUID, TREVuUSBWinDeviceList* list = nullptr,
                             const std::string& DeviceSufix = {});

    // Opens "USB" (the first device), "USB:" + the start of a device name, or a device path
    // ("\\?\..." or "/..."), even one not listed. Throws EREVuDeviceError "Erro, dispositivo [x]
    // não encontrado", "Nenhum dispositivo USB encontrado" or "Erro <errno> ao abrir o Porta USB x".
    void Connect(const std::string& AInterfaceName);
    // Closes the open device; nothing when closed.
    void Close();
    bool Active() const noexcept { return m_fd != -1; }
    const std::string& InterfaceName() const noexcept { return m_interfaceName; }
    int DeviceIndex() const noexcept { return m_deviceIndex; }
    // -1 for a value below 0; throws "Dispositivo USB num: n não existe" past the list; closes
    // the open device.
    void SetDeviceIndex(int value);
    // Drops what the device holds in both directions (not the bytes already read).
    void Purge();
    // Writes all bytes within the time-out (0: TimeOut) and returns the count; throws
    // "Dispositivo USB não está aberto" or "Erro <TimeOut|errno>, ao enviar n bytes para USB".
    int SendData(const std::string& AData, int ATimeout = 0);
    // Up to n bytes that come within the time-out (fewer when it runs out).
    std::string ReceiveNumBytes(int BytesToRead, int ATimeout = 0);
    // The bytes before the terminator (removed with it); empty when it does not come in time,
    // the bytes staying for the next read.
    std::string ReceiveTerminated(const std::string& ATerminator, int ATimeOut = 0);
    // The first bytes that arrive within the time-out; empty when none do.
    std::string ReceivePacket(int ATimeOut = 0);
    // Writes "-- dd/mm hh:nn:ss:zzz - text" to LogFile (through OnLog first).
    void DoLog(const std::string& AMessage, bool Translate = false, bool AddTimeStamp = true);

private:
    int Enumerate(const std::string& guid, TREVuUSBWinDeviceList& list, const std::string& sufix);
    int Ms(int t) const noexcept { return t > 0 ? t : TimeOut; }

    bool m_loaded = false;
    TREVuUSBWinDeviceList m_deviceList;
    int m_fd = -1;
    std::string m_interfaceName;
    int m_deviceIndex = -1;
    std::string m_buffer;
};

// The transport of USB ports ("USB", "USB:" + name, a device path).
class TREVuDeviceWinUSB : public TREVuDeviceClass {
public:
    explicit TREVuDeviceWinUSB(TREVuDevice* owner);
    ~TREVuDeviceWinUSB() override;

    std::string ClassName() const override;
    int GetTimeOutMilissegundos() override;
    void SetTimeOutMilissegundos(int value) override;
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    // Chunks of the device's SendBytesCount, each with the USB time-out, SendBytesInterval after each.
    void EnviaString(const std::string& AString) override;
    // NumBytes > 0: that many or fewer; else up to a terminator; else one packet. What arrived
    // within the time-out, never a time-out error.
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;
    void Limpar() override;

    // Appends "USB:" + the name of every USB printing device found.
    void AcharPortasUSB(TStringList& list);
    // Finds the device behind a "COMn", device path or "USB..." port and gives its kind and
    // protocol; for a USB port naming a "(COMn)" adapter the device's port becomes that COMn.
    void DetectarTipoEProtocoloDispositivoUSB(const std::string& APorta, TREVuUSBHardwareType& TipoHardware,
                                              int& ProtocoloREVu);

    TREVuUSBWinDeviceAPI& WinUSB() noexcept { return m_winUSB; }

private:
    void NomesDasPortas();

    TREVuUSBWinDeviceAPI m_winUSB;
};
