#pragma once

// Pieces shared by the transports that read and write a file descriptor (serial lines and network
// sockets): buffered reads with time-outs and the chunked send. Internal to devices/transport.

#include <functional>
#include <string>
#include <string_view>

class TREVuDeviceClass;

// Which exception class a port's own failures are raised as.
enum class TPortErrorKind { Serial, Socket };

// A file descriptor opened for a device, with the read buffer the reads share: a read up to a
// terminator keeps what came after it for the next read. Owns the descriptor.
class TFdPort {
public:
    // `name` is the port as messages show it ("COM3", "10.0.0.9:9100").
    TFdPort(TPortErrorKind kind, std::string name);
    ~TFdPort();
    TFdPort(const TFdPort&) = delete;
    TFdPort& operator=(const TFdPort&) = delete;

    // Takes ownership of an open, non-blocking descriptor (closing any earlier one).
    void Attach(int fd, std::string name);
    // Closes the descriptor and empties the buffer; never throws.
    void Close() noexcept;
    bool IsOpen() const noexcept { return m_fd >= 0; }
    int Fd() const noexcept { return m_fd; }
    const std::string& Name() const noexcept { return m_name; }

    // Writes what fits within the time-out and returns the count written (0 when the device took
    // nothing in that time). With a send cap, pauses so that the rate stays under it. Throws the
    // port's error class when the descriptor fails.
    size_t Write(std::string_view bytes, int timeoutMs);
    // Writes everything or throws (the port's error class; EREVuTimeout when the device stops
    // taking bytes for the whole time-out).
    void WriteAll(std::string_view bytes, int timeoutMs);

    // Exactly n bytes within the time-out; throws EREVuTimeout (what came stays buffered).
    std::string ReadExact(size_t n, int timeoutMs);
    // The bytes before the terminator (removed); throws EREVuTimeout when it does not come in time.
    std::string ReadTerminated(std::string_view terminator, int timeoutMs);
    // What is buffered or waiting, or else the first bytes that arrive within the time-out; throws
    // EREVuTimeout when nothing arrives.
    std::string ReadPacket(int timeoutMs);
    // The buffered count when the buffer holds anything, otherwise the count the system holds.
    int Waiting() const;
    // Drops the buffer and everything readable now; never throws.
    void Discard() noexcept;

    // Send cap in bytes a second; 0 = none.
    int MaxBandwidth = 0;

private:
    // Reads what is available into the buffer, waiting until `deadlineMs` (a steady-clock time in
    // ms) for the first byte. Returns false on time-out.
    bool Fill(long long deadlineMs);
    [[noreturn]] void Fail(const std::string& what, int err) const;
    [[noreturn]] void Timeout(int timeoutMs) const;

    TPortErrorKind m_kind;
    std::string m_name;
    int m_fd = -1;
    std::string m_buffer;
};

// Milliseconds of a steady clock.
long long SteadyMs();
// Pauses the calling thread.
void SleepMs(int ms);

// The send of the serial, network and file transports: chunks of `chunkSize` bytes (0 = the whole
// text), logging "  BytesToSend:" before each and "  Sleep(n)" with a pause of `intervalMs` after
// each when it is above 0. `write` returns the count it wrote; with maxFailures > 0 a write that
// makes no progress is counted ("  FailCount:n"), and maxFailures of them in a row throw
// EREVuDeviceError "Erro ao enviar dados para a porta: <port>"; a write with progress resets the
// count. With maxFailures 0 `write` must write the whole chunk or throw.
void SendInChunks(const TREVuDeviceClass& transport, std::string_view bytes, int chunkSize, int intervalMs,
                  int maxFailures, const std::function<size_t(std::string_view)>& write);
