#include "platform/stream.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "dialogue/program_end.h"
#include "platform/signals.h"

namespace tpd {
namespace {

// A signal that comes after the reader last looked at the flag and before it
// waits (here: one held back until then) ends the wait at once, not at the
// next byte. In a child of its own: the flag stays set for good.
TEST(StreamKeysDeathTest, ASignalJustBeforeTheWaitEndsIt) {
  EXPECT_EXIT(
      {
        installSignalHandlers();
        int fds[2];
        if (pipe(fds) != 0) std::exit(10);
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &term, nullptr);
        raise(SIGTERM);  // pending: its handler has not run yet
        // Without it the read would go on waiting: the byte comes later.
        std::thread([w = fds[1]] {
          sleep(2);
          (void)!write(w, "x", 1);
        }).detach();
        StreamKeys keys(fds[0]);
        try {
          keys.readKey();
        } catch (const ProgramEnd& end) {
          std::exit(end.exitStatus() == 128 + SIGTERM ? 0 : 11);
        }
        std::exit(12);  // the later byte was read as a key
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FdWriter, AFailedWriteIsKeptAndEndsTheProgramWithOneLine) {
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  FdWriter writer(fds[1]);
  std::ostream out(&writer);
  out << "text" << std::flush;
  EXPECT_TRUE(writer.failed());
  EXPECT_EQ(writer.failure(), "tpd: cannot write to standard output: Broken pipe");
  try {
    writer.throwIfFailed();
    ADD_FAILURE() << "no ProgramEnd";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus(), 1);
  }
  close(fds[1]);
  signal(SIGPIPE, SIG_DFL);
}

}  // namespace
}  // namespace tpd
