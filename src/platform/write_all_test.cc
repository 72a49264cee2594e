#include "platform/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/signals.h"

namespace tpd {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_alarms{0};
void onAlarm(int) { ++g_alarms; }

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  void closeEnd(int i) {
    close(fd[i]);
    fd[i] = -1;
  }
  int fd[2] = {-1, -1};
};

// A slow reader and a timer that interrupts the writer every millisecond:
// the writes come back short or with EINTR, and not a byte is lost.
TEST(WriteAll, FinishesThroughInterruptsAndShortWrites) {
  struct sigaction sa {};
  sa.sa_handler = onAlarm;  // no SA_RESTART: the write is interrupted
  sigaction(SIGALRM, &sa, nullptr);
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);  // the reader thread never gets it

  Pipe p;
  std::string bytes(4 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  std::string received;
  std::thread reader([&] {
    char buffer[3000];
    ssize_t n;
    while ((n = read(p.fd[0], buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      if (received.size() % 7 == 0) usleep(50);
    }
  });
  pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
  g_alarms = 0;
  itimerval every{{0, 1000}, {0, 1000}};
  setitimer(ITIMER_REAL, &every, nullptr);
  const WriteEnd end = writeAll(p.fd[1], bytes);
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  p.closeEnd(1);
  reader.join();
  signal(SIGALRM, SIG_DFL);

  EXPECT_EQ(end, WriteEnd::Written);
  EXPECT_GT(g_alarms.load(), 0);
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes arrived";
}

TEST(WriteAll, AClosedPipeIsAFailureWithEpipeNotADeath) {
  signal(SIGPIPE, SIG_IGN);
  Pipe p;
  p.closeEnd(0);
  EXPECT_EQ(writeAll(p.fd[1], "x"), WriteEnd::Failed);
  EXPECT_EQ(errno, EPIPE);
  signal(SIGPIPE, SIG_DFL);
}

TEST(WriteAll, AFullNonBlockingPipeTimesOutAtTheDeadline) {
  Pipe p;
  fcntl(p.fd[1], F_SETFL, O_NONBLOCK);
  const std::string bytes(1 << 20, 'x');  // more than a pipe holds
  const auto started = Clock::now();
  EXPECT_EQ(writeAll(p.fd[1], bytes, started + std::chrono::milliseconds(200)), WriteEnd::TimedOut);
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(200));
}

// In a child of its own: the signal flag stays set for good.
TEST(WriteAllDeathTest, ATerminatingSignalEndsTheWaitForRoom) {
  EXPECT_EXIT(
      {
        installSignalHandlers();
        Pipe p;
        fcntl(p.fd[1], F_SETFL, O_NONBLOCK);
        std::thread([] {
          usleep(100 * 1000);
          kill(getpid(), SIGTERM);
        }).detach();
        const auto end = writeAll(p.fd[1], std::string(1 << 20, 'x'), Clock::now() + std::chrono::seconds(10));
        std::exit(end == WriteEnd::Signalled ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tpd
