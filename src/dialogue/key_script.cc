#include "dialogue/key_script.h"

#include "dialogue/program_end.h"

namespace tpd {

int KeyScript::nextByte() {
  int b = in_.get();
  if (b == std::char_traits<char>::eof())
    throw ProgramEnd(ProgramEnd::Reason::InputEnded, "tpd: end of input");
  return b;
}

Key KeyScript::readKey() {
  int b = nextByte();
  // "\r\n" is one Enter: the line feed after a carriage return is dropped.
  if (afterCr_ && b == '\n') b = nextByte();
  afterCr_ = b == '\r';
  if (b == '\r' || b == '\n') return {Key::Kind::Enter, 0};
  if (b == 0x08 || b == 0x7F) return {Key::Kind::Backspace, 0};
  if (b < 0x20) return {Key::Kind::Function, 0};
  if (b < 0x80) return Key::character(static_cast<char32_t>(b));

  int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0) return Key::character(U'\uFFFD');
  char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    int n = in_.peek();
    if (n == std::char_traits<char>::eof() || (n & 0xC0) != 0x80) return Key::character(U'\uFFFD');
    c = (c << 6) | (in_.get() & 0x3F);
  }
  // An overlong form is not a character of its own.
  const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  return Key::character(c < least ? U'\uFFFD' : c);
}

}  // namespace tpd
