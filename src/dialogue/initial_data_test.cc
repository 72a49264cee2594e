/*
 * Checks the forms for the 17 initial values: typing them in, asking whether there were errors,
 * and showing them for review. Scripted keys or copyInto fill the state, and the transcript gives
 * the exact wording. Comparing rfind(text, 0) with 0 tests that the transcript begins with that
 * text.
 */
#include "dialogue/initial_data.h"

#include <gtest/gtest.h>

#include "dialogue/dialogue_harness.h"

namespace tpd {
namespace {

// One answer per line, in the order of initialDataFields; the entry tests share it.
const char* kSeventeen = "380\n50\n10\n5.5\n30\n1000\n220\n2\n1\n.5\n6\n.01\n3\n.1\n10\n3\n50\n";

TEST(InitialData, EntryReadsAllSeventeenInFileOrder) {
  DialogueHarness h(kSeventeen);
  enterInitialData(h.state, h.console, false);
  InitialData d{};
  // Copying back by field order shows that each answer reached its own field, not just that 17
  // were read.
  copyFrom(h.state, d);
  const InitialData expected = {380, 50, 10, 5.5f, 30, 1000, 220, 2, 1, .5f, 6, .01f, 3, .1f, 10, 3, 50};
  EXPECT_EQ(d, expected);
  const std::string t = h.transcript();
  // No heading and no clearing on the first entry.
  EXPECT_EQ(t.rfind("\n1.Параметры  силовой  сети:\nлинейное напряжение сети,В, U1л=В? 380\n", 0), 0u);
  EXPECT_NE(t.find("\n2.Параметры  ДПТ:\nноми"), std::string::npos);
  EXPECT_NE(t.find("T=? 50\n"), std::string::npos);
  EXPECT_EQ(t.find('\f'), std::string::npos);
}

TEST(InitialData, RepeatedEntryStartsOnAClearedScreenUnderTheHeading) {
  DialogueHarness h(kSeventeen);
  enterInitialData(h.state, h.console, true);
  EXPECT_EQ(h.transcript().rfind("\f\n     ИСХОДНЫЕ  ДАННЫЕ  ДЛЯ  РАСЧЕТА:\n\n1.Параметры", 0), 0u);
}

TEST(InitialData, ErrorsQuestionWaitsForYOrN) {
  // The q and the Cyrillic Н are passed over. Keys of this question are not echoed, so the
  // transcript ends with the question itself.
  DialogueHarness yes("qНy");
  EXPECT_TRUE(askInputErrors(yes.console));
  EXPECT_EQ(yes.transcript(), "\n\nБыли ли ошибки при  вводе ?\n        Y or N\n");
  DialogueHarness no("\nN");
  EXPECT_FALSE(askInputErrors(no.console));
}

TEST(InitialData, ReviewShowsTheValuesInTheNumberFormat) {
  DialogueHarness h("");
  InitialData d = {380, 50, 10, 5.5f, 30, 1000, 220, 2, 1, .5f, 6, .01f, 3, .1f, 10, 3, 50};
  // The state is filled directly, so the review runs with an empty key script.
  copyInto(h.state, d);
  reviewInitialData(h.state, h.console);
  const std::string t = h.transcript();
  EXPECT_EQ(t.rfind("\f\n     ИСХОДНЫЕ  ДАННЫЕ  ДЛЯ  РАСЧЕТА:\n\n1.Параметры  силовой  сети :\n"
                    "линейное напряжение сети,В, U1л= ... 380 В\n"
                    "частота  сети,Гц, fс= ... 50 \n",
                    0),
            0u);
  EXPECT_NE(t.find("\n2.Параметры  ДПТ:\nномин.мощность  ДПТ,кВт, Pном= ... 5.5 \n"), std::string::npos);
  EXPECT_NE(t.find("номин.частота вращения якоря ДПТ,об\\мин, Nн= ... 1000 \n"), std::string::npos);
  EXPECT_NE(t.find("T= ... 50 \n"), std::string::npos);
}

}  // namespace
}  // namespace tpd
