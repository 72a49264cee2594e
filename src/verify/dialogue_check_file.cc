// The file tpd-verify --dialogue writes for tpd: line-based text, so that a
// cut-short or foreign file is recognized rather than half shown.
#include <charconv>
#include <cstdint>

#include "verify/dialogue_check.h"

namespace tpd {
namespace {

// Compared as a whole line, so a text with another number after the name is refused.
constexpr std::string_view kHeader = "tpd-dialogue 1";
// One bit per pixel; a row is written as two hex digits per byte, four pixels to a digit.
constexpr int kBytesPerRow = Raster::kWidth / 8;
constexpr char kHex[] = "0123456789abcdef";

// One line at a time; false at the end of the text.
struct LineReader {
  // A view into the caller's text: the lines handed out stay valid only as long as that text does.
  std::string_view rest;
  bool next(std::string_view& line) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;  // every line ends with a newline
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
  }
};

// Takes a number and at most one space after it off the front, so calls can be chained over "3 12
// 65". Signs, leading spaces and values too large for the type fail.
bool readNumber(std::string_view& text, unsigned long& value) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || p == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(p - text.data()));
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

// "NAME COUNT" with COUNT at most `most`.
bool readCount(LineReader& in, std::string_view name, unsigned long most, unsigned long& count) {
  std::string_view line;
  // The length is tested before the character after the name is indexed, so a line holding the
  // name alone is refused.
  if (!in.next(line) || !line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ')
    return false;
  line.remove_prefix(name.size() + 1);
  return readNumber(line, count) && line.empty() && count <= most;
}

// Lower case only, matching the digits the encoder writes.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Writes the header, the counted lines, then the picture's rows and its labels. The counts are
// what the decoder relies on: a line containing a newline would shift everything after it, and
// more than 1000 lines would be refused on reading.
std::string encodeDialogueCheck(const DialogueCheck& check) {
  std::string out = std::string(kHeader) + "\nlines " + std::to_string(check.lines.size()) + "\n";
  for (const std::string& line : check.lines) out += line + "\n";
  if (!check.picture) return out + "picture 0\n";
  const Raster& r = *check.picture;
  out += "picture " + std::to_string(Raster::kHeight) + "\n";
  for (int y = 0; y < Raster::kHeight; ++y) {
    for (int x = 0; x < Raster::kWidth; x += 4) {
      int nibble = 0;
      // The leftmost pixel ends up in the highest bit: lit, dark, dark, lit gives 1001, digit 9.
      for (int i = 0; i < 4; ++i) nibble = nibble << 1 | (r.lit(x + i, y) ? 1 : 0);
      out += kHex[nibble];
    }
    out += '\n';
  }
  // Collected apart because their count has to be written ahead of them.
  std::string labels;
  int count = 0;
  for (int row = 1; row <= Raster::kRows; ++row)
    for (int column = 1; column <= Raster::kColumns; ++column)
      if (char32_t ch = r.labelAt(row, column)) {
        labels += std::to_string(row) + " " + std::to_string(column) + " " +
                  std::to_string(static_cast<std::uint32_t>(ch)) + "\n";
        ++count;
      }
  return out + "labels " + std::to_string(count) + "\n" + labels;
}

// Accepts a text only if every section is complete and nothing follows the last one; otherwise the
// result is empty, never a partial check.
std::optional<DialogueCheck> decodeDialogueCheck(std::string_view text) {
  LineReader in{text};
  std::string_view line;
  if (!in.next(line) || line != kHeader) return std::nullopt;
  unsigned long count = 0;
  if (!readCount(in, "lines", 1000, count)) return std::nullopt;
  DialogueCheck check;
  for (unsigned long i = 0; i < count; ++i) {
    if (!in.next(line)) return std::nullopt;
    check.lines.emplace_back(line);
  }
  unsigned long rows = 0;
  // A picture is absent or of full height; any other row count means a different format.
  if (!readCount(in, "picture", Raster::kHeight, rows) || (rows != 0 && rows != Raster::kHeight))
    return std::nullopt;
  // Without a picture there is no label section, so the text must end here.
  if (rows == 0) return in.rest.empty() ? std::optional(check) : std::nullopt;
  Raster r;
  for (int y = 0; y < Raster::kHeight; ++y) {
    if (!in.next(line) || line.size() != kBytesPerRow * 2) return std::nullopt;
    for (int x = 0; x < Raster::kWidth; x += 4) {
      const int nibble = hexDigit(line[static_cast<std::size_t>(x / 4)]);
      if (nibble < 0) return std::nullopt;
      for (int i = 0; i < 4; ++i)
        if (nibble & (8 >> i)) r.plot(x + i, y);
    }
  }
  unsigned long labels = 0;
  if (!readCount(in, "labels", Raster::kRows * Raster::kColumns, labels)) return std::nullopt;
  for (unsigned long i = 0; i < labels; ++i) {
    unsigned long row = 0, column = 0, ch = 0;
    // Read left to right, stopping at the first failure. The bounds are checked before the casts
    // to int below, and character 0 is refused because the encoder takes it as a cell without a
    // label.
    if (!in.next(line) || !readNumber(line, row) || !readNumber(line, column) || !readNumber(line, ch) ||
        !line.empty() || row < 1 || row > Raster::kRows || column < 1 || column > Raster::kColumns ||
        ch == 0 || ch > 0x10FFFF)
      return std::nullopt;
    // The cell keeps the pixels read above; putCell records its character.
    std::uint8_t glyph[Raster::kCellSize];
    for (int l = 0; l < Raster::kCellSize; ++l)
      glyph[l] = r.cellBits(static_cast<int>(row), static_cast<int>(column), l);
    r.putCell(static_cast<int>(row), static_cast<int>(column), glyph, static_cast<char32_t>(ch));
  }
  // Text beyond the counted labels refuses the whole file, before the picture is stored.
  if (!in.rest.empty()) return std::nullopt;
  check.picture = r;
  return check;
}

}  // namespace tpd
