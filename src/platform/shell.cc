#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/child_process.h"
#include "platform/signals.h"

extern char** environ;

namespace tpd {

std::string quoteForShell(const std::string& text) {
  std::string out = "'";
  for (char ch : text) {
    // Nothing is special inside single quotes except the quote itself.
    if (ch == '\'') {
      out += "'\\''";
    } else {
      out += ch;
    }
  }
  out += '\'';
  return out;
}

bool SystemShell::run(const std::string& command) {
  throwIfSignalled();  // one that came since the last key starts nothing
  std::vector<std::string> args;
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') {
    args = {comspec, "/C", command};
  } else {
    args = {"/bin/sh", "-c", quoteForShell(command)};
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Our standard input holds the keys for tpd: the program must not eat them.
  if (!terminalInput_) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }

  // The program gets the ordinary signal behaviour whatever ours is.
  posix_spawnattr_t attr;
  initChildAttributes(&attr, false);

  pid_t pid = 0;
  int err = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;

  // A signal to us only sets a flag; the wait goes on until the program ends,
  // and then the signal ends tpd, before anything else is started.
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  throwIfSignalled();
  return true;
}

}  // namespace tpd
