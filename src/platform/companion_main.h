// The start and the end every companion program (tpd-verify, tpd-report,
// tpd-schematic) shares.
#pragma once

namespace tpd {

// The ending signals remove the program's own temporary files and end it
// with 128+N; a closed standard output is a failed write, not SIGPIPE.
void startCompanionProgram();

// The status to exit with: when standard output could not be written (a
// full disk, a closed pipe), one line on standard error and 1.
int endCompanionProgram(const char* name, int status);

}  // namespace tpd
