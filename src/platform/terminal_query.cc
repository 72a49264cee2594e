#include "platform/terminal_query.h"

#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string_view>

#include "dialogue/escape_sequence.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace tpd {
namespace {

// A one-pixel query image that a kitty terminal answers and stores nowhere,
// then the device attributes.
constexpr std::string_view kQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

bool listsFour(std::string_view attributes) {  // "\x1b[?62;4;22c"
  const std::string_view params = attributes.substr(3, attributes.size() - 4);
  for (std::size_t i = 0; i <= params.size();) {
    const std::size_t end = std::min(params.find(';', i), params.size());
    if (params.substr(i, end - i) == "4") return true;
    i = end + 1;
  }
  return false;
}

// Takes what is complete in `bytes` (answers noted, other bytes typed);
// true once the device attributes have come. An unfinished sequence at the
// end stays in `bytes` until more comes, or (at the end) is typed.
bool take(std::string& bytes, TerminalAnswers& answers) {
  std::size_t i = 0;
  bool done = false;
  while (i < bytes.size() && !done) {
    if (bytes[i] != '\x1b') {
      answers.typed += bytes[i++];
      continue;
    }
    const EscapeMatch m = matchEscape(std::string_view(bytes).substr(i));
    if (m.kind == EscapeMatch::Kind::Incomplete) {
      // A run of ESCs past the cap is one key however long it grows: keep
      // no more of it than tells that.
      const std::size_t run = leadingEscapes(std::string_view(bytes).substr(i));
      if (run > kMostLeadingEscapes) bytes.erase(i, run - kMostLeadingEscapes - 1);
      break;
    }
    const std::string_view seq = std::string_view(bytes).substr(i, m.length);
    if (m.kind != EscapeMatch::Kind::Reply) {
      answers.typed += seq;
    } else if (seq.starts_with("\x1b[?") && seq.ends_with('c')) {
      answers.sixel = listsFour(seq);
      done = true;
    } else if (seq.starts_with("\x1b_Gi=31;OK")) {
      answers.kitty = true;
    }
    i += m.length;
  }
  if (done) {
    answers.typed.append(bytes, i, std::string::npos);
    i = bytes.size();
  }
  bytes.erase(0, i);
  return done;
}

}  // namespace

TerminalAnswers askTerminal(int inFd, int outFd, int timeoutMs) {
  termios saved{};
  const bool isTerminal = isatty(inFd) && tcgetattr(inFd, &saved) == 0;
  // Ctrl-Z, Ctrl-C or another signal while the answers are on their way
  // takes effect once they have come (or the wait is over): stopped or
  // ended at once, the program would leave them to the shell, which would
  // take them for a command typed.
  sigset_t held, before;
  sigemptyset(&held);
  for (int sig : {SIGTSTP, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &before);
  if (isTerminal) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inFd, TCSANOW, &raw);
  }

  TerminalAnswers answers;
  std::string pending;
  bool done = false;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // One that came before is not kept waiting.
  if (pendingSignal() == 0 && writeAll(outFd, kQuery) == WriteEnd::Written) {
    while (!done) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{inFd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) == 0) break;  // timed out; an error is the read's to tell
      char buffer[256];
      const ssize_t n = ::read(inFd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      done = take(pending, answers);
    }
  }
  answers.typed += pending;
  if (isTerminal) tcsetattr(inFd, TCSANOW, &saved);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return answers;
}

}  // namespace tpd
