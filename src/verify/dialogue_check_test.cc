/*
 * Tests the round trip of a check through its text form, the order in which text, table and
 * picture are shown, and the wording of checks that fail or cannot start. One sample with a drawn
 * picture feeds the codec tests and, with longer lines, the display test. The last two tests send
 * a design through runDialogueCheck with a simulator that fails, so the line returned tells how
 * far the design got.
 */
#include "verify/dialogue_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagrams/canvas.h"
#include "dialogue/console.h"
#include "testing/fakes.h"
#include "verify/design_check.h"
#include "verify/design_fixture.h"

namespace tpd {
namespace {

// The drawn lines reach the corners and the labels sit in rows 1 and 25, so a codec that loses an
// edge is noticed. The empty second line is where showDialogueCheck splits text from table.
DialogueCheck tableWithPicture() {
  DialogueCheck check{{"ПРОВЕРКА МОДЕЛИРОВАНИЕМ", "", "ток Iн при Wн, А   30   выполнено"}, Raster()};
  DiagramCanvas canvas(*check.picture);
  canvas.drawLine(0, 0, 639, 199);
  canvas.drawLine(3, 197, 636, 2);
  canvas.putLabel(1, 1, "Ток якоря,А");
  canvas.putLabel(25, 75, "40 мс");
  return check;
}

TEST(DialogueCheckFile, PixelsLabelsAndLinesComeBackAsTheyWere) {
  const DialogueCheck sent = tableWithPicture();
  std::optional<DialogueCheck> got = decodeDialogueCheck(encodeDialogueCheck(sent));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->lines, sent.lines);
  ASSERT_TRUE(got->picture);
  EXPECT_TRUE(*got->picture == *sent.picture);
  EXPECT_EQ(got->picture->labelAt(1, 1), U'Т');
  // The label starts at column 75, so its fourth character, after 4, 0 and a space, is at 78.
  EXPECT_EQ(got->picture->labelAt(25, 78), U'м');
}

TEST(DialogueCheckFile, AFailedCheckIsItsLineWithoutAPicture) {
  const DialogueCheck sent{{"проверка моделированием невозможна: Lsum"}, std::nullopt};
  std::optional<DialogueCheck> got = decodeDialogueCheck(encodeDialogueCheck(sent));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->lines, sent.lines);
  EXPECT_FALSE(got->picture);
}

TEST(DialogueCheckFile, AnythingButAWholeFileIsRefused) {
  const std::string good = encodeDialogueCheck(tableWithPicture());
  // The search string is 12 characters long, newline included, so this is the index just after it,
  // where the pixel rows begin.
  const std::size_t pixels = good.find("picture 200\n") + 12;
  std::string badHex = good, badLabel = good, badCount = good;
  badHex[pixels + 5] = 'g';
  badLabel.replace(badLabel.find("\n1 1 ") + 1, 4, "26 1");
  // Searching from 16 skips the newline at index 14 that ends the header and finds the one after
  // the line count, which goes from 3 to 4.
  badCount.replace(0, badCount.find("\n", 16), "tpd-dialogue 1\nlines 4");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another header", "tpd-dialogue 2" + good.substr(14)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"last newline missing", good.substr(0, good.size() - 1)},
      {"something after it", good + "x\n"},
      {"not a hex digit", badHex},
      {"label outside the grid", badLabel},
      {"more lines counted than there are", badCount},
      {"a picture of other height", "tpd-dialogue 1\nlines 0\npicture 3\n"},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeDialogueCheck(c.text)) << c.name;
}

// Each key pressed: what the 24 rows of the screen show as it is waited for.
struct ScreensAtKeys : KeySource {
  Key readKey() override {
    std::string rows;
    for (int r = 1; r <= Screen::kScrollRows; ++r) rows += console().screen().rowUtf8(r) + "\n";
    screens.push_back(rows);
    return Key::character(U'k');
  }
  // Set after construction, because the Console needs its key source first; it must be set before
  // a key is read.
  std::function<Console&()> console;
  std::vector<std::string> screens;
};

// A check's text as long as a joint-control circuit's (18 lines) over its
// verdict table: the whole text is on the screen before the first key, the
// whole table before the second, the picture shown at the third.
TEST(DialogueCheck, TheTextAndTheTableEachFitTheScreenAKeyApart) {
  DialogueCheck check = tableWithPicture();
  check.lines = {"ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ, схема C = 1"};
  // With the title this makes 18 lines; the blank line, the heading and 10 rows bring the total to
  // 30, more than the 24 rows can hold at once.
  for (int i = 2; i <= 18; ++i) check.lines.push_back("   строка " + std::to_string(i));
  check.lines.push_back("");
  check.lines.push_back("Требование                            Модель        Цель        Вывод");
  for (int i = 1; i <= 10; ++i) check.lines.push_back("требование " + std::to_string(i));
  ScreensAtKeys keys;
  Display display;
  Console console(keys, display);
  keys.console = [&]() -> Console& { return console; };
  for (int i = 0; i < 6; ++i) console.printLine("строка диалога");
  RecordingPictures pictures;
  showDialogueCheck(check, console, pictures);
  ASSERT_EQ(keys.screens.size(), 3u);
  EXPECT_NE(keys.screens[0].find("ПРОВЕРКА РАСЧЕТА МОДЕЛИРОВАНИЕМ"), std::string::npos) << keys.screens[0];
  EXPECT_NE(keys.screens[0].find("   строка 18\n"), std::string::npos) << keys.screens[0];
  EXPECT_EQ(keys.screens[0].find("Требование"), std::string::npos) << keys.screens[0];
  EXPECT_NE(keys.screens[1].find("Требование"), std::string::npos) << keys.screens[1];
  EXPECT_NE(keys.screens[1].find("требование 10\n"), std::string::npos) << keys.screens[1];
  EXPECT_EQ(pictures.shown.size(), 1u);
}

// A simulator that fails every analysis the way ngspice reports a step
// that cannot converge.
struct NotConverging : CircuitSimulator {
  SimulationResult run(const std::string&, const std::vector<std::string>&, double) override {
    SimulationResult r;
    r.failure = SimulationResult::Failure::NotConverged;
    r.quoted = "doAnalyses: TRAN:  Timestep too small; time = 0.0012, timestep = 1.25e-14: trouble with node \"p1a\"";
    r.error = "the simulation did not converge: " + r.quoted;
    return r;
  }
};

TEST(DialogueCheck, AFailedCheckIsSaidInRussianQuotingTheSimulator) {
  NotConverging sim;
  JobsInTurn jobs;
  // Each call copies the fake, so jobs do not share a simulator; ports only refers to jobs, which
  // must outlive it.
  const CheckPorts ports{jobs, [&] { return std::make_unique<NotConverging>(sim); }};
  const DialogueCheck check = runDialogueCheck(finishedDesign(5), ports);
  ASSERT_EQ(check.lines.size(), 1u);
  // The fake returns the same text at each run, so running it again gives the expected quotation.
  EXPECT_EQ(check.lines[0], "проверка моделированием не удалась: рабочая точка 1 (Wмин, Iн): моделирование не "
                            "сошлось: " + sim.run({}, {}, 0).quoted);
  EXPECT_FALSE(check.picture);
  // This too is one line without a picture, so only its opening words keep it from counting as
  // impossible.
  EXPECT_FALSE(checkImpossible(check));
}

// A design the check cannot take at all is told apart from a check that ran
// and failed (the page says one or the other under its button).
TEST(DialogueCheck, ADesignThatCannotBeCheckedIsToldApartFromAFailedCheck) {
  NotConverging sim;
  JobsInTurn jobs;
  const CheckPorts ports{jobs, [&] { return std::make_unique<NotConverging>(sim); }};
  DesignState noLeastCurrent = finishedDesign(5);
  // With Ismin at zero no circuit is made, so checkDesign returns before runCheck and the failing
  // simulator is not reached.
  noLeastCurrent.Ismin = 0.0f;
  const DialogueCheck refused = runDialogueCheck(noLeastCurrent, ports);
  ASSERT_EQ(refused.lines.size(), 1u);
  EXPECT_TRUE(refused.lines[0].starts_with("проверка моделированием невозможна: ")) << refused.lines[0];
  EXPECT_TRUE(checkImpossible(refused));
  // checkImpossible reads only the lines and the absence of a picture, so its answer survives the
  // text form.
  EXPECT_TRUE(checkImpossible(*decodeDialogueCheck(encodeDialogueCheck(refused))));
  EXPECT_FALSE(checkImpossible(tableWithPicture()));
}

}  // namespace
}  // namespace tpd
