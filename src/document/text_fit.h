// Text set into a given width with cairo's current font.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace tpd {

double textWidth(cairo_t* cr, const std::string& text);

// One line with its baseline at y.
void textAt(cairo_t* cr, double x, double y, const std::string& text);

// Centred on x.
void textCentred(cairo_t* cr, double x, double y, const std::string& text);

// The words of `text` in lines no wider than `width`; a word wider than
// that stands alone on its line. No line for an empty text.
std::vector<std::string> wrapText(cairo_t* cr, const std::string& text, double width);

}  // namespace tpd
