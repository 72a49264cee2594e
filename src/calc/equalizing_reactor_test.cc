/*
 * Runs the equalizing reactor stage on a hand-filled state and compares the console text, the
 * stored values and the stage it returns. A table row gives the circuit number, the equalizing
 * current and the expected results; the test body supplies the same network, resistances and typed
 * answers for every row, so rows differ only through those two inputs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

struct EqualizingCase {
  const char* name;
  float C, Iur;
  float Kur;
  const char* before;  // up to the tools offer
  const char* Ra;      // the shown circuit resistance
};

const EqualizingCase kCases[] = {
    // Anti-parallel circuits: 0.65 and two phase inductances; circuit 1 counts
    // the transformer resistances once, 7 twice.
    {.name = "c1", .C = 1, .Iur = 3, .Kur = 0.65f,
     .before = "   индуктивность,Гн, Lур= .2227738 \n"
               "   уравнительный ток,А, Iур= 3 \n",
     .Ra = " .445 "},
    {.name = "c7", .C = 7, .Iur = 3, .Kur = 0.65f,
     .before = "   индуктивность,Гн, Lур= .2227738 \n"
               "   уравнительный ток,А, Iур= 3 \n",
     .Ra = " .55 "},
    // The cross circuit: 0.35 and four.
    {.name = "c6", .C = 6, .Iur = 3, .Kur = 0.35f,
     .before = "   индуктивность,Гн, Lур= .1184936 \n"
               "   уравнительный ток,А, Iур= 3 \n",
     .Ra = " .55 "},
    {.name = "zero_equalizing_current", .C = 1, .Iur = 0, .Kur = 0.65f,
     .before = "   индуктивность,Гн, Lур= ∞ \n"
               "   уравнительный ток,А, Iур= 0 \n",
     .Ra = " .445 "},
};

class EqualizingReactor : public ::testing::TestWithParam<EqualizingCase> {};

TEST_P(EqualizingReactor, SizesTheReactorAndAddsItsResistance) {
  const EqualizingCase& k = GetParam();
  // The 2 answers the tools offer, then come Lurp and Rurp. The typed 0.05 is part of Ra: 0.03 +
  // 0.075 + 0.26 + 0.03 + 0.05 = .445 in circuit 1.
  StageHarness h("2\n0.01\n0.05\n");
  DesignState& s = h.state;
  s.C = k.C;
  s.Iur = k.Iur;
  s.fs = 50;
  s.Unn = 230;
  s.Ltf = 0.0005f;
  s.Rtf = 0.03f;
  s.Rk = 0.075f;
  s.Rdv = 0.26f;
  s.Rdr = 0.03f;

  Stage next = runEqualizingReactor(s, h.ports);
  const std::string t = h.transcript();
  EXPECT_THAT(t, StartsWith(std::string("   Расчетные значения уравнительного реактора:\n") +
                            k.before + "   Выберите стандартный уравнительный реактор\n"));
  // The text between the two matched parts belongs to launchTools and is left open here.
  EXPECT_THAT(t, EndsWith(std::string("\n"
                                      "\n"
                                      "   Введите  паспортные  значения уравнительного  реактора:\n"
                                      "   индуктивность,Гн, Lур.п=? 0.01\n"
                                      "   активное сопротивление ,Ом, Rур.п=? 0.05\n"
                                      "\n"
                                      "  активное  сопротивление  силовой  цепи,Ом, Rа=") +
                          k.Ra + "\n"));
  EXPECT_EQ(s.Kur, k.Kur);
  EXPECT_EQ(s.Lurp, 0.01f);
  EXPECT_EQ(s.Rurp, 0.05f);
  EXPECT_EQ(next.run, runInductanceRequirements);
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualizingReactor, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
