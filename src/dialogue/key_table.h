// Which key a typed character is, the same for every key reader (a script
// on a stream, the terminal): CR, LF and CR LF are one Enter each, BS and DEL
// Backspace, every other control character a key without a character, the
// rest the character itself.
#pragma once

#include <optional>

#include "dialogue/console.h"

namespace tpd {

class KeyTable {
 public:
  // nullopt: the character is no key of its own (the LF of a CR LF).
  std::optional<Key> key(char32_t c);

 private:
  bool afterCr_ = false;
};

}  // namespace tpd
