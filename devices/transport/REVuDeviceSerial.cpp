#include "devices/transport/REVuDeviceSerial.h"

#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The number of a "COMn" or "\\.\COMn" port, or 0.
int ComNumber(const std::string& port)
{
    std::string u = UpperCase(port);
    if (StartsStr("\\\\.\\", u))
        u = u.substr(4);
    if (!StartsStr("COM", u) || u.size() == 3)
        return 0;
    int n = 0;
    return TryStrToInt(u.substr(3), n) && n > 0 ? n : 0;
}

struct TBaudRate {
    int rate;
    speed_t code;
};

constexpr TBaudRate kBaudRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// What an open of a device failed with, as the port scan sorts it.
enum class TOpenResult { Opened, NotFound, InUse, Other };

// Opens the device non-blocking and takes an exclusive lock on it, so a second program (or a
// second device of this one) sees the port as in use. Leaves errno set on failure.
TOpenResult OpenLocked(const std::string& path, int& fd)
{
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENODEV || errno == ENXIO)
            return TOpenResult::NotFound;
        if (errno == EACCES || errno == EBUSY || errno == EPERM)
            return TOpenResult::InUse;
        return TOpenResult::Other;
    }
    int err = 0;
    TOpenResult result = TOpenResult::Opened;
    termios t{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        err = errno;
        result = TOpenResult::InUse;
    } else if (::tcgetattr(fd, &t) != 0) {
        // A serial device without its hardware answers EIO here.
        err = errno;
        result = err == EIO ? TOpenResult::NotFound : TOpenResult::Other;
    }
    if (result != TOpenResult::Opened) {
        ::close(fd);
        fd = -1;
        errno = err;
    }
    return result;
}

bool IsPseudoTerminal(int fd)
{
    char name[64];
    return ::ttyname_r(fd, name, sizeof name) == 0 && StartsStr("/dev/pts/", name);
}

} // namespace

std::string ResolveSerialDevice(const std::string& port, const std::map<std::string, std::string>& aliases)
{
    if (auto it = aliases.find(UpperCase(port)); it != aliases.end())
        return it->second;
    if (int n = ComNumber(port); n > 0) {
        if (auto it = aliases.find("COM" + IntToStr(n)); it != aliases.end())
            return it->second;
        return "/dev/ttyS" + IntToStr(n - 1);
    }
    return port;
}

TREVuDeviceSerial::TREVuDeviceSerial(TREVuDevice* owner)
    : TREVuDeviceClass(owner), m_port(TPortErrorKind::Serial, "")
{
}

TREVuDeviceSerial::~TREVuDeviceSerial() = default;

std::string TREVuDeviceSerial::ClassName() const { return "TREVuDeviceSerial"; }

int TREVuDeviceSerial::GetMaxSendBandwidth() { return m_maxBandwidth; }

void TREVuDeviceSerial::SetMaxSendBandwidth(int value)
{
    m_maxBandwidth = value;
    m_port.MaxBandwidth = value;
}

int TREVuDeviceSerial::GetTimeOutMilissegundos() { return m_timeout; }

void TREVuDeviceSerial::SetTimeOutMilissegundos(int value) { m_timeout = value; }

void TREVuDeviceSerial::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    Desconectar(true);
    m_timeout = ATimeOutMilissegundos;
    const std::string path = ResolveSerialDevice(APorta, NomesDispositivos);
    int fd = -1;
    switch (OpenLocked(path, fd)) {
    case TOpenResult::Opened:
        break;
    case TOpenResult::NotFound:
        throw EREVuSerialError("Porta " + APorta + " não encontrada");
    case TOpenResult::InUse:
        throw EREVuSerialError("Porta " + APorta + " em uso por outro programa (" + path + ")");
    case TOpenResult::Other:
        throw EREVuSerialError("Erro abrindo a porta " + APorta + " (" + path + "): " + std::strerror(errno));
    }
    m_port.Attach(fd, APorta);
    m_port.MaxBandwidth = m_maxBandwidth;
    try {
        ConfigurarSerial();
        Limpar();
    } catch (...) {
        Desconectar(true);
        throw;
    }
}

void TREVuDeviceSerial::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    m_port.Close();
}

void TREVuDeviceSerial::ConfigurarSerial()
{
    if (!m_port.IsOpen())
        return;
    GravaLog("  ConfigurarSerial");
    const int fd = m_port.Fd();
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        throw EREVuSerialError("Erro configurando a porta " + Porta() + ": " + std::strerror(errno));
    ::cfmakeraw(&t);
    speed_t speed = 0;
    for (const auto& b : kBaudRates)
        if (b.rate == Baud)
            speed = b.code;
    if (speed == 0)
        throw EREVuSerialError("Velocidade " + IntToStr(Baud) + " não suportada pela porta " + Porta());
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    switch (Data) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (Parity) {
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'E': t.c_cflag |= PARENB; break;
    case 'M': t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // The line has no one-and-a-half stop bits; two are the nearest.
    if (Stop != 0)
        t.c_cflag |= CSTOPB;
    if (HardFlow)
        t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (SoftFlow)
        t.c_iflag |= IXON | IXOFF;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // The system checks that parity and data bits took; a pseudo-terminal keeps no parity, so
    // there that check says nothing about the line.
    if (::tcsetattr(fd, TCSANOW, &t) != 0 && !(errno == EINVAL && IsPseudoTerminal(fd)))
        throw EREVuSerialError("Erro configurando a porta " + Porta() + ": " + std::strerror(errno));
    // A pseudo-terminal has no modem lines; raising them there fails and is harmless.
    int bit = 0;
    if (HandShake == TREVuHandShake::hsRTS_CTS) {
        GravaLog("  Serial.RTS");
        bit = TIOCM_RTS;
    } else if (HandShake == TREVuHandShake::hsDTR_DSR) {
        GravaLog("  Serial.DTR");
        bit = TIOCM_DTR;
    }
    if (bit != 0)
        ::ioctl(fd, TIOCMBIS, &bit);
}

bool TREVuDeviceSerial::EmLinha(int ATimeOutMilissegundos)
{
    if (!m_port.IsOpen())
        return false;
    int line = 0;
    if (HandShake == TREVuHandShake::hsRTS_CTS)
        line = TIOCM_CTS;
    else if (HandShake == TREVuHandShake::hsDTR_DSR)
        line = TIOCM_DSR;
    else
        return true;
    const long long deadline = SteadyMs() + ATimeOutMilissegundos;
    for (;;) {
        int status = 0;
        if (::ioctl(m_port.Fd(), TIOCMGET, &status) == 0 && (status & line))
            return true;
        if (SteadyMs() >= deadline)
            return false;
        SleepMs(10);
    }
}

int TREVuDeviceSerial::BytesParaLer() { return m_port.Waiting(); }

void TREVuDeviceSerial::EnviaString(const std::string& AString)
{
    GravaLog("  TREVuDeviceSerial.EnviaString");
    SendInChunks(*this, AString, Owner().SendBytesCount(), Owner().SendBytesInterval(), 10,
                 [this](std::string_view chunk) { return m_port.Write(chunk, m_timeout); });
}

void TREVuDeviceSerial::EnviaByte(unsigned char AByte)
{
    const char c = static_cast<char>(AByte);
    m_port.WriteAll(std::string_view(&c, 1), m_timeout);
}

std::string TREVuDeviceSerial::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    if (NumBytes >= 1)
        return m_port.ReadExact(static_cast<size_t>(NumBytes), ATimeOutMilissegundos);
    if (!Terminador.empty())
        return m_port.ReadTerminated(Terminador, ATimeOutMilissegundos);
    return m_port.ReadPacket(ATimeOutMilissegundos);
}

unsigned char TREVuDeviceSerial::LeByte(int ATimeOutMilissegundos)
{
    return static_cast<unsigned char>(m_port.ReadExact(1, ATimeOutMilissegundos)[0]);
}

void TREVuDeviceSerial::Limpar()
{
    if (m_port.IsOpen())
        ::tcflush(m_port.Fd(), TCIOFLUSH);
    m_port.Discard();
}

void TREVuDeviceSerial::ValoresPadroes()
{
    HardFlow = false;
    SoftFlow = false;
    HandShake = TREVuHandShake::hsNenhum;
    Parity = 'N';
    Data = 8;
    Baud = 9600;
    Stop = 0;
}

std::string TREVuDeviceSerial::ParametrosSerial(bool ApenasExcecoes)
{
    static const char* const kStop[] = {"1", "1,5", "2"};
    static const char* const kHandShake[] = {"", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    std::string s;
    if (!ApenasExcecoes || Baud != 9600)
        s += " BAUD=" + IntToStr(Baud);
    if (!ApenasExcecoes || Data != 8)
        s += " DATA=" + IntToStr(Data);
    if (!ApenasExcecoes || Parity != 'N')
        s += std::string(" PARITY=") + Parity;
    if (!ApenasExcecoes || Stop != 0)
        s += std::string(" STOP=") + kStop[Stop < 0 || Stop > 2 ? 0 : Stop];
    if (!ApenasExcecoes || HandShake != TREVuHandShake::hsNenhum)
        s += std::string(" HANDSHAKE=") + kHandShake[static_cast<int>(HandShake)];
    if (HardFlow)
        s += " HARDFLOW";
    if (SoftFlow)
        s += " SOFTFLOW";
    // The cap is the current transport's, so the text reads back what SetParamsString wrote.
    const int cap = Owner().MaxBandwidth();
    if (!ApenasExcecoes || cap > 0)
        s += " MAXBANDWIDTH=" + IntToStr(cap);
    if (!ApenasExcecoes || Owner().SendBytesCount() > 0)
        s += " SENDBYTESCOUNT=" + IntToStr(Owner().SendBytesCount());
    if (!ApenasExcecoes || Owner().SendBytesInterval() > 0)
        s += " SENDBYTESINTERVAL=" + IntToStr(Owner().SendBytesInterval());
    s = Trim(s);
    GravaLog("  DeviceToString: " + s);
    return s;
}

void TREVuDeviceSerial::AcharPortasSeriais(TStringList& list, int UltimaPorta)
{
    GravaLog("AcharPortasSeriais(" + IntToStr(UltimaPorta) + ")");
    for (int n = 1; n <= UltimaPorta; ++n) {
        const std::string name = "COM" + IntToStr(n);
        int fd = -1;
        if (OpenLocked(ResolveSerialDevice(name, NomesDispositivos), fd) == TOpenResult::Opened) {
            ::close(fd);
            list.Add(name);
        }
    }
}
