/*
 * Runs the whole program over stub platform objects and looks at the status, notice and error of
 * its result. One test throws from the key source to reach each catch block; the others play the
 * recorded keys of a full variant and vary the printer's outcome or the hooks' answers.
 * TestPlatform serves the tests without hooks; those with hooks build ProgramPlatform by hand, its
 * initializers in member order.
 */
#include "app/run_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "diagrams/circuit_diagram.h"
#include "dialogue/console.h"
#include "dialogue/key_script.h"
#include "dialogue/program_end.h"
#include "dialogue/transcript.h"
#include "ports/data_files.h"
#include "ports/directory.h"
#include "ports/report_printer.h"
#include "testing/drawn_transcript.h"

namespace tpd {
namespace {

struct NoPictures : PictureDisplay {
  void show(const Raster&) override {}
  void hide() override {}
};
// Serves as both ports, so the same object is passed twice: an empty folder, no readable file, and
// a refusal of each write.
struct NoFiles : Directory, DataFiles {
  std::optional<DirectoryListing> list(std::string_view) override { return DirectoryListing{}; }
  std::optional<std::string> read(const std::string&) override { return std::nullopt; }
  bool write(const std::string&, std::string_view) override { return false; }
};
struct FixedPrinter : ReportPrinter {
  explicit FixedPrinter(PrintOutcome o) : outcome(std::move(o)) {}
  void text(std::string_view) override {}
  void lineEnd() override {}
  PrintOutcome close() override { return outcome; }
  PrintOutcome outcome;
};

// The platform of a test: keys from `keys`, or a key source that throws.
struct TestPlatform {
  // Keeps a reference to the key source, which must outlive the platform.
  explicit TestPlatform(KeySource& source, PrintOutcome outcome = {}) : printer(std::move(outcome)), keys(source) {}
  ProgramResult run() {
    // Null means no shell, and the two hooks left out stay empty, so runProgram leaves their ports
    // unset.
    ProgramPlatform p{keys, display, pictures, files, files, nullptr, printer};
    return runProgram(p);
  }
  Display display;
  NoPictures pictures;
  NoFiles files;
  FixedPrinter printer;
  KeySource& keys;
};

template <typename E>
struct Throwing : KeySource {
  explicit Throwing(E e) : error(std::move(e)) {}
  // Throws a copy with the static type E, which picks the catch block in runProgram; the member
  // stays whole for another call.
  Key readKey() override { throw error; }
  E error;
};

TEST(RunProgram, WhateverEndsTheProgramComesBackAsItsResult) {
  Throwing<ProgramEnd> interrupted(ProgramEnd(ProgramEnd::Reason::Interrupted, "tpd: interrupted (SIGQUIT)", 3));
  Throwing<ProgramEnd> ended(ProgramEnd(ProgramEnd::Reason::InputEnded, "tpd: end of input"));
  Throwing<std::runtime_error> failed(std::runtime_error("no memory"));
  Throwing<int> unknown(7);
  // 131 is 128 plus 3, the number of SIGQUIT, as shells report it. The int matches neither typed
  // handler and lands in the catch-all.
  const struct {
    KeySource& keys;
    int status;
    const char* error;
  } cases[] = {
      {interrupted, 131, "tpd: interrupted (SIGQUIT)"},
      {ended, 3, "tpd: end of input"},
      {failed, 1, "tpd: no memory"},
      {unknown, 1, "tpd: unexpected failure"},
  };
  for (const auto& c : cases) {
    TestPlatform t(c.keys);
    const ProgramResult r = t.run();
    EXPECT_EQ(r.status, c.status) << c.error;
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.notice, "");
  }
}

// The whole variant of circuit 5, printed at the end.
std::string printedVariant() {
  std::ifstream in(TPD_TESTDATA "/variant-c5.keys", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string keys = s.str();
  // The recorded keys must end in "2" and a line feed: those two characters are cut off and "1"
  // with a line feed takes their place.
  return keys.substr(0, keys.size() - 2) + "1\n";  // the last answer, 2 to the print question, becomes 1
}

TEST(RunProgram, AReportThatWentNowhereEndsWithStatusOne) {
  // Results saved to a file instead of printed still count as a success; of these outcomes Lost
  // alone gives status 1.
  const struct {
    PrintOutcome outcome;
    int status;
    const char* notice;
  } cases[] = {
      {{PrintOutcome::Kind::Printed, {}}, 0, ""},
      {{PrintOutcome::Kind::Saved, "/tmp/TPD-REPORT.TXT"}, 0,
       "Принтер недоступен, результаты записаны в файл /tmp/TPD-REPORT.TXT"},
      {{PrintOutcome::Kind::Lost, {}}, 1, "Результаты не удалось ни распечатать, ни записать в файл"},
  };
  for (const auto& c : cases) {
    // A key script is used up by one run, so each row starts a new stream.
    std::istringstream in(printedVariant());
    KeyScript keys(in);
    TestPlatform t(keys, c.outcome);
    const ProgramResult r = t.run();
    EXPECT_EQ(r.status, c.status) << c.notice;
    EXPECT_EQ(r.notice, c.notice);
    EXPECT_EQ(r.error, "");
  }
}

// A file an option asked for that could not be written (the design file
// after a variant, the document after the report) ends a finished dialogue
// with status 1: the screen said so, and a script sees it too.
TEST(RunProgram, AFileAskedForAndNotWrittenEndsWithStatusOne) {
  // One failure of either kind is enough for status 1. The notice carries the document's line even
  // when the document failed.
  const struct {
    bool designKept, documentFailed;
    int status;
  } cases[] = {{true, false, 0}, {false, false, 1}, {true, true, 1}};
  for (const auto& c : cases) {
    std::istringstream in(printedVariant());
    KeyScript keys(in);
    Display display;
    NoPictures pictures;
    NoFiles files;
    FixedPrinter printer({PrintOutcome::Kind::Printed, {}});
    ProgramPlatform p{keys,
                      display,
                      pictures,
                      files,
                      files,
                      nullptr,
                      printer,
                      [&](const DesignState&, Console&) { return c.designKept; },
                      [&](const DesignState&) { return AddedLine{"the document's line", c.documentFailed}; }};
    const ProgramResult r = runProgram(p);
    EXPECT_EQ(r.status, c.status) << c.designKept << c.documentFailed;
    EXPECT_EQ(r.notice, "the document's line");
    EXPECT_EQ(r.error, "");
  }
}

// The document takes seconds: before it starts, the line that says so is on
// the screen and the screen has been drawn with it; the document's own line
// follows.
TEST(RunProgram, TheDocumentIsAnnouncedAndTheScreenDrawnBeforeItStarts) {
  std::istringstream in(printedVariant());
  KeyScript keys(in);
  std::ostringstream out;
  DrawnTranscript display(out);
  NoPictures pictures;
  NoFiles files;
  FixedPrinter printer({PrintOutcome::Kind::Printed, {}});
  // Snapshots taken inside the document hook: the text written and how much of it was drawn at the
  // moment the document would start.
  std::string written;
  std::size_t drawn = 0;
  ProgramPlatform p{keys, display, pictures, files, files, nullptr, printer, {}, [&](const DesignState&) {
                      written = out.str();
                      drawn = display.drawnUpTo;
                      return AddedLine{"Документ записан в файл doc.pdf"};
                    }};
  const ProgramResult r = runProgram(p);
  const std::string announced = "? 1\nИдет подготовка документа…\n";
  // Must stop the test when it fails: with a shorter text the unsigned difference below would wrap
  // round and substr would throw.
  ASSERT_GE(written.size(), announced.size());
  EXPECT_EQ(written.substr(written.size() - announced.size()), announced);
  // Equality means nothing was written after the last drawing, so the announcement was on the
  // screen when the hook ran.
  EXPECT_EQ(drawn, written.size());
  EXPECT_EQ(out.str().substr(written.size()), "Документ записан в файл doc.pdf\n");
  EXPECT_EQ(r.notice, "Документ записан в файл doc.pdf");
}

}  // namespace
}  // namespace tpd
