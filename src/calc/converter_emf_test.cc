/*
 * Plays typed answers through runConverterEmf and checks what it shows, what it stores and which
 * stage it names next. One test fixes a complete midpoint dialogue; the tables then cover the
 * other circuit groups, the bounds of the questions, refused answers and circuit codes that belong
 * to no group. Each case sets the motor and network values first, since the stage reads them from
 * the state, and supplies the keys in the order of the questions. That order differs by branch: a
 * midpoint circuit asks Ukz before pUtr, a bridge pUtr before Ukz.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/ask.h"
#include "calc/stages.h"
#include "dialogue/number_format.h"
#include "dialogue/program_end.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The transcript line of a label and its value as the screen shows it.
std::string labelled(std::string_view text, std::string_view shown) {
  // The shown text must bring its own blanks, as in " 4.4 ": a sign place in front and a space
  // behind.
  return cat({text, shown, "\n"});
}

constexpr std::string_view kEdoLabel = "э.д.с. условного холостого хода ТП ,В, Edo=";

// The inputs the stage takes from the state rather than from the keys. C is the circuit code that
// picks the branch, and U1l enters the arithmetic only in the transformerless bridge.
struct Motor {
  float C, U1l, In, Un, Us;
};

// Must run before the stage does: its first line already divides In by 3.
void setUp(StageHarness& h, const Motor& m) {
  h.state.C = m.C;
  h.state.U1l = m.U1l;
  h.state.In = m.In;
  h.state.Un = m.Un;
  h.state.Us = m.Us;
}

// The common thyristor entries of the examples: kIart 2, kRdt 0.2, U0 1.5,
// pUdr 1.
const std::string kCommonKeys = "2\n0.2\n1.5\n1\n";
// With these values the intermediate results come out short: In = 30 gives Ian = 10, kIart = 2
// gives Iart = 20, and kRdt = 0.2 gives Rdt = 0.2 / 20 = 0.01.
constexpr Motor kMidpoint{.C = 0, .U1l = 380, .In = 30, .Un = 220, .Us = 10};

// The final figure sums Un 220, Udr 2.2, Utr 4.4, Uk 0.87 * 220 * 5 / 100 = 9.57 and Upsr (0.01 *
// 30 + 1.5) / 3 = 0.6. That makes 236.77, and the 10 % of Us raises it to 260.447.
TEST(ConverterEmf, MidpointDialogueInFull) {
  StageHarness h(cat({kCommonKeys, "5\n2\n"}));
  setUp(h, kMidpoint);
  Stage next = runConverterEmf(h.state, h.ports);

  // Double spaces and odd spellings are part of the expected text, as the comparison is exact. The
  // "? 2" endings are the question mark of the console and the echoed key.
  std::vector<std::string> lines = {
      "Расчет  составляющих  э.д.с Edo ТП(нулевая,мостовая сх.)",
      "",
      cat({"средн.знач. тока тиристора при ном.моменте двигателя,A, Iaн= ...", " 10 "}),
      "средн.значение тока тиристора при пуске(торм.) двигателя",
      "cоставляет (2...2.5)от Iан",
      cat({"Введите значение коэффициэнта", "? 2"}),
      cat({"среднее знач. тока тиристора при пуске(торм.)двигателя,A, Iaрт=", " 20 "}),
      "динамическое сопротивление тиристора Rдт=(0.2...0.3) от Uк:Iарт",
      cat({"Введите  значение  коэффициэнта", "? 0.2"}),
      cat({"динамическое  сопротивление тиристора ,Ом, Rдт=", " .01 "}),
      "напряжение  спрямления  ВАХ U0=(1.35...1.55),В",
      cat({"Введите  значение  U0=", "? 1.5"}),
      cat({"среднее  значение  падения  напряж. на тиристоре,В, Uпср=", " .6 "}),
      "падение  напряж. на  активн. сопрот. сглаж. дросселя(0.5...1)% от Uн",
      cat({"Введите  значение  коэффициента  в %", "? 1"}),
      cat({"падение  напряж. на  активн. сопрот. сглаж. дросселя,В, Uдр=", " 2.2 "}),
      "",
      "НУЛЕВАЯ  СХЕМА. Расчет Uк,Uтр",
      "",
      "напряжение к.з. силового  трансформатора  Uкз=(5...7)%",
      "               Введите  Uкз в %",
      "? 5",
      cat({"коммутац. падение напряжения  на  вентиле,В, Uк=", " 9.57 "}),
      "падение напряжения на акт. сопрот. трансформатора(1.5...2.5)% от Uн",
      cat({"Введите  значение  коэффициента  в %", "? 2"}),
      cat({"падение напряж. на акт. сопрот. трансформатора,В, Uтр=", " 4.4 "}),
      cat({kEdoLabel, " 260.447 "}),
  };
  std::string expected;
  for (const std::string& l : lines) expected += l + "\n";
  EXPECT_EQ(h.transcript(), expected);
  // Compares the function pointer only; the next stage is named here, not run.
  EXPECT_EQ(next.run, &runTransformerSizing);
  EXPECT_TRUE(h.keysUsedUp());
}

struct Example {
  // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
  // digits or underscores, as GoogleTest requires.
  const char* name;
  Motor motor;
  std::string keys;
  std::vector<std::string> shown;  // label lines that must appear
  // Tells the branches apart: circuits with a transformer go on to its sizing, transformerless
  // ones straight to the thyristor stage.
  Stage::Proc next;
};

class ConverterEmfExample : public ::testing::TestWithParam<Example> {};

TEST_P(ConverterEmfExample, ShowsTheDropsAndTheEmf) {
  const Example& ex = GetParam();
  StageHarness h(ex.keys);
  setUp(h, ex.motor);
  Stage next = runConverterEmf(h.state, h.ports);
  std::string t = h.transcript();
  // Each line is looked for on its own, so neither the order of the lines nor the text between
  // them is checked here.
  for (const std::string& line : ex.shown) EXPECT_THAT(t, HasSubstr(line)) << line;
  EXPECT_EQ(next.run, ex.next);
  EXPECT_TRUE(h.keysUsedUp());
}

// The joint-control case adds Uur = 1 % of 220 = 2.2 to the midpoint sum, so 238.97 * 1.1 =
// 262.867. The bridge uses the factor 0.5 in place of 0.87: Uk = 5.5, and 232.7 * 1.1 = 255.97.
// Without a transformer Edo = 1.35 * 380 = 513 and Ed1 = (440 + 4.4 + 3.8 + 0.6) * 1.1 = 493.68.
// The bound cases pass only if the limits themselves are accepted, since a refusal would use up
// further keys.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ConverterEmfExample,
    ::testing::Values(
        // Joint control adds the equalizing reactor drop and current.
        Example{"JointControlMidpoint",
                {.C = 1, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
                cat({kCommonKeys, "5\n2\n1\n10\n"}),
                {labelled(kEdoLabel, " 262.867 ")},
                &runTransformerSizing},
        Example{"Bridge",
                {.C = 5, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
                cat({kCommonKeys, "2\n5\n"}),
                {labelled("падение напряжения на акт. сопрот. трансформатора,В, Uтр=", " 4.4 "),
                 labelled("коммутац. падение  напряжения на вентиле,В, Uк=", " 5.5 "),
                 labelled(kEdoLabel, " 255.97 ")},
                &runTransformerSizing},
        Example{"Transformerless",
                {.C = 3, .U1l = 380, .In = 30, .Un = 440, .Us = 10},
                kCommonKeys,
                {cat({"               МОСТОВАЯ    СХЕМА", "\n\n",
                      "МОСТОВАЯ  БЕСТРАНСФОРМАТОРНАЯ  СХЕМА", "\n"}),
                 labelled("э.д.с. холостого  хода  ТП ,В, Edo=", " 513 "),
                 labelled("э.д.с. холостого  хода  ТП ,В, Ed1=", " 493.68 "),
                 labelled("минимальный угол регулирования ,РАД, Aмин=", " .2753166 ")},
                &runThyristorStage},
        // Ed1 above Edo: the root of a negative number shows as undefined.
        Example{
            "TransformerlessAboveNetwork",
            {.C = 4, .U1l = 300, .In = 30, .Un = 440, .Us = 10},
            kCommonKeys,
            {labelled("э.д.с. холостого  хода  ТП ,В, Edo=", " 405 "),
             labelled("э.д.с. холостого  хода  ТП ,В, Ed1=", " 492.8 "),
             labelled("минимальный угол регулирования ,РАД, Aмин=", formatNumber(std::nanf("")))},
            &runThyristorStage},
        // Every upper bound is accepted.
        Example{
            "UpperBounds",
            {.C = 1, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
            "2.5\n0.3\n1.55\n1\n7\n2.5\n1\n10\n",
            {labelled("среднее знач. тока тиристора при пуске(торм.)двигателя,A, Iaрт=", " 25 "),
             labelled("динамическое  сопротивление тиристора ,Ом, Rдт=", " .012 ")},
            &runTransformerSizing},
        // Every lower bound is accepted.
        Example{"LowerBounds",
                {.C = 7, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
                "2\n0.2\n1.35\n0.5\n2\n5\n0.5\n5\n",
                {labelled("коммутац. падение  напряжения на вентиле,В, Uк=", " 5.5 ")},
                &runTransformerSizing},
        Example{"BridgeUpperBounds",
                {.C = 8, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
                cat({kCommonKeys, "3\n7\n"}),
                {labelled("падение напряжения на акт. сопрот. трансформатора,В, Uтр=", " 6.6 ")},
                &runTransformerSizing}),
    [](const auto& p) { return std::string(p.param.name); });

// The four common answers are all this branch needs; a further question would run out of keys.
TEST(ConverterEmf, TransformerlessBridgeAsksNoTransformerDrops) {
  StageHarness h(kCommonKeys);
  setUp(h, {.C = 3, .U1l = 380, .In = 30, .Un = 440, .Us = 10});
  runConverterEmf(h.state, h.ports);
  EXPECT_THAT(h.transcript(), Not(HasSubstr("Uкз")));
  EXPECT_THAT(h.transcript(), Not(HasSubstr("Uтр")));
}

// The cross circuit is a bridge with joint control: Uur and Iur are set but
// not shown.
TEST(ConverterEmf, CrossCircuitSetsTheEqualizingCurrent) {
  // The last two answers are pUur = 1 and pIur = 10, asked after the bridge drops.
  StageHarness h(cat({kCommonKeys, "2\n5\n1\n10\n"}));
  setUp(h, {.C = 6, .U1l = 380, .In = 30, .Un = 220, .Us = 10});
  runConverterEmf(h.state, h.ports);
  // 1 % of Un = 220 is 2.2, and 10 % of In = 30 is 3. Both are read from the state, as the
  // transcript has no line for them.
  EXPECT_EQ(h.state.Uur, 2.2f);
  EXPECT_EQ(h.state.Iur, 3.0f);
}

// A dialogue with one answer out of range, followed by the accepted one and the rest of the keys.
struct Refusal {
  const char* name;
  Motor motor;
  std::string keys;
  std::string again;  // the refused answer, the error line and the block again
};

class ConverterEmfRefusal : public ::testing::TestWithParam<Refusal> {};

// The expected text is one unbroken piece, so the error line must follow the refused answer
// directly and the repeated block must start right after it.
TEST_P(ConverterEmfRefusal, ShowsTheWholeBlockAgain) {
  const Refusal& r = GetParam();
  StageHarness h(r.keys);
  setUp(h, r.motor);
  runConverterEmf(h.state, h.ports);
  EXPECT_THAT(h.transcript(), HasSubstr(r.again));
  EXPECT_TRUE(h.keysUsedUp());
}

// The refused values lie just outside the range, such as 2.51 for 2...2.5 and 0.19 for 0.2...0.3,
// or plainly outside it, such as 8 for 5...7. Two cases also check that a computed value shown
// inside a block is printed again with it.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ConverterEmfRefusal,
    ::testing::Values(
        Refusal{
            "AboveUpperBound", kMidpoint, "2.51\n2\n0.2\n1.5\n1\n5\n2\n",
            cat({"? 2.51\n", kInputError, "\n",
                 "средн.значение тока тиристора при пуске(торм.) двигателя", "\n",
                 "cоставляет (2...2.5)от Iан", "\n", "Введите значение коэффициэнта", "? 2\n"})},
        Refusal{"BelowLowerBound", kMidpoint, "2\n0.19\n0.2\n1.5\n1\n5\n2\n",
                cat({"? 0.19\n", kInputError, "\n",
                     "динамическое сопротивление тиристора Rдт=(0.2...0.3) от Uк:Iарт", "\n"})},
        // The label of Rdt belongs to the block of the U0 question.
        Refusal{"ThresholdShowsRdtAgain", kMidpoint, "2\n0.2\n1.6\n1.5\n1\n5\n2\n",
                cat({"? 1.6\n", kInputError, "\n",
                     labelled("динамическое  сопротивление тиристора ,Ом, Rдт=", " .01 "),
                     "напряжение  спрямления  ВАХ U0=(1.35...1.55),В", "\n"})},
        // In a bridge the label of Utr belongs to the block of the Ukz question.
        Refusal{"BridgeShortCircuitShowsUtrAgain",
                {.C = 5, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
                cat({kCommonKeys, "2\n8\n5\n"}),
                cat({"? 8\n", kInputError, "\n",
                     labelled("падение напряжения на акт. сопрот. трансформатора,В, Uтр=", " 4.4 "),
                     "напряжение к.з. силового  трансформатора  Uкз=(5...7)%", "\n",
                     "        Введите  Uкз в %", "\n", "? 5\n"})},
        Refusal{
            "EqualizingCurrent",
            {.C = 1, .U1l = 380, .In = 30, .Un = 220, .Us = 10},
            cat({kCommonKeys, "5\n2\n1\n11\n10\n"}),
            cat({"? 11\n", kInputError, "\n", "уравнительный  ток Iур принимают (5...10)% от Iн,A",
                 "\n", "          Введите  величину в %", "? 10\n"})}),
    [](const auto& p) { return std::string(p.param.name); });

// A circuit code that no branch can finish, and the last lines shown before the program ends.
struct Guard {
  const char* name;
  float C;
  std::string keys;  // exactly the questions the code gets to
  std::string ending;
};

class ConverterEmfGuard : public ::testing::TestWithParam<Guard> {};

// Matching the end of the transcript proves that nothing is shown after the message, and the
// used-up keys prove how far the questions got.
TEST_P(ConverterEmfGuard, EndsTheProgramWithTheMessage) {
  const Guard& g = GetParam();
  StageHarness h(g.keys);
  setUp(h, {.C = g.C, .U1l = 380, .In = 30, .Un = 220, .Us = 10});
  try {
    runConverterEmf(h.state, h.ports);
    // Without this a stage that returned normally would skip the checks in the catch clause
    // unnoticed.
    ADD_FAILURE() << "the stage returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.reason(), ProgramEnd::Reason::Guard);
    EXPECT_EQ(end.exitStatus(), 2);
  }
  std::string t = h.transcript();
  // Must stop the test when the transcript is too short: the unsigned subtraction below would wrap
  // round and substr would throw.
  ASSERT_GE(t.size(), g.ending.size());
  EXPECT_EQ(t.substr(t.size() - g.ending.size()), g.ending);
  EXPECT_TRUE(h.keysUsedUp());
}

// The early guard of the bridge branch takes codes below 5, so 3.5 and 4.5 need only the common
// keys. Code 9 passes it and is stopped by the transformer check after both bridge questions,
// hence the Uk value 5.5 just before the message. Code 2.5 reaches the same check through the
// midpoint questions, where Utr = 4.4 is shown last.
INSTANTIATE_TEST_SUITE_P(
    StrayCircuitCodes, ConverterEmfGuard,
    ::testing::Values(
        // Between the groups: a bridge by the first test, stopped at once.
        Guard{"BetweenTheBridges", 3.5f, kCommonKeys,
              cat({"\n", "               МОСТОВАЯ    СХЕМА", "\n",
                   "ОШИБКА: Попала  нулевая  схема !", "\n"})},
        Guard{"BelowTheTransformerBridges", 4.5f, kCommonKeys,
              cat({"\n", "               МОСТОВАЯ    СХЕМА", "\n",
                   "ОШИБКА: Попала  нулевая  схема !", "\n"})},
        // A midpoint by the first test: its drops are asked first.
        Guard{"BetweenTheMidpoints", 2.5f, cat({kCommonKeys, "5\n2\n"}),
              cat({" 4.4 \n", "ОШИБКА: Попала  бестрансформаторная  схема !", "\n"})},
        Guard{"BeyondTheLastCircuit", 9.0f, cat({kCommonKeys, "2\n5\n"}),
              cat({" 5.5 \n", "ОШИБКА: Попала  бестрансформаторная  схема !", "\n"})}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
