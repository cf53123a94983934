#include "devices/transport/REVuDeviceWinUSB.h"

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDevice.h"
#include "devices/transport/REVuDeviceSerial.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

extern const std::pair<std::string_view, std::string_view> kREVuUSBRecursos[];
extern const int kREVuUSBRecursosCount;

namespace {

namespace fs = std::filesystem;

bool IsHexText(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void CheckHex(const std::string& name, const std::string& value)
{
    if (!IsHexText(value))
        throw EREVuDeviceError(name + " inválido [" + value + "]");
}

// A sysfs attribute without its line end; empty when it cannot be read.
std::string Attribute(const fs::path& p)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec))
        return {};
    std::string s = ReadFileBytes(p.string());
    if (const auto nul = s.find('\0'); nul != std::string::npos)
        s.resize(nul);
    return Trim(s);
}

std::vector<std::string> SortedEntries(const fs::path& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The device nodes of one interface folder: printer nodes ("usbmisc/lp0") and serial nodes
// ("ttyUSB0", "tty/ttyACM0").
struct TNos {
    std::vector<std::string> impressoras;
    std::vector<std::string> seriais;
};

TNos NosDaInterface(const fs::path& iface)
{
    TNos nos;
    for (const auto& e : SortedEntries(iface / "usbmisc"))
        if (StartsStr("lp", e))
            nos.impressoras.push_back(e);
    for (const auto& e : SortedEntries(iface))
        if (StartsStr("ttyUSB", e) || StartsStr("ttyACM", e))
            nos.seriais.push_back(e);
    for (const auto& e : SortedEntries(iface / "tty"))
        if (StartsStr("tty", e))
            nos.seriais.push_back(e);
    return nos;
}

std::string Win1252Line(const std::string& text)
{
    return IsValidUtf8(text) ? Utf8ToWin1252(text) : text;
}

} // namespace

// --- Table ----------------------------------------------------------------------------------------

TREVuUSBIDDataBase::TREVuUSBIDDataBase(const std::string& ADataBaseFileName, const std::string& AResourceName)
    : m_fileName(ADataBaseFileName.empty() ? IncludeTrailingPathDelimiter(ExecutableDir()) + "REVuUSBID.ini"
                                           : ADataBaseFileName),
      m_resourceName(AResourceName.empty() ? "REVuUSBID" : AResourceName),
      m_table(std::make_unique<TMemIniFile>(""))
{
}

TREVuUSBIDDataBase::~TREVuUSBIDDataBase() = default;

void TREVuUSBIDDataBase::Clear()
{
    m_table->SetStrings("");
    m_loaded = false;
}

bool TREVuUSBIDDataBase::Load()
{
    Clear();
    bool ok = false;
    if (!m_fileName.empty() && FileExists(m_fileName)) {
        m_table->SetStrings(ReadFileBytes(m_fileName));
        ok = true;
    } else {
        for (int i = 0; i < kREVuUSBRecursosCount; ++i)
            if (SameText(ChangeFileExt(kREVuUSBRecursos[i].first, ""), m_resourceName)) {
                m_table->SetStrings(kREVuUSBRecursos[i].second);
                ok = true;
            }
    }
    m_loaded = ok;
    return ok;
}

void TREVuUSBIDDataBase::SetFileName(const std::string& value)
{
    if (value == m_fileName)
        return;
    if (!value.empty() && !FileExists(value))
        throw EREVuDeviceError("Arquivo: " + value + " não encontrado");
    m_fileName = value;
    Load();
}

bool TREVuUSBIDDataBase::FindDeviceByID(const std::string& AVendorID, const std::string& AProductID,
                                        std::string& AVendorName, std::string& AProductModel, int& AREVuProtocol,
                                        TREVuUSBHardwareType& ADeviceKind)
{
    AVendorName.clear();
    AProductModel.clear();
    AREVuProtocol = 0;
    ADeviceKind = TREVuUSBHardwareType::htUnknown;
    CheckHex("VendorID", AVendorID);
    CheckHex("ProductID", AProductID);
    if (!m_loaded)
        Load();
    AVendorName = m_table->ReadString("Vendors", AVendorID, "");
    const std::vector<std::string> parts = SplitString(m_table->ReadString(AVendorID, AProductID, ""), ';');
    if (!parts.empty())
        AProductModel = parts[0];
    if (parts.size() > 1) {
        // A kind outside the four known reads as unknown.
        const int kind = StrToIntDef(Trim(parts[1]), 0);
        ADeviceKind = kind >= 0 && kind <= 3 ? static_cast<TREVuUSBHardwareType>(kind) : TREVuUSBHardwareType::htUnknown;
    }
    if (parts.size() > 2)
        AREVuProtocol = StrToIntDef(Trim(parts[2]), 0);
    return !AVendorName.empty() || !AProductModel.empty();
}

// --- One device -----------------------------------------------------------------------------------

void TREVuUSBWinDevice::SetVendorID(const std::string& value)
{
    CheckHex("VendorID", value);
    m_vendorID = LowerCase(value);
    m_loaded = false;
}

void TREVuUSBWinDevice::SetProductID(const std::string& value)
{
    CheckHex("ProductID", value);
    m_productID = LowerCase(value);
    m_loaded = false;
}

void TREVuUSBWinDevice::LoadDescriptions()
{
    if (m_loaded)
        return;
    m_database->FindDeviceByID(m_vendorID, m_productID, m_vendorName, m_productModel, m_protocol, m_deviceKind);
    m_loaded = true;
}

const std::string& TREVuUSBWinDevice::VendorName()
{
    LoadDescriptions();
    return m_vendorName;
}

const std::string& TREVuUSBWinDevice::ProductModel()
{
    LoadDescriptions();
    return m_productModel;
}

TREVuUSBHardwareType TREVuUSBWinDevice::DeviceKind()
{
    LoadDescriptions();
    return m_deviceKind;
}

int TREVuUSBWinDevice::REVuProtocol()
{
    LoadDescriptions();
    return m_protocol;
}

std::string TREVuUSBWinDevice::DeviceREVuName()
{
    std::string name;
    auto add = [&name](const std::string& part) {
        if (Trim(part).empty())
            return;
        name += (name.empty() ? "" : ", ") + part;
    };
    if (ProductModel().find(',') == std::string::npos)
        add(VendorName());
    add(ProductModel());
    if (name.empty())
        name = m_vendorID + ", " + m_productID;
    return name;
}

std::string TREVuUSBWinDevice::DeviceName()
{
    const std::string revu = DeviceREVuName();
    const size_t comma = revu.find(',');
    if (FrendlyName.empty() || comma == std::string::npos)
        return revu;
    const bool sohIDs = comma == 4 && IsHexText(revu.substr(0, 4)) && IsHexText(Trim(revu.substr(5)));
    if (sohIDs || StartsStr(revu.substr(0, comma), FrendlyName))
        return FrendlyName;
    return revu;
}

// --- Device list ----------------------------------------------------------------------------------

std::string NormalizarNomePorta(const std::string& name)
{
    const size_t open = name.find("(COM");
    if (open == std::string::npos)
        return name;
    const size_t close = name.find(')', open);
    if (close == std::string::npos)
        return name;
    return StringReplace(name, name.substr(open + 1, close - open - 1), "VCOM", rfReplaceAll);
}

TREVuUSBWinDeviceList::TREVuUSBWinDeviceList(const std::string& ADataBaseFileName)
    : m_database(std::make_unique<TREVuUSBIDDataBase>(ADataBaseFileName))
{
}

TREVuUSBWinDevice& TREVuUSBWinDeviceList::New(const std::string& AVendorID, const std::string& AProductID)
{
    auto d = std::make_unique<TREVuUSBWinDevice>(*m_database);
    d->SetVendorID(AVendorID);
    d->SetProductID(AProductID);
    m_items.push_back(std::move(d));
    return *m_items.back();
}

int TREVuUSBWinDeviceList::FindDeviceByGUID(const std::string& AGUID) const
{
    if (m_items.empty() || Trim(AGUID).empty())
        return -1;
    const std::string g = LowerCase(AGUID);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GUID == g)
            return static_cast<int>(i);
    return -1;
}

int TREVuUSBWinDeviceList::FindDeviceByDescription(const std::string& ADeviceName) const
{
    if (m_items.empty())
        return -1;
    if (ADeviceName.empty())
        return 0;
    const std::string wanted = UpperCase(NormalizarNomePorta(ADeviceName));
    for (size_t i = 0; i < m_items.size(); ++i) {
        const std::string name = UpperCase(NormalizarNomePorta(m_items[i]->DeviceName()));
        if (name.substr(0, wanted.size()) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// --- Access object --------------------------------------------------------------------------------

TREVuUSBWinDeviceAPI::TREVuUSBWinDeviceAPI() = default;

TREVuUSBWinDeviceAPI::~TREVuUSBWinDeviceAPI()
{
    if (m_fd != -1)
        ::close(m_fd);
    UnLoadAPI();
}

// The device tree needs no library: loading only marks the object ready.
void TREVuUSBWinDeviceAPI::LoadAPI() { m_loaded = true; }
void TREVuUSBWinDeviceAPI::UnLoadAPI() { m_loaded = false; }

int TREVuUSBWinDeviceAPI::FindUSBPrinters(TREVuUSBWinDeviceList* list)
{
    TREVuUSBWinDeviceList& l = list ? *list : m_deviceList;
    l.Clear();
    int n = 0;
    for (const char* guid : {kGUIDUSBPrinter, kGUIDPorts, kGUIDPrinter})
        n += std::max(0, FindUSBDevicesByGUID(guid, &l));
    n += std::max(0, FindUSBDevicesByGUID(kGUIDEpsonTM, &l, "\\TM"));
    return n + FindUSBKnownDevices(&l);
}

int TREVuUSBWinDeviceAPI::FindUSBKnownDevices(TREVuUSBWinDeviceList* list)
{
    TREVuUSBWinDeviceList& l = list ? *list : m_deviceList;
    const int first = l.Count();
    if (FindUSBDevicesByGUID(kGUIDUSBDevice, &l) <= 0)
        return 0;
    int kept = 0;
    for (int i = first; i < l.Count();) {
        TREVuUSBWinDevice& d = l.GetItem(i);
        const bool kindOk = HardwareType == TREVuUSBHardwareType::htUnknown || d.DeviceKind() == HardwareType;
        const int same = l.FindDeviceByGUID(d.GUID);
        if (kindOk && !d.VendorName().empty() && (same < 0 || same == i)) {
            ++i;
            ++kept;
        } else {
            l.Delete(i);
        }
    }
    return kept;
}

int TREVuUSBWinDeviceAPI::FindUSBDevicesByGUID(const std::string& AGUID, TREVuUSBWinDeviceList* list,
                                               const std::string& DeviceSufix)
{
    if (!m_loaded)
        LoadAPI();
    return Enumerate(UpperCase(AGUID), list ? *list : m_deviceList, DeviceSufix);
}

// Walks <SysfsRoot>/bus/usb/devices: entries with a ":" are interfaces of the device named before
// it, the others are devices (with idVendor and idProduct). The printer class lists the printer
// nodes of the interfaces, the ports class their serial nodes, the device class every device; the
// spooler's printer classes have no counterpart here.
int TREVuUSBWinDeviceAPI::Enumerate(const std::string& guid, TREVuUSBWinDeviceList& list, const std::string& sufix)
{
    const bool printers = guid == kGUIDUSBPrinter;
    const bool ports = guid == kGUIDPorts;
    const bool devices = guid == kGUIDUSBDevice;
    if (!printers && !ports && !devices)
        return -1;
    const fs::path base = fs::path(SysfsRoot) / "bus" / "usb" / "devices";
    std::error_code ec;
    if (!fs::is_directory(base, ec))
        return -1;
    const std::vector<std::string> entries = SortedEntries(base);

    int result = 0;
    auto add = [&](const std::string& device, const std::string& node, const std::string& friendly) {
        const fs::path dir = base / device;
        const std::string vid = Attribute(dir / "idVendor");
        const std::string pid = Attribute(dir / "idProduct");
        if (vid.empty() || pid.empty())
            return;
        TREVuUSBWinDevice& d = list.New(vid, pid);
        d.ClassGUID = LowerCase(guid);
        d.DeviceInterface = node + sufix;
        d.USBPort = device;
        d.GUID = LowerCase(device);
        d.FrendlyName = friendly;
        d.HardwareID = "USB\\VID_" + UpperCase(vid) + "&PID_" + UpperCase(pid);
        ++result;
    };

    for (const auto& e : entries) {
        const size_t colon = e.find(':');
        if (devices && colon == std::string::npos) {
            // The node of a device is its first printer or serial node, else its USB node.
            std::string node;
            for (const auto& i : entries)
                if (StartsStr(e + ":", i)) {
                    const TNos nos = NosDaInterface(base / i);
                    if (node.empty() && !nos.impressoras.empty())
                        node = DevRoot + "/usb/" + nos.impressoras.front();
                    if (node.empty() && !nos.seriais.empty())
                        node = DevRoot + "/" + nos.seriais.front();
                }
            if (node.empty()) {
                const int bus = StrToIntDef(Attribute(base / e / "busnum"), 0);
                const int dev = StrToIntDef(Attribute(base / e / "devnum"), 0);
                char usb[32];
                std::snprintf(usb, sizeof usb, "/bus/usb/%03d/%03d", bus, dev);
                node = DevRoot + usb;
            }
            add(e, node, Attribute(base / e / "product"));
        } else if (colon != std::string::npos && (printers || ports)) {
            const std::string device = e.substr(0, colon);
            const std::string product = Attribute(base / device / "product");
            const TNos nos = NosDaInterface(base / e);
            if (printers)
                for (const auto& lp : nos.impressoras)
                    add(device, DevRoot + "/usb/" + lp, product);
            else
                for (const auto& tty : nos.seriais) {
                    const std::string node = DevRoot + "/" + tty;
                    const auto alias = NomesPortas.find(node);
                    add(device, node, product + " (" + (alias != NomesPortas.end() ? alias->second : node) + ")");
                }
        }
    }
    return result;
}

void TREVuUSBWinDeviceAPI::Connect(const std::string& AInterfaceName)
{
    Close();
    std::string name = Trim(AInterfaceName);
    if (StartsText("USB", name))
        name = Copy(AInterfaceName, 5);
    if (m_deviceList.Count() == 0)
        FindUSBPrinters();
    // "\\?\..." is an interface path; here a path of the device tree ("/dev/usb/lp0") is one too.
    const bool path = StartsStr("\\\\", name) || StartsStr("/", name);
    if (!name.empty() && !path) {
        const int i = m_deviceList.FindDeviceByDescription(name);
        if (i < 0)
            throw EREVuDeviceError("Erro, dispositivo [" + AInterfaceName + "] não encontrado");
        m_deviceIndex = i;
    } else if (path) {
        m_deviceIndex = -1;
    } else {
        if (m_deviceList.Count() == 0)
            throw EREVuDeviceError("Nenhum dispositivo USB encontrado");
        m_deviceIndex = 0;
    }
    const std::string target = m_deviceIndex >= 0 ? m_deviceList.GetItem(m_deviceIndex).DeviceInterface : name;
    // Never created: a missing node means the device is not there.
    const int fd = ::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EREVuDeviceError("Erro " + IntToHex(static_cast<unsigned>(errno), 8) + " ao abrir o Porta USB " +
                               AInterfaceName);
    // A serial node of a USB device (an adapter, a CDC printer) must pass the bytes untouched.
    termios t{};
    if (::isatty(fd) && ::tcgetattr(fd, &t) == 0) {
        ::cfmakeraw(&t);
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &t);
    }
    m_fd = fd;
    m_interfaceName = AInterfaceName;
}

void TREVuUSBWinDeviceAPI::Close()
{
    if (m_fd != -1 && ::close(m_fd) != 0) {
        const int err = errno;
        m_fd = -1;
        const std::string name = m_interfaceName;
        m_interfaceName.clear();
        throw EREVuDeviceError("Erro " + IntToHex(static_cast<unsigned>(err), 8) + " ao fechar a Porta USB " + name);
    }
    m_fd = -1;
    m_interfaceName.clear();
}

void TREVuUSBWinDeviceAPI::SetDeviceIndex(int value)
{
    if (value < 0)
        value = -1;
    if (value == m_deviceIndex)
        return;
    if (value >= m_deviceList.Count())
        throw EREVuDeviceError("Dispositivo USB num: " + IntToStr(value) + " não existe");
    Close();
    m_deviceIndex = value;
}

void TREVuUSBWinDeviceAPI::Purge()
{
    DoLog("Purge");
    if (m_fd == -1)
        return;
    DoLog("  RX");
    if (::isatty(m_fd))
        ::tcflush(m_fd, TCIFLUSH);
    DoLog("  TX");
    if (::isatty(m_fd))
        ::tcflush(m_fd, TCOFLUSH);
}

int TREVuUSBWinDeviceAPI::SendData(const std::string& AData, int ATimeout)
{
    if (m_fd == -1)
        throw EREVuDeviceError("Dispositivo USB não está aberto");
    const std::string count = IntToStr(static_cast<int64_t>(AData.size()));
    const long long deadline = SteadyMs() + Ms(ATimeout);
    size_t done = 0;
    while (done < AData.size()) {
        const ssize_t n = ::write(m_fd, AData.data() + done, AData.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw EREVuDeviceError("Erro " + IntToHex(static_cast<unsigned>(errno), 8) + ", ao enviar " + count +
                                   " bytes para USB");
        const long long left = deadline - SteadyMs();
        pollfd p{m_fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
            if (::isatty(m_fd))
                ::tcflush(m_fd, TCOFLUSH);
            throw EREVuDeviceError("Erro TimeOut, ao enviar " + count + " bytes para USB");
        }
    }
    return static_cast<int>(done);
}

std::string TREVuUSBWinDeviceAPI::ReceivePacket(int ATimeOut)
{
    if (m_fd == -1)
        throw EREVuDeviceError("Dispositivo USB não está aberto");
    const int ms = Ms(ATimeOut);
    DoLog("ReceivePacket: TimeOut: " + IntToStr(ms));
    const long long deadline = SteadyMs() + ms;
    std::string result;
    for (;;) {
        char buf[1024];
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        const int err = n < 0 ? errno : 0;
        DoLog("  ReadFile: Err: " + IntToStr(err));
        if (n > 0) {
            result.assign(buf, static_cast<size_t>(n));
            DoLog("  Err: 0, BytesReaded: " + IntToStr(n));
            DoLog("  Buffer Lido: " + result, true);
            return result;
        }
        // The end of a node that has nothing more to give (a file) is no reason to wait.
        if (n == 0 || (err != EAGAIN && err != EWOULDBLOCK && err != EINTR))
            return result;
        const long long left = deadline - SteadyMs();
        pollfd p{m_fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) == 0) {
            DoLog("  ReadFile: TimeOut");
            return result;
        }
    }
}

std::string TREVuUSBWinDeviceAPI::ReceiveNumBytes(int BytesToRead, int ATimeout)
{
    if (BytesToRead <= 0)
        return {};
    const int ms = Ms(ATimeout);
    DoLog("ReceiveNumBytes: BytesToRead: " + IntToStr(BytesToRead) + ", TimeOut: " + IntToStr(ms));
    const size_t n = static_cast<size_t>(BytesToRead);
    const long long deadline = SteadyMs() + ms;
    for (long long left; m_buffer.size() < n && (left = deadline - SteadyMs()) > 0;)
        m_buffer += ReceivePacket(static_cast<int>(left));
    std::string out = m_buffer.substr(0, n);
    m_buffer.erase(0, out.size());
    return out;
}

std::string TREVuUSBWinDeviceAPI::ReceiveTerminated(const std::string& ATerminator, int ATimeOut)
{
    if (ATerminator.empty())
        return {};
    const int ms = Ms(ATimeOut);
    DoLog("ReceiveTerminated: Terminator: " + ATerminator + ", TimeOut: " + IntToStr(ms), true);
    const long long deadline = SteadyMs() + ms;
    size_t at;
    for (long long left; (at = m_buffer.find(ATerminator)) == std::string::npos && (left = deadline - SteadyMs()) > 0;)
        m_buffer += ReceivePacket(static_cast<int>(left));
    if (at == std::string::npos)
        return {};
    std::string out = m_buffer.substr(0, at);
    m_buffer.erase(0, at + ATerminator.size());
    return out;
}

void TREVuUSBWinDeviceAPI::DoLog(const std::string& AMessage, bool Translate, bool)
{
    const std::string text = Translate ? TranslateControlBytes(AMessage) : AMessage;
    bool handled = false;
    if (OnLog)
        OnLog(text, handled);
    if (handled || LogFile.empty())
        return;
    const std::string line = "-- " + FormatDateTime("dd/mm hh:nn:ss:zzz", Now()) + " - " + Win1252Line(text) + "\r\n";
    if (std::FILE* f = std::fopen(LogFile.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

// --- Transport ------------------------------------------------------------------------------------

TREVuDeviceWinUSB::TREVuDeviceWinUSB(TREVuDevice* owner) : TREVuDeviceClass(owner) {}

TREVuDeviceWinUSB::~TREVuDeviceWinUSB()
{
    try {
        m_winUSB.Close();
    } catch (...) {
    }
}

std::string TREVuDeviceWinUSB::ClassName() const { return "TREVuDeviceWinUSB"; }

int TREVuDeviceWinUSB::GetTimeOutMilissegundos() { return m_winUSB.TimeOut; }
void TREVuDeviceWinUSB::SetTimeOutMilissegundos(int value) { m_winUSB.TimeOut = value; }

void TREVuDeviceWinUSB::NomesDasPortas()
{
    m_winUSB.NomesPortas.clear();
    for (const auto& [porta, no] : Owner().Serial().NomesDispositivos)
        m_winUSB.NomesPortas[no] = porta;
}

void TREVuDeviceWinUSB::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    if (m_winUSB.DeviceList().Count() == 0)
        NomesDasPortas();
    m_winUSB.Connect(APorta);
    m_winUSB.TimeOut = ATimeOutMilissegundos;
}

void TREVuDeviceWinUSB::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    try {
        m_winUSB.Close();
    } catch (...) {
        if (!IgnorarErros)
            throw;
    }
}

void TREVuDeviceWinUSB::EnviaString(const std::string& AString)
{
    GravaLog("  TREVuDeviceWinUSB.EnviaString");
    SendInChunks(*this, AString, Owner().SendBytesCount(), Owner().SendBytesInterval(), 0,
                 [this](std::string_view chunk) {
                     return static_cast<size_t>(m_winUSB.SendData(std::string(chunk)));
                 });
}

std::string TREVuDeviceWinUSB::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    if (NumBytes > 0)
        return m_winUSB.ReceiveNumBytes(NumBytes, ATimeOutMilissegundos);
    if (!Terminador.empty())
        return m_winUSB.ReceiveTerminated(Terminador, ATimeOutMilissegundos);
    return m_winUSB.ReceivePacket(ATimeOutMilissegundos);
}

void TREVuDeviceWinUSB::Limpar() { m_winUSB.Purge(); }

void TREVuDeviceWinUSB::AcharPortasUSB(TStringList& list)
{
    GravaLog("AcharPortasUSB");
    NomesDasPortas();
    m_winUSB.FindUSBPrinters();
    for (int i = 0; i < m_winUSB.DeviceList().Count(); ++i)
        list.Add("USB:" + m_winUSB.DeviceList().GetItem(i).DeviceName());
}

void TREVuDeviceWinUSB::DetectarTipoEProtocoloDispositivoUSB(const std::string& APorta,
                                                            TREVuUSBHardwareType& TipoHardware, int& ProtocoloREVu)
{
    TREVuUSBWinDeviceList& list = m_winUSB.DeviceList();
    if (list.Count() == 0) {
        NomesDasPortas();
        m_winUSB.FindUSBPrinters();
    }
    if (list.Count() == 0)
        return;
    const std::string p = UpperCase(APorta);
    const std::string prefix = p.substr(0, 3);
    const std::string rest = NormalizarNomePorta(Copy(p, 5));
    for (int i = 0; i < list.Count(); ++i) {
        TREVuUSBWinDevice& d = list.GetItem(i);
        bool match = false;
        // A serial port is the adapter whose friendly name shows it: "(COM7)", or here also the
        // node it opens, "(/dev/ttyUSB0)".
        if (prefix == "COM" || StartsStr("/DEV/", p))
            match = UpperCase(d.FrendlyName).find("(" + p + ")") != std::string::npos;
        else if (prefix == "\\\\?")
            match = UpperCase(d.DeviceInterface.substr(0, p.size())) == p;
        else if (prefix == "USB")
            match = UpperCase(NormalizarNomePorta(d.DeviceName())).substr(0, rest.size()) == rest;
        if (!match)
            continue;
        TipoHardware = d.DeviceKind();
        ProtocoloREVu = d.REVuProtocol();
        if (Owner().DeviceType() == TREVuDeviceType::dtUSB) {
            const std::string name = d.DeviceName();
            const size_t open = name.find("(COM");
            const size_t close = open == std::string::npos ? open : name.find(')', open);
            if (close != std::string::npos)
                Owner().SetPorta(name.substr(open + 1, close - open - 1));
        }
        return;
    }
}
