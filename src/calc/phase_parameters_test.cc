#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "dialogue/dialogue_harness.h"

namespace tpd {
namespace {

// The launcher's own lines stand between the pieces, so the dialogue is
// checked as blocks of whole lines.
bool hasBlock(const std::string& transcript, const std::string& block) {
  return transcript.starts_with(block) || transcript.find("\n" + block) != std::string::npos;
}

// Section A: a thyristor stage that accepted IudRated = 1000, Ir = 40.
DesignState reactorState() {
  DesignState s;
  s.C = 3;
  s.fs = 50;
  s.U1l = 380;
  s.In = 100;
  s.Pt = 17.25f;
  s.IudRated = 1000;
  s.Ir = 40;
  s.Rdv = 0.26f;
  s.Rdr = 0.03f;
  return s;
}

TEST(CurrentLimitingReactor, RefusesTooSmallARatedCurrentAndAcceptsEquality) {
  // 81.6496582 is I1p = sqrt(0.6666667) * 100 to the last bit.
  DialogueHarness h("2\n0.002\n0.05\n81\n2\n0.002\n0.05\n81.6496582\n");
  h.state = reactorState();
  Stage next = runCurrentLimitingReactor(h.state, h.console);
  const std::string t = h.transcript();

  EXPECT_TRUE(t.starts_with("    РАСЧЕТ  ТОКООГРАНИЧИВАЮЩЕГО  РЕАКТОРА(Т О Р)\n"
                            "\n"
                            "Расчетное значение индуктивности Т О Р ,Гн, Lп= 4.81884E-04 \n"
                            "Расчетное значение действующего тока ,А, I1п= 81.64966 \n"
                            "Выберите стандартный Т О Р\n"))
      << t;
  EXPECT_TRUE(hasBlock(t,
                       "    Паспортные  данные  токоограничивающего  реактора:\n"
                       "    индуктивность ,Гн, Lпст=? 0.002\n"
                       "    акт.сопротивление ,Ом, Rпст=? 0.05\n"
                       "    номинальный ток,А, Iпст=? 81\n"
                       "Не проходит по номинальному току\n"
                       "Выберите стандартный Т О Р\n"))
      << t;
  EXPECT_TRUE(t.ends_with("    номинальный ток,А, Iпст=? 81.6496582\n"
                          "\n"
                          "    активное сопротивление коммутации вентилей,Ом, Rк1= .3 \n"
                          "    активное сопротивление силовой цепи,Ом, Rа1= .99 \n"))
      << t;
  EXPECT_EQ(h.state.Ipst, h.state.I1p);
  EXPECT_EQ(next.run, runInductanceRequirementsTransformerless);
  EXPECT_TRUE(h.keysUsedUp());
}

TEST(CurrentLimitingReactor, ZeroDivisorsAreShownAndAReactorIsStillAccepted) {
  // IudRated = Ir divides by zero; In = 0 makes the design current zero.
  DialogueHarness h("2\n0\n0\n0\n");
  h.state = reactorState();
  h.state.IudRated = 40;
  h.state.In = 0;
  Stage next = runCurrentLimitingReactor(h.state, h.console);
  const std::string t = h.transcript();
  EXPECT_TRUE(hasBlock(t, "Расчетное значение индуктивности Т О Р ,Гн, Lп= ∞ \n"
                          "Расчетное значение действующего тока ,А, I1п= 0 \n"))
      << t;
  EXPECT_TRUE(t.ends_with("    активное сопротивление силовой цепи,Ом, Rа1= .29 \n")) << t;
  EXPECT_EQ(next.run, runInductanceRequirementsTransformerless);
}

struct PhaseCase {
  const char* name;
  float C, UkzRated, I2fn, Unn, Pkz, fs;
  const char* phase;  // the lines after the heading
  const char* ra;     // the circuit-resistance line, or none
  Stage::Proc next;
};

const char kHeading[] = "   Расчетные  значения  параметров  силового  трансформатора:\n";
const char kPhase[] =
    "  Zтф= .11 Ом Rтф= .025  Ом Lтф= 3.41151E-04 Гн\n"
    "   активное  сопротивление коммутации вентилей,Ом, Rк= 5.117266E-02 \n"
    "\n";
const char kRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа= .4423453 \n";
const char kUndefinedRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа= НЕОПР. \n";

const PhaseCase kPhaseCases[] = {
    {"c0", 0, 5.5f, 200, 400, 3000, 50, kPhase, kRa, runInductanceRequirements},
    {"c2", 2, 5.5f, 200, 400, 3000, 50, kPhase, kRa, runInductanceRequirements},
    {"c5", 5, 5.5f, 200, 400, 3000, 50, kPhase, kRa, runInductanceRequirements},
    {"c8", 8, 5.5f, 200, 400, 3000, 50, kPhase, kRa, runInductanceRequirements},
    // The joint-control circuits leave the circuit resistance to the
    // equalizing reactor.
    {"c1", 1, 5.5f, 200, 400, 3000, 50, kPhase, nullptr, runEqualizingReactor},
    {"c6", 6, 5.5f, 200, 400, 3000, 50, kPhase, nullptr, runEqualizingReactor},
    {"c7", 7, 5.5f, 200, 400, 3000, 50, kPhase, nullptr, runEqualizingReactor},
    // Rtf above Ztf: the root of a negative number.
    {"negative_radicand", 0, 5.5f, 200, 400, 30000, 50,
     "  Zтф= .11 Ом Rтф= .25  Ом Lтф= НЕОПР. Гн\n"
     "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
     "\n",
     kUndefinedRa, runInductanceRequirements},
    {"zero_secondary_current", 5, 5.5f, 0, 400, 3000, 50,
     "  Zтф= ∞ Ом Rтф= ∞  Ом Lтф= НЕОПР. Гн\n"
     "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
     "\n",
     kUndefinedRa, runInductanceRequirements},
    {"zero_frequency", 8, 5.5f, 200, 400, 3000, 0,
     "  Zтф= .11 Ом Rтф= .025  Ом Lтф= ∞ Гн\n"
     "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
     "\n",
     kUndefinedRa, runInductanceRequirements},
};

class TransformerPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TransformerPhase, ShowsThePhaseParametersAndRoutes) {
  const PhaseCase& k = GetParam();
  DialogueHarness h("");
  DesignState& s = h.state;
  s.C = k.C;
  s.UkzRated = k.UkzRated;
  s.I2fn = k.I2fn;
  s.Unn = k.Unn;
  s.Pkz = k.Pkz;
  s.fs = k.fs;
  s.Rdv = 0.26f;
  s.Rdr = 0.03f;
  s.Ra = 7;  // a value from before; only the circuits that set Ra change it

  Stage next = runTransformerPhase(s, h.console);
  EXPECT_EQ(h.transcript(), std::string(kHeading) + k.phase + (k.ra ? k.ra : ""));
  EXPECT_EQ(next.run, k.next);
  if (!k.ra) {
    EXPECT_EQ(s.Ra, 7.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformerPhase, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
