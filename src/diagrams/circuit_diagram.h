// The schematic of the chosen circuit, shown once after the circuit number.
#pragma once

#include <optional>

#include "dialogue/console.h"
#include "ports/picture_display.h"

namespace tpd {

// Dispatch on C + 1 rounded half to even: 1-9 draw circuit T - 1 inside the
// common frame (one key, back to the text screen) and return the Pi the
// drawing used, 3.141583; any other value returns nothing at once.
std::optional<float> showCircuitDiagram(float C, Console& console, PictureDisplay& pictures);

}  // namespace tpd
