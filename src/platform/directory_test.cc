#include "platform/directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <fstream>

#include "testing/name_cases.h"

namespace tpd {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh folder of its own, since the folder works on
// the current directory.
class LocalFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    char tmpl[] = "/tmp/tpd-folder-XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }
  static void put(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path old_;
  std::string dir_;
  LocalFolder folder;
};

TEST_F(LocalFolderTest, ListsMatchingNamesSortedWithoutRegardToCase) {
  put("b.dat", "");
  put("A.DAT", "");
  put("notes.txt", "");
  put("README", "");
  auto all = folder.list("*.*");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->names, (std::vector<std::string>{"A.DAT", "README", "b.dat", "notes.txt"}));
  EXPECT_GT(all->freeBytes, 0u);
  auto dat = folder.list("*.DAT");
  ASSERT_TRUE(dat);
  EXPECT_EQ(dat->names, (std::vector<std::string>{"A.DAT", "b.dat"}));
}

TEST_F(LocalFolderTest, ReadsTheExactNameOrASingleMatchWithoutRegardToCase) {
  put("motor.dat", "lower");
  EXPECT_EQ(folder.read("MOTOR.DAT"), "lower");
  put("MOTOR.DAT", "upper");
  EXPECT_EQ(folder.read("MOTOR.DAT"), "upper");
  EXPECT_FALSE(folder.read("Motor.DAT"));  // two entries match: neither is taken
  EXPECT_FALSE(folder.read("NONE.DAT"));
}

TEST_F(LocalFolderTest, FoldsTheCaseOfCyrillicLettersToo) {
  put("ДАННЫЕ.DAT", "data");
  put("ЁЖ.dat", "hedgehog");
  put("Cafés.DAT", "latin");
  put("\xD0\xD0\x9F.DAT", "malformed");
  EXPECT_EQ(folder.read("данные.DAT"), "data");
  EXPECT_EQ(folder.read("ДаННые.Dat"), "data");
  EXPECT_EQ(folder.read("ёж.DAT"), "hedgehog");
  EXPECT_EQ(folder.read("CAFÉS.DAT"), "latin");
  EXPECT_EQ(folder.read("\xD0\xD0\xBF.DAT"), "malformed");  // П folds, the stray byte stays
  EXPECT_FALSE(folder.read("п.DAT"));
  put("данные.dat", "second");
  EXPECT_FALSE(folder.read("Данные.DAT"));  // two entries match: neither is taken
}

// A FIFO would wait for a writer and a device may never end: each is
// refused at once, as typed, through a link or found without regard to case.
TEST_F(LocalFolderTest, RefusesAnythingButARegularFileWithoutWaiting) {
  ASSERT_EQ(mkfifo("PIPE.DAT", 0644), 0);
  fs::create_symlink("PIPE.DAT", "LINK.DAT");
  fs::create_symlink("/dev/zero", "ZERO.DAT");
  fs::create_directory("DIR.DAT");
  for (const char* name : {"PIPE.DAT", "LINK.DAT", "pipe.DAT", "ZERO.DAT", "DIR.DAT"}) {
    auto reading = std::async(std::launch::async, [&] { return folder.read(name); });
    const bool done = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!done) ::close(::open("PIPE.DAT", O_WRONLY));  // lets the blocked open go on
    EXPECT_TRUE(done) << name;
    EXPECT_FALSE(reading.get()) << name;
  }
}

// A file too large for a data file is an error, not read in part.
TEST_F(LocalFolderTest, RefusesAFileLargerThanOneMebibyte) {
  put("FIT.DAT", std::string(1u << 20, ' '));
  put("BIG.DAT", std::string((1u << 20) + 1, ' '));
  EXPECT_EQ(folder.read("FIT.DAT").value_or("").size(), 1u << 20);
  EXPECT_FALSE(folder.read("BIG.DAT"));
  EXPECT_FALSE(folder.read("big.dat"));
}

TEST_F(LocalFolderTest, WriteReplacesTheFileAndLeavesNoTemporary) {
  put("A.DAT", "old");
  ASSERT_TRUE(folder.write("A.DAT", " 380 \r\n"));
  EXPECT_EQ(get("A.DAT"), " 380 \r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// Any name that the folder can hold can be saved: the temporary name does
// not grow with it.
TEST_F(LocalFolderTest, WritesANameOfTheLongestLength) {
  const std::string name = std::string(255 - 4, 'A') + ".DAT";
  ASSERT_TRUE(folder.write(name, "one"));
  ASSERT_TRUE(folder.write(name, "two"));
  EXPECT_EQ(folder.read(name), "two");
  fs::create_directory("sub");
  ASSERT_TRUE(folder.write("sub/" + name, "three"));
  EXPECT_EQ(get("sub/" + name), "three");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

// A saved link stays a link and the file it points to gets the bytes, as
// an editor does it; the temporary file lies beside the target.
TEST_F(LocalFolderTest, WritesThroughASymbolicLinkToItsTarget) {
  fs::create_directories("real/deep");
  put("real/deep/T.DAT", "old");
  chmod("real/deep/T.DAT", 0600);
  fs::create_symlink("deep/T.DAT", "real/MID.DAT");  // relative to its own folder
  fs::create_symlink("real/MID.DAT", "LINK.DAT");
  ASSERT_TRUE(folder.write("LINK.DAT", "new"));
  EXPECT_TRUE(fs::is_symlink("LINK.DAT"));
  EXPECT_TRUE(fs::is_symlink("real/MID.DAT"));
  EXPECT_EQ(get("real/deep/T.DAT"), "new");
  EXPECT_EQ(fs::status("real/deep/T.DAT").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator("real/deep"), fs::directory_iterator()), 1);

  // A link to a file not there yet creates it.
  fs::create_symlink("real/NEW.DAT", "DANGLING.DAT");
  ASSERT_TRUE(folder.write("DANGLING.DAT", "created"));
  EXPECT_TRUE(fs::is_symlink("DANGLING.DAT"));
  EXPECT_EQ(get("real/NEW.DAT"), "created");

  // A loop and a link to a FIFO are refused and nothing is left behind.
  fs::create_symlink("LOOP2.DAT", "LOOP1.DAT");
  fs::create_symlink("LOOP1.DAT", "LOOP2.DAT");
  EXPECT_FALSE(folder.write("LOOP1.DAT", "x"));
  ASSERT_EQ(mkfifo("real/PIPE", 0644), 0);
  fs::create_symlink("real/PIPE", "PIPE.DAT");
  EXPECT_FALSE(folder.write("PIPE.DAT", "x"));
  EXPECT_TRUE(fs::is_fifo("real/PIPE"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 6);
  EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 4);
}

TEST_F(LocalFolderTest, FailedWriteLeavesTheOldFileAsItWas) {
  if (geteuid() == 0) {
    // Root ignores permission bits; a write-protected file still counts.
    put("A.DAT", "old");
    chmod("A.DAT", 0444);
    EXPECT_FALSE(folder.write("A.DAT", "new"));
    EXPECT_EQ(get("A.DAT"), "old");
  } else {
    put("A.DAT", "old");
    chmod(".", 0555);
    EXPECT_FALSE(folder.write("A.DAT", "new"));
    EXPECT_EQ(get("A.DAT"), "old");
  }
  EXPECT_FALSE(folder.write("no-such-folder/A.DAT", "new"));
}

// The terminal's and the stream's folder answers the table every edition
// answers (the page's storage keeps the same rules).
TEST_F(LocalFolderTest, FindsAndRefusesNamesAsEveryEditionDoes) {
  for (const std::string& name : testing::kStoredNames) put(name, name);
  if (folder.read("twin.DAT") != "twin.DAT" || folder.read("TWIN.DAT") != "TWIN.DAT")
    GTEST_SKIP() << "this file system folds the case of names itself";
  for (const testing::LookupCase& c : testing::kLookupCases)
    EXPECT_EQ(folder.read(c.typed).value_or(""), c.found) << c.name;
  for (const testing::SaveCase& c : testing::kSaveCases) {
    EXPECT_EQ(folder.write(c.entry, "17 lines"), c.fits) << c.name;
    EXPECT_EQ(folder.write("./" + c.entry, "17 lines"), c.fits) << c.name << " after a folder";
  }
}

}  // namespace
}  // namespace tpd
