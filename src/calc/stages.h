// The calculation stages. Each takes the one DesignState and the Console,
// asks, computes, shows, and returns the stage that follows it; an empty
// Stage hands control back to the main sequence (end of the variant).
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

struct Stage {
  using Proc = Stage (*)(DesignState&, Console&);
  Proc run = nullptr;
  explicit operator bool() const { return run != nullptr; }
};

Stage runConverterEmf(DesignState&, Console&);
Stage runTransformerSizing(DesignState&, Console&);
Stage runTransformerSelection(DesignState&, Console&);
Stage runThyristorStage(DesignState&, Console&);
Stage runMotorParameters(DesignState&, Console&);
Stage runCurrentLimitingReactor(DesignState&, Console&);
Stage runTransformerPhase(DesignState&, Console&);
Stage runEqualizingReactor(DesignState&, Console&);
// Two entries: the transformerless circuits take Ra1, the others Ra.
Stage runInductanceRequirementsTransformerless(DesignState&, Console&);
Stage runInductanceRequirements(DesignState&, Console&);
Stage runSmoothingReactor(DesignState&, Console&);

// Runs the chain from `first` until a stage hands back.
inline void runStageChain(Stage first, DesignState& s, Console& c) {
  for (Stage st = first; st; st = st.run(s, c)) {
  }
}

}  // namespace tpd
