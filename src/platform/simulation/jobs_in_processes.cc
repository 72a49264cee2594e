#include "platform/simulation/jobs_in_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "platform/removed_on_signal.h"
#include "platform/write_all.h"

namespace tpd {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int fd = -1;  // the read end of its pipe; -1 once it is closed
  std::string output;
};

[[noreturn]] void runInChild(const Job& job, int fd, pid_t parent) {
  // The child ends with its parent, however the parent ends (a signal, even
  // SIGKILL): SIGTERM, whose handler removes the child's own files.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(1);
  int status = 1;
  try {
    status = writeAll(fd, job()) == WriteEnd::Written ? 0 : 1;
  } catch (...) {
  }
  // No destructors, no atexit work, nothing of the parent's buffers.
  _exit(status);
}

// Ends the child: SIGTERM, then SIGKILL when it is still there after a
// grace time.
void endChild(pid_t pid) {
  kill(pid, SIGTERM);
  const auto until = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < until) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::vector<std::optional<std::string>> JobsInProcesses::run(const std::vector<Job>& jobs) {
  // What the parent has buffered is written once, by the parent.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t parent = getpid();
  std::vector<Child> children(jobs.size());
  // Each child is registered for a signal's end as it is forked, with the
  // ending signals held in between (the child lets them through again).
  std::vector<std::unique_ptr<EndedOnSignal>> registered;
  for (std::size_t n = 0; n < jobs.size(); ++n) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) continue;
    std::optional<EndingSignalsHeld> held(std::in_place);
    const pid_t pid = fork();
    if (pid == 0) {
      EndedOnSignal::forgetAfterFork();
      held.reset();
      ::close(fds[0]);
      // The pipes of the children forked before are theirs and the parent's.
      for (std::size_t m = 0; m < n; ++m)
        if (children[m].fd >= 0) ::close(children[m].fd);
      runInChild(jobs[n], fds[1], parent);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      continue;
    }
    registered.push_back(std::make_unique<EndedOnSignal>(pid));
    held.reset();
    children[n] = {pid, fds[0], {}};
  }

  // A limit of years is none: past the clock's range (1e10 s, "inf") the
  // sum would overflow.
  const std::chrono::duration<double> longest = std::chrono::hours(24 * 365 * 30);
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::min(timeLimit_, longest));
  for (;;) {
    std::vector<pollfd> open;
    std::vector<Child*> of;
    for (Child& c : children)
      if (c.fd >= 0) {
        open.push_back({c.fd, POLLIN, 0});
        of.push_back(&c);
      }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (open.empty() || left <= 0) break;
    if (poll(open.data(), open.size(), static_cast<int>(std::min<long long>(left, 1000) + 1)) < 0 && errno != EINTR)
      break;
    for (std::size_t k = 0; k < open.size(); ++k) {
      if (open[k].revents == 0) continue;
      char buffer[65536];
      const ssize_t got = ::read(open[k].fd, buffer, sizeof buffer);
      if (got > 0) {
        of[k]->output.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(of[k]->fd);
        of[k]->fd = -2;  // read to its end (or failed): no longer polled
      }
    }
  }

  std::vector<std::optional<std::string>> results(jobs.size());
  for (std::size_t n = 0; n < children.size(); ++n) {
    Child& c = children[n];
    if (c.pid < 0) continue;
    if (c.fd >= 0) {  // still writing at the deadline
      ::close(c.fd);
      endChild(c.pid);
      continue;
    }
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(c.pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (ended == c.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) results[n] = std::move(c.output);
  }
  return results;
}

}  // namespace tpd
