/*
 * Writes the initial data as text and reads it back, one number at a time, through formatNumber
 * and parseNumber.
 */
#include "datafile/dat_format.h"

#include "dialogue/number_format.h"
#include "dialogue/utf8.h"

namespace tpd {

std::string encodeDat(const InitialData& data) {
  std::string out;
  for (float v : data) out += formatNumber(v) + "\r\n";
  return out;
}

bool decodeDat(std::string_view text, InitialData& data) {
  auto separator = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == ',' || ch == '\r' || ch == '\n';
  };
  // An editor may put a byte order mark at the start.
  std::size_t i = text.starts_with(kByteOrderMarkUtf8) ? kByteOrderMarkUtf8.size() : 0;
  for (float& value : data) {
    while (i < text.size() && separator(text[i])) ++i;
    // Separators are skipped first, so a text that ends early, even with trailing blanks, fails
    // here and parseNumber is not given an empty item.
    if (i == text.size()) return false;
    std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (parseNumber(text.substr(start, i - start), value) != ParseResult::Ok) return false;
  }
  return true;
}

}  // namespace tpd
