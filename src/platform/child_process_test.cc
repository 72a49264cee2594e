#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace tpd {
namespace {

// pread starts at offset 0, though the child's writes moved the offset shared with this
// descriptor.
std::string readBack(int fd) {
  char buf[256];
  const ssize_t n = pread(fd, buf, sizeof buf, 0);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Arguments reach the child as they are: no shell reads them on the way.
TEST(ChildProcessTest, ArgumentsInputAndErrorsAsTheyAre) {
  const int errors = memfd_create("errors", MFD_CLOEXEC);
  ASSERT_GE(errors, 0);
  const std::string tricky = "a b;$(echo x)'\"*";
  EXPECT_TRUE(runChild({"/bin/sh", {"-c", "printf '%s|' \"$1\" >&2; cat >&2", "sh", tricky}, "in", errors},
                       std::chrono::seconds(10))
                  .ok());
  EXPECT_EQ(readBack(errors), tricky + "|in");
  ::close(errors);
}

// How a child ended, told apart; a child over its time is asked to end
// (SIGTERM) and ended (SIGKILL) when it does not, with its whole group.
TEST(ChildProcessTest, HowItEnded) {
  using K = ChildEnd::Kind;
  struct Case {
    ChildRun run;
    K kind;
    int code;
  };
  const Case cases[] = {
      {{"/bin/sh", {"-c", "exit 3"}}, K::Exited, 3},
      {{"/nonexistent/program"}, K::NotStarted, ENOENT},
      {{"/bin/sh", {"-c", "kill -SEGV $$"}}, K::Killed, SIGSEGV},
      {{"/bin/sleep", {"30"}}, K::TimedOut, 0},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const ChildEnd end = runChild(c.run, std::chrono::milliseconds(300));
    EXPECT_EQ(end.kind, c.kind) << c.run.program;
    EXPECT_EQ(end.code, c.code) << c.run.program;
    EXPECT_FALSE(end.ok());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

// A child that cleans up on SIGTERM is given the time to; one that ignores
// it is killed after the grace time, with what it started.
TEST(ChildProcessTest, EndedGentlyThenForcibly) {
  char folder[] = "/tmp/tpd-child-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string mark = std::string(folder) + "/mark", grandchild = std::string(folder) + "/grandchild";
  // The shell removes its mark when asked to end.
  const ChildEnd gentle = runChild({"/bin/sh", {"-c", "touch \"$1\"; trap 'rm -f \"$1\"; exit 143' TERM; "
                                                     "while :; do sleep 0.05; done", "sh", mark}},
                                   std::chrono::milliseconds(500));
  EXPECT_EQ(gentle.kind, ChildEnd::Kind::TimedOut);
  EXPECT_NE(access(mark.c_str(), F_OK), 0) << "the child could not clean up";

  // This one ignores SIGTERM; its background sleep would write a file later.
  const auto start = std::chrono::steady_clock::now();
  const ChildEnd stubborn = runChild(
      {"/bin/sh", {"-c", "trap '' TERM; (sleep 3; touch \"$1\") & while :; do sleep 0.05; done", "sh", grandchild}},
      std::chrono::milliseconds(300));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(stubborn.kind, ChildEnd::Kind::TimedOut);
  EXPECT_GE(took, kGraceTime);
  EXPECT_LT(took, kGraceTime + std::chrono::seconds(2));
  sleep(3);
  EXPECT_NE(access(grandchild.c_str(), F_OK), 0) << "the group outlived the child";
  rmdir(folder);
}

}  // namespace
}  // namespace tpd
