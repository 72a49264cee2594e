// The waveform plots of the simulation check as PNG images, drawn by the
// document's plot code: for each operating point the armature current and
// the rectified voltage over the measured supply periods, with the targets.
#pragma once

#include <string>
#include <vector>

#include "verify/check.h"

namespace tpd {

struct NamedPng {
  std::string name;   // "point1.png"
  std::string bytes;  // empty: it could not be drawn
};

// Their names: point1.png, point2.png, point3.png.
std::vector<std::string> waveformPngNames();

// The plots under those names.
std::vector<NamedPng> waveformPngs(const Circuit& c, const CheckResult& r);

}  // namespace tpd
