// Text set into a given width, measured by the faces' advance table.
#pragma once

#include <string>
#include <vector>

#include "document/drawing.h"

namespace tpd {

// The words of `text` in lines no wider than `width` at the face and size;
// a word wider than that stands alone on its line. No line for an empty
// text.
std::vector<std::string> wrapText(const std::string& text, Font font, double size, double width);

// Centred on x.
void textCentred(Drawing& d, double x, double y, const std::string& text, Font font, double size);

}  // namespace tpd
