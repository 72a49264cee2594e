/*
 * Drives replaceFile and readWholeFile against a real temporary folder: first creating and
 * overwriting, then refusals with their exact reason text, and last a count of what is left. The
 * steps share one folder and one reason string, so their order matters: whatever a step adds
 * beside d.json must be gone before the count.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tpd {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesAndReadsBackAndSaysWhyWhenItCannot) {
  char tmpl[] = "/tmp/tpd-atomic-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string path = dir + "/d.json";
  std::string reason;
  ASSERT_TRUE(replaceFile(path, "one", &reason)) << reason;
  ASSERT_TRUE(replaceFile(path, "two", &reason)) << reason;
  EXPECT_EQ(readWholeFile(path, &reason), "two");

  EXPECT_FALSE(replaceFile(dir + "/no/d.json", "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(replaceFile(dir, "x", &reason));  // a folder is not replaced by a file
  EXPECT_EQ(reason, "Is a directory");
  // Nothing to write beside and rename over: a device, a FIFO, a pipe.
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string pipeEnd = "/proc/self/fd/" + std::to_string(ends[1]);
  for (const std::string& special : {std::string("/dev/null"), dir + "/fifo", pipeEnd}) {
    // Emptied on each pass, or the text left by the previous refusal could satisfy the check
    // below.
    reason.clear();
    EXPECT_FALSE(replaceFile(special, "x", &reason)) << special;
    EXPECT_EQ(reason, "not a regular file") << special;
  }
  close(ends[0]);
  close(ends[1]);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  fs::remove(dir + "/fifo");
  EXPECT_FALSE(readWholeFile(dir + "/none.json", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(readWholeFile(dir, &reason));
  EXPECT_EQ(reason, "Is a directory");

  int entries = 0;
  // d.json adds 1 and any other entry 100: one leftover beside it gives 101, a lost d.json gives
  // 0.
  for (auto& e : fs::directory_iterator(dir)) entries += e.path().filename() == "d.json" ? 1 : 100;
  EXPECT_EQ(entries, 1) << "a temporary file was left";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tpd
