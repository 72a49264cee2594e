/*
 * Checks the sizing stage on worked numbers, comparing the whole transcript for both midpoint
 * connections and for the bridge circuits. The inputs differ between the two groups only in C and
 * Edo, so the expected figures can be followed by hand from the coefficients in the stage. A
 * separate group types a connection number that is refused and then a valid one. In the
 * full-transcript tests the returned stage is compared but not run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/ask.h"
#include "calc/stages.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view kConnectionQuestion = "       Введите  номер  схемы";

void setUp(StageHarness& h, float C, float Edo) {
  h.state.C = C;
  h.state.Pnom = 5.5f;
  h.state.In = 30;
  h.state.U1l = 380;
  h.state.Edo = Edo;
}

// This part is printed before the connection is asked, so both connections share it. Numbers below
// one are shown without the leading zero, as in .9867429.
const std::string kMidpointData = cat({
    "\n",
    "S1=", " 6.655 ", "КВА", "  E2ф=", " 222.6043 ", "В", "  I2ф=", " 17.34104 ", "А", "\n",
    "            I1ф=", " 14.28944 ", "А", "    Kтр=", " .9867429 ", "\n",
});

// keepsLineCurrent tells whether I1l must survive the run: star-star works it out anew,
// star-zigzag leaves it alone.
struct MidpointCase {
  const char* name;
  std::string connection;
  std::string shown;  // from the connection answer on
  bool keepsLineCurrent;
};

class MidpointSizing : public ::testing::TestWithParam<MidpointCase> {};

TEST_P(MidpointSizing, ShowsTheDataOfTheChosenConnection) {
  const MidpointCase& m = GetParam();
  StageHarness h(m.connection + "\n");
  setUp(h, 1, 260.447f);
  // 123 is a marker that the star-star result, 0.81 * 30 / 0.9867429 = 24.62648, cannot be
  // mistaken for.
  h.state.I1l = 123;  // from an earlier variant
  Stage next = runTransformerSizing(h.state, h.ports);

  std::string expected = cat({"        НУЛЕВАЯ  СХЕМА. Расчет S1,E2ф,I1ф,I2ф,Kтр", "\n",
                              kMidpointData,
                              "       Схема  трансформатора  звезда-зигзаг (1)", "\n",
                              "       Схема  тр-ра  звезда-звезда,треугольник-звезда (2)", "\n",
                              kConnectionQuestion, "\n", "? ", m.connection, "\n", "\n", m.shown});
  EXPECT_EQ(h.transcript(), expected);
  EXPECT_EQ(h.state.I1l == 123.0f, m.keepsLineCurrent);
  EXPECT_EQ(next.run, &runTransformerSelection);
}

// The figures are those of float arithmetic: 1.71 * 5.5 is 9.405, but the rounded float product is
// shown as 9.405001. Rewriting a formula in the stage, even to an equal one, can change the last
// digit here.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, MidpointSizing,
    ::testing::Values(
        MidpointCase{"StarStar", "2",
                     cat({"        НУЛЕВАЯ  СХЕМА. Расчет  S2,Sт,I1л", "\n", "\n", " S2=", " 8.14 ",
                          "КВА", " Sт=", " 7.3975 ", "КВА", " I1л=", " 24.62648 ", "А", "\n"}),
                     false},
        // The line is left open for the heading that follows.
        MidpointCase{"StarZigzag", "1",
                     cat({"        Нулевая  схема, соединение обмоток звезда-зигзаг", "\n",
                          "                 Расчет  S2,Sт", "\n", "\n",
                          "Расчетные значения: S2=", " 9.405001 ", "КВА", " Sт=", " 8.030001 ",
                          "КВА"}),
                     true}),
    [](const auto& p) { return std::string(p.param.name); });

class ConnectionRefused : public ::testing::TestWithParam<const char*> {};

// The error line follows the empty line, then the three lines again.
TEST_P(ConnectionRefused, AsksAgain) {
  std::string answer = GetParam();
  // The first key is refused and the 2 is accepted. With both keys used up and ConnSizing at 2,
  // the refused answer has caused exactly one more question.
  StageHarness h(answer + "\n2\n");
  setUp(h, 2, 260.447f);
  runTransformerSizing(h.state, h.ports);
  std::string again = cat({kConnectionQuestion, "\n", "? ", answer, "\n", "\n", kInputError, "\n",
                           "       Схема  трансформатора  звезда-зигзаг (1)", "\n"});
  EXPECT_THAT(h.transcript(), HasSubstr(again));
  EXPECT_EQ(h.state.ConnSizing, 2.0f);
  EXPECT_TRUE(h.keysUsedUp());
}

// Besides whole numbers on either side of the range, 1.5 lies between the two choices, so a plain
// range check would not be enough to refuse it.
INSTANTIATE_TEST_SUITE_P(OutsideOneAndTwo, ConnectionRefused,
                         ::testing::Values("0", "3", "1.5", "-1"),
                         [](const auto& test) {
                           std::string name = "Answer";
                           // Test names may hold only letters, digits and underscores, so the sign
                           // and the point are spelled out: "-1" gives AnswerMinus1 and "1.5"
                           // gives Answer1Point5.
                           for (const char* c = test.param; *c; ++c)
                             name += *c == '-' ? std::string("Minus") : *c == '.' ? std::string("Point") : std::string(1, *c);
                           return name;
                         });

struct BridgeCase {
  float C;
  std::string stLines;
};

class BridgeSizing : public ::testing::TestWithParam<BridgeCase> {};

// The lines up to I1ф are the same for each bridge case; only the St lines differ. S1 and S2 are
// both 1.05 * 5.5 = 5.775.
TEST_P(BridgeSizing, ShowsTheTwoOrThreeWindingPower) {
  const BridgeCase& b = GetParam();
  StageHarness h("");  // the bridges ask nothing
  setUp(h, b.C, 255.97f);
  Stage next = runTransformerSizing(h.state, h.ports);
  std::string expected = cat({
      "       МОСТОВАЯ СХЕМА. Расчет S1,S2,E2ф,I2ф,I1ф", "\n", "\n",
      "S1=", " 5.775 ", "КВА", " S2=", " 5.775 ", "КВА", " E2ф=", " 109.3889 ", "В", " Kтр=",
      " 2.008003 ", "\n",
      "           I2ф=", " 24.3 ", "А", " I1ф=", " 12.10158 ", "А", "\n", b.stLines});
  EXPECT_EQ(h.transcript(), expected);
  EXPECT_EQ(next.run, &runTransformerSelection);
}

const std::string kTwoWinding = cat({"       МОСТОВАЯ  СХЕМА. Расчет Sт  2-х обмоточного  тр-ра",
                                     "\n",
                                     " Расчетное  значение  Sт=", " 5.775 ", "КВА", "\n"});

// Only C = 6 takes the three-winding coefficient, 1.568 * 5.5 = 8.624. The neighbours 5 and 7
// guard against a test that is too wide.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, BridgeSizing,
    ::testing::Values(
        BridgeCase{6, cat({"     ПЕРЕКРЕСТНАЯ  СХЕМА. Расчет  Sт  3-х обмоточного  тр-ра", "\n",
                           " Расчетное значение  Sт=", " 8.624 ", "КВА", "\n"})},
        BridgeCase{5, kTwoWinding}, BridgeCase{7, kTwoWinding}, BridgeCase{8, kTwoWinding}),
    [](const auto& test) { return "C" + std::to_string(int(test.param.C)); });

}  // namespace
}  // namespace tpd
