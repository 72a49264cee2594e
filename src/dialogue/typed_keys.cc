#include "dialogue/typed_keys.h"

#include "dialogue/escape_sequence.h"
#include "dialogue/utf8.h"

namespace tpd {

void ChunkKeys::put(char32_t c) {
  if (std::optional<Key> key = table_.key(c)) keys_.push_back(*key);
}

void ChunkKeys::add(std::string_view utf8) {
  Utf8Decoder d;
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '\x1b' && !d.pending()) {
      EscapeMatch m = matchEscape(utf8.substr(i));
      if (m.kind == EscapeMatch::Kind::Incomplete) m = settleEscape(utf8.substr(i));
      // As the terminal hands them on: a key the dialogue ignores is an ESC,
      // the keypad's Enter a CR, a reply nothing.
      if (m.kind == EscapeMatch::Kind::Key) put(U'\x1b');
      if (m.kind == EscapeMatch::Kind::Enter) put(U'\r');
      i += m.length;
      continue;
    }
    switch (d.feed(static_cast<unsigned char>(utf8[i]))) {
      case Utf8Decoder::Step::More:
        break;
      case Utf8Decoder::Step::Char:
        put(d.character());
        break;
      case Utf8Decoder::Step::Bad:
        put(kReplacement);
        break;
      case Utf8Decoder::Step::BadBefore:
        put(kReplacement);
        continue;  // the byte starts afresh
    }
    ++i;
  }
  if (d.pending()) put(kReplacement);
}

std::optional<Key> ChunkKeys::next() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tpd
