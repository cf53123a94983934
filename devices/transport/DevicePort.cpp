#include "devices/transport/DevicePort.h"

#include "devices/transport/REVuDeviceClass.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

long long SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TFdPort::TFdPort(TPortErrorKind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}

TFdPort::~TFdPort() { Close(); }

void TFdPort::Attach(int fd, std::string name)
{
    Close();
    m_fd = fd;
    m_name = std::move(name);
}

void TFdPort::Close() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
}

void TFdPort::Fail(const std::string& what, int err) const
{
    std::string msg = what + " " + m_name;
    if (err != 0)
        msg += ": " + std::string(std::strerror(err));
    if (m_kind == TPortErrorKind::Serial)
        throw EREVuSerialError(msg);
    throw EREVuSocketError(msg);
}

void TFdPort::Timeout(int timeoutMs) const
{
    throw EREVuTimeout("Tempo esgotado aguardando dados de " + m_name + " (" + IntToStr(timeoutMs) + " ms)");
}

size_t TFdPort::Write(std::string_view bytes, int timeoutMs)
{
    if (m_fd < 0)
        Fail("Porta fechada:", 0);
    if (bytes.empty())
        return 0;
    // With a cap, one write never takes more than a tenth of a second's worth of bytes.
    size_t piece = bytes.size();
    if (MaxBandwidth > 0)
        piece = std::min(piece, static_cast<size_t>(std::max(1, MaxBandwidth / 10)));
    const long long deadline = SteadyMs() + std::max(0, timeoutMs);
    for (;;) {
        // A socket whose other side has gone must fail the write, not stop the program.
        ssize_t n = m_kind == TPortErrorKind::Socket ? ::send(m_fd, bytes.data(), piece, MSG_NOSIGNAL)
                                                     : ::write(m_fd, bytes.data(), piece);
        if (n > 0) {
            if (MaxBandwidth > 0)
                SleepMs(static_cast<int>(n * 1000 / MaxBandwidth));
            return static_cast<size_t>(n);
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            Fail("Erro escrevendo em", errno);
        const long long left = deadline - SteadyMs();
        if (left <= 0)
            return 0;
        pollfd p{m_fd, POLLOUT, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            Fail("Erro escrevendo em", errno);
        if (r > 0 && (p.revents & (POLLERR | POLLNVAL)) && !(p.revents & POLLOUT))
            Fail("Erro escrevendo em", EIO);
    }
}

void TFdPort::WriteAll(std::string_view bytes, int timeoutMs)
{
    while (!bytes.empty()) {
        size_t n = Write(bytes, timeoutMs);
        if (n == 0)
            throw EREVuTimeout("Tempo esgotado enviando dados para " + m_name + " (" + IntToStr(timeoutMs) + " ms)");
        bytes.remove_prefix(n);
    }
}

bool TFdPort::Fill(long long deadlineMs)
{
    if (m_fd < 0)
        Fail("Porta fechada:", 0);
    for (;;) {
        char buf[4096];
        ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            m_buffer.append(buf, static_cast<size_t>(n));
            // Take whatever else has already arrived, without waiting.
            while ((n = ::read(m_fd, buf, sizeof buf)) > 0)
                m_buffer.append(buf, static_cast<size_t>(n));
            return true;
        }
        // A serial line in raw mode answers 0 when nothing is there; a socket means its end.
        if (n == 0 && m_kind == TPortErrorKind::Socket)
            Fail("Conexão encerrada por", 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            Fail("Erro lendo", errno);
        const long long left = deadlineMs - SteadyMs();
        if (left <= 0)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR)
            Fail("Erro lendo", errno);
        if (r == 0)
            return false;
    }
}

std::string TFdPort::ReadExact(size_t n, int timeoutMs)
{
    const long long deadline = SteadyMs() + std::max(0, timeoutMs);
    while (m_buffer.size() < n)
        if (!Fill(deadline))
            Timeout(timeoutMs);
    std::string out = m_buffer.substr(0, n);
    m_buffer.erase(0, n);
    return out;
}

std::string TFdPort::ReadTerminated(std::string_view terminator, int timeoutMs)
{
    const long long deadline = SteadyMs() + std::max(0, timeoutMs);
    size_t at;
    while ((at = m_buffer.find(terminator)) == std::string::npos)
        if (!Fill(deadline))
            Timeout(timeoutMs);
    std::string out = m_buffer.substr(0, at);
    m_buffer.erase(0, at + terminator.size());
    return out;
}

std::string TFdPort::ReadPacket(int timeoutMs)
{
    const long long deadline = SteadyMs() + std::max(0, timeoutMs);
    if (m_buffer.empty() && !Fill(deadline))
        Timeout(timeoutMs);
    std::string out;
    out.swap(m_buffer);
    return out;
}

int TFdPort::Waiting() const
{
    if (!m_buffer.empty())
        return static_cast<int>(m_buffer.size());
    int n = 0;
    if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &n) != 0)
        return 0;
    return n;
}

void TFdPort::Discard() noexcept
{
    m_buffer.clear();
    if (m_fd < 0)
        return;
    char buf[4096];
    while (::read(m_fd, buf, sizeof buf) > 0) {
    }
}

void SendInChunks(const TREVuDeviceClass& transport, std::string_view bytes, int chunkSize, int intervalMs,
                  int maxFailures, const std::function<size_t(std::string_view)>& write)
{
    const size_t chunk = chunkSize > 0 ? static_cast<size_t>(chunkSize) : bytes.size();
    size_t pos = 0;
    int failures = 0;
    while (pos < bytes.size()) {
        const size_t size = std::min(chunk, bytes.size() - pos);
        transport.GravaLog("  BytesToSend:" + IntToStr(static_cast<int64_t>(size)));
        const size_t written = write(bytes.substr(pos, size));
        if (written > 0) {
            failures = 0;
        } else if (maxFailures > 0) {
            ++failures;
            transport.GravaLog("  FailCount:" + IntToStr(failures));
        }
        if (intervalMs > 0) {
            transport.GravaLog("  Sleep(" + IntToStr(intervalMs) + ")");
            SleepMs(intervalMs);
        }
        pos += maxFailures > 0 ? std::min(written, size) : size;
        if (maxFailures > 0 && failures >= maxFailures)
            throw EREVuDeviceError("Erro ao enviar dados para a porta: " + transport.Porta());
    }
}
