#include "dialogue/escape_sequence.h"

namespace tpd {
namespace {

using Kind = EscapeMatch::Kind;

constexpr char kEsc = '\x1b';
constexpr std::size_t kLongestString = 8192;  // beyond it a string is no reply
constexpr std::size_t kLongestCsi = 256;       // beyond it a CSI is no key

bool inRange(char c, int low, int high) {
  const int b = static_cast<unsigned char>(c);
  return b >= low && b <= high;
}

// CSI: ESC [ parameters (0x30-0x3F), intermediates (0x20-0x2F), a final
// byte (0x40-0x7E). The Linux console's F1-F5 are ESC [ [ A-E.
EscapeMatch matchCsi(std::string_view b) {
  std::size_t i = 2;
  if (b.size() > 2 && b[2] == '[') {
    if (b.size() == 3) return {Kind::Incomplete, 0};
    return {Kind::Key, inRange(b[3], 0x40, 0x7E) ? std::size_t{4} : std::size_t{3}};
  }
  while (i < b.size() && i < kLongestCsi && inRange(b[i], 0x30, 0x3F)) ++i;
  while (i < b.size() && i < kLongestCsi && inRange(b[i], 0x20, 0x2F)) ++i;
  // No terminal sends a longer one: what came is one key, the rest keys of
  // their own, as for an overlong string.
  if (i == kLongestCsi) return {Kind::Key, i};
  if (i == b.size()) return {Kind::Incomplete, 0};
  if (!inRange(b[i], 0x40, 0x7E)) return {Kind::Key, i};
  // Device attributes: ESC [ ? ... c (primary), ESC [ > ... c (secondary).
  const bool attributes = b.size() > 2 && (b[2] == '?' || b[2] == '>') && b[i] == 'c';
  // The marks around a paste (ESC [ 200 ~, ESC [ 201 ~) from a terminal left
  // in bracketed-paste mode: no key was pressed.
  const std::string_view whole = b.substr(0, i + 1);
  const bool pasteMark = whole == "\x1b[200~" || whole == "\x1b[201~";
  return {attributes || pasteMark ? Kind::Reply : Kind::Key, i + 1};
}

// DCS, OSC, APC, PM, SOS: a string up to ST (ESC \), OSC also up to BEL.
EscapeMatch matchString(std::string_view b) {
  for (std::size_t i = 2; i < b.size() && i < kLongestString; ++i) {
    if (b[i] == '\a' && b[1] == ']') return {Kind::Reply, i + 1};
    if (b[i] == kEsc) {
      if (i + 1 == b.size()) return {Kind::Incomplete, 0};
      if (b[i + 1] == '\\') return {Kind::Reply, i + 2};
      return {Kind::Key, i};  // another sequence begins: this one was broken off
    }
  }
  if (b.size() >= kLongestString) return {Kind::Key, kLongestString};
  return {Kind::Incomplete, 0};
}

}  // namespace

std::size_t leadingEscapes(std::string_view b) {
  std::size_t n = 0;
  while (n < b.size() && b[n] == kEsc) ++n;
  return n;
}

EscapeMatch matchEscape(std::string_view b) {
  // Alt with a key that is a sequence itself (ESC ESC [ A): each further ESC
  // is one more Alt of the same key. Past kMostLeadingEscapes the run alone
  // is the key (no terminal sends it; a paste or a noisy line does), and the
  // bytes after it are read on their own, as after an overlong string.
  const std::size_t escapes = leadingEscapes(b);
  if (escapes == b.size()) return {Kind::Incomplete, 0};
  if (escapes == 0) return {Kind::Key, 1};  // not a sequence: one byte, to move on
  if (escapes > kMostLeadingEscapes) return {Kind::Key, escapes};
  if (escapes > 1) {
    const EscapeMatch inner = matchEscape(b.substr(escapes - 1));  // one ESC: no deeper
    if (inner.kind == Kind::Incomplete) return inner;
    return {Kind::Key, escapes - 1 + inner.length};
  }
  const char second = b[1];
  switch (second) {
    case '[': return matchCsi(b);
    case 'O': {  // SS3: a final byte, as the cursor and keypad keys send it,
                 // after a modifier on some terminals (Shift+F1: ESC O 2 P)
      std::size_t i = 2;
      while (i < b.size() && i < kLongestCsi && inRange(b[i], 0x30, 0x3F)) ++i;
      if (i == kLongestCsi) return {Kind::Key, i};
      if (i == b.size()) return {Kind::Incomplete, 0};
      if (!inRange(b[i], 0x40, 0x7E)) return {Kind::Key, i};
      return {i == 2 && b[i] == 'M' ? Kind::Enter : Kind::Key, i + 1};
    }
    case 'P': case ']': case '_': case '^': case 'X': return matchString(b);
    default: break;
  }
  // Alt with a character: the character's bytes, a UTF-8 lead byte with the
  // continuation bytes that follow it.
  std::size_t n = 2;
  if (inRange(second, 0xC0, 0xFF)) {
    const std::size_t end = 1 + (inRange(second, 0xF0, 0xFF) ? 4 : inRange(second, 0xE0, 0xEF) ? 3 : 2);
    while (n < end && n < b.size() && inRange(b[n], 0x80, 0xBF)) ++n;
    if (n < end && n == b.size()) return {Kind::Incomplete, 0};
  }
  return {Kind::Key, n};
}

EscapeMatch settleEscape(std::string_view bytes) {
  const bool string = bytes.size() >= 2 && std::string_view("P]_^X").find(bytes[1]) != std::string_view::npos;
  return {EscapeMatch::Kind::Key, string ? 2 : bytes.size()};
}

}  // namespace tpd
