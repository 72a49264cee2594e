/*
 * Runs real programs through runChild and checks its result, with an in-memory file collecting the
 * child's standard error in the first test.
 */
#include "platform/child_process.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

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
  // The word sh becomes $0, so tricky is $1; cat then adds the piped input after the bar.
  EXPECT_TRUE(runChild({"/bin/sh", {"-c", "printf '%s|' \"$1\" >&2; cat >&2", "sh", tricky}, "in", errors},
                       std::chrono::seconds(10)));
  EXPECT_EQ(readBack(errors), tricky + "|in");
  ::close(errors);
}

TEST(ChildProcessTest, FailureMissingProgramAndTimeout) {
  const auto ten = std::chrono::seconds(10);
  EXPECT_FALSE(runChild({"/bin/sh", {"-c", "exit 3"}}, ten));
  EXPECT_FALSE(runChild({"/nonexistent/program"}, ten));
  const auto start = std::chrono::steady_clock::now();
  // The 5 s bound shows that the 30 s sleep was cut short.
  EXPECT_FALSE(runChild({"/bin/sleep", {"30"}}, std::chrono::milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tpd
