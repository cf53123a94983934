#pragma once

#include "devices/transport/REVuDeviceClass.h"

#include <atomic>
#include <map>
#include <string>

// The local device of a parallel port string: an alias set for it ("LPT1" -> "/dev/usb/lp0"),
// else "LPTn" gives "/dev/lp<n-1>". Aliases are keyed in upper case.
std::string ResolveParallelDevice(const std::string& port, const std::map<std::string, std::string>& aliases);

// The transport of file ports ("FILE:" + path, paths ending in .txt, other paths) and parallel
// ports ("LPTn"): each send opens the target, writes and closes it. A file port starts empty at
// each activation and then gathers every send; a parallel device is opened for writing only (it is
// never created when missing).
class TREVuDeviceLPT : public TREVuDeviceClass {
public:
    explicit TREVuDeviceLPT(TREVuDevice* owner);
    ~TREVuDeviceLPT() override;

    std::string ClassName() const override;
    // Deletes an existing file of a file port and tries the target once. Throws EREVuStreamError
    // "Porta LPTn não acessível" (stream mode, parallel port) or with the system's message (stream
    // mode, file); in text mode an EREVuDeviceError "<class>: <message>".
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    // Sends through the sending thread when UsarThread is set, otherwise EnviarStringNormal.
    // Throws EREVuStreamError "Erro gravando em: <port> " when the thread makes no progress within
    // the transport's time-out.
    void EnviaString(const std::string& AString) override;

    // Opens the target, writes the bytes in chunks of the device's SendBytesCount (pausing
    // SendBytesInterval after each) and closes it, also when a write failed. Throws
    // EREVuStreamError naming the target.
    void EnviarStringNormal(const std::string& AString);
    // The local path or device a port string names (without "FILE:", Windows paths resolved).
    std::string NomeArquivo(const std::string& APorta) const;
    // Bytes the last threaded send counted as sent (256 a block, the last block included).
    int BytesSent() const noexcept { return m_bytesSent.load(); }

    // Stream mode (read and write, errors as EREVuStreamError) instead of text mode.
    bool UsarStream = false;
    // Sends through a thread of its own, 256 bytes a block.
    bool UsarThread = false;
    // Local devices for port names, keyed in upper case ("LPT1" -> "/dev/usb/lp0").
    std::map<std::string, std::string> NomesDispositivos;

private:
    void OpenTarget();
    void CloseTarget() noexcept;
    void SendThroughThread(const std::string& AString);

    int m_fd = -1;
    std::atomic<int> m_bytesSent{0};
};
