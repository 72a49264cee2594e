/*
 * Turns a raster into the escape sequences that draw it in a terminal. Both encoders settle the
 * width, scale the raster to a bitmap and encode that, one through libsixel, the other as PNG in
 * base64 chunks. They return strings and write nothing to the terminal themselves.
 */
#include "platform/picture.h"

#include <sys/ioctl.h>
#include <sixel.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "diagrams/raster.h"

namespace tpd {

namespace {

// libsixel passes back as priv the string given to sixel_output_new; the output may arrive in
// several pieces.
int appendSixel(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return size;
}

std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n input bytes give n + 1 digits, the rest is padding: the single byte 0x4D makes v 0x4D0000,
    // digits 19 and 16, so "TQ==".
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

}  // namespace

int terminalPictureWidth(int fd) {
  winsize ws{};
  // Also fails when fd is no terminal. The zero tests keep the divisions below from dividing by
  // zero.
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0 || ws.ws_xpixel == 0 ||
      ws.ws_ypixel == 0) {
    return Raster::kWidth;
  }
  const int rows = std::min<int>(24, ws.ws_row > 24 ? 24 : ws.ws_row - 1);
  const int columns = std::min<int>(80, ws.ws_col);
  // Multiplying first keeps precision: 1000 pixels over 100 columns give 1000 * 80 / 100 = 800 for
  // 80 columns.
  return pictureWidthFor(ws.ws_xpixel * columns / ws.ws_col, ws.ws_ypixel * rows / ws.ws_row);
}

std::string encodeSixelPicture(const Raster& raster, int width) {
  if (width == 0) width = terminalPictureWidth(STDOUT_FILENO);
  // Comes after the 0 case, so a measured width is limited as well; a negative one becomes 4.
  width = std::clamp(width, 4, 8192);
  Bitmap b = scaleRaster(raster, width, pictureHeightFor(width));
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  unsigned char palette[6] = {0, 0, 0, 255, 255, 255};
  // If the first call fails the second is skipped and dither stays null, hence the tests before
  // each unref.
  bool ok = SIXEL_SUCCEEDED(sixel_output_new(&output, appendSixel, &out, nullptr)) &&
            SIXEL_SUCCEEDED(sixel_dither_new(&dither, 2, nullptr));
  if (ok) {
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    ok = SIXEL_SUCCEEDED(sixel_encode(b.pixels.data(), b.width, b.height, 8, dither, output));
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  // Whatever was appended before a failure is dropped.
  return ok ? out : std::string();
}

std::string encodeKittyPicture(const Raster& raster, int width) {
  if (width == 0) width = terminalPictureWidth(STDOUT_FILENO);
  width = std::clamp(width, 4, 8192);
  const std::string png = encodePng(scaleRaster(raster, width, pictureHeightFor(width)));
  if (png.empty()) return {};
  const std::string payload = base64(png);
  constexpr std::size_t kChunk = 4096;
  std::string out;
  for (std::size_t i = 0; i < payload.size(); i += kChunk) {
    // A payload of exactly 4096 goes out as one chunk with m=0; one of 5000 as 4096 with m=1, then
    // 904 with m=0. As 4096 is a multiple of 4, no base64 group is split.
    const bool more = i + kChunk < payload.size();
    out += "\x1b_G";
    // Later chunks carry just the m key; the first one's settings hold for the whole picture.
    if (i == 0) out += "a=T,f=100,q=2,C=1,";
    out += more ? "m=1;" : "m=0;";
    out.append(payload, i, kChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string kittyDeleteAll() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

}  // namespace tpd
