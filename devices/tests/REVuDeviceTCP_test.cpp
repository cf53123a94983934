#include "devices/transport/REVuDeviceTCP.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/transport/REVuDevice.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listener on 127.0.0.1 with an ephemeral port, playing a network printer.
class TListener {
public:
    TListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~TListener()
    {
        if (m_client >= 0)
            ::close(m_client);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Port() const { return m_port; }
    std::string PortString() const { return "TCP:127.0.0.1:" + std::to_string(m_port); }
    // Takes the connection the device made (it waits in the backlog).
    void Accept() { m_client = ::accept(m_fd, nullptr, nullptr); }
    void Send(const std::string& bytes) { ::send(m_client, bytes.data(), bytes.size(), 0); }
    std::string Receive(size_t count, int ms = 1000)
    {
        std::string out;
        const long long deadline = SteadyMs() + ms;
        while (out.size() < count && SteadyMs() < deadline) {
            pollfd p{m_client, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[4096];
                ssize_t n = ::recv(m_client, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                out.append(buf, static_cast<size_t>(n));
            }
        }
        return out;
    }
    // Hangs up on the device, as a printer switched off does.
    void HangUp()
    {
        ::close(m_client);
        m_client = -1;
    }

private:
    int m_fd = -1;
    int m_client = -1;
    int m_port = 0;
};

} // namespace

TEST(TCPPortString, GivesHostAndPortWith9100ByDefault)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"TCP:10.0.0.9", "10.0.0.9", "9100"},
        {"TCP:printer.local:4000", "printer.local", "4000"},
        {"TCP:10.0.0.9:", "10.0.0.9", "9100"},
        {"TCP:10.0.0.9:9100123", "10.0.0.9", "91001"},
        {"tcp:host:80:90", "host", "80:90"},
    };
    for (const auto& [port, ip, tcp] : cases) {
        const TTCPAddress a = ParseTCPPort(port);
        EXPECT_EQ(a.IP, ip) << port;
        EXPECT_EQ(a.Porta, tcp) << port;
    }
}

TEST(TCPTransport, BytesReachTheListenerAndRepliesAreRead)
{
    TListener printer;
    TREVuDevice dev;
    dev.SetPorta(printer.PortString());
    dev.SetSendBytesCount(4);
    dev.Ativar();
    printer.Accept();
    EXPECT_EQ(dev.Socket().IP(), "127.0.0.1");
    EXPECT_EQ(dev.Socket().PortaTCP(), std::to_string(printer.Port()));
    const std::string receipt("\x1B@CUPOM\n\x00\xFF\x1DV\x00", 13);
    dev.EnviaString(receipt);
    dev.EnviaByte(0x10);
    EXPECT_EQ(printer.Receive(receipt.size() + 1), receipt + "\x10");

    printer.Send("\x10\x04\x12" "ACK\r\nnext");
    EXPECT_EQ(dev.LeByte(500), 0x10);
    EXPECT_EQ(dev.LeString(500, 2), "\x04\x12");
    EXPECT_EQ(dev.LeString(500, 0, "\r\n"), "ACK");
    EXPECT_EQ(dev.LeString(500), "next");
    const long long start = SteadyMs();
    EXPECT_THROW(dev.LeString(150), EREVuTimeout);
    EXPECT_GE(SteadyMs() - start, 140);
    printer.Send("partial");
    EXPECT_THROW(dev.LeString(100, 20), EREVuTimeout);
    dev.Desativar();
    EXPECT_FALSE(dev.Socket().IsOpen());
}

TEST(TCPTransport, ConnectingDiscardsWhatThePrinterSentFirst)
{
    TListener printer;
    TREVuDevice dev;
    dev.SetPorta(printer.PortString());
    dev.Ativar();
    printer.Accept();
    printer.Send("greeting");
    SleepMs(30);
    EXPECT_EQ(dev.BytesParaLer(), 8);
    dev.Limpar();
    EXPECT_EQ(dev.BytesParaLer(), 0);
}

TEST(TCPTransport, ARefusedConnectionFailsAndIsLogged)
{
    const std::string log = devtest::OutputDir() + "/tcp.log";
    std::string port;
    {
        TListener gone;
        port = gone.PortString();
    }
    TREVuDevice dev;
    dev.SetArqLOG(log);
    dev.SetPorta(port);
    EXPECT_THROW(dev.Ativar(), EREVuSocketError);
    EXPECT_FALSE(dev.Ativo());
    bool logged = false;
    for (const auto& l : devtest::LogTexts(log))
        logged = logged || l.rfind("EREVuSocketError: Erro conectando a 127.0.0.1:", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST(TCPTransport, AClosedPeerFailsTheReadInsteadOfWaiting)
{
    TListener printer;
    TREVuDevice dev;
    dev.SetPorta(printer.PortString());
    dev.Ativar();
    printer.Accept();
    printer.HangUp();
    const long long start = SteadyMs();
    EXPECT_THROW(dev.LeString(2000), EREVuSocketError);
    EXPECT_LT(SteadyMs() - start, 1000);
}
