// UTF-8, the one decoder of the program: texts of the sources, key bytes of
// a script, file names. Malformed input reads as U+FFFD, one for each
// maximal invalid subpart (the longest start of a well-formed sequence, or
// else a single byte), as Unicode and the WHATWG encoding standard advise.
#pragma once

#include <string>
#include <string_view>

namespace tpd {

// Takes one byte at a time. Lead bytes C0, C1 and F5 to FF start no
// character; the second byte after E0, ED, F0 and F4 is limited so that
// overlong forms, surrogates and values beyond U+10FFFF never start.
class Utf8Decoder {
 public:
  enum class Step {
    More,       // the byte is taken; the character needs more
    Char,       // the byte is taken and ends the character()
    Bad,        // the byte is taken and ends an invalid subpart
    BadBefore,  // the bytes before this one are an invalid subpart; this
                // byte is not taken and must be given again
  };
  Step feed(unsigned char byte);
  char32_t character() const { return ch_; }
  // A sequence is started and not finished: at the end of the input it is
  // an invalid subpart.
  bool pending() const { return needed_ > 0; }

 private:
  char32_t ch_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;  // range of the next one
};

std::u32string toU32(std::string_view utf8);
// The same into out, whose storage is kept (for texts decoded one after another).
void toU32(std::string_view utf8, std::u32string& out);
// A value that is no Unicode scalar becomes U+FFFD.
std::string toUtf8(std::u32string_view text);
// One character as toUtf8 writes it, at p with room for four bytes; returns
// the end. (Inline for the ASCII and the Cyrillic of the texts: it runs for
// every character written.)
char* putUtf8Multibyte(char* p, char32_t ch);
inline char* putUtf8(char* p, char32_t ch) {
  if (ch < 0x80) {
    *p = static_cast<char>(ch);
    return p + 1;
  }
  if (ch < 0x800) {
    p[0] = static_cast<char>(0xC0 | (ch >> 6));
    p[1] = static_cast<char>(0x80 | (ch & 0x3F));
    return p + 2;
  }
  return putUtf8Multibyte(p, ch);
}
inline void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(putUtf8(bytes, ch) - bytes));
  }
}
// A C0 or C1 control character (or DEL): shown as it is, it would move the
// cursor or begin a terminal's sequence.
constexpr bool isControlChar(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// The most bytes one character takes.
constexpr std::size_t kMaxUtf8Bytes = 4;

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kByteOrderMark = U'\uFEFF';
constexpr std::string_view kByteOrderMarkUtf8 = "\xEF\xBB\xBF";

}  // namespace tpd
