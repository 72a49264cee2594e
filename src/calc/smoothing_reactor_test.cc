/*
 * Drives the smoothing-reactor stage through its two nested loops: the inner one refuses a rated
 * current below In, the outer one a total inductance below the larger requirement. A table checks
 * the inductance and resistance sums circuit by circuit with a reactor that passes at once. The
 * other tests type a failing reactor followed by a good one, or feed undefined and infinite values
 * that must not keep the loop going. Each starts from the same upstream state and changes what it
 * needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/stages.h"
#include "dialogue/number_format.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const char kLdr[] = "Расч.индуктивность сглаж.дросселя,Гн,          Lдр=";
const char kChoose[] = "Выберите стандартный сглаживающий дроссель:\n";
const char kAccepted[] = "Стандартный  дроссель удовлетворяет \n";
const char kTooSmall[] = "Индуктивность дросселя Lдр.ст мала\n";

// Distinct inductances and resistances so that each row of the tables picks
// its own terms.
DesignState upstream(float C, float SatAnswer) {
  // Lurp and Rurp have their own values so that a row shows whether the equalizing reactor was
  // counted in the inductance, in the resistance, or in both.
  DesignState s;
  s.C = C;
  s.SatAnswer = SatAnswer;
  s.Lpr = 0.05f;
  s.Lkr = 0.01f;
  s.Ldv = 0.004f;
  s.Ltf = 0.0005f;
  s.Lpst = 0.002f;
  s.Lurp = 0.003f;
  s.Rya = 0.5f;
  s.Rtf = 0.03f;
  s.Rk = 0.075f;
  s.Rurp = 0.04f;
  s.fs = 50;
  s.Rpst = 0.05f;
  s.In = 30;
  s.Ra = 99;  // the value before: always overwritten
  return s;
}

struct RowCase {
  const char* name;
  float C, SatAnswer;
  const char *Ldr, *Lsum, *Ra;
};

// Example c6_saturating: Ldr = 0.05 - (0.001 + 0.004 + 0.003) = 0.042, while Lsum = 0.004 + 0.1 +
// 0.001 = 0.105 leaves Lurp out, and Ra = (0.03 + 0.075) * 2 + 0.5 + 0.06 + 2 * 0.04 = 0.85. Not
// saturating, Lsum gains 0.003 and Rurp counts once.
const RowCase kRows[] = {
    {"c0", 0, 0, " .0455 ", " .1045 ", " .665 "},
    {"c2", 2, 0, " .0455 ", " .1045 ", " .665 "},
    {"c3", 3, 0, " .042 ", " .108 ", " 1.26 "},
    {"c4", 4, 0, " .042 ", " .108 ", " 1.26 "},
    {"c5", 5, 0, " .045 ", " .105 ", " .77 "},
    {"c8", 8, 0, " .045 ", " .105 ", " .77 "},
    {"c1_saturating", 1, 1, " .0455 ", " .1045 ", " .705 "},
    {"c1_not_saturating", 1, 2, " .0425 ", " .1075 ", " .705 "},
    {"c6_saturating", 6, 1, " .042 ", " .105 ", " .85 "},
    {"c6_not_saturating", 6, 2, " .042 ", " .108 ", " .81 "},
    {"c7_saturating", 7, 1, " .045 ", " .105 ", " .85 "},
    {"c7_not_saturating", 7, 2, " .042 ", " .108 ", " .81 "},
};

class SmoothingReactorRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(SmoothingReactorRows, RequiredInductanceAndTotalsByCircuit) {
  const RowCase& k = GetParam();
  // The menu answer 2 comes first, then inductance, resistance and rated current. The current
  // equals In, and 0.1 alone exceeds Lpr, so every row ends after one pass.
  StageHarness h("2\n0.1\n0.06\n30\n");
  h.state = upstream(k.C, k.SatAnswer);
  Stage next = runSmoothingReactor(h.state, h.ports);
  const std::string t = h.transcript();

  EXPECT_THAT(t, StartsWith(std::string(kLdr) + k.Ldr + "\n" + kChoose));
  // The leading line break anchors the first prompt at the start of a line. The four values share
  // one line because printValue does not end it.
  EXPECT_THAT(t, EndsWith(std::string("\n"
                                      "Введите индуктивность,Гн,  Lдр.ст=? 0.1\n"
                                      "Введите активное сопротивление,Ом,  Rдр.ст=? 0.06\n"
                                      "Введите ном.ток,протекающий через дроссель,А,  Iн.др=? 30\n"
                                      "Проверка стандарт.дросселя: Lсум>Lпр,Lсум>Lкр\n"
                                      "Lсум=") +
                          k.Lsum + "ГнLдр.ст= .1 ГнLпр= .05 ГнLкр= .01 Гн\n" + kAccepted));
  // The stage stores Ra without printing it, so it is read from the state.
  EXPECT_EQ(formatNumber(h.state.Ra), k.Ra);
  EXPECT_FALSE(next);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothingReactorRows, ::testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SmoothingReactor, TooSmallARatedCurrentIsRefusedAndEqualityPasses) {
  StageHarness h("2\n0.1\n0.06\n29\n2\n0.1\n0.06\n30\n");
  h.state = upstream(5, 0);
  runSmoothingReactor(h.state, h.ports);
  const std::string t = h.transcript();
  EXPECT_THAT(t, HasSubstr("Введите ном.ток,протекающий через дроссель,А,  Iн.др=? 29\n"
                           "Сглажив.дроссель не проходит по току: Iн.др<Iн.дв\n" +
                           std::string(kChoose)));
  // The choice starts again without the totals and without the Ldr line.
  EXPECT_EQ(t.find("Проверка"), t.rfind("Проверка"));
  // Equal first and last positions mean that the text does not occur twice.
  EXPECT_EQ(t.find(kLdr), t.rfind(kLdr));
  EXPECT_THAT(t, EndsWith(kAccepted));
  EXPECT_EQ(h.state.Indr, 30.0f);
}

TEST(SmoothingReactor, CrossCircuitCountsTheEqualizingReactorOnlyInTheRequirement) {
  // Ldrst typed as Ldr itself: Lsum lacks Lurp, so it stays below Lpr.
  StageHarness h("2\n0.0419999994\n0.06\n30\n2\n0.1\n0.06\n30\n");
  h.state = upstream(6, 1);
  runSmoothingReactor(h.state, h.ports);
  const std::string t = h.transcript();
  // 0.004 + 0.042 + 0.001 = 0.047 is below 0.05 by the missing Lurp of 0.003. Unlike a refused
  // current, this refusal goes back through the outer loop, so the Ldr line is printed again.
  EXPECT_THAT(t, HasSubstr("Lсум= .047 ГнLдр.ст= .042 ГнLпр= .05 ГнLкр= .01 Гн\n" +
                           std::string(kTooSmall) + kLdr + " .042 \n" + kChoose));
  EXPECT_THAT(t, EndsWith(kAccepted));
  EXPECT_EQ(h.state.Ldrst, 0.1f);
  EXPECT_EQ(formatNumber(h.state.Lsum), " .105 ");
}

TEST(SmoothingReactor, TheLargerRequirementDecidesAndEqualityPasses) {
  // Binary fractions so that the sums are exact: Lsum = 0.25 + Ldrst + 0.125.
  struct {
    float Lpr, Lkr, Ldrst;
    bool tooSmall;
  } cases[] = {
      {1.0f, 0.5f, 0.625f, false},  // Lsum = Lpr
      {1.0f, 0.5f, 0.5f, true},     // Lsum below Lpr, above Lkr
      {1.0f, 1.0f, 0.625f, false},  // equal requirements, Lsum = Lkr
      {0.5f, 2.0f, 0.625f, true},   // Lkr above Lpr decides
  };
  for (const auto& k : cases) {
    // The second reactor, 100, is there for the rows where the first is refused; in the others its
    // keys stay unread.
    StageHarness h("2\n" + formatNumber(k.Ldrst) + "\n0\n30\n2\n100\n0\n30\n");
    h.state = upstream(0, 0);
    h.state.Ldv = 0.25f;
    h.state.Ltf = 0.125f;
    h.state.Lpr = k.Lpr;
    h.state.Lkr = k.Lkr;
    runSmoothingReactor(h.state, h.ports);
    const std::string t = h.transcript();
    EXPECT_EQ(t.find(kTooSmall) != std::string::npos, k.tooSmall) << t;
    // The stored value tells which of the two reactors ended the loop.
    EXPECT_EQ(h.state.Ldrst, k.tooSmall ? 100.0f : k.Ldrst);
  }
}

// One reactor is typed per case, so a refusal would find no keys for a second. In the last two
// rows a plain comparison, 0.1045 < ∞ or -∞ < 0.05, would refuse it; the isfinite tests prevent
// that. With both requirements undefined, the larger-of choice yields Lkr, which is undefined as
// well.
TEST(SmoothingReactor, AnUndefinedRequirementOrTotalLetsAReactorPass) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct {
    const char* name;
    float Lpr, Lkr, Ldv;
    const char* shown;
  } cases[] = {
      {"undefined_angle", nan, nan, 0.004f,
       "Lсум= .1045 ГнLдр.ст= .1 ГнLпр= НЕОПР. ГнLкр= НЕОПР. Гн\n"},
      {"zero_current", inf, 0.01f, inf, "Lсум= ∞ ГнLдр.ст= .1 ГнLпр= ∞ ГнLкр= .01 Гн\n"},
      {"infinite_requirement", inf, 0.01f, 0.004f,
       "Lсум= .1045 ГнLдр.ст= .1 ГнLпр= ∞ ГнLкр= .01 Гн\n"},
      {"minus_infinite_total", 0.05f, 0.01f, -inf,
       "Lсум=-∞ ГнLдр.ст= .1 ГнLпр= .05 ГнLкр= .01 Гн\n"},
  };
  for (const auto& k : cases) {
    StageHarness h("2\n0.1\n0.06\n30\n");
    h.state = upstream(0, 0);
    h.state.Lpr = k.Lpr;
    h.state.Lkr = k.Lkr;
    h.state.Ldv = k.Ldv;
    runSmoothingReactor(h.state, h.ports);
    EXPECT_THAT(h.transcript(), EndsWith(std::string(k.shown) + kAccepted)) << k.name << "\n"
                                                                            << h.transcript();
  }
}

}  // namespace
}  // namespace tpd
