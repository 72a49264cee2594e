#include "diagrams/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "diagrams/bitmap.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"

namespace tpd {
namespace {

// A PNG read back by libpng as 8-bit grey: the encoder is checked against
// an independent reader.
struct Image {
  int width = 0, height = 0;
  std::vector<png_byte> grey;
  bool white(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] == 255; }
};

Image readPng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image out;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
  image.format = PNG_FORMAT_GRAY;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.grey.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.grey.data(), 0, nullptr)) << image.message;
  return out;
}

Raster threePixels() {
  Raster r;
  r.plot(0, 0);
  r.plot(10, 5);
  r.plot(639, 199);
  return r;
}

TEST(PngEncoderTest, RawIsTheRasterAsItIs) {
  const Image img = readPng(encodePng(threePixels(), true));
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 200);
  EXPECT_TRUE(img.white(0, 0));
  EXPECT_TRUE(img.white(10, 5));
  EXPECT_TRUE(img.white(639, 199));
  EXPECT_FALSE(img.white(1, 0));
  EXPECT_FALSE(img.white(10, 6));
  EXPECT_EQ(img.grey[5 * 640 + 11], 0);  // black, not grey
}

// Stretched to 640x480: raster row y covers picture rows 2.4 y ... 2.4 (y + 1).
TEST(PngEncoderTest, StretchedRowsKeepTheTrueProportions) {
  const Image img = readPng(encodePng(threePixels(), false));
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 480);
  for (int y : {0, 1, 2}) EXPECT_TRUE(img.white(0, y)) << y;
  EXPECT_FALSE(img.white(0, 3));
  for (int y : {12, 13, 14}) EXPECT_TRUE(img.white(10, y)) << y;
  EXPECT_FALSE(img.white(10, 11));
  EXPECT_FALSE(img.white(10, 15));
  EXPECT_FALSE(img.white(11, 13));
  EXPECT_TRUE(img.white(639, 478));
  EXPECT_TRUE(img.white(639, 479));
  EXPECT_FALSE(img.white(639, 477));
}

// Every drawing, at sizes whose rows are no whole number of bytes and with
// long runs and repeated rows, reads back pixel for pixel; compressed, it is
// a small part of the raw pixels.
// Enlarged K times: every pixel of the unenlarged picture is a K x K block.
TEST(PngEncoderTest, ScaleEnlargesPixelForPixel) {
  for (bool raw : {true, false}) {
    const Image one = readPng(encodePng(threePixels(), raw, 1));
    for (int k : {2, 3, 8}) {
      SCOPED_TRACE(std::to_string(k) + (raw ? " raw" : ""));
      const Image big = readPng(encodePng(threePixels(), raw, k));
      ASSERT_EQ(big.width, one.width * k);
      ASSERT_EQ(big.height, one.height * k);
      int differing = 0;
      for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) differing += big.white(x, y) != one.white(x / k, y / k);
      EXPECT_EQ(differing, 0);
    }
  }
  EXPECT_EQ(encodePng(threePixels(), true, 1), encodePng(threePixels(), true));
  EXPECT_TRUE(encodePng(threePixels(), true, 0).empty());
  EXPECT_TRUE(encodePng(threePixels(), true, 9).empty());
}

TEST(PngEncoderTest, EveryDrawingReadsBackPixelForPixel) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    Raster r;
    drawCircuit(circuit, r);
    for (auto [width, height] : {std::pair{640, 480}, std::pair{333, 250}, std::pair{1280, 960}}) {
      const Bitmap b = scaleRaster(r, width, height);
      const std::string png = encodePng(b);
      const Image img = readPng(png);
      ASSERT_EQ(img.width, width);
      ASSERT_EQ(img.height, height);
      int wrong = 0;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) wrong += img.white(x, y) != b.at(x, y);
      EXPECT_EQ(wrong, 0) << "circuit " << circuit << " at " << width << "x" << height;
      EXPECT_LT(png.size(), static_cast<std::size_t>((width + 7) / 8 * height / 4)) << circuit;
    }
  }
}

TEST(PngEncoderTest, AllLitAndEmptyPicturesReadBack) {
  for (std::uint8_t value : {0, 1}) {
    const Bitmap b{17, 3, std::vector<std::uint8_t>(17 * 3, value)};
    const Image img = readPng(encodePng(b));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 17; ++x) EXPECT_EQ(img.white(x, y), value == 1) << x << "," << y;
  }
  EXPECT_EQ(encodePng(Bitmap{}), "");
}

}  // namespace
}  // namespace tpd
