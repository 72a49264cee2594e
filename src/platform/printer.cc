#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

// Writes the whole text to the non-blocking pipe to `lp` before the deadline.
// SIGPIPE is held back while writing, so an `lp` that ends without reading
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

void endGroup(pid_t pid) {
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Waits for the child until the deadline or a terminating signal; a child
// still running then is killed with its whole process group. True for a
// clean exit status 0.
bool waitBefore(pid_t pid, Clock::time_point deadline) {
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (r < 0 && errno != EINTR) return false;
    if (millisecondsLeft(deadline) == 0 || pendingSignal() != 0) {
      endGroup(pid);
      return false;
    }
    timespec tick{0, 10 * 1000 * 1000};
    nanosleep(&tick, nullptr);
  }
}

}  // namespace

std::vector<std::string> defaultReportFolders() {
  auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
  };
  std::vector<std::string> folders{"."};
  if (const char* home = set("HOME")) folders.emplace_back(home);
  const char* temporary = set("TMPDIR");
  folders.emplace_back(temporary ? temporary : "/tmp");
  return folders;
}

SpoolPrinter::SpoolPrinter(std::chrono::milliseconds timeout, std::vector<std::string> folders)
    : timeout_(timeout), folders_(std::move(folders)) {}

void SpoolPrinter::text(std::string_view utf8) { text_ += utf8; }

void SpoolPrinter::lineEnd() { text_ += '\n'; }

PrintOutcome SpoolPrinter::close() {
  const bool printed = spool();
  throwIfSignalled();  // a signal during the wait ends the program as anywhere else
  if (printed) return {};
  for (const std::string& folder : folders_) {
    if (std::optional<std::string> name = saveInto(folder))
      return {PrintOutcome::Kind::Saved, folder == "." ? *name : folder + "/" + *name};
  }
  return {PrintOutcome::Kind::Lost, {}};
}

// Hands the text to `lp` (found on PATH) on its standard input. Its own
// output goes nowhere: nothing but the dialogue may reach the screen.
bool SpoolPrinter::spool() const {
  const Clock::time_point deadline = Clock::now() + timeout_;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // Its own process group, so a hanging `lp` is killed with its children;
  // ordinary signal behaviour whatever ours is.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  char name[] = "lp";
  char* argv[] = {name, nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, name, &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (err != 0) {
    ::close(fds[1]);
    return false;
  }

  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  const WriteEnd written = writeBefore(fds[1], text_, deadline);
  ::close(fds[1]);
  if (written == WriteEnd::Signalled) {
    endGroup(pid);
    return false;
  }
  const bool exitedWell = waitBefore(pid, deadline);
  return written == WriteEnd::Written && exitedWell;
}

// Saves the text in the folder under the first free name TPD-REPORT.TXT,
// TPD-REPORT-2.TXT, ...; an existing file is never touched. The name, or
// nullopt when the folder does not take the file.
std::optional<std::string> SpoolPrinter::saveInto(const std::string& folder) const {
  for (int i = 1; i < 1000; ++i) {
    std::string name = i == 1 ? "TPD-REPORT.TXT" : "TPD-REPORT-" + std::to_string(i) + ".TXT";
    std::string path = folder + "/" + name;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool ok = writeAll(fd, text_) == WriteEnd::Written;
    if (ok && fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
      unlink(path.c_str());
      return std::nullopt;
    }
    return name;
  }
  return std::nullopt;
}

}  // namespace tpd
