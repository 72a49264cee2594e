#include "platform/signals.h"

#include <csignal>
#include <cstring>
#include <string>

#include "dialogue/program_end.h"

namespace tpd {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void onSignal(int sig) {
  if (g_signal == 0) g_signal = sig;
}

}  // namespace

void installSignalHandlers() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns and sees the flag
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int pendingSignal() { return g_signal; }

void throwIfSignalled() {
  if (int sig = g_signal) {
    const char* known = sigabbrev_np(sig);
    const std::string name = known ? std::string("SIG") + known : std::to_string(sig);
    throw ProgramEnd(ProgramEnd::Reason::Interrupted, "tpd: interrupted (" + name + ")", sig);
  }
}

}  // namespace tpd
