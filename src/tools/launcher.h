// The external tools menu: printer set-up and the database programs.
#pragma once

#include <string>

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

class CommandShell;

// Asks which tool to start (1: printer set-up then the database, 2: none,
// 3 or anything else: the database only) and runs it through the shell
// (none: the tool is not started, and the console says so).
void launchTools(DesignState& state, Console& console, CommandShell* shell);

// Runs one fixed command through the shell and waits for it, the console
// giving the terminal up meanwhile; the screen is then cleared in colours 7
// on 1.
void runTool(Console& console, CommandShell* shell, const std::string& command);

}  // namespace tpd
