#include "devices/transport/REVuDeviceBlueTooth.h"

#include "devices/testing/FakeBluetooth.h"
#include "devices/tests/DeviceTestSupport.h"
#include "devices/transport/REVuDevice.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

namespace bth_teste {

using devtest::MessageOf;
using quelvar::testing::TFakeBluetoothAdapter;

// A device on a "BTH:" port whose transport works on a fake adapter with three paired devices
// (two printers and a phone); the pauses are recorded instead of slept.
struct TBTH {
    TREVuDevice dev;
    TFakeBluetoothAdapter* fake = nullptr;
    std::vector<int> pauses;

    explicit TBTH(const std::string& porta = "BTH:mpt")
    {
        auto a = std::make_unique<TFakeBluetoothAdapter>();
        fake = a.get();
        fake->Paired = {{"Celular Joao", "00:11:22:33:44:01", 0x5a020c},
                        {"MPT-II", "00:11:22:33:44:02", 0x040680},
                        {"MPT-III", "00:11:22:33:44:03", 0x040680}};
        dev.BlueTooth().SetBlueTooth(std::move(a));
        dev.BlueTooth().Aguardar = [this](int ms) { pauses.push_back(ms); };
        dev.SetPorta(porta);
    }
};

TEST(DeviceBlueTooth, APortFindsThePairedDeviceWhoseNameBeginsWithItInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"BTH:mpt", "MPT-II"},
        {"bth: MPT-III ", "MPT-III"},
        {"BTH:celular", "Celular Joao"},
    };
    for (const auto& [porta, device] : cases) {
        SCOPED_TRACE(porta);
        TBTH t(porta);
        ASSERT_EQ(t.dev.DeviceType(), TREVuDeviceType::dtBlueTooth);
        t.dev.Ativar();
        EXPECT_EQ(t.fake->Link.Device, device);
        EXPECT_EQ(t.fake->Uuid, "00001101-0000-1000-8000-00805F9B34FB");
        EXPECT_EQ(t.fake->Link.Connects, 1);
        EXPECT_EQ(t.fake->Timeout, 3000) << "the device's time-out becomes the socket time-out";
        t.dev.Desativar();
        EXPECT_EQ(t.fake->Link.Closes, 1);
        EXPECT_EQ(t.dev.BlueTooth().BlueToothSocket(), nullptr);
    }
}

TEST(DeviceBlueTooth, UnpairedOrSilentDevicesFailWithTheirMessages)
{
    const struct {
        const char* porta;
        std::function<void(TFakeBluetoothAdapter&)> setup;
        const char* message;
    } cases[] = {
        {"BTH:Leopardo", [](TFakeBluetoothAdapter&) {}, "Dispositivo [BTH:Leopardo] não encontrado ou não pareado"},
        {"BTH:MPT", [](TFakeBluetoothAdapter& a) { a.HasList = false; },
         "Dispositivo [BTH:MPT] não encontrado ou não pareado"},
        {"BTH:MPT", [](TFakeBluetoothAdapter& a) { a.Link.Answers = false; }, "Erro ao conectar com Dispositivo [MPT-II]"},
        {"BTH:MPT", [](TFakeBluetoothAdapter& a) { a.Link.MakesSockets = false; },
         "Erro ao conectar com Dispositivo [MPT-II]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TBTH t(c.porta);
        c.setup(*t.fake);
        EXPECT_EQ(MessageOf([&] { t.dev.Ativar(); }), c.message);
        EXPECT_FALSE(t.dev.Ativo());
    }
}

TEST(DeviceBlueTooth, ASendBeforeConnectingDoesNothing)
{
    TBTH t;
    t.dev.EnviaString("abc");
    EXPECT_TRUE(t.fake->Link.Sends.empty());
    EXPECT_TRUE(t.pauses.empty());
    EXPECT_EQ(t.dev.LeString(50), "");
}

TEST(DeviceBlueTooth, ALinkErrorIsRetriedFiveTimesWithAReconnectEach)
{
    const struct {
        int failures;
        bool sent;
        int connects;
    } cases[] = {
        {0, true, 1},
        {1, true, 2},
        {5, true, 6},
        {6, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        TBTH t;
        t.dev.Ativar();
        t.fake->Link.IoFailures = c.failures;
        const std::string message = MessageOf([&] { t.dev.EnviaString("cupom"); });
        EXPECT_EQ(message, c.sent ? "(nothing thrown)" : "IOException: Broken pipe");
        EXPECT_EQ(t.fake->Link.Sends.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(t.fake->Link.Connects, c.connects);
        // Each reconnect waits 100 ms; a send that went through waits its own pause.
        std::vector<int> expected(static_cast<size_t>(c.connects - 1), 100);
        if (c.sent)
            expected.push_back(100);
        EXPECT_EQ(t.pauses, expected);
    }
    // Any other failure reaches the caller at once.
    TBTH t;
    t.dev.Ativar();
    t.fake->Link.OtherFailure = "Erro enviando dados Bluetooth: Permission denied";
    EXPECT_EQ(MessageOf([&] { t.dev.EnviaString("x"); }), "Erro enviando dados Bluetooth: Permission denied");
    EXPECT_EQ(t.fake->Link.Connects, 1);
}

TEST(DeviceBlueTooth, ThePauseAfterASendIsTheBytesTimeAt9600BytesASecond)
{
    const std::pair<size_t, int> cases[] = {{19200, 2000}, {10, 100}, {0, 100}, {960, 100}, {1920, 200}, {9601, 1000}};
    for (const auto& [bytes, ms] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(PausaAposEnvioBlueTooth(bytes), ms);
    }
    TBTH t;
    t.dev.Ativar();
    t.dev.EnviaString(std::string(19200, 'x'));
    EXPECT_EQ(t.pauses, std::vector<int>{2000});
}

TEST(DeviceBlueTooth, ReadsReturnWhatArrivedWithinTheTimeOut)
{
    TBTH t;
    t.dev.Ativar();
    t.fake->Link.Replies = {"ab", "cd\r\nef"};
    EXPECT_EQ(t.dev.LeString(100, 3), "abc");
    EXPECT_EQ(t.dev.LeString(100, 0, "\r\n"), "d");
    EXPECT_EQ(t.dev.LeString(100, 0, "\r\n"), "") << "no terminator: nothing, the bytes kept";
    EXPECT_EQ(t.dev.LeString(100, 5), "ef") << "fewer when the time runs out";
    EXPECT_EQ(t.dev.LeString(50), "");
}

TEST(DeviceBlueTooth, OnlyPrintersAreListedUnlessAllAreAsked)
{
    const std::pair<bool, std::vector<std::string>> cases[] = {
        {false, {"BTH:MPT-II", "BTH:MPT-III"}},
        {true, {"BTH:Celular Joao", "BTH:MPT-II", "BTH:MPT-III"}},
    };
    for (const auto& [todas, names] : cases) {
        SCOPED_TRACE(todas);
        TBTH t;
        TStringList list;
        t.dev.AcharPortasBlueTooth(list, todas);
        std::vector<std::string> got;
        for (int i = 0; i < list.Count(); ++i)
            got.push_back(list[i]);
        EXPECT_EQ(got, names);
    }
    // A radio that is off is switched on first.
    TBTH t;
    t.fake->Radio = false;
    TStringList list;
    t.dev.AcharPortasBlueTooth(list, true);
    EXPECT_EQ(t.fake->Enables, 1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(DeviceBlueTooth, PermissionsAreAskedOfTheBluetoothTransportWhateverThePort)
{
    TBTH t("COM1");
    EXPECT_TRUE(t.dev.PedirPermissoesBlueTooth());
}

} // namespace bth_teste
