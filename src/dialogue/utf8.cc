#include "dialogue/utf8.h"

namespace tpd {

Utf8Decoder::Step Utf8Decoder::feed(unsigned char b) {
  if (needed_ == 0) {
    low_ = 0x80;
    high_ = 0xBF;
    if (b < 0x80) {
      ch_ = b;
      return Step::Char;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      needed_ = 1;
      ch_ = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      if (b == 0xE0) low_ = 0xA0;   // below: overlong
      if (b == 0xED) high_ = 0x9F;  // above: surrogates
      needed_ = 2;
      ch_ = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (b == 0xF0) low_ = 0x90;   // below: overlong
      if (b == 0xF4) high_ = 0x8F;  // above: beyond U+10FFFF
      needed_ = 3;
      ch_ = b & 0x07;
    } else {
      return Step::Bad;
    }
    return Step::More;
  }
  if (b < low_ || b > high_) {
    needed_ = 0;
    return Step::BadBefore;
  }
  low_ = 0x80;
  high_ = 0xBF;
  ch_ = (ch_ << 6) | (b & 0x3F);
  return --needed_ == 0 ? Step::Char : Step::More;
}

std::u32string toU32(std::string_view s) {
  std::u32string out;
  Utf8Decoder d;
  for (std::size_t i = 0; i < s.size();) {
    switch (d.feed(static_cast<unsigned char>(s[i]))) {
      case Utf8Decoder::Step::More:
        break;
      case Utf8Decoder::Step::Char:
        out += d.character();
        break;
      case Utf8Decoder::Step::Bad:
        out += kReplacement;
        break;
      case Utf8Decoder::Step::BadBefore:
        out += kReplacement;
        continue;  // the byte starts afresh
    }
    ++i;
  }
  if (d.pending()) out += kReplacement;
  return out;
}

std::string toUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace tpd
