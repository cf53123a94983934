#include "platform/rtl/StopSignals.h"

#include <atomic>
#include <thread>
#include <utility>

#include <signal.h>

namespace {

sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

std::atomic<bool> g_waiting{false};

} // namespace

void BlockStopSignals()
{
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void OnStopSignal(std::function<void(int)> onStop)
{
    if (g_waiting.exchange(true)) return;
    BlockStopSignals();
    std::thread([onStop = std::move(onStop)] {
        const sigset_t set = StopSet();
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) == 0 && onStop) onStop(signal);
        }
    }).detach();
}

int StopSignalsUnblockedForChild(posix_spawnattr_t& attr)
{
    sigset_t none;
    sigemptyset(&none);
    if (const int rc = posix_spawnattr_setsigmask(&attr, &none)) return rc;
    short flags = 0;
    if (const int rc = posix_spawnattr_getflags(&attr, &flags)) return rc;
    return posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGMASK));
}
