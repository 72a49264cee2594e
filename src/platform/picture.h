// Showing a schematic raster outside the program's own screen model: as a
// picture for terminals that have sixel or kitty graphics.
// Plain functions over strings and file descriptors, for the terminal display
// to call while ncurses is suspended. The renderers themselves are in
// diagrams/ (bitmap, png_encoder, raster_text).
#pragma once

#include <string>
#include <vector>

#include "diagrams/bitmap.h"
#include "diagrams/png_encoder.h"
#include "diagrams/raster_text.h"

namespace tpd {

class Raster;

// The width of a picture that fits into the text area of the terminal on fd
// (80 columns by 24 rows, one row fewer on a window of only 24 rows, so that
// the picture does not scroll it), from the window's pixel size
// (TIOCGWINSZ); 640 when the terminal does not tell its pixel size.
int terminalPictureWidth(int fd);

// The bytes a sixel terminal needs to show the raster, width pixels across
// and pictureHeightFor(width) down, at the cursor: a DCS sequence (ESC P ...
// ESC \) with a two-colour palette, black and white. width 0:
// terminalPictureWidth(STDOUT_FILENO). Empty on failure.
std::string encodeSixelPicture(const Raster& raster, int width = 0);

// The same picture for the kitty graphics protocol: the PNG of it in base64,
// sent as APC sequences (ESC _ G ... ESC \) of at most 4096 payload bytes
// each; "a=T,f=100,q=2,C=1": shown at the cursor, no reply from the terminal,
// the cursor does not move. width 0 as for sixel.
std::string encodeKittyPicture(const Raster& raster, int width = 0);

// Removes every kitty picture from the screen (and frees its data).
std::string kittyDeleteAll();

}  // namespace tpd
