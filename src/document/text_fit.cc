#include "document/text_fit.h"

namespace tpd {

std::vector<std::string> wrapText(const std::string& text, Font font, double size, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', from);
    if (start == std::string::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && textWidth(joined, font, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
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
