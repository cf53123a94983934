#pragma once

// Fakes of the device seams, for the tests of every folder whose drivers print, weigh or read:
// an in-memory transport, a transport that fails part-way, and an in-memory print queue.

#include "devices/transport/PrintSpooler.h"
#include "devices/transport/REVuDeviceClass.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace quelvar::testing {

// A transport that keeps what was sent and answers reads from a queue of replies. Put it in a
// device with TREVuDevice::SetTransporte.
class TFakeDeviceTransport : public TREVuDeviceClass {
public:
    explicit TFakeDeviceTransport(TREVuDevice* owner);

    std::string ClassName() const override;
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    // Answers Online (true unless changed), noting the time-out asked.
    bool EmLinha(int ATimeOutMilissegundos) override;
    int BytesParaLer() override;
    void EnviaString(const std::string& AString) override;
    // Takes from the replies as the device's read modes do; throws EREVuTimeout when they do not
    // hold what is asked for (what there was stays queued).
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;
    unsigned char LeByte(int ATimeOutMilissegundos) override;
    // Drops the replies not yet read.
    void Limpar() override;

    // Everything sent, in order, and each send on its own.
    std::string Sent;
    std::vector<std::string> Sends;
    // The bytes the next reads take (appended by Reply).
    std::string Pending;
    // Count of Conectar and Desconectar calls; whether connected now.
    int Connects = 0;
    int Disconnects = 0;
    bool Connected = false;
    // What EmLinha answers, and the time-out in ms of the last read or EmLinha.
    bool Online = true;
    int LastTimeOut = 0;

    // Queues bytes for the following reads.
    void Reply(const std::string& bytes) { Pending += bytes; }
    // Teaches the fake a question: each time exactly `request` is sent, the next of `replies` is
    // queued for the reads (the last one again once they run out), as a printer that answers its
    // status or identity questions does. An empty reply list forgets the question.
    void Answer(const std::string& request, std::vector<std::string> replies);

private:
    std::map<std::string, std::deque<std::string>> m_answers;
};

// A transport that goes wrong on purpose: the connection can be refused, and after FailAfterBytes
// bytes the send stops (the bytes before the limit go through) and throws EREVuDeviceError, as a
// printer switched off in the middle of a receipt would. Reads time out once the replies run out.
class TFaultyDeviceTransport : public TFakeDeviceTransport {
public:
    TFaultyDeviceTransport(TREVuDevice* owner, size_t failAfterBytes);

    std::string ClassName() const override;
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void EnviaString(const std::string& AString) override;

    size_t FailAfterBytes;
    // Conectar throws EREVuDeviceError "Porta <port> não encontrada".
    bool RefuseConnect = false;
};

// An in-memory print queue: the printers, the default one and the jobs it took.
class TFakeSpooler : public TPrintSpooler {
public:
    struct TJob {
        std::string Printer;
        std::string Document;
        std::string Bytes;
    };

    std::optional<std::vector<std::string>> Printers() override;
    std::string DefaultPrinter() override;
    // Keeps the job; throws EREVuDeviceError when RefuseJobs is set.
    void Submit(const std::string& printer, const std::string& documentName, const std::string& bytes) override;

    // False: the system has no print support (Printers gives nothing).
    bool Available = true;
    std::vector<std::string> Names;
    std::string Default;
    bool RefuseJobs = false;
    std::vector<TJob> Jobs;
};

} // namespace quelvar::testing
