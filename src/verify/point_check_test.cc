#include "verify/point_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tpd {
namespace {

// A point with every field set to something its default is not, texts with
// spaces, colons and newlines, and numbers no short decimal holds.
PointCheck everyField() {
  PointCheck p;
  p.point = {1.0 / 3, 58.7, 30.0000001};
  p.timing = {0.25, 0.125, 7};
  p.failure = {2, SimulationResult::Failure::NotConverged, "Timestep too small; time = 0.04:\n node p1a"};
  p.error = "the simulation did not converge: 12:34 x";
  PointFigures& f = p.figures;
  f.reached = false;
  f.targetCurrent = 3;
  f.steadyCurrent = -0.0;
  f.reason = "Uнн = 150 В даёт Ud0 = 101 В, нужно Edo = 258 В";
  f.alpha = std::nextafter(1.0, 2.0);
  f.emf = 19.6;
  f.udMean = 1e-300;
  f.idMean = 2.5;
  f.idMin = -1e-3;
  f.idMax = 5;
  f.rippleRmsPercent = 3.75;
  f.ripplePP = 0.9;
  f.continuous = false;
  f.iurMean = 4.25;
  f.iurLoops = {4.25, 3.5};
  f.converters = {{"forward", 30.5, 29.75}, {"reverse", 1.5, std::nullopt}};
  f.valves = {10.5, 17.25, 35, 400.5, 380.25, 12.125};
  f.floatingNeutralCurrent = 2e-7;
  f.secondaryRmsMax = 24.259743858575117;
  f.t = {0, 1e-5, 2e-5};
  f.ud = {1, std::numeric_limits<double>::infinity(), 3};
  f.id = {0.1, 0.2, 0.3};
  return p;
}

TEST(PointCheckFile, EveryFieldComesBackBitForBit) {
  const PointCheck sent = everyField();
  const std::optional<PointCheck> got = decodePointCheck(encodePointCheck(sent));
  ASSERT_TRUE(got);
  // Encoded again, the same text: nothing was lost or rounded on the way.
  EXPECT_EQ(encodePointCheck(*got), encodePointCheck(sent));
  EXPECT_EQ(got->point.alpha, sent.point.alpha);
  EXPECT_EQ(got->failure.quoted, sent.failure.quoted);
  EXPECT_EQ(got->failure.kind, SimulationResult::Failure::NotConverged);
  EXPECT_EQ(got->figures.reason, sent.figures.reason);
  EXPECT_EQ(got->figures.alpha, sent.figures.alpha);
  EXPECT_EQ(got->figures.udMean, sent.figures.udMean);
  EXPECT_TRUE(std::signbit(got->figures.steadyCurrent));
  EXPECT_FALSE(got->figures.converters[1].minusMean);
  EXPECT_EQ(got->figures.converters[0].minusMean, 29.75);
  EXPECT_EQ(got->figures.iurLoops, sent.figures.iurLoops);
  EXPECT_EQ(got->figures.ud, sent.figures.ud);
  EXPECT_EQ(got->figures.valves.lossMax, 12.125);
  EXPECT_EQ(got->figures.secondaryRmsMax, sent.figures.secondaryRmsMax);

  // Without the optional figures.
  PointCheck bare;
  const std::optional<PointCheck> none = decodePointCheck(encodePointCheck(bare));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->figures.iurMean);
  EXPECT_FALSE(none->figures.floatingNeutralCurrent);
  EXPECT_FALSE(none->figures.secondaryRmsMax);
  EXPECT_TRUE(none->figures.t.empty());
}

TEST(PointCheckFile, AnythingButAWholeTextIsRefused) {
  const std::string whole = encodePointCheck(everyField());
  // Cut short anywhere: nothing, never a point with figures missing.
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_FALSE(decodePointCheck(std::string_view(whole).substr(0, n))) << n;
  EXPECT_FALSE(decodePointCheck(whole + "x"));
  std::string otherVersion = whole;
  otherVersion.replace(0, 11, "tpd-point 2");
  EXPECT_FALSE(decodePointCheck(otherVersion));
  // A count larger than the text can hold.
  std::string overlong = encodePointCheck(PointCheck{});
  const std::size_t loops = overlong.find(" - 0 ");
  ASSERT_NE(loops, std::string::npos);
  overlong.replace(loops, 5, " - 9999999 ");
  EXPECT_FALSE(decodePointCheck(overlong));
}

}  // namespace
}  // namespace tpd
