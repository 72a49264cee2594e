// The three dialogues of the 17 initial values: typed entry, review of
// loaded values, and the question whether the entry had errors.
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"

namespace tpd {

// Reads all 17 values into the named fields. `repeated` is set after the
// answer yes to the errors question: the form then starts on a cleared
// screen under its heading.
void enterInitialData(DesignState& s, Console& console, bool repeated);

// Shows the 17 named fields; reads nothing.
void reviewInitialData(const DesignState& s, Console& console);

// "Были ли ошибки при  вводе ?" with Y or N; true for yes.
bool askInputErrors(Console& console);

}  // namespace tpd
