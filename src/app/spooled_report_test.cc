/*
 * Runs a one-line report through SpooledReport against an in-memory print queue and file system,
 * and checks where the text ends up. Each test sets what the fakes accept, writes the report in
 * pieces, closes it once and compares the outcome with the fakes' state. SpooledReport holds the
 * fakes by reference, so what close() did can be read from them afterwards.
 */
#include "app/spooled_report.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ports/files.h"
#include "ports/print_spooler.h"

namespace tpd {
namespace {

struct FakeSpooler : PrintSpooler {
  bool print(const std::string& text) override {
    // Recorded before the answer is given, so a refused report is also seen to have been offered.
    handed.push_back(text);
    return takes;
  }
  bool takes = true;
  std::vector<std::string> handed;
};

// Folders that exist take files; a file once there is never replaced.
struct FakeFiles : Files {
  // Refuses every write, so a report can only be kept through createNew, which does not overwrite.
  bool replace(const std::string&, std::string_view, std::string*) override { return false; }
  std::optional<std::string> read(const std::string& path) override {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  Created createNew(const std::string& path, std::string_view bytes) override {
    // The folder is what precedes the last slash: "./TPD-REPORT.TXT" gives ".". A doubled slash
    // leaves one at the end, "/home/u/", which matches no folder listed without it, so the file is
    // refused.
    if (!folders.count(path.substr(0, path.rfind('/')))) return Created::Failed;
    if (files.count(path)) return Created::Exists;
    files[path] = std::string(bytes);
    return Created::Yes;
  }
  void remove(const std::string& path) override { files.erase(path); }
  std::optional<std::string> makeScratchFolder(std::string*) override { return std::nullopt; }
  void removeScratchFolder(const std::string&) override {}
  std::set<std::string> folders;
  std::map<std::string, std::string> files;
};

void writeReport(ReportPrinter& p) {
  p.text("ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л=");
  p.text(" 380 ");
  p.text("B");
  p.lineEnd();
}
// Must equal the pieces of writeReport joined byte for byte; the final "\n" comes from lineEnd().
constexpr char kReport[] = "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B\n";

struct Case {
  const char* name;
  bool queueTakes;
  std::vector<std::string> existing;  // folders that take files
  std::vector<std::string> earlier;   // files already there
  PrintOutcome::Kind kind;
  std::string savedAs;  // and the file that then holds the report
};

class SpooledReportTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpooledReportTest, PrintedOrKeptInTheFirstFolderThatTakesIt) {
  const Case& c = GetParam();
  FakeSpooler spooler;
  spooler.takes = c.queueTakes;
  FakeFiles files;
  files.folders.insert(c.existing.begin(), c.existing.end());
  for (const std::string& f : c.earlier) files.files[f] = "earlier";
  SpooledReport printer(spooler, files, {".", "/home/u", "/tmp"});
  writeReport(printer);

  const PrintOutcome outcome = printer.close();
  // One entry means the pieces were joined and offered to the queue once, whether or not it took
  // them.
  ASSERT_EQ(spooler.handed, std::vector<std::string>{kReport});
  EXPECT_EQ(outcome.kind, c.kind);
  EXPECT_EQ(outcome.savedAs, c.savedAs);
  for (const std::string& f : c.earlier) EXPECT_EQ(files.files[f], "earlier") << f;
  const std::size_t kept = c.kind == PrintOutcome::Kind::Saved ? 1 : 0;
  // Exactly one new file when saved, none when printed or lost.
  EXPECT_EQ(files.files.size(), c.earlier.size() + kept);
  if (kept) {
    // The outcome gives a bare name for the current folder while the map is keyed by path:
    // "TPD-REPORT-3.TXT" is looked up as "./TPD-REPORT-3.TXT", "/tmp/TPD-REPORT.TXT" as it stands.
    const std::string path = c.savedAs.find('/') == std::string::npos ? "./" + c.savedAs : c.savedAs;
    EXPECT_EQ(files.files[path], kReport);
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpooledReportTest,
    ::testing::Values(
        Case{"the_queue_takes_it", true, {"."}, {}, PrintOutcome::Kind::Printed, ""},
        Case{"the_current_folder_by_name", false, {"."}, {}, PrintOutcome::Kind::Saved, "TPD-REPORT.TXT"},
        Case{"the_next_free_name",
             false,
             {"."},
             {"./TPD-REPORT.TXT", "./TPD-REPORT-2.TXT"},
             PrintOutcome::Kind::Saved,
             "TPD-REPORT-3.TXT"},
        Case{"a_folder_that_takes_none_is_passed", false, {"/tmp"}, {}, PrintOutcome::Kind::Saved,
             "/tmp/TPD-REPORT.TXT"},
        Case{"neither_printed_nor_saved", false, {}, {}, PrintOutcome::Kind::Lost, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// HOME=/home/u/ (a slash at the end) names the file without a doubled slash.
TEST(SpooledReport, AFolderEndingInASlashNamesThePathOnce) {
  FakeSpooler spooler;
  spooler.takes = false;
  FakeFiles files;
  files.folders.insert("/home/u");
  SpooledReport printer(spooler, files, {"/home/u/"});
  writeReport(printer);
  const PrintOutcome outcome = printer.close();
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Saved);
  EXPECT_EQ(outcome.savedAs, "/home/u/TPD-REPORT.TXT");
  EXPECT_EQ(files.files["/home/u/TPD-REPORT.TXT"], kReport);
}

// tpd --document TPD-REPORT.TXT: the report takes the next name, not the one
// the document is then written to.
TEST(SpooledReport, PassesOverANameTheRunWritesItself) {
  FakeSpooler spooler;
  spooler.takes = false;
  FakeFiles files;
  files.folders.insert(".");
  // The predicate is given the path with its folder, not the bare name. Number 1 is skipped before
  // any file is tried, and number 2 is created.
  SpooledReport printer(spooler, files, {"."}, [](const std::string& path) { return path == "./TPD-REPORT.TXT"; });
  writeReport(printer);
  const PrintOutcome outcome = printer.close();
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Saved);
  EXPECT_EQ(outcome.savedAs, "TPD-REPORT-2.TXT");
  // count() is used because operator[] would itself add the missing entry.
  EXPECT_EQ(files.files.count("./TPD-REPORT.TXT"), 0u);
  EXPECT_EQ(files.files["./TPD-REPORT-2.TXT"], kReport);
}

}  // namespace
}  // namespace tpd
