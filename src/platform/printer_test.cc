/*
 * Runs SpoolPrinter against a fake `lp` script, or none at all, and checks where the report ends
 * up: on the script's standard input, in a file, or nowhere. The fixture gives each test its own
 * folder tree and points PATH at it, so the real print queue is never reached. Tests collect text,
 * call close() and then read back the files left by the script or the printer. The last test
 * covers the default folder list through HOME and TMPDIR.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tpd {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, so a missing file shows up as a mismatch in
// the comparison.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A private PATH holding only the fake `lp` a test writes, and a folder for
// the saved reports; PATH is put back afterwards.
class SpoolPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/tpd-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(bin());
    fs::create_directory(reports());
    const char* path = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer from getenv.
    oldPath_ = path ? path : "";
    // With PATH narrowed to this folder, the fake scripts must call other programs by full path,
    // such as /bin/cat.
    setenv("PATH", bin().c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(root_);
  }

  fs::path bin() const { return root_ / "bin"; }
  fs::path reports() const { return root_ / "reports"; }

  // The fake `lp`: keeps its arguments and standard input, then `body`.
  void writeLp(const std::string& body) {
    fs::path lp = bin() / "lp";
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is run; Linux refuses to execute a file still open for writing. Streaming an fs::path puts
    // it in double quotes, which the shell needs if the path has spaces.
    std::ofstream(lp) << "#!/bin/sh\n"
                      << "echo \"$@\" > " << (root_ / "args") << "\n"
                      << body << "\n";
    chmod(lp.c_str(), 0755);
  }

  // Writes the report in fragments that must add up to exactly kReport; change the two together.
  static void writeReport(SpoolPrinter& p) {
    p.text("ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л=");
    p.text(" 380 ");  // numbers come formatted
    p.text("B");
    p.lineEnd();
    p.text(" ");
    p.lineEnd();
  }

  static constexpr char kReport[] = "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B\n \n";

  fs::path root_;
  std::string oldPath_;
};

TEST_F(SpoolPrinterTest, HandsTheTextToLpOnItsStandardInput) {
  writeLp("/bin/cat > " + (root_ / "stdin").string() + "\nexit 0");
  SpoolPrinter printer(std::chrono::seconds(10), {reports()});
  writeReport(printer);
  EXPECT_EQ(printer.close().kind, PrintOutcome::Kind::Printed);
  EXPECT_EQ(readAll(root_ / "stdin"), kReport);
  // Without arguments, echo writes just a newline.
  EXPECT_EQ(readAll(root_ / "args"), "\n");  // the default queue, no options
  EXPECT_TRUE(fs::is_empty(reports()));
}

struct Fallback {
  const char* name;
  const char* lp;  // the fake's body; none: no lp on PATH
};

class SpoolPrinterFallback : public SpoolPrinterTest,
                             public ::testing::WithParamInterface<Fallback> {};

TEST_P(SpoolPrinterFallback, SavesTheReportUnderAFreeName) {
  // With a null body no script is written, so starting `lp` itself fails.
  if (GetParam().lp) writeLp(GetParam().lp);
  // An earlier report is never overwritten.
  std::ofstream(reports() / "TPD-REPORT.TXT") << "earlier";

  // Short, because the hanging case has to use it up completely.
  SpoolPrinter printer(std::chrono::milliseconds(300), {reports()});
  writeReport(printer);
  auto started = std::chrono::steady_clock::now();
  PrintOutcome outcome = printer.close();
  auto took = std::chrono::steady_clock::now() - started;

  // Far below the 30 seconds of the hanging script's sleep, so passing shows that close() did not
  // wait for it to finish.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Saved);
  // The first name is taken, so the exclusive create fails and the numbering moves on to 2. The
  // full path is expected because the folder is not ".".
  EXPECT_EQ(outcome.savedAs, (reports() / "TPD-REPORT-2.TXT").string());
  EXPECT_EQ(readAll(reports() / "TPD-REPORT-2.TXT"), kReport);
  EXPECT_EQ(readAll(reports() / "TPD-REPORT.TXT"), "earlier");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoolPrinterFallback,
    ::testing::Values(Fallback{"no_lp", nullptr},
                      Fallback{"no_default_queue",
                               "/bin/cat > /dev/null\n"
                               "echo 'lp: Error - no default destination available.' >&2\n"
                               "exit 1"},
                      // Killed with the sleep it started when the time is up.
                      Fallback{"hanging", "/bin/sleep 30\nexit 0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpoolPrinterTest, AnLpThatStopsReadingDoesNotEndTheProgram) {
  // More than a pipe holds, to an lp that leaves at once: the write fails
  // with a broken pipe, which must come back as an error, not a signal.
  writeLp("exit 0");
  SpoolPrinter printer(std::chrono::seconds(10), {reports()});
  // Each line is 26 bytes in UTF-8, 25 of text and a newline, so the report comes to 520000 bytes
  // against the 64 KiB a Linux pipe holds by default.
  for (int i = 0; i < 20000; ++i) {
    printer.text("ПЕРЕЧЕНЬ СХЕМ");
    printer.lineEnd();
  }
  // The script exits with 0, yet the report must be saved: a successful exit does not count when
  // the text was not taken in full.
  EXPECT_EQ(printer.close().savedAs, (reports() / "TPD-REPORT.TXT").string());
  EXPECT_EQ(readAll(reports() / "TPD-REPORT.TXT"), printer.contents());
}

TEST_F(SpoolPrinterTest, AFolderThatTakesNoFileIsPassedForTheNextOne) {
  // There is no fake `lp` here, so printing fails and the folders are tried in order. Opening a
  // file in the missing one fails for a reason other than an existing name, which ends the
  // attempts there at once.
  SpoolPrinter printer(std::chrono::seconds(1), {root_ / "missing-folder", reports()});
  writeReport(printer);
  PrintOutcome outcome = printer.close();
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Saved);
  EXPECT_EQ(outcome.savedAs, (reports() / "TPD-REPORT.TXT").string());
  EXPECT_EQ(readAll(reports() / "TPD-REPORT.TXT"), kReport);
}

TEST_F(SpoolPrinterTest, SaysSoWhenTheReportCanNeitherBePrintedNorSaved) {
  SpoolPrinter printer(std::chrono::seconds(1), {root_ / "missing-folder", root_ / "missing-too"});
  writeReport(printer);
  EXPECT_EQ(printer.close().kind, PrintOutcome::Kind::Lost);
}

TEST(ReportFolders, TheCurrentTheHomeThenTheTemporaryFolder) {
  struct Case {
    const char* home;
    const char* tmpdir;
    std::vector<std::string> folders;
  };
  // The last row sets TMPDIR to an empty string, which must count as not set and give /tmp.
  const Case cases[] = {
      {"/home/u", "/var/tmp/u", {".", "/home/u", "/var/tmp/u"}},
      {"/home/u", nullptr, {".", "/home/u", "/tmp"}},
      {nullptr, "", {".", "/tmp"}},
  };
  const char* oldHome = std::getenv("HOME");
  const char* oldTmpdir = std::getenv("TMPDIR");
  // The values are copied before the loop changes the environment; afterwards the old pointers
  // serve only to tell whether a variable was set.
  const std::string home = oldHome ? oldHome : "", tmpdir = oldTmpdir ? oldTmpdir : "";
  for (const Case& c : cases) {
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    c.tmpdir ? setenv("TMPDIR", c.tmpdir, 1) : unsetenv("TMPDIR");
    // EXPECT rather than ASSERT, so a mismatch does not leave the function before the variables
    // are restored.
    EXPECT_EQ(defaultReportFolders(), c.folders) << (c.home ? c.home : "no HOME");
  }
  oldHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
  oldTmpdir ? setenv("TMPDIR", tmpdir.c_str(), 1) : unsetenv("TMPDIR");
}

}  // namespace
}  // namespace tpd
