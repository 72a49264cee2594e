// The escape-sequence recognizer on any bytes after an ESC, read as the key
// reader reads them: match, take what the match took, match again. Each
// match takes at least one byte and no more than there are, and a match
// that needs more bytes comes only at the end.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "dialogue/escape_sequence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = "\x1b" + std::string(reinterpret_cast<const char*>(data), size);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    if (rest[0] != '\x1b') {
      rest.remove_prefix(1);
      continue;
    }
    const tpd::EscapeMatch m = tpd::matchEscape(rest);
    if (m.kind == tpd::EscapeMatch::Kind::Incomplete) break;
    FUZZ_CHECK(m.length >= 1 && m.length <= rest.size());
    rest.remove_prefix(m.length);
  }
  return 0;
}
