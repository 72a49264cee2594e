// The waveform plots of the simulation check as PNG files, drawn by the
// document's plot code: for each operating point the armature current and
// the rectified voltage over the measured supply periods, with the targets.
#pragma once

#include <string>

#include "verify/check.h"

namespace tpd {

// DIR/point1.png, point2.png, point3.png, each written whole under a
// temporary name and renamed into place. False with the reason when one
// cannot be.
bool writeWaveformPngs(const std::string& dir, const Circuit& c, const CheckResult& r, std::string* reason);

}  // namespace tpd
