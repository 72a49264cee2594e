/*
 * Sorts each character into at most one key, with one flag remembered between calls.
 */
#include "dialogue/key_table.h"

namespace tpd {

std::optional<Key> KeyTable::key(char32_t c) {
  // Tested before afterCr_ is overwritten; in CR LF LF the second LF is an Enter.
  const bool lineFeedOfCrLf = afterCr_ && c == U'\n';
  afterCr_ = c == U'\r';
  if (lineFeedOfCrLf) return std::nullopt;
  if (c == U'\r' || c == U'\n') return Key{Key::Kind::Enter, 0};
  if (c == 0x08 || c == 0x7F) return Key{Key::Kind::Backspace, 0};
  // C0 and C1 controls type nothing.
  if (c < 0x20 || (c >= 0x80 && c < 0xA0)) return Key{Key::Kind::Function, 0};
  return Key::character(c);
}

}  // namespace tpd
