/*
 * Draws a numbered circuit through a cairo sink fitted to the given box, after refusing numbers
 * out of range.
 */
#include "document/schematic_vector.h"

#include "diagrams/drawings.h"

namespace tpd {

bool drawSchematic(cairo_t* cr, int circuit, double x, double y, double width, Colour ink,
                   Colour paper) {
  if (circuit < 0 || circuit >= kCircuitCount) return false;
  CairoSink sink(cr, x, y, width, ink, paper);
  return drawCircuit(circuit, sink);
}

}  // namespace tpd
