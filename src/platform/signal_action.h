// Setting a signal's handler, the few ways the program does it.
#pragma once

#include <signal.h>

#include <cstring>

namespace tpd {

// `handler` for `sig` with nothing else held during it; `flags` as for
// sigaction (SA_RESTART where a blocked call should go on). The handler
// before is kept in `old` when given. False when the call is refused.
inline bool setSignalHandler(int sig, void (*handler)(int), int flags, struct sigaction* old = nullptr) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  return sigaction(sig, &sa, old) == 0;
}

// `action` for a signal that ends the program, except a hang-up that whoever
// started the program ignored (nohup): that stays ignored.
inline void takeEndingSignal(int sig, const struct sigaction& action) {
  struct sigaction was;
  if (sig == SIGHUP && sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) return;
  sigaction(sig, &action, nullptr);
}

}  // namespace tpd
