#include "devices/transport/REVuDeviceSerial.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/testing/FakePty.h"
#include "devices/transport/DevicePort.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <deque>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using quelvar::testing::TPty;

// A device on COM7, which is the slave of a pseudo-terminal.
struct TSerialFixture : ::testing::Test {
    TPty pty;
    TREVuDevice dev;
    void SetUp() override
    {
        dev.Serial().NomesDispositivos["COM7"] = pty.Slave();
        dev.SetPorta("com7");
    }
};

} // namespace

TEST(SerialDeviceNames, ComeFromAliasesOrTheSystemNames)
{
    const std::map<std::string, std::string> aliases = {{"COM3", "/dev/ttyUSB0"}};
    const std::pair<const char*, const char*> cases[] = {
        {"COM3", "/dev/ttyUSB0"}, {"\\\\.\\COM3", "/dev/ttyUSB0"}, {"COM1", "/dev/ttyS0"},
        {"\\\\.\\COM12", "/dev/ttyS11"}, {"/dev/ttyACM0", "/dev/ttyACM0"}, {"COMX", "COMX"},
    };
    for (const auto& [port, device] : cases)
        EXPECT_EQ(ResolveSerialDevice(port, aliases), device) << port;
}

TEST_F(TSerialFixture, BytesGoThroughThePseudoTerminalUnchanged)
{
    dev.Ativar();
    ASSERT_TRUE(dev.Ativo());
    const std::string bytes("\x1B@Linha 1\nLinha 2\r\n\x00\xFF\x1DV\x01", 25);
    dev.EnviaString(bytes);
    EXPECT_EQ(pty.Read(bytes.size()), bytes);
    dev.EnviaByte(0x10);
    EXPECT_EQ(pty.Read(1), "\x10");
}

TEST_F(TSerialFixture, ReadsByCountTerminatorOrPacketWithinTheirTimeOut)
{
    dev.Ativar();
    pty.Write("12345\r\nrest");
    EXPECT_EQ(dev.LeString(500, 0, "\r\n"), "12345");
    EXPECT_EQ(dev.BytesParaLer(), 4);
    EXPECT_EQ(dev.LeString(500, 4), "rest");
    pty.Write("P");
    EXPECT_EQ(dev.LeByte(500), 'P');
    pty.Write("packet");
    SleepMs(20);
    EXPECT_EQ(dev.LeString(500), "packet");

    struct TTimeoutCase {
        const char* waiting;
        int numBytes;
        const char* terminator;
    };
    const TTimeoutCase timeouts[] = {{"", 0, ""}, {"ab", 3, ""}, {"no end", 0, "\x03"}, {"", 1, ""}};
    for (const auto& t : timeouts) {
        SCOPED_TRACE(std::string("waiting \"") + t.waiting + "\" count " + std::to_string(t.numBytes));
        dev.Limpar();
        pty.Write(t.waiting);
        const long long start = SteadyMs();
        EXPECT_THROW(dev.LeString(150, t.numBytes, t.terminator), EREVuTimeout);
        const long long took = SteadyMs() - start;
        EXPECT_GE(took, 140);
        EXPECT_LT(took, 1000);
    }
}

TEST_F(TSerialFixture, LimparDropsWhatIsWaiting)
{
    dev.Ativar();
    pty.Write("stale reply");
    SleepMs(20);
    dev.Limpar();
    EXPECT_EQ(dev.BytesParaLer(), 0);
    pty.Write("fresh");
    EXPECT_EQ(dev.LeString(500, 5), "fresh");
}

TEST_F(TSerialFixture, SendsInChunksWithThePauseAfterEach)
{
    const std::string log = devtest::OutputDir() + "/serial.log";
    dev.SetArqLOG(log);
    dev.SetSendBytesCount(10);
    dev.SetSendBytesInterval(5);
    dev.Ativar();
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    dev.EnviaString(text);
    EXPECT_EQ(pty.Read(text.size()), text);
    std::vector<std::string> sends;
    for (const auto& l : devtest::LogTexts(log))
        if (l.rfind("  BytesToSend:", 0) == 0 || l.rfind("  Sleep(", 0) == 0)
            sends.push_back(l);
    const std::vector<std::string> expected = {"  BytesToSend:10", "  Sleep(5)", "  BytesToSend:10", "  Sleep(5)",
                                               "  BytesToSend:5", "  Sleep(5)"};
    EXPECT_EQ(sends, expected);
}

struct TChunkFaultCase {
    const char* name;
    std::vector<size_t> writes;   // what each write call manages to write
    bool fails;
    size_t delivered;
};

TEST(SerialSend, TenWritesInARowWithoutProgressEndTheSend)
{
    const TChunkFaultCase cases[] = {
        {"all at once", {10, 10, 5}, false, 25},
        {"nine failures then success", {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 5}, false, 25},
        {"ten failures after a chunk went out", {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 10},
        {"partial writes are progress", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 10, 5}, false, 25},
        {"failures apart are not in a row", {0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 5}, false, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TREVuDevice dev;
        std::deque<size_t> script(c.writes.begin(), c.writes.end());
        std::string delivered;
        const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXY";
        auto write = [&](std::string_view chunk) {
            size_t n = script.empty() ? 0 : std::min(script.front(), chunk.size());
            if (!script.empty())
                script.pop_front();
            delivered += chunk.substr(0, n);
            return n;
        };
        std::string msg;
        try {
            SendInChunks(dev.Serial(), text, 10, 0, 10, write);
        } catch (const EREVuDeviceError& e) {
            msg = e.Message();
        }
        EXPECT_EQ(!msg.empty(), c.fails) << msg;
        EXPECT_EQ(delivered, text.substr(0, c.delivered));
    }
}

TEST_F(TSerialFixture, SettingsReachTheOpenLine)
{
    dev.Ativar();
    int probe = ::open(pty.Slave().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    struct TLineCase {
        const char* params;
        speed_t speed;
        tcflag_t cflagSet;
        tcflag_t cflagClear;
        tcflag_t iflagSet;
    };
    // A pseudo-terminal keeps neither parity nor data bits, so those are not checked here.
    const TLineCase cases[] = {
        {"BAUD=19200 PARITY=E STOP=2", B19200, CSTOPB, CRTSCTS, 0},
        {"BAUD=4800 DATA=7 PARITY=O", B4800, 0, CSTOPB, 0},
        {"BAUD=115200 HANDSHAKE=RTS/CTS", B115200, CRTSCTS, CSTOPB, 0},
        {"SOFTFLOW", B9600, 0, CRTSCTS, IXON | IXOFF},
        {"", B9600, 0, CSTOPB | CRTSCTS, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        dev.SetParamsString(c.params);
        termios t{};
        ASSERT_EQ(::tcgetattr(probe, &t), 0);
        EXPECT_EQ(::cfgetospeed(&t), c.speed);
        EXPECT_EQ(t.c_cflag & c.cflagSet, c.cflagSet);
        EXPECT_EQ(t.c_cflag & c.cflagClear, 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.iflagSet);
        // Raw: no echo, no line editing, no newline translation.
        EXPECT_EQ(t.c_lflag & (ECHO | ICANON), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
    ::close(probe);
}

TEST_F(TSerialFixture, OnLineTestFollowsTheHandshake)
{
    EXPECT_FALSE(dev.Serial().EmLinha(100));   // closed
    dev.Ativar();
    long long start = SteadyMs();
    EXPECT_TRUE(dev.EmLinha(5));   // no handshake: at once
    EXPECT_LT(SteadyMs() - start, 100);
    // A pseudo-terminal has no CTS line: with RTS/CTS it is never ready.
    dev.SetHandShake(TREVuHandShake::hsRTS_CTS);
    start = SteadyMs();
    EXPECT_FALSE(dev.Serial().EmLinha(120));
    EXPECT_GE(SteadyMs() - start, 110);
}

TEST_F(TSerialFixture, MissingOrBusyPortsFailToOpen)
{
    dev.Ativar();
    // A second device on the same line finds it in use.
    TREVuDevice other;
    other.Serial().NomesDispositivos["COM2"] = pty.Slave();
    other.SetPorta("COM2");
    EXPECT_NE(devtest::MessageOf([&] { other.Ativar(); }).find("Porta COM2 em uso"), std::string::npos);
    EXPECT_FALSE(other.Ativo());

    TREVuDevice missing;
    missing.Serial().NomesDispositivos["COM9"] = "/nonexistent/ttyX";
    missing.SetPorta("COM9");
    EXPECT_EQ(devtest::MessageOf([&] { missing.Ativar(); }), "Porta COM9 não encontrada");
    missing.SetPorta("COM250");
    EXPECT_EQ(devtest::MessageOf([&] { missing.Ativar(); }), "Porta COM250 não encontrada");
    EXPECT_FALSE(missing.Ativo());
    EXPECT_FALSE(missing.Serial().IsOpen());
}

TEST(SerialDiscovery, ListsFreePortsAndSkipsMissingAndBusyOnes)
{
    TPty free1, busy, free2;
    TREVuDevice holder;
    holder.Serial().NomesDispositivos["COM1"] = busy.Slave();
    holder.SetPorta("COM1");
    holder.Ativar();

    TREVuDevice dev;
    auto& names = dev.Serial().NomesDispositivos;
    names["COM1"] = free1.Slave();
    names["COM2"] = "/nonexistent/tty2";
    names["COM3"] = busy.Slave();
    names["COM4"] = free2.Slave();
    names["COM5"] = "/nonexistent/tty5";
    TStringList list;
    dev.AcharPortasSeriais(list, 5);
    ASSERT_EQ(list.Count(), 2) << list.Text();
    EXPECT_EQ(list[0], "COM1");
    EXPECT_EQ(list[1], "COM4");
}
