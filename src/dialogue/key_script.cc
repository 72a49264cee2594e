#include "dialogue/key_script.h"

#include "dialogue/program_end.h"
#include "dialogue/utf8.h"

namespace tpd {

// One character; the bytes after the first are only taken while they
// belong to it, so that a byte that ends a malformed part starts the next key.
char32_t KeyScript::nextCharacter() {
  constexpr auto eof = std::char_traits<char>::eof();
  int b = in_.get();
  if (b == eof) throw ProgramEnd(ProgramEnd::Reason::InputEnded, "tpd: end of input");
  Utf8Decoder d;
  for (Utf8Decoder::Step step = d.feed(static_cast<unsigned char>(b));;) {
    switch (step) {
      case Utf8Decoder::Step::Char:
        return d.character();
      case Utf8Decoder::Step::Bad:
      case Utf8Decoder::Step::BadBefore:
        return kReplacement;
      case Utf8Decoder::Step::More:
        break;
    }
    b = in_.peek();
    if (b == eof) return kReplacement;
    step = d.feed(static_cast<unsigned char>(b));
    if (step != Utf8Decoder::Step::BadBefore) in_.get();
  }
}

Key KeyScript::readKey() {
  for (;;) {
    const char32_t c = nextCharacter();
    const bool first = !started_;
    started_ = true;
    // An editor's byte order mark at the start is no key.
    if (first && c == kByteOrderMark) continue;
    if (std::optional<Key> k = table_.key(c)) return *k;
  }
}

}  // namespace tpd
