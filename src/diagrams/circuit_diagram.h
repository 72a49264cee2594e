// The schematic of the chosen circuit, shown once after the circuit number.
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"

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
// common frame (Pi = 3.141583, one key, back to the text screen); any other
// value returns at once and leaves Pi alone.
void showCircuitDiagram(DesignState& state, Console& console, PictureDisplay& pictures);

}  // namespace tpd
