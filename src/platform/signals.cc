/*
 * A terminating signal is only recorded by the handler; ordinary code finds it later, through a
 * wait that ends early or through throwIfSignalled, which turns it into a ProgramEnd. The flag is
 * never cleared, so once it is set every later wait returns Signalled at once.
 */
#include "platform/signals.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include "dialogue/program_end.h"
#include "platform/signal_action.h"

namespace tpd {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void onSignal(int sig) {
  // The first signal wins: a SIGTERM after a SIGINT leaves SIGINT as the one reported.
  if (g_signal == 0) g_signal = sig;
}

constexpr int kTerminating[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

sigset_t terminatingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kTerminating) sigaddset(&set, sig);
  return set;
}

using Clock = std::chrono::steady_clock;

Wait waitUntil(int fd, short events, std::optional<Clock::time_point> deadline) {
  const sigset_t held = terminatingSignals();
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &held, &old);
  // During the wait: as before, with the terminating signals let through.
  sigset_t during = old;
  for (int sig : kTerminating) sigdelset(&during, sig);
  Wait result = Wait::TimedOut;
  for (;;) {
    // Tested while the signals are blocked: one arriving after this test stays pending until ppoll
    // swaps the mask, interrupts it with EINTR and leads back here.
    if (g_signal != 0) {
      result = Wait::Signalled;
      break;
    }
    timespec left{};
    if (deadline) {
      // Worked out afresh each round, so interruptions don't lengthen the wait; 1.5 s left gives
      // tv_sec 1 and tv_nsec 500000000. A deadline already past gives TimedOut without looking at
      // fd.
      const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now()).count();
      if (ns <= 0) break;
      left.tv_sec = static_cast<time_t>(ns / 1000000000);
      left.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    pollfd p{fd, events, 0};
    const int r = ppoll(&p, 1, deadline ? &left : nullptr, &during);
    if (r > 0) {
      result = Wait::Ready;
      break;
    }
    if (r < 0 && errno != EINTR) {
      result = Wait::Ready;  // the read or write itself reports the fault
      break;
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return result;
}

}  // namespace

void installSignalHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked call returns and sees the flag
  for (int sig : kTerminating) takeEndingSignal(sig, sa);
  std::signal(SIGPIPE, SIG_IGN);
}

int pendingSignal() { return g_signal; }

void throwIfSignalled() {
  if (int sig = g_signal) {
    // The abbreviation lacks its prefix: "TERM" becomes "SIGTERM".
    const char* known = sigabbrev_np(sig);
    const std::string name = known ? std::string("SIG") + known : std::to_string(sig);
    throw ProgramEnd(ProgramEnd::Reason::Interrupted, "tpd: interrupted (" + name + ")", sig);
  }
}

Wait waitFor(int fd, short events, Clock::time_point deadline) { return waitUntil(fd, events, deadline); }

Wait waitFor(int fd, short events) { return waitUntil(fd, events, std::nullopt); }

}  // namespace tpd
