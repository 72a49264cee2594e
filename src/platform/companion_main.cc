/*
 * Sets the signal handling when a companion program starts and, at its end, flushes standard
 * output and turns a failure into exit status 1.
 */
#include "platform/companion_main.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/removed_on_signal.h"

namespace tpd {

void startCompanionProgram() {
  endOnSignalRemovingOwnFiles();
  std::signal(SIGPIPE, SIG_IGN);
}

int endCompanionProgram(const char* name, int status) {
  // Cleared so that an old error is not reported as the reason for a failed flush.
  errno = 0;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return status;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot write the standard output%s%s\n", name, error ? ": " : "",
               error ? std::strerror(error) : "");
  return 1;
}

}  // namespace tpd
