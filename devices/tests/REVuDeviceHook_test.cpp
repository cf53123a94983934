#include "devices/transport/REVuDeviceHook.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/transport/REVuDevice.h"

#include <gtest/gtest.h>

#include <deque>

namespace hook_teste {

// A "DLL" device whose four hooks note every call; reads take the queued chunks, one a call.
struct THooked {
    TREVuDevice dev;
    std::vector<std::string> calls;
    std::deque<std::string> chunks;

    THooked()
    {
        dev.SetPorta("DLL:EPSON");
        TREVuDeviceHook& h = dev.Hook();
        h.HookAtivar = [this](const std::string& port, const std::string& params) {
            calls.push_back("Ativar(" + port + ", " + params + ")");
        };
        h.HookDesativar = [this](const std::string& port) { calls.push_back("Desativar(" + port + ")"); };
        h.HookEnviaString = [this](const std::string& cmd) { calls.push_back("Envia(" + cmd + ")"); };
        h.HookLeString = [this](int n, int ms, std::string& r) {
            calls.push_back("Le(" + std::to_string(n) + ", " + std::to_string(ms) + ")");
            if (!chunks.empty()) {
                r = chunks.front();
                chunks.pop_front();
            }
        };
    }
};

TEST(DeviceHook, ADllPortHandsEveryCallToTheHooks)
{
    THooked t;
    ASSERT_EQ(t.dev.DeviceType(), TREVuDeviceType::dtHook);
    t.dev.Ativar();
    t.dev.EnviaString("abc");
    t.chunks = {"ok"};
    EXPECT_EQ(t.dev.LeString(200, 2), "ok");
    t.dev.Desativar();
    EXPECT_EQ(t.calls, (std::vector<std::string>{
                           "Ativar(DLL:EPSON, BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 "
                           "SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0)",
                           "Envia(abc)", "Le(2, 200)", "Desativar(DLL:EPSON)"}));

    // A device copied from this one calls the same hooks.
    TREVuDevice copia;
    copia.SetPorta("DLL");
    copia.Assign(t.dev);
    copia.EnviaString("x");
    EXPECT_EQ(t.calls.back(), "Envia(x)");
}

TEST(DeviceHook, MissingHooksMakeSendsNoOpsAndReadsEmpty)
{
    TREVuDevice dev;
    dev.SetPorta("DLL");
    dev.Ativar();
    EXPECT_NO_THROW(dev.EnviaString("abc"));
    EXPECT_EQ(dev.LeString(50, 3), "");
    EXPECT_EQ(dev.LeString(50, 0, "\r\n"), "");
    dev.Desativar();
    EXPECT_FALSE(dev.Ativo());
}

TEST(DeviceHook, AReadEndsAtTheTerminatorAtTheCountOrAtTheFirstChunk)
{
    const struct {
        int count;
        const char* terminator;
        std::deque<std::string> chunks;
        std::string read;
    } cases[] = {
        {0, "\r\n", {"OK\r\n", "resto"}, "OK"},
        {0, "\r\n", {"", "ab", "c\r\n"}, "ab"},
        {0, "", {"", "ab", "cd"}, "ab"},
        {4, "", {"ab", "cd", "ef"}, "abcd"},
        {4, "\r\n", {"ab", "c\r\n", "ef"}, "abc"},
        {3, "", {"a"}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        THooked t;
        t.dev.Ativar();
        t.chunks = c.chunks;
        EXPECT_EQ(t.dev.LeString(60, c.count, c.terminator), c.read);
    }
}

// The device goes before the objects its hooks reach: destroying it while active calls no hook.
TEST(DeviceHook, DestroyingAnActiveDeviceCallsNoHook)
{
    int chamadas = 0;
    {
        auto dev = std::make_unique<TREVuDevice>();
        dev->SetPorta("DLL");
        dev->Hook().HookDesativar = [&](const std::string&) { ++chamadas; };
        dev->Ativar();
    }
    EXPECT_EQ(chamadas, 0);
}

} // namespace hook_teste
