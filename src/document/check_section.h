// The simulation check as the design document shows it: what the model
// leaves out, the check's own text, the verdicts against their criteria,
// and the current and voltage of each operating point as figures. A point
// the simulation did not reach shows no ripple or least-current figure and
// its plots say that it did not settle.
#pragma once

#include <string>
#include <vector>

#include "document/design_document.h"
#include "verify/check.h"
#include "verify/circuit.h"

namespace tpd {

DocumentCheck documentCheck(const Circuit& c, const CheckResult& r);

// What the circuit model of the check leaves out, one item a line.
const std::vector<std::string>& modelLimits();

// The two plots of an operating point (armature current, then rectified
// voltage), for the document and for tpd-verify's PNG files. `voltageTarget`
// is drawn when positive.
std::vector<Plot> pointPlots(const PointFigures& p, double currentTarget, const std::string& currentTargetName,
                             double voltageTarget);

// The three operating points as they are plotted: each one's figures, its
// name ("Wмин, ток Iн") and the two plots with their targets.
struct PlottedPoint {
  const PointFigures& figures;
  std::string name;
  std::vector<Plot> plots;
};
std::vector<PlottedPoint> plottedPoints(const Circuit& c, const CheckResult& r);

}  // namespace tpd
