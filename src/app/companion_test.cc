/*
 * Checks the text a failed companion leaves on the screen, first from companionFailure itself,
 * then through the hook that ends a variant and through writeDesignDocument. Neither fake starts a
 * process or touches the disk: ScratchFiles keeps files in a map and lists the folders made and
 * removed, and ScriptedCompanions records each run and hands back a preset end. Both parameterized
 * tests set up these fakes from their row, make one call, then compare the text, the folders and
 * the arguments of the first run.
 */
#include "app/companion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_program.h"
#include "app/variant_end.h"
#include "dialogue/key_script.h"
#include "dialogue/transcript.h"
#include "ports/files.h"
#include "testing/drawn_transcript.h"
#include "testing/fakes.h"
#include "verify/design_fixture.h"

namespace tpd {
namespace {

// The 120 seconds come back in the expected TimedOut line. The bare name must not stand in for the
// program there, since each end below carries its own path.
const CompanionRun kRun{"tpd-report", {}, std::chrono::seconds(120)};

CompanionEnd ended(CompanionEnd::Kind kind, int code, std::string errorLine = {}) {
  return {kind, code, "/opt/tpd/tpd-report", std::move(errorLine)};
}

// Each way a companion ends gives one line that names the cause.
TEST(CompanionFailure, NamesTheCause) {
  using K = CompanionEnd::Kind;
  struct Case {
    CompanionEnd end;
    std::string line;
  };
  // Success is decided before the error line is looked at, so Exited 0 with a warning gives an
  // empty line. Exit 2 quotes its error line, exit 1 without one gets the sentence with the code,
  // and TimedOut drops the half line it was given.
  const Case cases[] = {
      {ended(K::Exited, 0), ""},
      {ended(K::Exited, 0, "warning: ignored"), ""},
      {ended(K::Exited, 2, "tpd-report: D.json: field \"Lpr\" is missing"), "tpd-report: D.json: field \"Lpr\" is missing"},
      {ended(K::Exited, 1), "/opt/tpd/tpd-report завершилась с кодом 1"},
      {ended(K::NotStarted, ENOENT), "/opt/tpd/tpd-report: No such file or directory"},
      {ended(K::NotStarted, EACCES), "/opt/tpd/tpd-report: Permission denied"},
      {ended(K::TimedOut, 0, "half a line of progress"), "/opt/tpd/tpd-report не закончила работу за 120 с"},
      {ended(K::Killed, 9), "/opt/tpd/tpd-report прервана сигналом 9"},
      {ended(K::Killed, 6, "terminate called after throwing"), "terminate called after throwing"},
  };
  for (const Case& c : cases) EXPECT_EQ(companionFailure(c.end, kRun), c.line) << c.line;
}

// The scratch folders it made, the files in them, and what was removed.
struct ScratchFiles : Files {
  bool replace(const std::string& path, std::string_view bytes, std::string* reason) override {
    if (!full) {
      files[path] = std::string(bytes);
      return true;
    }
    *reason = "No space left on device";
    return false;
  }
  std::optional<std::string> read(const std::string& path) override {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  Created createNew(const std::string&, std::string_view) override { return Created::Failed; }
  void remove(const std::string& path) override { files.erase(path); }
  // On failure nothing is added to made, so the comparison of removed with made holds with both
  // lists empty.
  std::optional<std::string> makeScratchFolder(std::string* reason) override {
    if (!tmpdir) {
      *reason = "/nonexistent: No such file or directory";
      return std::nullopt;
    }
    // Numbered by the folders made so far: the first is /tmp/tpd-0, the path the expected
    // arguments spell out.
    made.push_back("/tmp/tpd-" + std::to_string(made.size()));
    return made.back();
  }
  // Records the path and leaves the files map alone, so a folder removed twice or not at all shows
  // as a difference from made.
  void removeScratchFolder(const std::string& path) override { removed.push_back(path); }
  bool tmpdir = true, full = false;
  std::map<std::string, std::string> files;
  std::vector<std::string> made, removed;
};

// Ends every run as told and keeps what it was asked to run.
struct ScriptedCompanions : CompanionPrograms {
  CompanionEnd run(const CompanionRun& r) override {
    if (started) started();
    runs.push_back(r);
    CompanionEnd e = end;
    // Overwrites what the row gave: a row can leave program empty and its line still names
    // /opt/tpd/tpd-verify.
    e.program = "/opt/tpd/" + r.name;
    return e;
  }
  CompanionEnd end{CompanionEnd::Kind::Exited, 0};
  std::vector<CompanionRun> runs;
  std::function<void()> started = {};
};

// An empty designFile means none was asked for; the design then reaches the check through the
// scratch folder.
struct VariantEndCase {
  const char* name;
  std::string designFile;
  bool tmpdir;
  CompanionEnd end;
  std::string lines;  // what the hook writes after the variant's end
  bool full = false;  // no file can be written
  bool kept = true;   // the hook's answer: the design file is written, or none was asked for
};

class VariantEndTest : public ::testing::TestWithParam<VariantEndCase> {};

TEST_P(VariantEndTest, SaysOnceWhatFailedAndLeavesNoScratchFolder) {
  const VariantEndCase& c = GetParam();
  ScratchFiles files;
  files.tmpdir = c.tmpdir;
  ScriptedCompanions programs;
  programs.end = c.end;
  RecordingPictures pictures;
  std::istringstream noKeys;
  KeyScript keys(noKeys);
  std::ostringstream out;
  DrawnTranscript display(out);
  Console console(keys, display);
  // While the check runs, the screen shows all that was written before it.
  programs.started = [&] { EXPECT_EQ(display.drawnUpTo, out.str().size()); };
  files.full = c.full;
  EXPECT_EQ(variantEndHook(c.designFile, true, {files, programs, pictures})(finishedDesign(5), console), c.kept);

  EXPECT_EQ(out.str(), c.lines);
  // Compares paths and order, so each folder must be removed exactly once, after a failed check
  // too.
  EXPECT_EQ(files.removed, files.made);
  // The rows without a temporary folder or with a full disk fail before the check starts; they
  // record no run and skip this block.
  if (!programs.runs.empty()) {
    const std::vector<std::string>& args = programs.runs[0].args;
    EXPECT_EQ(programs.runs[0].name, "tpd-verify");
    // The design file is the last argument: the user's own when it was named, else the copy in the
    // first scratch folder.
    EXPECT_EQ(args.back(), c.designFile.empty() ? "/tmp/tpd-0/design.json" : c.designFile);
  }
}

// The rows with an empty end never reach the companion, so their text has no line announcing the
// check. kept tells of the design file alone: a check that hangs or fails leaves it true, and the
// full disk turns it false because out.json was not written, with one line for each failed write.
// Exited 0 still counts as a failed check when no result came back. The row names become test
// names, for which GoogleTest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantEndTest,
    ::testing::Values(
        VariantEndCase{"no_temporary_folder_said_once_without_a_file_name", "", false, {},
                       "проверка моделированием не удалась: нет временной папки: "
                       "/nonexistent: No such file or directory\n"},
        VariantEndCase{"no_temporary_folder_with_a_design_file",
                       "out.json",
                       false,
                       {},
                       "проверка моделированием не удалась: нет временной папки: "
                       "/nonexistent: No such file or directory\n"},
        VariantEndCase{"a_hanging_check_is_named",
                       "",
                       true,
                       {CompanionEnd::Kind::TimedOut, 0},
                       "Идет проверка моделированием…\n"
                       "проверка моделированием не удалась: /opt/tpd/tpd-verify не закончила работу за 120 с\n"},
        VariantEndCase{"its_own_line_is_quoted",
                       "out.json",
                       true,
                       {CompanionEnd::Kind::Exited, 1, "", "tpd-verify: cannot load the ngspice library"},
                       "Идет проверка моделированием…\n"
                       "проверка моделированием не удалась: tpd-verify: cannot load the ngspice library\n"},
        VariantEndCase{"a_full_disk_loses_the_design_file",
                       "out.json",
                       true,
                       {},
                       "не удалось записать out.json: No space left on device\n"
                       "проверка моделированием не удалась: /tmp: No space left on device\n",
                       true,
                       false},
        VariantEndCase{"no_result_handed_back",
                       "",
                       true,
                       {CompanionEnd::Kind::Exited, 0},
                       "Идет проверка моделированием…\n"
                       "проверка моделированием не удалась: tpd-verify не вернула результата\n"}),
    [](const auto& p) { return std::string(p.param.name); });

struct DocumentCase {
  const char* name;
  bool tmpdir;
  CompanionEnd end;
  std::string line;
  bool noCircuit = false;  // Iс.мин = 0: no circuit to check
  bool full = false;       // no file can be written
};

class DocumentProgramTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentProgramTest, TheLineNamesTheFileOrTheCause) {
  const DocumentCase& c = GetParam();
  ScratchFiles files;
  files.tmpdir = c.tmpdir;
  files.full = c.full;
  ScriptedCompanions programs;
  programs.end = c.end;
  DesignState design = finishedDesign(5);
  // A zero Ismin makes circuitFromDesign refuse the design before a folder is made, so the row's
  // Exited 2 is never used and both folder lists stay empty.
  if (c.noCircuit) design.Ismin = 0;
  const AddedLine added = writeDesignDocument(design, "doc.pdf", true, files, programs);
  EXPECT_EQ(added.line, c.line);
  // The row's name decides the expected flag, so a second successful row needs this line changed
  // too.
  EXPECT_EQ(added.failed, std::string_view(c.name) != "written");
  EXPECT_EQ(files.removed, files.made);
  if (!programs.runs.empty()) {
    // The default inscription adds no options; --verify goes in front of --, behind which both
    // names are read as files.
    const std::vector<std::string> args = {"--verify", "--", "/tmp/tpd-0/design.json", "doc.pdf"};
    EXPECT_EQ(programs.runs[0].args, args);
    EXPECT_EQ(programs.runs[0].name, "tpd-report");
  }
}

// A failure puts its cause in brackets after the PDF's name, whether it came from the circuit, the
// scratch folder or the companion.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentProgramTest,
    ::testing::Values(
        DocumentCase{"written", true, {CompanionEnd::Kind::Exited, 0}, "Документ записан в файл doc.pdf"},
        DocumentCase{"missing", true, {CompanionEnd::Kind::NotStarted, ENOENT},
                     "Документ не удалось записать в файл doc.pdf (/opt/tpd/tpd-report: No such file or directory)"},
        DocumentCase{"hanging", true, {CompanionEnd::Kind::TimedOut, 0},
                     "Документ не удалось записать в файл doc.pdf (/opt/tpd/tpd-report не закончила работу за 120 с)"},
        DocumentCase{"no_temporary_folder", false, {},
                     "Документ не удалось записать в файл doc.pdf (нет временной папки: "
                     "/nonexistent: No such file or directory)"},
        // The temporary folder is named: the PDF's own folder may well have room.
        DocumentCase{"full_temporary_folder", true, {},
                     "Документ не удалось записать в файл doc.pdf (/tmp: No space left on device)", false, true},
        DocumentCase{"no_circuit_to_check", true, {CompanionEnd::Kind::Exited, 2},
                     "Документ не удалось записать в файл doc.pdf (проверка моделированием невозможна: "
                     "поле \"Ismin\" должно быть больше нуля, а оно равно 0)",
                     true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tpd
