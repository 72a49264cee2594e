#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"
#include "platform/write_all.h"

extern char** environ;

namespace tpd {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Writes the whole text to the non-blocking pipe to the child before the
// deadline. SIGPIPE is held back while writing, so a child that ends without reading
// gives EPIPE here instead of ending the program; a SIGPIPE raised by us is
// taken back.
WriteEnd writeBefore(int fd, const std::string& text, Clock::time_point deadline) {
  sigset_t pipeOnly, old, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;

  const WriteEnd end = writeAll(fd, text, deadline);

  if (!wasPending) {
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1) {
      timespec zero{0, 0};
      sigtimedwait(&pipeOnly, nullptr, &zero);
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return end;
}

// Asks the group to end, then makes it. A child that ends by the signal we
// sent is reaped here; its status is of no interest.
void endGroup(pid_t pid) {
  kill(-pid, SIGTERM);
  const Clock::time_point grace = Clock::now() + kGraceTime;
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    if (millisecondsLeft(grace) == 0) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    timespec tick{0, 10 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
  // The child is gone; whatever it started in its group goes with it.
  kill(-pid, SIGKILL);
}

ChildEnd endOf(int status) {
  if (WIFEXITED(status)) return {ChildEnd::Kind::Exited, WEXITSTATUS(status)};
  return {ChildEnd::Kind::Killed, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// Waits for the child until the deadline or a terminating signal; a child
// still running then is ended with its whole process group.
ChildEnd waitBefore(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return endOf(status);
    if (r < 0 && errno != EINTR) return {ChildEnd::Kind::Killed, 0};
    const bool signalled = pendingSignal() != 0;
    if (millisecondsLeft(deadline) == 0 || signalled) {
      endGroup(pid);
      return {signalled ? ChildEnd::Kind::Interrupted : ChildEnd::Kind::TimedOut, 0};
    }
    timespec tick{0, 10 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
}

}  // namespace

std::string programBeside(const std::string& name) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return name;
  std::string path(self, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

std::string firstLine(int fd) {
  char buf[512];
  const ssize_t n = pread(fd, buf, sizeof buf, 0);
  if (n <= 0) return {};
  std::string text(buf, static_cast<std::size_t>(n));
  return text.substr(0, text.find('\n'));
}

void initChildAttributes(posix_spawnattr_t* attr, bool ownGroup) {
  posix_spawnattr_init(attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(attr, &none);
  posix_spawnattr_setsigdefault(attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (ownGroup) {
    posix_spawnattr_setpgroup(attr, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(attr, flags);
}

ChildEnd runChild(const ChildRun& run, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {ChildEnd::Kind::NotStarted, errno};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (run.errorFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, run.errorFd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }

  // Its own process group, so a hanging child is ended with its children.
  posix_spawnattr_t attr;
  initChildAttributes(&attr, true);

  std::vector<std::string> words = {run.program};
  words.insert(words.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, run.program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (err != 0) {
    ::close(fds[1]);
    return {ChildEnd::Kind::NotStarted, err};
  }

  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  const WriteEnd written = writeBefore(fds[1], run.input, deadline);
  ::close(fds[1]);
  if (written == WriteEnd::Signalled) {
    endGroup(pid);
    return {ChildEnd::Kind::Interrupted, 0};
  }
  ChildEnd end = waitBefore(pid, deadline);
  end.inputTaken = written == WriteEnd::Written;
  return end;
}

}  // namespace tpd
