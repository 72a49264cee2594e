// The schematics as vector graphics drawn into a box of a cairo surface (the
// PDF document). Their SVG comes from the canvas's own writer, without cairo
// (diagrams/svg_sink.h, included here for the callers of schematicSvg).
#pragma once

#include <cairo.h>

#include <string>

#include "diagrams/svg_sink.h"
#include "document/cairo_sink.h"

namespace tpd {

// Circuit 0..8 into the box (x, y) - (x + width, y + width * 3 / 4), with a
// margin inside it (see VectorLayout); false (nothing drawn) for any other
// number.
bool drawSchematic(cairo_t* cr, int circuit, double x, double y, double width, Colour ink,
                   Colour paper);

}  // namespace tpd
