/*
 * Feeds typed keys to the transformer selection stage and checks its transcript, the state it
 * leaves and the stage it returns. The keys answer the tools menu, the seven nameplate prompts and
 * the connection question, in that order. A refused nameplate sends the stage back to the tools
 * menu, so the keys for a second pass start there again. The last test runs the sizing stage
 * first, because its final line can run on into the heading of the selection.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "calc/stages.h"
#include "dialogue/program_end.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view kHeading = "      Расчетные  данные  трансформатора:";
constexpr std::string_view kChoose = "Выберите  тр-р  и  введите  паспортные  данные";
constexpr std::string_view kConnection =
    "  соединение обмоток звезда-звезда,треугольник-звезда (2)";

// The reference book is chosen at the tools menu: nothing is started.
const std::string kNoTool = "2\n";
// Stp 10, Unn 230, Uvv 380, Pxx 60, Pkz 280, Ukz 5.5, B 1.
const std::string kGoodNameplate = "10\n230\n380\n60\n280\n5.5\n1\n";

// St = 10 and U1l = 380 equal the rating and the high voltage of kGoodNameplate, so that nameplate
// passes exactly on both limits. E2l is not set here because the stage works it out itself: 1.73 *
// 222.6043 = 385.1054.
void setUp(StageHarness& h, float C) {
  h.state.C = C;
  h.state.U1l = 380;
  h.state.S1 = 6.655f;
  h.state.S2 = 8.14f;
  h.state.St = 10;
  h.state.E2f = 222.6043f;
  h.state.I1f = 14.28944f;
  h.state.I2f = 17.34104f;
}

TEST(TransformerSelection, AcceptedNameplateInFull) {
  StageHarness h(kNoTool + kGoodNameplate + "2\n");
  setUp(h, 0);
  Stage next = runTransformerSelection(h.state, h.ports);

  // The two loss prompts break the line before the question mark, the others keep the answer on
  // their own line. The last number is 10 / (230 * 1.73) * 1000 = 25.13194.
  std::string expected = cat({
      kHeading, "\n",
      "      S1=", " 6.655 ", "КВА", "  S2=", " 8.14 ", "КВА", "  Sт=", " 10 ", "КВА", "\n",
      "U1л=", " 380 ", "В", "  E2л=", " 385.1054 ", "В", "  I1ф=", " 14.28944 ", "А", " I2ф=",
      " 17.34104 ", "А", "\n",
      kChoose, "\n",
      "При рaботе с бaзой дaнных предвaрительно зaпишите", "\n",
      "рaсчетные дaнные для выборa элементa из БД", "\n",
      "и запишите результаты работы с БД ", "\n",
      "При работе с базой данных  -введите 1", "\n",
      "При рaботе со спрaвочником -введите 2", "\n",
      "? 2\n",
      "\n",
      "     ПАСПОРТНЫЕ  ДАННЫЕ  ТРАНСФОРМАТОРА:", "\n",
      "     полная  мощность ,КВА, Sтп=", "? 10\n",
      "     нижнее  напряжение ,В, Uнн=", "? 230\n",
      "     верхнее  напряжение ,В, Uвв=", "? 380\n",
      "     потери  холостого  хода ,Вт, Pхх=", "\n", "? 60\n",
      "     потери  короткого  к.з. ,Вт, Pкз=", "\n", "? 280\n",
      "     напряжение к.з. ,%, Uкз=", "? 5.5\n",
      "     число  вторичных  обмоток ,B=", "? 1\n",
      "\n",
      "Укажите  схему  соединения обмоток  трансформатора:", "\n",
      "  соединение  обмоток  звезда-зигзаг (1)", "\n",
      kConnection, "\n",
      "? 2\n",
      "     Номинальный  ток вторичной  обмотки ,А, I2фн=", " 25.13194 ", "\n",
  });
  EXPECT_EQ(h.transcript(), expected);
  EXPECT_EQ(next.run, &runThyristorStage);
  EXPECT_EQ(h.state.Unn, 230.0f);
  EXPECT_EQ(h.state.Pkz, 280.0f);
  EXPECT_EQ(h.state.UkzRated, 5.5f);
  EXPECT_EQ(h.state.ConnRated, 2.0f);
}

// firstPass must end with the key that fails its check: one key for power, three for high voltage,
// seven for the winding count. A key too many would be read by the tools menu of the next pass.
struct Refusal {
  const char* name;
  float C;
  std::string firstPass;  // the nameplate keys up to the failing check
  std::string restart;    // the message and where the choice starts again
  std::string secondPass;
};

class TransformerRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(TransformerRefused, StartsTheChoiceAgain) {
  const Refusal& r = GetParam();
  StageHarness h(kNoTool + r.firstPass + r.secondPass + "1\n");
  setUp(h, r.C);
  Stage next = runTransformerSelection(h.state, h.ports);
  EXPECT_THAT(h.transcript(), HasSubstr(r.restart));
  EXPECT_EQ(next.run, &runThyristorStage);
  EXPECT_TRUE(h.keysUsedUp());
}

// 9 is one below St = 10, and 379 is one below U1l = 380. Each restart text begins with the echo
// of the refused answer, so it also shows that no other prompt came before the message.
INSTANTIATE_TEST_SUITE_P(
    FailedChecks, TransformerRefused,
    ::testing::Values(
        // Power and voltage failures show the calculated data again.
        Refusal{"PowerTooSmall", 0, "9\n",
                cat({"? 9\n", "Мощн.тран-ра Sтп< Sт=", " 10 ", "КВА, Повторите", "\n", kHeading,
                     "\n"}),
                kNoTool + kGoodNameplate},
        Refusal{"HighVoltageBelowNetwork", 5, "10\n230\n379\n",
                cat({"? 379\n", "Верхнее напряжение тр-ра Uвв<U1л=", " 380 ", "В", "\n", kHeading,
                     "\n"}),
                kNoTool + kGoodNameplate},
        // The winding-count failure goes back to the choice without the data.
        Refusal{"TwoSecondariesOutsideCrossCircuit", 7, "10\n230\n380\n60\n280\n5.5\n2\n",
                cat({"? 2\n", "Нужно выбрать  трансформатор с одной вторичной обмоткой !", "\n",
                     kChoose, "\n"}),
                kNoTool + kGoodNameplate}),
    [](const auto& p) { return std::string(p.param.name); });

struct Windings {
  float C, B;
};

class WindingCountPasses : public ::testing::TestWithParam<Windings> {};

// Only a count of exactly 2 depends on the circuit: it passes with C = 6, while 3 passes even with
// C = 0. Reaching kConnection shows that the nameplate was accepted.
TEST_P(WindingCountPasses, GoesOnToTheConnection) {
  Windings w = GetParam();
  // Only 1, 2 and 3 can be typed; another count in the table would be typed as 1 and fail the
  // comparison with w.B.
  std::string b = w.B == 2.0f ? "2" : w.B == 3.0f ? "3" : "1";
  StageHarness h(kNoTool + "10\n230\n380\n60\n280\n5.5\n" + b + "\n1\n");
  setUp(h, w.C);
  runTransformerSelection(h.state, h.ports);
  EXPECT_THAT(h.transcript(), HasSubstr(kConnection));
  EXPECT_EQ(h.state.B, w.B);
  EXPECT_TRUE(h.keysUsedUp());
}

INSTANTIATE_TEST_SUITE_P(CircuitAndCount, WindingCountPasses,
                         ::testing::Values(Windings{6, 2}, Windings{6, 1}, Windings{0, 3},
                                           Windings{7, 1}),
                         [](const auto& test) {
                           return "C" + std::to_string(int(test.param.C)) + "_B" +
                                  std::to_string(int(test.param.B));
                         });

// The refused nameplate stays as typed while the next one is being chosen.
TEST(TransformerSelection, RefusedNameplateIsNotCleared) {
  // C = 8 refuses two secondaries, and the second kNoTool answers the tools menu of the next pass.
  // The keys then run out at the power prompt, which throws before Stp is assigned, so all seven
  // values of the first pass are still there.
  StageHarness h(kNoTool + "10\n230\n380\n60\n280\n5.5\n2\n" + kNoTool);
  setUp(h, 8);
  EXPECT_THROW(runTransformerSelection(h.state, h.ports), ProgramEnd);
  EXPECT_EQ(h.state.Stp, 10.0f);
  EXPECT_EQ(h.state.Unn, 230.0f);
  EXPECT_EQ(h.state.Uvv, 380.0f);
  EXPECT_EQ(h.state.Pkhkh, 60.0f);
  EXPECT_EQ(h.state.Pkz, 280.0f);
  EXPECT_EQ(h.state.UkzRated, 5.5f);
  EXPECT_EQ(h.state.B, 2.0f);
}

struct OpenLine {
  const char* name;
  float Pnom;
  std::string joint;  // the end of the sizing line and the heading
};

class SizingLineLeftOpen : public ::testing::TestWithParam<OpenLine> {};

// The star-zigzag result line stays open; the heading goes on it when it fits.
TEST_P(SizingLineLeftOpen, HeadingFollowsSubjectToLineFitting) {
  const OpenLine& o = GetParam();
  StageHarness h("1\n");  // the connection; the keys end at the tools menu
  h.state.C = 0;
  h.state.Pnom = o.Pnom;
  h.state.In = 30;
  h.state.U1l = 380;
  h.state.Edo = 260.447f;
  Stage next = runTransformerSizing(h.state, h.ports);
  // The same ports are passed on, so the heading meets the line that the sizing left open.
  EXPECT_THROW(next.run(h.state, h.ports), ProgramEnd);
  EXPECT_THAT(h.transcript(), HasSubstr(o.joint));
}

// With Pnom = 0 the open line has 39 characters, and the 40 of the heading bring it to 79, which
// fits. With 5.5 the longer numbers make it 53, and the total of 93 forces a new line.
INSTANTIATE_TEST_SUITE_P(
    StarZigzag, SizingLineLeftOpen,
    ::testing::Values(OpenLine{"Fits", 0, cat({" Sт=", " 0 ", "КВА", kHeading, "\n"})},
                      OpenLine{"Wraps", 5.5f,
                               cat({" Sт=", " 8.030001 ", "КВА", "\n", kHeading, "\n"})}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
