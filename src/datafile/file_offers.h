// The offers to load the initial data from a .DAT file and to save them,
// with the error screen of a failed file operation.
#pragma once

#include "dialogue/console.h"
#include "dialogue/design_state.h"  // InitialData

namespace tpd {

class DataFiles;

// Returns the FileMode it decided: 0 (declined) or 1 (read into `data`); the
// screen is 80 columns wide on return.
float offerLoad(InitialData& data, Console& c, DataFiles& files);

// Writes `data` when the user accepts; returns the FileMode it decided: 0
// (declined) or 2 (written). The screen is 80 columns wide on return. A name
// with nothing before ".DAT" (empty, or a folder alone) is refused with the
// error screen at either offer.
float offerSave(const InitialData& data, Console& c, DataFiles& files);

// The error screen; the offer that failed then starts again.
void onFileError(Console& c);

}  // namespace tpd
