#pragma once

#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDeviceClass.h"

#include <string>

// The host and the port of a "TCP:" port string: the host before the first ":" after "TCP:", the
// port (at most 5 characters) after it, "9100" when missing or empty.
struct TTCPAddress {
    std::string IP;
    std::string Porta;
};
TTCPAddress ParseTCPPort(const std::string& APorta);

// The transport of network ports ("TCP:host[:port]"): a TCP client connection, typically to a
// receipt printer on port 9100.
class TREVuDeviceTCP : public TREVuDeviceClass {
public:
    explicit TREVuDeviceTCP(TREVuDevice* owner);
    ~TREVuDeviceTCP() override;

    std::string ClassName() const override;
    // The connection time-out, also used for sends and as the read default.
    int GetTimeOutMilissegundos() override;
    void SetTimeOutMilissegundos(int value) override;
    int GetMaxSendBandwidth() override;
    void SetMaxSendBandwidth(int value) override;
    // Connects to the host and port of the port string within the time-out and discards what is
    // waiting. Throws EREVuSocketError for an unknown host, a refused or timed-out connection.
    void Conectar(const std::string& APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    int BytesParaLer() override;
    // Sends in chunks of the device's SendBytesCount; throws EREVuSocketError or EREVuTimeout.
    void EnviaString(const std::string& AString) override;
    void EnviaByte(unsigned char AByte) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string& Terminador) override;
    unsigned char LeByte(int ATimeOutMilissegundos) override;
    // After 1 ms, discards everything buffered or waiting; never throws.
    void Limpar() override;

    // The host and port of the last connection.
    const std::string& IP() const noexcept { return m_ip; }
    const std::string& PortaTCP() const noexcept { return m_portaTcp; }
    bool IsOpen() const noexcept { return m_socket.IsOpen(); }

private:
    TFdPort m_socket;
    std::string m_ip;
    std::string m_portaTcp;
    int m_timeout = 3000;
};
