// The .DAT file of initial data: 17 lines, each a value in the console
// number format followed by CR LF.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/design_state.h"

namespace tpd {

std::string encodeDat(const InitialData& data);

// Takes the first 17 numbers, separated by blanks, commas or line ends,
// after a byte order mark if the file starts with one; whatever follows is
// not read. False when an item before the 17th number
// is not a number or the file holds fewer than 17; `data` then keeps the
// values read so far.
bool decodeDat(std::string_view text, InitialData& data);

}  // namespace tpd
