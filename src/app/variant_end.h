// What tpd does after each variant when asked by its options: write the
// design file (--design FILE), check the design by simulation in tpd-verify
// (--verify; without --design, or when it could not be written, the file
// the check reads goes to a scratch folder removed after the check).
#pragma once

#include <functional>
#include <string>

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

class Files;
class CompanionPrograms;
class PictureDisplay;

struct VariantEndPorts {
  Files& files;
  CompanionPrograms& programs;
  PictureDisplay& pictures;
};

// Empty when neither is asked for: the dialogue is then unchanged. The hook
// is false when the design file could not be written (the check's own
// failures are its verdict's, on the screen).
std::function<bool(const DesignState&, Console&)> variantEndHook(const std::string& designFile, bool verify,
                                                                VariantEndPorts ports);

}  // namespace tpd
