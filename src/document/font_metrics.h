// The advance widths of the document's typefaces, from a table made from
// the font files, so that text is measured without a graphics library and
// the same in every edition: line breaks and column widths of the PDF and
// of the page's SVG come out alike. Kerning is not applied (cairo's plain
// text does not apply it either).
#pragma once

#include <string_view>

namespace tpd {

enum class Font { Sans, SansBold, Mono, MonoBold };

// The family and weight a face is named by in SVG.
const char* fontFamily(Font font);
bool fontBold(Font font);

// The advance of one character in ems; a character the face lacks counts
// as the face's replacement glyph.
double advanceEm(Font font, char32_t ch);

// The width of UTF-8 text at `size` points.
double textWidth(std::string_view utf8, Font font, double size);
// The advances of UTF-8 text in ems, added one after the other onto
// `start`: the sum textWidth takes of a text that goes on from one of
// `start` ems, so that a line can be measured word by word.
double textEm(std::string_view utf8, Font font, double start = 0.0);

}  // namespace tpd
