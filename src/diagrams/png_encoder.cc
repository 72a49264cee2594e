/*
 * Turns a bitmap into a 1-bit PNG held in a string. The pixels are packed into rows with a leading
 * filter byte, deflated through a bit writer, wrapped as a zlib stream with an Adler-32 sum, and
 * framed in chunks that each carry a CRC. A raster is first scaled to a bitmap and, if asked,
 * enlarged, then takes the same path. Invalid sizes or scales give an empty string.
 */
#include "diagrams/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "diagrams/bitmap.h"
#include "diagrams/raster.h"

namespace tpd {
namespace {

// Bits into bytes, least significant bit first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) push((value >> i) & 1u);
  }
  // A Huffman code goes most significant bit first.
  void code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) push((value >> i) & 1u);
  }
  // Pads a partly filled byte with zero bits; at a byte boundary it writes nothing, so calling it
  // after a full byte adds no stray byte.
  void flush() {
    if (used_ > 0) out_ += static_cast<char>(byte_);
    byte_ = 0;
    used_ = 0;
  }

 private:
  void push(std::uint32_t bit) {
    byte_ |= bit << used_;
    if (++used_ == 8) flush();
  }
  std::string& out_;
  std::uint32_t byte_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of deflate.
void literal(BitWriter& w, int symbol) {
  // The four ranges have code lengths 8, 9, 7 and 8. Symbol 256 becomes seven zero bits, and 285
  // becomes 0xC5 in eight bits.
  if (symbol < 144) w.code(0x30 + symbol, 8);
  else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.code(symbol - 256, 7);
  else w.code(0xC0 + symbol - 280, 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                   33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768. Each value is sent as the largest base
// not above it plus the remainder in extra bits: length 10 is symbol 264 with none, distance 81 is
// code 12 (base 65) with 16 in five bits.
void match(BitWriter& w, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  literal(w, 257 + l);
  w.bits(length - kLengthBase[l], kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.code(d, 5);
  w.bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// One fixed-code block. A picture of lines repeats itself along a row and
// from row to row, so the only distances tried are 1 and one row back.
std::string deflate(std::string_view data, int rowStride) {
  // Greedy: at each position the longer of the two matches is taken at once, without looking
  // whether a later start would do better.
  std::string out;
  BitWriter w(out);
  w.bits(1, 1);  // the final block
  w.bits(1, 2);  // fixed codes
  const std::size_t n = data.size();
  for (std::size_t i = 0; i < n;) {
    int bestLength = 0, bestDistance = 0;
    for (int distance : {1, rowStride}) {
      // A match may not reach back before the start of the data.
      if (static_cast<std::size_t>(distance) > i) continue;
      // The source may overlap the bytes being matched: ten equal bytes at the start become one
      // literal and a match of length 9 at distance 1.
      std::size_t length = 0;
      while (length < 258 && i + length < n && data[i + length] == data[i + length - distance]) ++length;
      // On a tie distance 1 stays, which needs no extra bits.
      if (static_cast<int>(length) > bestLength) {
        bestLength = static_cast<int>(length);
        bestDistance = distance;
      }
    }
    if (bestLength >= 3) {
      match(w, bestLength, bestDistance);
      i += bestLength;
    } else {
      literal(w, static_cast<unsigned char>(data[i]));
      ++i;
    }
  }
  // Symbol 256 ends the block; the flush then brings the Adler-32 sum that follows to a byte
  // boundary.
  literal(w, 256);
  w.flush();
  return out;
}

void appendU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  // The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
  for (char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (char ch : bytes) {
    a = (a + static_cast<unsigned char>(ch)) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// The length counts the data alone, while the CRC covers the type and the data. The type must have
// four characters.
void chunk(std::string& out, const char* type, std::string_view data) {
  appendU32(out, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  appendU32(out, crc32(body));
}

}  // namespace

std::string encodePng(const Bitmap& b) {
  if (b.width <= 0 || b.height <= 0) return {};
  // Rounded up: 333 pixels take 42 bytes, and the three spare bits of the last byte stay 0.
  const int rowBytes = (b.width + 7) / 8;
  // Each row: filter type 0, then the pixels, the leftmost in the high bit.
  std::string rows(static_cast<std::size_t>(rowBytes + 1) * b.height, '\0');
  for (int y = 0; y < b.height; ++y) {
    char* row = &rows[static_cast<std::size_t>(y) * (rowBytes + 1) + 1];
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
  }
  std::string zlib = "\x78\x01";  // deflate, 32 KiB window, no dictionary
  zlib += deflate(rows, rowBytes + 1);
  // The sum is taken over the uncompressed rows, filter bytes included.
  appendU32(zlib, adler32(rows));

  std::string header;
  appendU32(header, static_cast<std::uint32_t>(b.width));
  appendU32(header, static_cast<std::uint32_t>(b.height));
  // The explicit length 5 is needed because the zero bytes would otherwise end the string early.
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter choice, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlib);
  chunk(png, "IEND", {});
  return png;
}

std::string encodePng(const Raster& raster, bool raw, int scale) {
  if (scale < 1 || scale > 8) return {};
  const Bitmap picture = scaleRaster(raster, Raster::kWidth, raw ? Raster::kHeight : 480);
  if (scale == 1) return encodePng(picture);
  Bitmap big{picture.width * scale, picture.height * scale, {}};
  big.pixels.resize(static_cast<std::size_t>(big.width) * big.height);
  // Integer division repeats each source pixel: at scale 3, columns 0 to 2 read column 0 and
  // columns 3 to 5 read column 1.
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.pixels[static_cast<std::size_t>(y) * big.width + x] = picture.at(x / scale, y / scale);
  return encodePng(big);
}

}  // namespace tpd
