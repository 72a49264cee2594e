// Showing a schematic raster outside the program's own screen model: as text
// (80x25 characters), as a PNG file, or as a picture for terminals that have
// sixel or kitty graphics. Plain functions over strings and file descriptors,
// for the terminal display to call while ncurses is suspended.
#pragma once

#include <string>
#include <vector>

namespace tpd {

class Raster;

// 25 lines of 80 characters, UTF-8. A cell with a label character shows that
// character; any other cell shows its 8x8 pixels as one braille character
// (2x4 dots, each dot lit when any pixel of its 4x2 block is), a blank when
// nothing is drawn there.
std::vector<std::string> renderRasterAsText(const Raster& raster);

// The raster as PNG bytes, lit pixels white on black (1-bit grey). raw: the
// 640x200 raster as it is; otherwise 640x480, each raster row repeated so
// that a pixel is 2.4 times as tall as wide. scale (1..8): that picture
// enlarged, each of its pixels a scale x scale block. Empty on failure.
std::string encodePng(const Raster& raster, bool raw, int scale = 1);

// encodePng written to a file; false when the file cannot be written.
bool writePng(const Raster& raster, const std::string& path, bool raw);

// The size in pixels of the raster shown at its true 4:3 proportions:
// `width` across and width * 3 / 4 (rounded) down. pictureWidthFor gives the
// largest width whose picture fits into maxWidth x maxHeight (at least 4).
int pictureHeightFor(int width);
int pictureWidthFor(int maxWidth, int maxHeight);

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

// Asks a terminal whether it shows sixel graphics: writes the Primary Device
// Attributes query ESC [ c to outFd and reads the reply (ESC [ ? Ps ; ... c)
// from inFd for at most timeoutMs milliseconds. True when the reply lists the
// attribute 4. When inFd is a terminal it is put into non-canonical mode
// without echo for the time of the question and restored afterwards.
bool terminalSupportsSixel(int inFd, int outFd, int timeoutMs = 200);

// Asks a terminal whether it has the kitty graphics protocol: a graphics
// query (a=q, id 31) followed by ESC [ c; true when the terminal answers the
// query with OK before its device attributes. Same terminal handling and
// timeout as terminalSupportsSixel.
bool terminalSupportsKitty(int inFd, int outFd, int timeoutMs = 200);

}  // namespace tpd
