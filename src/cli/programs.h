// The command lines of the project's programs. A new option is one row in
// its program's table; main reads it from the parsed Arguments.
#pragma once

#include "cli/options.h"

namespace tpd {

const CommandLine& tpdCommandLine();
const CommandLine& schematicCommandLine();
const CommandLine& reportCommandLine();
const CommandLine& verifyCommandLine();

}  // namespace tpd
