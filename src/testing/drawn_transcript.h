// A transcript that keeps how much of it had been written when the screen
// was last drawn: what a test needs to tell a line that reached the user
// before a slow step from one that only followed it.
#pragma once

#include <cstddef>
#include <sstream>

#include "dialogue/screen.h"
#include "dialogue/transcript.h"

namespace tpd {

struct DrawnTranscript : Transcript {
  explicit DrawnTranscript(std::ostringstream& o) : Transcript(o), out(o) {}
  void present(const Screen& s) override {
    Transcript::present(s);
    drawnUpTo = out.str().size();
  }
  std::ostringstream& out;
  std::size_t drawnUpTo = 0;
};

}  // namespace tpd
