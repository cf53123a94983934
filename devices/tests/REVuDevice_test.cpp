#include "devices/transport/REVuDevice.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/testing/FakeDeviceTransport.h"
#include "devices/transport/REVuDeviceRaw.h"
#include "devices/transport/REVuDeviceSerial.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

using quelvar::testing::TFakeDeviceTransport;
using quelvar::testing::TFaultyDeviceTransport;
using quelvar::testing::TFakeSpooler;
using T = TREVuDeviceType;

namespace {

// A device whose print queue holds two printers, so bare printer names are recognised.
std::shared_ptr<TFakeSpooler> GiveSpooler(TREVuDevice& dev)
{
    auto spooler = std::make_shared<TFakeSpooler>();
    spooler->Names = {"Kitchen", "EPSON TM-T20"};
    dev.Raw().SetSpooler(spooler);
    return spooler;
}

// Puts an in-memory transport in place of the base one and returns it (owned by the device).
TFakeDeviceTransport& GiveFake(TREVuDevice& dev, T type)
{
    auto fake = std::make_unique<TFakeDeviceTransport>(&dev);
    TFakeDeviceTransport& ref = *fake;
    dev.SetTransporte(type, std::move(fake));
    return ref;
}

} // namespace

struct TPortCase {
    const char* port;
    const char* stored;
    T type;
};

std::ostream& operator<<(std::ostream& os, const TPortCase& c) { return os << "port \"" << c.port << "\""; }

class PortStrings : public ::testing::TestWithParam<TPortCase> {};

TEST_P(PortStrings, GiveTheKindAndTheStoredForm)
{
    const TPortCase& c = GetParam();
    TREVuDevice dev;
    GiveSpooler(dev);
    dev.SetPorta(c.port);
    EXPECT_EQ(dev.Porta(), c.stored);
    EXPECT_EQ(EnumName(dev.DeviceType()), EnumName(c.type));
    EXPECT_EQ(EnumName(dev.DeduzirTipoPorta(c.stored)), EnumName(c.type));
}

INSTANTIATE_TEST_SUITE_P(Table, PortStrings, ::testing::Values(
    TPortCase{"tcp:10.0.0.5", "tcp:10.0.0.5", T::dtTCP},
    TPortCase{"TCP:printer.local:4000", "TCP:printer.local:4000", T::dtTCP},
    TPortCase{"Com3", "COM3", T::dtSerial},
    TPortCase{"  com12 ", "COM12", T::dtSerial},
    TPortCase{"\\\\.\\COM12", "\\\\.\\COM12", T::dtSerial},
    TPortCase{"/dev/ttyUSB0", "/dev/ttyUSB0", T::dtSerial},
    TPortCase{"/dev/pts/3", "/dev/pts/3", T::dtSerial},
    TPortCase{"lpt1", "LPT1", T::dtParallel},
    TPortCase{"/dev/usb/lp0", "/dev/usb/lp0", T::dtParallel},
    TPortCase{"raw:Kitchen", "raw:Kitchen", T::dtRawPrinter},
    TPortCase{"*", "*", T::dtRawPrinter},
    TPortCase{"Kitchen", "Kitchen", T::dtRawPrinter},
    TPortCase{"epson tm-t20", "epson tm-t20", T::dtRawPrinter},
    TPortCase{"C:\\Temp\\cupom.txt", "C:\\Temp\\cupom.txt", T::dtFile},
    TPortCase{"saida.TXT", "saida.TXT", T::dtFile},
    TPortCase{"file:/tmp/out.prn", "file:/tmp/out.prn", T::dtFile},
    TPortCase{"\\\\server\\share", "\\\\server\\share", T::dtFile},
    TPortCase{"/var/spool/out.prn", "/var/spool/out.prn", T::dtFile},
    TPortCase{"DLL:EPSON", "DLL:EPSON", T::dtHook},
    TPortCase{"USB:Epson, TM-T20", "USB:Epson, TM-T20", T::dtUSB},
    TPortCase{"\\\\?\\usb#vid_04b8&pid_0e15", "\\\\?\\usb#vid_04b8&pid_0e15", T::dtUSB},
    TPortCase{"BTH:Impressora", "BTH:Impressora", T::dtBlueTooth},
    TPortCase{"NULL", "NULL", T::dtNenhum},
    TPortCase{"nullport", "nullport", T::dtNenhum},
    TPortCase{"whatever", "whatever", T::dtNenhum},
    TPortCase{"", "", T::dtNenhum}));

struct TActivateCase {
    const char* port;
    const char* error;   // empty: activates
};

TEST(DevicePort, ActivatesOnlyAPortOfSomeKindOrNull)
{
    const TActivateCase cases[] = {
        {"", "Porta não definida"},
        {"whatever", "Porta não definida"},
        {"NULL", ""},
        {"null:anything", ""},
        {"TCP:10.0.0.9", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        TREVuDevice dev;
        TFakeDeviceTransport& tcp = GiveFake(dev, T::dtTCP);
        dev.SetPorta(c.port);
        EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }), *c.error ? c.error : "(nothing thrown)");
        EXPECT_EQ(dev.Ativo(), !*c.error);
        if (dev.Ativo() && dev.IsTCPPort()) {
            EXPECT_EQ(tcp.Connects, 1);
        }
        // The null port takes every send and reads nothing.
        if (dev.Ativo() && dev.DeviceType() == T::dtNenhum) {
            dev.EnviaString("anything");
            EXPECT_EQ(dev.LeString(10), "");
        }
        dev.Desativar();
        EXPECT_FALSE(dev.Ativo());
    }
}

TEST(DevicePort, CannotChangeWhileActiveButTheSameValueIsAccepted)
{
    TREVuDevice dev;
    TFakeDeviceTransport& fake = GiveFake(dev, T::dtTCP);
    dev.SetPorta("TCP:10.0.0.9");
    dev.Ativar();
    dev.SetPorta("TCP:10.0.0.9");
    EXPECT_EQ(devtest::MessageOf([&] { dev.SetPorta("COM1"); }), "Não é possível mudar a Porta com o Dispositivo Ativo");
    EXPECT_EQ(dev.Porta(), "TCP:10.0.0.9");
    dev.SetAtivo(false);
    EXPECT_EQ(fake.Disconnects, 1);
    dev.SetPorta("COM1");
    EXPECT_TRUE(dev.IsSerialPort());
}

TEST(DevicePort, AFailedConnectionLeavesTheDeviceInactive)
{
    TREVuDevice dev;
    auto faulty = std::make_unique<TFaultyDeviceTransport>(&dev, 0);
    faulty->RefuseConnect = true;
    dev.SetTransporte(T::dtSerial, std::move(faulty));
    dev.SetPorta("COM4");
    EXPECT_EQ(devtest::MessageOf([&] { dev.Ativar(); }), "Porta COM4 não encontrada");
    EXPECT_FALSE(dev.Ativo());
}

struct TKindCase {
    const char* port;
    T type;
    bool accepted;
};

TEST(DevicePort, KindMustAgreeWithThePort)
{
    const TKindCase cases[] = {
        {"C:\\Temp\\a.txt", T::dtSerial, true},
        {"COM1", T::dtFile, true},
        {"COM1", T::dtTCP, false},
        {"COM1", T::dtParallel, true},
        {"COM1", T::dtNenhum, true},
        {"TCP:1.2.3.4", T::dtRawPrinter, false},
        {"RAW:Kitchen", T::dtRawPrinter, true},
        {"DLL:X", T::dtHook, true},
        {"DLL:X", T::dtUSB, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " as " + EnumName(c.type));
        TREVuDevice dev;
        GiveSpooler(dev);
        dev.SetPorta(c.port);
        const T before = dev.DeviceType();
        const std::string msg = devtest::MessageOf([&] { dev.SetDeviceType(c.type); });
        if (c.accepted) {
            EXPECT_EQ(msg, "(nothing thrown)");
            EXPECT_EQ(EnumName(dev.DeviceType()), EnumName(c.type));
        } else {
            EXPECT_EQ(msg, "Tipo de dispositivo informado não condiz com o valor da Porta");
            EXPECT_EQ(EnumName(dev.DeviceType()), EnumName(before));
        }
    }
}

TEST(DevicePort, SelectsTheTransportOfItsKind)
{
    TREVuDevice dev;
    GiveSpooler(dev);
    const std::pair<const char*, std::string> cases[] = {
        {"COM1", "TREVuDeviceSerial"}, {"TCP:1.2.3.4", "TREVuDeviceTCP"}, {"RAW:Kitchen", "TREVuDeviceRaw"},
        {"LPT1", "TREVuDeviceLPT"},    {"a.txt", "TREVuDeviceLPT"},       {"NULL", "TREVuDeviceClass"},
    };
    for (const auto& [port, cls] : cases) {
        dev.SetPorta(port);
        EXPECT_EQ(dev.Transporte().ClassName(), cls) << port;
    }
}

TEST(DeviceTransport, NeedsTheDeviceAsOwner)
{
    EXPECT_EQ(devtest::MessageOf([] { TREVuDeviceClass t(nullptr); }), "Dono de TREVuDeviceClass deve ser TREVuDevice");
}

struct TTimeOutCase {
    bool seconds;   // written through TimeOut, else TimeOutMilissegundos
    int value;
    int ms;
    int s;
};

TEST(DeviceTimeOut, SecondsAndMillisecondsAreOneValue)
{
    const TTimeOutCase cases[] = {
        {true, 0, 1000, 1}, {true, -5, 1000, 1}, {true, 7, 7000, 7},
        {false, 1500, 1500, 1}, {false, 999, 999, 1}, {false, 2999, 2999, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.seconds ? "TimeOut := " : "TimeOutMilissegundos := ") + std::to_string(c.value));
        TREVuDevice dev;
        if (c.seconds)
            dev.SetTimeOut(c.value);
        else
            dev.SetTimeOutMilissegundos(c.value);
        EXPECT_EQ(dev.TimeOutMilissegundos(), c.ms);
        EXPECT_EQ(dev.TimeOut(), c.s);
    }
}

TEST(DeviceTimeOut, ReadsAndOnlineTestUseTheirDefaults)
{
    TREVuDevice dev;
    TFakeDeviceTransport& fake = GiveFake(dev, T::dtTCP);
    dev.SetPorta("TCP:1.2.3.4");
    dev.SetTimeOutMilissegundos(2500);
    dev.Ativar();
    fake.Reply("ABC");
    EXPECT_EQ(dev.LeString(0, 1), "A");
    EXPECT_EQ(fake.LastTimeOut, 2500);
    EXPECT_EQ(dev.LeByte(-1), 'B');
    EXPECT_EQ(fake.LastTimeOut, 2500);
    EXPECT_EQ(dev.LeString(40), "C");
    EXPECT_EQ(fake.LastTimeOut, 40);
    EXPECT_TRUE(dev.EmLinha(0));
    EXPECT_EQ(fake.LastTimeOut, 1000);
    fake.Online = false;
    EXPECT_FALSE(dev.EmLinha(3));
    EXPECT_EQ(fake.LastTimeOut, 3000);
    EXPECT_THROW(dev.LeString(10), EREVuTimeout);
}

struct TParamsCase {
    const char* text;
    int baud;
    int data;
    TREVuSerialParity parity;
    TREVuSerialStop stop;
    TREVuHandShake handshake;
    bool hard;
    bool soft;
    const char* readBack;
};

std::ostream& operator<<(std::ostream& os, const TParamsCase& c) { return os << "ParamsString \"" << c.text << "\""; }

class SerialParams : public ::testing::TestWithParam<TParamsCase> {};

TEST_P(SerialParams, AreReadFromTheirTextAndReadBack)
{
    using P = TREVuSerialParity;
    const TParamsCase& c = GetParam();
    TREVuDevice dev;
    // Settings from before must not survive a write of the text.
    dev.SetBaud(1200);
    dev.SetParity(P::pOdd);
    dev.SetHandShake(TREVuHandShake::hsDTR_DSR);
    dev.SetParamsString(c.text);
    EXPECT_EQ(dev.Baud(), c.baud);
    EXPECT_EQ(dev.Data(), c.data);
    EXPECT_EQ(EnumName(dev.Parity()), EnumName(c.parity));
    EXPECT_EQ(EnumName(dev.Stop()), EnumName(c.stop));
    EXPECT_EQ(EnumName(dev.HandShake()), EnumName(c.handshake));
    EXPECT_EQ(dev.HardFlow(), c.hard);
    EXPECT_EQ(dev.SoftFlow(), c.soft);
    EXPECT_EQ(dev.ParamsString(), c.readBack);
    // What reads back gives the same settings again.
    TREVuDevice again;
    again.SetParamsString(dev.ParamsString());
    EXPECT_EQ(again.ParamsString(), c.readBack);
}

using P = TREVuSerialParity;
using S = TREVuSerialStop;
using H = TREVuHandShake;
INSTANTIATE_TEST_SUITE_P(Table, SerialParams, ::testing::Values(
    TParamsCase{"", 9600, 8, P::pNone, S::s1, H::hsNenhum, false, false, ""},
    TParamsCase{"baud = 19200 parity=even stop=2", 19200, 8, P::pEven, S::s2, H::hsNenhum, false, false,
                "BAUD=19200 PARITY=E STOP=2"},
    TParamsCase{"BAUD=4800 PARITY=E HANDSHAKE=RTS/CTS", 4800, 8, P::pEven, S::s1, H::hsRTS_CTS, true, false,
                "BAUD=4800 PARITY=E HANDSHAKE=RTS/CTS HARDFLOW"},
    TParamsCase{"data=7 parity=O stop=1,5", 9600, 7, P::pOdd, S::s1eMeio, H::hsNenhum, false, false,
                "DATA=7 PARITY=O STOP=1,5"},
    TParamsCase{"softflow", 9600, 8, P::pNone, S::s1, H::hsXON_XOFF, false, true, "HANDSHAKE=XON/XOFF SOFTFLOW"},
    TParamsCase{"HARDFLOW", 9600, 8, P::pNone, S::s1, H::hsRTS_CTS, true, false, "HANDSHAKE=RTS/CTS HARDFLOW"},
    TParamsCase{"HANDSHAKE=DTR/DSR", 9600, 8, P::pNone, S::s1, H::hsDTR_DSR, false, false, "HANDSHAKE=DTR/DSR"},
    TParamsCase{"BAUD=abc PARITY=X STOP=3 COLOR=BLUE", 9600, 8, P::pNone, S::s1, H::hsNenhum, false, false, ""},
    TParamsCase{"SENDBYTESCOUNT=32 SENDBYTESINTERVAL=5 parity=space", 9600, 8, P::pSpace, S::s1, H::hsNenhum, false,
                false, "PARITY=S SENDBYTESCOUNT=32 SENDBYTESINTERVAL=5"}));

TEST(SerialSettings, AllOfThemListedByDeviceToString)
{
    TREVuDevice dev;
    EXPECT_EQ(dev.DeviceToString(false),
              "BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0");
    EXPECT_EQ(dev.DeviceToString(true), "");
}

TEST(SerialSettings, OutOfRangeValuesFailAndKeepTheOldValue)
{
    TREVuDevice dev;
    dev.SetBaud(4800);
    EXPECT_EQ(devtest::MessageOf([&] { dev.SetBaud(40); }),
              "Valor deve estar na faixa de 50 a 4000000.\nNormalmente os equipamentos Seriais utilizam: 9600");
    EXPECT_EQ(dev.Baud(), 4800);
    EXPECT_THROW(dev.SetBaud(4000001), EREVuDeviceError);
    EXPECT_EQ(devtest::MessageOf([&] { dev.SetData(9); }),
              "Valor deve estar na faixa de 5 a 8.\nNormalmente os equipamentos Seriais utilizam: 7 ou 8");
    EXPECT_EQ(dev.Data(), 8);
    EXPECT_THROW(dev.SetData(4), EREVuDeviceError);
    EXPECT_THROW(dev.SetParamsString("BAUD=10"), EREVuDeviceError);
}

TEST(SerialSettings, FlowFlagsFollowTheHandshake)
{
    TREVuDevice dev;
    dev.SetHardFlow(true);
    EXPECT_EQ(EnumName(dev.HandShake()), "hsRTS_CTS");
    EXPECT_TRUE(dev.HardFlow());
    dev.SetSoftFlow(false);   // leaves a handshake other than XON/XOFF alone
    EXPECT_EQ(EnumName(dev.HandShake()), "hsRTS_CTS");
    dev.SetSoftFlow(true);
    EXPECT_EQ(EnumName(dev.HandShake()), "hsXON_XOFF");
    EXPECT_FALSE(dev.HardFlow());
    EXPECT_TRUE(dev.SoftFlow());
    dev.SetSoftFlow(false);
    EXPECT_EQ(EnumName(dev.HandShake()), "hsNenhum");
    EXPECT_FALSE(dev.SoftFlow());
}

TEST(SerialSettings, AssignCopiesSettingsButNotThePort)
{
    TREVuDevice a;
    a.SetPorta("COM2");
    a.SetTimeOut(9);
    a.SetParamsString("BAUD=115200 DATA=7 PARITY=E STOP=2 HANDSHAKE=XON/XOFF SENDBYTESCOUNT=16 SENDBYTESINTERVAL=3");
    a.ProcessMessages = false;
    a.SetNomeDocumento("Cupom");
    TREVuDevice b;
    b.Assign(a);
    EXPECT_EQ(b.ParamsString(), a.ParamsString());
    EXPECT_FALSE(b.ProcessMessages);
    EXPECT_EQ(b.Porta(), "");
    EXPECT_EQ(b.TimeOutMilissegundos(), 3000);
    EXPECT_EQ(b.NomeDocumento(), "TREVuDevice");
}

struct TPosCase {
    int linha;
    int coluna;
    const char* text;
    const char* sent;   // what this call sends (empty: nothing)
};

TEST(DevicePrintPosition, MovesTheHeadWithFeedsReturnsAndBlanks)
{
    TREVuDevice dev;
    TFakeDeviceTransport& fake = GiveFake(dev, T::dtNenhum);
    dev.SetPorta("NULL");
    dev.Ativar();
    const TPosCase steps[] = {
        {2, 5, "X", "\n\n     X"},
        {2, 0, "Y", "\rY"},
        {2, 4, "ZZ", "   ZZ"},
        {-1, 0, "W", ""},
        {3, 0, "", ""},
        {1, 2, "A", "\x0C\n\r  A"},   // a line above the head: new page first (the column stays)
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.linha) + "," + std::to_string(s.coluna) + " " + s.text);
        fake.Sent.clear();
        dev.ImprimePos(s.linha, s.coluna, s.text);
        EXPECT_EQ(fake.Sent, s.sent);
    }
    EXPECT_EQ(dev.PosImp().Linha, 1);
    EXPECT_EQ(dev.PosImp().Coluna, 3);
    dev.Eject();
    EXPECT_EQ(dev.PosImp().Linha, 0);
    EXPECT_EQ(dev.PosImp().Coluna, 3);
}

TEST(DeviceTransport, AFaultMidwaySendsWhatCameBeforeAndFails)
{
    TREVuDevice dev;
    dev.SetTransporte(T::dtTCP, std::make_unique<TFaultyDeviceTransport>(&dev, 10));
    dev.SetPorta("TCP:1.2.3.4");
    dev.Ativar();
    auto& faulty = static_cast<TFaultyDeviceTransport&>(dev.Transporte());
    dev.EnviaString("1234567");
    EXPECT_EQ(devtest::MessageOf([&] { dev.EnviaString("89ABCD"); }), "Erro ao enviar dados para a porta: TCP:1.2.3.4");
    EXPECT_EQ(faulty.Sent, "123456789A");
    EXPECT_THROW(dev.LeString(5), EREVuTimeout);
    dev.SetAtivo(false);
    // A transport of another device is refused; putting null back restores the built-in one.
    TREVuDevice other;
    EXPECT_THROW(dev.SetTransporte(T::dtTCP, std::make_unique<TFakeDeviceTransport>(&other)), EREVuDeviceError);
    dev.SetTransporte(T::dtTCP, nullptr);
    EXPECT_EQ(dev.Transporte().ClassName(), "TREVuDeviceTCP");
}

TEST(DeviceLog, TranslatesControlBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8), "[NUL][SOH][STX][ETX][4][ENQ][ACK][7]"},
        {"\x08\x09\x0A\x0B\x0C\x0D", "[BS][TAB][LF][11][FF][CR]"},
        {"\x11\x15\x1B\x1C\x1D\x1E", "[WAK][NAK][ESC][FS][GS][30]"},
        {" ~\x7F\xC8\xFF", " ~[127][200][255]"},
        {"Total: R$ 10,00", "Total: R$ 10,00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TranslateControlBytes(in), out) << out;
}

TEST(DeviceLog, WritesOneTimedLinePerEvent)
{
    const std::string log = devtest::OutputDir() + "/device.log";
    TREVuDevice dev;
    dev.SetArqLOG(log);
    TFakeDeviceTransport& fake = GiveFake(dev, T::dtTCP);
    dev.SetPorta("TCP:10.0.0.9:9100");
    dev.Ativar();
    dev.EnviaString("\x1B@Ol\xC3\xA1\n");
    fake.Reply("OK\r");
    dev.LeString(200, 0, "\r");
    dev.EnviaByte(27);
    dev.Desativar();
    dev.SetPorta("whatever");
    EXPECT_THROW(dev.Ativar(), EREVuDeviceError);

    const auto lines = devtest::CrLfLines(log);
    const std::regex head(R"(-- \d\d/\d\d \d\d:\d\d:\d\d:\d\d\d .+)");
    for (const auto& l : lines)
        EXPECT_TRUE(std::regex_match(l, head)) << l;
    const auto texts = devtest::LogTexts(log);
    const char* const expected[] = {
        "SetPorta(TCP:10.0.0.9:9100)",
        "DeduzirTipoPorta(TCP:10.0.0.9:9100)",
        "  dtTCP",
        "SetDeviceType(dtTCP)",
        "Ativar - Porta TCP: TCP:10.0.0.9:9100",
        "   TFakeDeviceTransport.Conectar(TCP:10.0.0.9:9100, 3000)",
        "EnviaString([ESC]@Ol[195][161][LF])",
        "LeString(200, 0, [CR])",
        "  OK",
        "EnviaByte(27)",
        "Desativar",
        "   TFakeDeviceTransport.Desconectar(True)",
        "Ativar - Porta Nenhum: whatever",
        "EREVuDeviceError: Porta n\xE3o definida",   // the log is written in Windows-1252
    };
    for (const char* e : expected)
        EXPECT_TRUE(devtest::Contains(texts, e)) << e;
}

TEST(DeviceLog, NothingIsWrittenWithoutALogFileAndAMissingFolderIsIgnored)
{
    const std::string dir = devtest::OutputDir();
    TREVuDevice dev;
    EXPECT_FALSE(dev.TemArqLog());
    dev.SetArqLOG(dir + "/no/such/folder/device.log");
    EXPECT_TRUE(dev.TemArqLog());
    dev.SetPorta("NULL");
    dev.Ativar();
    EXPECT_FALSE(FileExists(dir + "/no/such/folder/device.log"));
}

TEST(DeviceDiscovery, ListsInstalledPrintersAsSpoolerPorts)
{
    TREVuDevice dev;
    GiveSpooler(dev);
    dev.Serial().NomesDispositivos["COM1"] = "/nonexistent/tty";
    TStringList list;
    dev.AcharPortasRAW(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "RAW:Kitchen");
    EXPECT_EQ(list[1], "RAW:EPSON TM-T20");
    for (int i = 0; i < list.Count(); ++i) {
        TREVuDevice d;
        GiveSpooler(d);
        d.SetPorta(list[i]);
        EXPECT_TRUE(d.IsRawPort()) << list[i];
    }
}
