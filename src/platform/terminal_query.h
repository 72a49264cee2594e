// Asking the terminal what pictures it shows, before the screen is taken
// over. One round trip: the kitty graphics query, then the primary device
// attributes query (ESC [ c), which every terminal answers and whose answer
// ends the reading. Keys typed meanwhile are kept, not taken for answers.
#pragma once

#include <string>

namespace tpd {

struct TerminalAnswers {
  bool sixel = false;  // the device attributes list 4
  bool kitty = false;  // the graphics query was answered OK (before them)
  std::string typed;   // every other byte read, in order: typed keys
};

// Writes the queries to outFd and reads from inFd until the device
// attributes have come, at most timeoutMs (long enough for a slow link).
// When inFd is a terminal it is in non-canonical mode without echo for the
// time of the question and put back afterwards. A stop or terminating
// signal meanwhile is held until the end of the wait (the handler then sets
// the flag of signals.h), and none is asked when one has come already.
TerminalAnswers askTerminal(int inFd, int outFd, int timeoutMs = 2000);

}  // namespace tpd
