#include "devices/transport/REVuDeviceLPT.h"

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

std::string ResolveParallelDevice(const std::string& port, const std::map<std::string, std::string>& aliases)
{
    const std::string u = UpperCase(port);
    if (auto it = aliases.find(u); it != aliases.end())
        return it->second;
    int n = 0;
    if (StartsStr("LPT", u) && TryStrToInt(u.substr(3), n) && n > 0)
        return "/dev/lp" + IntToStr(n - 1);
    return port;
}

TREVuDeviceLPT::TREVuDeviceLPT(TREVuDevice* owner) : TREVuDeviceClass(owner) {}

TREVuDeviceLPT::~TREVuDeviceLPT() { CloseTarget(); }

std::string TREVuDeviceLPT::ClassName() const { return "TREVuDeviceLPT"; }

std::string TREVuDeviceLPT::NomeArquivo(const std::string& APorta) const
{
    if (Owner().DeviceType() == TREVuDeviceType::dtParallel)
        return ResolveParallelDevice(APorta, NomesDispositivos);
    std::string path = APorta;
    if (StartsText("FILE:", path))
        path = path.substr(5);
    return ResolvePath(path);
}

void TREVuDeviceLPT::OpenTarget()
{
    CloseTarget();
    const std::string target = NomeArquivo(Porta());
    const bool isFile = Owner().DeviceType() == TREVuDeviceType::dtFile;
    int flags = O_CLOEXEC | (UsarStream ? O_RDWR : O_WRONLY);
    if (isFile)
        flags |= FileExists(target) ? O_APPEND : (O_CREAT | O_TRUNC);
    else
        flags |= O_TRUNC;   // a device is opened, never created
    m_fd = ::open(target.c_str(), flags, 0644);
    if (m_fd < 0) {
        const int err = errno;
        if (UsarStream && !isFile)
            throw EREVuStreamError("Porta " + Porta() + " não acessível");
        throw EREVuStreamError("Não foi possível abrir " + target + ": " + std::strerror(err));
    }
    if (UsarStream)
        ::lseek(m_fd, 0, SEEK_END);
}

void TREVuDeviceLPT::CloseTarget() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TREVuDeviceLPT::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    const std::string target = NomeArquivo(APorta);
    GravaLog("  NomeArq: " + target);
    if (Owner().DeviceType() == TREVuDeviceType::dtFile && FileExists(target)) {
        GravaLog("  DeleteFile(" + target + ")");
        DeleteFile(target);
    }
    try {
        EnviarStringNormal({});
    } catch (const EREVuStreamError& e) {
        if (UsarStream)
            throw;
        throw EREVuDeviceError(ExceptionClassName(e) + ": " + e.Message());
    }
}

void TREVuDeviceLPT::Desconectar(bool IgnorarErros)
{
    TREVuDeviceClass::Desconectar(IgnorarErros);
    CloseTarget();
}

void TREVuDeviceLPT::EnviarStringNormal(const std::string& AString)
{
    OpenTarget();
    try {
        SendInChunks(*this, AString, Owner().SendBytesCount(), Owner().SendBytesInterval(), 0,
                     [this](std::string_view chunk) {
                         while (!chunk.empty()) {
                             ssize_t n = ::write(m_fd, chunk.data(), chunk.size());
                             if (n < 0 && errno == EINTR)
                                 continue;
                             if (n <= 0)
                                 throw EREVuStreamError("Erro gravando em: " + Porta() + " " +
                                                        std::strerror(n < 0 ? errno : EIO));
                             chunk.remove_prefix(static_cast<size_t>(n));
                         }
                         return size_t{1};
                     });
    } catch (...) {
        CloseTarget();
        throw;
    }
    CloseTarget();
}

void TREVuDeviceLPT::EnviaString(const std::string& AString)
{
    GravaLog(std::string("  TREVuDeviceLPT.EnviaString ") + (UsarThread ? " - UsarThread" : ""));
    if (UsarThread)
        SendThroughThread(AString);
    else
        EnviarStringNormal(AString);
}

void TREVuDeviceLPT::SendThroughThread(const std::string& AString)
{
    constexpr size_t kBlock = 256;
    m_bytesSent = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    // The thread is always joined here, so nothing of it outlives this call.
    std::thread worker([&] {
        try {
            for (size_t pos = 0; pos < AString.size() && !stop; pos += kBlock) {
                EnviarStringNormal(AString.substr(pos, kBlock));
                m_bytesSent += static_cast<int>(kBlock);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // The wait ends when the thread has made no progress for the transport's time-out; it looks
    // often enough that a block written within the time-out always counts as progress.
    int seen = -1;
    long long deadline = 0;
    bool timedOut = false;
    while (!finished) {
        const int now = m_bytesSent.load();
        if (now != seen) {
            seen = now;
            deadline = SteadyMs() + GetTimeOutMilissegundos();
        }
        if (SteadyMs() > deadline) {
            timedOut = true;
            break;
        }
        SleepMs(10);
    }
    stop = true;
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    if (timedOut && m_bytesSent.load() < static_cast<int>(AString.size()))
        throw EREVuStreamError("Erro gravando em: " + Porta() + " ");
}
