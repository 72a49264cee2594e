// The armature current of the check as a 640x200 picture for the dialogue:
// the lowest speed at full current above, at the least load below, each
// with the method's target as a dashed line.
#pragma once

#include "diagrams/raster.h"
#include "verify/check.h"

namespace tpd {

class DiagramCanvas;

// Draws on a canvas whose drawing has begun.
void drawCurrentPlot(DiagramCanvas& canvas, const Circuit& c, const CheckResult& r);
Raster currentPlot(const Circuit& c, const CheckResult& r);

}  // namespace tpd
