#include "diagrams/canvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diagrams/drawings.h"
#include "diagrams/font8x8.h"

namespace tpd {
namespace {

struct Px {
  int x, y;
};

struct Box {
  int x0 = 640, y0 = 200, x1 = -1, y1 = -1;
  bool operator==(const Box&) const = default;
};

Box litBox(const Raster& r) {
  Box b;
  for (int y = 0; y < Raster::kHeight; ++y)
    for (int x = 0; x < Raster::kWidth; ++x)
      if (r.lit(x, y)) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

int litCount(const Raster& r) {
  int n = 0;
  for (int y = 0; y < Raster::kHeight; ++y)
    for (int x = 0; x < Raster::kWidth; ++x) n += r.lit(x, y);
  return n;
}

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.x0 << ".." << b.x1 << "] x [" << b.y0 << ".." << b.y1 << "]";
}

// --- Path language -----------------------------------------------------------

struct PathCase {
  std::vector<std::string> paths;  // drawn one after the other from a fresh canvas
  DiagramCanvas::Point pen;
  std::vector<Px> lit;
  std::vector<Px> unlit;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  for (const std::string& p : c.paths) *os << '"' << p << "\" ";
}

class PathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTest, PenAndPixels) {
  const PathCase& c = GetParam();
  Raster r;
  DiagramCanvas canvas(r);
  canvas.beginDrawing();
  for (const std::string& p : c.paths) canvas.drawPath(p);
  EXPECT_EQ(canvas.pen(), c.pen) << "pen (" << canvas.pen().x << ", " << canvas.pen().y << ")";
  for (Px p : c.lit) EXPECT_TRUE(r.lit(p.x, p.y)) << "(" << p.x << ", " << p.y << ") should be lit";
  for (Px p : c.unlit) EXPECT_FALSE(r.lit(p.x, p.y)) << "(" << p.x << ", " << p.y << ") should be unlit";
}

const std::vector<PathCase> kPathCases = {
    // The worked example: move, a line with the pen put back, down, a jump, up.
    {{"bm90,40Nr257D10br35u10"},
     {125, 40},
     {{90, 40}, {200, 40}, {347, 40}, {90, 45}, {90, 50}, {125, 50}, {125, 45}, {125, 40}},
     {{89, 40}, {348, 40}, {100, 50}, {124, 50}, {126, 50}, {125, 51}, {90, 51}}},
    // Each direction, both end points lit.
    {{"bm50,50 u5"}, {50, 45}, {{50, 50}, {50, 47}, {50, 45}}, {{50, 44}, {50, 51}}},
    {{"bm50,50 d5"}, {50, 55}, {{50, 50}, {50, 53}, {50, 55}}, {{50, 56}, {50, 49}}},
    {{"bm50,50 l5"}, {45, 50}, {{50, 50}, {47, 50}, {45, 50}}, {{44, 50}, {51, 50}}},
    {{"bm50,50 r5"}, {55, 50}, {{50, 50}, {53, 50}, {55, 50}}, {{56, 50}, {49, 50}}},
    {{"bm50,50 e5"}, {55, 45}, {{50, 50}, {53, 47}, {55, 45}}, {{56, 44}, {53, 50}}},
    {{"bm50,50 f5"}, {55, 55}, {{50, 50}, {52, 52}, {55, 55}}, {{56, 56}, {52, 50}}},
    {{"bm50,50 g5"}, {45, 55}, {{50, 50}, {47, 53}, {45, 55}}, {{44, 56}, {47, 50}}},
    {{"bm50,50 h5"}, {45, 45}, {{50, 50}, {48, 48}, {45, 45}}, {{44, 44}, {48, 50}}},
    // Both prefixes together: nothing drawn, the pen stays; order does not matter.
    {{"bm10,30 nbu20 bnr5"}, {10, 30}, {}, {{10, 30}, {10, 20}, {10, 10}, {15, 30}}},
    // N draws and puts the pen back; B moves only.
    {{"bm10,30 nu20"}, {10, 30}, {{10, 30}, {10, 20}, {10, 10}}, {{10, 9}}},
    {{"bm10,30 bu20"}, {10, 10}, {}, {{10, 30}, {10, 20}, {10, 10}}},
    // "r9nd5" is two commands.
    {{"bm10,10 r9nd5"}, {19, 10}, {{10, 10}, {19, 10}, {19, 15}}, {{20, 10}, {19, 16}, {10, 11}}},
    // M draws unless prefixed; a slanting M line is lit end to end.
    {{"bm110,90 m145,90"}, {145, 90}, {{110, 90}, {130, 90}, {145, 90}}, {{109, 90}, {146, 90}}},
    {{"bm110,90"}, {110, 90}, {}, {{110, 90}, {0, 0}}},
    {{"bm145,90 m160,86"}, {160, 86}, {{145, 90}, {160, 86}, {152, 88}}, {{152, 90}, {161, 86}}},
    // Upper and lower case, blanks anywhere between commands or none at all.
    {{"BM20,20   NR5nD5  Bm 30 , 40L3"}, {27, 40},
     {{25, 20}, {20, 25}, {27, 40}, {30, 40}}, {{20, 26}, {26, 20}}},
    // The pen is carried from one path string to the next.
    {{"bm10,10 r5", "d5", "  l3"}, {12, 15}, {{15, 10}, {15, 15}, {12, 15}}, {{11, 15}}},
    // Unknown characters are skipped; a prefix waits for its command.
    {{"bm30,30 x?!r5 b* r5 #r5"}, {45, 30}, {{35, 30}, {41, 30}, {45, 30}}, {{36, 30}, {39, 30}}},
    // An omitted number is 0: the pen stays and its own pixel is lit.
    {{"bm60,60 u", "r"}, {60, 60}, {{60, 60}}, {{60, 59}, {61, 60}}},
    // A sign is honoured.
    {{"bm60,60 u-5 r+5"}, {65, 65}, {{60, 65}, {65, 65}}, {{60, 55}}},
};

// Named after the path: letters and digits kept, each run of anything else one '_'.
std::string pathCaseName(const ::testing::TestParamInfo<PathCase>& info) {
  std::string name;
  for (const std::string& p : info.param.paths) {
    for (char c : p + " ") {
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      else if (!name.empty() && name.back() != '_') name += '_';
    }
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Commands, PathTest, ::testing::ValuesIn(kPathCases), pathCaseName);

TEST(PathRobustnessTest, PointsOutsideAreClippedAndHugeNumbersSaturate) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.beginDrawing();
  canvas.drawPath("bm630,100 r50");
  EXPECT_EQ(canvas.pen(), (DiagramCanvas::Point{680, 100}));
  EXPECT_TRUE(r.lit(630, 100));
  EXPECT_TRUE(r.lit(639, 100));

  // From far outside back in: the stretch inside is lit as the line would be.
  canvas.drawPath("bm-1000,-1000 f1199");
  EXPECT_TRUE(r.lit(0, 0));
  EXPECT_TRUE(r.lit(100, 100));
  EXPECT_TRUE(r.lit(199, 199));

  canvas.drawPath("bm5,190 r99999999999999999999999999");
  EXPECT_TRUE(r.lit(5, 190));
  EXPECT_TRUE(r.lit(639, 190));
  const auto far = canvas.pen();
  EXPECT_GT(far.x, 1000000);
  canvas.drawPath("r99999999999999999999 l99999999999999999999999 l9999999999999999999999999");
  EXPECT_LT(canvas.pen().x, -1000000);
  EXPECT_TRUE(r.lit(320, 190));

  // A line between two points far outside that crosses the raster.
  canvas.drawPath("bm-99999999999,3 m99999999999,3");
  EXPECT_TRUE(r.lit(0, 3));
  EXPECT_TRUE(r.lit(639, 3));
}

TEST(PathRobustnessTest, MalformedStringsNeverWriteOutsideOrHang) {
  const std::vector<std::string> inputs = {
      "",  "b", "n", "nb", "m", "m12", "m12,", "m,", "m,,,5", "bm-5,-5 r",
      std::string("\0\xff\xfe\x80r5", 6), "\xd0\xb4\xd0\xbf m1,1", "9999 r5", "u99999999999999999999999",
      std::string(10000, 'r'), std::string(5000, 'n') + "u5",
  };
  for (const std::string& s : inputs) {
    Raster r;
    DiagramCanvas canvas(r);
    canvas.beginDrawing();
    canvas.drawPath("bm320,100");
    canvas.drawPath(s);
    canvas.drawPath("bm1,1 r2");  // still in a usable state afterwards
    EXPECT_TRUE(r.lit(3, 1)) << s;
  }
}

// --- Arcs and circles --------------------------------------------------------

struct ArcCase {
  const char* name;
  int r;
  Angle from, to;
  Box box;
  std::vector<Px> lit;
  std::vector<Px> unlit;
};

float angle(Angle a) {
  switch (a) {
    case Angle::Zero: return 0.0f;
    case Angle::HalfPi: return kDiagramPi / 2.0f;
    case Angle::Pi: return kDiagramPi;
    case Angle::ThreeHalfPi: return 3.0f * kDiagramPi / 2.0f;
  }
  return 0.0f;
}

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcExtentTest : public ::testing::TestWithParam<ArcCase> {};

// Centre (100, 100): radius 10 has a vertical radius of 4.18, radius 16 of 6.69.
TEST_P(ArcExtentTest, Extent) {
  const ArcCase& c = GetParam();
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawArc(100.0f, 100.0f, static_cast<float>(c.r), angle(c.from), angle(c.to));
  EXPECT_EQ(litBox(r), c.box);
  for (Px p : c.lit) EXPECT_TRUE(r.lit(p.x, p.y)) << "(" << p.x << ", " << p.y << ") should be lit";
  for (Px p : c.unlit) EXPECT_FALSE(r.lit(p.x, p.y)) << "(" << p.x << ", " << p.y << ") should be unlit";
}

const std::vector<ArcCase> kArcCases = {
    {"LeftHalf", 10, Angle::HalfPi, Angle::ThreeHalfPi, {90, 96, 100, 104},
     {{100, 96}, {90, 100}, {100, 104}}, {{110, 100}}},
    {"RightHalf", 10, Angle::ThreeHalfPi, Angle::HalfPi, {100, 96, 110, 104},
     {{100, 104}, {110, 100}, {100, 96}}, {{90, 100}}},
    {"UpperHalf", 11, Angle::Zero, Angle::Pi, {89, 95, 111, 100},
     {{111, 100}, {100, 95}, {89, 100}}, {{100, 105}}},
    {"LowerHalf", 11, Angle::Pi, Angle::Zero, {89, 100, 111, 105},
     {{89, 100}, {100, 105}, {111, 100}}, {{100, 95}}},
    // Three quarters: top, over the left and the bottom, to the right; open
    // in the upper right quarter.
    {"ThreeQuarters", 16, Angle::HalfPi, Angle::Zero, {84, 93, 116, 107},
     {{100, 93}, {84, 100}, {100, 107}, {116, 100}}, {{111, 95}, {114, 97}, {105, 94}}},
};

INSTANTIATE_TEST_SUITE_P(Arcs, ArcExtentTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ArcTest, ThreeQuartersLeavesTheUpperRightQuarterEmpty) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawArc(100.0f, 100.0f, 16.0f, angle(Angle::HalfPi), angle(Angle::Zero));
  for (int y = 0; y < 100; ++y)
    for (int x = 101; x < 640; ++x) EXPECT_FALSE(r.lit(x, y)) << x << "," << y;
}

TEST(CircleTest, RadiusThreeIsAnOvalSevenPixelsWideThreeHigh) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawCircle(90.0f, 40.0f, 3.0f);
  EXPECT_EQ(litBox(r), (Box{87, 39, 93, 41}));
  EXPECT_TRUE(r.lit(87, 40));
  EXPECT_TRUE(r.lit(93, 40));
  EXPECT_TRUE(r.lit(90, 39));
  EXPECT_TRUE(r.lit(90, 41));
  EXPECT_FALSE(r.lit(90, 40));  // hollow
}

// Every radius the drawings use gives a closed ring: each lit pixel has two
// lit neighbours, and the extent is r across and r * 107/256 down.
TEST(CircleTest, RingsAreClosedAndHaveTheirProportions) {
  for (int radius : {3, 10, 11, 16, 20, 22, 23, 25}) {
    Raster r;
    DiagramCanvas canvas(r);
    canvas.drawCircle(300.0f, 100.0f, static_cast<float>(radius));
    const int v = static_cast<int>(std::lround(radius * 107.0 / 256.0));
    EXPECT_EQ(litBox(r), (Box{300 - radius, 100 - v, 300 + radius, 100 + v})) << radius;
    for (int y = 0; y < Raster::kHeight; ++y)
      for (int x = 0; x < Raster::kWidth; ++x) {
        if (!r.lit(x, y)) continue;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && r.lit(x + dx, y + dy);
        EXPECT_GE(neighbours, 2) << "radius " << radius << " at " << x << "," << y;
      }
  }
}

TEST(CircleTest, BadArgumentsDrawNothingOrOnlyWhatLiesInside) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawCircle(nan, 100.0f, 10.0f);
  canvas.drawCircle(100.0f, 100.0f, nan);
  canvas.drawArc(100.0f, 100.0f, 10.0f, nan, 1.0f);
  canvas.drawArc(100.0f, 100.0f, 10.0f, 0.0f, inf);
  canvas.drawLine(nan, 0.0f, 10.0f, 10.0f);
  EXPECT_EQ(litBox(r), Box{});

  canvas.drawCircle(1e30f, 1e30f, 5.0f);
  canvas.drawCircle(-5000.0f, 100.0f, 100.0f);
  EXPECT_EQ(litBox(r), Box{});

  // A ring far larger than the raster, placed so that its top touches
  // (320, 100): what lies inside is still drawn.
  canvas.drawCircle(320.0f, 100.0f + 1e6f * 107.0f / 256.0f, 1e6f);
  EXPECT_GT(litCount(r), 0);
  canvas.drawCircle(inf, 0.0f, inf);
  canvas.drawArc(0.0f, 0.0f, 3e38f, -3e38f, 3e38f);
}

// What every sink is handed for an arc: the ellipse, and one chain of
// neighbouring whole pixels from the point at the start to the point at the
// end; a junction comes as the same full ring through its own call.
struct RecordingSink : CanvasSink {
  void clear() override {}
  void line(CanvasPoint, CanvasPoint) override {}
  void arc(const CanvasArc& a) override { arcs.push_back(a); }
  void junction(const CanvasArc& a) override { junctions.push_back(a); }
  void cell(int, int, char32_t) override {}
  std::vector<CanvasArc> arcs, junctions;
};

TEST(ArcTest, SinksGetTheChainFromStartToEndInNeighbouringPixels) {
  struct Case {
    float r, from, to;
    CanvasPoint first, last;
  };
  const float pi = kDiagramPi;
  for (const Case& c : std::vector<Case>{{10.0f, pi / 2.0f, 3.0f * pi / 2.0f, {100, 96}, {100, 104}},
                                         {16.0f, pi / 2.0f, 0.0f, {100, 93}, {116, 100}},
                                         {3.0f, 0.0f, 2.0f * pi, {103, 100}, {103, 100}}}) {
    RecordingSink sink;
    DiagramCanvas canvas(sink);
    canvas.drawArc(100.0f, 100.0f, c.r, c.from, c.to);
    ASSERT_EQ(sink.arcs.size(), 1u);
    const CanvasArc& a = sink.arcs[0];
    EXPECT_EQ(a.centre, (CanvasPoint{100, 100}));
    EXPECT_EQ(a.rv, c.r * 107.0f / 256.0f);
    ASSERT_GE(a.chain.size(), 2u);
    EXPECT_EQ(a.chain.front(), c.first) << c.r;
    EXPECT_EQ(a.chain.back(), c.last) << c.r;
    for (std::size_t k = 1; k < a.chain.size(); ++k) {
      EXPECT_LE(std::abs(a.chain[k].x - a.chain[k - 1].x), 1) << c.r << " step " << k;
      EXPECT_LE(std::abs(a.chain[k].y - a.chain[k - 1].y), 1) << c.r << " step " << k;
    }
  }
  RecordingSink sink;
  DiagramCanvas canvas(sink);
  canvas.drawJunction(90.0f, 40.0f, 3.0f);
  canvas.drawCircle(90.0f, 40.0f, 3.0f);
  ASSERT_EQ(sink.junctions.size(), 1u);
  ASSERT_EQ(sink.arcs.size(), 1u);
  EXPECT_EQ(sink.junctions[0].chain, sink.arcs[0].chain);
  EXPECT_EQ(sink.junctions[0].sweep, sink.arcs[0].sweep);
}

// A canvas draws each arc as a fresh canvas would, whatever it drew before:
// rows of equal arcs, then ones that differ in a single size or angle.
TEST(ArcTest, EachArcIsDrawnAsOnAFreshCanvas) {
  struct Arc {
    float cx, cy, r, start, end;
  };
  const Arc arcs[] = {
      {90, 55, 10, 1.5707964f, 4.712389f}, {90, 65, 10, 1.5707964f, 4.712389f}, {300, 20, 10, 1.5707964f, 4.712389f},
      {90, 100, 11, 1.5707964f, 4.712389f}, {200, 100, 11, 1.0f, 4.712389f},      {200, 150, 11, 1.0f, 2.0f},
      {250, 60, 11, 1.5f, 2.5f},      {400, 150, 11, 0.5f, 2.0f},           {400, 100, -11, 0.5f, 2.0f},          {100.4f, 100.6f, -11, 0.5f, 2.0f},
  };
  Raster together;
  DiagramCanvas canvas(together);
  std::vector<Raster> alone(std::size(arcs));
  for (std::size_t k = 0; k < std::size(arcs); ++k) {
    const Arc& a = arcs[k];
    canvas.drawArc(a.cx, a.cy, a.r, a.start, a.end);
    DiagramCanvas(alone[k]).drawArc(a.cx, a.cy, a.r, a.start, a.end);
  }
  canvas.drawCircle(500, 50, 11);
  Raster circle;
  DiagramCanvas(circle).drawCircle(500, 50, 11);
  alone.push_back(circle);
  for (int y = 0; y < Raster::kHeight; ++y)
    for (int x = 0; x < Raster::kWidth; ++x) {
      bool any = false;
      for (const Raster& r : alone) any = any || r.lit(x, y);
      EXPECT_EQ(together.lit(x, y), any) << x << "," << y;
    }
}

TEST(ArcTest, StartEqualToEndLightsOnePoint) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawArc(100.0f, 100.0f, 10.0f, 0.0f, 0.0f);
  EXPECT_EQ(litBox(r), (Box{110, 100, 110, 100}));
}

// --- Lines -------------------------------------------------------------------

TEST(LineTest, BothEndPointsLitAndPenUntouched) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.drawPath("bm7,7");
  canvas.drawLine(145.0f, 86.0f, 137.0f, 83.0f);
  EXPECT_TRUE(r.lit(145, 86));
  EXPECT_TRUE(r.lit(137, 83));
  EXPECT_EQ(litCount(r), 9);  // one pixel per column
  EXPECT_EQ(canvas.pen(), (DiagramCanvas::Point{7, 7}));
  canvas.drawLine(10.0f, 190.0f, 10.0f, 190.0f);
  EXPECT_TRUE(r.lit(10, 190));
}

// Lines between neighbouring pixels (the steps of every arc) across the
// raster's edges: the end inside is lit, nothing else.
TEST(LineTest, NeighboursAcrossTheEdgeLightTheEndInside) {
  struct Case {
    float x1, y1, x2, y2;
    int litX, litY;
  };
  const Case cases[] = {
      {-1, 0, 0, 1, 0, 1},         {0, -1, 1, 0, 1, 0},         {639, 199, 640, 200, 639, 199},
      {640, 198, 639, 199, 639, 199}, {5, 200, 6, 199, 6, 199}, {-1, 100, 0, 100, 0, 100},
  };
  for (const Case& c : cases) {
    Raster r;
    DiagramCanvas canvas(r);
    canvas.drawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(r.lit(c.litX, c.litY)) << c.x1 << "," << c.y1;
    EXPECT_EQ(litCount(r), 1) << c.x1 << "," << c.y1;
  }
  // Far outside, neighbours light nothing.
  Raster r;
  DiagramCanvas(r).drawLine(-3e8f, 5.0f, -3e8f, 6.0f);
  EXPECT_EQ(litCount(r), 0);
}

// --- Labels ------------------------------------------------------------------

void expectCellIsGlyph(const Raster& r, int row, int col, char32_t ch) {
  const std::uint8_t* g = glyph8x8(ch);
  ASSERT_NE(g, nullptr);
  for (int line = 0; line < 8; ++line) EXPECT_EQ(r.cellBits(row, col, line), g[line]) << row << "," << col;
  EXPECT_EQ(r.labelAt(row, col), ch);
}

TEST(LabelTest, EachCellIsReplacedWholeBlanksIncluded) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.beginDrawing();
  canvas.drawPath("bm0,14 r639 bm44,0 d199");  // through row 2 and through column 6
  canvas.putLabel(2, 5, "A Б");
  expectCellIsGlyph(r, 2, 5, U'A');
  expectCellIsGlyph(r, 2, 6, U' ');
  expectCellIsGlyph(r, 2, 7, U'Б');
  EXPECT_TRUE(r.lit(31, 14));  // the line goes on outside the label
  EXPECT_TRUE(r.lit(56, 14));
  EXPECT_TRUE(r.lit(44, 7));
  EXPECT_TRUE(r.lit(44, 16));
  EXPECT_EQ(r.labelAt(2, 4), 0u);
  EXPECT_EQ(r.labelAt(2, 8), 0u);

  // Whatever is drawn after the label is drawn over it.
  canvas.drawPath("bm40,12 r23");
  EXPECT_TRUE(r.lit(44, 12));
  EXPECT_TRUE(r.lit(50, 12));
}

TEST(LabelTest, TextPositionMovesToTheNextRow) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.beginDrawing();
  canvas.putLabel("a");  // the first label without a position: row 1, column 1
  EXPECT_EQ(r.labelAt(1, 1), U'a');
  canvas.putLabel(15, 63, "M");
  canvas.putLabel("UZ2");
  EXPECT_EQ(r.labelAt(16, 1), U'U');
  EXPECT_EQ(r.labelAt(16, 2), U'Z');
  EXPECT_EQ(r.labelAt(16, 3), U'2');
  canvas.putLabel("x");
  EXPECT_EQ(r.labelAt(17, 1), U'x');
  canvas.putLabel(25, 10, "y");
  canvas.putLabel("z");  // stays on the last row
  EXPECT_EQ(r.labelAt(25, 1), U'z');
  // A new drawing starts at row 1 again.
  canvas.beginDrawing();
  canvas.putLabel("q");
  EXPECT_EQ(r.labelAt(1, 1), U'q');
}

TEST(LabelTest, TextOutsideTheGridIsCutNotWrapped) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.putLabel(1, 79, "Lур");
  EXPECT_EQ(r.labelAt(1, 79), U'L');
  EXPECT_EQ(r.labelAt(1, 80), U'у');
  EXPECT_EQ(r.labelAt(2, 1), 0u);
  canvas.putLabel(3, -1, "abcd");
  EXPECT_EQ(r.labelAt(3, 1), U'c');
  EXPECT_EQ(r.labelAt(3, 2), U'd');
  canvas.putLabel(0, 1, "zz");
  canvas.putLabel(26, 1, "zz");
  canvas.putLabel(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "zz");
  canvas.putLabel(5, std::numeric_limits<int>::min(), "zz");
  EXPECT_EQ(r.labelAt(25, 1), 0u);
}

TEST(LabelTest, MalformedOrUnknownCharactersTakeOneCellEach) {
  Raster r;
  DiagramCanvas canvas(r);
  canvas.putLabel(4, 1, std::string("\xff\xd0x\xe2\x82", 5) + "\U0001F600k");
  EXPECT_EQ(r.labelAt(4, 1), U'\uFFFD');
  EXPECT_EQ(r.labelAt(4, 2), U'\uFFFD');
  EXPECT_EQ(r.labelAt(4, 3), U'x');
  EXPECT_EQ(r.labelAt(4, 4), U'\uFFFD');
  EXPECT_EQ(r.labelAt(4, 5), U'\U0001F600');
  EXPECT_EQ(r.labelAt(4, 6), U'k');
  int lit = 0;  // a character without a glyph still shows as something
  for (int line = 0; line < 8; ++line) lit += r.cellBits(4, 5, line) != 0;
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace tpd
