#include "sequence/main_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "dialogue/program_end.h"
#include "ports/command_shell.h"
#include "testing/dialogue_harness.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// What the stage chain saw, one entry per variant.
struct ChainVisit {
  float C, Pi, FileMode, U1l, marker;
  CommandShell* shell;
};
std::vector<ChainVisit> g_visits;

Stage recordingStage(DesignState& s, StagePorts p) {
  g_visits.push_back({s.C, s.Pi, s.FileMode, s.U1l, s.Lurp, p.shell});
  s.Lurp += 1;  // a field that no later variant resets
  return {};
}

struct SequenceRun {
  explicit SequenceRun(std::string keys) : h(std::move(keys), &folder) { g_visits.clear(); }
  std::optional<PrintOutcome> go(CommandShell* shell = nullptr) {
    MainPorts ports{h.console, pictures, folder, printer, Stage{recordingStage}};
    ports.shell = shell;
    return runMainSequence(h.state, data, ports);
  }
  MemoryFolder folder;
  DialogueHarness h;
  RecordingPictures pictures;
  RecordingPrinter printer;
  InitialData data{};
};

const std::string kValues(kStandardKeys);

TEST(MainSequence, TitleAndCircuitListWithTheMarkAtRow22Column36) {
  SequenceRun r("x");  // the title's key, then the input ends at the circuit number
  EXPECT_THROW(r.go(), ProgramEnd);
  const Screen& s = r.h.console.screen();
  EXPECT_EQ(s.rowUtf8(3), std::string(16, ' ') + "       Перечень возможностей программы:");
  EXPECT_EQ(s.rowUtf8(5), std::string(16, ' ') + "С = 0  нулевая нереверсивная с трансформатором");
  EXPECT_EQ(s.rowUtf8(18), std::string(16, ' ') + "       встречно-паралл.сх. с раздельным управлением");
  EXPECT_EQ(s.rowUtf8(22), std::string(35, ' ') + "?");
  EXPECT_EQ(s.cell(22, 37).ch, U' ');
  EXPECT_EQ(s.row(), 22);
  EXPECT_EQ(s.col(), 38);
  EXPECT_THAT(r.h.transcript(), StartsWith("\f\n\n\n                      "
                                           " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д\n\f\n"));
}

TEST(MainSequence, TypedVariantWithRepeatedEntryAndSaveThenRepeatAndPrint) {
  // Variant 1: C = 9 (no drawing), load declined, entry, errors "Y", entry
  // again with U1l = 400, "N", save as A, repeat answers 0 and 1.
  // Variant 2: C = -1, load A, review, key, repeat 3 then 2, print 1.
  std::string keys = "t9\nN" + kValues + "Y" + "400" + kValues.substr(3) + "N" + "YA\nk" +
                     "0\n1\n" + "t-1\nYA\nk" + "3\n2\n1\n";
  SequenceRun r(keys);
  std::optional<PrintOutcome> outcome = r.go();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->kind, PrintOutcome::Kind::Printed);
  EXPECT_TRUE(r.h.keysUsedUp());
  ASSERT_EQ(g_visits.size(), 2u);
  EXPECT_EQ(g_visits[0].C, 9);
  EXPECT_EQ(g_visits[0].Pi, 3.14f);
  EXPECT_EQ(g_visits[0].FileMode, 2);  // saved
  EXPECT_EQ(g_visits[0].U1l, 400);
  EXPECT_EQ(g_visits[1].C, -1);
  EXPECT_EQ(g_visits[1].FileMode, 1);  // loaded
  EXPECT_EQ(g_visits[1].U1l, 400);     // loaded back from A.DAT
  EXPECT_EQ(g_visits[1].marker, 1);    // the first variant's field is kept
  ASSERT_EQ(r.folder.files.count("A.DAT"), 1u);
  EXPECT_THAT(r.folder.files["A.DAT"], StartsWith(" 400 \r\n 50 \r\n"));
  EXPECT_TRUE(r.printer.closed);
  EXPECT_EQ(r.printer.lines, 89);

  const std::string t = r.h.transcript();
  // The loaded variant goes from the review straight to the chain.
  const std::string review = "1.Параметры  силовой  сети :";
  ASSERT_THAT(t, HasSubstr(review));
  const std::string fromReview = t.substr(t.find(review));
  EXPECT_THAT(fromReview, Not(HasSubstr("Были ли ошибки")));
  EXPECT_THAT(fromReview, Not(HasSubstr("Сохранить")));
  EXPECT_THAT(
      t,
      HasSubstr("        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nЖелаете повторить расчет (1),нет(2)\n? 0\n"
                "Ошибка при вводе. Повторите ввод.\nЖелаете повторить расчет (1),нет(2)\n? 1\n"));
  EXPECT_THAT(
      t,
      HasSubstr("? 3\nОшибка при вводе. Повторите ввод.\nЖелаете повторить расчет (1),нет(2)\n? 2\n"
                "РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)\n? 1\n"));
}

TEST(MainSequence, AnswersTwoAndTwoEndWithoutPrinting) {
  SequenceRun r("t10\nN" + kValues + "N" + "N" + "2\n5\n2\n");
  EXPECT_FALSE(r.go());
  EXPECT_FALSE(r.printer.closed);
  EXPECT_EQ(r.printer.lines, 0);
  EXPECT_THAT(r.h.transcript(),
              HasSubstr("НЕТ (2)\n? 5\nОшибка при вводе. Повторите ввод.\nРЕЗУЛЬТАТЫ"));
}

TEST(MainSequence, DrawingSetsPiAndARepeatResetsIt) {
  // Variant 1 draws circuit 0 (one key for the drawing); variant 2 has C = 9.
  SequenceRun r("t0\nkN" + kValues + "NN1\n" + "t9\nN" + kValues + "NN2\n2\n");
  r.go();
  ASSERT_EQ(g_visits.size(), 2u);
  EXPECT_EQ(g_visits[0].Pi, 3.141583f);
  EXPECT_EQ(g_visits[0].FileMode, 0);  // neither loaded nor saved
  EXPECT_EQ(r.pictures.shown.size(), 1u);
  EXPECT_EQ(g_visits[1].Pi, 3.14f);
}

// The shell the tools start from reaches the stages with the chain.
TEST(MainSequence, TheStagesGetTheShellOfTheTools) {
  struct NoShell : CommandShell {
    bool run(const std::string&) override { return false; }
  } shell;
  for (CommandShell* given : {static_cast<CommandShell*>(&shell), static_cast<CommandShell*>(nullptr)}) {
    SequenceRun r("t9\nN" + kValues + "NN2\n2\n");
    r.go(given);
    ASSERT_EQ(g_visits.size(), 1u);
    EXPECT_EQ(g_visits[0].shell, given);
  }
}

TEST(MainSequence, TheVariantEndHookSeesEachFinishedVariantBeforeTheRepeatQuestion) {
  SequenceRun r("t9\nN" + kValues + "NN1\n" + "t10\nN" + kValues + "NN2\n2\n");
  std::vector<float> seen;
  MainPorts ports{r.h.console, r.pictures, r.folder, r.printer, Stage{recordingStage},
                  [&](const DesignState& s) {
                    seen.push_back(s.C);
                    r.h.console.printLine("hook");
                  }};
  runMainSequence(r.h.state, r.data, ports);
  EXPECT_EQ(seen, (std::vector<float>{9, 10}));
  const std::string t = r.h.transcript();
  std::size_t first = t.find("        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nhook\nЖелаете повторить расчет (1),нет(2)\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(t.find("ОКОНЧЕН\nhook\n", first + 1), std::string::npos);
}

// The document comes after the report was handed over, only when it is
// printed; its line follows the print answer on the screen.
TEST(MainSequence, TheReportPrintedHookComesAfterThePrinterOnlyWhenPrinting) {
  for (const char* answers : {"NN2\n1\n", "NN2\n2\n"}) {
    const bool printing = std::string(answers) == "NN2\n1\n";
    SCOPED_TRACE(answers);
    SequenceRun r("t10\nN" + kValues + answers);
    std::vector<std::string> events;
    MainPorts ports{r.h.console, r.pictures, r.folder, r.printer, Stage{recordingStage}, {},
                    [&](const DesignState& s) {
                      events.push_back(r.printer.closed ? "after close" : "before close");
                      events.push_back(std::to_string(static_cast<int>(s.C)));
                      return std::string("document line");
                    }};
    const std::optional<PrintOutcome> outcome = runMainSequence(r.h.state, r.data, ports);
    EXPECT_EQ(outcome.has_value(), printing);
    if (printing) {
      EXPECT_EQ(events, (std::vector<std::string>{"after close", "10"}));
      EXPECT_NE(r.h.transcript().find("НЕТ (2)\n? 1\ndocument line\n"), std::string::npos);
    } else {
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(r.h.transcript().find("document line"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tpd
