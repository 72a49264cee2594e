#include "platform/mapped_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace tpd {
namespace {

// A file's bytes as they are on disk, also an empty file's and one past a
// page; nothing for a name that is no readable file.
TEST(MappedFilesTest, AFileIsItsBytes) {
  char pattern[] = "/tmp/tpd-mapped-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::string long_bytes;
  for (int i = 0; i < 5000; ++i) long_bytes += static_cast<char>(i * 7);
  const std::pair<const char*, std::string> files[] = {
      {"short", std::string("\0\1\xff text", 8)}, {"empty", ""}, {"long", long_bytes}};
  SystemMappedFiles mapped;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    const auto file = mapped.map(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->bytes(), bytes);
  }
  EXPECT_EQ(mapped.map(dir + "/none"), nullptr);
  EXPECT_EQ(mapped.map(dir), nullptr);  // a folder
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
}  // namespace tpd
