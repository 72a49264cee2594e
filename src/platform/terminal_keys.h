// Keys typed at a terminal in raw mode, read with read(2) as they come: each
// escape sequence is one key (or none, when it is the terminal's reply to a
// query), everything else is read as a key script is (UTF-8, Enter,
// Backspace). Ctrl-D ends the input.
#pragma once

#include <termios.h>

#include <csignal>

#include <chrono>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>

#include "dialogue/key_script.h"
#include "platform/stream.h"

namespace tpd {

// The terminal's bytes as the key script is to read them: a key sequence
// becomes one ESC (a key the dialogue ignores), the keypad's Enter a CR, a
// reply nothing. A lone ESC is told from the start of a sequence by the time
// until the next byte.
class TerminalBytes : public std::streambuf {
 public:
  // `typedAhead`: bytes read before (while the terminal was asked about
  // itself), in the terminal's character set like every other byte. `idle` is called about every 100 ms while no key comes.
  TerminalBytes(int fd, std::string typedAhead, std::function<void()> idle);
  bool hasBuffered() const { return gptr() < egptr() || !raw_.empty(); }
  bool closed() const { return closed_; }  // the terminal went away (not Ctrl-D)

  static constexpr std::chrono::milliseconds kEscapeDelay{50};

 protected:
  int_type underflow() override;

 private:
  enum class Fill { More, TimedOut, End };
  Fill fill(bool withDeadline);

  int fd_;
  std::function<void()> idle_;
  std::string raw_;  // read, not yet taken
  std::string out_;  // taken, being read by the key script
  bool closed_ = false;
  bool ended_ = false;
};

class TerminalKeys : public BufferedKeys {
 public:
  explicit TerminalKeys(int fd, std::string typedAhead = {}, std::function<void()> idle = {})
      : bytes_(fd, std::move(typedAhead), std::move(idle)), in_(&bytes_), script_(in_) {}
  // A signal ends the program as interrupted; a closed terminal or Ctrl-D
  // as input ended.
  Key readKey() override;
  bool keyWaiting() const override { return bytes_.hasBuffered(); }

 private:
  TerminalBytes bytes_;
  std::istream in_;
  KeyScript script_;
};

// The terminal on fd in raw mode (no line editing, no echo, CR kept) for as
// long as it lives; put back as it was at the end, and while the program is
// stopped (Ctrl-Z). Nothing when fd is no terminal. One at a time.
class RawTerminalMode {
 public:
  explicit RawTerminalMode(int fd);
  ~RawTerminalMode();
  RawTerminalMode(const RawTerminalMode&) = delete;
  RawTerminalMode& operator=(const RawTerminalMode&) = delete;

 private:
  int fd_;
  bool saved_ = false;
  bool stopHandled_ = false;
  termios old_{};
  struct sigaction oldStop_{}, oldContinue_{};
};

}  // namespace tpd
