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
    // Back to the start state, so the same byte can be fed again as a first byte.
    needed_ = 0;
    return Step::BadBefore;
  }
  // Only the second byte has a narrowed range; later ones take the full 80 to BF.
  low_ = 0x80;
  high_ = 0xBF;
  // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
  ch_ = (ch_ << 6) | (b & 0x3F);
  return --needed_ == 0 ? Step::Char : Step::More;
}

std::u32string toU32(std::string_view s) {
  std::u32string out;
  toU32(s, out);
  return out;
}

void toU32(std::string_view s, std::u32string& out) {
  // Never more characters than bytes: written in place, cut to size at the
  // end (it runs for every text the dialogue shows).
  out.resize(s.size());
  char32_t* o = out.data();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char* const end = p + s.size();
  while (p < end) {
    // ASCII, and a whole two-byte character (the Cyrillic of the texts),
    // decode as the decoder would decode them.
    const unsigned char b = *p;
    if (b < 0x80) {
      *o++ = b;
      ++p;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && p + 1 < end && (p[1] & 0xC0) == 0x80) {
      *o++ = (static_cast<char32_t>(b & 0x1F) << 6) | (p[1] & 0x3F);
      p += 2;
      continue;
    }
    // Anything else through the decoder, to the end of its sequence.
    Utf8Decoder d;
    do {
      switch (d.feed(*p)) {
        case Utf8Decoder::Step::More:
          ++p;
          break;
        case Utf8Decoder::Step::Char:
          *o++ = d.character();
          ++p;
          break;
        case Utf8Decoder::Step::Bad:
          *o++ = kReplacement;
          ++p;
          break;
        case Utf8Decoder::Step::BadBefore:
          *o++ = kReplacement;  // the byte starts afresh
          break;
      }
    } while (d.pending() && p < end);
    if (d.pending()) *o++ = kReplacement;  // cut short by the end
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

char* putUtf8Multibyte(char* p, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  int n;
  if (c < 0x800) {
    p[0] = static_cast<char>(0xC0 | (c >> 6));
    n = 2;
  } else if (c < 0x10000) {
    p[0] = static_cast<char>(0xE0 | (c >> 12));
    n = 3;
  } else {
    p[0] = static_cast<char>(0xF0 | (c >> 18));
    n = 4;
  }
  for (int k = 1; k < n; ++k) p[k] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - k))) & 0x3F));
  return p + n;
}

std::string toUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size() * 2);  // Cyrillic takes two bytes
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

}  // namespace tpd
