#include "devices/transport/REVuDeviceBlueTooth.h"

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

int PausaAposEnvioBlueTooth(size_t bytes)
{
    return std::max<int>(100, static_cast<int>(static_cast<long long>(bytes) * 1000 / 9600));
}

TREVuDeviceBlueTooth::TREVuDeviceBlueTooth(TREVuDevice* owner)
    : TREVuDeviceClass(owner), Aguardar([](int ms) { SleepMs(ms); }), m_blueTooth(NewBlueZAdapter())
{
}

TREVuDeviceBlueTooth::~TREVuDeviceBlueTooth()
{
    if (m_socket)
        m_socket->Close();
}

std::string TREVuDeviceBlueTooth::ClassName() const { return "TREVuDeviceBlueTooth"; }

void TREVuDeviceBlueTooth::SetBlueTooth(std::unique_ptr<TBluetoothAdapter> adapter)
{
    m_socket.reset();
    m_device.reset();
    m_blueTooth = adapter ? std::move(adapter) : NewBlueZAdapter();
}

bool TREVuDeviceBlueTooth::PedirPermissoes()
{
    m_permissao = true;
    return true;
}

void TREVuDeviceBlueTooth::PrepararAdaptador()
{
    if (!PedirPermissoes())
        throw EREVuDeviceError("Sem Permissão para acesso a Dispositivos BlueTooth");
    if (!m_blueTooth->Enabled())
        m_blueTooth->SetEnabled(true);
}

int TREVuDeviceBlueTooth::GetTimeOutMilissegundos()
{
    PrepararAdaptador();
    return m_blueTooth->HasManager() ? m_blueTooth->SocketTimeout() : 5000;
}

void TREVuDeviceBlueTooth::SetTimeOutMilissegundos(int value)
{
    PrepararAdaptador();
    if (m_blueTooth->HasManager())
        m_blueTooth->SetSocketTimeout(value);
}

void TREVuDeviceBlueTooth::AcharPortasBlueTooth(TStringList& list, bool TodasPortas)
{
    GravaLog("AcharPortasBlueTooth");
    PrepararAdaptador();
    const bool connected = m_blueTooth->Connected();
    GravaLog(connected ? "BlueTooth Conectado!" : "BlueTooth Desconetado!");
    if (!connected)
        return;
    if (const auto paired = m_blueTooth->PairedDevices())
        for (const auto& d : *paired)
            if (TodasPortas || IsPrinterDevice(d))
                list.Add("BTH:" + d.DeviceName);
}

bool TREVuDeviceBlueTooth::IsPrinterDevice(const TBluetoothDevice& device)
{
    return (device.ClassDevice & 0x600) == 0x600;
}

std::optional<TBluetoothDevice> TREVuDeviceBlueTooth::GetBluetoothDevice(const std::string& AName)
{
    PrepararAdaptador();
    if (const auto paired = m_blueTooth->PairedDevices())
        for (const auto& d : *paired)
            if (SameText(d.DeviceName.substr(0, AName.size()), AName))
                return d;
    return std::nullopt;
}

void TREVuDeviceBlueTooth::Conectar(const std::string& APorta, int ATimeOutMilissegundos)
{
    TREVuDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    if (!PedirPermissoes())
        throw EREVuDeviceError("Sem Permissão para acesso a Dispositivos BlueTooth");
    PrepararAdaptador();
    std::string name = APorta;
    if (StartsText("BTH:", name))
        name = name.substr(4);
    name = Trim(name);
    m_device = GetBluetoothDevice(name);
    if (!m_device)
        throw EREVuDeviceError("Dispositivo [" + APorta + "] não encontrado ou não pareado");
    SetTimeOutMilissegundos(ATimeOutMilissegundos);
    m_connectTimeout = ATimeOutMilissegundos > 0 ? ATimeOutMilissegundos : 5000;
    m_buffer.clear();
    AbrirSocket();
}

void TREVuDeviceBlueTooth::AbrirSocket()
{
    if (m_socket) {
        m_socket->Close();
        m_socket.reset();
    }
    auto socket = m_blueTooth->CreateClientSocket(*m_device, kBlueToothSerialPortUUID);
    if (!socket)
        throw EREVuDeviceError("Erro ao conectar com Dispositivo [" + m_device->DeviceName + "]");
    if (!socket->Connect(m_connectTimeout) || !socket->Connected())
        throw EREVuDeviceError("Erro ao conectar com Dispositivo [" + m_device->DeviceName + "]");
    m_socket = std::move(socket);
}

void TREVuDeviceBlueTooth::Reconectar()
{
    if (!m_device)
        return;
    if (m_socket)
        m_socket->Close();
    Aguardar(100);
    AbrirSocket();
}

void TREVuDeviceBlueTooth::Desconectar(bool)
{
    if (m_socket) {
        m_socket->Close();
        m_socket.reset();
    }
    m_permissao = false;
}

void TREVuDeviceBlueTooth::EnviaString(const std::string& AString)
{
    GravaLog("  TREVuDeviceBlueTooth.EnviaString");
    if (!m_socket)
        return;
    // Bytes go as they are: passing them through the code page and back leaves single-byte data
    // unchanged.
    for (int reconexoes = 0;; ++reconexoes) {
        try {
            m_socket->SendData(AString);
            Aguardar(PausaAposEnvioBlueTooth(AString.size()));
            return;
        } catch (const std::exception& e) {
            if (reconexoes >= 5 || LowerCase(e.what()).find("ioexception") == std::string::npos)
                throw;
        }
        Reconectar();
    }
}

std::string TREVuDeviceBlueTooth::LerPacote(int ms)
{
    if (!m_socket)
        return {};
    const long long deadline = SteadyMs() + ms;
    std::string out;
    do
        out += m_socket->ReceiveData(ms);
    while (out.empty() && SteadyMs() < deadline);
    return out;
}

std::string TREVuDeviceBlueTooth::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador)
{
    const int ms = ATimeOutMilissegundos > 0 ? ATimeOutMilissegundos : 5000;
    const long long deadline = SteadyMs() + ms;
    if (NumBytes > 0) {
        const size_t n = static_cast<size_t>(NumBytes);
        while (m_buffer.size() < n && SteadyMs() < deadline && m_socket)
            m_buffer += LerPacote(ms);
        std::string out = m_buffer.substr(0, n);
        m_buffer.erase(0, out.size());
        return out;
    }
    if (!Terminador.empty()) {
        size_t at;
        while ((at = m_buffer.find(Terminador)) == std::string::npos && SteadyMs() < deadline && m_socket)
            m_buffer += LerPacote(ms);
        if (at == std::string::npos)
            return {};
        std::string out = m_buffer.substr(0, at);
        m_buffer.erase(0, at + Terminador.size());
        return out;
    }
    // What a read up to a terminator kept is handed out first.
    if (!m_buffer.empty()) {
        std::string out;
        out.swap(m_buffer);
        return out;
    }
    return LerPacote(ms);
}
