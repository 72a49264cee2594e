/*
 * Exercises the thyristor stage from the ratings to the accepted nameplate, with scripted keys and
 * a comparison of the transcript. Common helpers set the values that earlier stages would leave
 * and build the key sequence, one block of answers per thyristor. One test fixes the complete
 * dialogue, tables vary the circuit and the failing check, and the rest cover equality and refused
 * coefficients. The keys must follow the order of the prompts exactly, since an extra or absent
 * answer shifts the ones after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "calc/ask.h"
#include "calc/stages.h"
#include "testing/stage_harness.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::string_view kRequirements = "                По расчетным данным:";
constexpr std::string_view kAccepted = "Выбранные  тиристоры  удовлетворяют";
constexpr std::string_view kOtherThyristor = "Выберите  другой  тиристор";

// The reference book at the tools menu: nothing is started.
const std::string kNoTool = "2\n";

// The values the earlier stages leave for the thyristor example: Ian 10,
// Iart 20, Rdt 0.01, U0 1.5; a transformer with I2fn 25 and Ukz 5.
void setUp(StageHarness& h, float C) {
  // I2fn and UkzRated give a surge requirement of 25 * 100 / 5 = 500 for the circuits with a
  // transformer, which is the figure the nameplates below are chosen around.
  h.state.C = C;
  h.state.U1l = 380;
  h.state.Unn = 230;
  h.state.Ian = 10;
  h.state.Iart = 20;
  h.state.Rdt = 0.01f;
  h.state.U0 = 1.5f;
  h.state.I2fn = 25;
  h.state.UkzRated = 5;
}

// kUdop 1.25 and Kf 1.5, then one thyristor per pass.
std::string keysFor(std::initializer_list<std::string_view> thyristors) {
  // The coefficients are asked once, before the loop. Each pass then takes the tools menu answer,
  // the four nameplate values and the classification form factor, so a refused thyristor needs a
  // complete block of its own.
  std::string keys = "1.25\n1.5\n";
  for (std::string_view t : thyristors) keys += kNoTool + std::string(t) + "1.57\n";
  return keys;
}

// Ublock 800, Urev 700, Ir 20, Iud 500.
constexpr std::string_view kGoodThyristor = "800\n700\n20\n500\n";

TEST(ThyristorStage, AcceptedThyristorInFull) {
  StageHarness h(keysFor({kGoodThyristor}));
  setUp(h, 5);
  Stage next = runThyristorStage(h.state, h.ports);

  // The worked figures: Uмакс = sqrt(2) * 380 = 537.4011, Uдоп = 1.25 * 537.4011 = 671.7514, Pт =
  // 1.5 * 10 + 2.25 * 100 * 0.01 = 17.25, and Pкл = 1.5 * 20 + 2.4649 * 400 * 0.01 = 39.8596.
  std::string expected = cat({
      "\n",
      "      РАСЧЕТ  ПАРАМЕТРОВ  СИЛОВЫХ  ТИРИСТОРОВ", "\n",
      "\n",
      "Максимальное значение обр.напряжения  на вентиле,В, Uмакс=", " 537.4011 ", "\n",
      "Максимальное допустимое обр.напряжение на вентиле", "\n",
      "составляет (1.25...1.3) от Uмакс", "\n",
      "Введите  величину  коэффициента", "? 1.25\n",
      "Максимальное допустимое обр.напряжение на вентиле,В, Uдоп=", " 671.7514 ", "\n",
      "Среднее значение тока тир-ра при пуске(торм.) двигателя,А, Iпт=", " 20 ", "\n",
      "Введите коэффициент формы тока (табл.4.4),Kф=", "? 1.5\n",
      "Потери в тиристоре при ном. моменте двигателя,Вт, Pт=", " 17.25 ", "\n",
      "\n",
      kRequirements, "\n",
      "   Uмакс=", " 537.4011 ", "В", " Uдоп=", " 671.7514 ", "В", " Iпт=", " 20 ", "А", "Iуд=",
      " 500 ", "\n",
      "      Выберите  силовые  тиристоры", "\n",
      "При рaботе с бaзой дaнных предвaрительно зaпишите", "\n",
      "рaсчетные дaнные для выборa элементa из БД", "\n",
      "и запишите результаты работы с БД ", "\n",
      "При работе с базой данных  -введите 1", "\n",
      "При рaботе со спрaвочником -введите 2", "\n",
      "? 2\n",
      "\n",
      "   Введите  паспортные  данные  выбранного  тиристора:", "\n",
      "   доп. прямое напряжение в запертом  состоянии", "? 800\n",
      "   доп. обратное напряжение", "? 700\n",
      "   средний ток  через  тиристор Iр=", "? 20\n",
      "   ударный ток  тиристора  Iуд=", "? 500\n",
      "           ПРОВЕРКА   ТИРИСТОРОВ", "\n",
      "Введите коэфф.-т  формы  тока  классификационной схемы", "\n",
      "? 1.57\n",
      "   допустимая  величина  потерь в тиристоре при работе", "\n",
      "         в классификационной схеме,Вт, Pкл=", " 39.8596 ", "\n",
      kAccepted, "\n",
  });
  EXPECT_EQ(h.transcript(), expected);
  EXPECT_EQ(next.run, &runMotorParameters);
  // The two voltages are asked one after the other, and UblockRated takes part in no check, so the
  // state is where a swap of the fields would show.
  EXPECT_EQ(h.state.UblockRated, 800.0f);
  EXPECT_EQ(h.state.UrevRated, 700.0f);
}

struct Rating {
  const char* name;
  float C;
  std::string kUdop;
  std::string requirements;  // the line after the heading of the selection
};

class ThyristorRatings : public ::testing::TestWithParam<Rating> {};

TEST_P(ThyristorRatings, DependOnTheCircuitGroup) {
  const Rating& r = GetParam();
  // The reverse voltage is 1000 here because the midpoint row requires 732.3975, more than the 700
  // of the good thyristor.
  StageHarness h(r.kUdop + "\n1.5\n" + kNoTool + "800\n1000\n20\n500\n1.57\n");
  setUp(h, r.C);
  // An earlier variant's thyristor must not count for a transformerless one.
  h.state.Iud = 900;
  // The typed nameplate replaces this value with 500. If the 900 in Iud survived for a
  // transformerless circuit, 500 < 900 would refuse the thyristor.
  h.state.IudRated = 900;
  runThyristorStage(h.state, h.ports);
  EXPECT_THAT(h.transcript(), HasSubstr(cat({kRequirements, "\n", r.requirements, "\n"})));
  EXPECT_THAT(h.transcript(), HasSubstr(kAccepted));
}

// The midpoint row is sqrt(6) * 230 = 563.3827, times 1.3 = 732.3975. The other rows use sqrt(2) *
// 380 and differ only in the surge requirement.
INSTANTIATE_TEST_SUITE_P(
    Circuits, ThyristorRatings,
    ::testing::Values(
        // Midpoint circuits from the valve-side voltage, at the upper kUdop.
        Rating{"Midpoint", 0, "1.3",
               cat({"   Uмакс=", " 563.3827 ", "В", " Uдоп=", " 732.3975 ", "В", " Iпт=", " 20 ",
                    "А", "Iуд=", " 500 "})},
        // Bridges from the network voltage whatever Unn is.
        Rating{"Bridge", 5, "1.25",
               cat({"   Uмакс=", " 537.4011 ", "В", " Uдоп=", " 671.7514 ", "В", " Iпт=", " 20 ",
                    "А", "Iуд=", " 500 "})},
        // No transformer: no surge requirement.
        Rating{"Transformerless", 3, "1.25",
               cat({"   Uмакс=", " 537.4011 ", "В", " Uдоп=", " 671.7514 ", "В", " Iпт=", " 20 ",
                    "А", "Iуд=", " 0 "})},
        Rating{"TransformerlessReversing", 4, "1.25",
               cat({"   Uмакс=", " 537.4011 ", "В", " Uдоп=", " 671.7514 ", "В", " Iпт=", " 20 ",
                    "А", "Iуд=", " 0 "})}),
    [](const auto& p) { return std::string(p.param.name); });

struct Failure {
  const char* name;
  std::string thyristor;
  std::string shown;    // the message and advice, then the selection again
  // A message of a later check that must not appear; empty when there is none to rule out.
  std::string notShown;
};

class ThyristorRefused : public ::testing::TestWithParam<Failure> {};

TEST_P(ThyristorRefused, ShowsTheFirstFailureAndChoosesAgain) {
  const Failure& f = GetParam();
  // The good thyristor follows the refused one so that the loop can end.
  StageHarness h(keysFor({f.thyristor, kGoodThyristor}));
  setUp(h, 5);
  Stage next = runThyristorStage(h.state, h.ports);
  std::string t = h.transcript();
  // The repeated selection starts without the empty line of the first pass.
  EXPECT_THAT(t, HasSubstr(cat({f.shown, kRequirements, "\n"})));
  // Every string contains the empty string, so without this condition the negated match would fail
  // for rows that leave the field empty.
  if (!f.notShown.empty()) {
    EXPECT_THAT(t, Not(HasSubstr(f.notShown)));
  }
  EXPECT_EQ(next.run, &runMotorParameters);
  EXPECT_TRUE(h.keysUsedUp());
}

// Expected in one row and forbidden in another, where the surge check has to come first.
const std::string kReverseVoltageMessage =
    "Тиристор не проходит по макс.доп.обр. напряж.на вентиле";

// Each nameplate misses its limit narrowly where it can: 499 against 500, 19 against 20, 671
// against 671.7514. The losses row has Ir = 5, so Pkl = 7.5 + 2.4649 * 0.25 = 8.116, below 17.25.
// With Ir = 19 the losses pass at about 37.4, which leaves the current as the reason.
INSTANTIATE_TEST_SUITE_P(
    Checks, ThyristorRefused,
    ::testing::Values(
        Failure{"SurgeCurrent", "800\n700\n20\n499\n",
                cat({"Тиристор  не  проходит  по  ударному  току Iуд=", " 500 ", "\n",
                     kOtherThyristor, "\n"}),
                ""},
        // A small current fails both losses and current: losses come first.
        Failure{"Losses", "800\n700\n5\n500\n",
                cat({"Тиристор  требует  дополнительного  охлаждения", "\n",
                     "Выберите  другой  способ  охлаждения", "\n"}),
                "Тиристор  не  проходит  по  среднему  току"},
        Failure{"AverageCurrent", "800\n700\n19\n500\n",
                cat({"Тиристор  не  проходит  по  среднему  току", "\n", kOtherThyristor, "\n"}),
                ""},
        Failure{"ReverseVoltage", "800\n671\n20\n500\n",
                cat({kReverseVoltageMessage, "\n", kOtherThyristor, "\n"}), ""},
        Failure{"SurgeBeforeReverseVoltage", "800\n600\n20\n499\n",
                cat({"Тиристор  не  проходит  по  ударному  току Iуд=", " 500 ", "\n",
                     kOtherThyristor, "\n"}),
                kReverseVoltageMessage}),
    [](const auto& p) { return std::string(p.param.name); });

// Ir = Iart, Pkl = Pt (Ir = Ian and Kf = 1.57), Urev = Udop, IudRated = Iud.
TEST(ThyristorStage, EqualValuesPassEveryCheck) {
  // Kf = 1.57 and Ir = 10 put the same numbers into both loss formulas, so Pt and Pkl come out
  // equal at about 17.4649.
  StageHarness h("1.25\n1.57\n" + kNoTool + "800\n671.7514\n10\n500\n1.57\n");
  setUp(h, 5);
  h.state.Iart = 10;
  runThyristorStage(h.state, h.ports);
  EXPECT_EQ(h.state.Pkl, h.state.Pt);
  // Confirms that the typed decimal rounds to the same float as the computed limit; a neighbouring
  // float would not test equality.
  EXPECT_EQ(h.state.UrevRated, h.state.Udop);
  EXPECT_THAT(h.transcript(), HasSubstr(kAccepted));
  EXPECT_TRUE(h.keysUsedUp());
}

TEST(ThyristorStage, RefusedCoefficientShowsItsBlockAgain) {
  // 1.31 lies just above the upper bound; the valid 1.25 comes from keysFor.
  StageHarness h("1.31\n" + keysFor({kGoodThyristor}));
  setUp(h, 5);
  runThyristorStage(h.state, h.ports);
  std::string again = cat({"? 1.31\n", kInputError, "\n",
                           "Максимальное допустимое обр.напряжение на вентиле", "\n",
                           "составляет (1.25...1.3) от Uмакс", "\n",
                           "Введите  величину  коэффициента", "? 1.25\n"});
  EXPECT_THAT(h.transcript(), HasSubstr(again));
  EXPECT_TRUE(h.keysUsedUp());
}

TEST(ThyristorStage, ClassificationFormFactorIsOnly157) {
  // Built by hand because keysFor would put 1.57 directly after the nameplate. The answer 1.571
  // shows that even a difference of 0.001 is refused.
  StageHarness h("1.25\n1.5\n" + kNoTool + std::string(kGoodThyristor) +
                    "1.5\n1.6\n1.571\n1.57\n");
  setUp(h, 5);
  runThyristorStage(h.state, h.ports);
  const std::string question =
      cat({"Введите коэфф.-т  формы  тока  классификационной схемы", "\n"});
  std::string again = cat({question, "? 1.5\n", kInputError, "\n", question, "? 1.6\n",
                           kInputError, "\n", question, "? 1.571\n", kInputError, "\n",
                           question, "? 1.57\n"});
  EXPECT_THAT(h.transcript(), HasSubstr(again));
  EXPECT_EQ(h.state.Kfkl, 1.57f);
  EXPECT_TRUE(h.keysUsedUp());
}

}  // namespace
}  // namespace tpd
