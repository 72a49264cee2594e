#include "document/text_fit.h"

namespace tpd {

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

void textAt(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void textCentred(cairo_t* cr, double x, double y, const std::string& text) {
  textAt(cr, x - textWidth(cr, text) / 2.0, y, text);
}

std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width) {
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
    if (!line.empty() && textWidth(cr, joined) > width) {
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

}  // namespace tpd
