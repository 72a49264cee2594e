/*
 * Plays typed keys into askChoice and compares the returned answer and the full transcript.
 * Checking that the keys are used up shows that each refused answer cost exactly one entry and
 * that nothing was asked after the accepted one.
 */
#include "calc/ask.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/dialogue_harness.h"

namespace tpd {
namespace {

struct ChoiceCase {
  const char* name;
  std::string keys;
  ChoiceOptions options;
  float answer;
  std::string transcript;
};

// Block "Q", answers 1 and 1.57; a refused answer shows the error line and the
// whole block again.
TEST(AskChoice, TakesOnlyTheListedAnswers) {
  const ChoiceCase cases[] = {
      {"first_try", "1.57\n", {}, 1.57f, "Q\n? 1.57\n"},
      {"near_misses_refused", "1.571\n2\n1\n", {}, 1.0f,
       cat({"Q\n? 1.571\n", kInputError, "\nQ\n? 2\n", kInputError, "\nQ\n? 1\n"})},
      {"own_error_line", "0\n1\n", {.error = "ERR"}, 1.0f, "Q\n? 0\nERR\nQ\n? 1\n"},
      {"empty_line_after_every_answer", "3\n1\n", {.emptyLineAfterAnswer = true}, 1.0f,
       cat({"Q\n? 3\n\n", kInputError, "\nQ\n? 1\n\n"})},
  };
  for (const ChoiceCase& k : cases) {
    DialogueHarness h(k.keys);
    // The empty prompt puts the question mark at the start of the line after "Q".
    const float x = askChoice(h.console, [&] { h.console.printLine("Q"); }, "", {1.0f, 1.57f},
                              k.options);
    EXPECT_EQ(x, k.answer) << k.name;
    EXPECT_EQ(h.transcript(), k.transcript) << k.name;
    EXPECT_TRUE(h.keysUsedUp()) << k.name;
  }
}

// An empty block is skipped, so after 5 is refused only the prompt comes back, in front of the
// next question mark.
TEST(AskChoice, PromptWithoutBlockStaysOnItsLine) {
  DialogueHarness h("5\n2\n");
  EXPECT_EQ(askChoice(h.console, {}, "Да (1),нет (2)", {1.0f, 2.0f}), 2.0f);
  EXPECT_EQ(h.transcript(), cat({"Да (1),нет (2)? 5\n", kInputError, "\nДа (1),нет (2)? 2\n"}));
}

}  // namespace
}  // namespace tpd
