#include "devices/transport/REVuDeviceWinUSB.h"

#include "devices/posprinter/REVuPosPrinter.h"
#include "devices/testing/FakePty.h"
#include "devices/testing/FakeUsbSysfs.h"
#include "devices/tests/DeviceTestSupport.h"
#include "devices/transport/REVuDevice.h"
#include "devices/transport/REVuDeviceSerial.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace usb_teste {

using devtest::MessageOf;
using devtest::TestDir;
using quelvar::testing::TFakeUsbSysfs;
using quelvar::testing::TPty;
using H = TREVuUSBHardwareType;

struct TIdCase {
    const char* vid;
    const char* pid;
    bool found;
    const char* vendor;
    const char* model;
    H kind;
    int protocol;
};

TEST(USBIDDataBase, TheBuiltInTableNamesTheKnownDevices)
{
    const TIdCase cases[] = {
        {"04b8", "0e03", true, "Epson", "TM-T20", H::htPOSPrinter, 1},
        {"20d1", "7007", true, "Dascom", "Elgin, I7", H::htPOSPrinter, 1},
        {"0a5f", "00d3", true, "Zebra", "GC420t", H::htLabelPrinter, 0},
        {"0525", "a4a7", true, "PLX Technology", "Tanca, TS-1000", H::htFiscal, 2},
        // Entries without kind, or without kind and protocol, read 0 for what is missing.
        {"067b", "2303", true, "Prolific", "USB-to-Serial Comm Port", H::htUnknown, 0},
        {"1753", "0b00", true, "Gertec", "G250", H::htUnknown, 0},
        {"04b8", "9999", true, "Epson", "", H::htUnknown, 0},
        {"1234", "5678", false, "", "", H::htUnknown, 0},
    };
    TREVuUSBIDDataBase db(TestDir() + "/nenhum.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vid) + "/" + c.pid);
        std::string vendor = "x", model = "x";
        int protocol = 99;
        H kind = H::htFiscal;
        EXPECT_EQ(db.FindDeviceByID(c.vid, c.pid, vendor, model, protocol, kind), c.found);
        EXPECT_EQ(vendor, c.vendor);
        EXPECT_EQ(model, c.model);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(protocol, c.protocol);
    }
    EXPECT_TRUE(db.Loaded());
}

TEST(USBIDDataBase, AFileBesideTheProgramReplacesTheWholeTable)
{
    const std::string file = TestDir() + "/REVuUSBID.ini";
    WriteFileBytes(file, "[Vendors]\r\n1234=Acme\r\n[1234]\r\n5678=Caixa;1;2\r\n");
    TREVuUSBIDDataBase db(file);
    std::string vendor, model;
    int protocol = 0;
    H kind = H::htUnknown;
    EXPECT_TRUE(db.FindDeviceByID("1234", "5678", vendor, model, protocol, kind));
    EXPECT_EQ(vendor + "|" + model, "Acme|Caixa");
    EXPECT_EQ(kind, H::htPOSPrinter);
    EXPECT_EQ(protocol, 2);
    EXPECT_FALSE(db.FindDeviceByID("04b8", "0e03", vendor, model, protocol, kind)) << "nothing of the built-in table";

    // Back to the built-in table when the name is cleared; a missing file is refused.
    db.SetFileName("");
    EXPECT_TRUE(db.FindDeviceByID("04b8", "0e03", vendor, model, protocol, kind));
    EXPECT_EQ(MessageOf([&] { db.SetFileName(TestDir() + "/falta.ini"); }),
              "Arquivo: " + TestDir() + "/falta.ini não encontrado");
}

TEST(USBIDDataBase, IDsThatAreNotHexadecimalAreRefused)
{
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"04G8", "0e03"}, "VendorID inválido [04G8]"},
        {{"04b8", "0e0z"}, "ProductID inválido [0e0z]"},
    };
    TREVuUSBIDDataBase db;
    TREVuUSBWinDeviceList list;
    for (const auto& [ids, message] : cases) {
        SCOPED_TRACE(message);
        std::string v, m;
        int p = 0;
        H k = H::htUnknown;
        EXPECT_EQ(MessageOf([&] { db.FindDeviceByID(ids.first, ids.second, v, m, p, k); }), message);
        EXPECT_EQ(MessageOf([&] { list.New(ids.first, ids.second); }), message);
    }
    EXPECT_EQ(list.Count(), 0) << "a refused device is not kept";
}

TEST(USBWinDevice, NamesComeFromTheTableOrTheSystemsFriendlyName)
{
    const struct {
        const char* vid;
        const char* pid;
        const char* friendly;
        const char* name;
    } cases[] = {
        {"04b8", "0e03", "", "Epson, TM-T20"},
        {"20d1", "7007", "", "Elgin, I7"},
        {"1234", "5678", "", "1234, 5678"},
        {"1234", "5678", "Impressora Caixa", "Impressora Caixa"},
        {"04b8", "0e03", "Epson TM-T20 Receipt (COM4)", "Epson TM-T20 Receipt (COM4)"},
        {"04b8", "0e03", "USB Printing Support", "Epson, TM-T20"},
        {"04b8", "0e03", "epson lower case", "Epson, TM-T20"},
    };
    TREVuUSBWinDeviceList list;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vid) + "/" + c.pid + " " + c.friendly);
        TREVuUSBWinDevice& d = list.New(c.vid, c.pid);
        d.FrendlyName = c.friendly;
        EXPECT_EQ(d.DeviceName(), c.name);
    }
}

// A tree with two receipt printers, to open by name, by path and as the first one.
struct TTwoPrinters {
    TFakeUsbSysfs tree{TestDir()};
    std::string epson = tree.AddPrinter("04b8", "0e03", "TM-T20");
    std::string bematech = tree.AddPrinter("0b1b", "0006", "MP-5100 TH");
    TREVuUSBWinDeviceAPI api;
    TTwoPrinters() { tree.Apontar(api); }
};

TEST(USBWinDeviceAPI, APortNamesTheFirstDeviceADeviceByTheStartOfItsNameOrAPath)
{
    TTwoPrinters t;
    const std::string outside = TestDir() + "/fora-da-lista";
    WriteFileBytes(outside, "");
    const struct {
        std::string port;
        int index;
        std::string node;
    } cases[] = {
        {"USB", 0, t.epson},
        {"usb:", 0, t.epson},
        {"USB:bematech", 1, t.bematech},
        {"USB:Epson, TM", 0, t.epson},
        {"USB:" + outside, -1, outside},
        {outside, -1, outside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        t.api.Connect(c.port);
        EXPECT_TRUE(t.api.Active());
        EXPECT_EQ(t.api.DeviceIndex(), c.index);
        EXPECT_EQ(t.api.InterfaceName(), c.port);
        t.api.SendData(c.port);
        t.api.Close();
        EXPECT_FALSE(t.api.Active());
        // Each open writes from the start of the node.
        EXPECT_EQ(ReadFileBytes(c.node).substr(0, c.port.size()), c.port);
    }
    EXPECT_EQ(t.api.DeviceList().Count(), 2) << "the list is made once";
}

TEST(USBWinDeviceAPI, NamesOfNothingAndClosedDevicesFailWithTheirMessages)
{
    TTwoPrinters t;
    TFakeUsbSysfs empty(TestDir() + "/vazia");
    TREVuUSBWinDeviceAPI none;
    empty.Apontar(none);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { t.api.Connect("USB:Daruma"); }, "Erro, dispositivo [USB:Daruma] não encontrado"},
        {[&] { none.Connect("USB"); }, "Nenhum dispositivo USB encontrado"},
        {[&] { none.Connect(TestDir() + "/sem-no"); }, "Erro 00000002 ao abrir o Porta USB " + TestDir() + "/sem-no"},
        {[&] { t.api.SendData("x"); }, "Dispositivo USB não está aberto"},
        {[&] { t.api.ReceivePacket(10); }, "Dispositivo USB não está aberto"},
        {[&] { t.api.SetDeviceIndex(2); }, "Dispositivo USB num: 2 não existe"},
    };
    t.api.FindUSBPrinters();
    for (const auto& [call, message] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(MessageOf(call), message);
    }
}

TEST(USBWinDeviceAPI, KnownDevicesAreFilteredByKindAndListedOnce)
{
    TFakeUsbSysfs tree(TestDir());
    tree.AddPrinter("04b8", "0e03", "TM-T20");      // a printer node, found again as a known device
    tree.AddDevice("1234", "5678", "Desconhecido"); // a vendor the table does not know
    tree.AddDevice("0a5f", "00d3", "GC420t");       // a label printer without printer node
    tree.AddDevice("0525", "a4a7", "TS-1000");      // SAT equipment
    const std::pair<H, std::vector<std::string>> cases[] = {
        {H::htUnknown, {"Epson, TM-T20", "Zebra, GC420t", "Tanca, TS-1000"}},
        {H::htPOSPrinter, {"Epson, TM-T20"}},
        {H::htFiscal, {"Epson, TM-T20", "Tanca, TS-1000"}},
    };
    for (const auto& [filtro, names] : cases) {
        SCOPED_TRACE(static_cast<int>(filtro));
        TREVuUSBWinDeviceAPI api;
        tree.Apontar(api);
        api.HardwareType = filtro;
        EXPECT_EQ(api.FindUSBPrinters(), static_cast<int>(names.size()));
        std::vector<std::string> got;
        for (int i = 0; i < api.DeviceList().Count(); ++i)
            got.push_back(api.DeviceList().GetItem(i).DeviceName());
        EXPECT_EQ(got, names);
    }
}

TEST(USBWinDeviceAPI, AnAdapterIsFoundByTheCOMPortItShowsWhateverItsNumber)
{
    TFakeUsbSysfs tree(TestDir());
    const std::string com17 = tree.AddSerialAdapter("067b", "2303", "Prolific USB-Serial");
    const std::string com7 = tree.AddSerialAdapter("04b8", "0202", "Epson USB Controller");
    // Tells the two apart: the COM7 adapter's entry has protocol 1, the COM17 one protocol 0.
    const struct {
        std::string port;
        int protocol;
        std::string portAfter;
    } cases[] = {
        {"COM7", 1, "COM7"},
        {"COM17", 0, "COM17"},
        {"COM1", -1, "COM1"},
        {"USB:Prolific USB-Serial (COM3)", 0, "COM17"},
        {"USB:Epson USB", 1, "COM7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        TREVuDevice dev;
        dev.Serial().NomesDispositivos = {{"COM17", com17}, {"COM7", com7}};
        tree.Apontar(dev.WinUSB());
        dev.SetPorta(c.port);
        H kind = H::htLabelPrinter;
        int protocol = -1;
        dev.DetectarTipoEProtocoloDispositivoUSB(kind, protocol);
        EXPECT_EQ(protocol, c.protocol < 0 ? 0 : c.protocol);
        EXPECT_EQ(kind, c.protocol < 0 ? H::htLabelPrinter : H::htUnknown) << "left alone when nothing matches";
        EXPECT_EQ(dev.Porta(), c.portAfter);
    }
}

TEST(USBWinDeviceAPI, AReadThatTimesOutReturnsWhatArrived)
{
    TFakeUsbSysfs tree(TestDir());
    const std::string node = tree.AddPrinter("04b8", "0e03", "TM-T20");
    TPty pty;
    std::filesystem::remove(node);
    std::filesystem::create_symlink(pty.Slave(), node);
    TREVuDevice dev;
    tree.Apontar(dev.WinUSB());
    dev.SetPorta("USB:Epson");
    ASSERT_EQ(dev.DeviceType(), TREVuDeviceType::dtUSB);
    dev.Ativar();
    TREVuUSBWinDeviceAPI& api = dev.WinUSB();

    pty.Write("abcd");
    EXPECT_EQ(api.ReceiveNumBytes(10, 300), "abcd");
    pty.Write("12\r\n34");
    EXPECT_EQ(dev.LeString(300, 0, "\r\n"), "12");
    EXPECT_EQ(dev.LeString(300, 0, "\r\n"), "") << "no terminator in time: nothing, the bytes kept";
    EXPECT_EQ(dev.LeString(300, 2, {}), "34");
    EXPECT_EQ(dev.LeString(100), "") << "a packet read that gets nothing is no failure";

    dev.SetSendBytesCount(2);
    dev.EnviaString("xyz");
    EXPECT_EQ(pty.Read(3), "xyz");
    dev.Desativar();
    EXPECT_FALSE(api.Active());
}

TEST(USBWinDeviceAPI, AcharPortasUSBListsEveryPrintingDevice)
{
    TTwoPrinters t;
    TREVuDevice dev;
    t.tree.Apontar(dev.WinUSB());
    TStringList list;
    dev.AcharPortasUSB(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "USB:Epson, TM-T20");
    EXPECT_EQ(list[1], "USB:Bematech, MP-5100 TH");
}

TEST(PosPrinterUSB, TheReceiptPrinterRefusesALabelPrinterAndTakesItsCommandSetFromTheTable)
{
    {
        TFakeUsbSysfs tree(TestDir() + "/etiqueta");
        tree.AddPrinter("0a5f", "00d3", "GC420t");
        TREVuPosPrinter pos;
        tree.Apontar(pos.Device().WinUSB());
        pos.SetPorta("USB");
        EXPECT_EQ(MessageOf([&] { pos.Ativar(); }), "Porta: USB não está conectada a uma Impressora");
        EXPECT_FALSE(pos.Ativo());
        EXPECT_FALSE(pos.Device().Ativo());
    }
    TFakeUsbSysfs tree(TestDir() + "/bematech");
    const std::string node = tree.AddPrinter("0b1b", "0006", "MP-5100 TH");
    TREVuPosPrinter pos;
    tree.Apontar(pos.Device().WinUSB());
    pos.SetPorta("USB:Bematech");
    pos.Ativar();
    EXPECT_EQ(pos.Modelo(), TREVuPosPrinterModelo::ppEscBematech);
    pos.Imprimir("Obrigado");
    pos.Desativar();
    EXPECT_NE(ReadFileBytes(node).find("Obrigado"), std::string::npos);
}

} // namespace usb_teste
