#include "platform/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "dialogue/program_end.h"
#include "dialogue/escape_sequence.h"
#include "platform/signal_action.h"
#include "platform/signals.h"
#include "platform/terminal_charset.h"

namespace tpd {
namespace {

using Clock = std::chrono::steady_clock;
constexpr char kEsc = '\x1b';
constexpr char kCtrlD = '\x04';
constexpr auto kIdleTick = std::chrono::milliseconds(100);

// The raw mode's terminal for the stop and continue handlers: Ctrl-Z gives
// the shell the terminal as it was, and fg (or any continue) makes it raw
// again, whatever the shell did to it meanwhile.
int g_rawFd = -1;
termios g_cooked{}, g_raw{};

void onContinue(int) {
  const int saved = errno;
  if (g_rawFd >= 0) tcsetattr(g_rawFd, TCSANOW, &g_raw);
  errno = saved;
}

void onStop(int sig) {
  const int saved = errno;
  if (g_rawFd >= 0) tcsetattr(g_rawFd, TCSANOW, &g_cooked);
  // Stop as the signal would have stopped the program; the continue
  // handler runs on the way back.
  std::signal(sig, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  raise(sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::signal(sig, onStop);
  // Raw again here too: in an orphaned process group the stop is discarded
  // and no continue comes.
  if (g_rawFd >= 0) tcsetattr(g_rawFd, TCSANOW, &g_raw);
  errno = saved;
}

}  // namespace

TerminalBytes::TerminalBytes(int fd, std::string typedAhead, std::function<void()> idle)
    : fd_(fd), idle_(std::move(idle)), raw_(localeBytesToUtf8(typedAhead)) {}

// Reads what the terminal has sent into raw_. Without a deadline it waits
// for a byte however long it takes; with one, for the escape delay only.
TerminalBytes::Fill TerminalBytes::fill(bool withDeadline) {
  const Clock::time_point escapeEnd = Clock::now() + kEscapeDelay;
  for (;;) {
    const Wait w = waitFor(fd_, POLLIN, withDeadline ? escapeEnd : Clock::now() + kIdleTick);
    if (w == Wait::Signalled) return Fill::End;
    if (w == Wait::TimedOut) {
      if (withDeadline) return Fill::TimedOut;
      if (idle_) idle_();
      continue;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      raw_ += localeBytesToUtf8(std::string_view(buffer, static_cast<std::size_t>(n)));
      return Fill::More;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    closed_ = true;  // end of file or EIO: the terminal is gone
    return Fill::End;
  }
}

TerminalBytes::int_type TerminalBytes::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  out_.clear();
  while (out_.empty()) {
    if (ended_) return traits_type::eof();
    if (raw_.empty() && fill(false) == Fill::End) return traits_type::eof();
    if (raw_[0] == kCtrlD) {
      ended_ = true;
      raw_.clear();
      return traits_type::eof();
    }
    if (raw_[0] != kEsc) {
      const std::size_t plain = raw_.find_first_of(std::string_view("\x1b\x04", 2));
      out_.assign(raw_, 0, plain);
      raw_.erase(0, plain);
      break;
    }
    EscapeMatch m = matchEscape(raw_);
    while (m.kind == EscapeMatch::Kind::Incomplete) {
      // A run of ESCs past the cap is one key however long it grows: keep no
      // more of it than tells that, so a flood of them costs neither memory
      // nor a new look at all it brought.
      if (leadingEscapes(raw_) > kMostLeadingEscapes) raw_.erase(0, raw_.size() - kMostLeadingEscapes - 1);
      const Fill f = fill(true);
      if (f == Fill::End) return traits_type::eof();
      m = f == Fill::TimedOut ? settleEscape(raw_) : matchEscape(raw_);
    }
    raw_.erase(0, m.length);
    if (m.kind == EscapeMatch::Kind::Enter) out_.assign(1, '\r');
    if (m.kind == EscapeMatch::Kind::Key) out_.assign(1, kEsc);
  }
  setg(out_.data(), out_.data(), out_.data() + out_.size());
  return traits_type::to_int_type(*gptr());
}

Key TerminalKeys::readKey() {
  throwIfSignalled();
  try {
    return script_.readKey();
  } catch (const ProgramEnd& end) {
    throwIfSignalled();
    if (end.reason() == ProgramEnd::Reason::InputEnded && bytes_.closed())
      throw ProgramEnd(ProgramEnd::Reason::InputEnded, "tpd: the terminal was closed");
    throw;
  }
}

RawTerminalMode::RawTerminalMode(int fd) : fd_(fd) {
  if (!isatty(fd) || tcgetattr(fd, &old_) != 0) return;
  termios raw = old_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  saved_ = tcsetattr(fd, TCSANOW, &raw) == 0;  // Ctrl-C and Ctrl-\ stay signals
  if (!saved_) return;
  g_rawFd = fd;
  g_cooked = old_;
  g_raw = raw;
  setSignalHandler(SIGCONT, onContinue, SA_RESTART, &oldContinue_);
  // A stop that was ignored when the program started (no job control) stays so.
  struct sigaction was;
  sigaction(SIGTSTP, nullptr, &was);
  if (was.sa_handler != SIG_IGN) setSignalHandler(SIGTSTP, onStop, SA_RESTART, &oldStop_);
  stopHandled_ = was.sa_handler != SIG_IGN;
}

RawTerminalMode::~RawTerminalMode() {
  if (!saved_) return;
  if (stopHandled_) sigaction(SIGTSTP, &oldStop_, nullptr);
  sigaction(SIGCONT, &oldContinue_, nullptr);
  g_rawFd = -1;
  tcsetattr(fd_, TCSANOW, &old_);
}

}  // namespace tpd
