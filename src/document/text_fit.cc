/*
 * Breaks text into lines greedily and centres a string on a point, both by the advance table; a
 * line's width is kept for size 1 and multiplied by the size only when compared.
 */
#include "document/text_fit.h"

#include <string_view>

namespace tpd {

std::vector<std::string> wrapText(const std::string& text, Font font, double size, double width) {
  std::vector<std::string> lines;
  std::string line;
  double lineEm = 0.0;  // the line's advances, summed as textWidth sums them
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', from);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word = std::string_view(text).substr(start, end - start);
    // The line with the word, measured on from the line's own sum.
    const double joinedEm = line.empty() ? textEm(word, font) : textEm(word, font, lineEm + advanceEm(font, U' '));
    // An exact fit stays on the line. The first word is taken untested, so an overlong one leaves
    // no empty line before it: at width 10, words of 12 and 3 give two lines.
    if (!line.empty() && joinedEm * size > width) {
      lines.push_back(line);
      line = word;
      lineEm = textEm(word, font);
    } else {
      if (!line.empty()) line += ' ';
      line += word;
      lineEm = joinedEm;
    }
    from = end;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void textCentred(Drawing& d, double x, double y, const std::string& text, Font font, double size) {
  d.text(x - textWidth(text, font, size) / 2.0, y, text, font, size);
}

}  // namespace tpd
