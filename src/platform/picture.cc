#include "platform/picture.h"

#include <png.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sixel.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {

namespace {

// A picture of lit (1) and unlit (0) pixels, row by row.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] != 0; }
};

// Source range [first, last] of output index i along one axis. Enlarging
// repeats each source pixel; shrinking lights an output pixel when any
// source pixel under it is lit, so one-pixel lines never drop out.
void sourceRange(int i, int out, int in, int& first, int& last) {
  if (out >= in) {
    first = last = static_cast<int>(static_cast<long long>(i) * in / out);
  } else {
    first = static_cast<int>(static_cast<long long>(i) * in / out);
    last = static_cast<int>((static_cast<long long>(i + 1) * in + out - 1) / out) - 1;
  }
}

Bitmap scaled(const Raster& raster, int width, int height) {
  Bitmap b{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  std::vector<int> x0(width), x1(width);
  for (int x = 0; x < width; ++x) sourceRange(x, width, Raster::kWidth, x0[x], x1[x]);
  for (int y = 0; y < height; ++y) {
    int y0, y1;
    sourceRange(y, height, Raster::kHeight, y0, y1);
    for (int x = 0; x < width; ++x) {
      bool on = false;
      for (int sy = y0; sy <= y1 && !on; ++sy)
        for (int sx = x0[x]; sx <= x1[x] && !on; ++sx) on = raster.lit(sx, sy);
      b.pixels[static_cast<std::size_t>(y) * width + x] = on;
    }
  }
  return b;
}

void appendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

std::string pngOf(const Bitmap& b) {
  std::string out;
  std::vector<png_byte> rows(static_cast<std::size_t>((b.width + 7) / 8) * b.height, 0);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y)) rows[static_cast<std::size_t>(y) * ((b.width + 7) / 8) + x / 8] |= 0x80 >> (x % 8);
  std::vector<png_bytep> rowPointers(b.height);
  for (int y = 0; y < b.height; ++y) rowPointers[y] = &rows[static_cast<std::size_t>(y) * ((b.width + 7) / 8)];

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendToString, nullptr);
  png_set_IHDR(png, info, b.width, b.height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rowPointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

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
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

// Braille dot bits for the 2x4 dots of a cell, column by column.
constexpr char32_t kBrailleDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

char32_t cellCharacter(const Raster& raster, int row, int column) {
  const char32_t label = raster.labelAt(row, column);
  if (label != 0 && label != U' ') return label;
  char32_t dots = 0;
  for (int line = 0; line < Raster::kCellSize; ++line) {
    const std::uint8_t bits = raster.cellBits(row, column, line);
    if (bits & 0xF0) dots |= kBrailleDot[line / 2][0];
    if (bits & 0x0F) dots |= kBrailleDot[line / 2][1];
  }
  return dots ? 0x2800 + dots : U' ';
}

}  // namespace

std::vector<std::string> renderRasterAsText(const Raster& raster) {
  std::vector<std::string> lines;
  for (int row = 1; row <= Raster::kRows; ++row) {
    std::u32string text;
    for (int column = 1; column <= Raster::kColumns; ++column) text += cellCharacter(raster, row, column);
    lines.push_back(toUtf8(text));
  }
  return lines;
}

std::string encodePng(const Raster& raster, bool raw, int scale) {
  if (scale < 1 || scale > 8) return {};
  const Bitmap picture = scaled(raster, Raster::kWidth, raw ? Raster::kHeight : 480);
  if (scale == 1) return pngOf(picture);
  Bitmap big{picture.width * scale, picture.height * scale,
             std::vector<std::uint8_t>(static_cast<std::size_t>(picture.width) * scale * picture.height * scale)};
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.pixels[static_cast<std::size_t>(y) * big.width + x] = picture.at(x / scale, y / scale);
  return pngOf(big);
}

bool writePng(const Raster& raster, const std::string& path, bool raw) {
  const std::string bytes = encodePng(raster, raw);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int pictureHeightFor(int width) { return (width * 3 + 2) / 4; }

int pictureWidthFor(int maxWidth, int maxHeight) {
  const long long byHeight = static_cast<long long>(std::max(maxHeight, 0)) * 4 / 3;
  int width = static_cast<int>(std::min<long long>(std::max(maxWidth, 0), byHeight));
  while (width > 4 && pictureHeightFor(width) > maxHeight) --width;
  return std::max(width, 4);
}

int terminalPictureWidth(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0 || ws.ws_xpixel == 0 ||
      ws.ws_ypixel == 0) {
    return Raster::kWidth;
  }
  const int rows = std::min<int>(24, ws.ws_row > 24 ? 24 : ws.ws_row - 1);
  const int columns = std::min<int>(80, ws.ws_col);
  return pictureWidthFor(ws.ws_xpixel * columns / ws.ws_col, ws.ws_ypixel * rows / ws.ws_row);
}

std::string encodeSixelPicture(const Raster& raster, int width) {
  if (width == 0) width = terminalPictureWidth(STDOUT_FILENO);
  width = std::clamp(width, 4, 8192);
  Bitmap b = scaled(raster, width, pictureHeightFor(width));
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  unsigned char palette[6] = {0, 0, 0, 255, 255, 255};
  bool ok = SIXEL_SUCCEEDED(sixel_output_new(&output, appendSixel, &out, nullptr)) &&
            SIXEL_SUCCEEDED(sixel_dither_new(&dither, 2, nullptr));
  if (ok) {
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    ok = SIXEL_SUCCEEDED(sixel_encode(b.pixels.data(), b.width, b.height, 8, dither, output));
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  return ok ? out : std::string();
}

std::string encodeKittyPicture(const Raster& raster, int width) {
  if (width == 0) width = terminalPictureWidth(STDOUT_FILENO);
  width = std::clamp(width, 4, 8192);
  const std::string png = pngOf(scaled(raster, width, pictureHeightFor(width)));
  if (png.empty()) return {};
  const std::string payload = base64(png);
  constexpr std::size_t kChunk = 4096;
  std::string out;
  for (std::size_t i = 0; i < payload.size(); i += kChunk) {
    const bool more = i + kChunk < payload.size();
    out += "\x1b_G";
    if (i == 0) out += "a=T,f=100,q=2,C=1,";
    out += more ? "m=1;" : "m=0;";
    out.append(payload, i, kChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string kittyDeleteAll() { return "\x1b_Ga=d,d=A,q=2\x1b\\"; }

namespace {

// Writes a query that ends with ESC [ c and reads what comes back until the
// device attributes reply (ESC [ ? ... c) is complete; empty when it does not
// come within the time.
std::string askTerminal(int inFd, int outFd, const std::string& query, int timeoutMs) {
  termios saved{};
  const bool isTerminal = isatty(inFd) && tcgetattr(inFd, &saved) == 0;
  if (isTerminal) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inFd, TCSANOW, &raw);
  }

  bool written = true;
  for (std::size_t done = 0; done < query.size();) {
    const ssize_t n = ::write(outFd, query.data() + done, query.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }

  std::string reply;
  bool complete = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (written && !complete) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{inFd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(inFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(n));
    const std::size_t start = reply.find("\x1b[?");
    complete = start != std::string::npos && reply.find('c', start) != std::string::npos;
  }
  if (isTerminal) tcsetattr(inFd, TCSANOW, &saved);
  return complete ? reply : std::string();
}

}  // namespace

bool terminalSupportsSixel(int inFd, int outFd, int timeoutMs) {
  const std::string reply = askTerminal(inFd, outFd, "\x1b[c", timeoutMs);
  if (reply.empty()) return false;
  const std::size_t start = reply.find("\x1b[?") + 3;
  const std::string params = reply.substr(start, reply.find('c', start) - start);
  for (std::size_t i = 0; i <= params.size();) {
    const std::size_t end = std::min(params.find(';', i), params.size());
    if (params.compare(i, end - i, "4") == 0) return true;
    i = end + 1;
  }
  return false;
}

bool terminalSupportsKitty(int inFd, int outFd, int timeoutMs) {
  // A one-pixel query image that a kitty terminal answers and stores nowhere.
  const std::string reply =
      askTerminal(inFd, outFd, "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c", timeoutMs);
  const std::size_t answer = reply.find("\x1b_Gi=31;OK");
  return answer != std::string::npos && answer < reply.find("\x1b[?");
}

}  // namespace tpd
