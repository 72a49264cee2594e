#include "dialogue/transcript.h"

#include <string>

namespace tpd {

void Transcript::cleared(const Screen&) { out_ << "\f\n"; }

void Transcript::moved(int fromRow, int fromCol, int toRow, int toCol) {
  if (toRow > fromRow) {
    out_ << std::string(toRow - fromRow, '\n') << std::string(toCol - 1, ' ');
  } else if (toRow == fromRow && toCol >= fromCol) {
    out_ << std::string(toCol - fromCol, ' ');
  } else {
    // Further up or left: a text stream cannot go back, so start a new line.
    out_ << '\n' << std::string(toCol - 1, ' ');
  }
}

void Transcript::wrote(std::u32string_view text) {
  // Kept between writes: no allocation per item (and it only grows).
  if (buffer_.size() < kMaxUtf8Bytes * text.size()) buffer_.resize(kMaxUtf8Bytes * text.size());
  char* end = buffer_.data();
  for (char32_t c : text) end = putUtf8(end, c);
  out_.write(buffer_.data(), end - buffer_.data());
}

void Transcript::lineEnded() { out_ << '\n'; }

void Transcript::erasedBack() { out_ << '\b'; }

void Transcript::present(const Screen&) { out_.flush(); }

void Transcript::suspend() { out_.flush(); }

}  // namespace tpd
