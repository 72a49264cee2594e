// The external tools menu: printer set-up and the database programs.
#pragma once

#include <string>

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

// Asks which tool to start (1: printer set-up then the database, 2: none,
// 3 or anything else: the database only) and runs it.
void launchTools(DesignState& state, Console& console);

// Runs one fixed command through the console's shell and waits for it; the
// screen is then cleared in colours 7 on 1.
void runTool(Console& console, const std::string& command);

}  // namespace tpd
