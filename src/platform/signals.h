// Terminating signals (SIGINT, SIGQUIT, SIGTERM, SIGHUP) are turned into a flag that
// the key readers test, so the program ends through ProgramEnd with the
// terminal restored instead of dying where it stands.
#pragma once

namespace tpd {

void installSignalHandlers();
int pendingSignal();        // 0 when none arrived
void throwIfSignalled();    // ProgramEnd (Interrupted) when one arrived

}  // namespace tpd
