#pragma once

// The stop signals (SIGTERM when the system stops, SIGHUP when the session closes, SIGINT for
// Ctrl+C) are taken by one thread of the program's own instead of interrupting whichever thread
// they land on: a database engine thread broken out of a wait can be left spinning, and the
// engine's client library would catch them itself and shut the engine down under the program.

#include <functional>

#include <spawn.h>

// Blocks the stop signals in the calling thread. Called first thing in main, before any thread
// exists, every thread made later inherits the block and none is ever interrupted by them.
void BlockStopSignals();

// Starts the thread that waits for the stop signals (blocking them in the calling thread too) and
// calls `onStop` there with each one that arrives; `onStop` must only hand the stop over (set a
// flag, post to an event loop). Once per program: a later call does nothing.
void OnStopSignal(std::function<void(int)> onStop);

// Sets up `attr` so that a program started with it receives the stop signals as any program does
// (a blocked mask would otherwise pass on to it). Returns posix_spawnattr's error code.
int StopSignalsUnblockedForChild(posix_spawnattr_t& attr);
