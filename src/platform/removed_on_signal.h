// The companion programs (tpd-verify, tpd-report) end at once on SIGTERM,
// SIGINT and SIGHUP with status 128+N, the simulation with them, and remove
// first the temporary files and folders of their own that exist at that
// moment: a file being written (.tpd-XXXXXX beside its target), the
// simulator's start folder.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace tpd {

// Installs the handlers. Without them (tpd itself turns a signal into a
// flag its waits test) the registrations below cost a few stores.
void endOnSignalRemovingOwnFiles();

// The ending signals held back while it lives, so that a file can be made
// and registered below with no moment between in which a signal would leave
// it behind.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_;  // the mask before
};

// A temporary file (or an empty folder) of ours, removed by the handler
// while this object lives. The path is kept as given: a relative one is
// taken from the current folder at the moment of the signal.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& path, bool folder = false);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_;  // -1: the path did not fit a slot
};

// A child process of ours (a job of the check), asked to end and waited for
// by the handler while this object lives, before the handler removes our own
// files and ends: the child removes its own files first, so that nothing is
// left once this program has ended. A child that is still there after 2 s is
// killed.
class EndedOnSignal {
 public:
  // In a child just forked: the parent's children are not its own.
  static void forgetAfterFork();
  explicit EndedOnSignal(pid_t pid);
  ~EndedOnSignal();
  EndedOnSignal(const EndedOnSignal&) = delete;
  EndedOnSignal& operator=(const EndedOnSignal&) = delete;

 private:
  int slot_;  // -1: no slot was free
};

}  // namespace tpd
