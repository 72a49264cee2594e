// Terminating signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP) are turned into a
// flag that the waits test, so the program ends through ProgramEnd with the
// terminal restored instead of dying where it stands. SIGPIPE is ignored: a
// closed output is a failed write.
#pragma once

#include <chrono>

namespace tpd {

void installSignalHandlers();
int pendingSignal();        // 0 when none arrived
void throwIfSignalled();    // ProgramEnd (Interrupted) when one arrived

enum class Wait { Ready, TimedOut, Signalled };

// Waits until fd is ready for `events` (POLLIN, POLLOUT) or the deadline
// passes (none: no limit). The terminating signals are held back but for the
// wait itself, so one that comes at any moment, even just before the wait,
// ends it: Signalled. A hang-up or an error of fd counts as ready (the read
// or write then tells).
Wait waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline);
Wait waitFor(int fd, short events);

}  // namespace tpd
