#pragma once

#include "devices/transport/REVuDeviceClass.h"

#include <memory>
#include <string>
#include <string_view>

class TStringList;
class TREVuDeviceSerial;
class TREVuDeviceTCP;
class TREVuDeviceRaw;
class TREVuDeviceLPT;
class TREVuDeviceHook;
class TREVuDeviceWinUSB;
class TREVuDeviceBlueTooth;
class TREVuUSBWinDeviceAPI;
enum class TREVuUSBHardwareType;

// The print head position of positioned printing (line, column).
struct TREVuPosImp {
    int Linha = 0;
    int Coluna = 0;
};

// The one component through which every device driver talks to its hardware. A driver sets Porta
// (a port string such as "COM1", "TCP:192.168.0.20:9100" or "RAW:Kitchen"), optionally the serial
// settings and the time-out, calls Ativar, exchanges bytes with EnviaString and LeString and ends
// with Desativar. The kind of port, derived from Porta alone, selects the transport every
// operation goes to. Failures are EREVuDeviceError (or its kinds), written to the log before they
// reach the caller. One thread at a time.
class TREVuDevice {
public:
    // An inactive device with no port and the default settings.
    TREVuDevice();
    // Logs "Destroy" and closes whatever port is open.
    ~TREVuDevice();
    TREVuDevice(const TREVuDevice&) = delete;
    TREVuDevice& operator=(const TREVuDevice&) = delete;

    // --- Port and lifecycle ---

    const std::string& Porta() const noexcept { return m_porta; }
    // Stores the port without surrounding blanks ("LPT.." and "COM.." in upper case) and derives
    // DeviceType from it. Throws EREVuDeviceError "Não é possível mudar a Porta com o Dispositivo
    // Ativo" while active (the same value is accepted).
    void SetPorta(std::string_view value);
    TREVuDeviceType DeviceType() const noexcept { return m_deviceType; }
    // Selects the transport of a kind; throws EREVuDeviceError "Tipo de dispositivo informado não
    // condiz com o valor da Porta" when the port does not deduce to that kind (file and serial
    // accept each other; dtNenhum and dtParallel are always accepted).
    void SetDeviceType(TREVuDeviceType value);
    bool Ativo() const noexcept { return m_ativo; }
    // true calls Ativar, false Desativar.
    void SetAtivo(bool value);
    // Connects the transport of the port; throws EREVuDeviceError "Porta não definida" for an empty
    // port or one of no kind (except "NULL..."), or the transport's error. Active only on success.
    void Ativar();
    // Disconnects ignoring the transport's errors; never throws.
    void Desativar();
    // Restores the serial defaults (9600 8N1, no handshake) and the print head position.
    void SetDefaultValues();
    // The kind a port string names (pure; logs the argument and the result).
    TREVuDeviceType DeduzirTipoPorta(std::string_view APorta);
    bool IsSerialPort() const noexcept { return m_deviceType == TREVuDeviceType::dtSerial; }
    bool IsParallelPort() const noexcept { return m_deviceType == TREVuDeviceType::dtParallel; }
    bool IsTCPPort() const noexcept { return m_deviceType == TREVuDeviceType::dtTCP; }
    bool IsRawPort() const noexcept { return m_deviceType == TREVuDeviceType::dtRawPrinter; }
    bool IsTXTFilePort() const noexcept { return m_deviceType == TREVuDeviceType::dtFile; }
    bool IsDLLPort() const noexcept { return m_deviceType == TREVuDeviceType::dtHook; }
    bool IsUSBPort() const noexcept { return m_deviceType == TREVuDeviceType::dtUSB; }
    // Whether the device is ready within max(seconds, 1) seconds (the transport decides how).
    bool EmLinha(int ATimeOutSegundos = 1);
    // Asks the transport for the rights its port needs.
    bool PedirPermissoes();
    // Asks the Bluetooth transport, whatever the port.
    bool PedirPermissoesBlueTooth();

    // --- Data exchange (none checks Ativo first) ---

    // Sends the bytes; throws the transport's error.
    void EnviaString(const std::string& AString);
    void EnviaByte(unsigned char AByte);
    // Reads (a time-out below 1 means TimeOutMilissegundos): NumBytes >= 1 exactly that many, else
    // a non-empty Terminador up to it (removed; later bytes stay for the next read), else what
    // arrives within the time-out. Throws EREVuTimeout when nothing (or not enough) came.
    std::string LeString(int ATimeOutMilissegundos = 0, int NumBytes = 0, const std::string& Terminador = {});
    // One byte (a time-out below 1 means TimeOutMilissegundos).
    unsigned char LeByte(int ATimeOutMilissegundos = 0);
    // Discards what is waiting to be read.
    void Limpar();
    // The count of bytes waiting to be read.
    int BytesParaLer();
    // Positioned printing on a line printer: moves the head to (Linha, Coluna) with form feed, line
    // feeds, carriage return and blanks, then sends the bytes. Nothing for empty bytes or a negative
    // position.
    void ImprimePos(int Linha, int Coluna, const std::string& AString);
    // Sends a form feed; the head goes to line 0 (the column stays).
    void Eject();
    const TREVuPosImp& PosImp() const noexcept { return m_posImp; }

    // --- Discovery: each appends port strings that SetPorta accepts ---

    // "COM1".."COM<UltimaPorta>" whose device exists and is free.
    void AcharPortasSeriais(TStringList& list, int UltimaPorta = 64);
    // "RAW:" + every installed printer.
    void AcharPortasRAW(TStringList& list);
    // "USB:" + the name of every USB printing device found.
    void AcharPortasUSB(TStringList& list);
    // "BTH:" + the name of the paired devices: all of them, or only printers.
    void AcharPortasBlueTooth(TStringList& list, bool TodasPortas = false);
    // USB devices, serial ports up to COM64, the installed printers, every paired device.
    void AcharPortas(TStringList& list);
    // Protocol := 0; for a serial or USB port, the kind and protocol of the USB device behind it
    // from the table of known devices (unchanged when none is found). A USB port naming a "(COMn)"
    // adapter becomes that COMn.
    void DetectarTipoEProtocoloDispositivoUSB(TREVuUSBHardwareType& TipoHardware, int& ProtocoloREVu);

    // --- Time-outs and send parameters ---

    int TimeOutMilissegundos() const noexcept { return m_timeOutMs; }
    void SetTimeOutMilissegundos(int ms);
    // The time-out in whole seconds, at least 1; writing n stores max(n, 1) * 1000 ms.
    int TimeOut() const noexcept;
    void SetTimeOut(int seconds);
    // The send-rate cap of the current transport in bytes a second (0 = none).
    int MaxBandwidth();
    void SetMaxBandwidth(int value);
    // Chunk size of a send (0 = one write) and the pause in ms after each chunk (0 = none).
    int SendBytesCount() const noexcept { return m_sendBytesCount; }
    void SetSendBytesCount(int value) { m_sendBytesCount = value; }
    int SendBytesInterval() const noexcept { return m_sendBytesInterval; }
    void SetSendBytesInterval(int value) { m_sendBytesInterval = value; }

    // --- Serial settings (kept whatever the port; reconfigure an open serial port at once) ---

    int Baud() const;
    // Throws EREVuDeviceError when outside 50..4000000 (the old value stays).
    void SetBaud(int value);
    int Data() const;
    // Throws EREVuDeviceError when outside 5..8.
    void SetData(int value);
    TREVuSerialParity Parity() const;
    void SetParity(TREVuSerialParity value);
    TREVuSerialStop Stop() const;
    void SetStop(TREVuSerialStop value);
    TREVuHandShake HandShake() const;
    // Also sets the flow flags: hard for hsRTS_CTS, soft for hsXON_XOFF.
    void SetHandShake(TREVuHandShake value);
    bool HardFlow() const;
    // true selects hsRTS_CTS; false turns hsRTS_CTS into hsNenhum and leaves other handshakes.
    void SetHardFlow(bool value);
    bool SoftFlow() const;
    // true selects hsXON_XOFF; false turns hsXON_XOFF into hsNenhum and leaves other handshakes.
    void SetSoftFlow(bool value);
    // The settings that differ from the defaults, as "BAUD=4800 PARITY=E HANDSHAKE=RTS/CTS HARDFLOW".
    std::string ParamsString();
    // Restores the serial defaults, then applies the keys found anywhere in the text (any case,
    // with or without "=" and blanks); unknown words are ignored. Throws as SetBaud / SetData.
    void SetParamsString(std::string_view text);
    // Every setting in that form (OnlyException false) or only those off their defaults.
    std::string DeviceToString(bool OnlyException);
    // Copies the serial settings, the send parameters, ProcessMessages and the four hooks (not the port, the
    // time-out, the log or the document name).
    void Assign(const TREVuDevice& source);

    // --- Other settings ---

    // The job name of spooler prints; "TREVuDevice" (then kept) while empty.
    const std::string& NomeDocumento();
    void SetNomeDocumento(std::string value) { m_nomeDocumento = std::move(value); }
    // Whether waits of the device layer let the user interface handle its messages.
    bool ProcessMessages = true;
    // The log file; empty turns logging off.
    const std::string& ArqLOG() const noexcept { return m_arqLog; }
    void SetArqLOG(std::string path);
    bool TemArqLog() const noexcept { return !m_arqLog.empty(); }
    // Appends "-- dd/mm hh:nn:ss:zzz <text>" and CR LF to the log (in Windows-1252; with translate
    // control bytes are written as "[ESC]", "[LF]", "[200]"...). A failed write is ignored.
    void GravaLog(std::string_view text, bool translate = false) const;
    // Logs "<class>: <message>" of an exception the device is about to raise.
    void LogException(const std::exception& e) const;
    // Logs the exception, then raises it.
    template <class E>
    [[noreturn]] void DoException(const E& e) const
    {
        LogException(e);
        throw e;
    }

    // --- The transports ---

    TREVuDeviceSerial& Serial() const noexcept { return *m_serial; }
    TREVuDeviceTCP& Socket() const noexcept { return *m_tcp; }
    TREVuDeviceRaw& Raw() const noexcept { return *m_raw; }
    TREVuDeviceLPT& LPT() const noexcept { return *m_lpt; }
    // The transport of "DLL" ports with its four hooks (HookAtivar, HookDesativar,
    // HookEnviaString, HookLeString).
    TREVuDeviceHook& Hook() const noexcept { return *m_hook; }
    // The USB transport and its access object.
    TREVuDeviceWinUSB& USB() const noexcept { return *m_usb; }
    TREVuUSBWinDeviceAPI& WinUSB() const noexcept;
    // The Bluetooth transport (its adapter is BlueTooth().BlueTooth()).
    TREVuDeviceBlueTooth& BlueTooth() const noexcept { return *m_blueTooth; }
    // The transport the current port kind selects.
    TREVuDeviceClass& Transporte() const noexcept { return *m_active; }
    // Puts `transport` (which must belong to this device) in place of the one of kind `type` while
    // the device is inactive: drivers are tested on in-memory or fault-injecting transports this
    // way. A null transport restores the built-in one. Throws EREVuDeviceError while active.
    void SetTransporte(TREVuDeviceType type, std::unique_ptr<TREVuDeviceClass> transport);

private:
    TREVuDeviceClass* TransportOf(TREVuDeviceType type) const noexcept;
    // Runs f, logging any exception before it leaves the device.
    template <class F>
    decltype(auto) Guarded(F&& f);

    std::string m_porta;
    TREVuDeviceType m_deviceType = TREVuDeviceType::dtNenhum;
    bool m_ativo = false;
    int m_timeOutMs = 3000;
    int m_sendBytesCount = 0;
    int m_sendBytesInterval = 0;
    std::string m_nomeDocumento;
    std::string m_arqLog;
    std::string m_logPath;   // ArqLOG resolved to a local path
    TREVuPosImp m_posImp;

    std::unique_ptr<TREVuDeviceClass> m_base;
    std::unique_ptr<TREVuDeviceSerial> m_serial;
    std::unique_ptr<TREVuDeviceTCP> m_tcp;
    std::unique_ptr<TREVuDeviceLPT> m_lpt;
    std::unique_ptr<TREVuDeviceRaw> m_raw;
    std::unique_ptr<TREVuDeviceHook> m_hook;
    std::unique_ptr<TREVuDeviceWinUSB> m_usb;
    std::unique_ptr<TREVuDeviceBlueTooth> m_blueTooth;
    // Transports put in place of the built-in ones, by kind.
    std::unique_ptr<TREVuDeviceClass> m_replaced[9];
    TREVuDeviceClass* m_active = nullptr;
};

// A text with its control and non-ASCII bytes written readably, as the device log writes them:
// 27 "[ESC]", 10 "[LF]", 4 "[4]", 200 "[200]"; 32..126 unchanged.
std::string TranslateControlBytes(std::string_view bytes);
