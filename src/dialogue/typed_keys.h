// Keys from text that arrives in chunks, one per input event, as a web page
// receives it (a key, the escape sequence of a cursor or function key, a
// paste): decoded by the same rules as the terminal's keys, so that every
// edition takes and ignores the same keys. An escape sequence that a chunk
// cuts short is settled at the chunk's end, as the terminal settles it when
// the escape delay passes.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/key_table.h"

namespace tpd {

class ChunkKeys {
 public:
  void add(std::string_view utf8);
  // The next key of what was added; nothing when all are taken.
  std::optional<Key> next();

 private:
  void put(char32_t c);
  KeyTable table_;
  std::deque<Key> keys_;
};

}  // namespace tpd
