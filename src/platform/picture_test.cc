#include "platform/picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

// A PNG read back as 8-bit grey.
struct Image {
  int width = 0, height = 0;
  std::vector<png_byte> grey;
  bool white(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x] == 255; }
};

Image finish(png_image& image) {
  Image out;
  image.format = PNG_FORMAT_GRAY;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.grey.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.grey.data(), 0, nullptr)) << image.message;
  return out;
}

Image readPngFile(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  return finish(image);
}

Image readPngBytes(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
  return finish(image);
}

std::string tempPath(const char* name) {
  return ::testing::TempDir() + "picture_test_" + std::to_string(getpid()) + "_" + name;
}

Raster threePixels() {
  Raster r;
  r.plot(0, 0);
  r.plot(10, 5);
  r.plot(639, 199);
  return r;
}

TEST(PngTest, RawIsTheRasterAsItIs) {
  const std::string path = tempPath("raw.png");
  ASSERT_TRUE(writePng(threePixels(), path, true));
  const Image img = readPngFile(path);
  std::remove(path.c_str());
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
TEST(PngTest, StretchedRowsKeepTheTrueProportions) {
  const std::string path = tempPath("tall.png");
  ASSERT_TRUE(writePng(threePixels(), path, false));
  const Image img = readPngFile(path);
  std::remove(path.c_str());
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

// Enlarged K times: every pixel of the unenlarged picture is a K x K block.
TEST(PngTest, ScaleEnlargesPixelForPixel) {
  for (bool raw : {true, false}) {
    const Image one = readPngBytes(encodePng(threePixels(), raw, 1));
    for (int k : {2, 3, 8}) {
      SCOPED_TRACE(std::to_string(k) + (raw ? " raw" : ""));
      const Image big = readPngBytes(encodePng(threePixels(), raw, k));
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

TEST(PngTest, UnwritablePathIsReported) {
  EXPECT_FALSE(writePng(Raster(), "/nonexistent-folder/x.png", false));
}

// --- Text rendering ----------------------------------------------------------

TEST(TextRenderingTest, LabelCellsShowTheirLettersLineCellsTheirDots) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawPath("bm0,40 r15");   // top pixel row of cells (6, 1) and (6, 2)
  canvas.drawPath("bm90,48 d7");   // down the left half of cell (7, 12)
  canvas.drawPath("bm0,20 r100");  // through row 3 ...
  canvas.putLabel(3, 2, "Ж ");     // ... erased by a letter and a blank
  canvas.drawPath("bm200,100 r0");  // one pixel in cell (13, 26): x offset 0, pixel row 4

  const std::vector<std::string> lines = renderRasterAsText(r);
  ASSERT_EQ(lines.size(), 25u);
  for (const std::string& line : lines) EXPECT_EQ(toU32(line).size(), 80u);
  const auto at = [&](int row, int col) { return toU32(lines[row - 1])[col - 1]; };
  EXPECT_EQ(at(3, 2), U'Ж');
  EXPECT_EQ(at(3, 3), U' ');        // the blank label cell wiped the line
  EXPECT_EQ(at(3, 1), U'\u2824');   // y = 20 is pixel row 4 of the cell: the third row of dots
  EXPECT_EQ(at(6, 1), U'\u2809');   // top dots, both columns
  EXPECT_EQ(at(6, 2), U'\u2809');
  EXPECT_EQ(at(6, 3), U' ');
  EXPECT_EQ(at(7, 12), U'\u2847');  // the whole left column of dots
  EXPECT_EQ(at(13, 26), U'\u2804');  // the left dot of the third row
  EXPECT_EQ(at(1, 1), U' ');
}

TEST(TextRenderingTest, EmptyRasterIsBlank) {
  for (const std::string& line : renderRasterAsText(Raster())) EXPECT_EQ(line, std::string(80, ' '));
}

// --- Pictures for graphic terminals -------------------------------------------

TEST(PictureSizeTest, FourToThree) {
  EXPECT_EQ(pictureHeightFor(640), 480);
  EXPECT_EQ(pictureHeightFor(400), 300);
  EXPECT_EQ(pictureHeightFor(10), 8);
  const struct {
    int maxWidth, maxHeight, width;
  } cases[] = {{800, 480, 640}, {1000, 300, 400}, {300, 1000, 300}, {641, 481, 641}, {0, 0, 4}, {-5, 90, 4}};
  for (auto c : cases) {
    EXPECT_EQ(pictureWidthFor(c.maxWidth, c.maxHeight), c.width) << c.maxWidth << "x" << c.maxHeight;
    if (c.width > 4) {
      EXPECT_LE(pictureHeightFor(c.width), c.maxHeight);
    }
  }
}

TEST(SixelTest, DcsSequenceWithTwoColoursAndTheAskedSize) {
  Raster r;
  r.plot(5, 5);
  const std::string s = encodeSixelPicture(r, 400);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s.substr(0, 2), "\x1bP");
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  EXPECT_NE(s.find("\"1;1;400;300"), std::string::npos);
  EXPECT_NE(s.find("#0;2;0;0;0"), std::string::npos);
  EXPECT_NE(s.find("#1;2;100;100;100"), std::string::npos);
}

// The kitty payload, decoded, is a PNG of the asked size; a shrunk picture
// keeps one-pixel lines.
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
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      png += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  const Image img = readPngBytes(png);
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 240);
  EXPECT_TRUE(img.white(50, 10));    // x = 101 falls into picture column 50
  EXPECT_TRUE(img.white(200, 122));  // y = 101 into picture row 122 (240 / 200 = 1.2 rows each)
  EXPECT_FALSE(img.white(200, 120));
  EXPECT_FALSE(img.white(200, 10));
  EXPECT_NE(kittyDeleteAll().find("a=d"), std::string::npos);
}

// --- Asking the terminal -------------------------------------------------------

struct Pipes {
  Pipes() {
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
  }
  ~Pipes() {
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
  }
  void reply(const std::string& s) { EXPECT_EQ(write(in[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  std::string query() {
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  }
  int in[2], out[2];
};

TEST(TerminalQueryTest, SixelWhenTheDeviceAttributesListFour) {
  const struct {
    const char* reply;
    bool sixel;
  } cases[] = {
      {"\x1b[?62;4;22c", true},  {"\x1b[?4c", true},   {"\x1b[?64;1;4c", true},
      {"\x1b[?62;22c", false},   {"\x1b[?64c", false}, {"\x1b[?1;2c", false},
      {"x\x1b[?62;4c", true},    // a stray key before the reply
  };
  for (auto c : cases) {
    Pipes p;
    p.reply(c.reply);
    EXPECT_EQ(terminalSupportsSixel(p.in[0], p.out[1]), c.sixel) << c.reply + 1;
    EXPECT_EQ(p.query(), "\x1b[c");
  }
}

TEST(TerminalQueryTest, NoReplyMeansNoPictureAfterTheTimeout) {
  Pipes p;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminalSupportsSixel(p.in[0], p.out[1], 100));
  EXPECT_FALSE(terminalSupportsKitty(p.in[0], p.out[1], 100));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  p.reply("\x1b[?62;4");  // an unfinished reply is no reply
  EXPECT_FALSE(terminalSupportsSixel(p.in[0], p.out[1], 50));
}

TEST(TerminalQueryTest, KittyWhenTheGraphicsQueryIsAnsweredFirst) {
  {
    Pipes p;
    p.reply("\x1b_Gi=31;OK\x1b\\\x1b[?62;c");
    EXPECT_TRUE(terminalSupportsKitty(p.in[0], p.out[1]));
    const std::string q = p.query();
    EXPECT_EQ(q.substr(0, 3), "\x1b_G");
    EXPECT_NE(q.find("a=q"), std::string::npos);
    EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
  }
  {
    Pipes p;
    p.reply("\x1b[?62;c");
    EXPECT_FALSE(terminalSupportsKitty(p.in[0], p.out[1]));
  }
}

}  // namespace
}  // namespace tpd
