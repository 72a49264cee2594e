#include "diagrams/drawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "diagrams/circuit_diagram.h"
#include "diagrams/font8x8.h"
#include "diagrams/raster.h"
#include "dialogue/program_end.h"
#include "testing/dialogue_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

Raster drawn(int circuit) {
  Raster r;
  EXPECT_TRUE(drawCircuit(circuit, r));
  return r;
}

std::u32string labelText(const Raster& r, int row, int column, std::size_t length) {
  std::u32string s;
  for (std::size_t i = 0; i < length; ++i) s += r.labelAt(row, column + static_cast<int>(i));
  return s;
}

int litIn(const Raster& r, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += r.lit(x, y);
  return n;
}

// FNV-1a over the 8000 bytes of the picture, row by row, the leftmost pixel
// in the high bit of each byte.
std::uint32_t pixelChecksum(const Raster& r) {
  std::uint32_t h = 2166136261u;
  for (int y = 0; y < Raster::kHeight; ++y)
    for (int column = 1; column <= Raster::kColumns; ++column) {
      h ^= r.cellBits(y / Raster::kCellSize + 1, column, y % Raster::kCellSize);
      h *= 16777619u;
    }
  return h;
}

// --- Dispatch and frame ------------------------------------------------------

struct DispatchCase {
  float code;
  int circuit;  // -1: no drawing
};

const std::vector<DispatchCase> kDispatch = {
    {-1.0f, -1}, {-0.5f, -1}, {0.0f, 0}, {0.4f, 0}, {0.5f, 1}, {1.5f, 1}, {2.5f, 3}, {3.5f, 3},
    {7.5f, 7},   {8.0f, 8},   {8.4f, 8}, {8.5f, -1}, {9.0f, -1}, {100.0f, -1},
    {std::numeric_limits<float>::quiet_NaN(), -1},
};

TEST(DispatchTest, CodePlusOneRoundedHalfToEven) {
  for (const DispatchCase& c : kDispatch) EXPECT_EQ(circuitForCode(c.code), c.circuit) << c.code;
}

TEST(DispatchTest, ShowCircuitDiagramDrawsTheSelectedCircuitOrNothing) {
  for (const DispatchCase& c : kDispatch) {
    SCOPED_TRACE(c.code);
    const bool draws = c.circuit >= 0;
    DialogueHarness h(draws ? "x" : "");
    RecordingPictures pictures;
    const std::optional<float> pi = showCircuitDiagram(c.code, h.console, pictures);
    EXPECT_TRUE(h.keysUsedUp());
    if (draws) {
      EXPECT_EQ(pi, 3.141583f);
      ASSERT_EQ(pictures.shown.size(), 1u);
      EXPECT_EQ(pictures.shown[0], drawn(c.circuit));
      EXPECT_EQ(pictures.events, "show hide ");
      EXPECT_EQ(h.transcript().substr(0, 2), "\f\n");  // the text screen was cleared
    } else {
      EXPECT_EQ(pi, std::nullopt);
      EXPECT_EQ(pictures.events, "");
      EXPECT_EQ(h.transcript(), "");
    }
  }
}

TEST(DispatchTest, ThePictureIsShownBeforeTheKeyIsAwaited) {
  DialogueHarness h("");  // no key to end the drawing
  RecordingPictures pictures;
  EXPECT_THROW(showCircuitDiagram(5.0f, h.console, pictures), ProgramEnd);
  EXPECT_EQ(pictures.events, "show ");
}

TEST(DispatchTest, ColourIsSwitchedOffAfterCircuitsTwoAndEightOnly) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    for (bool monoBefore : {false, true}) {
      DialogueHarness h("k");
      h.console.setMonochrome(monoBefore);
      RecordingPictures pictures;
      showCircuitDiagram(static_cast<float>(circuit), h.console, pictures);
      EXPECT_EQ(h.console.screen().monochrome(), monoBefore || circuit == 2 || circuit == 8)
          << "circuit " << circuit;
    }
  }
}

TEST(DispatchTest, DrawCircuitOutsideTheNineLeavesAnEmptyRaster) {
  Raster r = drawn(0);
  EXPECT_FALSE(drawCircuit(9, r));
  EXPECT_EQ(r, Raster());
  EXPECT_FALSE(drawCircuit(-1, r));
}

// --- The step tables ---------------------------------------------------------

TEST(StepTableTest, EveryLabelFitsInItsRow) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    for (const DiagramStep& step : circuitSteps(circuit)) {
      if (step.kind != DiagramStep::Kind::Label) continue;
      const int length = static_cast<int>(toU32(step.text).size());
      EXPECT_TRUE(step.row >= 1 && step.row <= 25 && step.column >= 1 && step.column + length - 1 <= 80)
          << "circuit " << circuit << " " << step.text;
    }
  }
}

TEST(StepTableTest, EachDrawingCarriesItsTitle) {
  const std::vector<std::pair<int, std::string_view>> titles = {
      {0, "Трехфaзнaя  нулевaя  схемa"},
      {1, "Трехфaзнaя нулевaя встречно-пaрaллельнaя схемa"},
      {2, "Трехфaзнaя нулевaя встречно-пaрaллельнaя схемa"},
      {3, "Бестрaнсформaторнaя мостовaя схемa"},
      {4, "Бестрaнсформaторнaя мостовaя встречно-пaрaллельнaя схемa"},
      {5, "Трехфaзнaя  мостовaя  схемa"},
      {6, "Трехфaзнaя мостовaя перекрестнaя схемa выпрямления"},
      {7, "Трехфaзнaя мостовaя встречно-пaрaллельнaя схемa выпрямления"},
      {8, "Трехфaзнaя мостовaя встречно-пaрaллельнaя схемa выпрямления"},
  };
  for (auto [circuit, title] : titles) {
    const DiagramStep& last = circuitSteps(circuit).back();
    EXPECT_EQ(last.kind, DiagramStep::Kind::Label);
    EXPECT_EQ(last.text, title) << circuit;
    const Raster r = drawn(circuit);
    EXPECT_EQ(labelText(r, last.row, last.column, toU32(title).size()), toU32(title)) << circuit;
  }
}

// A junction dot sits where two or more wires leave it, a terminal ring at
// the end of one: counted on the finished picture, just outside the ring
// (radius 3: 3 across, 1 down) in the four directions.
TEST(StepTableTest, JunctionsJoinWiresTerminalsEndOne) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    const Raster r = drawn(circuit);
    for (const DiagramStep& step : circuitSteps(circuit)) {
      const bool junction = step.kind == DiagramStep::Kind::Junctions;
      if (!junction && !(step.kind == DiagramStep::Kind::Circles && step.radius == 3)) continue;
      EXPECT_EQ(step.radius, 3);
      for (const DiagramPoint& c : step.points) {
        const int wires = r.lit(c.x - 5, c.y) + r.lit(c.x + 5, c.y) + r.lit(c.x, c.y - 3) + r.lit(c.x, c.y + 3);
        if (junction) EXPECT_GE(wires, 2) << "circuit " << circuit << " junction " << c.x << "," << c.y;
        else EXPECT_EQ(wires, 1) << "circuit " << circuit << " terminal " << c.x << "," << c.y;
      }
    }
  }
}

// --- The whole pictures -------------------------------------------------------

// A change anywhere in a picture, away from the points checked below, changes
// its checksum. The labels are drawn from the console font the build reads
// (TPD_CONSOLE_FONT); after a deliberate change of a drawing the new value is
// the one the failure prints.
TEST(PictureTest, ChecksumOfEveryPicture) {
  const std::uint32_t expected[kCircuitCount] = {
      0x52419d56u, 0x4a8c077cu, 0xdb7528eau, 0x584c99dfu, 0x3c05dcddu,
      0x3d5f61b3u, 0x24f59ba9u, 0xc5149804u, 0xb71a2e3fu,
  };
  for (int circuit = 0; circuit < kCircuitCount; ++circuit)
    EXPECT_EQ(pixelChecksum(drawn(circuit)), expected[circuit])
        << "circuit " << circuit << ": 0x" << std::hex << pixelChecksum(drawn(circuit));
}

// --- Distinctive points of the pictures ---------------------------------------

// The title, written last in row 2, covers the core line drawn at y = 14.
TEST(PictureTest, TitleCoversTheCoreLineOfCircuitsSevenAndEight) {
  for (int circuit : {7, 8}) {
    SCOPED_TRACE(circuit);
    const std::vector<DiagramStep>& steps = circuitSteps(circuit);
    Raster before;
    DiagramCanvas canvas(before);
    drawSteps(std::vector<DiagramStep>(steps.begin(), steps.end() - 1), canvas, kDiagramPi);
    EXPECT_EQ(litIn(before, 149, 14, 241, 14), 93);

    const Raster r = drawn(circuit);
    const std::u32string title = toU32(steps.back().text);
    for (int x = 149; x <= 241; ++x) {
      const int column = x / 8 + 1;
      const std::uint8_t* g = glyph8x8(title[column - 5]);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(r.lit(x, 14), ((g[6] >> (7 - x % 8)) & 1) != 0) << x;
    }
  }
}

// "nbu20" draws nothing and "bd20" only moves: both bridge side lines stay
// open between the upper and the lower bridge, crossed only by the load line
// at y = 115.
TEST(PictureTest, SideLinesOfCircuitsSevenAndEightAreOpenBetweenTheBridges) {
  for (int circuit : {7, 8}) {
    SCOPED_TRACE(circuit);
    const Raster r = drawn(circuit);
    for (int x : {75, 330}) {
      EXPECT_EQ(litIn(r, x, 108, x, 113) + litIn(r, x, 117, x, 122), 0) << x;
      EXPECT_TRUE(r.lit(x, 115)) << x;
      EXPECT_EQ(litIn(r, x, 88, x, 102), 15) << x;
      EXPECT_EQ(litIn(r, x, 128, x, 142), 15) << x;
    }
  }
}

struct GateLeadCase {
  int circuit;
  bool leads;
  std::vector<DiagramPoint> bars;  // centre of each thyristor's bar
};

// A gate lead runs 8 pixels across and 3 up or down from one end of the bar.
TEST(PictureTest, GateLeads) {
  const std::vector<DiagramPoint> single = {{145, 90}, {145, 110}, {145, 130},
                                            {325, 90}, {325, 110}, {325, 130}};
  const std::vector<DiagramPoint> stacked = {{95, 65},   {95, 85},   {95, 105},  {275, 65},
                                             {275, 85},  {275, 105}, {110, 125}, {110, 145},
                                             {110, 165}, {290, 125}, {290, 145}, {290, 165}};
  const std::vector<GateLeadCase> cases = {
      {3, true, single}, {5, true, single}, {4, false, stacked}, {7, true, stacked}, {8, true, stacked}};
  for (const GateLeadCase& c : cases) {
    const Raster r = drawn(c.circuit);
    for (DiagramPoint bar : c.bars) {
      const int around = litIn(r, bar.x - 8, bar.y - 7, bar.x - 1, bar.y - 5) +
                         litIn(r, bar.x + 1, bar.y - 7, bar.x + 8, bar.y - 5) +
                         litIn(r, bar.x - 8, bar.y + 5, bar.x - 1, bar.y + 7) +
                         litIn(r, bar.x + 1, bar.y + 5, bar.x + 8, bar.y + 7);
      EXPECT_EQ(around > 0, c.leads) << "circuit " << c.circuit << " bar " << bar.x << "," << bar.y;
      EXPECT_EQ(litIn(r, bar.x, bar.y - 4, bar.x, bar.y + 4), 9) << "the bar itself";
    }
  }
}

TEST(PictureTest, CoreLineOfCircuitSixSpansBothSetsOfWindings) {
  const Raster r = drawn(6);
  EXPECT_EQ(litIn(r, 119, 19, 509, 19), 509 - 119 + 1);
  EXPECT_FALSE(r.lit(118, 19));
  EXPECT_FALSE(r.lit(510, 19));
}

TEST(PictureTest, OnlyCircuitOneHasTheCoilsLur1AndLur2) {
  const Raster one = drawn(1), two = drawn(2);
  EXPECT_EQ(labelText(one, 21, 15, 4), U"Lур1");
  EXPECT_EQ(labelText(one, 19, 47, 4), U"Lур2");
  EXPECT_EQ(labelText(two, 21, 15, 4), std::u32string(4, 0));
  EXPECT_EQ(labelText(two, 19, 47, 4), std::u32string(4, 0));
  // The line at y = 150 and the tops of the six turns on it.
  for (int x : {111, 132, 153, 255, 276, 297}) {
    EXPECT_TRUE(one.lit(x, 145)) << x;
    EXPECT_FALSE(two.lit(x, 145)) << x;
  }
  EXPECT_EQ(litIn(one, 60, 150, 99, 150), 40);
  EXPECT_EQ(litIn(two, 60, 150, 99, 150), 0);
  // Circuit 2 takes its load line from the dot on the line at y = 135.
  EXPECT_EQ(litIn(two, 205, 135, 205, 160), 26);
}

// Each reactor is open in its upper right quarter, and the lead from its
// centre ends where the arc ends.
TEST(PictureTest, ReactorSymbolsOfCircuitsThreeAndFour) {
  const std::vector<std::pair<int, std::vector<DiagramPoint>>> cases = {
      {3, {{200, 60}, {245, 60}, {290, 60}}}, {4, {{150, 35}, {195, 35}, {240, 35}}}};
  for (const auto& [circuit, centres] : cases) {
    const Raster r = drawn(circuit);
    for (DiagramPoint c : centres) {
      EXPECT_EQ(litIn(r, c.x + 1, c.y - 7, c.x + 16, c.y - 1), 0) << circuit << ": " << c.x;
      EXPECT_EQ(litIn(r, c.x, c.y, c.x + 16, c.y), 17) << circuit << ": " << c.x;
      EXPECT_FALSE(r.lit(c.x + 17, c.y));
      EXPECT_TRUE(r.lit(c.x - 16, c.y));  // the arc goes round the left
      EXPECT_TRUE(r.lit(c.x, c.y + 7));
    }
  }
}

// From the rows downwards circuits 3 and 5 are the same picture, apart from
// the coil label ("L2" against "L").
TEST(PictureTest, CircuitsThreeAndFiveShareTheBridgeAndLoadCircuit) {
  const Raster three = drawn(3), five = drawn(5);
  EXPECT_EQ(labelText(three, 19, 23, 2), U"L2");
  EXPECT_EQ(labelText(five, 19, 23, 2), std::u32string(U"L") + char32_t{0});
  int differing = 0;
  for (int y = 80; y < Raster::kHeight; ++y)
    for (int x = 0; x < Raster::kWidth; ++x) {
      const bool inL2Digit = y / 8 + 1 == 19 && x / 8 + 1 == 24;
      if (!inL2Digit) differing += three.lit(x, y) != five.lit(x, y);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_NE(litIn(three, 0, 0, 639, 79), litIn(five, 0, 0, 639, 79));
}

TEST(PictureTest, LabelWithoutPositionInCircuitEightLandsBelowM) {
  const Raster r = drawn(8);
  EXPECT_EQ(labelText(r, 15, 63, 1), U"M");
  EXPECT_EQ(labelText(r, 16, 1, 3), U"UZ2");
}

}  // namespace
}  // namespace tpd
