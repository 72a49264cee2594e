#include "platform/picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/raster.h"

namespace tpd {
namespace {

TEST(PngFileTest, UnwritablePathIsReported) {
  EXPECT_FALSE(writePng(Raster(), "/nonexistent-folder/x.png", false));
}

// The picture as written is the encoder's PNG of the true 4:3 picture.
TEST(PngFileTest, HoldsTheEncodedPicture) {
  Raster r;
  r.plot(10, 5);
  const std::string path = ::testing::TempDir() + "picture_test_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(writePng(r, path, false));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(bytes, encodePng(r, false));
}

// --- Pictures for graphic terminals -------------------------------------------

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
  const Bitmap picture = scaleRaster(r, 320, 240);
  EXPECT_EQ(png, encodePng(picture));
  EXPECT_TRUE(picture.at(50, 10));    // x = 101 falls into picture column 50
  EXPECT_TRUE(picture.at(200, 122));  // y = 101 into picture row 122 (240 / 200 = 1.2 rows each)
  EXPECT_FALSE(picture.at(200, 120));
  EXPECT_FALSE(picture.at(200, 10));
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
