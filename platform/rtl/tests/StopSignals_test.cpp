#include "platform/rtl/StopSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Each case runs in a child process of its own: the signals are blocked there, not in the tests.
// The signals keep their default action, so one reaching any other thread ends the child by it.

TEST(StopSignalsDeathTest, OnlyTheWaitingThreadTakesThem)
{
    EXPECT_EXIT(
        {
            BlockStopSignals();
            // A thread started after the block, as the database engine's are.
            std::thread trabalho([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
            std::atomic<int> chegou{0};
            OnStopSignal([&](int s) { chegou = s; });
            for (int s : {SIGHUP, SIGTERM}) {
                chegou = 0;
                kill(getpid(), s);
                for (int i = 0; i < 500 && chegou == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (chegou != s) std::_Exit(4);
            }
            trabalho.join();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

// Starts a shell that sends itself SIGTERM and ends the child with 3 when the shell died of it.
[[noreturn]] void StartsAShellThatStopsItself()
{
    BlockStopSignals();
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (StopSignalsUnblockedForChild(attr) != 0) std::_Exit(5);
    char sh[] = "/bin/sh", c[] = "-c", script[] = "kill -TERM $$; sleep 10; exit 0";
    char* argv[] = {sh, c, script, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, &attr, argv, environ) != 0) std::_Exit(6);
    posix_spawnattr_destroy(&attr);
    int status = 0;
    waitpid(pid, &status, 0);
    std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM ? 3 : 4);
}

TEST(StopSignalsDeathTest, AProgramStartedFromHereStopsOnThem)
{
    EXPECT_EXIT(StartsAShellThatStopsItself(), ::testing::ExitedWithCode(3), "");
}

} // namespace
