// Another program run as a child of this one, without a shell: the
// arguments go to it as they are, whatever they hold.
#pragma once

#include <spawn.h>

#include <chrono>
#include <string>
#include <vector>

namespace tpd {

struct ChildRun {
  std::string program;            // looked up on PATH when it holds no slash
  std::vector<std::string> args = {};  // after the program's name
  std::string input = {};              // its standard input, through a pipe
  int errorFd = -1;               // its standard error; -1: nowhere
};

struct ChildEnd {
  enum class Kind { Exited, NotStarted, TimedOut, Killed, Interrupted };
  Kind kind = Kind::NotStarted;
  int code = 0;  // Exited: the status; NotStarted: errno; Killed: the signal
  bool inputTaken = true;  // the whole of its standard input was written
  bool ok() const { return kind == Kind::Exited && code == 0 && inputTaken; }
};

// Runs the child in its own process group with the ordinary signal
// behaviour and its standard output going nowhere (nothing but the
// dialogue may reach the screen), and waits for it until the timeout or a
// terminating signal (Interrupted). A child still running then is ended with
// its whole group: SIGTERM, so that it can remove its own files, and SIGKILL
// when it is still there kGraceTime later.
ChildEnd runChild(const ChildRun& run, std::chrono::milliseconds timeout);

constexpr std::chrono::seconds kGraceTime{2};

// The program `name` in the folder of the running program; the bare name
// (looked up on PATH) when that folder is unknown.
std::string programBeside(const std::string& name);

// The first line written into the file behind fd (a child's standard error).
std::string firstLine(int fd);

// Initializes spawn attributes that give a child the ordinary signal
// behaviour whatever ours is; ownGroup puts it into a process group of its
// own. The caller destroys them.
void initChildAttributes(posix_spawnattr_t* attr, bool ownGroup);

}  // namespace tpd
