// The calculation stages. Each takes the one DesignState and its ports (the
// Console, the shell of the external tools), asks, computes, shows, and
// returns the stage that follows it; an empty Stage hands control back to
// the main sequence (end of the variant).
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

class CommandShell;  // ports/command_shell.h

// What a stage talks through: the console, and the shell that starts the
// external tools of the component choices (none: they are not started).
struct StagePorts {
  Console& console;
  CommandShell* shell = nullptr;
};

struct Stage {
  using Proc = Stage (*)(DesignState&, StagePorts);
  Proc run = nullptr;
  explicit operator bool() const { return run != nullptr; }
};

Stage runConverterEmf(DesignState&, StagePorts);
Stage runTransformerSizing(DesignState&, StagePorts);
Stage runTransformerSelection(DesignState&, StagePorts);
Stage runThyristorStage(DesignState&, StagePorts);
Stage runMotorParameters(DesignState&, StagePorts);
Stage runCurrentLimitingReactor(DesignState&, StagePorts);
Stage runTransformerPhase(DesignState&, StagePorts);
Stage runEqualizingReactor(DesignState&, StagePorts);
// Two entries: the transformerless circuits take Ra1, the others Ra.
Stage runInductanceRequirementsTransformerless(DesignState&, StagePorts);
Stage runInductanceRequirements(DesignState&, StagePorts);
Stage runSmoothingReactor(DesignState&, StagePorts);

// Runs the chain from `first` until a stage hands back.
inline void runStageChain(Stage first, DesignState& s, StagePorts ports) {
  for (Stage st = first; st; st = st.run(s, ports)) {
  }
}

}  // namespace tpd
