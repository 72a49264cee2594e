/*
 * Draws a circuit's schematic through a CairoSink, either into a caller's context or into an SVG
 * surface of its own.
 */
#include "document/schematic_vector.h"

#include <cairo-svg.h>

#include "diagrams/drawings.h"
#include "document/cairo_output.h"

namespace tpd {

bool drawSchematic(cairo_t* cr, int circuit, double x, double y, double width, Colour ink,
                   Colour paper) {
  if (circuit < 0 || circuit >= kCircuitCount) return false;
  CairoSink sink(cr, x, y, width, ink, paper);
  return drawCircuit(circuit, sink);
}

std::string schematicSvg(int circuit, int width) {
  // Checked before a surface exists, so a refused call has nothing to release.
  if (circuit < 0 || circuit >= kCircuitCount || width < 4) return {};
  const double height = width * 0.75;
  std::string out;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendToString, &out, width, height);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  drawSchematic(cr, circuit, 0.0, 0.0, width, Colour{1, 1, 1}, Colour{0, 0, 0});
  // The string is complete only after the surface is finished, so this call comes before it is
  // read.
  return finishDrawing(cr, surface) ? out : std::string();
}

}  // namespace tpd
