/*
 * Checks the two alternative stages that yield the commutation and circuit resistances, one from a
 * typed reactor nameplate and one from transformer data already in the state. The reactor tests
 * script the keys, including a refused choice, and look at pieces of the transcript around the
 * launcher's lines. The transformer tests are a table run through one body that compares the
 * entire transcript. Both also check which stage is returned, since the route depends on the
 * circuit.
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

// The launcher's own lines stand between the pieces, so the dialogue is
// checked as blocks of whole lines.
MATCHER_P(HasBlock, block, "has the whole lines\n" + std::string(block)) {
  // A match must begin at the start of the transcript or right after a line break, so a block
  // cannot match from the middle of a line. The block has to end with its own line break for its
  // last line to count as whole.
  return arg.starts_with(block) || arg.find("\n" + std::string(block)) != std::string::npos;
}

// Section A: a thyristor stage that accepted IudRated = 1000, Ir = 40.
DesignState reactorState() {
  // With these values Lp = 2.1 / ((1000 - 40) * 50 * 17.25 * 2) * 380 = 4.81884E-04.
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
  StageHarness h("2\n0.002\n0.05\n81\n2\n0.002\n0.05\n81.6496582\n");
  // Replaces the whole state, so any field to be varied has to be set after this line.
  h.state = reactorState();
  Stage next = runCurrentLimitingReactor(h.state, h.ports);
  const std::string t = h.transcript();

  EXPECT_THAT(t, StartsWith("    РАСЧЕТ  ТОКООГРАНИЧИВАЮЩЕГО  РЕАКТОРА(Т О Р)\n"
                            "\n"
                            "Расчетное значение индуктивности Т О Р ,Гн, Lп= 4.81884E-04 \n"
                            "Расчетное значение действующего тока ,А, I1п= 81.64966 \n"
                            "Выберите стандартный Т О Р\n"));
  // A refusal repeats the choice and the nameplate questions, but not the design values printed
  // before the loop.
  EXPECT_THAT(t, HasBlock("    Паспортные  данные  токоограничивающего  реактора:\n"
                          "    индуктивность ,Гн, Lпст=? 0.002\n"
                          "    акт.сопротивление ,Ом, Rпст=? 0.05\n"
                          "    номинальный ток,А, Iпст=? 81\n"
                          "Не проходит по номинальному току\n"
                          "Выберите стандартный Т О Р\n"));
  // From the accepted reactor: Rk = 3 * 50 * 0.002 = 0.3, then Ra1 = (0.3 + 0.05) * 2 + 0.26 +
  // 0.03 = 0.99.
  EXPECT_THAT(t, EndsWith("    номинальный ток,А, Iпст=? 81.6496582\n"
                          "\n"
                          "    активное сопротивление коммутации вентилей,Ом, Rк1= .3 \n"
                          "    активное сопротивление силовой цепи,Ом, Rа1= .99 \n"));
  // The typed decimal must round to the very float the stage computed; otherwise the run would not
  // exercise the equality case of the "less than" refusal.
  EXPECT_EQ(h.state.Ipst, h.state.I1p);
  EXPECT_EQ(next.run, runInductanceRequirementsTransformerless);
  EXPECT_TRUE(h.keysUsedUp());
}

TEST(CurrentLimitingReactor, ZeroDivisorsAreShownAndAReactorIsStillAccepted) {
  // IudRated = Ir divides by zero; In = 0 makes the design current zero.
  StageHarness h("2\n0\n0\n0\n");
  h.state = reactorState();
  h.state.IudRated = 40;
  h.state.In = 0;
  Stage next = runCurrentLimitingReactor(h.state, h.ports);
  const std::string t = h.transcript();
  // 2.1 / 0 gives ∞, which the stage only shows. The typed current 0 is accepted because 0 < 0 is
  // false.
  EXPECT_THAT(t, HasBlock("Расчетное значение индуктивности Т О Р ,Гн, Lп= ∞ \n"
                          "Расчетное значение действующего тока ,А, I1п= 0 \n"));
  // Lpst and Rpst are typed as 0, so just Rdv + Rdr = 0.26 + 0.03 remains.
  EXPECT_THAT(t, EndsWith("    активное сопротивление силовой цепи,Ом, Rа1= .29 \n"));
  EXPECT_EQ(next.run, runInductanceRequirementsTransformerless);
}

struct PhaseCase {
  const char* name;
  float C, UkzRated, I2fn, Unn, Pkz, fs;
  const char* phase;  // the lines after the heading
  // Null means that the stage must print no such line and must leave Ra alone.
  const char* ra;     // the circuit-resistance line, or none
  Stage::Proc next;
};

const char kHeading[] = "   Расчетные  значения  параметров  силового  трансформатора:\n";
// Ztf = 5.5 / (200 * 100) * 400 = 0.11 and Rtf = 3000 / (200 * 200 * 3) = 0.025. Then Ltf =
// sqrt(0.0121 - 0.000625) / 314 = 3.41151E-04, and Rk is 150 times that.
const char kPhase[] =
    "  Zтф= .11 Ом Rтф= .025  Ом Lтф= 3.41151E-04 Гн\n"
    "   активное  сопротивление коммутации вентилей,Ом, Rк= 5.117266E-02 \n"
    "\n";
// (0.025 + 0.05117266) * 2 + 0.26 + 0.03 = 0.4423453.
const char kRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа= .4423453 \n";
const char kUndefinedRa[] = "  активное  сопротивление  силовой  цепи,Ом, Rа= НЕОПР. \n";

// The last three rows reach an undefined Rk by different ways: the root of 0.0121 - 0.0625, then ∞
// - ∞ under the root when I2fn is 0, and finally 3 * 0 * ∞ when fs is 0 and Ltf has become
// infinite.
const PhaseCase kPhaseCases[] = {
    {.name = "c0", .C = 0, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = kRa, .next = runInductanceRequirements},
    {.name = "c2", .C = 2, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = kRa, .next = runInductanceRequirements},
    {.name = "c5", .C = 5, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = kRa, .next = runInductanceRequirements},
    {.name = "c8", .C = 8, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = kRa, .next = runInductanceRequirements},
    // The joint-control circuits leave the circuit resistance to the
    // equalizing reactor.
    {.name = "c1", .C = 1, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = nullptr, .next = runEqualizingReactor},
    {.name = "c6", .C = 6, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = nullptr, .next = runEqualizingReactor},
    {.name = "c7", .C = 7, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000, .fs = 50,
     .phase = kPhase, .ra = nullptr, .next = runEqualizingReactor},
    // Rtf above Ztf: the root of a negative number.
    {.name = "negative_radicand", .C = 0, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 30000,
     .fs = 50,
     .phase = "  Zтф= .11 Ом Rтф= .25  Ом Lтф= НЕОПР. Гн\n"
              "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
              "\n",
     .ra = kUndefinedRa, .next = runInductanceRequirements},
    {.name = "zero_secondary_current", .C = 5, .UkzRated = 5.5f, .I2fn = 0, .Unn = 400,
     .Pkz = 3000, .fs = 50,
     .phase = "  Zтф= ∞ Ом Rтф= ∞  Ом Lтф= НЕОПР. Гн\n"
              "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
              "\n",
     .ra = kUndefinedRa, .next = runInductanceRequirements},
    {.name = "zero_frequency", .C = 8, .UkzRated = 5.5f, .I2fn = 200, .Unn = 400, .Pkz = 3000,
     .fs = 0,
     .phase = "  Zтф= .11 Ом Rтф= .025  Ом Lтф= ∞ Гн\n"
              "   активное  сопротивление коммутации вентилей,Ом, Rк= НЕОПР. \n"
              "\n",
     .ra = kUndefinedRa, .next = runInductanceRequirements},
};

class TransformerPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TransformerPhase, ShowsThePhaseParametersAndRoutes) {
  const PhaseCase& k = GetParam();
  // No keys are supplied: this stage asks nothing.
  StageHarness h("");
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

  Stage next = runTransformerPhase(s, h.ports);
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
