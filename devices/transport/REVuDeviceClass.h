#pragma once

#include "platform/rtl/Exception.h"

#include <string>
#include <string_view>

class TREVuDevice;

// Kinds of port the device component can talk to, in the order the program shows them.
enum class TREVuDeviceType { dtNenhum, dtFile, dtSerial, dtParallel, dtTCP, dtRawPrinter, dtHook, dtUSB, dtBlueTooth };
enum class TREVuSerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum class TREVuSerialStop { s1, s1eMeio, s2 };
enum class TREVuHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

// The name of a value as logs and messages show it ("dtSerial", "pEven", "s1eMeio", "hsRTS_CTS").
std::string EnumName(TREVuDeviceType v);
std::string EnumName(TREVuSerialParity v);
std::string EnumName(TREVuSerialStop v);
std::string EnumName(TREVuHandShake v);

// A failure of the device layer with one of the program's Portuguese messages (bad port, bad
// setting, nothing written, printer not found).
class EREVuDeviceError : public Exception {
public:
    using Exception::Exception;
};

// A serial port could not be opened, configured, read or written; the message names the port.
class EREVuSerialError : public EREVuDeviceError {
public:
    using EREVuDeviceError::EREVuDeviceError;
};

// A network connection could not be made, or a send or read on it failed.
class EREVuSocketError : public EREVuDeviceError {
public:
    using EREVuDeviceError::EREVuDeviceError;
};

// A read got nothing (or not all it asked for) within its time-out.
class EREVuTimeout : public EREVuDeviceError {
public:
    using EREVuDeviceError::EREVuDeviceError;
};

// A file or parallel target could not be opened or written.
class EREVuStreamError : public EREVuDeviceError {
public:
    using EREVuDeviceError::EREVuDeviceError;
};

// The class name of a caught exception as the device log writes it ("EREVuTimeout").
std::string ExceptionClassName(const std::exception& e);

// The base of every transport of the device component. Alone it is the transport of ports of no
// kind ("NULL", empty): it accepts every send and reads nothing. A transport belongs to one device,
// which must outlive it; it reads the device's send parameters and writes through its log.
class TREVuDeviceClass {
public:
    // Throws EREVuDeviceError "Dono de TREVuDeviceClass deve ser TREVuDevice" when owner is null.
    explicit TREVuDeviceClass(TREVuDevice* owner);
    virtual ~TREVuDeviceClass();
    TREVuDeviceClass(const TREVuDeviceClass&) = delete;
    TREVuDeviceClass& operator=(const TREVuDeviceClass&) = delete;

    // The class name written in the log lines ("TREVuDeviceClass", "TREVuDeviceSerial", ...).
    virtual std::string ClassName() const;

    // The send-rate cap in bytes a second (0 = none); the base has none and ignores writes.
    virtual int GetMaxSendBandwidth();
    virtual void SetMaxSendBandwidth(int value);
    // The time-out of the transport's own operations in ms; the base answers 100 and ignores writes.
    virtual int GetTimeOutMilissegundos();
    virtual void SetTimeOutMilissegundos(int value);
    // Asks the system for the rights the port needs; the base answers true.
    virtual bool PedirPermissoes();
    // Opens the port; the base logs the call and remembers the port. Throws the transport's errors.
    virtual void Conectar(const std::string& APorta, int ATimeOutMilissegundos);
    // Closes the port; with IgnorarErros true it never throws. The base only logs.
    virtual void Desconectar(bool IgnorarErros = false);
    // Whether the device is ready within the time-out; the base answers true.
    virtual bool EmLinha(int ATimeOutMilissegundos);
    // The count of bytes waiting to be read; the base answers 0.
    virtual int BytesParaLer();
    // Sends the bytes; the base sends nothing.
    virtual void EnviaString(const std::string& AString);
    // Sends one byte (the base through EnviaString).
    virtual void EnviaByte(unsigned char AByte);
    // Reads: NumBytes >= 1 exactly that many; else a non-empty Terminador up to it (removed);
    // else what arrives within the time-out. Throws EREVuTimeout when nothing came; the base
    // returns empty.
    virtual std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador);
    // One byte within the time-out (the base: through LeString, 0 when nothing came).
    virtual unsigned char LeByte(int ATimeOutMilissegundos);
    // Discards what is waiting to be read (the base: reads until a read gives nothing).
    virtual void Limpar();

    // The port given to the last Conectar.
    const std::string& Porta() const noexcept { return m_porta; }
    // The device this transport belongs to.
    TREVuDevice& Owner() const noexcept { return *m_owner; }
    // Writes a line to the device's log (translated: control bytes written readably).
    void GravaLog(std::string_view text, bool translate = false) const;

private:
    TREVuDevice* m_owner;
    std::string m_porta;
};
