// One operating point of the check searched and simulated on its own, and
// the text that carries it from the process that ran it to the one that
// judges the three.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "verify/check.h"

namespace tpd {

struct PointCheck {
  OperatingPoint point;   // as found; the last one tried when the simulation failed
  PointFigures figures;   // when it ran
  PointTiming timing;
  CheckFailure failure;   // kind None: the simulation ran
  std::string error;      // when it failed: what stopped it, in English
};

// Point k: 0 (Wmin, In), 1 (Wmin, Ismin), 2 (Wn, In).
PointCheck checkPoint(const Circuit& c, CircuitSimulator& simulator, int k);

std::string encodePointCheck(const PointCheck& p);
// Nothing for a text that is not one whole encodePointCheck result.
std::optional<PointCheck> decodePointCheck(std::string_view text);

}  // namespace tpd
