// Test support: a Console driven by a key script and read back as a
// transcript and a Screen. Header only; used by the tests of every stage.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/design_state.h"
#include "dialogue/key_script.h"
#include "dialogue/transcript.h"

namespace tpd {

// Pieces of expected dialogue text joined in order.
inline std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

struct DialogueHarness {
  explicit DialogueHarness(std::string typed, Directory* directory = nullptr)
      : in(std::move(typed)), keys(in), display(out), console(this->keys, display, directory) {}

  std::string transcript() const { return out.str(); }
  // True when the keys were all used up.
  bool keysUsedUp() { return in.peek() == std::char_traits<char>::eof(); }

  std::istringstream in;
  std::ostringstream out;
  KeyScript keys;
  Transcript display;
  Console console;
  DesignState state;
};

}  // namespace tpd
