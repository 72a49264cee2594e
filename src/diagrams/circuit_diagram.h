// The schematic of the chosen circuit, shown once after the circuit number.
#pragma once

#include <optional>

#include "dialogue/console.h"

namespace tpd {

class Raster;

// Where a finished raster is shown while the drawing waits for its key.
class PictureDisplay {
 public:
  virtual ~PictureDisplay() = default;
  virtual void show(const Raster& raster) = 0;  // before the key is awaited
  virtual void hide() = 0;                      // back to the text screen
};

// Dispatch on C + 1 rounded half to even: 1-9 draw circuit T - 1 inside the
// common frame (one key, back to the text screen) and return the Pi the
// drawing used, 3.141583; any other value returns nothing at once.
std::optional<float> showCircuitDiagram(float C, Console& console, PictureDisplay& pictures);

}  // namespace tpd
