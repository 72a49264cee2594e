#include "platform/spooler.h"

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

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A private PATH holding only the fake `lp` a test writes, and a folder for
// the saved reports; PATH is put back afterwards.
class LpSpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tpd-printer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(bin());
    fs::create_directory(reports());
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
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
    std::ofstream(lp) << "#!/bin/sh\n"
                      << "echo \"$@\" > " << (root_ / "args") << "\n"
                      << body << "\n";
    chmod(lp.c_str(), 0755);
  }

  static constexpr char kReport[] = "ЛИНЕЙНОЕ НАПРЯЖЕНИЕ СЕТИ                    U1л= 380 B\n \n";

  fs::path root_;
  std::string oldPath_;
};

TEST_F(LpSpoolerTest, HandsTheTextToLpOnItsStandardInput) {
  writeLp("/bin/cat > " + (root_ / "stdin").string() + "\nexit 0");
  LpSpooler spooler(std::chrono::seconds(10));
  EXPECT_TRUE(spooler.print(kReport));
  EXPECT_EQ(readAll(root_ / "stdin"), kReport);
  EXPECT_EQ(readAll(root_ / "args"), "\n");  // the default queue, no options
}

struct Refusal {
  const char* name;
  const char* lp;  // the fake's body; none: no lp on PATH
};

class LpSpoolerRefusal : public LpSpoolerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LpSpoolerRefusal, SaysNoInTime) {
  if (GetParam().lp) writeLp(GetParam().lp);
  LpSpooler spooler(std::chrono::milliseconds(300));
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(spooler.print(kReport));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LpSpoolerRefusal,
    ::testing::Values(Refusal{"no_lp", nullptr},
                      Refusal{"no_default_queue",
                              "/bin/cat > /dev/null\n"
                              "echo 'lp: Error - no default destination available.' >&2\n"
                              "exit 1"},
                      // Ended with the sleep it started when the time is up.
                      Refusal{"hanging", "/bin/sleep 30\nexit 0"}),
    [](const auto& p) { return std::string(p.param.name); });

// More than a pipe holds, to an lp that leaves at once: the write fails with
// a broken pipe, which must come back as a refusal, not a signal.
TEST_F(LpSpoolerTest, AnLpThatStopsReadingDoesNotEndTheProgram) {
  writeLp("exit 0");
  LpSpooler spooler(std::chrono::seconds(10));
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "ПЕРЕЧЕНЬ СХЕМ\n";
  EXPECT_FALSE(spooler.print(big));
}

TEST(ReportFolders, TheCurrentTheHomeThenTheTemporaryFolder) {
  struct Case {
    const char* home;
    const char* tmpdir;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {"/home/u", "/var/tmp/u", {".", "/home/u", "/var/tmp/u"}},
      {"/home/u", nullptr, {".", "/home/u", "/tmp"}},
      {nullptr, "", {".", "/tmp"}},
  };
  const char* oldHome = std::getenv("HOME");
  const char* oldTmpdir = std::getenv("TMPDIR");
  const std::string home = oldHome ? oldHome : "", tmpdir = oldTmpdir ? oldTmpdir : "";
  for (const Case& c : cases) {
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    c.tmpdir ? setenv("TMPDIR", c.tmpdir, 1) : unsetenv("TMPDIR");
    EXPECT_EQ(defaultReportFolders(), c.folders) << (c.home ? c.home : "no HOME");
  }
  oldHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
  oldTmpdir ? setenv("TMPDIR", tmpdir.c_str(), 1) : unsetenv("TMPDIR");
}

}  // namespace
}  // namespace tpd
