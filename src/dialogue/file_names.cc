#include "dialogue/file_names.h"

#include "dialogue/utf8.h"

namespace tpd {
namespace {

char32_t lowerCase(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А-Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ё and the other letters before А
  // Past я the capitals and small letters come in pairs (Ґ ґ of Ukrainian):
  // the capital first, except in Ӂ-Ӎ after the lone Ӏ.
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 1 ? c + 1 : c;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x52F)) return c % 2 == 0 ? c + 1 : c;
  return c;
}

// Iterative glob over characters: the last '*' seen is where a mismatch
// goes back to, so no pattern costs more than length x length.
bool glob(std::u32string_view pattern, std::u32string_view name) {
  std::size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string foldCase(std::string_view name) {
  std::string out;
  Utf8Decoder d;
  std::size_t start = 0;  // of the sequence under way
  for (std::size_t i = 0; i < name.size();) {
    switch (d.feed(static_cast<unsigned char>(name[i]))) {
      case Utf8Decoder::Step::More:
        ++i;
        continue;
      case Utf8Decoder::Step::Char:
        ++i;
        appendUtf8(out, lowerCase(d.character()));
        break;
      case Utf8Decoder::Step::Bad:
        ++i;
        out.append(name.substr(start, i - start));
        break;
      case Utf8Decoder::Step::BadBefore:  // the byte is taken again
        out.append(name.substr(start, i - start));
        break;
    }
    start = i;
  }
  out.append(name.substr(start));
  return out;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  return glob(toU32(foldCase(pattern)), toU32(foldCase(name)));
}

std::optional<std::string> findFolded(const std::vector<std::string>& entries, std::string_view wanted) {
  const std::string folded = foldCase(wanted);
  std::optional<std::string> found;
  for (const std::string& entry : entries) {
    if (foldCase(entry) != folded) continue;
    if (found) return std::nullopt;  // two alike: neither is taken
    found = entry;
  }
  return found;
}

bool fitsFolderEntry(std::string_view name) {
  return !name.empty() && name.size() <= 255 && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

}  // namespace tpd
