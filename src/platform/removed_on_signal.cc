#include "platform/removed_on_signal.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/signal_action.h"

namespace tpd {
namespace {

// A handler may only read what is complete: a slot's path is written before
// its state says it is in use (a release store; the handler may run on the
// simulator's thread), with the signals held back on this one meanwhile.
struct Slot {
  std::atomic<int> used{0};
  bool folder = false;
  char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "a handler may touch only lock-free atomics");
constexpr int kSlots = 8;  // at most a few at once: a write, the start folder
Slot g_slots[kSlots];

constexpr int kEnding[] = {SIGTERM, SIGINT, SIGHUP};

constexpr int kChildSlots = 8;  // the check's jobs: one a point
std::atomic<pid_t> g_children[kChildSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free, "a handler may touch only lock-free atomics");

// Asks the registered children to end and waits for them, at most 2 s,
// then kills what is left (only calls a handler may make).
void endChildren() {
  bool any = false;
  for (std::atomic<pid_t>& c : g_children) {
    const pid_t pid = c.load(std::memory_order_acquire);
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      any = true;
    }
  }
  if (!any) return;
  const timespec tick{0, 10 * 1000 * 1000};
  for (int waited = 0; waited < 200; ++waited) {
    bool left = false;
    for (std::atomic<pid_t>& c : g_children) {
      const pid_t pid = c.load(std::memory_order_acquire);
      if (pid <= 0) continue;
      const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
      if (r == pid || (r < 0 && errno == ECHILD)) {
        c.store(0, std::memory_order_release);
      } else {
        left = true;
      }
    }
    if (!left) return;
    ::nanosleep(&tick, nullptr);
  }
  for (std::atomic<pid_t>& c : g_children) {
    const pid_t pid = c.load(std::memory_order_acquire);
    if (pid <= 0) continue;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

void onEndingSignal(int sig) {
  endChildren();
  for (Slot& s : g_slots) {
    if (s.used.load(std::memory_order_acquire) == 0) continue;
    if (s.folder) {
      ::rmdir(s.path);
    } else {
      ::unlink(s.path);
    }
  }
  _exit(128 + sig);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEnding) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, &old_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

void endOnSignalRemovingOwnFiles() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onEndingSignal;
  sigfillset(&sa.sa_mask);  // one handler at a time
  for (int sig : kEnding) takeEndingSignal(sig, sa);
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, bool folder) : slot_(-1) {
  if (path.empty() || path.size() >= PATH_MAX) return;
  const EndingSignalsHeld held;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used.load(std::memory_order_relaxed) != 0) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    g_slots[i].folder = folder;
    g_slots[i].used.store(1, std::memory_order_release);
    slot_ = i;
    return;
  }
}

void EndedOnSignal::forgetAfterFork() {
  for (std::atomic<pid_t>& c : g_children) c.store(0, std::memory_order_relaxed);
}

EndedOnSignal::EndedOnSignal(pid_t pid) : slot_(-1) {
  if (pid <= 0) return;
  for (int i = 0; i < kChildSlots; ++i) {
    pid_t expected = 0;
    if (g_children[i].compare_exchange_strong(expected, pid, std::memory_order_acq_rel)) {
      slot_ = i;
      return;
    }
  }
}

EndedOnSignal::~EndedOnSignal() {
  if (slot_ >= 0) g_children[slot_].store(0, std::memory_order_release);
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) g_slots[slot_].used.store(0, std::memory_order_release);
}

}  // namespace tpd
