// The simulation check inside the dialogue (tpd --verify): after a variant,
// the verdict table on the console, a key, the armature current as a
// picture, a key. A check that cannot run is one line and the dialogue
// goes on.
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"
#include "verify/circuit_simulator.h"

namespace tpd {

class PictureDisplay;

void showSimulationCheck(const DesignState& s, Console& console, PictureDisplay& pictures,
                         CircuitSimulator& simulator);

}  // namespace tpd
