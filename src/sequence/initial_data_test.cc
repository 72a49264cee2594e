/*
 * Drives the entry form, the review and the errors question with scripted keys, then compares the
 * resulting state and the transcript. In the transcript a cleared screen appears as \f, which is
 * how the tests tell a first entry from a repeated one.
 */
#include "sequence/initial_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/dialogue_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(InitialData, EntryReadsAllSeventeenInFileOrder) {
  DialogueHarness h(std::string{kStandardKeys});
  enterInitialData(h.state, h.console, false);
  // Copying the state back into an InitialData lets one comparison cover every value, so two
  // swapped fields would show up.
  InitialData d{};
  copyFrom(h.state, d);
  EXPECT_EQ(d, kStandardData);
  const std::string t = h.transcript();
  // No heading and no clearing on the first entry.
  EXPECT_THAT(
      t, StartsWith("\n1.Параметры  силовой  сети:\nлинейное напряжение сети,В, U1л=В? 380\n"));
  EXPECT_THAT(t, HasSubstr("\n2.Параметры  ДПТ:\nноми"));
  EXPECT_THAT(t, HasSubstr("T=? 50\n"));
  EXPECT_THAT(t, Not(HasSubstr("\f")));
}

TEST(InitialData, RepeatedEntryStartsOnAClearedScreenUnderTheHeading) {
  DialogueHarness h(std::string{kStandardKeys});
  enterInitialData(h.state, h.console, true);
  EXPECT_THAT(h.transcript(),
              StartsWith("\f\n     ИСХОДНЫЕ  ДАННЫЕ  ДЛЯ  РАСЧЕТА:\n\n1.Параметры"));
}

TEST(InitialData, ErrorsQuestionWaitsForYOrN) {
  // Neither q nor Н counts as an answer; the small y does. The transcript shows that rejected keys
  // leave no text.
  DialogueHarness yes("qНy");
  EXPECT_TRUE(askInputErrors(yes.console));
  EXPECT_EQ(yes.transcript(), "\n\nБыли ли ошибки при  вводе ?\n        Y or N\n");
  DialogueHarness no("\nN");
  EXPECT_FALSE(askInputErrors(no.console));
}

TEST(InitialData, ReviewShowsTheValuesInTheNumberFormat) {
  // An empty key script is enough because the review reads nothing.
  DialogueHarness h("");
  copyInto(h.state, kStandardData);
  reviewInitialData(h.state, h.console);
  const std::string t = h.transcript();
  EXPECT_THAT(
      t, StartsWith("\f\n     ИСХОДНЫЕ  ДАННЫЕ  ДЛЯ  РАСЧЕТА:\n\n1.Параметры  силовой  сети :\n"
                    "линейное напряжение сети,В, U1л= ... 380 В\n"
                    "частота  сети,Гц, fс= ... 50 \n"));
  // 5.5 keeps its fraction while whole values print without one; the space after the number
  // belongs to the format.
  EXPECT_THAT(t, HasSubstr("\n2.Параметры  ДПТ:\nномин.мощность  ДПТ,кВт, Pном= ... 5.5 \n"));
  EXPECT_THAT(t, HasSubstr("номин.частота вращения якоря ДПТ,об\\мин, Nн= ... 1000 \n"));
  EXPECT_THAT(t, HasSubstr("T= ... 50 \n"));
}

}  // namespace
}  // namespace tpd
