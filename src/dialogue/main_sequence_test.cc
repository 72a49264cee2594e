#include "dialogue/main_sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "datafile/data_files.h"
#include "diagrams/circuit_diagram.h"
#include "dialogue/dialogue_harness.h"
#include "dialogue/directory.h"
#include "dialogue/program_end.h"
#include "report/report_printer.h"

namespace tpd {
namespace {

struct NoPictures : PictureDisplay {
  void show(const Raster&) override { ++shown; }
  void hide() override {}
  int shown = 0;
};

// Files live in a map, so a variant saved earlier in a run can be loaded by a later one.
struct MemoryFiles : DataFiles {
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& name, std::string_view bytes) override {
    files[name] = std::string(bytes);
    return true;
  }
  std::map<std::string, std::string> files;
};

// Gathers the report as text and counts its line ends. The closed flag tells a finished report
// from one that was not printed, and the default outcome returned by close() counts as printed.
struct PaperPrinter : ReportPrinter {
  void text(std::string_view t) override { page += t; }
  void lineEnd() override { page += "\n"; ++lines; }
  PrintOutcome close() override {
    closed = true;
    return {};
  }
  std::string page;
  int lines = 0;
  bool closed = false;
};

// What the stage chain saw, one entry per variant.
struct ChainVisit {
  float C, Pi, U1l, marker;
};
// Global because recordingStage is a plain function and can carry no state of its own.
std::vector<ChainVisit> g_visits;

Stage recordingStage(DesignState& s, Console&) {
  // Recorded before Lurp is raised, so the first variant shows marker 0 and the second shows 1 if
  // the state was kept between them.
  g_visits.push_back({s.C, s.Pi, s.U1l, s.Lurp});
  s.Lurp += 1;  // a field that no later variant resets
  return {};
}

struct EmptyFolder : Directory {
  std::optional<DirectoryListing> list(std::string_view) override { return DirectoryListing{}; }
};

struct SequenceRun {
  // Clears the visits of the test before, which would otherwise be counted here.
  explicit SequenceRun(std::string keys) : h(std::move(keys), &folder) { g_visits.clear(); }
  std::optional<PrintOutcome> go() {
    MainPorts ports{h.console, pictures, files, printer, Stage{recordingStage}};
    return runMainSequence(h.state, data, ports);
  }
  EmptyFolder folder;
  DialogueHarness h;
  NoPictures pictures;
  MemoryFiles files;
  PaperPrinter printer;
  InitialData data{};
};

// The first value has three digits; a test relies on that to put another in its place.
const std::string kValues = "380\n50\n10\n5.5\n30\n1000\n220\n2\n1\n.5\n6\n.01\n3\n.1\n10\n3\n50\n";

TEST(MainSequence, TitleAndCircuitListWithTheMarkAtRow22Column36) {
  SequenceRun r("x");  // the title's key, then the input ends at the circuit number
  // Running out of keys stops the sequence at the circuit question, which leaves the screen just
  // as the user would see it there.
  EXPECT_THROW(r.go(), ProgramEnd);
  const Screen& s = r.h.console.screen();
  EXPECT_EQ(s.rowUtf8(3), std::string(16, ' ') + "       Перечень возможностей программы:");
  EXPECT_EQ(s.rowUtf8(5), std::string(16, ' ') + "С = 0  нулевая нереверсивная с трансформатором");
  EXPECT_EQ(s.rowUtf8(18), std::string(16, ' ') + "       встречно-паралл.сх. с раздельным управлением");
  EXPECT_EQ(s.rowUtf8(22), std::string(35, ' ') + "?");
  EXPECT_EQ(s.cell(22, 37).ch, U' ');
  EXPECT_EQ(s.row(), 22);
  // The mark is "? ", two characters from column 36, so typing starts at column 38.
  EXPECT_EQ(s.col(), 38);
  EXPECT_EQ(r.h.transcript().rfind("\f\n\n\n                      " " ПРОГРАММА  РАСЧЕТА  СИЛОВОЙ  СХЕМЫ  ТП-Д\n\f\n", 0), 0u);
}

TEST(MainSequence, TypedVariantWithRepeatedEntryAndSaveThenRepeatAndPrint) {
  // Variant 1: C = 9 (no drawing), load declined, entry, errors "Y", entry
  // again with U1l = 400, "N", save as A, repeat answers 0 and 1.
  // Variant 2: C = -1, load A, review, key, repeat 3 then 2, print 1.
  std::string keys = "t9\nN" + kValues + "Y" + "400" + kValues.substr(3) + "N" + "YA\nk" +
                     "0\n1\n" + "t-1\nYA\nk" + "3\n2\n1\n";
  // In the second entry substr(3) cuts "380" but keeps its line end, so "400" becomes the first of
  // the 17 answers.
  SequenceRun r(keys);
  std::optional<PrintOutcome> outcome = r.go();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->kind, PrintOutcome::Kind::Printed);
  EXPECT_TRUE(r.h.keysUsedUp());
  // Stops the test here on a wrong count, since the lines below index both visits.
  ASSERT_EQ(g_visits.size(), 2u);
  EXPECT_EQ(g_visits[0].C, 9);
  EXPECT_EQ(g_visits[0].Pi, 3.14f);
  EXPECT_EQ(g_visits[0].U1l, 400);
  EXPECT_EQ(g_visits[1].C, -1);
  EXPECT_EQ(g_visits[1].U1l, 400);     // loaded back from A.DAT
  EXPECT_EQ(g_visits[1].marker, 1);    // the first variant's field is kept
  ASSERT_EQ(r.files.files.count("A.DAT"), 1u);
  // In the file each number keeps the blanks of the number format and ends with CR LF.
  EXPECT_EQ(r.files.files["A.DAT"].rfind(" 400 \r\n 50 \r\n", 0), 0u);
  EXPECT_TRUE(r.printer.closed);
  EXPECT_EQ(r.printer.lines, 89);

  const std::string t = r.h.transcript();
  // The loaded variant goes from the review straight to the chain.
  std::size_t review = t.find("1.Параметры  силовой  сети :");
  // The review heading has a blank before its colon and the entry heading has none, so this
  // position lies in the second variant. Neither the errors question nor the save question may
  // follow it.
  ASSERT_NE(review, std::string::npos);
  EXPECT_EQ(t.find("Были ли ошибки", review), std::string::npos);
  EXPECT_EQ(t.find("Сохранить", review), std::string::npos);
  EXPECT_NE(t.find("        ВАРИАНТ РАСЧЕТА ОКОНЧЕН\nЖелаете повторить расчет (1),нет(2)\n? 0\n"
                   "Ошибка при вводе. Повторите ввод.\nЖелаете повторить расчет (1),нет(2)\n? 1\n"),
            std::string::npos);
  EXPECT_NE(t.find("? 3\nОшибка при вводе. Повторите ввод.\nЖелаете повторить расчет (1),нет(2)\n? 2\n"
                   "РЕЗУЛЬТАТЫ РАСПЕЧАТАТЬ (1), НЕТ (2)\n? 1\n"),
            std::string::npos);
}

TEST(MainSequence, AnswersTwoAndTwoEndWithoutPrinting) {
  // After the values, the two N answer the errors and save questions. Then 2 declines a repeat, 5
  // is refused, and the last 2 declines printing.
  SequenceRun r("t10\nN" + kValues + "N" + "N" + "2\n5\n2\n");
  // An empty result means that no report was asked for, which differs from a printer outcome.
  EXPECT_FALSE(r.go());
  EXPECT_FALSE(r.printer.closed);
  EXPECT_EQ(r.printer.lines, 0);
  EXPECT_NE(r.h.transcript().find("НЕТ (2)\n? 5\nОшибка при вводе. Повторите ввод.\nРЕЗУЛЬТАТЫ"),
            std::string::npos);
}

TEST(MainSequence, DrawingSetsPiAndARepeatResetsIt) {
  // Variant 1 draws circuit 0 (one key for the drawing); variant 2 has C = 9.
  SequenceRun r("t0\nkN" + kValues + "NN1\n" + "t9\nN" + kValues + "NN2\n2\n");
  r.go();
  ASSERT_EQ(g_visits.size(), 2u);
  // The drawing leaves its own value in Pi. The next variant has no drawing and must start from
  // 3.14 again, although other fields of the state carry over.
  EXPECT_EQ(g_visits[0].Pi, 3.141583f);
  EXPECT_EQ(r.pictures.shown, 1);
  EXPECT_EQ(g_visits[1].Pi, 3.14f);
}

TEST(MainSequence, TheVariantEndHookSeesEachFinishedVariantBeforeTheRepeatQuestion) {
  SequenceRun r("t9\nN" + kValues + "NN1\n" + "t10\nN" + kValues + "NN2\n2\n");
  std::vector<float> seen;
  // The ports are built here because go() passes no hooks. The hook writes a line to the console,
  // so its place in the transcript shows when it ran.
  MainPorts ports{r.h.console, r.pictures, r.files, r.printer, Stage{recordingStage},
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
  // Both scripts differ only in the last answer, 1 to print and 2 not to.
  for (const char* answers : {"NN2\n1\n", "NN2\n2\n"}) {
    const bool printing = std::string(answers) == "NN2\n1\n";
    SCOPED_TRACE(answers);
    SequenceRun r("t10\nN" + kValues + answers);
    std::vector<std::string> events;
    // The empty braces leave the variant-end hook unset, so that the next argument is the report
    // hook.
    MainPorts ports{r.h.console, r.pictures, r.files, r.printer, Stage{recordingStage}, {},
                    [&](const DesignState& s) {
                      // The flag is read at the moment of the call, which proves the order: the
                      // printer was closed first.
                      events.push_back(r.printer.closed ? "after close" : "before close");
                      events.push_back(std::to_string(static_cast<int>(s.C)));
                      return std::string("document line");
                    }};
    const std::optional<PrintOutcome> outcome = runMainSequence(r.h.state, r.data, ports);
    EXPECT_EQ(outcome.has_value(), printing);
    if (printing) {
      EXPECT_EQ(events, (std::vector<std::string>{"after close", "10"}));
      // The text returned by the hook appears as a line of its own right after the answer.
      EXPECT_NE(r.h.transcript().find("НЕТ (2)\n? 1\ndocument line\n"), std::string::npos);
    } else {
      // Without printing the hook is not called at all, so neither an event nor its line may
      // exist.
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(r.h.transcript().find("document line"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace tpd
