/*
 * Runs the motor-parameter stage on scripted answers and compares the dialogue left in the harness
 * transcript. A table of cases feeds the numeric test, which copies its inputs into the
 * DesignState, runs the stage once, then checks the text and two values stored in the state. Two
 * further tests cover the refusal of wrong answers and the stage returned for different values of
 * C.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "dialogue/number_format.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::StartsWith;

struct MotorCase {
  const char* name;
  const char* keys;
  float Pi, Nn, D, In, P, Un, Rya, Rko, T, Udr;
  float Kcomp;
  const char* Rdv;       // not shown; checked on the state
  const char* table;     // the two result lines as shown
};

// The expected figures of the first row fit together: 3.141583 * 1000 / 30 = 104.7194 for Wн, a
// tenth of it (D = 10) for Wмин, and (440 - 100 * 0.26) / 104.7194 = 3.953421 for Kе, with Kд its
// reciprocal. In the last row In * Rdv becomes 0 * ∞, hence НЕОПР.
const MotorCase kMotorCases[] = {
    {.name = "compensated_after_diagram", .keys = "1\n",
     .Pi = 3.141583f, .Nn = 1000, .D = 10, .In = 100, .P = 2, .Un = 440, .Rya = 0.1f, .Rko = 0.1f,
     .T = 50, .Udr = 4.4f,
     .Kcomp = 0.15f, .Rdv = " .26 ",
     .table = "   Wн= 104.7194 1/С Lдв= 3.151278E-03 Гн Rя= .02 Ом\n"
              "   Wмин= 10.47194 1/С Kд= .2529455 1/В*С Kе= 3.953421 В*С Rдр= 2.933333E-02 Ом\n"},
    // Pi as the start of a variant leaves it when no diagram was drawn.
    {.name = "uncompensated_without_diagram", .keys = "2\n",
     .Pi = 3.14f, .Nn = 1500, .D = 20, .In = 30, .P = 2, .Un = 220, .Rya = 0.5f, .Rko = 0, .T = 40,
     .Udr = 2.2f,
     .Kcomp = 0.55f, .Rdv = " .6466666 ",
     .table = "   Wн= 157 1/С Lдв= 1.284501E-02 Гн Rя= 6.666667E-02 Ом\n"
              "   Wмин= 7.85 1/С Kд= .782652 1/В*С Kе= 1.277707 В*С Rдр= 4.888889E-02 Ом\n"},
    // D = 0 and In = 0: nothing is guarded, the marked values are shown.
    {.name = "zero_range_and_current", .keys = "1\n",
     .Pi = 3.141583f, .Nn = 1000, .D = 0, .In = 0, .P = 2, .Un = 440, .Rya = 0.1f, .Rko = 0.1f,
     .T = 50, .Udr = 4.4f,
     .Kcomp = 0.15f, .Rdv = " ∞ ",
     .table = "   Wн= 104.7194 1/С Lдв= ∞ Гн Rя= ∞ Ом\n"
              "   Wмин= ∞ 1/С Kд= НЕОПР. 1/В*С Kе= НЕОПР. В*С Rдр= ∞ Ом\n"},
};

class MotorParameters : public ::testing::TestWithParam<MotorCase> {};

TEST_P(MotorParameters, ShowsTheResultTable) {
  const MotorCase& k = GetParam();
  StageHarness h(k.keys);
  DesignState& s = h.state;
  s.C = 5;
  // Pi is an input like the others: 3.14 gives 157 for Wн in the second case, where 3.141583 would
  // give about 157.08.
  s.Pi = k.Pi;
  s.Nn = k.Nn;
  s.D = k.D;
  s.In = k.In;
  s.P = k.P;
  s.Un = k.Un;
  s.Rya = k.Rya;
  s.Rko = k.Rko;
  s.T = k.T;
  s.Udr = k.Udr;

  runMotorParameters(s, h.ports);

  // The typed keys appear after "? " because the transcript echoes input; k.keys brings its own
  // line break.
  const std::string expected = std::string("          ДПТ  компенсирован (1), нет (2)\n? ") + k.keys +
                               "      Расчет  Wн,Lдв,Rя,Rдв,Wмин,Kд,Kе,Rдр\n"
                               "\n"
                               "\n"
                               "           РАСЧЕТНЫЕ   ВЕЛИЧИНЫ:\n" +
                               k.table + "\n";
  EXPECT_EQ(h.transcript(), expected);
  EXPECT_EQ(s.Kcomp, k.Kcomp);
  // Compared as displayed text, so rounding in the last bits does not matter and ∞ can be expected
  // too.
  EXPECT_EQ(formatNumber(s.Rdv), k.Rdv);
}

INSTANTIATE_TEST_SUITE_P(Cases, MotorParameters, ::testing::ValuesIn(kMotorCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(MotorParametersQuestion, RefusesAnythingButOneAndTwo) {
  // 0 and 3 lie outside the two choices and 1.5 between them, so clamping or rounding an answer
  // would fail the test.
  StageHarness h("0\n3\n1.5\n2\n");
  h.state.In = 30;
  h.state.D = 10;
  runMotorParameters(h.state, h.ports);
  const std::string question = "          ДПТ  компенсирован (1), нет (2)\n";
  const std::string error = "ОШИБКА  ПРИ  ВВОДЕ\n";
  const std::string expected = question + "? 0\n" + error + question + "? 3\n" + error + question +
                               "? 1.5\n" + error + question + "? 2\n" +
                               "      Расчет  Wн,Lдв,Rя,Rдв,Wмин,Kд,Kе,Rдр\n";
  // Only the start is compared, because the result lines depend on inputs this test leaves unset.
  EXPECT_THAT(h.transcript(), StartsWith(expected));
  EXPECT_EQ(h.state.CompAnswer, 2.0f);
  EXPECT_EQ(h.state.Kcomp, 0.55f);
}

TEST(MotorParametersRouting, TransformerlessBridgesTakeTheCurrentLimitingReactor) {
  for (float C : {0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f}) {
    StageHarness h("1\n");
    h.state.C = C;
    Stage next = runMotorParameters(h.state, h.ports);
    Stage::Proc expected = (C == 3 || C == 4) ? runCurrentLimitingReactor : runTransformerPhase;
    EXPECT_EQ(next.run, expected) << "C = " << C;
  }
}

}  // namespace
}  // namespace tpd
