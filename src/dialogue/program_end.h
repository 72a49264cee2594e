// ProgramEnd: the one way the program ends early. Thrown from wherever the
// end is decided (a terminating guard, end of input, a signal) and caught in
// main, so the terminal is restored and files are closed on every path.
#pragma once

#include <string>

namespace tpd {

class ProgramEnd {
 public:
  enum class Reason {
    Guard,        // a terminating guard of a stage: exit status 2
    InputEnded,   // end of input at a question: exit status 3
    Interrupted,  // Ctrl-C or a terminating signal: 128 + signal
    Failure,      // anything else that cannot go on: exit status 1
  };

  ProgramEnd(Reason reason, std::string message, int signal = 0)
      : reason_(reason), message_(std::move(message)), signal_(signal) {}

  Reason reason() const { return reason_; }
  const std::string& message() const { return message_; }
  int signal() const { return signal_; }

  int exitStatus() const {
    switch (reason_) {
      case Reason::Guard: return 2;
      case Reason::InputEnded: return 3;
      case Reason::Interrupted: return 128 + (signal_ ? signal_ : 2);
      case Reason::Failure: return 1;
    }
    return 1;
  }

 private:
  Reason reason_;
  std::string message_;
  int signal_;
};

}  // namespace tpd
