/*
 * Replaces one small file twice in a fresh folder under /tmp, then checks that refused calls give
 * the system's error text and leave no stray files.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>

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

  // The folder is absent, so making the temporary file in it fails with ENOENT.
  EXPECT_FALSE(replaceFile(dir + "/no/d.json", "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(replaceFile(dir, "x", &reason));  // a folder is not replaced by a file
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_FALSE(readWholeFile(dir + "/none.json", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(readWholeFile(dir, &reason));
  EXPECT_EQ(reason, "Is a directory");

  // Each stray entry adds 100, so d.json with one leftover would give 101, not 1.
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir)) entries += e.path().filename() == "d.json" ? 1 : 100;
  EXPECT_EQ(entries, 1) << "a temporary file was left";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tpd
