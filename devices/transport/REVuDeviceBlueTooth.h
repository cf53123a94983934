#pragma once

#include "devices/transport/REVuBluetooth.h"
#include "devices/transport/REVuDeviceClass.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TStringList;

// The Serial Port Profile, the service portable printers take their bytes on.
inline constexpr const char* kBlueToothSerialPortUUID = "00001101-0000-1000-8000-00805F9B34FB";

// The pause after sending `bytes` bytes: about the time they need at 9600 bytes a second, never
// less than 100 ms.
int PausaAposEnvioBlueTooth(size_t bytes);

// The transport of "BTH:" + device name ports: a stream to the serial-port service of a paired
// device, typically a portable receipt printer.
class TREVuDeviceBlueTooth : public TREVuDeviceClass {
public:
    // Works on the system's adapter (BlueZ).
    explicit TREVuDeviceBlueTooth(TREVuDevice* owner);
    ~TREVuDeviceBlueTooth() override;

    std::string ClassName() const override;
    // Prepares the adapter; the framework's socket time-out (5000 without one).
    int GetTimeOutMilissegundos() override;
    void SetTimeOutMilissegundos(int value) override;
    // Sets the permission flag and answers true (the desktop needs no runtime permission).
    bool PedirPermissoes() override;
    // Finds the paired device whose name begins with the port's name (any case) and connects to
    // its serial-port service. Throws EREVuDeviceError "Sem Permissão para acesso a Dispositivos
    // BlueTooth", "Dispositivo [port] não encontrado ou não pareado" or "Erro ao conectar com
    // Dispositivo [name]".
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    // Closes the socket; no log line.
    void Desconectar(bool IgnorarErros = false) override;
    // Nothing without a socket. Sends, then pauses PausaAposEnvioBlueTooth; a link error
    // ("IOException") is retried after a reconnect, five times at most, the sixth reaching the caller.
    void EnviaString(const std::string& AString) override;
    // What arrived within the time-out (0: 5000 ms), never a time-out error.
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;

    // Appends "BTH:" + the name of every paired device (only printers unless TodasPortas).
    void AcharPortasBlueTooth(TStringList& list, bool TodasPortas);
    // Whether the class of device has the imaging bits printers report (mask 0x600).
    static bool IsPrinterDevice(const TBluetoothDevice& device);
    // The first paired device whose name begins with AName, ignoring case.
    std::optional<TBluetoothDevice> GetBluetoothDevice(const std::string& AName);

    // The adapter object; tests put a fake in its place with SetBlueTooth.
    TBluetoothAdapter& BlueTooth() const noexcept { return *m_blueTooth; }
    void SetBlueTooth(std::unique_ptr<TBluetoothAdapter> adapter);
    // The device chosen by the last Conectar, and the socket while connected (null otherwise).
    const std::optional<TBluetoothDevice>& BlueToothDevice() const noexcept { return m_device; }
    TBluetoothSocket* BlueToothSocket() const noexcept { return m_socket.get(); }
    // The pauses of the sends and reconnects (a sleep; tests record them).
    std::function<void(int ms)> Aguardar;

private:
    void PrepararAdaptador();
    void AbrirSocket();
    void Reconectar();
    std::string LerPacote(int ms);

    std::unique_ptr<TBluetoothAdapter> m_blueTooth;
    std::optional<TBluetoothDevice> m_device;
    std::unique_ptr<TBluetoothSocket> m_socket;
    std::string m_buffer;
    bool m_permissao = false;
    int m_connectTimeout = 5000;
};
