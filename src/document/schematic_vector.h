// The schematics as vector graphics: drawn into a box of a cairo surface,
// or written as an SVG document.
#pragma once

#include <cairo.h>

#include <string>

#include "document/cairo_sink.h"

namespace tpd {

// Circuit 0..8 into the box (x, y) - (x + width, y + width * 3 / 4); false
// (nothing drawn) for any other number.
bool drawSchematic(cairo_t* cr, int circuit, double x, double y, double width, Colour ink,
                   Colour paper);

// The SVG text of circuit 0..8, width x width * 3 / 4 pixels, white on black
// as the PNG of the raster is; empty for any other number or on failure.
std::string schematicSvg(int circuit, int width = 640);

}  // namespace tpd
