#include "platform/removed_on_signal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>


namespace tpd {
namespace {

namespace fs = std::filesystem;

// In a child of the test: the handlers, a file and a folder of its own
// registered, one file registered and released again, then the signal.
TEST(RemovedOnSignal, EachEndingSignalRemovesWhatIsRegisteredAndExitsWith128PlusN) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    char pattern[] = "/tmp/tpd-signal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const std::string file = root / ".tpd-abc123", folder = root / "tpd-ngspice-abc123", kept = root / "kept";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      endOnSignalRemovingOwnFiles();
      std::ofstream(file) << "half a document";
      std::ofstream(kept) << "a finished one";
      ::mkdir(folder.c_str(), 0700);
      const RemovedOnSignal ownFile(file), ownFolder(folder, true);
      { const RemovedOnSignal released(kept); }
      ::kill(::getpid(), sig);
      _exit(99);  // not reached: the handler exits
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_FALSE(fs::exists(file)) << sig;
    EXPECT_FALSE(fs::exists(folder)) << sig;
    EXPECT_TRUE(fs::exists(kept)) << sig;
    fs::remove_all(root);
  }
}

}  // namespace
}  // namespace tpd
