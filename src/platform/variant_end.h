// What tpd does after each variant when asked by its options: write the
// design file (--design FILE), check the design by simulation (--verify;
// without --design the file goes to a private temporary folder that is
// removed with the hook).
#pragma once

#include <functional>
#include <string>

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

class PictureDisplay;

// Empty when neither is asked for: the dialogue is then unchanged.
std::function<void(const DesignState&, Console&)> variantEndHook(const std::string& designFile, bool verify,
                                                                PictureDisplay& pictures);

}  // namespace tpd
