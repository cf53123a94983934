#include "devices/transport/REVuDeviceRaw.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/testing/FakeDeviceTransport.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using quelvar::testing::TFakeSpooler;

struct TPrinterCase {
    const char* port;
    std::vector<std::string> printers;
    const char* defaultPrinter;
    const char* printedOn;   // empty: fails with `error`
    const char* error;
};

TEST(SpoolerTransport, FindsThePrinterThePortNames)
{
    const TPrinterCase cases[] = {
        {"RAW:Kitchen", {"Caixa", "Kitchen"}, "", "Kitchen", ""},
        {"RAW:kitchen", {"Caixa", "Kitchen"}, "", "Kitchen", ""},
        {"Kitchen", {"Caixa", "Kitchen"}, "", "Kitchen", ""},
        {"RAW:*", {"Caixa", "Kitchen"}, "Kitchen", "Kitchen", ""},
        {"*", {"Caixa", "Kitchen"}, "Kitchen", "Kitchen", ""},
        {"*", {"Caixa", "Kitchen"}, "", "Caixa", ""},
        {"RAW:caixa", {"Kitchen", "\\\\frontdesk\\Caixa"}, "", "\\\\frontdesk\\Caixa", ""},
        {"RAW:Bar", {"Caixa", "Kitchen"}, "", "", "Impressora não encontrada [Bar]"},
        {"*", {}, "", "", "Erro Nenhuma impressora Padrão foi detectada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        TREVuDevice dev;
        auto spooler = std::make_shared<TFakeSpooler>();
        spooler->Names = c.printers;
        spooler->Default = c.defaultPrinter;
        dev.Raw().SetSpooler(spooler);
        dev.SetPorta(c.port);
        ASSERT_TRUE(dev.IsRawPort());
        if (!*c.printedOn) {
            EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }), c.error);
            EXPECT_FALSE(dev.Ativo());
            continue;
        }
        dev.Ativar();
        dev.EnviaString(std::string("\x1B@A\x00", 4));
        ASSERT_EQ(spooler->Jobs.size(), 1u);
        EXPECT_EQ(spooler->Jobs[0].Printer, c.printedOn);
        EXPECT_EQ(spooler->Jobs[0].Bytes, std::string("\x1B@A\x00", 4));
    }
}

TEST(SpoolerTransport, EachSendIsOneJobNamedAfterTheDocument)
{
    TREVuDevice dev;
    auto spooler = std::make_shared<TFakeSpooler>();
    spooler->Names = {"Caixa"};
    dev.Raw().SetSpooler(spooler);
    dev.SetPorta("RAW:Caixa");
    dev.Ativar();
    dev.EnviaString("first");
    dev.SetNomeDocumento("Pedido\r\n12");
    dev.EnviaString("second");
    ASSERT_EQ(spooler->Jobs.size(), 2u);
    EXPECT_EQ(spooler->Jobs[0].Document, "TREVuDevice");
    EXPECT_EQ(spooler->Jobs[1].Document, "Pedido12");
    spooler->RefuseJobs = true;
    EXPECT_THROW(dev.EnviaString("third"), EREVuDeviceError);
}

TEST(SpoolerTransport, WithoutPrintSupportActivationFails)
{
    TREVuDevice dev;
    auto spooler = std::make_shared<TFakeSpooler>();
    spooler->Available = false;
    dev.Raw().SetSpooler(spooler);
    dev.SetPorta("RAW:Caixa");
    EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }), "Erro Nenhuma impressora Padrão foi detectada");
    EXPECT_EQ(dev.Raw().GetLabelPrinterIndex("Caixa"), -1);
    TStringList list;
    dev.AcharPortasRAW(list);
    EXPECT_EQ(list.Count(), 0);
    // A bare name is then no printer, and a word of no kind.
    dev.SetPorta("Caixa");
    EXPECT_EQ(EnumName(dev.DeviceType()), "dtNenhum");
}

namespace {

// Stand-ins for the CUPS commands: lpstat lists PRINTERS (and DEFAULT); lp writes its arguments
// and its input into the folder.
struct TCupsStandIn {
    std::string dir = devtest::OutputDir();
    std::string lp = dir + "/lp";
    std::string lpstat = dir + "/lpstat";

    TCupsStandIn(const std::string& printers, const std::string& defaultPrinter, int lpExit = 0)
    {
        WriteScript(lpstat, "#!/bin/sh\n"
                            "case \"$1\" in\n"
                            "  -e) printf '" + printers + "' ;;\n"
                            "  -d) " + (defaultPrinter.empty() ? std::string("echo 'no system default destination'")
                                                               : "echo 'system default destination: " + defaultPrinter + "'") +
                            " ;;\n"
                            "esac\n");
        WriteScript(lp, "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir + "/args'\n"
                        "cat > '" + dir + "/job'\n"
                        "echo 'request id is X-1 (1 file(s))'\n"
                        "[ " + std::to_string(lpExit) + " -eq 0 ] || { echo 'lp: queue disabled' >&2; exit " +
                        std::to_string(lpExit) + "; }\n");
    }
    static void WriteScript(const std::string& path, const std::string& text)
    {
        WriteFileBytes(path, text);
        ::chmod(path.c_str(), 0755);
    }
};

} // namespace

TEST(CupsSpooler, ListsPrintersAndTheDefault)
{
    TCupsStandIn cups("Caixa accepting requests\\nCozinha\\n", "Cozinha");
    TCupsSpooler spooler(cups.lp, cups.lpstat);
    const auto printers = spooler.Printers();
    ASSERT_TRUE(printers.has_value());
    EXPECT_EQ(*printers, (std::vector<std::string>{"Caixa", "Cozinha"}));
    EXPECT_EQ(spooler.DefaultPrinter(), "Cozinha");
    TCupsStandIn none("", "");
    EXPECT_EQ(TCupsSpooler(none.lp, none.lpstat).DefaultPrinter(), "");
    EXPECT_FALSE(TCupsSpooler("lp", cups.dir + "/missing-lpstat").Printers().has_value());
}

TEST(CupsSpooler, ARawJobGoesThroughLpUnchanged)
{
    TCupsStandIn cups("Caixa\\nCozinha\\n", "");
    TREVuDevice dev;
    dev.Raw().SetSpooler(std::make_shared<TCupsSpooler>(cups.lp, cups.lpstat));
    dev.SetPorta("RAW:cozinha");
    dev.SetNomeDocumento("Pedido 12");
    dev.Ativar();
    std::string bytes("\x1B@Pedido 12\n\x00\xFF\x1DV\x00", 17);
    bytes += std::string(70000, 'x');   // more than a pipe holds
    dev.EnviaString(bytes);
    EXPECT_EQ(ReadFileBytes(cups.dir + "/job"), bytes);
    EXPECT_EQ(ReadFileBytes(cups.dir + "/args"), "-d\nCozinha\n-t\nPedido 12\n-o\nraw\n");
}

TEST(CupsSpooler, ARefusedJobFailsWithTheQueueMessage)
{
    TCupsStandIn cups("Caixa\\n", "Caixa", 1);
    TCupsSpooler spooler(cups.lp, cups.lpstat);
    EXPECT_EQ(devtest::MessageOf([&] { spooler.Submit("Caixa", "Cupom", "x"); }),
              "Erro enviando o documento para a impressora [Caixa]: lp: queue disabled");
}
