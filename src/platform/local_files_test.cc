/*
 * Exercises the file operations on the real file system, inside a new folder under /tmp for each
 * test. The fixture remembers TMPDIR, since tests redirect it to steer where scratch folders are
 * made. Teardown restores the variable and deletes the folder.
 */
#include "platform/local_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tpd {
namespace {

namespace fs = std::filesystem;

class LocalFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tpd-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const char* tmpdir = std::getenv("TMPDIR");
    // Copied, because a later setenv may invalidate the pointer from getenv.
    oldTmpdir_ = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
  }
  void TearDown() override {
    // A variable that was unset is unset again, not left empty.
    oldTmpdir_ ? setenv("TMPDIR", oldTmpdir_->c_str(), 1) : unsetenv("TMPDIR");
    fs::remove_all(root_);
  }
  fs::path root_;
  std::optional<std::string> oldTmpdir_;
  LocalFiles files_;
};

TEST_F(LocalFilesTest, ANewFileNeverReplacesOne) {
  const std::string path = (root_ / "TPD-REPORT.TXT").string();
  EXPECT_EQ(files_.createNew(path, "first"), Files::Created::Yes);
  EXPECT_EQ(files_.createNew(path, "second"), Files::Created::Exists);
  EXPECT_EQ(files_.read(path), "first");
  // The parent folder is absent, so open fails with an error other than EEXIST.
  EXPECT_EQ(files_.createNew((root_ / "missing" / "x").string(), "x"), Files::Created::Failed);
}

TEST_F(LocalFilesTest, AScratchFolderGoesWithItsFiles) {
  setenv("TMPDIR", root_.c_str(), 1);
  std::string reason;
  const std::optional<std::string> folder = files_.makeScratchFolder(&reason);
  ASSERT_TRUE(folder) << reason;
  EXPECT_EQ(fs::path(*folder).parent_path(), root_);
  ASSERT_TRUE(files_.replace(*folder + "/design.json", "{}", &reason)) << reason;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // folder is removed.
  std::ofstream(*folder + "/dialogue.txt") << "x";
  files_.removeScratchFolder(*folder);
  // An empty root shows that both files and the folder itself are gone.
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(LocalFilesTest, NoScratchFolderSaysWhereAndWhy) {
  setenv("TMPDIR", "/nonexistent", 1);
  std::string reason;
  EXPECT_FALSE(files_.makeScratchFolder(&reason));
  // The folder named is the parent, without the tpd-XXXXXX pattern.
  EXPECT_EQ(reason, "/nonexistent: No such file or directory");
}

}  // namespace
}  // namespace tpd
