#pragma once

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDeviceClass.h"

#include <map>
#include <string>

class TStringList;

// The local device a serial port string names: an alias set for it when there is one ("COM3" ->
// "/dev/ttyUSB0"), else "COMn" and "\\.\COMn" give "/dev/ttyS<n-1>" and a "/dev/..." path is
// itself. Aliases are keyed in upper case.
std::string ResolveSerialDevice(const std::string& port, const std::map<std::string, std::string>& aliases);

// The transport of serial ports. It also keeps the device's serial settings, whatever kind of port
// is selected; setting writes while the port is open reconfigure it at once.
class TREVuDeviceSerial : public TREVuDeviceClass {
public:
    explicit TREVuDeviceSerial(TREVuDevice* owner);
    ~TREVuDeviceSerial() override;

    std::string ClassName() const override;
    int GetMaxSendBandwidth() override;
    void SetMaxSendBandwidth(int value) override;
    int GetTimeOutMilissegundos() override;
    void SetTimeOutMilissegundos(int value) override;
    // Opens the device behind the port (locked against other programs), configures and purges it.
    // Throws EREVuSerialError "Porta COMn não encontrada" for a missing device, the system's
    // message for others; the port is left closed.
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    // False when closed; with hsRTS_CTS or hsDTR_DSR waits (polling every 10 ms) for CTS or DSR;
    // otherwise true at once.
    bool EmLinha(int ATimeOutMilissegundos) override;
    int BytesParaLer() override;
    // Sends in chunks of the device's SendBytesCount; throws EREVuDeviceError after 10 writes in a
    // row that made no progress.
    void EnviaString(const std::string& AString) override;
    void EnviaByte(unsigned char AByte) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;
    unsigned char LeByte(int ATimeOutMilissegundos) override;
    // Flushes both directions of the line and empties the read buffer.
    void Limpar() override;

    // Applies the settings to the open port (raw mode, rate, bits, parity, stop, flow) and raises
    // RTS or DTR for those handshakes; does nothing while closed.
    void ConfigurarSerial();
    // Restores the default settings (9600 8N1, no handshake) without reconfiguring.
    void ValoresPadroes();
    // The settings in their text form (see TREVuDevice::ParamsString); with ApenasExcecoes only
    // those that differ from the defaults.
    std::string ParametrosSerial(bool ApenasExcecoes);
    // Appends "COMn" for n = 1..UltimaPorta whose device exists, opens and is not in use.
    void AcharPortasSeriais(TStringList& list, int UltimaPorta);
    bool IsOpen() const noexcept { return m_port.IsOpen(); }

    // The settings, validated and logged by TREVuDevice; the setters here only store and
    // reconfigure.
    int Baud = 9600;
    int Data = 8;
    char Parity = 'N';   // N, O, E, M or S
    int Stop = 0;        // 0, 1, 2: one, one and a half, two stop bits
    TREVuHandShake HandShake = TREVuHandShake::hsNenhum;
    bool HardFlow = false;
    bool SoftFlow = false;
    // Local devices for port names, keyed in upper case ("COM7" -> "/dev/ttyUSB0").
    std::map<std::string, std::string> NomesDispositivos;

private:
    TFdPort m_port;
    int m_timeout = 3000;
    int m_maxBandwidth = 0;
};
