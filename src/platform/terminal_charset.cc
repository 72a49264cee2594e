/*
 * Chooses the locale for the terminal and converts text to suit it: typed bytes to UTF-8,
 * characters to ones the set has, whole lines to output bytes. The conversions look at LC_CTYPE at
 * each call, so useTerminalLocale has to come before them.
 */
#include "platform/terminal_charset.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <wchar.h>

#include "dialogue/console.h"
#include "dialogue/utf8.h"

namespace tpd {
namespace {

// Keeps letters and digits in upper case: "KOI8-R" and "koi8r" both give "KOI8R".
std::string normalized(std::string_view name) {
  std::string n;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// An 8-bit set other than ASCII (the C locale, never set up, reads as UTF-8).
bool singleByteLocale() {
  return MB_CUR_MAX == 1 && classifyCodeset(nl_langinfo(CODESET)) != Charset::Ascii;
}

}  // namespace

Charset classifyCodeset(std::string_view codeset) {
  const std::string n = normalized(codeset);
  if (n == "ANSIX341968" || n == "ASCII" || n == "USASCII" || n.empty()) return Charset::Ascii;
  if (n == "UTF8") return Charset::Utf8;
  static const char* const kCyrillic[] = {"KOI8R", "KOI8U", "KOI8RU", "CP1251", "WINDOWS1251",
                                         "CP866", "IBM866", "ISO88595", "ISO885951988"};
  for (const char* c : kCyrillic)
    if (n == c) return Charset::Cyrillic8;
  return Charset::Other;
}

Charset useTerminalLocale() {
  std::setlocale(LC_CTYPE, "");
  Charset set = classifyCodeset(nl_langinfo(CODESET));
  // Where C.UTF-8 cannot be set, the locale stays as it was and the answer is still Ascii.
  if (set == Charset::Ascii && std::setlocale(LC_CTYPE, "C.UTF-8")) set = Charset::Utf8;
  return set;
}

std::string localeBytesToUtf8(std::string_view bytes) {
  if (!singleByteLocale()) return std::string(bytes);
  std::string out;
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
      continue;
    }
    // A byte the set does not define becomes U+FFFD, so it still counts as one character.
    const wint_t wc = std::btowc(b);
    appendUtf8(out, wc == WEOF ? U'\uFFFD' : static_cast<char32_t>(wc));
  }
  return out;
}

char32_t showable(char32_t ch) {
  if (ch < 0x80 || !singleByteLocale() || std::wctob(static_cast<wint_t>(ch)) != EOF) return ch;
  if (ch >= 0x2800 && ch <= 0x28FF) {
    const unsigned dots = ch - 0x2800;
    // Dot n is bit n-1: U+2840 leaves 0x40, which meets only the lower mask and gives '.'; U+2800
    // has no dots and gives a space.
    const bool top = dots & 0x1B, bottom = dots & 0xE4;  // dots 1,2,4,5 and 3,6,7,8
    return top && bottom ? U':' : top ? U'\'' : bottom ? U'.' : U' ';
  }
  return U'?';
}

char32_t showableInCell(char32_t ch) {
  const char32_t shown = showable(ch);
  // ASCII skips the width test, so control characters come back unchanged.
  if (shown < 0x80 || ::wcwidth(static_cast<wchar_t>(shown)) == 1) return shown;
  return showable(U'\uFFFD');  // as the page shows it
}

std::string terminalLine(std::string_view utf8) {
  const bool singleByte = singleByteLocale();
  std::string out;
  for (char32_t ch : toU32(utf8)) {
    // Replaced here because showable lets controls below 0x80 through.
    if (ch != U'\n' && isControlChar(ch)) ch = U'?';
    ch = showable(ch);
    // One byte of the set per character, where UTF-8 would take several.
    if (singleByte && ch >= 0x80) {
      const int byte = std::wctob(static_cast<wint_t>(ch));
      out += byte == EOF ? '?' : static_cast<char>(byte);
    } else {
      appendUtf8(out, ch);
    }
  }
  return out;
}

}  // namespace tpd
