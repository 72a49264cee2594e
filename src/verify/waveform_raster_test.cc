#include "verify/waveform_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "verify/circuit.h"
#include "verify/design_fixture.h"

namespace tpd {
namespace {

std::u32string rowText(const Raster& r, int row) {
  std::u32string text;
  for (int column = 1; column <= Raster::kColumns; ++column) text += r.labelAt(row, column) ? r.labelAt(row, column) : U' ';
  return text;
}

PointFigures run(bool reached) {
  PointFigures p;
  p.reached = reached;
  p.t = {0.0, 0.01, 0.02};
  p.id = {30.0, 29.0, 28.0};
  p.idMin = 28;
  p.idMax = 30;
  return p;
}

// The picture of the dialogue says of each panel whether its point settled.
TEST(CurrentPlot, APanelOfAPointNotReachedSaysItDidNotSettle) {
  const CircuitOrError c = circuitFromDesign(finishedDesign(5));
  ASSERT_TRUE(c.circuit) << c.error;
  for (const bool firstReached : {true, false}) {
    CheckResult r;
    r.lowestFull = run(firstReached);
    r.lowestLeast = run(!firstReached);
    const Raster picture = currentPlot(*c.circuit, r);
    const std::u32string mark = U"режим не установился";
    EXPECT_EQ(rowText(picture, 1).find(mark) == std::u32string::npos, firstReached) << rowText(picture, 1).size();
    EXPECT_EQ(rowText(picture, 13).find(mark) == std::u32string::npos, !firstReached);
  }
  // A point settled without a run: no run to settle, and the window is the
  // other point's.
  CheckResult r;
  r.lowestFull = run(false);
  r.lowestFull.t.clear();
  r.lowestFull.id.clear();
  r.lowestLeast = run(true);
  const Raster picture = currentPlot(*c.circuit, r);
  EXPECT_NE(rowText(picture, 1).find(U"0...20 мс"), std::u32string::npos);
  EXPECT_NE(rowText(picture, 1).find(U"точка не моделировалась"), std::u32string::npos);
  EXPECT_EQ(rowText(picture, 1).find(U"режим не установился"), std::u32string::npos);
  r.lowestLeast = r.lowestFull;  // neither ran: no window to name
  EXPECT_EQ(rowText(currentPlot(*c.circuit, r), 1).find(U"Ток якоря,А. Wмин, Iн"), 0u);
}

}  // namespace
}  // namespace tpd
