#include "dialogue/transcript.h"

#include <cstddef>
#include <ostream>
#include <string>

#include "dialogue/utf8.h"

namespace tpd {

Transcript::Transcript(std::ostream& out)
    : write_([&out](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); }),
      flush_([&out] { out.flush(); }) {}

Transcript::Transcript(std::string& out)
    : write_([&out](std::string_view text) { out.append(text); }), flush_([] {}) {}

void Transcript::cleared(const Screen&) { write_("\f\n"); }

void Transcript::moved(int fromRow, int fromCol, int toRow, int toCol) {
  if (toRow > fromRow) {
    write_(std::string(toRow - fromRow, '\n') + std::string(toCol - 1, ' '));
  } else if (toRow == fromRow && toCol >= fromCol) {
    write_(std::string(toCol - fromCol, ' '));
  } else {
    // Further up or left: a text stream cannot go back, so start a new line.
    write_('\n' + std::string(toCol - 1, ' '));
  }
}

void Transcript::wrote(std::u32string_view text) {
  // Kept between writes: no allocation per item (and it only grows).
  if (buffer_.size() < kMaxUtf8Bytes * text.size()) buffer_.resize(kMaxUtf8Bytes * text.size());
  char* end = buffer_.data();
  for (char32_t c : text) end = putUtf8(end, c);
  write_(std::string_view(buffer_.data(), static_cast<std::size_t>(end - buffer_.data())));
}

void Transcript::lineEnded() { write_("\n"); }

void Transcript::erasedBack() { write_("\b"); }

void Transcript::present(const Screen&) { flush_(); }

void Transcript::suspend() { flush_(); }

}  // namespace tpd
