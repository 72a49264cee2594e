// What a terminal sends that begins with ESC: a key (cursor and function
// keys, keypad, Alt+key), a reply to a query of ours, or not yet enough bytes
// to tell. Every such key is one key, never the characters it is made of.
#pragma once

#include <cstddef>
#include <string_view>

namespace tpd {

struct EscapeMatch {
  enum class Kind {
    Incomplete,  // more bytes may belong to it: wait a moment for them
    Key,         // one key the dialogue does not know (ignored)
    Enter,       // the keypad's Enter
    Reply,       // a terminal's answer (device attributes, APC, DCS, OSC) or a paste's mark: no key
  };
  Kind kind;
  std::size_t length;  // bytes it takes, the ESC included (not for Incomplete)
};

// Beyond this many ESCs in a row the run is one key, however long; a reader
// may keep kMostLeadingEscapes + 1 of them and drop the rest unread.
inline constexpr std::size_t kMostLeadingEscapes = 16;

// How many ESC bytes `bytes` begins with.
std::size_t leadingEscapes(std::string_view bytes);

// `bytes` begins with ESC. A sequence broken off by a byte that cannot be part
// of it ends before that byte. Bounded stack for any input; the work is
// linear in the bytes looked at.
EscapeMatch matchEscape(std::string_view bytes);

// What an incomplete sequence is once nothing more comes (the escape delay
// passed, or the chunk it came in ended): one key (a lone Esc, a sequence
// cut short); an unended string is Alt with its introducer (Alt+P, Alt+]),
// and the bytes after it are keys of their own.
EscapeMatch settleEscape(std::string_view bytes);

}  // namespace tpd
