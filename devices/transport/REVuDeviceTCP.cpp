#include "devices/transport/REVuDeviceTCP.h"

#include "devices/transport/REVuDevice.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TTCPAddress ParseTCPPort(const std::string& APorta)
{
    std::string s = Copy(APorta, 5, 255);
    TTCPAddress a;
    const int colon = Pos(":", s);
    if (colon > 0) {
        a.IP = Copy(s, 1, colon - 1);
        a.Porta = Copy(s, colon + 1, 5);
    } else {
        a.IP = s;
    }
    if (a.Porta.empty())
        a.Porta = "9100";
    return a;
}

TREVuDeviceTCP::TREVuDeviceTCP(TREVuDevice* owner) : TREVuDeviceClass(owner), m_socket(TPortErrorKind::Socket, "") {}

TREVuDeviceTCP::~TREVuDeviceTCP() = default;

std::string TREVuDeviceTCP::ClassName() const { return "TREVuDeviceTCP"; }

int TREVuDeviceTCP::GetTimeOutMilissegundos() { return m_timeout; }

void TREVuDeviceTCP::SetTimeOutMilissegundos(int value) { m_timeout = value; }

int TREVuDeviceTCP::GetMaxSendBandwidth() { return m_socket.MaxBandwidth; }

void TREVuDeviceTCP::SetMaxSendBandwidth(int value) { m_socket.MaxBandwidth = value; }

namespace {

// Connects one address within the time-out; returns the connected non-blocking socket or -1 with
// errno set.
int ConnectOne(const addrinfo* ai, int timeoutMs)
{
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0)
        return -1;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0)
        return fd;
    if (errno != EINPROGRESS) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    pollfd p{fd, POLLOUT, 0};
    int r;
    do
        r = ::poll(&p, 1, timeoutMs);
    while (r < 0 && errno == EINTR);
    int err = ETIMEDOUT;
    if (r > 0) {
        socklen_t len = sizeof err;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
    } else if (r < 0) {
        err = errno;
    }
    if (err != 0) {
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

} // namespace

void TREVuDeviceTCP::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    const TTCPAddress a = ParseTCPPort(APorta);
    m_ip = a.IP;
    m_portaTcp = a.Porta;
    Desconectar(true);
    GravaLog("  IP:" + m_ip + " Porta:" + m_portaTcp);
    m_timeout = ATimeOutMilissegundos;
    const std::string where = m_ip + ":" + m_portaTcp;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (int rc = ::getaddrinfo(m_ip.c_str(), m_portaTcp.c_str(), &hints, &list); rc != 0)
        throw EREVuSocketError("Endereço não encontrado " + where + ": " + ::gai_strerror(rc));
    int fd = -1;
    int err = 0;
    for (addrinfo* ai = list; ai != nullptr && fd < 0; ai = ai->ai_next) {
        fd = ConnectOne(ai, ATimeOutMilissegundos);
        if (fd < 0)
            err = errno;
    }
    ::freeaddrinfo(list);
    if (fd < 0) {
        if (err == ETIMEDOUT)
            throw EREVuTimeout("Tempo esgotado conectando a " + where + " (" + IntToStr(ATimeOutMilissegundos) + " ms)");
        throw EREVuSocketError("Erro conectando a " + where + ": " + std::strerror(err));
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_socket.Attach(fd, where);
    Limpar();
}

void TREVuDeviceTCP::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    m_socket.Close();
}

int TREVuDeviceTCP::BytesParaLer() { return m_socket.Waiting(); }

void TREVuDeviceTCP::EnviaString(const std::string& AString)
{
    GravaLog("  TREVuDeviceTCP.EnviaString");
    SendInChunks(*this, AString, Owner().SendBytesCount(), Owner().SendBytesInterval(), 0,
                 [this](std::string_view chunk) {
                     m_socket.WriteAll(chunk, m_timeout);
                     return chunk.size();
                 });
}

void TREVuDeviceTCP::EnviaByte(unsigned char AByte)
{
    const char c = static_cast<char>(AByte);
    m_socket.WriteAll(std::string_view(&c, 1), m_timeout);
}

std::string TREVuDeviceTCP::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    if (NumBytes >= 1)
        return m_socket.ReadExact(static_cast<size_t>(NumBytes), ATimeOutMilissegundos);
    if (!Terminador.empty())
        return m_socket.ReadTerminated(Terminador, ATimeOutMilissegundos);
    return m_socket.ReadPacket(ATimeOutMilissegundos);
}

unsigned char TREVuDeviceTCP::LeByte(int ATimeOutMilissegundos)
{
    return static_cast<unsigned char>(m_socket.ReadExact(1, ATimeOutMilissegundos)[0]);
}

void TREVuDeviceTCP::Limpar()
{
    SleepMs(1);
    m_socket.Discard();
}
