// The simulation check inside the dialogue (tpd --verify): after a variant,
// the verdict table on the console, a key, the armature current as a
// picture, a key. A check that cannot run is one line and the dialogue
// goes on. tpd-verify runs the check and hands what the dialogue shows to
// tpd as a file, so that tpd itself never loads the simulator.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagrams/raster.h"
#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

class PictureDisplay;
struct CheckPorts;

// What the dialogue shows: the lines of the verdict table and the current
// picture, or the single line of a check that could not run (no picture).
struct DialogueCheck {
  std::vector<std::string> lines;
  std::optional<Raster> picture;
};

DialogueCheck runDialogueCheck(const DesignState& s, const CheckPorts& ports);

// Whether the design could not be checked at all (its one line says why), as
// against a check that ran and failed.
bool checkImpossible(const DialogueCheck& check);

// The lines, then the picture's pixel rows in hex and its label cells.
std::string encodeDialogueCheck(const DialogueCheck& check);
// Nothing for a text that is not one encodeDialogueCheck wrote.
std::optional<DialogueCheck> decodeDialogueCheck(std::string_view text);

// The lines; with a picture the points' text, a key, the verdict table, a
// key, the picture, a key.
void showDialogueCheck(const DialogueCheck& check, Console& console, PictureDisplay& pictures);

}  // namespace tpd
