#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "dialogue/dialogue_harness.h"

namespace tpd {
namespace {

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
    {"c1", 1, 3, 0.65f,
     "   индуктивность,Гн, Lур= .2227738 \n"
     "   уравнительный ток,А, Iур= 3 \n",
     " .445 "},
    {"c7", 7, 3, 0.65f,
     "   индуктивность,Гн, Lур= .2227738 \n"
     "   уравнительный ток,А, Iур= 3 \n",
     " .55 "},
    // The cross circuit: 0.35 and four.
    {"c6", 6, 3, 0.35f,
     "   индуктивность,Гн, Lур= .1184936 \n"
     "   уравнительный ток,А, Iур= 3 \n",
     " .55 "},
    {"zero_equalizing_current", 1, 0, 0.65f,
     "   индуктивность,Гн, Lур= ∞ \n"
     "   уравнительный ток,А, Iур= 0 \n",
     " .445 "},
};

class EqualizingReactor : public ::testing::TestWithParam<EqualizingCase> {};

TEST_P(EqualizingReactor, SizesTheReactorAndAddsItsResistance) {
  const EqualizingCase& k = GetParam();
  DialogueHarness h("2\n0.01\n0.05\n");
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

  Stage next = runEqualizingReactor(s, h.console);
  const std::string t = h.transcript();
  EXPECT_TRUE(t.starts_with(std::string("   Расчетные значения уравнительного реактора:\n") + k.before +
                            "   Выберите стандартный уравнительный реактор\n"))
      << t;
  EXPECT_TRUE(t.ends_with(std::string("\n"
                                      "\n"
                                      "   Введите  паспортные  значения уравнительного  реактора:\n"
                                      "   индуктивность,Гн, Lур.п=? 0.01\n"
                                      "   активное сопротивление ,Ом, Rур.п=? 0.05\n"
                                      "\n"
                                      "  активное  сопротивление  силовой  цепи,Ом, Rа=") +
                          k.Ra + "\n"))
      << t;
  EXPECT_EQ(s.Kur, k.Kur);
  EXPECT_EQ(s.Lurp, 0.01f);
  EXPECT_EQ(s.Rurp, 0.05f);
  EXPECT_EQ(next.run, runInductanceRequirements);
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualizingReactor, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
