#include "platform/simulation/jobs_in_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace tpd {
namespace {

TEST(JobsInProcesses, EachJobRunsInAProcessOfItsOwnAndHandsBackItsResult) {
  JobsInProcesses jobs(std::chrono::seconds(20));
  const pid_t parent = getpid();
  int touched = 0;
  const std::string large(1 << 20, 'x');  // more than a pipe holds at once
  const std::vector<std::optional<std::string>> got = jobs.run({
      [&] { return std::to_string(getpid() != parent); },
      [&] { ++touched; return large; },
      [] { return std::string(); },
  });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "1");
  EXPECT_EQ(got[1], large);
  EXPECT_EQ(got[2], "");
  EXPECT_EQ(touched, 0);  // the child's memory is its own
}

TEST(JobsInProcesses, AJobThatCrashesThrowsOrOutlastsTheLimitGivesNothing) {
  JobsInProcesses jobs(std::chrono::milliseconds(500));
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::optional<std::string>> got = jobs.run({
      [] { std::abort(); return std::string("never"); },
      [] { throw 1; return std::string("never"); },
      [] { std::this_thread::sleep_for(std::chrono::seconds(30)); return std::string("late"); },
      [] { return std::string("fine"); },
  });
  ASSERT_EQ(got.size(), 4u);
  EXPECT_FALSE(got[0]);
  EXPECT_FALSE(got[1]);
  EXPECT_FALSE(got[2]);
  EXPECT_EQ(got[3], "fine");
  // The sleeper was ended at the limit (SIGTERM ends a sleep at once).
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// tpd-verify --time-limit takes any positive number of seconds, "inf" and
// 1e10 too: more time than the clock counts is no limit, not an overflow.
TEST(JobsInProcesses, ALimitBeyondTheClocksRangeIsNoLimit) {
  for (double seconds : {1e10, std::numeric_limits<double>::infinity()}) {
    JobsInProcesses jobs{std::chrono::duration<double>(seconds)};
    const std::vector<std::optional<std::string>> got = jobs.run({[] { return std::string("done"); }});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "done") << seconds;
  }
}

// Running: there, and not a zombie waiting for whoever adopted it.
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(JobsInProcesses, TheChildrenEndWithTheirParentHoweverItEnds) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    // A parent whose job tells its own process id, then works for long.
    ::close(fds[0]);
    JobsInProcesses jobs(std::chrono::seconds(60));
    jobs.run({[&] {
      const std::string pid = std::to_string(getpid()) + "\n";
      if (::write(fds[1], pid.data(), pid.size()) < 0) _exit(1);
      std::this_thread::sleep_for(std::chrono::seconds(60));
      return std::string();
    }});
    _exit(0);
  }
  ::close(fds[1]);
  char buffer[32] = {};
  ASSERT_GT(::read(fds[0], buffer, sizeof buffer - 1), 0);
  ::close(fds[0]);
  const pid_t child = static_cast<pid_t>(std::atol(buffer));
  ASSERT_TRUE(running(child));
  kill(parent, SIGKILL);  // no handler of its own can end the child
  waitpid(parent, nullptr, 0);
  bool ended = false;
  for (int n = 0; n < 200 && !ended; ++n) {
    ended = !running(child);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);
  if (!ended) kill(child, SIGKILL);
}

}  // namespace
}  // namespace tpd
