#include "devices/transport/REVuDeviceLPT.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/transport/REVuDevice.h"

#include <gtest/gtest.h>

TEST(FileTransport, GathersTheSendsOfOneActivationAndStartsEmptyAtTheNext)
{
    const std::string dir = devtest::OutputDir();
    const std::string path = dir + "/cupom.txt";
    WriteFileBytes(path, "left from yesterday");
    const std::string ports[] = {path, "FILE:" + path, "file:" + path};
    for (const std::string& port : ports) {
        SCOPED_TRACE(port);
        TREVuDevice dev;
        dev.SetPorta(port);
        ASSERT_TRUE(dev.IsTXTFilePort());
        dev.Ativar();
        EXPECT_EQ(ReadFileBytes(path), "");
        dev.EnviaString("linha 1\r\n");
        dev.EnviaString(std::string("\x1B@\x00", 3));
        dev.Desativar();
        EXPECT_EQ(ReadFileBytes(path), std::string("linha 1\r\n\x1B@\x00", 12));
    }
}

TEST(FileTransport, AFileThatCannotBeOpenedFailsAtActivation)
{
    const std::string dir = devtest::OutputDir();
    TREVuDevice dev;
    dev.SetPorta("FILE:" + dir + "/no/such/folder/out.prn");
    const std::string msg = devtest::MessageOf([&] { dev.Ativar(); });
    EXPECT_EQ(msg.rfind("EREVuStreamError: Não foi possível abrir " + dir + "/no/such/folder/out.prn", 0), 0u) << msg;
    EXPECT_FALSE(dev.Ativo());
}

TEST(ParallelTransport, RewritesTheDeviceAndNeverCreatesIt)
{
    const std::string dir = devtest::OutputDir();
    const std::string lp = dir + "/lp0";
    TREVuDevice dev;
    dev.LPT().NomesDispositivos["LPT1"] = lp;
    dev.SetPorta("lpt1");
    ASSERT_TRUE(dev.IsParallelPort());
    // Missing device: text mode names the class, stream mode says the port is not reachable.
    EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }).rfind("EREVuStreamError: Não foi possível abrir " + lp, 0), 0u);
    dev.LPT().UsarStream = true;
    EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }), "Porta LPT1 não acessível");
    EXPECT_FALSE(FileExists(lp));

    WriteFileBytes(lp, "old");
    dev.LPT().UsarStream = false;
    dev.Ativar();
    dev.EnviaString("first");
    dev.EnviaString("second");
    EXPECT_EQ(ReadFileBytes(lp), "second");
    EXPECT_EQ(ResolveParallelDevice("LPT2", {}), "/dev/lp1");
}

TEST(ParallelTransport, TheSendingThreadWritesBlocksOf256)
{
    const std::string dir = devtest::OutputDir();
    const std::string path = dir + "/thread.txt";
    const std::string log = dir + "/thread.log";
    TREVuDevice dev;
    dev.SetArqLOG(log);
    dev.SetPorta(path);
    dev.Ativar();
    dev.LPT().UsarThread = true;
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += static_cast<char>('A' + i % 26);
    dev.EnviaString(text);
    EXPECT_EQ(dev.LPT().BytesSent(), 768);
    EXPECT_EQ(ReadFileBytes(path), text);
    std::vector<std::string> blocks;
    for (const auto& l : devtest::LogTexts(log))
        if (l.rfind("  BytesToSend:", 0) == 0)
            blocks.push_back(l);
    EXPECT_EQ(blocks, (std::vector<std::string>{"  BytesToSend:256", "  BytesToSend:256", "  BytesToSend:88"}));
    EXPECT_TRUE(devtest::Contains(devtest::LogTexts(log), "  TREVuDeviceLPT.EnviaString  - UsarThread"));
}
