/*
 * Checks the inductance stage through both of its entries: the control angle, the ripple and
 * critical inductances, and the dialogue around them. A table of states covers the numbers,
 * including undefined and infinite ones, with circuits that get no saturation question. Separate
 * tests built on one shared state then cover the range check of the ripple answer and the
 * saturation question of circuits 1, 6 and 7.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "dialogue/number_format.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Printed afresh for every attempt, so a rejected answer repeats the whole block and not just the
// last line.
const char kRipple[] =
    "   относительная величина пульсаций 1-й гармоники\n"
    "   выпрямленного тока Iр=(2...15)%\n"
    "   Введите в % Iр=? ";

struct InductanceCase {
  const char* name;
  // Selects the resistance under test: one entry passes Ra1 to the common calculation, the other
  // Ra. The rows give the unused one a value of 100 or 0 to make a mix-up visible in Edmin.
  Stage::Proc entry;
  float C, Ke, Wmin, In, Ra1, Ra, Edo, Ismin;
  // Kept as text because it serves both as the key input and as the echo in the expected
  // transcript.
  const char* ripple;  // typed
  float nPulse;
  const char *Amaks, *Lpr, *Lkr, *Edmin;
};

const InductanceCase kCases[] = {
    // The transformerless entry takes Ra1; Ra = 100 would give another angle.
    {.name = "transformerless_uses_Ra1", .entry = runInductanceRequirementsTransformerless,
     .C = 3, .Ke = 2, .Wmin = 10, .In = 30, .Ra1 = 1.5f, .Ra = 100, .Edo = 513, .Ismin = 3,
     .ripple = "5", .nPulse = 6,
     .Amaks = " 1.443749 ", .Lpr = " .0511206 ", .Lkr = " .0511206 ", .Edmin = " 65 "},
    {.name = "midpoint_ripple_governs", .entry = runInductanceRequirements,
     .C = 0, .Ke = 2, .Wmin = 10, .In = 30, .Ra1 = 100, .Ra = 1.2f, .Edo = 260.447f, .Ismin = 20,
     .ripple = "5", .nPulse = 3,
     .Amaks = " 1.354089 ", .Lpr = " .0954367 ", .Lkr = " 1.599807E-02 ", .Edmin = " 56 "},
    // The critical inductance is larger: both lines show it.
    {.name = "midpoint_critical_governs", .entry = runInductanceRequirements,
     .C = 2, .Ke = 2, .Wmin = 10, .In = 30, .Ra1 = 100, .Ra = 1.2f, .Edo = 260.447f, .Ismin = 0.1f,
     .ripple = "5", .nPulse = 3,
     .Amaks = " 1.354089 ", .Lpr = " 3.199614 ", .Lkr = " 3.199614 ", .Edmin = " 56 "},
    {.name = "bridge_half_cosine", .entry = runInductanceRequirements,
     .C = 5, .Ke = 1, .Wmin = 100, .In = 10, .Ra1 = 0, .Ra = 5, .Edo = 300, .Ismin = 3,
     .ripple = "10", .nPulse = 6,
     .Amaks = " 1.047198 ", .Lpr = " 3.348688E-02 ", .Lkr = " 2.610026E-02 ", .Edmin = " 150 "},
    // The converter cannot reach the lowest speed: the angle is undefined.
    {.name = "cosine_above_one", .entry = runInductanceRequirements,
     .C = 0, .Ke = 2, .Wmin = 10, .In = 30, .Ra1 = 0, .Ra = 1.2f, .Edo = 50, .Ismin = 20,
     .ripple = "5", .nPulse = 3,
     .Amaks = " НЕОПР. ", .Lpr = " НЕОПР. ", .Lkr = " НЕОПР. ", .Edmin = " 56 "},
    {.name = "zero_Edo", .entry = runInductanceRequirements,
     .C = 5, .Ke = 2, .Wmin = 10, .In = 30, .Ra1 = 0, .Ra = 1.2f, .Edo = 0, .Ismin = 20,
     .ripple = "5", .nPulse = 6,
     .Amaks = " НЕОПР. ", .Lpr = " НЕОПР. ", .Lkr = " НЕОПР. ", .Edmin = " 56 "},
    {.name = "zero_current", .entry = runInductanceRequirements,
     .C = 8, .Ke = 2, .Wmin = 10, .In = 0, .Ra1 = 0, .Ra = 1.2f, .Edo = 260.447f, .Ismin = 20,
     .ripple = "5", .nPulse = 6,
     .Amaks = " 1.49393 ", .Lpr = " ∞ ", .Lkr = " 3.913085E-03 ", .Edmin = " 20 "},
};

class InductanceRequirements : public ::testing::TestWithParam<InductanceCase> {};

TEST_P(InductanceRequirements, ShowsAngleAndInductances) {
  const InductanceCase& k = GetParam();
  // A single answer is enough, as none of the table's circuits has joint control.
  StageHarness h(std::string(k.ripple) + "\n");
  DesignState& s = h.state;
  s.C = k.C;
  s.Ke = k.Ke;
  s.Wmin = k.Wmin;
  s.In = k.In;
  s.Ra1 = k.Ra1;
  s.Ra = k.Ra;
  s.Edo = k.Edo;
  s.Ismin = k.Ismin;
  s.fs = 50;

  Stage next = k.entry(s, h.ports);
  // The whole transcript is compared, so an additional question or line fails the test as well.
  EXPECT_EQ(h.transcript(),
            std::string("   максимальный  угол  регулирования ,РАД, Aмакс=") + k.Amaks + "\n" +
                kRipple + k.ripple + "\n" +
                "Предельно необх.значение индуктивности силовой цепи,Гн,  Lпр=" + k.Lpr + "\n" +
                "Критическая индуктивность силовой цепи,Гн,  Lкр=" + k.Lkr + "\n" + "\n");
  EXPECT_EQ(s.nPulse, k.nPulse);
  EXPECT_EQ(formatNumber(s.Edmin), k.Edmin);
  EXPECT_EQ(next.run, runSmoothingReactor);
}

INSTANTIATE_TEST_SUITE_P(Cases, InductanceRequirements, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A state with a defined angle: Edmin is 2 * 10 + 30 * 1.2 = 56, and 56 / 260.447 is below 1. It
// is also used with bridge circuit numbers; Ra1 is not set, because the callers use the entry that
// reads Ra.
DesignState midpointState(float C) {
  DesignState s;
  s.C = C;
  s.Ke = 2;
  s.Wmin = 10;
  s.In = 30;
  s.Ra = 1.2f;
  s.Edo = 260.447f;
  s.Ismin = 20;
  s.fs = 50;
  return s;
}

TEST(InductanceRipple, BothBoundsPassAndOutsideIsAskedAgain) {
  struct {
    const char* keys;
    // The last key is the accepted one and the earlier ones are rejected; the loop below builds on
    // this.
    float accepted;
  } cases[] = {{"1.9\n15.5\n2\n", 2}, {"15\n", 15}};
  for (const auto& k : cases) {
    StageHarness h(k.keys);
    h.state = midpointState(0);
    runInductanceRequirements(h.state, h.ports);
    std::string expected;
    std::string keys = k.keys;
    // Cuts the keys at the line breaks and rebuilds the dialogue: prompt, echo, and an error line
    // if another key follows. For 1.9, 15.5 and 2 that makes three prompts and two errors. A final
    // key without its line break would be skipped.
    for (std::size_t at = 0, end; (end = keys.find('\n', at)) != std::string::npos; at = end + 1) {
      expected += kRipple + keys.substr(at, end - at) + "\n";
      if (end + 1 < keys.size()) expected += "Ошибка при вводе. Повторите ввод.\n";
    }
    EXPECT_THAT(h.transcript(), HasSubstr(expected));
    EXPECT_EQ(h.state.IrRipple, k.accepted);
    EXPECT_TRUE(h.keysUsedUp());
  }
}

TEST(InductanceSaturation, OnlyJointControlCircuitsAreAsked) {
  for (float C : {0.f, 2.f, 3.f, 4.f, 5.f, 8.f}) {
    StageHarness h("5\n");
    h.state = midpointState(C);
    // 9 is not an accepted answer, so finding it unchanged shows that the stage did not write the
    // field.
    h.state.SatAnswer = 9;
    // A question would read past the one key and end the input.
    EXPECT_NO_THROW(runInductanceRequirements(h.state, h.ports)) << "C = " << C;
    EXPECT_EQ(h.state.SatAnswer, 9.0f);
  }
}

TEST(InductanceSaturation, AnswersOneAndTwoAreTakenForEveryJointControlCircuit) {
  const std::string question = "Уравн.реактор насыщающийся (1),нет (2)? ";
  struct {
    float C;
    const char* keys;
    float answer;
    // Everything from the question onwards. Answer 1 is followed by an empty line and answer 2 is
    // not; 0 and 3 are refused and bring the question back.
    std::string tail;
  } cases[] = {
      {1, "5\n1\n", 1, question + "1\n\n"},
      {6, "5\n1\n", 1, question + "1\n\n"},
      {7, "5\n1\n", 1, question + "1\n\n"},
      // No empty line after 2; circuit 6 takes it like the others.
      {1, "5\n2\n", 2, question + "2\n"},
      {6, "5\n2\n", 2, question + "2\n"},
      {7, "5\n0\n3\n2\n", 2,
       question + "0\nОшибка при вводе. Повторите ввод.\n" + question +
           "3\nОшибка при вводе. Повторите ввод.\n" + question + "2\n"},
  };
  for (const auto& k : cases) {
    StageHarness h(k.keys);
    h.state = midpointState(k.C);
    Stage next = runInductanceRequirements(h.state, h.ports);
    const std::string t = h.transcript();
    // The question follows the empty line after the inductances.
    EXPECT_THAT(t, EndsWith(" \n\n" + k.tail));
    EXPECT_EQ(h.state.SatAnswer, k.answer);
    EXPECT_EQ(next.run, runSmoothingReactor);
  }
}

}  // namespace
}  // namespace tpd
