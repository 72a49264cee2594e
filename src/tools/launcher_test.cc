#include "tools/launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/key_script.h"
#include "dialogue/program_end.h"
#include "ports/command_shell.h"
#include "testing/dialogue_harness.h"

namespace tpd {
namespace {

// Written out again because the launcher keeps its own constants in an unnamed namespace; a
// changed path there makes these tests fail.
const std::string kDatabase = "C:\\PLEKA\\exe\\velQ5.exe";
const std::string kPrinterSetup = "C:\\PLEKA\\EXE\\TQ4820.EXE";
constexpr std::string_view kPrinterQuestion = "Для настройки принтера введите 3";

// Records each command with the colours the screen had when it started.
struct RecordingShell : CommandShell {
  struct Run {
    std::string command;
    int fg, bg;
  };
  // Must be set before the first run(), which reads the colours through it. The harness that owns
  // the console has to outlive those calls.
  const Console* console = nullptr;
  // What run() returns; false plays an interpreter that could not be started. The command is
  // recorded either way.
  bool starts = true;
  std::vector<Run> runs;

  bool run(const std::string& command) override {
    runs.push_back({command, console->screen().fg(), console->screen().bg()});
    return starts;
  }
};

// One row of the answer table: the typed keys, the commands expected in order, and whether the
// printer question should appear.
struct Choice {
  const char* name;
  std::string keys;
  std::vector<std::string> commands;
  bool printerQuestion;
};

class LaunchTools : public ::testing::TestWithParam<Choice> {};

TEST_P(LaunchTools, RunsTheChosenPrograms) {
  const Choice& c = GetParam();
  RecordingShell shell;
  DialogueHarness h(c.keys);
  shell.console = &h.console;
  launchTools(h.state, h.console, &shell);

  std::vector<std::string> commands;
  for (const auto& r : shell.runs) commands.push_back(r.command);
  EXPECT_EQ(commands, c.commands);
  // A run leaves the screen cleared in blue; the reference book leaves it be.
  EXPECT_EQ(h.console.screen().cell(Screen::kScrollRows, 80).bg,
            c.commands.empty() ? kDefaultColor : 1);
  EXPECT_EQ(h.transcript().find(kPrinterQuestion) != std::string::npos, c.printerQuestion)
      << h.transcript();
  // Leftover keys would mean that the menu asked fewer questions than the row expects.
  EXPECT_TRUE(h.keysUsedUp());
}

// Only the answer 1 brings the second question, so the other rows have a single number. After 1, a
// 3 adds the printer set-up before the database, and 7 goes to the database alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, LaunchTools,
    ::testing::Values(
        Choice{"PrinterSetUpThenDatabase", "1\n3\n", {kPrinterSetup, kDatabase}, true},
        Choice{"PrinterReady", "1\n7\n", {kDatabase}, true},
        Choice{"ReferenceBook", "2\n", {}, false},
        Choice{"OtherAnswer", "5\n", {kDatabase}, false},
        Choice{"Zero", "0\n", {kDatabase}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LaunchTools, ReferenceBookLeavesTheScreenAsItIs) {
  DialogueHarness h("2\n");
  h.console.printLine("the caller's line");
  launchTools(h.state, h.console, nullptr);
  EXPECT_EQ(h.console.screen().rowUtf8(1), "the caller's line");
  EXPECT_EQ(h.console.screen().rowUtf8(2), "При рaботе с бaзой дaнных предвaрительно зaпишите");
  // The caller's line takes row 1, the five menu lines rows 2 to 6 and the typed answer row 7,
  // which leaves the cursor on row 8.
  EXPECT_EQ(h.console.screen().row(), 8);
  EXPECT_EQ(h.console.screen().fg(), kDefaultColor);
}

// Each run ends with a cleared screen in 7 on 1, so the second program starts
// on it and the caller's entry begins at the top.
TEST(LaunchTools, EachRunClearsTheScreenInGreyOnBlue) {
  RecordingShell shell;
  DialogueHarness h("1\n3\n");
  shell.console = &h.console;
  launchTools(h.state, h.console, &shell);

  ASSERT_EQ(shell.runs.size(), 2u);
  // The first program starts before any colour change; the second sees the 7 on 1 left by the end
  // of the first run.
  EXPECT_EQ(shell.runs[0].fg, kDefaultColor);
  EXPECT_EQ(shell.runs[1].fg, 7);
  EXPECT_EQ(shell.runs[1].bg, 1);
  const Screen& screen = h.console.screen();
  EXPECT_EQ(screen.fg(), 7);
  EXPECT_EQ(screen.bg(), 1);
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.col(), 1);
  for (int row = 1; row <= Screen::kScrollRows; ++row) EXPECT_EQ(screen.rowUtf8(row), "");
  EXPECT_EQ(screen.cell(1, 1).bg, 1);
}

// A signal during the program ends tpd from inside the run; the terminal is
// taken back first, so it is put away as the program found it.
TEST(LaunchTools, ProgramEndDuringARunTakesTheTerminalBack) {
  struct SignalledShell : CommandShell {
    bool run(const std::string&) override { throw ProgramEnd(ProgramEnd::Reason::Interrupted, "", 2); }
  } shell;
  struct CountingDisplay : Display {
    int suspended = 0, resumed = 0;
    void suspend() override { ++suspended; }
    void resume(const Screen&) override { ++resumed; }
  } display;
  std::istringstream in("1\n3\n");
  KeyScript keys(in);
  Console console(keys, display);
  DesignState state;
  EXPECT_THROW(launchTools(state, console, &shell), ProgramEnd);
  EXPECT_EQ(display.suspended, 1);
  EXPECT_EQ(display.resumed, 1);
}

// The parameter chooses between a shell whose run() returns false and a null shell; both must
// leave the same screen.
class InterpreterMissing : public ::testing::TestWithParam<bool> {};

// No shell at all, or one that cannot start: one line on the cleared screen.
TEST_P(InterpreterMissing, SaysSoOnTheClearedScreen) {
  RecordingShell shell;
  shell.starts = false;
  bool withShell = GetParam();
  DialogueHarness h("");
  shell.console = &h.console;
  h.console.printLine("before");
  runTool(h.console, withShell ? &shell : nullptr, kDatabase);

  const Screen& screen = h.console.screen();
  // "before" is gone from row 1, which shows that the message was printed after the clearing.
  EXPECT_EQ(screen.rowUtf8(1), "Не удалось запустить командный процессор");
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.col(), 1);
  EXPECT_EQ(screen.fg(), 7);
  EXPECT_EQ(screen.bg(), 1);
  EXPECT_EQ(shell.runs.size(), withShell ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(NullOrFailing, InterpreterMissing, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "ShellFails" : "NoShell"; });

}  // namespace
}  // namespace tpd
