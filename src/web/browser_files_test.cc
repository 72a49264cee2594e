#include "web/browser_files.h"

#include <gtest/gtest.h>

#include <map>

#include "testing/name_cases.h"

namespace tpd {
namespace {

// The storage as the page's IndexedDB keeps it: bytes under exact names.
struct MemoryStorage : PageStorage {
  std::vector<std::string> names() override {
    std::vector<std::string> all;
    for (const auto& [name, bytes] : files) all.push_back(name);
    return all;
  }
  std::optional<std::string> read(const std::string& name) override {
    auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool write(const std::string& name, std::string_view bytes) override {
    files[name] = std::string(bytes);
    return true;
  }
  double freeBytes() override { return 1e6; }
  std::map<std::string, std::string> files;
};

// The page finds and refuses names as the terminal and the stream do; it
// has no folders, so a name with one is refused.
TEST(BrowserFilesTest, FindsAndRefusesNamesAsEveryEditionDoes) {
  MemoryStorage storage;
  for (const std::string& name : testing::kStoredNames) storage.files[name] = name;
  BrowserFiles files(storage);
  for (const testing::LookupCase& c : testing::kLookupCases)
    EXPECT_EQ(files.read(c.typed).value_or(""), c.found) << c.name;
  for (const testing::SaveCase& c : testing::kSaveCases) {
    EXPECT_EQ(files.write(c.entry, "17 lines"), c.fits) << c.name;
    EXPECT_FALSE(files.write("A/" + c.entry, "17 lines")) << c.name << " in a folder";
  }
  EXPECT_EQ(storage.files.count("A/MOTOR.DAT"), 0u);
}

}  // namespace
}  // namespace tpd
