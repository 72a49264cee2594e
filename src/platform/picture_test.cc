/*
 * Checks the two encoders by reading their output as a terminal would. The sixel test looks for
 * the framing, size and palette in the text. The kitty test takes the sequences apart, joins and
 * decodes their payloads, and compares the result with a PNG made directly from the same raster.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"

namespace tpd {
namespace {

// --- Pictures for graphic terminals -------------------------------------------

TEST(SixelTest, DcsSequenceWithTwoColoursAndTheAskedSize) {
  Raster r;
  r.plot(5, 5);
  const std::string s = encodeSixelPicture(r, 400);
  // Keeps the substr calls below within range if encoding failed and gave an empty string.
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s.substr(0, 2), "\x1bP");
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  // Raster attributes: pixel aspect 1:1, then 400 across and 300 down.
  EXPECT_NE(s.find("\"1;1;400;300"), std::string::npos);
  // Colour register 0 in RGB (type 2). Sixel counts components in percent, so white is 100, not
  // 255.
  EXPECT_NE(s.find("#0;2;0;0;0"), std::string::npos);
  EXPECT_NE(s.find("#1;2;100;100;100"), std::string::npos);
}

// The kitty payload, decoded, is the PNG of the picture at the asked size; a
// shrunk picture keeps one-pixel lines.
TEST(KittyTest, ChunkedBase64PngOfTheAskedSize) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawPath("bm0,101 r639 bm101,0 d199");
  const std::string k = encodeKittyPicture(r, 320);
  ASSERT_EQ(k.substr(0, 3), "\x1b_G");
  EXPECT_NE(k.find("a=T"), std::string::npos);
  EXPECT_NE(k.find("f=100"), std::string::npos);
  EXPECT_NE(k.find("q=2"), std::string::npos);

  std::string payload;
  bool last = false;
  for (std::size_t pos = 0; pos < k.size();) {
    ASSERT_FALSE(last) << "data after the final chunk";
    ASSERT_EQ(k.compare(pos, 3, "\x1b_G"), 0);
    const std::size_t semi = k.find(';', pos), end = k.find("\x1b\\", pos);
    ASSERT_TRUE(semi != std::string::npos && end != std::string::npos && semi < end);
    const std::string control = k.substr(pos + 3, semi - pos - 3);
    // Seeing m=0 arms the check at the top of the loop: nothing may follow.
    last = control.find("m=0") != std::string::npos;
    EXPECT_LE(end - semi - 1, 4096u);
    payload += k.substr(semi + 1, end - semi - 1);
    pos = end + 2;
  }
  EXPECT_TRUE(last);

  std::string png;
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  unsigned bits = 0, count = 0;
  for (char c : payload) {
    if (c == '=') break;
    const std::size_t v = digits.find(c);
    ASSERT_NE(v, std::string::npos);
    // Old bits run off the top of the unsigned value, which is harmless: count says how many low
    // bits are still unread. "iV" is 34 and 21, so bits is 2197 and count 12; shifted right by 4
    // that gives 137 (0x89), the first byte of a PNG.
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      png += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  const Bitmap picture = scaleRaster(r, 320, 240);
  EXPECT_EQ(png, encodePng(picture));
  EXPECT_TRUE(picture.at(50, 10));    // x = 101 falls into picture column 50
  EXPECT_TRUE(picture.at(200, 122));  // y = 101 into picture row 122 (240 / 200 = 1.2 rows each)
  // Row 120 starts at 120 / 1.2 = 100, just above the line at y = 101.
  EXPECT_FALSE(picture.at(200, 120));
  EXPECT_FALSE(picture.at(200, 10));
  EXPECT_NE(kittyDeleteAll().find("a=d"), std::string::npos);
}

}  // namespace
}  // namespace tpd
